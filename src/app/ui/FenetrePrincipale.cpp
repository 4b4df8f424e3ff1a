/*
 * Main window of the program: a strip of fixed height across the top of the primary screen, with
 * the menus, three toolbars and a status line. It owns the run controller, the Ladder editor
 * windows, the dialogs and the desk. Every menu and toolbar entry is built through Ajouter.
 * Ajouter clears the status texts, runs the command and records an undo step, and it files the
 * action by name so that MettreAJour can look it up. contexte_ holds the active editor: 0 none, 1
 * the main Ladder program, 2 Grafcet, 3 and 4 the step and receptivity pages. MettreAJour derives
 * every enabling rule and toolbar visibility from that context and from the RUN and link states.
 * The run controller's demarre, arrete and afficher signals drive the RUN light, the desk and the
 * repaints.
 */
#include "app/ui/FenetrePrincipale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

#include "app/Session.h"
#include "app/Liaison.h"
#include "base/Messages.h"
#include "app/ui/Aide.h"
#include "app/ui/CommandesSynoptique.h"
#include "app/ui/Dialogues.h"
#include "app/ui/FormChronogramme.h"
#include "app/ui/Impression.h"
#include "app/ui/Icones.h"
#include "files/FichierApplication.h"
#include "grafcet/Edition.h"
#include "ladder/Editeur.h"
#include "ladder/ui/FormLadder.h"
#include "ladder/ui/FormParam.h"
#include "panels/ui/FormPupitre.h"
#include "runtime/Scan.h"

namespace korvel {

namespace {

// Both the constructor and resizeEvent force the window back to this height, so only its width
// follows the screen.
constexpr int HauteurFenetre = 108;

QString Chemin(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

}  // namespace

// ---- RUN light ----

VoyantRun::VoyantRun(QWidget* parent) : QWidget(parent) {
    // The 12×12 circle drawn at an offset of 1.5 fits inside the 15×15 widget with room for the
    // pen.
    setFixedSize(15, 15);
    setToolTip(QStringLiteral("RUN"));
    clignote_.setInterval(400);
    // While in RUN the light toggles every 400 ms; paintEvent shows it bright only when both
    // marche_ and allume_ are true.
    connect(&clignote_, &QTimer::timeout, this, [this] {
        allume_ = !allume_;
        update();
    });
}

// The light starts lit, so the first 400 ms of RUN show it on.
void VoyantRun::Demarrer() {
    marche_ = allume_ = true;
    clignote_.start();
    update();
}

// Stopping leaves the light steady and dark whatever phase the blinking was in.
void VoyantRun::Arreter() {
    marche_ = allume_ = false;
    clignote_.stop();
    update();
}

void VoyantRun::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::darkGray);
    p.setBrush(marche_ && allume_ ? QColor(0, 220, 0) : QColor(0, 70, 0));
    p.drawEllipse(QRectF(1.5, 1.5, 12, 12));
}

// ---- the window ----

