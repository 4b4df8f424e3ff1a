#include "app/Application.h"
#include "files/FichierApplication.h"
#include "grafcet/Evolution.h"
#include "runtime/Scan.h"

namespace korvel {

Resultat EntrerRun(Application& app, const std::filesystem::path* dossierMemoire) {
    Resultat r;
    if (dossierMemoire) r = EcrireApplication(app, *dossierMemoire / "PL7API.MEM");
    Automate& a = app.automate;
    if (a.mem.AvecGrafcet) {
        InitialiserGrafcet(a, false);
        PreparerRun(a, true);
    } else {
        a.progs.ProgCourant = Magasin::Maitre;
        PreparerRun(a, false);
    }
    a.mem.EnRun = true;
    return r;
}

void EntrerStop(Application& app) { app.automate.mem.EnRun = false; }

void ApresChargement(Application& app) {
    Automate& a = app.automate;
    a.mem.EnRun = false;
    app.Modifiee = true;
    ReconstruireParametres(a);
    a.progs.PageCourante.fill(1);
    a.progs.CurseurX = a.progs.CurseurY = 1;
}

}  // namespace korvel
