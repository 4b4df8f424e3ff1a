#pragma once
// "Synoptique Animé": the operative part drawn on its surface, animated in
// RUN at the display rate, and edited with the mouse while the editor is on;
// with the editor's two dialogs, "Liste des objets" and "Propriétés objet".
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>
#include <array>

#include "base/ui/Zoom.h"
#include "synoptic/Catalogue.h"
#include "synoptic/Comportement.h"
#include "synoptic/ui/DessinSynoptique.h"

namespace korvel {

class FormSynopt;

// The drawing surface "Plan".
class PlanSynoptique final : public QWidget {
    Q_OBJECT
public:
    explicit PlanSynoptique(FormSynopt& fenetre);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    FormSynopt& f_;
};

// "Propriétés objet": the current object's fields; a field typed is stored
// at once and the picture redrawn.
class FormPropObjet final : public QDialog {
    Q_OBJECT
public:
    FormPropObjet(FormSynopt& fenetre);
    // The fields from the current object (nothing is stored meanwhile).
    void Remplir();
    // "pos X" and "pos Y" while the object is dragged.
    void Position(int x, int y);
    // "Nom", "Type", "vitesse" ... "option / adresse 6", in that order.
    std::array<QLineEdit*, 13> Champs{};
    QLabel* Index;

signals:
    void nomChange();

private:
    FormSynopt& f_;
};

// "Liste des objets": the objects, the kinds, "Nouv. obj." and "Eff Obj.".
class FormdesObjet final : public QDialog {
    Q_OBJECT
public:
    FormdesObjet(FormSynopt& fenetre);
    // Both lists rebuilt, no object current, no line selected.
    void Preparer();
    void Nouveau();
    void Effacer();
    // The object list from the model, the current object selected.
    void Lister();
    QListWidget* ListeObjet;
    QComboBox* Types;
    QPushButton* BoutonNouveau;
    QPushButton* BoutonEffacer;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    FormSynopt& f_;
};

class FormSynopt final : public QWidget {
    Q_OBJECT
public:
    FormSynopt(const ContexteObjets& x, QWidget* parent = nullptr);
    ~FormSynopt() override;

    // The picture reset after the model changed: snapshot and repaint.
    void Redessiner();
    // The picture reset that also initialises every object.
    void Reinitialiser();
    // At the display rate: repaint while shown.
    void Rafraichir();
    // Shows the window (it steps in RUN from then on).
    void Montrer();
    // "Editeur": edit mode, the window and both dialogs shown.
    void Editer();
    // Leaves edit mode: both dialogs hidden.
    void QuitterEdition();

    // The picture for the printout: the window as it shows, or the whole
    // surface once zoomed (the window may then show only part of it).
    QImage Photo();

    const ContexteObjets& Contexte() const { return x_; }
    // After the dialogs and the model changed behind them (undo): lists and fields follow.
    void Relire();
    Synoptique& S() { return x_.synoptique; }

    PlanSynoptique* Plan;
    QScrollArea* Defilement;
    Zoom* zoom;
    FormdesObjet* Catalogue;
    FormPropObjet* Proprietes;
    DessinSynoptique dessin;
    // The blue frame around the current object: 0 none, 1 after a click,
    // 2 (3 pixels larger) while it is dragged.
    int cadre = 0;
    long peintures = 0;

signals:
    // An edit is finished: a drop, a field left, an object added or deleted.
    void edite();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The window's height and largest width follow the zoom.
    void Limiter();
    ContexteObjets x_;
};

}  // namespace korvel
