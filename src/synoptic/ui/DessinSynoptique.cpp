/*
 * Renders the synoptic in two layers. Redessiner paints white, the background, and every recorded
 * object's fixed part and unlit output labels into an image the class holds. Peindre copies that
 * image and overdraws, for valid objects only, the parts that follow controller memory, including
 * the labels of outputs that are on. Peindre never modifies the snapshot; only Redessiner rebuilds
 * it. LabelsSortie supplies the same label positions to both layers, so a lit label lands exactly
 * over its unlit copy.
 */
#include "synoptic/ui/DessinSynoptique.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace korvel {

namespace {

constexpr double Radian = 3.14159265358979323846 / 180.0;

QString Nom(const TObjet& o) { return TexteLatin(o.Nom.vue()); }
// Screen labels for output n and input n; Sortie(5) gives O0,5.
QString Sortie(std::int32_t n) { return QStringLiteral("O0,%1").arg(n); }
QString Entree(std::int32_t n) { return QStringLiteral("I0,%1").arg(n); }

QFont Police(int pixels) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    return f;
}

// A text whose top left corner is at (x, y), in a colour code.
void Texte(QPainter& p, int x, int y, const QString& t, std::int32_t code) {
    p.setPen(CouleurSynoptique(code));
    // drawText takes y as the baseline; adding the font ascent makes the caller's y the top of the
    // text, whatever the font size.
    p.drawText(x, y + p.fontMetrics().ascent(), t);
}

void Rectangle(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c) {
    // The far corner is exclusive: Rectangle(p, 0, 0, 10, 5, c) fills 10 x 5 pixels, because QRect
    // from two points includes both. normalized() keeps a rectangle whose corners come reversed
    // drawn rather than empty.
    p.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized(), c);
}

