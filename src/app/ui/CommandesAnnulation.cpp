// "Edition > Annuler" and "Rétablir", and the notes that make each finished
// user action in a window one step.
#include "app/Application.h"
#include "app/Historique.h"
#include "app/ui/CommandesSynoptique.h"
#include "app/ui/FenetrePrincipale.h"
#include "base/Messages.h"
#include "grafcet/ui/FormGrafcet.h"
#include "ladder/ui/FormLadder.h"
#include "synoptic/ui/FormSynopt.h"

namespace korvel {

void FenetrePrincipale::CreerAnnulation() {
    // The editors tell every finished action; a note that finds nothing changed records nothing.
    const auto noter = [this] { NoterEdition(app_); };
    for (QWidget* w : fenetresEditeurs) {
        if (auto* f = qobject_cast<FormLadder*>(w)) connect(f, &FormLadder::change, this, noter);
        if (auto* f = qobject_cast<FormGrafcet*>(w)) connect(f, &FormGrafcet::change, this, noter);
    }
    connect(findChild<CommandesSynoptique*>()->Fenetre, &FormSynopt::edite, this, noter);
}

void FenetrePrincipale::Defaire(bool retablir) {
    // An entry left open is committed first: it is the step undone.
    for (QWidget* w : fenetresEditeurs)
        if (auto* f = qobject_cast<FormLadder*>(w)) f->FermerSaisie(false);
    const Resultat r = retablir ? RetablirEdition(app_) : AnnulerEdition(app_);
    if (!r.ok) return messages_.MessageEtat(r.message);
    // Back before the first page was put in service, the Ladder editor puts it in service again.
    if (contexte_ == 1) {
        app_.EditeurLadderDe(messages_).Activer(1);
        RecalerHistorique(app_);
    }
    MettreAJour();
    emit rafraichir();
    findChild<CommandesSynoptique*>()->Fenetre->Relire();
}

}  // namespace korvel
