/*
 * Reads and writes the seven-line settings file, resolves the folders it names, and runs the
 * start-up that settles the files folder and writes the program images into it. Text goes through
 * Lignes into AppliquerReglages, which sets the flags, speed and folders in the application's
 * Reglages and Automate; EcrireReglages goes the other way, replacing the first character of the
 * first five template lines. Demarrer sets DossierMemoire before each EcrireImage, since images go
 * into that folder. The options dialog's OK changes the same state and saves the file at once.
 */
#include "files/Reglages.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/Application.h"
#include "app/Messages.h"
#include "ReglagesParDefaut.h"
#include "files/FichierApplication.h"

namespace korvel {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t LongueurLigne = 255;

// Up to seven lines of a settings text, each cut to 255 characters.
std::vector<std::string> Lignes(std::string_view texte) {
    std::vector<std::string> lignes;
    // Stops at seven lines, so anything after the seventh is ignored; only a single CR before the
    // LF is dropped, and other trailing blanks stay part of the line.
    while (lignes.size() < 7 && !texte.empty()) {
        const auto fin = texte.find('\n');
        std::string l(texte.substr(0, fin));
        texte = fin == std::string_view::npos ? std::string_view() : texte.substr(fin + 1);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.size() > LongueurLigne) l.resize(LongueurLigne);
        lignes.push_back(std::move(l));
    }
    return lignes;
}

// The beginning of a settings file; nullopt when it cannot be read.
std::optional<std::vector<std::string>> LireLignes(const fs::path& fichier) {
    std::ifstream f(fichier, std::ios::binary);
    if (!f) return std::nullopt;
    // Reads no more than seven full lines with their CR LF, 7 × 257 = 1799 bytes; a shorter file
    // just gives a smaller gcount, and only a hard read error fails.
    std::string texte(7 * (LongueurLigne + 2), '\0');
    f.read(texte.data(), static_cast<std::streamsize>(texte.size()));
    if (f.bad()) return std::nullopt;
    texte.resize(static_cast<std::size_t>(f.gcount()));
    return Lignes(texte);
}

// A folder named in the settings or typed in the options: a key word names
// the program folder's own subfolder, a relative name lies in the program folder.
fs::path Dossier(const Application& app, const std::string& texte, const char* motCle) {
    // The key word is matched exactly, so "appli" gives DossierApplication/appli while "APPLI" or
    // "./appli" go through the relative rule below.
    if (motCle && texte == motCle) return app.reglages.DossierApplication / motCle;
    const fs::path p(texte);
    // An empty text gives an empty path, which ValiderOptions rejects as not found.
    return p.empty() || p.is_absolute() ? p : app.reglages.DossierApplication / p;
}

// The template line with its first character replaced.
std::string Ligne(const std::vector<std::string>& modele, std::size_t i, char premier) {
    std::string l = i < modele.size() ? modele[i] : "";
    // A missing or empty template line becomes one blank so that there is a first character to
    // replace; the rest of the template line is kept.
    if (l.empty()) l = " ";
    l[0] = premier;
    return l;
}

void AppliquerReglages(Application& app, const std::vector<std::string>& lignes) {
    Reglages& r = app.reglages;
    Automate& a = app.automate;
    // An absent or empty line reads as '\0', so its flag becomes false and the speed stays
    // unchanged.
    const auto premier = [&](std::size_t i) { return i < lignes.size() && !lignes[i].empty() ? lignes[i][0] : '\0'; };
    a.mem.LiaisonPort = premier(0) == '1';
    r.Drapeau2 = premier(1) == '1';
    r.Drapeau3 = premier(2) == '1';
    a.RecopieMotsSortie = premier(3) == '1';
    // One digit of speed; 0 would stop the animation, so it leaves the speed as it was.
    if (premier(4) >= '1' && premier(4) <= '9') r.VitesseAnimation = premier(4) - '0';
    // Folder lines are applied only when present, so a five-line file keeps the folders already in
    // r.
    if (lignes.size() > 5) r.DossierFichiers = Dossier(app, lignes[5], "appli");
    if (lignes.size() > 6) r.DossierSequences = Dossier(app, lignes[6], "sequence");
}

void EcrireImage(Application& app, Messages& messages, const char* nom) {
    // The image goes into DossierMemoire, so callers set that folder first; a failure is only
    // warned about.
    const Resultat r = EcrireApplication(app, app.reglages.DossierMemoire / nom);
    if (!r.ok) messages.Avertissement(r.message);
}