FenetrePrincipale::FenetrePrincipale(Application& app, Messages& messages, Interactions& interactions)
    : app_(app), messages_(messages), interactions_(interactions) {
    // The controller must exist before CreerMenus, which hands it to the synoptic commands and the
    // timing-chart window.
    Controleur = new ControleurRun(app_, messages_, this);
    setWindowTitle(QStringLiteral("Korvel"));
    CreerMenus();

    // The status line: messages, the page indicator, short editor texts,
    // the progress bar and the RUN light.
    auto* panel = new QWidget;
    auto* l = new QHBoxLayout(panel);
    l->setContentsMargins(4, 0, 4, 0);
    message1 = new QLabel(QStringLiteral("Prêt"));
    Message2 = new QLabel(QStringLiteral(".../..."));
    m3 = new QLabel;
    message3 = new QLabel;
    Progression = new QProgressBar;
    // The maximum of 20 pairs with Timer3, which adds 10 every 500 ms, so a transfer's bar fills
    // and is hidden after two ticks, about one second.
    Progression->setMaximum(20);
    Progression->setMaximumWidth(150);
    Progression->hide();
    Voyant = new VoyantRun;
    for (QLabel* t : {message1, Message2, m3, message3}) t->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->addWidget(message1, 3);
    l->addWidget(Message2, 1);
    l->addWidget(m3, 1);
    l->addWidget(message3, 2);
    l->addWidget(Progression);
    l->addWidget(Voyant);
    setCentralWidget(panel);
    CreerBarres();

    // The windows, created once in their order and afterwards only shown and hidden.
    for (int section : {1, 3, 4}) {
        // The Ladder windows are stored at the index of their context, so that
        // fenetresEditeurs[contexte_] finds the window of the active editor.
        auto* f = new FormLadder(app_.Ladder(), messages_, interactions_, section, this);
        fenetresEditeurs[section] = f;
        connect(this, &FenetrePrincipale::rafraichir, f, &FormLadder::Rafraichir);
        // Ladder windows repaint on the main window's own refresh and at the display rate in RUN.
        connect(Controleur, &ControleurRun::afficher, f, &FormLadder::Rafraichir);
        connect(f, &FormLadder::change, this, &FenetrePrincipale::MettreAJour);
        // An action in the editor clears the status texts, as a menu command does.
        connect(f, &FormLadder::action, this, &FenetrePrincipale::EffacerEtats);
        // Closing the current editor's window brings back the default toolbar.
        connect(f, &FormLadder::ferme, this, [this, section] {
            if (contexte_ != section) return;
            contexte_ = 0;
            MettreAJour();
        });
    }
    CreerFenetreGrafcet();
    Etat = new FormEtat(app_, this);
    Param = new FormParam(app_.Ladder(), messages_, this);
    Visu = new FormVisu(app_, this);
    Ok = new OKDlg(this);
    About = new AboutBox(this);
    // The about box's links open the help documents.
    for (QLabel* lien : About->findChildren<QLabel*>())
        connect(lien, &QLabel::linkActivated, this, [this](const QString& nom) { findChild<FenetreAide*>()->Ouvrir(nom.toStdString()); });
    Nouveau = new DlgNouveau(app_, messages_, this);
    Option = new DlgOption(app_, messages_, this);
    Transfert = new Dlgtransfer(this);
    // The desk shows the controller's memory and repaints at the display rate along with the
    // Ladder windows.
    FenetrePupitre = new FormPupitre(app_.pupitre, app_.automate.mem, this);
    connect(Controleur, &ControleurRun::afficher, FenetrePupitre, &FormPupitre::Rafraichir);

    CreerVisualisation();
    Timer3.setInterval(500);
    connect(&Timer3, &QTimer::timeout, this, [this] {
        Progression->setValue(Progression->value() + 10);
        // Once the bar reaches its maximum, FinDeProgression stops the timer and hides the bar.
        if (Progression->value() >= Progression->maximum()) FinDeProgression();
    });
    Timer4.setInterval(100);
    // On entering RUN the status is cleared, the light starts and the enabling rules are
    // recomputed for RUN.
    connect(Controleur, &ControleurRun::demarre, this, [this] {
        EffacerEtats();
        // The desk comes with RUN, unless the box on the parallel port drives the inputs.
        if (!app_.automate.mem.LiaisonPort) FenetrePupitre->MontrerEnRun();
        Voyant->Demarrer();
        MettreAJour();
    });
    // On STOP the desk is hidden and the Ladder windows redraw once, so that the states of the
    // last scan do not stay on screen.
    connect(Controleur, &ControleurRun::arrete, this, [this] {
        FenetrePupitre->hide();
        Voyant->Arreter();
        MettreAJour();
        emit rafraichir();
    });

    setFixedHeight(HauteurFenetre);
    // If there is a primary screen, the strip spans the whole width of its available area, at its
    // top.
    if (const QScreen* ecran = QApplication::primaryScreen()) {
        const QRect zone = ecran->availableGeometry();
        setGeometry(zone.x(), zone.y(), zone.width(), HauteurFenetre);
    }
    // Matches the text Connecter1Click writes when the link is closed.
    m3->setText(QStringLiteral("Local"));
    CreerAnnulation();
    MettreAJour();
}

FenetrePrincipale::~FenetrePrincipale() = default;