// A sensor of input n pointing up (1), left (2), down (3) or right (4) from (px, py).
void DessinerCapteur(QPainter& p, std::int32_t n, int d, int px, int py) {
    // Unit steps indexed by direction; entry 0 is a zero step so directions index directly from 1
    // to 4.
    static constexpr int dx[] = {0, 0, -1, 0, 1}, dy[] = {0, -1, 0, 1, 0};
    const int ux = dx[d], uy = dy[d];
    // The circle sits 6 px from the anchor and the stem runs 10 px further; for d = 2 from (100,
    // 50) the centre is (94, 50) and the stem ends at (84, 50).
    const QPoint centre(px + 6 * ux, py + 6 * uy), bout(centre.x() + 10 * ux, centre.y() + 10 * uy);
    p.setPen(QPen(CouleurSynoptique(4), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 4, 4);
    p.drawLine(centre, bout);
    // Swapping ux and uy turns the direction into its normal, giving a 12 px cross bar
    // perpendicular to the stem; for d = 2 it runs from (84, 56) to (84, 44).
    p.drawLine(bout.x() - 6 * uy, bout.y() - 6 * ux, bout.x() + 6 * uy, bout.y() + 6 * ux);
    // Per-direction offsets of the input label from the anchor, placing it beyond the stem's end.
    static constexpr int tx[] = {0, -12, -50, -12, 30}, ty[] = {0, -30, -5, 30, -5};
    Texte(p, px + tx[d], py + ty[d], Entree(n), 0);
}

// The output labels that follow their output: (text's corner, output).
using VoirLabel = std::function<void(int x, int y, std::int32_t sortie)>;
// Called twice per object: by Redessiner to print every label in code 0 into the snapshot, and by
// Peindre to print the lit ones in code 4, so both must see the same positions.
void LabelsSortie(const TObjet& o, const VoirLabel& voir) {
    const int x = o.PosX, y = o.PosY, T = o.Taille;
    switch (o.TypeObjet) {
        case objet::Porte:
            if (o.Option6 == 0) {
                voir(x - 50, y + T / 2, o.Adresse2);
                voir(x + 20, y - 20, o.Adresse1);
            } else if (o.Option6 != 1) {
                // A door in any other mode gets no labels, just as DessinerStatique skips its
                // fixed part.
                break;  // neither mode: not drawn
            } else if (o.Option5 != 1) {
                voir(x + T / 2, y + 20, o.Adresse1);
                voir(x - 40, y - T / 2, o.Adresse2);
            } else {
                voir(x - T / 2, y + 20, o.Adresse1);
                voir(x + 5, y - T / 2, o.Adresse2);
            }
            break;
        case objet::Bac:
            voir(x + T + 5, y + 9, o.Adresse1);
            voir(x + T + 5, y + T - 15, o.Adresse2);
            break;
        case objet::Chariot:
            voir(x + 5, y + 8, o.Adresse2);
            voir(x + T - 5, y + 8, o.Adresse1);
            break;
        case objet::Ascenseur:
            voir(x + 20, y - 10, o.Adresse2);
            voir(x + 20, y - T + 20, o.Adresse1);
            break;
        case objet::Moteur1s:
        case objet::Moteur2s:
        case objet::Moteur1sVar:
        case objet::Moteur2sVar:
            voir(x + 50, y + 35, o.Adresse1);
            // Only the two-speed kinds label Adresse2 as an output; Moteur1sVar's Adresse2 is a
            // word, shown in its title as OW1.
            if (o.TypeObjet == objet::Moteur2s || o.TypeObjet == objet::Moteur2sVar) voir(x + 50, y - 8, o.Adresse2);
            if (o.TypeObjet == objet::Moteur1sVar) voir(x - 15, y + 35, o.Adresse3);
            if (o.TypeObjet == objet::Moteur2sVar) {
                // Moteur2sVar's two speed outputs sit side by side at x - 20 and x + 20;
                // StatiqueMoteur draws a slash between them.
                voir(x - 20, y + 35, o.Adresse3);
                voir(x + 20, y + 35, o.Adresse4);
            }
            break;
        default: break;
    }
}

// A cylinder's frame: direction u, normal n, body end P, width w.
struct Verin {
    // Option6 is the angle in degrees, Option5 the body width (0 meaning 10) and Taille the body
    // length. For Option6 = 90, u is about (0, 1), n = (-1, 0) and P = (x, y + Taille), so the
    // body points down and widens to the left.
    double x, y, ux, uy, nx, ny, px, py, w;
    explicit Verin(const TObjet& o)
        : x(o.PosX), y(o.PosY), ux(std::cos(o.Option6 * Radian)), uy(std::sin(o.Option6 * Radian)), nx(-uy), ny(ux),
          px(x + o.Taille * ux), py(y + o.Taille * uy), w(o.Option5 == 0 ? 10 : o.Option5) {}
    // Rounds each coordinate to the nearest pixel.
    static QPoint Pt(double a, double b) { return {static_cast<int>(std::lround(a)), static_cast<int>(std::lround(b))}; }
};

// Reached only for mode 0 or 1; every other branch here is mode 1, with Option5 choosing the side
// as in LabelsSortie.
void StatiquePorte(QPainter& p, const TObjet& o) {
    const int x = o.PosX, y = o.PosY, T = o.Taille;
    if (o.Option6 == 0) {
        Texte(p, x - 40, y - 20, Nom(o), 0);
        DessinerCapteur(p, o.Adresse3, 2, x, y + T - 20);
        DessinerCapteur(p, o.Adresse4, 1, x + T - 20, y);
    } else if (o.Option5 != 1) {
        Texte(p, x + 10, y + 40, Nom(o), 0);
        DessinerCapteur(p, o.Adresse4, 3, x + 20, y);
        DessinerCapteur(p, o.Adresse3, 2, x, y - 20);
    } else {
        Texte(p, x - T + 10, y + 40, Nom(o), 0);
        DessinerCapteur(p, o.Adresse4, 3, x - 20, y);
        DessinerCapteur(p, o.Adresse3, 4, x, y - 20);
    }
}

void StatiqueMoteur(QPainter& p, const TObjet& o) {
    const int x = o.PosX, y = o.PosY;
    p.setPen(CouleurSynoptique(o.Couleur));
    p.setBrush(CouleurSynoptique(7));
    p.drawRect(x, y, 50, 30);
    // Horizontal hatching every 2 px from y + 5 to y + 25 inside the 50 x 30 housing.
    for (int k = y + 5; k <= y + 25; k += 2) p.drawLine(x + 5, k, x + 45, k);
    p.setBrush(Qt::NoBrush);
    // The first speed's label ends with "/" before the second's.
    if (o.TypeObjet == objet::Moteur2sVar) Texte(p, x - 20 + p.fontMetrics().horizontalAdvance(Sortie(o.Adresse3)), y + 35, QStringLiteral("/"), 0);
    if (o.TypeObjet == objet::Moteur1sVar) {
        // A white box with a 0 placeholder; DessinerDynamique covers the same area with the word's
        // value on each paint.
        Rectangle(p, x + 8, y + 10, x + 42, y + 23, Qt::white);
        Texte(p, x + 10, y + 13, QStringLiteral("0"), 0);
        // The variable motor's title also names the output word Adresse2 that it displays.
        Texte(p, x - 15, y - 10, Nom(o) + QStringLiteral(" OW1,%1").arg(o.Adresse2), 0);
    } else {
        Texte(p, x - 15, y - 10, Nom(o), 0);
    }
}

// Draws every recorded object, valid or not: only the door checks its mode here, and labels print
// bindings as numbers without reading memory.
void DessinerStatique(QPainter& p, const TObjet& o) {
    const int x = o.PosX, y = o.PosY, T = o.Taille;
    switch (o.TypeObjet) {
        case objet::Porte:
            if (o.Option6 == 0 || o.Option6 == 1) StatiquePorte(p, o);
            break;
        case objet::Voyant: {
            // A step lamp is labelled X and the step number, an output lamp O0, and the address;
            // Option6 = 1 puts the label and name to the right instead of below.
            const QString label = (o.Option5 == 1 ? QStringLiteral("X%1") : QStringLiteral("O0,%1")).arg(o.Adresse1);
            if (o.Option6 == 1) {
                Texte(p, x + T + 10, y - 5, label, 0);
                Texte(p, x + T + 10, y + 4, Nom(o), 0);
            } else {
                Texte(p, x - 11, y + T + 8, label, 0);
                // Centres the name using an estimate of 5 px per character: a 6-character name
                // starts 15 px left of x.
                Texte(p, x - 5 * (static_cast<int>(o.Nom.longueur()) / 2), y + T + 20, Nom(o), 0);
            }
            p.setPen(Qt::black);
            p.setBrush(Qt::white);
            // The white disc is one pixel larger than the lit disc DessinerDynamique paints,
            // leaving a black ring around it.
            p.drawEllipse(QPoint(x, y), T + 1, T + 1);
            p.setBrush(Qt::NoBrush);
            break;
        }
        case objet::Bac:
            p.setPen(QPen(CouleurSynoptique(8), 1));
            p.drawPolyline(QPolygon({QPoint(x, y), QPoint(x, y + T), QPoint(x + T, y + T), QPoint(x + T, y)}));
            p.drawLine(x + T, y + 5, x + T + 10, y + 5);
            p.drawLine(x + T, y + T - 5, x + T + 10, y + T - 5);
            Texte(p, x + 10, y + T + 16, Nom(o), 0);
            DessinerCapteur(p, o.Adresse3, 2, x, y + 10);
            DessinerCapteur(p, o.Adresse4, 2, x, y + T - 10);
            break;
        case objet::Chariot: {
            p.setPen(QPen(CouleurSynoptique(8), 1));
            p.drawLine(x, y, x + T, y);
            Texte(p, x + T / 2, y + 15, Nom(o), 0);
            // Four top sensors at the ends and the thirds of the track; the last two read Option5
            // and Option6 as inputs, which ObjetValide bounds for the carriage.
            const int tiers = T / 3;
            DessinerCapteur(p, o.Adresse3, 1, x, y - 24);
            DessinerCapteur(p, o.Adresse4, 1, x + tiers, y - 24);
            DessinerCapteur(p, o.Option5, 1, x + 2 * tiers, y - 24);
            DessinerCapteur(p, o.Option6, 1, x + T, y - 24);
            break;
        }
        case objet::Ascenseur:
            p.setPen(QPen(CouleurSynoptique(8), 1));
            p.drawLine(x + 8, y, x + 8, y - T);
            p.drawEllipse(QPoint(x + 13, y - T), 5, 5);
            Texte(p, x + 2, y + 10, Nom(o), 0);
            Texte(p, x + 25, y - T, Entree(o.Adresse3), 0);
            // The lift's two inputs share one label: the Adresse3 input, then /0,Adresse4.
            Texte(p, x + 60, y - T, QStringLiteral("/0,%1").arg(o.Adresse4), 0);
            p.setPen(CouleurSynoptique(0));
            p.drawPolyline(QPolygon({QPoint(x + 26, y - T - 6), QPoint(x + 29, y - T - 6), QPoint(x + 29, y - T - 10),
                                     QPoint(x + 32, y - T - 10), QPoint(x + 32, y - T - 6), QPoint(x + 35, y - T - 6)}));
            break;
        case objet::Moteur1s:
        case objet::Moteur2s:
        case objet::Moteur1sVar:
        case objet::Moteur2sVar: StatiqueMoteur(p, o); break;
        case objet::Thermometre:
        case objet::ThermometreAlea:
            p.setPen(CouleurSynoptique(0));
            // The tube is 105 px tall above the base point; DessinerDynamique fills only within
            // that height.
            p.drawRect(x, y - 105, 5, 105);
            Texte(p, x + 11, y - 100, QString::number(T), 0);
            Texte(p, x + 11, y - 92, Entree(o.Adresse3), 0);
            Texte(p, x - 13, y + 10, QStringLiteral("IW2,%1").arg(o.Adresse1), 0);
            Texte(p, x - 13, y - 113, Nom(o), 0);
            break;
        case objet::AffEntree:
        case objet::AffSortie:
        case objet::AffMot: {
            Rectangle(p, x - 10, y - 10, x + 85, y + 17, CouleurSynoptique(8));
            Rectangle(p, x - 5, y - 5, x + 80, y + 12, Qt::white);
            const QString prefixe = o.TypeObjet == objet::AffEntree   ? QStringLiteral("IW2,")
                                    : o.TypeObjet == objet::AffSortie ? QStringLiteral("OW1,")
                                                                      : QStringLiteral("W");
            Texte(p, x, y, prefixe + QString::number(o.Adresse1), 0);
            break;
        }
        case objet::SeptSegments:
            p.setBrush(Qt::NoBrush);
            p.setPen(Qt::black);
            p.drawRect(QRect(QPoint(x - 5, y - 5), QPoint(x + 41, y + 54)));
            p.setPen(CouleurSynoptique(8));
            p.drawRect(QRect(QPoint(x - 4, y - 4), QPoint(x + 40, y + 53)));
            // The range of the seven segment outputs; Adresse1 = 8 gives O0,8/14.
            Texte(p, x - 5, y - 16, Sortie(o.Adresse1) + QStringLiteral("/%1").arg(o.Adresse1 + 6), 0);
            break;
        case objet::Tirage:
            Texte(p, x, y - 16, Sortie(o.Adresse1) + QStringLiteral("/"), 0);
            Texte(p, x + 30, y - 16, Entree(o.Adresse4), 0);
            Texte(p, x, y - 32, Nom(o), 0);
            break;
        case objet::AxeIncrement:
        case objet::AxeGray:
        case objet::AxeNaturel:
            Texte(p, x, y - 16, QStringLiteral("O0,%1-%2/I0,%3").arg(o.Adresse1).arg(o.Adresse2).arg(o.Adresse3), 0);
            Texte(p, x, y - 32, Nom(o), 0);
            break;
        default: break;
    }
}

void DynamiqueVerin(QPainter& p, const TObjet& o, const Memoire& m) {
    const Verin v(o);
    const QColor couleur = CouleurSynoptique(o.Couleur);
    // The body's four corners: a at the anchor, P at the body end, and Pn and an shifted by the
    // width along the normal.
    const QPointF a(v.x, v.y), P(v.px, v.py), Pn(v.px + v.w * v.nx, v.py + v.w * v.ny), an(v.x + v.w * v.nx, v.y + v.w * v.ny);
    p.setPen(Qt::NoPen);
    p.setBrush(CouleurSynoptique(7));
    p.drawPolygon(QPolygon({Verin::Pt(a.x(), a.y()), Verin::Pt(P.x(), P.y()), Verin::Pt(Pn.x(), Pn.y()), Verin::Pt(an.x(), an.y())}));
    p.setBrush(Qt::NoBrush);
    const auto trait = [&](QPointF de, QPointF a2, double largeur) {
        p.setPen(QPen(couleur, std::max(1L, std::lround(largeur))));
        p.drawLine(Verin::Pt(de.x(), de.y()), Verin::Pt(a2.x(), a2.y()));
    };
    trait(a, P, 1);
    trait(P, Pn, v.w / 3);
    trait(Pn, an, 1);
    // The edges get different weights: the base edge 4 px, the end cap a third of the width, the
    // sides 1 px.
    trait(an, a, 4);
    const QPointF B(v.px + v.w / 2 * v.nx, v.py + v.w / 2 * v.ny);
    // The rod starts at the middle of the end cap and extends Etat2 + 3 px along the axis, so
    // Etat2 = 0 still shows a 3 px stub.
    trait(B, QPointF(B.x() + (o.Etat2 + 3) * v.ux, B.y() + (o.Etat2 + 3) * v.uy), v.w / 3);
    // Labels are offset 15 px along (sin, cos) of the angle; at 0 degrees that is straight down.
    const double s = std::sin(o.Option6 * Radian), c = std::cos(o.Option6 * Radian);
    const auto label = [&](QPointF ou, const QString& t, bool allume) {
        const QPoint q = Verin::Pt(ou.x(), ou.y());
        Texte(p, q.x(), q.y(), t, allume ? 3 : 0);
    };
    label(QPointF(v.x + 15 * s, v.y + 15 * c), Sortie(o.Adresse1), m.Sorties[o.Adresse1] != 0);
    // Only VerinVbSe and VerinHgSe label Adresse2; these are the cylinder kinds whose Adresse2
    // ObjetValide bounds.
    if (o.TypeObjet == objet::VerinVbSe || o.TypeObjet == objet::VerinHgSe)
        label(QPointF(v.px + 15 * s, v.py + 15 * c), Sortie(o.Adresse2), m.Sorties[o.Adresse2] != 0);
    // Sensor labels sit along the axis at Taille + 5 and 2 * Taille, 10 px lower, and turn code 3
    // when their input is set.
    label(QPointF(v.x + (o.Taille + 5) * v.ux, v.y + (o.Taille + 5) * v.uy + 10), Entree(o.Adresse3),
          m.Entrees[o.Adresse3].Etat != 0);
    label(QPointF(v.x + 2.0 * o.Taille * v.ux, v.y + 2.0 * o.Taille * v.uy + 10), Entree(o.Adresse4),
          m.Entrees[o.Adresse4].Etat != 0);
}

// The moving part of a valid object; only reads the memory.
void DessinerDynamique(QPainter& p, const TObjet& o, const Memoire& m) {
    const int x = o.PosX, y = o.PosY, T = o.Taille;
    const QColor couleur = CouleurSynoptique(o.Couleur);
    switch (o.TypeObjet) {
        case objet::Porte: {
            // Etat1 is the leaf angle in hundredths of a radian: the leaf, Taille long, points
            // left from the hinge at Etat1 = 0 and about straight down at Etat1 = 157.
            const double a = o.Etat1 / 100.0;
            p.setPen(QPen(couleur, 8));
            p.drawLine(QPointF(x, y), QPointF(x - std::cos(a) * T, y + std::sin(a) * T));
            break;
        }
        case objet::Voyant:
            p.setPen(Qt::NoPen);
            // VoyantAllume repeats the validity check before reading memory.
            p.setBrush(VoyantAllume(o, m) ? couleur : QColor(Qt::white));
            p.drawEllipse(QPoint(x, y), T, T);
            p.setBrush(Qt::NoBrush);
            break;
        // Etat2 is the liquid surface as a plane y; the fill runs from there to 3 px above the
        // floor.
        case objet::Bac: Rectangle(p, x + 3, o.Etat2, x + T - 3, y + T - 3, couleur); break;
        // Etat1 is the carriage's left edge in plane x; the box is 25 x 20, just above the track.
        case objet::Chariot: Rectangle(p, o.Etat1, y - 24, o.Etat1 + 25, y - 4, couleur); break;
        case objet::Ascenseur:
            // Etat2 is the bottom of the 15 x 20 cabin; a 10 px cable line is drawn above it.
            Rectangle(p, x + 1, o.Etat2 - 20, x + 16, o.Etat2, couleur);
            p.setPen(couleur);
            p.drawLine(x + 8, o.Etat2 - 20, x + 8, o.Etat2 - 30);
            break;
        case objet::Moteur1s:
        case objet::Moteur2s:
        case objet::Moteur1sVar:
        case objet::Moteur2sVar:
            Rectangle(p, x + 50, y + 10, x + 70, y + 20, couleur);
            p.setPen(Qt::white);
            // A white line drawn Etat2 px below the top of the 20 x 10 shaft box.
            p.drawLine(x + 50, y + 10 + o.Etat2, x + 70, y + 10 + o.Etat2);
            if (o.TypeObjet == objet::Moteur1sVar) {
                Rectangle(p, x + 9, y + 11, x + 42, y + 19, Qt::white);
                // The product is taken in 64 bits so a word near the int32 limit times 3 cannot
                // overflow; the value shown is three times the stored word.
                Texte(p, x + 10, y + 13, QString::number(std::int64_t{m.MotsSortie[o.Adresse2]} * 3), 0);
            }
            break;
        case objet::VerinVbSe:
        case objet::VerinHgSe:
        case objet::VerinVbDe:
        case objet::VerinHgDe: DynamiqueVerin(p, o, m); break;
        case objet::Thermometre:
        case objet::ThermometreAlea:
            // Fills only when Etat2 lies 1 to 104 px above the base, with the difference taken in
            // 64 bits; with y = 300 and Etat2 = 250, rows 250 to 298 are filled.
            if (const std::int64_t h = std::int64_t{y} - o.Etat2; h >= 1 && h < 105) Rectangle(p, x + 1, o.Etat2, x + 4, y - 1, couleur);
            // The upper figure is redrawn in code 4 while the input Adresse3 is set.
            if (m.Entrees[o.Adresse3].Etat) Texte(p, x + 11, y - 100, QString::number(T), 4);
            break;
        case objet::AffEntree:
        case objet::AffSortie:
        case objet::AffMot: {
            // The word table depends on the kind; ObjetValide has bounded Adresse1 for the table
            // that is chosen.
            const std::int32_t v = o.TypeObjet == objet::AffEntree   ? m.MotsEntree[o.Adresse1]
                                   : o.TypeObjet == objet::AffSortie ? m.MotsSortie[o.Adresse1]
                                                                     : m.Mots[o.Adresse1];
            Rectangle(p, x + 34, y - 1, x + 79, y + 8, Qt::white);
            Texte(p, x + 34, y, QString::number(v), 0);
            break;
        }
        case objet::SeptSegments: {
            // Bars a..g: corner and whether it lies flat.
            static constexpr struct {
                int dx, dy;
                bool plat;
            } barres[] = {{7, 0, true}, {29, 3, false}, {29, 25, false}, {7, 43, true},
                          {0, 25, false}, {0, 3, false}, {7, 23, true}};
            for (int k = 0; k < 7; ++k) {
                const auto& b = barres[k];
                const QColor c = m.Sorties[o.Adresse1 + k] ? couleur : CouleurSynoptique(7);
                Rectangle(p, x + b.dx, y + b.dy, x + b.dx + (b.plat ? 20 : 5), y + b.dy + (b.plat ? 5 : 20), c);
            }
            break;
        }
        case objet::Tirage:
            if (m.Entrees[o.Adresse4].Etat) Texte(p, x + 30, y - 16, Entree(o.Adresse4), 4);
            break;
        case objet::AxeIncrement:
        case objet::AxeGray:
        case objet::AxeNaturel:
            // Etat1 is a plane x; the bar runs from it to x + Option5 and is drawn only while that
            // width is positive, compared in 64 bits.
            if (std::int64_t{x} + o.Option5 > o.Etat1) Rectangle(p, o.Etat1, y, x + o.Option5, y + T + 3, couleur);
            break;
        default: break;
    }
}

}  // namespace

