/*
 * Switches the application between STOP and RUN and decides whether it may be replaced. EntrerRun
 * saves the application to the memory folder when one is given, opens the link port, prepares the
 * scan for a Grafcet or a master-only program, binds the control desk, and sets EnRun last.
 */
#include "app/Application.h"
#include "app/Liaison.h"
#include "app/Messages.h"
#include "files/FichierApplication.h"
#include "grafcet/Evolution.h"
#include "panels/Pupitre.h"
#include "runtime/Scan.h"

namespace korvel {

Resultat EntrerRun(Application& app, const std::filesystem::path* dossierMemoire, Messages* messages) {
    Resultat r;
    if (dossierMemoire) r = EcrireApplication(app, *dossierMemoire / "PL7API.MEM");
    // A failed save only warns: RUN still starts, and the caller gets the failure in the returned
    // result.
    if (!r.ok && messages) messages->Avertissement(r.message);
    Automate& a = app.automate;
    if (a.mem.LiaisonPort && a.port) {
        // The box is looked for at every RUN; its absence is told once.
        const std::string absent = a.port->Ouvrir();
        if (!absent.empty() && messages && !app.PortSignale) messages->MessageEtat(absent);
        // PortSignale stays true once set, so the absence is shown only the first time.
        app.PortSignale = app.PortSignale || !absent.empty();
    }
    if (a.mem.AvecGrafcet) {
        InitialiserGrafcet(a, false);
        PreparerRun(a, true);
    } else {
        a.progs.ProgCourant = Magasin::Maitre;
        PreparerRun(a, false);
    }
    // The control desk takes its bindings for this run.
    PreparerPupitre(app.pupitre, app.labels, a.mem);
    a.mem.EnRun = true;
    return r;
}

void EntrerStop(Application& app) { app.automate.mem.EnRun = false; }

bool PeutRemplacer(Application& app, Messages& messages) {
    // The question is asked only when the application has unsaved changes; otherwise replacing is
    // allowed at once.
    return !app.Modifiee || messages.Confirmer("Confirmez-vous l'effacement de l'application en cours ?");
}

void ApresChargement(Application& app) {
    ReinitialiserEditeurs(app);
    app.Modifiee = true;
}

}  // namespace korvel