// Every QAction of the window is made here. The command runs between EffacerEtats and
// NoterEdition, so its own status messages survive and what it changed becomes one undo step. An
// empty action still creates an enabled entry, which does nothing when triggered.
QAction* FenetrePrincipale::Ajouter(QWidget* ou, const QString& texte, std::function<void()> action,
                                    const QKeySequence& touche, const QString& icone) {
    auto* a = new QAction(texte, this);
    if (!touche.isEmpty()) {
        a->setShortcut(touche);
        // The shortcuts work from every window of the program.
        a->setShortcutContext(Qt::ApplicationShortcut);
    }
    if (!icone.isEmpty()) a->setIcon(Icone(icone));
    a->setToolTip(texte);
    connect(a, &QAction::triggered, this, [this, action = std::move(action)] {
        // Placeholder entries such as "Tous Sélectioner" end here without clearing the status or
        // recording an undo step.
        if (!action) return;
        EffacerEtats();
        action();
        // What the command changed in the program is one step to undo.
        NoterEdition(app_);
    });
    ou->addAction(a);
    // Toolbar entries are keyed as "toolbar name:text" because the three toolbars repeat the same
    // texts. Menu entries are keyed by their text alone, so "Paramêtres " under Options needs its
    // trailing space to stay apart from "Paramêtres" under Api.
    const QString cle = qobject_cast<QToolBar*>(ou) ? ou->objectName() + QStringLiteral(":") + texte : texte;
    // emplace keeps the first action filed under a key, so a later entry with the same key is
    // created but cannot be found through Action.
    actions_.emplace(cle, a);
    return a;
}

// Returns nullptr for an unknown name. MettreAJour calls through the result without checking it,
// so the names it uses must match exactly what was passed to Ajouter.
QAction* FenetrePrincipale::Action(const QString& nom) const {
    const auto i = actions_.find(nom);
    return i == actions_.end() ? nullptr : i->second;
}

