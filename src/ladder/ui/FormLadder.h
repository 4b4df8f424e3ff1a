#pragma once
// The Ladder editor windows: "Page Ladder" (main program), "Page Etape" and
// "Page Recept" (step actions and receptivities). Each maps keys, mouse and
// its entry field onto the editor's operations and paints from the model.
#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QWidget>

#include "base/ui/Zoom.h"
#include "ladder/Editeur.h"
#include "ladder/ui/DessinLadder.h"

namespace korvel {

class Messages;
class Interactions;
class FormLadder;

// The drawing surface with its entry field.
class PlanLadder final : public QWidget {
    Q_OBJECT
public:
    explicit PlanLadder(FormLadder& fenetre);
    QLineEdit* Saisie;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    FormLadder& f_;
    QPoint pointeur_;  // in the page's 100 % pixels
    bool glisse_ = false;
};

// "Pararmètre temporisation".
class FormTempo final : public QDialog {
    Q_OBJECT
public:
    explicit FormTempo(QWidget* parent = nullptr);
    void Preparer(const QString& operande, int preset, char base);
    char Base() const;
    QLabel* Reference;
    QLineEdit* Edit1;
    QRadioButton* RadioButton1;  // 10 ms
    QRadioButton* RadioButton2;  // 100 ms
    QRadioButton* RadioButton3;  // 1 sec.
    QRadioButton* RadioButton4;  // 1 min.
    QPushButton* Button1;
};

// "Paramêtre Compteur".
class FormCompteur final : public QDialog {
    Q_OBJECT
public:
    explicit FormCompteur(QWidget* parent = nullptr);
    void Preparer(const QString& operande, int preset);
    QLabel* Reference;
    QLineEdit* Edit1;
    QPushButton* OK;
};

// The equation dialog of compare and operate blocks.
class DialogueEquation final : public QDialog {
    Q_OBJECT
public:
    explicit DialogueEquation(QWidget* parent = nullptr);
    void Preparer(const QString& titre, const QString& libelle);
    QLabel* Libelle;
    QLineEdit* Champ;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

class FormLadder final : public QWidget {
    Q_OBJECT
public:
    FormLadder(const ContexteLadder& ladder, Messages& messages, Interactions& interactions, int section,
               QWidget* parent = nullptr);
    // An entry still open when the program ends is dropped, not committed.
    ~FormLadder() override;

    // Makes this window's context current (its store, its cursor).
    void Activer();
    // The element buttons and menus call these.
    void Outil(int outil);
    void Rafraichir();
    int Section() const { return section_; }

    PlanLadder* Plan;
    QScrollArea* Defilement;
    Zoom* zoom;
    QPushButton* Button1;
    FormTempo* Tempo;
    FormCompteur* Compteur;
    DialogueEquation* Equation;
    OptionsDessin options;

    // Mouse actions on the surface, in surface pixels.
    void Presser(QPoint point);
    void Glisser(QPoint point);
    void Relacher();
    void DoubleCliquer(QPoint point);
    QMenu* MenuContextuel();
    void OuvrirSaisie();
    // The entry field over the cursor cell, at the zoom.
    void PlacerSaisie();
    void FermerSaisie(bool entree);
    // Esc in the entry field: it closes without change.
    void AnnulerSaisie();

    ContexteLadder ladder;
    Messages& messages;
    Interactions& interactions;
    bool saisieEnCours = false;

signals:
    // The cursor or the page changed: the toolbar follows the cursor's column.
    void change();
    // The window was closed by the user.
    void ferme();
    // A key or a click starts a new action.
    void action();
    // The window becomes the current editing context.
    void active();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    int section_;
    bool renvoi_ = false;
    QFont policeSaisie_;
};

}  // namespace korvel