bool Cree(const fs::path& dossier) {
    std::error_code e;
    // Errors of create_directories are swallowed; success is judged by whether a directory stands
    // there afterwards, which also holds when it already existed.
    if (dossier.empty()) return false;
    fs::create_directories(dossier, e);
    return fs::is_directory(dossier, e);
}

}  // namespace

std::string ReglagesParDefaut() { return TexteReglagesParDefaut; }

Resultat LireReglages(Application& app, const fs::path& dossier) {
    const auto lignes = LireLignes(dossier / NomReglages);
    // Nothing is applied when the file cannot be opened or read; the caller decides what to fall
    // back on.
    if (!lignes) return Resultat::Echec("fichier de réglages « " + (dossier / NomReglages).string() + " » illisible");
    AppliquerReglages(app, *lignes);
    return {};
}

void LireReglagesTexte(Application& app, std::string_view texte) { AppliquerReglages(app, Lignes(texte)); }


Resultat EcrireReglages(const Application& app) {
    const Reglages& r = app.reglages;
    std::vector<std::string> modele;
    // The template is the program folder's own settings file, or the built-in defaults split at
    // each newline when that file cannot be read.
    if (auto l = LireLignes(r.DossierApplication / NomReglages)) modele = *l;
    else {
        std::istringstream defaut(ReglagesParDefaut());
        for (std::string l; std::getline(defaut, l);) modele.push_back(l);
    }
    const auto bit = [](bool b) { return b ? '1' : '0'; };
    std::string texte;
    texte += Ligne(modele, 0, bit(app.automate.mem.LiaisonPort)) + "\n";
    texte += Ligne(modele, 1, bit(r.Drapeau2)) + "\n";
    texte += Ligne(modele, 2, bit(r.Drapeau3)) + "\n";
    texte += Ligne(modele, 3, bit(app.automate.RecopieMotsSortie)) + "\n";
    // Only the first digit of the speed is written, so 25 writes '2'.
    texte += Ligne(modele, 4, std::to_string(r.VitesseAnimation)[0]) + "\n";
    texte += r.DossierFichiers.string() + "\n";
    texte += r.DossierSequences.string() + "\n";
    // The file goes into DossierFichiers, not DossierApplication where the template was read.
    return EcrireFichierSur(r.DossierFichiers / NomReglages,
                            {reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()});
}

fs::path ChoisirDossierApplication(const fs::path& dossierExecutable) {
    std::error_code e;
    if (fs::is_regular_file(dossierExecutable / NomReglages, e)) return dossierExecutable;
    fs::path base;
    // Falls back from XDG_DATA_HOME to HOME/.local/share, then to the temporary folder, an unset
    // or empty variable counting as absent.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local" / "share";
    else base = fs::temp_directory_path();
    const fs::path dossier = base / "korvel";
    // Errors are kept in e and ignored; a default file is written only when none exists there, so
    // an edited file is not overwritten.
    fs::create_directories(dossier, e);
    if (!fs::exists(dossier / NomReglages, e)) {
        std::ofstream(dossier / NomReglages, std::ios::binary) << ReglagesParDefaut();
    }
    return dossier;
}

void Demarrer(Application& app, Messages& messages, const fs::path& dossierApplication) {
    Reglages& r = app.reglages;
    // Starts from default-constructed settings so nothing from earlier state survives before the
    // file is read.
    r = Reglages{};
    r.DossierApplication = dossierApplication;
    if (const Resultat lu = LireReglages(app, dossierApplication); !lu.ok) {
        messages.Avertissement(lu.message + " : le programme démarre avec les réglages par défaut");
        // The built-in default text goes through the same parser, so its folder names are resolved
        // the same way as a file's.
        LireReglagesTexte(app, ReglagesParDefaut());
    }
    std::error_code e;
    // A files folder that does not exist is created; if that fails, the program folder's APPLI
    // subfolder is used instead, and settings plus PL7API.MEM are written there.
    if (!fs::is_directory(r.DossierFichiers, e)) {
        if (!Cree(r.DossierFichiers)) {
            messages.Avertissement("Impossible de créer " + r.DossierFichiers.string());
            r.DossierFichiers = dossierApplication / "APPLI";
            Cree(r.DossierFichiers);
        }
        r.DossierMemoire = r.DossierFichiers;
        if (const Resultat w = EcrireReglages(app); !w.ok) messages.Avertissement(w.message);
        EcrireImage(app, messages, "PL7API.MEM");
    }
    // Without its own settings copy the files folder receives one and both images; otherwise its
    // copy is read over the program folder's settings.
    if (!fs::exists(r.DossierFichiers / NomReglages, e)) {
        r.DossierMemoire = r.DossierFichiers;
        if (const Resultat w = EcrireReglages(app); !w.ok) messages.Avertissement(w.message);
        EcrireImage(app, messages, "PL7API.MEM");
        EcrireImage(app, messages, "PL7TERM.MEM");
    } else {
        const fs::path fichiers = r.DossierFichiers;
        // Reading the copy can replace DossierFichiers by the folder that copy names.
        if (const Resultat lu = LireReglages(app, fichiers); !lu.ok) messages.Avertissement(lu.message);
        // The copy of the settings names the folder it lies in.
        if (!fs::is_directory(r.DossierFichiers, e)) r.DossierFichiers = fichiers;
    }
    // PL7TERM.MEM is written on every start, after DossierMemoire points at the final files
    // folder.
    r.DossierMemoire = r.DossierFichiers;
    EcrireImage(app, messages, "PL7TERM.MEM");
}

