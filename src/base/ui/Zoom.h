#pragma once
// The zoom of an editor window, for a projector: 100 % to 300 % by steps of
// 25 %, from Ctrl++ (or Ctrl+=), Ctrl+- and Ctrl+0 on the window and from
// Ctrl+wheel on the drawing surface. The surface keeps drawing in its 100 %
// pixel geometry through a scaled painter; mouse positions come back to that
// geometry through VersPlan. The surface sits in a scroll area, so a window
// held within the screen still reaches every part of it.
#include <QObject>
#include <QPainter>
#include <QPointF>
#include <QScrollArea>
#include <QSize>

namespace korvel {

class Zoom final : public QObject {
    Q_OBJECT
public:
    static constexpr int Minimum = 100, Maximum = 300, Pas = 25;

    // The surface's size at 100 %.
    Zoom(QWidget& fenetre, QScrollArea& defilement, QWidget& plan, QSize taillePlan);
    // A frameless scroll area around the surface, filling the window: it
    // scrolls only when the zoomed window is held within the screen.
    static QScrollArea* Cadre(QWidget& fenetre, QWidget& plan);

    int Pourcent() const { return pourcent_; }
    double Facteur() const { return pourcent_ / 100.0; }
    // Sets the zoom (kept between the limits); the point of the page at
    // `ancre` (pixels of the visible area) stays there: the pointer for the
    // wheel, the top left corner for the keys, as the window grows from it.
    void Fixer(int pourcent, QPointF ancre = {});
    void Agrandir() { Fixer(pourcent_ + Pas); }
    void Reduire() { Fixer(pourcent_ - Pas); }
    void Retablir() { Fixer(Minimum); }

    void Appliquer(QPainter& p) const { p.scale(Facteur(), Facteur()); }
    // A point of the surface in its 100 % pixels.
    QPoint VersPlan(QPointF point) const;
    // A size at 100 % scaled to the zoom (fields placed over the surface).
    int Echelle(int pixels) const { return pixels * pourcent_ / 100; }
    // The window's size for its size at 100 %: grown as much as the surface,
    // but held within the screen's free area from the window's corner, and
    // never below the 100 % size.
    QSize Fenetre(QSize base) const;
    // Moves a window that is free to move up and left as far as its zoomed
    // size needs, within the screen's free area.
    void FairePlace(QSize base) const;
    // After a resize: a pinned window stays at its corner, as high as its
    // zoomed size and at most as wide.
    void Epingler(QPoint coin, QSize base) const;

signals:
    // The zoom changed: the surface has its new size; the window resizes.
    void change();

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    QWidget& fenetre_;
    QScrollArea& defilement_;
    QWidget& plan_;
    QSize taillePlan_;
    int pourcent_ = Minimum;
    int roue_ = 0;  // wheel turn not yet a whole notch
};

}  // namespace korvel
