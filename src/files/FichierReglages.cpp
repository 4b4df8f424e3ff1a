#include "files/FichierReglages.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/Nombres.h"
#include "runtime/Automate.h"
#include "base/Messages.h"
#include "ReglagesParDefaut.h"
#include "files/FichierApplication.h"

namespace korvel {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t LongueurLigne = 255;

// Seven lines, and the cycle period's eighth that older files lack.
constexpr std::size_t NbLignes = 8;

// Up to eight lines of a settings text, each cut to 255 characters; the white
// space ending a line (a CR, a blank left after a folder name) is not part of it.
std::vector<std::string> Lignes(std::string_view texte) {
    std::vector<std::string> lignes;
    while (lignes.size() < NbLignes && !texte.empty()) {
        const auto fin = texte.find('\n');
        std::string l(texte.substr(0, fin));
        texte = fin == std::string_view::npos ? std::string_view() : texte.substr(fin + 1);
        l.erase(l.find_last_not_of(" \t\v\f\r") + 1);
        if (l.size() > LongueurLigne) l.resize(LongueurLigne);
        lignes.push_back(std::move(l));
    }
    return lignes;
}

// The beginning of a settings file; nullopt when it cannot be read.
std::optional<std::vector<std::string>> LireLignes(const fs::path& fichier) {
    std::ifstream f(fichier, std::ios::binary);
    if (!f) return std::nullopt;
    std::string texte(NbLignes * (LongueurLigne + 2), '\0');
    f.read(texte.data(), static_cast<std::streamsize>(texte.size()));
    if (f.bad()) return std::nullopt;
    texte.resize(static_cast<std::size_t>(f.gcount()));
    return Lignes(texte);
}

// A folder named in the settings or typed in the options: a key word names
// the program folder's own subfolder, a relative name lies in the program folder.
fs::path Dossier(const Reglages& r, const std::string& texte, const char* motCle) {
    if (motCle && texte == motCle) return r.DossierApplication / motCle;
    const fs::path p(texte);
    return p.empty() || p.is_absolute() ? p : r.DossierApplication / p;
}

// The template line with its first character replaced by `debut`, or its
// leading number when `nombre` is set and it has one.
std::string Ligne(const std::vector<std::string>& modele, std::size_t i, std::string_view debut, bool nombre = false) {
    std::string l = i < modele.size() ? modele[i] : "";
    if (l.empty()) l = " ";
    const std::size_t chiffres = nombre ? std::min(l.find_first_not_of("0123456789"), l.size()) : 0;
    l.replace(0, std::max<std::size_t>(chiffres, 1), debut);
    return l;
}

Resultat AppliquerReglages(Reglages& r, Automate& a, const std::vector<std::string>& lignes) {
    const auto premier = [&](std::size_t i) { return i < lignes.size() && !lignes[i].empty() ? lignes[i][0] : '\0'; };
    // The speed is the number at the start of line 5; none, or a 0 first
    // (which would stop the animation), leaves the speed as it was.
    int vitesse = r.VitesseAnimation;
    if (premier(4) >= '1' && premier(4) <= '9') {
        const std::int64_t v = ValeurDecimale(lignes[4]);
        if (v > 100) return Resultat::Echec("ligne 5 : la vitesse d'animation doit être de 1 à 100");
        vitesse = static_cast<int>(v);
    }
    a.mem.LiaisonPort = premier(0) == '1';
    r.Drapeau2 = premier(1) == '1';
    r.Drapeau3 = premier(2) == '1';
    a.RecopieMotsSortie = premier(3) == '1';
    r.VitesseAnimation = vitesse;
    if (lignes.size() > 5) r.DossierFichiers = Dossier(r, lignes[5], "appli");
    if (lignes.size() > 6) r.DossierSequences = Dossier(r, lignes[6], "sequence");
    // The cycle period, when line 8 starts with a number: one of the choices,
    // anything else reading as "libre".
    if (premier(7) >= '0' && premier(7) <= '9') r.PeriodeCycle = PeriodeValide(ValeurDecimale(lignes[7]));
    return {};
}

}  // namespace

int PeriodeValide(std::int64_t ms) {
    return std::find(PeriodesCycle.begin(), PeriodesCycle.end(), ms) == PeriodesCycle.end() ? 0 : static_cast<int>(ms);
}

std::string ReglagesParDefaut() { return TexteReglagesParDefaut; }

