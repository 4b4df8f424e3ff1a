#pragma once
// Going on line with the simulated controller and transferring programs: the
// terminal's program is "PL7TERM.MEM", the controller's "PL7API.MEM", both in
// the memory folder.
#include "base/Resultat.h"

namespace korvel {

struct Application;

// Saves the editors as the terminal's program and loads the controller's.
// Nothing is loaded when the save fails, so no program is lost.
Resultat Connecter(Application& app);
// Saves the editors as the controller's program and loads the terminal's; stops RUN.
Resultat Deconnecter(Application& app);

enum class Sens { AutomateVersPC = 0, PCVersAutomate = 1 };
// After a transfer both files hold the same program and the editors show
// the program of the side they are connected to.
Resultat Transferer(Application& app, Sens sens);
// Whether a transfer loads another program into the editors: to the
// controller when on line, from it when off line.
bool RemplaceEditeurs(const Application& app, Sens sens);

}  // namespace korvel
