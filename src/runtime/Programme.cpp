/*
 * Clears Ladder pages, cells and whole stores, and finds the last page in use, all in 1-based page
 * and grid coordinates.
 */
#include "runtime/Programme.h"

namespace korvel {

void EffacerPage(TPageLadder& page) {
    page.Label.vider();
    page.Commentaire.vider();
    for (auto& colonne : page.Cases)
        for (TCaseLadder& c : colonne) {
            c.Type = c.Etat = c.LiaisonHaut = c.LiaisonBas = 0;
            c.Operande.vider();
            c.Numero = c.Info = 0;
        }
}

// Keeps the cell's vertical links, which EffacerPage clears; neither touches Preset. Positions off
// the grid are ignored.
void EffacerCase(TPageLadder& page, int x, int y) {
    if (!DansGrille(x, y)) return;
    TCaseLadder& c = page.Case(x, y);
    c.Type = c.Etat = 0;
    c.Operande.vider();
    c.Numero = c.Info = 0;
}

void EffacerStore(TProgLadder& store) {
    for (TPageLadder& page : store.Pages) EffacerPage(page);
}

int DernierePage(const TProgLadder& store) {
    for (int p = NbPagesMax; p >= 1; --p)
        if (store.Page(p).EnService()) return p;
    return 1;
}

}  // namespace korvel
