/*
 * Draws one chart page onto a QPainter. DessinerPageGrafcet builds a Peintre from the context's
 * background, object and active colours and calls Tout. Tout paints the frame, then walks every
 * cell of the current page, drawing its symbol, its rightward link and, when RUN states are shown,
 * its step or transition state. After the grid it draws, on top, the element being dragged, the
 * scan indicator in RUN and the cursor wedge in STOP. OrigineGrafcet gives each cell's pixel
 * origin, and CaseGrafcetSous maps a point back to a cell for the mouse handlers.
 */
#include "grafcet/ui/DessinGrafcet.h"

#include "base/Reglages.h"
#include "ladder/Editeur.h"
#include "ladder/ui/DessinLadder.h"
#include "runtime/Automate.h"

namespace korvel {

namespace {

// Holds references to the painter, context and options, so it lives only for the single Tout call
// that DessinerPageGrafcet makes on a temporary.
struct Peintre {
    QPainter& p;
    const ContexteGrafcet& x;
    const OptionsGrafcet& o;
    // Colours resolved once per paint. Etat fills inactive steps with fond so an earlier state is
    // cleared, and it restores the pen to objets after drawing a transition in actifs.
    QColor fond, objets, actifs;

    const Memoire& m() const { return x.automate.mem; }
    // Corners are given as the chart gives them: the right and bottom edges excluded.
    void Carre(int x1, int y1, int x2, int y2) { p.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1); }
    // fillRect covers exactly x2 - x1 pixels, while Carre's pen outline adds one pixel to its
    // size, so both leave out the same right and bottom edges.
    void Remplir(int x1, int y1, int x2, int y2, const QColor& c) { p.fillRect(x1, y1, x2 - x1, y2 - y1, c); }
    // The text box is anchored at its top-left corner (x0, y0), with a fixed size of 100 by 14
    // pixels.
    void Texte(int x0, int y0, const QString& t) { p.drawText(QRect(x0, y0, 100, 14), Qt::AlignLeft | Qt::AlignTop, t); }
    // A small downward chevron from (a, b).
    void Fleche(int a, int b) {
        p.drawPolyline(QPolygon({{a, b}, {a, b + 2}, {a + 3, b + 5}, {a + 5, b + 5}, {a + 8, b + 2}, {a + 8, b},
                                 {a + 9, b}, {a + 9, b + 2}, {a + 5, b + 6}, {a + 3, b + 6}, {a - 1, b + 2}, {a - 1, b}}));
    }

    // Every symbol hangs on the vertical axis at X + 11 of a 29-pixel-high cell. A step is a
    // 13-pixel square between two stubs, and an initial step adds an inner square. A transition is
    // a full-height line with a crossbar at Y + 15. VientDe draws only below its chevron and
    // SautVers only above it. Etat calls this again to redraw a transition in the active pen.
    void Element(const TCaseGrafcet& k, int c, int r) {
        const QPoint origine = OrigineGrafcet(c, r);
        const int X = origine.x(), Y = origine.y();
        const QString numero = QString::number(k.Numero);
        switch (k.Nature) {
            case EtapeInitiale:
            case Etape:
                p.drawLine(X + 11, Y, X + 11, Y + 7);
                Carre(X + 4, Y + 8, X + 17, Y + 21);
                if (k.Nature == EtapeInitiale) Carre(X + 6, Y + 10, X + 15, Y + 19);
                p.drawLine(X + 11, Y + 22, X + 11, Y + 29);
                Texte(X + 20, Y + 9, numero);
                break;
            case Transition:
                p.drawLine(X + 11, Y, X + 11, Y + 29);
                p.drawLine(X + 8, Y + 15, X + 14, Y + 15);
                break;
            case VientDe:
                p.drawLine(X + 11, Y + 19, X + 11, Y + 29);
                Fleche(X + 7, Y + 15);
                Texte(X + 20, Y + 10, numero);
                break;
            case SautVers:
                p.drawLine(X + 11, Y, X + 11, Y + 20);
                Fleche(X + 7, Y + 15);
                Texte(X + 20, Y + 10, numero);
                break;
            case LienHaut:
            case LienBas: p.drawLine(X + 11, Y, X + 11, Y + 29); break;
            // Empty cells and any other nature draw nothing.
            default: break;
        }
    }

    void Segment(const TCaseGrafcet& k, int c, int r) {
        const QPoint o = OrigineGrafcet(c, r);
        if (k.Double) {
            p.drawLine(o.x() + 9, o.y(), o.x() + 73, o.y());
            p.drawLine(o.x() + 9, o.y() + 2, o.x() + 73, o.y() + 2);
        } else {
            p.drawLine(o.x() + 11, o.y(), o.x() + 71, o.y());
        }
    }

