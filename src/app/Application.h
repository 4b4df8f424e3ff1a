#pragma once
// Everything the program holds about the application being edited and run:
// the controller, the editors' state, the label table, what the file header
// carries, the settings, the operative part and the control desk.
#include <cstdint>
#include <random>
#include <string>

#include "app/Historique.h"
#include "base/Reglages.h"
#include "files/FichierApplication.h"
#include "files/Sequence.h"
#include "grafcet/Edition.h"
#include "ladder/Editeur.h"
#include "ladder/Labels.h"
#include "panels/Pupitre.h"
#include "runtime/Automate.h"
#include "runtime/Chronogramme.h"
#include "synoptic/Comportement.h"
#include "synoptic/Objets.h"

namespace korvel {

class Messages;

struct Application {
    explicit Application(Horloge& h, std::uint32_t graine = 1) : automate(h), aleatoire(graine) {
        InitMemoire(automate);
        ViderHistorique(*this);
    }

    Automate automate;
    TableLabels labels;
    EditeurLadder editeur;
    EditeurGrafcetEtat editeurGrafcet;
    EnTeteApplication entete;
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
    // The chronogram's record, fed after every scan.
    Chronogramme chronogramme;
    // The edits that can be undone and redone.
    Historique historique;

    // The editors and the process objects over this application's parts.
    Editeur EditeurLadderDe(Messages& m) { return Ladder().Editer(m); }
    ContexteLadder Ladder() { return {automate, editeur, labels, reglages.Couleurs, Modifiee}; }
    EditeurGrafcet EditeurGrafcetDe(Messages& m) {
        return EditeurGrafcet(automate, editeurGrafcet, editeur, labels, Modifiee, m);
    }
    ContexteObjets Objets(Messages& m) { return {synoptique, automate, reglages, aleatoire, m}; }
    ContenuSequence ContenuSeq() { return {synoptique, pupitre, labels, automate.mem, reglages}; }
};

}  // namespace korvel