SaisieOptions OuvrirOptions(const Application& app) {
    const Reglages& r = app.reglages;
    return {r.DossierFichiers.string(), r.DossierSequences.string(), app.automate.mem.LiaisonPort, r.LiaisonUSB,
            r.DelaiThermique, r.VitesseAnimation, r.Couleurs};
}

bool ValiderOptions(Application& app, Messages& messages, const SaisieOptions& s) {
    Reglages& r = app.reglages;
    std::error_code e;
    // No key word is passed, so a typed "appli" is taken as a relative name in the program folder.
    const fs::path fichiers = Dossier(app, s.DossierFichiers, nullptr);
    const bool trouve = !fichiers.empty() && fs::is_directory(fichiers, e);
    // An unfound folder leaves the previous one in place while the options below are still
    // applied.
    if (trouve) r.DossierFichiers = fichiers;
    else messages.Avertissement("Impossible de trouver le répertoire fichiers");
    // The sequences folder is taken as typed, without the relative-name resolution used for the
    // files folder.
    r.DossierSequences = s.DossierSequences;
    app.automate.mem.LiaisonPort = s.LiaisonPort;
    r.LiaisonUSB = s.LiaisonUSB;
    // A delay outside 1 to 4 keeps the previous delay, whereas the speed is clamped, so 0 becomes
    // 1 and 250 becomes 100.
    if (s.DelaiThermique >= 1 && s.DelaiThermique <= 4) r.DelaiThermique = s.DelaiThermique;
    r.VitesseAnimation = std::clamp(s.VitesseAnimation, 1, 100);
    // The file holds no colours, so saving before storing them does not change what is written.
    if (const Resultat w = EcrireReglages(app); !w.ok) messages.Avertissement(w.message);
    r.Couleurs = s.Couleurs;
    return trouve;
}

std::optional<int> SaisirDelaiThermique(std::string_view texte) {
    // Exactly one character from '1' to '4' is accepted; "12", "" or "5" give nullopt.
    if (texte.size() != 1 || texte[0] < '1' || texte[0] > '4') return std::nullopt;
    return texte[0] - '0';
}

// Each step keeps the speed within 1 to 100.
int VitessePlus(int v) { return std::min(v + 1, 100); }
int VitesseMoins(int v) { return std::max(v - 1, 1); }

bool CreerApplication(Application& app, Messages& messages, ModeES mode, std::optional<bool> grafcet) {
    // An unanswered Grafcet choice refuses the dialog and changes nothing.
    if (!grafcet) {
        messages.Avertissement("Vous devez précser si votre application contiendra du Grafcet ?");
        return false;
    }
    Automate& a = app.automate;
    InitMemoire(a);
    a.mem.AvecGrafcet = *grafcet;
    a.mem.EnRun = false;
    // Every program's current page and the cursor start at 1, and both editors are replaced by
    // fresh state.
    a.progs.PageCourante.fill(1);
    a.progs.CurseurX = a.progs.CurseurY = 1;
    a.graf.PageGrafcet = 1;
    app.editeur = EditeurLadder{};
    app.editeurGrafcet = EditeurGrafcetEtat{};
    app.NomApplication = "TSX17";
    // The signature is the random value's remainder by 10000, and the new application is marked
    // modified.
    app.SignatureAppli = static_cast<std::int32_t>(app.aleatoire() % 10000);
    app.Modifiee = true;
    // Synoptique clears both links, Parallele sets only the port link, and USB only the USB link.
    a.mem.LiaisonPort = mode == ModeES::Parallele;
    app.reglages.LiaisonUSB = mode == ModeES::USB;
    return true;
}

}  // namespace korvel
