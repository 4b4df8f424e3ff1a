#pragma once
// The "Page Grafcet" window: one chart page at a time, edited with the main
// window's Grafcet toolbar, a popup chosen by the cursor's row, the number
// dialog and the mouse; in RUN it shows the chart's evolution.
#include <QMenu>
#include <QScrollArea>
#include <QWidget>

#include "base/ui/Zoom.h"
#include "grafcet/ui/DessinGrafcet.h"

namespace korvel {

class Messages;
class Interactions;
class DialogueEquation;
class FormGrafcet;

class PlanGrafcet final : public QWidget {
    Q_OBJECT
public:
    explicit PlanGrafcet(FormGrafcet& fenetre);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    FormGrafcet& f_;
    QPoint presse_;
};

class FormGrafcet final : public QWidget {
    Q_OBJECT
public:
    FormGrafcet(const ContexteGrafcet& grafcet, Messages& messages, Interactions& interactions, QWidget* parent = nullptr);

    // Makes the chart the current editing context.
    void Activer();
    // A toolbar or popup command on the cursor cell, with its number dialog.
    void Commande(int code);
    // The page buttons: -1 previous, +1 next.
    void ChangerPage(int sens);
    void Rafraichir();
    // The commands the popup offers on a row, in their order, with their captions.
    static std::vector<std::pair<QString, int>> CommandesDuMenu(int ligne);
    QMenu* MenuContextuel();

    // Mouse actions on the surface, in surface pixels.
    void Presser(QPoint point, bool gauche);
    void Glisser(QPoint point);
    void Relacher();
    void DoubleCliquer(QPoint point);

    PlanGrafcet* Plan;
    QScrollArea* Defilement;
    Zoom* zoom;
    DialogueEquation* Equation;
    ContexteGrafcet grafcet;
    Messages& messages;
    Interactions& interactions;

signals:
    // The cursor or the page changed: the toolbar follows the cursor's row.
    void change();
    // A click or a command starts a new action.
    void action();
    // The window is being activated: an entry left open elsewhere is committed.
    void active();
    // A double click opened the Ladder page of a step (3) or a transition (4).
    void pageOuverte(int section);
    void ferme();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

}  // namespace korvel
