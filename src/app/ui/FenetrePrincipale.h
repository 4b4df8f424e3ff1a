#pragma once
// The main window: a low strip at the top of the screen with the menu bar,
// one of three toolbars and the status line. It turns commands into core
// operations, runs the scans in RUN and owns the other windows.
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <array>
#include <functional>
#include <map>

#include "app/ui/FenetresEtat.h"
#include "base/ui/Interactions.h"

class QDialog;

namespace korvel {

struct Application;
class Messages;
class AboutBox;
class DlgNouveau;
class DlgOption;
class Dlgtransfer;
class OKDlg;
class FormParam;
class FormPupitre;

// The small blinking green light of RUN.
class VoyantRun final : public QWidget {
    Q_OBJECT
public:
    explicit VoyantRun(QWidget* parent = nullptr);
    void Demarrer();
    void Arreter();
    bool Allume() const { return allume_; }

signals:
    void doubleClic();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override { emit doubleClic(); }

private:
    QTimer clignote_;
    bool marche_ = false, allume_ = false;
};

class FenetrePrincipale final : public QMainWindow {
    Q_OBJECT
public:
    FenetrePrincipale(Application& app, Messages& messages, Interactions& interactions);
    ~FenetrePrincipale() override;

    // The commands, as the menus and toolbars call them.
    void Nouveau1Click();
    void Ouvrir1Click();
    // A file named on the command line: an application opens as "Ouvrir"
    // would, a sequence file as the synoptic's "Ouvrir " would.
    void OuvrirFichier(const QString& nom);
    void Enregistrer1Click();
    void Connecter1Click();
    void Transfert1Click();
    void Run1Click();
    void Stop1Click();
    // "Cycle unique": from STOP the controller first enters RUN as "Run" does.
    void CycleUnique1Click();
    void Options1Click();
    void EntrerContexte(int contexte);
    // "Visualise ..." > "Combinatoire", "Sequentiel".
    void Visualiser(int contexte);
    // At a new action: the status texts of the last one go.
    void EffacerEtats();
    // An editor window was activated: its context becomes the current one.
    void ContexteActive(int contexte);
    // A Grafcet toolbar, popup or menu command in the chart window.
    void CommandeGrafcet(int code);

    // Actions by their menu or toolbar caption, for tests and the editor windows.
    QAction* Action(const QString& nom) const;
    QToolBar* ToolDefaut;
    QToolBar* ToolLadder;
    QToolBar* ToolGrafcet;
    QLabel* message1;
    QLabel* Message2;
    QLabel* m3;
    QLabel* message3;
    QProgressBar* Progression;
    VoyantRun* Voyant;
    QTimer Timer1, Timer3, Timer4;
    ControleurRun* Controleur;
    FormEtat* Etat;
    FormVisu* Visu;
    AboutBox* About;
    DlgNouveau* Nouveau;
    DlgOption* Option;
    Dlgtransfer* Transfert;
    OKDlg* Ok;
    FormParam* Param;
    FormPupitre* FenetrePupitre;

    // The windows of the editing contexts 1 to 4, when they exist.
    std::array<QWidget*, 5> fenetresEditeurs{};

signals:
    // After commands that change the program or the controller's state.
    void rafraichir();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QAction* Ajouter(QWidget* ou, const QString& texte, std::function<void()> action, const QKeySequence& touche = {},
                     const QString& icone = {});
    void CreerMenus();
    void CreerBarres();
    // The chart window, its toolbar and their enabling (CommandesGrafcet.cpp).
    void CreerFenetreGrafcet();
    void CreerBarreGrafcet();
    void MettreAJourGrafcet();
    // "Pause", "Cycle unique", their buttons with the "Pas du cycle" field,
    // and the visualisation window (CommandesRun.cpp).
    void CreerCommandesRun(QMenu* api);
    void AjouterBoutonsRun(QToolBar* barre);
    void CreerVisualisation();
    void MontrerVisualisation();
    // Undo and redo, and the windows' edits noted as steps (CommandesAnnulation.cpp).
    void CreerAnnulation();
    void Defaire(bool retablir);
public:
    void MettreAJour();

private:
    void ApresChargementFenetre();
    void FinDeProgression();
    bool Quitter();

    Application& app_;
    Messages& messages_;
    Interactions& interactions_;
    std::map<QString, QAction*> actions_;
    QList<QAction*> modeRun_, modeStop_, elements_, pages_;
    std::map<QAction*, int> outilsLadder_;
    std::map<QAction*, int> outilsGrafcet_;
    QMenu* menuEditeur_ = nullptr;
    QMenu* menuVisualise_ = nullptr;
    QMenu* menuSynoptique_ = nullptr;
    bool applicationOuverte_ = false;
    QString texteContexte_ = QStringLiteral("Prêt");
    int contexte_ = 0;
};

}  // namespace korvel