QColor CouleurSynoptique(std::int32_t code) {
    // Codes outside 0..15 fall back to black.
    if (code < 0 || code >= static_cast<std::int32_t>(CouleurCode.size())) return Qt::black;
    const CouleurRVB c = CouleurCode[static_cast<std::size_t>(code)];
    return {c.r, c.v, c.b};
}

DessinSynoptique::DessinSynoptique() : statique_(LargeurPlan, HauteurPlan, QImage::Format_RGB32) {
    // A white 640 x 480 snapshot exists before the first Redessiner, so Peindre can run
    // immediately.
    statique_.fill(Qt::white);
}

void DessinSynoptique::Redessiner(const Synoptique& s, double echelle) {
    // The snapshot keeps the 640 x 480 geometry in its logical pixels.
    const QSize taille = QSize(LargeurPlan, HauteurPlan) * echelle;
    // Reallocated only when the size changes: echelle 1.5 gives 960 x 720, and with the device
    // pixel ratio at 1.5 the painter still works in 640 x 480 coordinates.
    if (statique_.size() != taille) statique_ = QImage(taille, QImage::Format_RGB32);
    statique_.setDevicePixelRatio(echelle);
    statique_.fill(Qt::white);
    QPainter p(&statique_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!s.ImageFond.vide()) {
        const Image& f = s.ImageFond;
        // The QImage wraps the background's RGB bytes without copying, 3 bytes per pixel per row,
        // and lives only inside this block.
        const QImage fond(f.rvb.data(), f.largeur, f.hauteur, f.largeur * 3, QImage::Format_RGB888);
        p.drawImage(0, 0, fond);
    }
    p.setFont(Police(12));
    // Both bounds are checked so a DernierObjet beyond the table cannot step past it.
    for (int i = 0; i <= s.DernierObjet && i < NbObjets; ++i) {
        const TObjet& o = s.Objets[i];
        DessinerStatique(p, o);
        LabelsSortie(o, [&](int x, int y, std::int32_t n) { Texte(p, x, y, Sortie(n), 0); });
    }
}

void DessinSynoptique::Peindre(QPainter& p, const Synoptique& s, const Memoire& m) const {
    p.drawImage(0, 0, statique_);
    for (int i = 0; i <= s.DernierObjet && i < NbObjets; ++i) {
        const TObjet& o = s.Objets[i];
        // Invalid objects keep only their static drawing, since their bindings could index outside
        // Memoire.
        if (!ObjetValide(o)) continue;
        // The font is reset for each object because DessinerDynamique leaves it at 10 px, and
        // labels need 12 px to cover their copies in the snapshot.
        p.setFont(Police(12));
        LabelsSortie(o, [&](int x, int y, std::int32_t n) {
            if (m.Sorties[n]) Texte(p, x, y, Sortie(n), 4);
        });
        p.setFont(Police(10));
        DessinerDynamique(p, o, m);
    }
}

QImage ImageSynoptique(const DessinSynoptique& d, const Synoptique& s, const Memoire& m) {
    // An unscaled 640 x 480 image; a snapshot built at a larger scale is drawn back at its logical
    // size through its device pixel ratio.
    QImage image(LargeurPlan, HauteurPlan, QImage::Format_RGB32);
    QPainter p(&image);
    d.Peindre(p, s, m);
    return image;
}

}  // namespace korvel
