// Fuzz target of korvel-sim's script interpreter. The low bits of the first
// byte set the bench up as the options do: 1 a chart (--nouveau-grafcet),
// 2 a box (--boite) whose file is the text before the first NUL byte,
// 4 a folder (--dossier), 8 a carriage sequence (--seq); the rest is the
// script, run on a fresh bench with its outputs discarded.
// So that no input runs long, a script asking for more than MaxCycles scans
// or MaxAvance of clock in all is refused. Every file goes into a temporary
// folder, emptied before each input: the folder of --dossier lies there, and
// the file name of a save, a listing or a chronogram is replaced by one there.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "banc/Banc.h"
#include "banc/BancInterne.h"

namespace {

using namespace korvel;
namespace fs = std::filesystem;

constexpr std::int64_t MaxCycles = 500;
constexpr std::int64_t MaxAvance = 2 * HorlogeVirtuelle::MsParJour;

// One carriage between four sensors, the desk on I0,0..I0,7, a switch and a
// button of it labelled.
constexpr std::string_view Chariot = R"(* sequence
Va-et-vient
/
1
* Objet 1
Chariot
4
0
3
100
200
90
0
1
10
11
12
13
[Pupitre]
0
1
2
3
4
5
6
7
[Labels]
0
I0,10
GAUCH
fin de course gauche
1
I0,0
S1
interrupteur
2
I0,4
BP5
bouton
)";

// The temporary folder of the run, removed at exit.
struct Dossiers {
    fs::path racine = fs::temp_directory_path() / ("korvel-fuzz-banc-" + std::to_string(::getpid()));
    fs::path travail = racine / "travail";
    fs::path sequence = racine / "chariot.seq";
    Dossiers() {
        fs::create_directories(racine);
        std::ofstream(sequence, std::ios::binary) << Chariot;
    }
    ~Dossiers() {
        std::error_code e;
        fs::remove_all(racine, e);
    }
};

// The script as the bench will run it, or nothing when it asks for too many
// scans or too much clock. Its lines are split into words as the interpreter
// splits them.
std::optional<std::string> Preparer(std::string_view texte, const fs::path& sauvegarde) {
    std::int64_t cycles = 0, avance = 0;
    std::string script;
    std::istringstream lignes{std::string(texte)};
    for (std::string l; std::getline(lignes, l);) {
        const std::vector<std::string> mots = banc::Mots(l);
        const std::string commande = mots.empty() ? "" : mots[0];
        std::int64_t n = 1, lu = 0, duree = 0;
        if (commande == "cycle") {
            if (mots.size() > 1 && banc::Entier(mots[1], lu)) n = std::abs(lu);
            banc::Duree(mots.back(), duree);
            cycles += n;
            if (cycles > MaxCycles) return std::nullopt;
            avance += n * duree;
        }
        if (commande == "avance" && mots.size() > 1 && banc::Duree(mots[1], duree)) avance += duree;
        if (avance > MaxAvance) return std::nullopt;
        if ((commande == "enregistre" || commande == "enregistre-sequence" || commande == "chrono-csv") && mots.size() > 1)
            l = commande + " " + sauvegarde.string();
        // A listing keeps its sections.
        if (commande == "liste" && mots.size() > 1) {
            l = commande + " " + sauvegarde.string();
            for (std::size_t i = 2; i < mots.size(); ++i) l += " " + mots[i];
        }
        script += l + '\n';
    }
    return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille == 0) return 0;
    static const Dossiers d;
    std::error_code e;
    fs::remove_all(d.travail, e);
    fs::create_directories(d.travail, e);

    const unsigned options = donnees[0];
    std::string_view texte(reinterpret_cast<const char*>(donnees) + 1, taille - 1);
    std::string_view boite;
    if (options & 2) {
        const std::size_t fin = std::min(texte.find('\0'), texte.size());
        boite = texte.substr(0, fin);
        texte = texte.substr(std::min(fin + 1, texte.size()));
    }
    const std::optional<std::string> script = Preparer(texte, d.travail / "sauvegarde");
    if (!script) return -1;  // not kept in the corpus

    std::ostream nulle(nullptr);
    Banc banc(nulle, nulle);
    if ((options & 4) && !banc.ChoisirDossier(d.travail / "dossier")) return 0;
    if (options & 2) {
        std::istringstream f{std::string(boite)};
        if (!banc.BrancherBoite(f, "boite")) return 0;
    }
    banc.NouvelleApplication(options & 1);
    if ((options & 8) && !banc.OuvrirSequence(d.sequence)) return 0;
    std::istringstream s(*script);
    banc.Executer(s, "script");
    return 0;
}
