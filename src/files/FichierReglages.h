#pragma once
// The settings file "KORVEL.INI" (seven lines and the cycle period's eighth), the program's own folder,
// and the model of the options dialog.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Reglages.h"
#include "base/Resultat.h"

namespace korvel {

struct Automate;
class Messages;

inline constexpr const char* NomReglages = "KORVEL.INI";

// Reads the settings file of a folder into the application's settings; a
// file that cannot be read or holds a speed above 100 changes nothing.
Resultat LireReglages(Reglages& r, Automate& a, const std::filesystem::path& dossier);
// The same from the file's text, which may be anything.
Resultat LireReglagesTexte(Reglages& r, Automate& a, std::string_view texte);
// Writes the settings file into DossierFichiers, the lines of the one in
// DossierApplication serving as the template.
Resultat EcrireReglages(const Reglages& r, const Automate& a);
// The cycle periods offered, in milliseconds; 0 is "libre".
inline constexpr std::array<int, 6> PeriodesCycle{0, 1, 5, 10, 20, 50};
// A period that is not offered is "libre".
int PeriodeValide(std::int64_t ms);
// The default settings file that a new program folder receives.
std::string ReglagesParDefaut();

// The program's own folder: the executable's when it holds a settings file,
// else a per-user data folder, created with a default settings file.
std::filesystem::path ChoisirDossierApplication(const std::filesystem::path& dossierExecutable);

// What the options dialog edits; OK applies it.
struct SaisieOptions {
    std::string DossierFichiers, DossierSequences;
    bool LiaisonPort = false, LiaisonUSB = false;
    int DelaiThermique = 1, VitesseAnimation = 2;
    CouleursEditeur Couleurs;
    int PeriodeCycle = 0;
};
SaisieOptions OuvrirOptions(const Reglages& r, const Automate& a);
// OK of the options dialog; false when the files folder was not found (the
// dialog gives its edit the focus), the rest being applied all the same.
bool ValiderOptions(Reglages& r, Automate& a, Messages& messages, const SaisieOptions& s);
// The thermal delay typed in its edit: kept only from 1 to 4.
std::optional<int> SaisirDelaiThermique(std::string_view texte);
int VitessePlus(int v);
int VitesseMoins(int v);

}  // namespace korvel