    // The RUN states: active steps filled, transitions whose receptivity holds in the active colour.
    void Etat(const TCaseGrafcet& k, int c, int r) {
        const QPoint o = OrigineGrafcet(c, r);
        // An index of NbEtapes or more is never used to read memory and counts as inactive.
        const bool actif = k.Numero < NbEtapes && m().Etapes[k.Numero].Actif;
        // The fills stay one pixel inside the outline: the inner square spans 6..14 and the fill
        // spans 8..12, while the step square spans 4..16 and its fill 6..14. Filling with fond
        // erases an earlier active state.
        if (k.Nature == EtapeInitiale) Remplir(o.x() + 8, o.y() + 12, o.x() + 13, o.y() + 17, actif ? actifs : fond);
        if (k.Nature == Etape) Remplir(o.x() + 6, o.y() + 10, o.x() + 15, o.y() + 19, actif ? actifs : fond);
        // Receptivites is indexed under the same NbEtapes bound as the steps.
        if (k.Nature == Transition && k.Numero < NbEtapes && m().Receptivites[k.Numero].Actif) {
            p.setPen(actifs);
            Element(k, c, r);
            p.setPen(objets);
        }
    }

    // The order matters. The frame clears the whole plan, the states are drawn over the elements,
    // and the lifted element comes last so it sits on top.
    void Tout() {
        DessinerCadre(p, x.couleurs);
        QFont police(QStringLiteral("Arial"));
        police.setPixelSize(11);
        p.setFont(police);
        p.setPen(objets);
        const int page = x.etat.PageGrafcet;
        const bool etats = x.ladder.EtatsVisibles;
        for (int c = 1; c <= GrafNbColonnes; ++c)
            for (int r = 1; r <= GrafNbLignes; ++r) {
                const TCaseGrafcet& k = x.automate.graf.Case(page, c, r);
                Element(k, c, r);
                // The last column has no cell to its right, so its link flag draws nothing.
                if (k.LiaisonDroite && c < GrafNbColonnes) Segment(k, c, r);
                if (etats) Etat(k, c, r);
            }
        const EditeurGrafcetEtat& e = x.etat;
        // The lifted element is drawn at the cursor cell, over whatever the page holds there.
        if (e.leve) Element(e.leveCase, e.curseurC, e.curseurR);
        // Draws IndicateurScan copies of '@' at (10, 430), below the grid.
        if (m().EnRun) Texte(10, 430, QString(x.automate.IndicateurScan, QLatin1Char('@')));
        if (o.curseur && !m().EnRun) {
            // The wedge sits 17 pixels left of and 10 pixels below the cell origin. For cell (1,
            // 1), the origin is (35, 15) and the wedge runs from (18, 25) to (23, 30) and (18,
            // 35).
            const int cx = (e.curseurC - 1) * LargeurCaseGrafcet + 18, cy = (e.curseurR - 1) * HauteurCaseGrafcet + 25;
            // With no pen, only the black fill shows. The brush is then reset so the painter does
            // not keep filling shapes.
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawPolygon(QPolygon({QPoint(cx, cy), QPoint(cx + 5, cy + 5), QPoint(cx, cy + 10)}));
            p.setBrush(Qt::NoBrush);
        }
    }
};

}  // namespace

QPoint CaseGrafcetSous(QPoint point) {
    // Left of the first column or above the first row is outside, not column or row 1.
    const auto cellule = [](int v, int debut, int taille) { return v < debut ? 0 : (v - debut) / taille + 1; };
    return {cellule(point.x(), 30, LargeurCaseGrafcet), cellule(point.y(), 14, HauteurCaseGrafcet)};
}

// Fills the whole 640 by 460 plan with the background. It then draws a rule at y 25, a divider at
// x 505, one tick per column at 60k + 28, and a tick at 29i + 59 on every other row.
void DessinerCadre(QPainter& p, const CouleursEditeur& couleurs) {
    p.fillRect(0, 0, LargeurPlanGrafcet, HauteurPlanGrafcet, CouleurEditeur(couleurs.Fond));
    p.setPen(CouleurEditeur(couleurs.Objets));
    p.drawLine(5, 25, 635, 25);
    p.drawLine(505, 25, 505, 425);
    for (int k = 0; k < GrafNbColonnes; ++k) p.drawLine(60 * k + 28, 25, 60 * k + 28, 30);
    for (int i = 0; i < GrafNbLignes; i += 2) p.drawLine(1, 29 * i + 59, 6, 29 * i + 59);
}

void DessinerPageGrafcet(QPainter& p, const ContexteGrafcet& x, const OptionsGrafcet& o) {
    const CouleursEditeur& c = x.couleurs;
    Peintre{p, x, o, CouleurEditeur(c.Fond), CouleurEditeur(c.Objets), CouleurEditeur(c.Actifs)}.Tout();
}

}  // namespace korvel