Resultat LireReglages(Reglages& r, Automate& a, const fs::path& dossier) {
    const std::string nom = "fichier de réglages « " + (dossier / NomReglages).string() + " »";
    const auto lignes = LireLignes(dossier / NomReglages);
    if (!lignes) return Resultat::Echec(nom + " illisible");
    Resultat lu = AppliquerReglages(r, a, *lignes);
    if (!lu.ok) lu.message = nom + " : " + lu.message;
    return lu;
}

Resultat LireReglagesTexte(Reglages& r, Automate& a, std::string_view texte) {
    return AppliquerReglages(r, a, Lignes(texte));
}


Resultat EcrireReglages(const Reglages& r, const Automate& a) {
    std::vector<std::string> modele;
    if (auto l = LireLignes(r.DossierApplication / NomReglages)) modele = *l;
    else {
        std::istringstream defaut(ReglagesParDefaut());
        for (std::string l; std::getline(defaut, l);) modele.push_back(l);
    }
    const auto bit = [](bool b) { return b ? "1" : "0"; };
    std::string texte;
    texte += Ligne(modele, 0, bit(a.mem.LiaisonPort)) + "\n";
    texte += Ligne(modele, 1, bit(r.Drapeau2)) + "\n";
    texte += Ligne(modele, 2, bit(r.Drapeau3)) + "\n";
    texte += Ligne(modele, 3, bit(a.RecopieMotsSortie)) + "\n";
    texte += Ligne(modele, 4, std::to_string(r.VitesseAnimation), true) + "\n";
    texte += r.DossierFichiers.string() + "\n";
    texte += r.DossierSequences.string() + "\n";
    // Line 8 only when it says something, so that a file stays as it was while the period is not used.
    if (modele.size() > 7 || r.PeriodeCycle != 0) texte += Ligne(modele, 7, std::to_string(r.PeriodeCycle), true) + "\n";
    return EcrireFichierSur(r.DossierFichiers / NomReglages,
                            {reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()});
}

fs::path ChoisirDossierApplication(const fs::path& dossierExecutable) {
    std::error_code e;
    if (fs::is_regular_file(dossierExecutable / NomReglages, e)) return dossierExecutable;
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local" / "share";
    else base = fs::temp_directory_path();
    const fs::path dossier = base / "korvel";
    fs::create_directories(dossier, e);
    if (!fs::exists(dossier / NomReglages, e)) {
        std::ofstream(dossier / NomReglages, std::ios::binary) << ReglagesParDefaut();
    }
    return dossier;
}

SaisieOptions OuvrirOptions(const Reglages& r, const Automate& a) {
    return {r.DossierFichiers.string(), r.DossierSequences.string(), a.mem.LiaisonPort, r.LiaisonUSB,
            r.DelaiThermique, r.VitesseAnimation, r.Couleurs, r.PeriodeCycle};
}

bool ValiderOptions(Reglages& r, Automate& a, Messages& messages, const SaisieOptions& s) {
    std::error_code e;
    const fs::path fichiers = Dossier(r, s.DossierFichiers, nullptr);
    const bool trouve = !fichiers.empty() && fs::is_directory(fichiers, e);
    if (trouve) r.DossierFichiers = fichiers;
    else messages.Avertissement("Impossible de trouver le répertoire fichiers");
    r.DossierSequences = s.DossierSequences;
    a.mem.LiaisonPort = s.LiaisonPort;
    r.LiaisonUSB = s.LiaisonUSB;
    if (s.DelaiThermique >= 1 && s.DelaiThermique <= 4) r.DelaiThermique = s.DelaiThermique;
    r.VitesseAnimation = std::clamp(s.VitesseAnimation, 1, 100);
    r.PeriodeCycle = PeriodeValide(s.PeriodeCycle);
    if (const Resultat w = EcrireReglages(r, a); !w.ok) messages.Avertissement(w.message);
    r.Couleurs = s.Couleurs;
    return trouve;
}

std::optional<int> SaisirDelaiThermique(std::string_view texte) {
    if (texte.size() != 1 || texte[0] < '1' || texte[0] > '4') return std::nullopt;
    return texte[0] - '0';
}

int VitessePlus(int v) { return std::min(v + 1, 100); }
int VitesseMoins(int v) { return std::max(v - 1, 1); }

}  // namespace korvel
