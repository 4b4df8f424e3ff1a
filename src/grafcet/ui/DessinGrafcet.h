#pragma once
// Drawing a chart page on the surface of the "Page Grafcet" window, at the
// chart's pixel geometry: the frame, every element and line, the RUN states,
// the scan indicator, the cursor and the element being dragged. The window
// paints with it; so do the tests that look at pixels.
#include <QPainter>

#include "grafcet/Edition.h"

namespace korvel {

inline constexpr int LargeurCaseGrafcet = 60, HauteurCaseGrafcet = 29;
inline constexpr int LargeurPlanGrafcet = 640, HauteurPlanGrafcet = 460;

// The pixel origin of cell (c, r).
inline QPoint OrigineGrafcet(int c, int r) { return {(c - 1) * LargeurCaseGrafcet + 35, (r - 1) * HauteurCaseGrafcet + 15}; }
// The cell whose symbol is under a point; outside the grid when there is none.
QPoint CaseGrafcetSous(QPoint point);

struct OptionsGrafcet {
    bool curseur = true;  // the wedge, in STOP
};

void DessinerCadre(QPainter& p, const CouleursEditeur& couleurs);
void DessinerPageGrafcet(QPainter& p, const ContexteGrafcet& x, const OptionsGrafcet& options);

}  // namespace korvel
