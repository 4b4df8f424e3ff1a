#pragma once
// A chart over all five pages for benchmarks: 49 steps and 49 transitions,
// five columns of steps per page chained by jumps, step 0 initial and the
// last column jumping back to it. Every step owns a dense action page and
// every transition a receptivity page that is always true.
#include <string>

#include "ProgrammeDense.h"
#include "grafcet/Edition.h"

namespace korvel::bench {

inline constexpr int NbEtapesDenses = 49;

inline void ConstruireGrafcetDense(Application& app) {
    Automate& a = app.automate;
    EditeurLadder& p = app.editeur;
    EditeurGrafcetEtat& eg = app.editeurGrafcet;
    MessagesEnregistres messages;
    a.mem.AvecGrafcet = true;
    // Column g of the chart holds steps 2g and 2g + 1, each above its transition.
    for (int g = 0; 2 * g < NbEtapesDenses; ++g) {
        eg.PageGrafcet = g / 5 + 1;
        const int c = g % 5 + 1;
        const int premiere = 2 * g, derniere = std::min(2 * g + 1, NbEtapesDenses - 1);
        const int suivante = derniere + 1 < NbEtapesDenses ? derniere + 1 : 0;
        PlacerElementGrafcet(a, eg, messages, GrafVientDe, c, 1, std::to_string(premiere == 0 ? NbEtapesDenses - 1 : premiere - 1));
        int r = 2;
        for (int e = premiere; e <= derniere; ++e, r += 2) {
            PlacerElementGrafcet(a, eg, messages, e == 0 ? GrafEtapeInitiale : GrafEtape, c, r, std::to_string(e));
            PlacerElementGrafcet(a, eg, messages, GrafTransition, c, r + 1);
        }
        PlacerElementGrafcet(a, eg, messages, GrafSautVers, c, r, std::to_string(suivante));
    }
    // Dense action pages; receptivities that are true whenever their step is active.
    p.SectionEdition = 3;
    p.ProgCourant = Magasin::Etapes;
    for (int n = 1; n <= NbEtapesDenses; ++n) {
        p.Page() = n;
        detail::RemplirPage(app, n);
    }
    p.SectionEdition = 4;
    p.ProgCourant = Magasin::Recept;
    for (int n = 1; n <= NbEtapesDenses; ++n) {
        p.Page() = n;
        detail::Poseur pose(app);
        pose.Poser(1, 1, ContactFerme, "B50");
        for (int x = 2; x < NbColonnes; ++x) pose.Poser(x, 1, LiaisonH);
    }
    p.SectionEdition = 1;
    p.ProgCourant = Magasin::Maitre;
    p.PageCourante.fill(1);
}

}  // namespace korvel::bench
