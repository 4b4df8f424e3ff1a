// korvel-sim: the controller without windows, driven by a scenario script.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "banc/Banc.h"

int main(int argc, char** argv) {
    using korvel::Banc;
    std::vector<std::string> positions;
    std::string dossier, boite, sequence, vitesse;
    int nouveau = -1;  // -1: none, 0: without Grafcet, 1: with
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // These four options each take the next argument as their value; if it is missing, the run
        // stops with a usage error before anything is loaded.
        if (arg == "--dossier" || arg == "--boite" || arg == "--seq" || arg == "--vitesse") {
            if (i + 1 >= argc) {
                std::cerr << "korvel-sim : " << arg << (arg == "--vitesse" ? " demande un nombre\n" : " demande un nom\n");
                return Banc::ErreurUsage;
            }
            (arg == "--dossier" ? dossier : arg == "--boite" ? boite : arg == "--seq" ? sequence : vitesse) = argv[++i];
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::cout << korvel::AideBanc;
            return 0;
        }
        // Only one of the two options may appear; nouveau becomes 1 for --nouveau-grafcet and 0
        // for --nouveau.
        if (arg == "--nouveau" || arg == "--nouveau-grafcet") {
            if (nouveau != -1) {
                std::cerr << "korvel-sim : une seule option --nouveau ou --nouveau-grafcet\n";
                return Banc::ErreurUsage;
            }
            nouveau = arg == "--nouveau-grafcet";
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            std::cerr << "korvel-sim : option inconnue « " << arg << " » (voir korvel-sim --help)\n";
            return Banc::ErreurUsage;
        } else {
            positions.push_back(arg);
        }
    }
    // Without --nouveau the first name is the application.
    const std::size_t maxPositions = nouveau == -1 ? 2 : 1;
    // For example, "korvel-sim app.plw run.txt" is accepted, but adding --nouveau leaves room only
    // for run.txt.
    if (positions.size() > maxPositions) {
        std::cerr << "korvel-sim : trop d'arguments (voir korvel-sim --help)\n";
        return Banc::ErreurUsage;
    }
    Banc banc(std::cout, std::cerr);
    std::size_t suivant = 0;
    // These setup steps run in this fixed order, and the first one that fails ends the run with
    // the usage error code.
    if (!dossier.empty() && !banc.ChoisirDossier(dossier)) return Banc::ErreurUsage;
    if (!boite.empty() && !banc.BrancherBoite(boite)) return Banc::ErreurUsage;
    // A new application consumes no positional name, so suivant stays 0 and the first name is
    // taken as the script.
    if (nouveau != -1) banc.NouvelleApplication(nouveau == 1);
    else if (!positions.empty() && !banc.ChargerApplication(positions[suivant++])) return Banc::ErreurUsage;
    if (!vitesse.empty() && !banc.ReglerVitesse(vitesse)) return Banc::ErreurUsage;
    if (!sequence.empty() && !banc.OuvrirSequence(sequence)) return Banc::ErreurUsage;

    // The script is the first positional name not used as the application; with none left, "-"
    // selects standard input.
    const std::string script = suivant < positions.size() ? positions[suivant] : "-";
    if (script == "-") return banc.Executer(std::cin, "entrée standard");
    std::ifstream fichier(script);
    if (!fichier) {
        std::cerr << "korvel-sim : " << script << " : script introuvable ou illisible\n";
        return Banc::ErreurUsage;
    }
    // The exit status is whatever Executer returns for the script.
    return banc.Executer(fichier, script);
}
