#pragma once
// Drawing a Ladder page on the 640 x 460 surface of the editor windows, at
// the editors' pixel geometry, from the store, the memory in RUN and the
// editor colours. The windows call it from paintEvent; so does the listing
// preview and the tests that look at pixels.
#include <QPainter>

#include "ladder/Geometrie.h"

namespace korvel {

struct TPageLadder;
struct VueLadder;

struct OptionsDessin {
    int section = 1;           // 1 main, 3 step actions, 4 receptivities
    int page = 1;              // the page's number in its store
    bool curseur = true;       // the wedge, in STOP
    bool valeurs = true;       // operate destinations' values
    bool hexadecimal = false;  // ... in hexadecimal
};

// The reference point of cell (X, Y): the left end of its wire.
inline QPoint OrigineCase(int x, int y) { return {OrigineX(x), OrigineY(y)}; }
// The cell under a point of the surface, possibly outside the grid.
inline QPoint CaseSous(QPoint point) {
    return {point.x() / LargeurCase + 1, (point.y() - HauteurCase / 2) / HauteurCase + 1};
}

void DessinerPage(QPainter& p, const VueLadder& vue, const TPageLadder& page, const OptionsDessin& options);
// An element's outline at a point, in the selection colour, while it is dragged.
void DessinerContour(QPainter& p, const VueLadder& vue, int type, QPoint point);

QColor CouleurEditeur(unsigned valeur);
// The editing cursor: a black wedge pointing right, its tip 5 px right of (x, y + 5).
void DessinerCurseur(QPainter& p, int x, int y);

}  // namespace korvel
