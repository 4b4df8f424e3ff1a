/*
 * Builds toolbar icons by painting on a 24-pixel transparent pixmap. Icone sets up the pen,
 * antialiasing and a small bold font, then Dessiner picks the drawing by name. The helpers draw
 * the shared ladder and Grafcet shapes on a 24-unit grid whose wire runs at y = 12. A name that
 * matches no branch leaves the pixmap empty, which gives a transparent icon.
 */
#include "app/ui/Icones.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace korvel {

namespace {

// Side of every icon in pixels; all coordinates below assume this 24-unit grid.
constexpr int T = 24;

// Horizontal wire from x1 to x2. The default height 12 is the middle of the icon, so pieces drawn
// with it line up across the left and right edges.
void Fil(QPainter& p, int x1, int x2, int y = 12) { p.drawLine(x1, y, x2, y); }

// Wires run to the two plates at x 8 and 16. The diagonal across the gap is the closed form, which
// "contact-nf" asks for.
void Contact(QPainter& p, bool ferme) {
    Fil(p, 1, 8);
    Fil(p, 16, 23);
    p.drawLine(8, 6, 8, 18);
    p.drawLine(16, 6, 16, 18);
    if (ferme) p.drawLine(6, 18, 18, 6);
}

// The two arcs face each other to form the coil's parentheses; their angles are in sixteenths of a
// degree, as QPainter expects. "/" adds a slash for the inverted coil, and any other non-empty
// text, such as "S" or "R", is centred inside.
void Bobine(QPainter& p, const QString& lettre) {
    Fil(p, 1, 7);
    Fil(p, 17, 23);
    p.drawArc(5, 5, 8, 14, 90 * 16, 180 * 16);
    p.drawArc(11, 5, 8, 14, -90 * 16, 180 * 16);
    if (lettre == "/") p.drawLine(9, 17, 15, 7);
    else if (!lettre.isEmpty()) p.drawText(QRect(8, 5, 9, 14), Qt::AlignCenter, lettre);
}

// Framed box with its text centred, used for the counter, timer, comparison and operation blocks.
void Bloc(QPainter& p, const QString& texte) {
    p.drawRect(4, 3, 16, 18);
    p.drawText(QRect(4, 3, 16, 18), Qt::AlignCenter, texte);
}

void Fleche(QPainter& p, bool droite) {
    QPainterPath f;
    if (droite) f.addPolygon(QPolygonF({QPointF(8, 5), QPointF(18, 12), QPointF(8, 19)}));
    else f.addPolygon(QPolygonF({QPointF(16, 5), QPointF(6, 12), QPointF(16, 19)}));
    p.fillPath(f, Qt::darkBlue);
}

// Step square with link stubs above and below it; an initial step gets a second, inner square.
void Etape(QPainter& p, bool initiale) {
    p.drawLine(12, 1, 12, 5);
    p.drawRect(5, 5, 14, 14);
    if (initiale) p.drawRect(7, 7, 10, 10);
    p.drawLine(12, 19, 12, 23);
}

void Ligne(QPainter& p, bool double_, bool convergence) {
    p.drawLine(3, 12, 21, 12);
    if (double_) p.drawLine(3, 14, 21, 14);
    // For a convergence the verticals go from the top down to the line; otherwise they go from the
    // line downward, starting under the lower line when it is doubled. For example, "g-div-et"
    // gives double true and convergence false, so y1 = 14 and y2 = 21.
    const int y1 = convergence ? 3 : double_ ? 14 : 12, y2 = convergence ? 12 : 21;
    p.drawLine(6, y1, 6, y2);
    p.drawLine(18, y1, 18, y2);
}

void Dessiner(QPainter& p, const QString& n) {
    if (n == "ouvrir") {
        p.drawRect(3, 8, 16, 12);
        p.drawLine(3, 8, 7, 4);
        p.drawLine(7, 4, 12, 4);
        p.drawLine(12, 4, 14, 8);
    } else if (n == "enregistrer") {
        p.drawRect(4, 4, 16, 16);
        p.fillRect(7, 4, 10, 6, Qt::gray);
        p.drawRect(7, 13, 10, 7);
    } else if (n == "imprimer") {
        p.drawRect(3, 10, 18, 8);
        p.drawRect(7, 4, 10, 6);
        p.fillRect(7, 16, 10, 5, Qt::white);
        p.drawRect(7, 16, 10, 5);
    } else if (n == "run") {
        QPainterPath f;
        f.addPolygon(QPolygonF({QPointF(7, 4), QPointF(19, 12), QPointF(7, 20)}));
        p.fillPath(f, QColor(0, 160, 0));
    } else if (n == "stop") {
        p.fillRect(6, 6, 12, 12, QColor(200, 0, 0));
    } else if (n == "page-prec") {
        Fleche(p, false);
    } else if (n == "page-suiv") {
        Fleche(p, true);
    } else if (n == "page-nouv") {
        p.drawRect(6, 3, 12, 18);
        p.drawLine(12, 8, 12, 16);
        p.drawLine(8, 12, 16, 12);
    } else if (n == "effacer") {
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(6, 6, 18, 18);
        p.drawLine(18, 6, 6, 18);
    } else if (n == "contact-no" || n == "contact-nf") {
        Contact(p, n == "contact-nf");
    } else if (n == "vlien" || n == "vlien-efface") {
        p.drawLine(12, 3, 12, 21);
        Fil(p, 2, 12, 3);
        Fil(p, 12, 22, 21);
        if (n == "vlien-efface") {
            p.setPen(QPen(QColor(200, 0, 0), 2));
            p.drawLine(7, 16, 17, 8);
        }
    } else if (n == "hlien") {
        Fil(p, 2, 22);
    } else if (n == "lien-total") {
        Fil(p, 2, 22);
        p.drawLine(18, 8, 22, 12);
        p.drawLine(18, 16, 22, 12);
    } else if (n == "compteur") {
        Bloc(p, "C");
    } else if (n == "tempo") {
        Bloc(p, "T");
    } else if (n == "comparaison") {
        Bloc(p, "<>");
    } else if (n == "operation") {
        Bloc(p, "+");
    } else if (n == "bobine") {
        Bobine(p, "");
    } else if (n == "bobine-inv") {
        Bobine(p, "/");
    } else if (n == "bobine-set") {
        Bobine(p, "S");
    } else if (n == "bobine-reset") {
        Bobine(p, "R");
    } else if (n == "g-etape-init" || n == "g-etape") {
        Etape(p, n == "g-etape-init");
    } else if (n == "g-saut" || n == "g-vient") {
        // "g-saut" draws the stem in the upper part (2 to 14) and "g-vient" in the lower part (10
        // to 22); both share the same downward triangle.
        p.drawLine(12, n == "g-saut" ? 2 : 10, 12, n == "g-saut" ? 14 : 22);
        QPainterPath f;
        f.addPolygon(QPolygonF({QPointF(7, 10), QPointF(17, 10), QPointF(12, 16)}));
        p.fillPath(f, Qt::darkBlue);
    } else if (n == "g-liaison") {
        p.drawLine(12, 1, 12, 23);
    } else if (n == "g-recept") {
        p.drawLine(12, 1, 12, 23);
        p.drawLine(6, 12, 18, 12);
    } else if (n == "g-div-et" || n == "g-conv-et" || n == "g-conv-ou" || n == "g-div-ou") {
        // The names ending in "et" are drawn with the doubled line, and the "g-conv" ones with
        // their verticals above it.
        Ligne(p, n.endsWith("et"), n.startsWith("g-conv"));
    }
}

}  // namespace

QIcon Icone(const QString& nom) {
    QPixmap image(T, T);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // These are the settings each drawing starts from. Drawings such as "effacer" change the pen
    // only for themselves, since every call paints a fresh pixmap.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    Dessiner(p, nom);
    return QIcon(image);
}

}  // namespace korvel
