/*
 * Scales an editor's drawing surface from 100 % to 300 % and keeps the window and its scroll area
 * in step. Every key and Ctrl+wheel request goes through Fixer, which resizes the surface from its
 * 100 % size taillePlan_, emits change so the window can size itself through Fenetre, FairePlace
 * or Epingler, then scrolls so the anchored point stays put. Painting and mouse mapping both read
 * the same pourcent_.
 */
#include "base/ui/Zoom.h"

#include <algorithm>
#include <cmath>

#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace korvel {

Zoom::Zoom(QWidget& fenetre, QScrollArea& defilement, QWidget& plan, QSize taillePlan)
    : QObject(&fenetre), fenetre_(fenetre), defilement_(defilement), plan_(plan), taillePlan_(taillePlan) {
    // Each shortcut is a child of the window, so Qt deletes it with the window.
    const auto touche = [this](QKeyCombination k, void (Zoom::*action)()) {
        auto* s = new QShortcut(QKeySequence(k), &fenetre_);
        connect(s, &QShortcut::activated, this, action);
    };
    // Ctrl+= for keyboards whose plus needs Shift.
    touche(Qt::CTRL | Qt::Key_Plus, &Zoom::Agrandir);
    touche(Qt::CTRL | Qt::Key_Equal, &Zoom::Agrandir);
    touche(Qt::CTRL | Qt::Key_Minus, &Zoom::Reduire);
    touche(Qt::CTRL | Qt::Key_0, &Zoom::Retablir);
    // The filter sees wheel events on the surface before the scroll area does, which lets
    // Ctrl+wheel zoom instead of scroll.
    plan_.installEventFilter(this);
}

QScrollArea* Zoom::Cadre(QWidget& fenetre, QWidget& plan) {
    auto* defilement = new QScrollArea;
    // Without focus the scroll area never takes the keyboard from the surface.
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setFocusPolicy(Qt::NoFocus);
    defilement->setWidget(&plan);
    auto* l = new QVBoxLayout(&fenetre);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(defilement);
    return defilement;
}

void Zoom::Epingler(QPoint coin, QSize base) const {
    const QSize taille = Fenetre(base);
    // Sets the height exactly but only ever narrows the width: a window already narrower than the
    // zoomed width keeps its width.
    if (fenetre_.width() > taille.width() || fenetre_.height() != taille.height())
        fenetre_.resize(std::min(fenetre_.width(), taille.width()), taille.height());
    if (fenetre_.pos() != coin) fenetre_.move(coin);
}

void Zoom::Fixer(int pourcent, QPointF ancre) {
    // Requests past the limits are clamped, so Ctrl++ at 300 % gives 300 again and returns on the
    // next line without scrolling.
    pourcent = std::clamp(pourcent, Minimum, Maximum);
    if (pourcent == pourcent_) return;
    QScrollBar* h = defilement_.horizontalScrollBar();
    QScrollBar* v = defilement_.verticalScrollBar();
    // The surface point under the anchor, in 100 % pixels.
    const QPointF point = (QPointF(h->value(), v->value()) + ancre) / Facteur();
    pourcent_ = pourcent;
    plan_.setFixedSize(taillePlan_ * Facteur());
    emit change();
    // Example: at 100 % with scroll (0, 0) and anchor (200, 100), point is (200, 100); at 150 %
    // the start becomes (300, 150) - (200, 100) = (100, 50), so the same page point stays under
    // the pointer.
    const QPointF debut = point * Facteur() - ancre;
    h->setValue(static_cast<int>(std::lround(debut.x())));
    v->setValue(static_cast<int>(std::lround(debut.y())));
    plan_.update();
}

QPoint Zoom::VersPlan(QPointF point) const {
    // A screen pixel belongs to the surface pixel it lies in.
    return {static_cast<int>(std::floor(point.x() / Facteur())), static_cast<int>(std::floor(point.y() / Facteur()))};
}

QSize Zoom::Fenetre(QSize base) const {
    if (pourcent_ == Minimum) return base;
    // Grows the base by what the surface gains: at 200 % a 400×300 surface gains 400×300, so a
    // 500×400 base becomes 900×700.
    const QSize voulue = base + taillePlan_ * Facteur() - taillePlan_;
    const QScreen* ecran = fenetre_.screen();
    if (!ecran) return voulue;
    const QRect libre = ecran->availableGeometry();
    const QRect cadre = fenetre_.frameGeometry();
    const QSize bords = cadre.size() - fenetre_.size();
    // Room from the frame's corner to the right and bottom ends of the free area, less the frame's
    // borders, so it is measured in client pixels like base.
    const QSize place(libre.right() + 1 - cadre.left() - bords.width(), libre.bottom() + 1 - cadre.top() - bords.height());
    // Capped by that room but never below base, even on a screen too small for base.
    return voulue.boundedTo(place).expandedTo(base);
}

void Zoom::FairePlace(QSize base) const {
    const QScreen* ecran = fenetre_.screen();
    if (pourcent_ == Minimum || !ecran) return;
    const QRect libre = ecran->availableGeometry();
    const QRect cadre = fenetre_.frameGeometry();
    const QSize voulue = base + taillePlan_ * Facteur() - taillePlan_ + cadre.size() - fenetre_.size();
    // Moves left only as far as the zoomed frame needs to end at the free area's right edge, and
    // never past its left edge; a window with room already stays.
    const int x = std::max(libre.left(), std::min(cadre.left(), libre.right() + 1 - voulue.width()));
    const int y = std::max(libre.top(), std::min(cadre.top(), libre.bottom() + 1 - voulue.height()));
    if (QPoint(x, y) != cadre.topLeft()) fenetre_.move(x, y);
}

// Ctrl+wheel zooms about the pointer, one step per notch; the plain wheel scrolls.
bool Zoom::eventFilter(QObject* objet, QEvent* e) {
    if (objet == &plan_ && e->type() == QEvent::Wheel) {
        auto* roue = static_cast<QWheelEvent*>(e);
        if (roue->modifiers() & Qt::ControlModifier) {
            // A fine-grained wheel adds up to whole notches.
            roue_ += roue->angleDelta().y();
            // Qt reports 120 units per wheel notch; smaller deltas add up in roue_ with the
            // remainder kept, e.g. 90 then 60 gives one notch and leaves 30.
            const int crans = roue_ / 120;
            roue_ -= crans * 120;
            if (crans != 0) Fixer(pourcent_ + crans * Pas, plan_.mapTo(defilement_.viewport(), roue->position()));
            // Consumed even when no whole notch is reached, so Ctrl+wheel never scrolls the
            // surface.
            return true;
        }
    }
    return QObject::eventFilter(objet, e);
}

}  // namespace korvel
