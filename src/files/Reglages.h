#pragma once
// The settings file "KORVEL.INI" (seven lines), the program's folders and
// what the program does with them at start-up, and the model of the options
// and new-application dialogs.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Resultat.h"

namespace korvel {

struct Application;
class Messages;

// Editor colours, as red + 256 * green + 65536 * blue.
struct CouleursEditeur {
    std::uint32_t Fond = 0xFFFFFF;
    std::uint32_t Objets = 0xFF0000;
    std::uint32_t Selection = 0x0080FF;
    std::uint32_t Actifs = 0x00FFFF;
};

struct Reglages {
    // Flags of lines 2 and 3; line 3 draws the listing's rails with box characters.
    bool Drapeau2 = false, Drapeau3 = false;
    int VitesseAnimation = 2;
    std::filesystem::path DossierFichiers, DossierSequences, DossierApplication, DossierMemoire;
    bool LiaisonUSB = false;
    int DelaiThermique = 1;
    CouleursEditeur Couleurs;
};

inline constexpr const char* NomReglages = "KORVEL.INI";

// Reads the settings file of a folder into the application's settings.
Resultat LireReglages(Application& app, const std::filesystem::path& dossier);
// The same from the file's text, which may be anything.
void LireReglagesTexte(Application& app, std::string_view texte);
// Writes the settings file into DossierFichiers, the lines of the one in
// DossierApplication serving as the template.
Resultat EcrireReglages(const Application& app);
// The default settings file that a new program folder receives.
std::string ReglagesParDefaut();

// The program's own folder: the executable's when it holds a settings file,
// else a per-user data folder, created with a default settings file.
std::filesystem::path ChoisirDossierApplication(const std::filesystem::path& dossierExecutable);

// The start-up: settings read, files folder created (or "APPLI" instead),
// settings and program images written. Problems are told through messages;
// the program always starts.
void Demarrer(Application& app, Messages& messages, const std::filesystem::path& dossierApplication);

// What the options dialog edits; OK applies it.
struct SaisieOptions {
    std::string DossierFichiers, DossierSequences;
    bool LiaisonPort = false, LiaisonUSB = false;
    int DelaiThermique = 1, VitesseAnimation = 2;
    CouleursEditeur Couleurs;
};
SaisieOptions OuvrirOptions(const Application& app);
// OK of the options dialog; false when the files folder was not found (the
// dialog gives its edit the focus), the rest being applied all the same.
bool ValiderOptions(Application& app, Messages& messages, const SaisieOptions& s);
// The thermal delay typed in its edit: kept only from 1 to 4.
std::optional<int> SaisirDelaiThermique(std::string_view texte);
int VitessePlus(int v);
int VitesseMoins(int v);

// The new-application dialog: mode 0 "Synoptique", 1 "Miraxo //", 2 "Miraxo USB".
enum class ModeES { Synoptique = 0, Parallele = 1, USB = 2 };
// OK of the dialog; false (with its message) while Grafcet was not chosen.
bool CreerApplication(Application& app, Messages& messages, ModeES mode, std::optional<bool> grafcet);

}  // namespace korvel
