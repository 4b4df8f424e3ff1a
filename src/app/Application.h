#pragma once
// Everything the program holds about the application being edited and run:
// the controller, the label table and what the file header carries.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/Resultat.h"
#include "files/Reglages.h"
#include "grafcet/Edition.h"
#include "ladder/Editeur.h"
#include "ladder/Labels.h"
#include "panels/Pupitre.h"
#include "runtime/Automate.h"
#include "synoptic/Objets.h"

namespace korvel {

class Messages;

struct Application {
    explicit Application(Horloge& h, std::uint32_t graine = 1) : automate(h), aleatoire(graine) { InitMemoire(automate); }

    Automate automate;
    TableLabels labels;
    EditeurLadder editeur;
    EditeurGrafcetEtat editeurGrafcet;
    std::int32_t SignatureAppli = 0;
    std::string TailleMemoire = "24 KB ";
    std::string NomApplication;
    bool Modifiee = false;
    Reglages reglages;
    // On line with the simulated controller.
    bool Connecte = false;
    // The absence of the parallel-port box was told.
    bool PortSignale = false;
    // Random draws (signatures, process objects); seeded from the clock by the program.
    std::mt19937 aleatoire;
    // The operative part's objects and state, and the control desk.
    Synoptique synoptique;
    Pupitre pupitre;
};

// Asks before an application that was changed is replaced; true to go on.
bool PeutRemplacer(Application& app, Messages& messages);

// Entering RUN: the application is written to "PL7API.MEM" in the memory
// folder when one is given, the chart takes its initial situation and the
// stores and memory are made ready. Returns the file error, if any; RUN is
// entered all the same, as the controller holds the program in memory.
Resultat EntrerRun(Application& app, const std::filesystem::path* dossierMemoire, Messages* messages = nullptr);
// What loading an application does to the model: STOP, the parameter tables
// rebuilt, page 1 of every context current and the cursor home.
void ApresChargement(Application& app);
// Entering STOP: the scans stop; states stay as the last scan left them.
void EntrerStop(Application& app);

}  // namespace korvel