void FenetrePrincipale::CreerMenus() {
    // Each command gets a fresh Editeur from the application, bound to the messages.
    const auto editeur = [this] { return app_.EditeurLadderDe(messages_); };
    // Wraps an Editeur member function so that it runs only in a Ladder context (1, 3 or 4) and
    // then repaints the Ladder windows; in any other context the command does nothing.
    const auto ladder = [this, editeur](void (Editeur::*commande)()) {
        return [this, editeur, commande] {
            if (contexte_ == 1 || contexte_ == 3 || contexte_ == 4) {
                Editeur e = editeur();
                (e.*commande)();
                emit rafraichir();
            }
        };
    };
    QMenu* fichier = menuBar()->addMenu(QStringLiteral("Fichier"));
    Ajouter(fichier, QStringLiteral("Nouveau"), [this] { Nouveau1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_N));
    Ajouter(fichier, QStringLiteral("Ouvrir"), [this] { Ouvrir1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_O));
    Ajouter(fichier, QStringLiteral("Enregistrer"), [this] { Enregistrer1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
    // One printing object serves this menu and the toolbars' print button, which finds it with
    // findChild.
    auto* impression = new Impression(app_, messages_, interactions_, this);
    Ajouter(fichier, QStringLiteral("Format d'impression"), [impression] { impression->FormatImpression(); });
    Ajouter(fichier, QStringLiteral("Imprimer"), [impression] { impression->Imprimer(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    Ajouter(fichier, QStringLiteral("Quitter"), [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edition = menuBar()->addMenu(QStringLiteral("Edition"));
    Ajouter(edition, QStringLiteral("Annuler"), [this] { Defaire(false); }, QKeySequence(Qt::CTRL | Qt::Key_Z));
    Ajouter(edition, QStringLiteral("Rétablir"), [this] { Defaire(true); }, QKeySequence(Qt::CTRL | Qt::Key_Y));
    // Entries collected in elements_ are enabled together by MettreAJour: only in STOP and with an
    // editor active.
    elements_ << Ajouter(edition, QStringLiteral("Couper"), ladder(&Editeur::Couper), QKeySequence(Qt::CTRL | Qt::Key_X));
    elements_ << Ajouter(edition, QStringLiteral("Copier"), ladder(&Editeur::Copier), QKeySequence(Qt::CTRL | Qt::Key_C));
    elements_ << Ajouter(edition, QStringLiteral("Coller"), ladder(&Editeur::Coller), QKeySequence(Qt::CTRL | Qt::Key_V));
    elements_ << Ajouter(edition, QStringLiteral("Effacer"), [this, effacer = ladder(&Editeur::Effacer)] {
        // In the Grafcet context the same entry erases in the chart; otherwise it erases in
        // Ladder, under the ladder wrapper's context check.
        contexte_ == 2 ? CommandeGrafcet(GrafEffacer) : effacer();
    }, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Ajouter(edition, QStringLiteral("Tous Sélectioner"), {});

    menuEditeur_ = menuBar()->addMenu(QStringLiteral("Editeur"));
    Ajouter(menuEditeur_, QStringLiteral("Ladder"), [this] { EntrerContexte(1); });
    Ajouter(menuEditeur_, QStringLiteral("Grafcet"), [this] { EntrerContexte(2); });
    elements_ << Ajouter(menuEditeur_, QStringLiteral("Ajouter page"), ladder(&Editeur::NouvellePage));
    elements_ << Ajouter(menuEditeur_, QStringLiteral("Supprimer page"), ladder(&Editeur::SupprimerPage));

    QMenu* api = menuBar()->addMenu(QStringLiteral("Api"));
    Ajouter(api, QStringLiteral("Connecter"), [this] { Connecter1Click(); });
    Ajouter(api, QStringLiteral("Transferer programme"), [this] { Transfert1Click(); });
    Ajouter(api, QStringLiteral("Run"), [this] { Run1Click(); }, QKeySequence(Qt::Key_F9));
    Ajouter(api, QStringLiteral("Stop"), [this] { Stop1Click(); });
    CreerCommandesRun(api);
    Ajouter(api, QStringLiteral("Paramêtres"), [this] {
        // The parameters dialog is refilled from the current program before each showing, and the
        // Ladder windows redraw after it.
        Param->Remplir();
        interactions_.Executer(*Param);
        emit rafraichir();
    }, QKeySequence(Qt::Key_F7));
    // The desk: configured in STOP, shown as for RUN in RUN.
    Ajouter(api, QStringLiteral("Pupitre"), [this] {
        if (app_.automate.mem.EnRun) FenetrePupitre->MontrerEnRun();
        else FenetrePupitre->Configurer();
    }, QKeySequence(Qt::Key_F5));

    menuSynoptique_ = menuBar()->addMenu(QStringLiteral("Synoptique"));
    auto* synoptique = new CommandesSynoptique(app_, messages_, interactions_, *Controleur, this);
    connect(synoptique, &CommandesSynoptique::rafraichir, this, &FenetrePrincipale::rafraichir);
    // The synoptic entries are added in the order Entrees lists them, and each goes through
    // Ajouter like any other command.
    for (auto& [texte, action] : synoptique->Entrees()) Ajouter(menuSynoptique_, texte, std::move(action));

    QMenu* options = menuBar()->addMenu(QStringLiteral("Options"));
    Ajouter(options, QStringLiteral("Paramêtres "), [this] { Options1Click(); });

    QMenu* fenetre = menuBar()->addMenu(QStringLiteral("Fenêtre"));
    Ajouter(fenetre, QStringLiteral("Etat sortie"), [this] {
        Etat->show();
        Etat->raise();
    });
    Ajouter(fenetre, QStringLiteral("Etat entrée"), {});
    Ajouter(fenetre, QStringLiteral("Visualisation"), [this] { MontrerVisualisation(); });
    menuVisualise_ = fenetre->addMenu(QStringLiteral("Visualise ..."));
    const auto montrer = [this](int contexte) { return [this, contexte] { Visualiser(contexte); }; };
    Ajouter(menuVisualise_, QStringLiteral("Combinatoire"), montrer(1), QKeySequence(Qt::Key_F2));
    Ajouter(menuVisualise_, QStringLiteral("Sequentiel"), montrer(2), QKeySequence(Qt::Key_F3));
    Ajouter(menuVisualise_, QStringLiteral("Synoptique"), [synoptique] { synoptique->Montrer(); }, QKeySequence(Qt::Key_F4));
    Ajouter(menuVisualise_, QStringLiteral("Pupitre "), [this] {
        // This entry shows the desk only in RUN; in STOP it does nothing.
        if (app_.automate.mem.EnRun) FenetrePupitre->MontrerEnRun();
    });
    auto* chronogramme = new FormChronogramme(app_, *Controleur, messages_, interactions_, this);
    Ajouter(menuVisualise_, QStringLiteral("Chronogramme"), [chronogramme] {
        chronogramme->show();
        chronogramme->raise();
    });

    QMenu* aide = menuBar()->addMenu(QStringLiteral("Aide"));
    auto* fenetreAide = new FenetreAide(app_.reglages.DossierApplication, messages_, this);
    Ajouter(aide, QStringLiteral("Manuel de référence"), [fenetreAide] { fenetreAide->Ouvrir(DocumentManuel); });
    Ajouter(aide, QStringLiteral("Langage PL72"), [fenetreAide] { fenetreAide->Ouvrir(DocumentLangage); });
    Ajouter(aide, QStringLiteral("A propos ..."), [this] { interactions_.Executer(*About); });
}

void FenetrePrincipale::CreerBarres() {
    // Each of the three toolbars starts with the same file and RUN/STOP buttons. modeRun_ and
    // modeStop_ collect one button per toolbar, so that all three follow the RUN state.
    const auto barre = [this](const char* nom) {
        auto* b = new QToolBar(QString::fromUtf8(nom));
        b->setObjectName(QString::fromUtf8(nom));
        b->setMovable(false);
        b->setIconSize(QSize(24, 24));
        addToolBar(b);
        Ajouter(b, QStringLiteral("Ouvrir un fichier"), [this] { Ouvrir1Click(); }, {}, QStringLiteral("ouvrir"));
        Ajouter(b, QStringLiteral("Enregistrer un fichier"), [this] { Enregistrer1Click(); }, {}, QStringLiteral("enregistrer"));
        // The printing object was made in CreerMenus, which the constructor runs before this.
        Ajouter(b, QStringLiteral("Imprimer"), [this] { findChild<Impression*>()->Imprimer(); }, {}, QStringLiteral("imprimer"));
        modeRun_ << Ajouter(b, QStringLiteral("mode RUN"), [this] { Run1Click(); }, {}, QStringLiteral("run"));
        modeStop_ << Ajouter(b, QStringLiteral("mode STOP"), [this] { Stop1Click(); }, {}, QStringLiteral("stop"));
        AjouterBoutonsRun(b);
        return b;
    };
    ToolDefaut = barre("ToolDefaut");
    ToolLadder = barre("ToolLadder");
    ToolGrafcet = barre("ToolGrafcet");

    // The Ladder element buttons choose their tool in the active Ladder editor.
    const auto ladder = [this](int outil) {
        return [this, outil] {
            // The cast returns null when the active context has no Ladder window, so a click then
            // only repaints.
            if (auto* f = qobject_cast<FormLadder*>(fenetresEditeurs[contexte_])) f->Outil(outil);
            emit rafraichir();
        };
    };
    const auto pageLadder = [this](void (Editeur::*commande)()) {
        return [this, commande] {
            // Page moves are not filtered by context here; MettreAJour keeps these buttons off
            // when no editor is active.
            Editeur e = app_.EditeurLadderDe(messages_);
            (e.*commande)();
            emit rafraichir();
        };
    };
    pages_ << Ajouter(ToolLadder, QStringLiteral("Page précédente"), pageLadder(&Editeur::PagePrecedente), {}, QStringLiteral("page-prec"));
    pages_ << Ajouter(ToolLadder, QStringLiteral("Page Suivante"), pageLadder(&Editeur::PageSuivante), {}, QStringLiteral("page-suiv"));
    elements_ << Ajouter(ToolLadder, QStringLiteral("Nouvelle page"), pageLadder(&Editeur::NouvellePage), {}, QStringLiteral("page-nouv"));
    elements_ << Ajouter(ToolLadder, QStringLiteral("Effacer"), ladder(OutilEffacer), {}, QStringLiteral("effacer"));
    const struct {
        const char* texte;
        int outil;
        const char* icone;
    } boutonsLadder[] = {
        {"Contact NO", ContactOuvert, "contact-no"},        {"Contct NF", ContactFerme, "contact-nf"},
        {"Liaison verticale", OutilLiaisonVerticale, "vlien"}, {"Efface liaison", OutilEffaceLiaison, "vlien-efface"},
        {"Liaison horizontale", LiaisonH, "hlien"},         {"Liason totale", -1, "lien-total"},
        {"Compteur", CompteurR, "compteur"},                {"Temporisateur", TempoTete, "tempo"},
        {"Comparaison", Comparaison, "comparaison"},        {"Opération", Operation, "operation"},
        {"Sortie monostable", Bobine, "bobine"},            {"Sortie monostable inverse", BobineInverse, "bobine-inv"},
        {"Activation sortie", BobineSet, "bobine-set"},     {"Desactivation sortie", BobineReset, "bobine-reset"},
    };
    for (const auto& b : boutonsLadder) {
        QAction* a = Ajouter(ToolLadder, QString::fromUtf8(b.texte), ladder(b.outil), {}, QString::fromUtf8(b.icone));
        elements_ << a;
        // "Liason totale" passes -1 to the editor window's Outil, but its availability is checked
        // as a horizontal link.
        outilsLadder_[a] = b.outil == -1 ? LiaisonH : b.outil;
    }

    CreerBarreGrafcet();
    ToolLadder->hide();
    ToolGrafcet->hide();
}

// Every enabling rule, from the state of the application and the link.
void FenetrePrincipale::MettreAJour() {
    const Memoire& m = app_.automate.mem;
    // The Grafcet commands need an open application whose program has Grafcet.
    const bool run = m.EnRun, connecte = app_.Connecte, grafcet = applicationOuverte_ && m.AvecGrafcet;
    menuEditeur_->setEnabled(applicationOuverte_);
    menuVisualise_->setEnabled(applicationOuverte_);
    Action(QStringLiteral("Grafcet"))->setEnabled(grafcet);
    Action(QStringLiteral("Sequentiel"))->setEnabled(grafcet);
    Action(QStringLiteral("Run"))->setEnabled(connecte && !run);
    Action(QStringLiteral("Stop"))->setEnabled(run);
    Action(QStringLiteral("Pause"))->setEnabled(run);
    // "Cycle unique" is offered whenever the link is up; the controller itself ignores it outside
    // RUN.
    Action(QStringLiteral("Cycle unique"))->setEnabled(connecte);
    for (QAction* a : modeRun_) a->setEnabled(connecte && !run);
    for (QAction* a : modeStop_) a->setEnabled(run);
    for (const char* e : {"Paramêtres", "Pupitre"}) Action(QString::fromUtf8(e))->setEnabled(connecte);
    menuSynoptique_->setEnabled(connecte);
    Action(QStringLiteral("Connecter"))->setText(connecte ? QStringLiteral("Déconnecter") : QStringLiteral("Connecter"));
    // The element actions are turned off in RUN or with no editor active; the tool check below can
    // only narrow this.
    for (QAction* a : elements_) a->setEnabled(!run && contexte_ != 0);
    for (const char* e : {"Annuler", "Rétablir"}) Action(QString::fromUtf8(e))->setEnabled(!run);
    // Pages can be watched in RUN too.
    for (QAction* a : pages_) a->setEnabled(contexte_ != 0);
    // The element buttons follow the cursor's column: contacts and blocks before the last, coils in it.
    const Editeur editeur = app_.EditeurLadderDe(messages_);
    // The tool check is combined with the previous state, so a button already turned off by the
    // RUN or context rule stays off.
    for (auto [a, outil] : outilsLadder_) a->setEnabled(a->isEnabled() && editeur.OutilDisponible(outil));
    // Pages are inserted and deleted in the main program only.
    for (const char* e : {"Ajouter page", "Supprimer page"})
        Action(QString::fromUtf8(e))->setEnabled(!run && contexte_ == 1);
    // The Grafcet toolbar's own enabling comes after the shared rules.
    MettreAJourGrafcet();
    // In the step and receptivity pages the page buttons stay off.
    if (contexte_ == 3 || contexte_ == 4)
        for (const char* b : {"Page précédente", "Page Suivante", "Nouvelle page"})
            Action(QStringLiteral("ToolLadder:") + QString::fromUtf8(b))->setEnabled(false);
    // The page indicator: the current page over the last page in use.
    if (contexte_ == 1 || contexte_ == 3 || contexte_ == 4) {
        const EditeurLadder& e = app_.editeur;
        Message2->setText(QStringLiteral("%1/%2")
                              .arg(e.PageCourante[contexte_ - 1])
                              .arg(DernierePage(app_.automate.progs.Store(e.ProgCourant))));
    } else if (contexte_ == 2) {
        Message2->setText(QStringLiteral("LOCAL"));
    } else {
        Message2->setText(QStringLiteral(".../..."));
    }
    // Exactly one toolbar is visible: the default one with no editor, the Ladder one for contexts
    // 1, 3 and 4, the Grafcet one for context 2.
    ToolDefaut->setVisible(contexte_ == 0);
    ToolLadder->setVisible(contexte_ == 1 || contexte_ == 3 || contexte_ == 4);
    ToolGrafcet->setVisible(contexte_ == 2);
    Progression->setVisible(Timer3.isActive());
}

void FenetrePrincipale::EntrerContexte(int contexte) {
    // Editing is refused without an application or in RUN, and Grafcet is refused when the program
    // has none; in these cases nothing changes.
    if (!applicationOuverte_ || app_.automate.mem.EnRun) return;
    if (contexte == 2 && !app_.automate.mem.AvecGrafcet) return;
    contexte_ = contexte;
    if (contexte == 2) {
        app_.EditeurGrafcetDe(messages_).Entrer();
        // The chart's frame puts its own title over "edition Grafcet".
        texteContexte_ = QStringLiteral("PROG MAST  CHART");
    } else {
        app_.EditeurLadderDe(messages_).Activer(contexte);
        // The first page put in service with the editor is no step to undo.
        RecalerHistorique(app_);
        // Contexts 3 and 4 set no text of their own and keep the previous one.
        if (contexte == 1) texteContexte_ = QStringLiteral("edition ladder");
    }
    EffacerEtats();
    if (QWidget* f = fenetresEditeurs[contexte]) {
        f->show();
        f->raise();
        // The window entered last takes the activation, and with it the context.
        f->activateWindow();
    }
    MettreAJour();
    emit rafraichir();
}

// A refusal or a status text lasts until the next action; the line then
// shows the editing context again.
void FenetrePrincipale::EffacerEtats() {
    message1->setText(texteContexte_);
    message3->clear();
}

// In STOP as entering the context; in RUN the window shows its current page
// without entering the editor.
void FenetrePrincipale::Visualiser(int contexte) {
    // In STOP this is the same as entering the editor. In RUN the Grafcet editor is not entered,
    // the history is left alone and the window is not activated.
    if (!app_.automate.mem.EnRun) return EntrerContexte(contexte);
    if (!applicationOuverte_ || (contexte == 2 && !app_.automate.mem.AvecGrafcet)) return;
    contexte_ = contexte;
    if (contexte != 2) app_.EditeurLadderDe(messages_).Activer(contexte);
    if (QWidget* f = fenetresEditeurs[contexte]) {
        f->show();
        f->raise();
    }
    MettreAJour();
    emit rafraichir();
}

// ---- files ----

void FenetrePrincipale::Nouveau1Click() {
    // The application is created inside the dialog's accept, so after Accepted only the window's
    // side remains: stop the scans, hide the editors, reset the context.
    if (!PeutRemplacer(app_, messages_)) return;
    Nouveau->Preparer();
    if (interactions_.Executer(*Nouveau) != QDialog::Accepted) return;
    Controleur->Arreter();
    for (QWidget* f : fenetresEditeurs)
        if (f) f->hide();
    applicationOuverte_ = true;
    contexte_ = 0;
    texteContexte_ = QStringLiteral("Prêt");
    EffacerEtats();
    MettreAJour();
    emit rafraichir();
}

void FenetrePrincipale::Ouvrir1Click() {
    if (!PeutRemplacer(app_, messages_)) return;
    const QString nom = interactions_.FichierAOuvrir(this, Chemin(app_.reglages.DossierFichiers));
    if (!nom.isEmpty()) OuvrirFichier(nom);
}

void FenetrePrincipale::OuvrirFichier(const QString& nom) {
    // A file ending in .seq, in any case, is a synoptic sequence and leaves the loaded application
    // in place.
    if (QFileInfo(nom).suffix().compare(QStringLiteral("seq"), Qt::CaseInsensitive) == 0) {
        findChild<CommandesSynoptique*>()->OuvrirFichier(nom);
        MettreAJour();
        return;
    }
    const Resultat r = OuvrirApplication(app_, nom.toStdString());
    // On failure the message is shown and the window keeps its current application and context.
    if (!r.ok) {
        messages_.MessageErreur(r.message);
        return;
    }
    ApresChargementFenetre();
}

// The window's side of a loaded program: STOP, then the editor of the
// application's kind.
void FenetrePrincipale::ApresChargementFenetre() {
    Controleur->Arreter();
    applicationOuverte_ = true;
    contexte_ = 0;
    // Grafcet is entered after Ladder when the program has it, so the Grafcet window ends up
    // active.
    EntrerContexte(1);
    if (app_.automate.mem.AvecGrafcet) EntrerContexte(2);
    MettreAJour();
}

void FenetrePrincipale::Enregistrer1Click() {
    QString nom = interactions_.FichierAEnregistrer(this, Chemin(app_.reglages.DossierFichiers));
    if (nom.isEmpty()) return;
    // A name without an extension gets ".plw"; the existence check below is made on the completed
    // name.
    if (QFileInfo(nom).suffix().isEmpty()) nom += QStringLiteral(".plw");
    if (QFileInfo::exists(nom) &&
        !messages_.Confirmer("Un fichier de même nom existe déjâ, confirmez-vous l'enregistrement ?"))
        return;
    if (const Resultat r = EnregistrerApplication(app_, nom.toStdString()); !r.ok) messages_.MessageErreur(r.message);
}

bool FenetrePrincipale::Quitter() {
    // While connected, quitting only disconnects and skips PeutRemplacer's question; a failed
    // disconnection keeps the window open.
    if (app_.Connecte) {
        // The first step of disconnecting: the controller keeps the program.
        const Resultat r = Deconnecter(app_);
        if (!r.ok) {
            messages_.MessageErreur(r.message);
            return false;
        }
        return true;
    }
    return PeutRemplacer(app_, messages_);
}

void FenetrePrincipale::closeEvent(QCloseEvent* e) {
    if (Quitter()) {
        Controleur->Arreter();
        e->accept();
        // After the main window accepts closing, the other top-level windows are closed with it.
        QApplication::closeAllWindows();
    } else {
        e->ignore();
    }
}

// After a toolbar click the strip may keep the keyboard while the editor's
// entry field waits for the text: the keys go on to the field.
void FenetrePrincipale::keyPressEvent(QKeyEvent* e) {
    // With no Ladder context the cast yields null and the key takes the normal path.
    auto* f = qobject_cast<FormLadder*>(fenetresEditeurs[contexte_]);
    if (f && f->saisieEnCours) {
        QApplication::sendEvent(f->Plan->Saisie, e);
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void FenetrePrincipale::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // Any other height is undone right after the base class handles the resize.
    if (height() != HauteurFenetre) resize(width(), HauteurFenetre);
}

// ---- link and run ----

void FenetrePrincipale::Connecter1Click() {
    // The link is never changed in RUN: STOP comes first.
    if (app_.automate.mem.EnRun) Stop1Click();
    const bool connecte = app_.Connecte;
    const Resultat r = connecte ? Deconnecter(app_) : Connecter(app_);
    if (!r.ok) messages_.MessageErreur(r.message);
    // The state before and after is compared, rather than r.ok, so a change is handled even when
    // an error was reported.
    if (app_.Connecte != connecte) {
        applicationOuverte_ = true;
        m3->setText(app_.Connecte ? QStringLiteral("CONNECTE") : QStringLiteral("Local"));
        contexte_ = 0;
        // Without Grafcet in the program now loaded, the Grafcet and step/receptivity windows are
        // hidden.
        if (!app_.automate.mem.AvecGrafcet)
            for (int c : {2, 3, 4})
                if (fenetresEditeurs[c]) fenetresEditeurs[c]->hide();
        // A Ladder window left open shows the loaded program from its first page.
        if (fenetresEditeurs[1] && fenetresEditeurs[1]->isVisible()) EntrerContexte(1);
    }
    MettreAJour();
    emit rafraichir();
}

void FenetrePrincipale::Transfert1Click() {
    Transfert->Preparer();
    if (interactions_.Executer(*Transfert) != QDialog::Accepted) return;
    const Sens sens = Transfert->RadioButton2->isChecked() ? Sens::PCVersAutomate : Sens::AutomateVersPC;
    // PeutRemplacer is asked only when the chosen direction replaces what the editors hold; a
    // refusal cancels the transfer before anything is shown.
    if (RemplaceEditeurs(app_, sens) && !PeutRemplacer(app_, messages_)) return;
    message1->setText(QStringLiteral("Transfert en cours ..."));
    Progression->setValue(0);
    Progression->show();
    // The bar runs on its own timer and is hidden by FinDeProgression after about a second,
    // whatever Transferer returns.
    Timer3.start();
    if (const Resultat r = Transferer(app_, sens); !r.ok) messages_.MessageErreur(r.message);
}

void FenetrePrincipale::FinDeProgression() {
    Progression->hide();
    Timer3.stop();
    message1->setText(QStringLiteral("En attente"));
    emit rafraichir();
}

void FenetrePrincipale::Run1Click() {
    // An entry left open is committed first: nothing is edited in RUN.
    for (QWidget* w : fenetresEditeurs)
        if (auto* f = qobject_cast<FormLadder*>(w)) f->FermerSaisie(false);
    Controleur->Run();
}

void FenetrePrincipale::Stop1Click() { Controleur->Stop(); }

void FenetrePrincipale::Options1Click() {
    Option->Preparer();
    interactions_.Executer(*Option);
    // The Ladder windows redraw after the dialog closes, whether it was accepted or not.
    emit rafraichir();
}

}  // namespace korvel
