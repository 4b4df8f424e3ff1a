#pragma once
// What the user does to the application as a whole, one function each:
// start-up, new, open, save, RUN and STOP, opening a sequence. Both front
// ends call these.
#include <filesystem>
#include <optional>

#include "app/Application.h"
#include "base/Resultat.h"

namespace korvel {

class Messages;

// The start-up: settings read, files folder created (or "APPLI" instead),
// settings and program images written. Problems are told through messages;
// the program always starts.
void Demarrer(Application& app, Messages& messages, const std::filesystem::path& dossierApplication);

// Asks before an application that was changed is replaced; true to go on.
bool PeutRemplacer(Application& app, Messages& messages);

// The new-application dialog: mode 0 "Synoptique", 1 "Miraxo //", 2 "Miraxo USB".
enum class ModeES { Synoptique = 0, Parallele = 1, USB = 2 };
// "Nouveau": an empty application of the chosen kind, editors at home, a new
// signature. False (with its message) while Grafcet was not chosen.
bool CreerApplication(Application& app, Messages& messages, ModeES mode, std::optional<bool> grafcet);

// "Ouvrir": reads an application file; on success the editors go home and
// the application counts as changed. On failure nothing changes.
Resultat OuvrirApplication(Application& app, const std::filesystem::path& nom);
// "Enregistrer": writes the application; it then counts as saved.
Resultat EnregistrerApplication(Application& app, const std::filesystem::path& nom);
// What loading a program does to the editors: STOP, the parameter tables
// rebuilt, page 1 of every context current and the cursor home.
void ReinitialiserEditeurs(Application& app);

// Entering RUN: the application is written to "PL7API.MEM" in the memory
// folder when one is given, the box is looked for, the chart takes its
// initial situation, the stores and memory are made ready, the desk takes its
// bindings. Returns the file error, if any; RUN is entered all the same, as
// the controller holds the program in memory.
Resultat EntrerRun(Application& app, const std::filesystem::path* dossierMemoire, Messages* messages = nullptr);
// Entering STOP: the scans stop; states stay as the last scan left them.
void EntrerStop(Application& app);

// "Ouvrir " of the synoptic: in RUN, asks to go to STOP first (No cancels);
// reads the file; the objects are initialised, the stores relinked to the
// labels, and the synoptic window opens out of edit mode.
Resultat OuvrirSequence(Application& app, Messages& messages, const std::filesystem::path& nom);

}  // namespace korvel
