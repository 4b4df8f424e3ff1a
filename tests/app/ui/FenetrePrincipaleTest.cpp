/*
 * Tests the main window through the FenetreTest fixture: menus and shortcuts, which actions are
 * enabled, creating, saving and opening applications, connecting, RUN and STOP, options, transfer
 * and quitting. Actions are triggered by their text with t.declencher, modal dialogs are answered
 * by the t.interactions.remplir callback, which casts the QDialog it gets to the expected dialog
 * type, and questions are answered by t.messages.reponse, with t.messages.liste keeping every
 * message shown. Controller state goes through files in t.dossier, PL7API.MEM and PL7TERM.MEM,
 * read back with LireApplication into a separate test::Banc. The callback and the answer must be
 * set before the action that opens the dialog or asks the question.
 */
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

#include "Fixture.h"
#include "files/FichierApplication.h"
#include "ladder/Editeur.h"
#include "runtime/Scan.h"
#include "synoptic/ui/FormSynopt.h"
#include "ui/FixtureUi.h"
#include "app/ui/Dialogues.h"
#include "app/ui/Traductions.h"

namespace korvel {
namespace {

using test::FenetreTest;
using M = MessagesEnregistres::Message;

// Each entry must exist under its exact text; an empty QKeySequence means the entry exists but
// must carry no shortcut.
TEST(FenetrePrincipale, MenusEtRaccourcis) {
    FenetreTest t;
    const struct {
        const char* entree;
        QKeySequence touche;
    } cas[] = {
        {"Nouveau", QKeySequence(Qt::CTRL | Qt::Key_N)},      {"Ouvrir", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Enregistrer", QKeySequence(Qt::CTRL | Qt::Key_S)},  {"Imprimer", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"Quitter", QKeySequence(Qt::CTRL | Qt::Key_Q)},      {"Annuler", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"Couper", QKeySequence(Qt::CTRL | Qt::Key_X)},       {"Copier", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"Coller", QKeySequence(Qt::CTRL | Qt::Key_V)},       {"Effacer", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {"Run", QKeySequence(Qt::Key_F9)},                    {"Paramêtres", QKeySequence(Qt::Key_F7)},
        {"Pupitre", QKeySequence(Qt::Key_F5)},                {"Combinatoire", QKeySequence(Qt::Key_F2)},
        {"Sequentiel", QKeySequence(Qt::Key_F3)},             {"Synoptique", QKeySequence(Qt::Key_F4)},
        {"Stop", QKeySequence()},                             {"Transferer programme", QKeySequence()},
        {"A propos ...", QKeySequence()},                     {"Etat sortie", QKeySequence()},
    };
    for (const auto& c : cas) {
        QAction* a = t.action(c.entree);
        ASSERT_NE(a, nullptr) << c.entree;
        EXPECT_EQ(a->shortcut(), c.touche) << c.entree;
    }
    QStringList menus;
    for (QAction* m : t.fenetre->menuBar()->actions()) menus << m->text();
    // The menu order matters to other tests, which reach the "Editeur" menu as actions()[2].
    EXPECT_EQ(menus, QStringList({"Fichier", "Edition", "Editeur", "Api", "Synoptique", "Options", "Fenêtre", "Aide"}));
    // Toolbar actions are looked up as "toolbar name:hint", and the hint strings must match the
    // interface text exactly as written here.
    for (const char* hint : {"ToolLadder:Contct NF", "ToolLadder:Liason totale", "ToolGrafcet:Vien de",
                             "ToolDefaut:mode RUN", "ToolGrafcet:mode STOP"})
        EXPECT_NE(t.action(hint), nullptr) << hint;
    // The height is 108 both before and after resizing to 800x400, so the window keeps a fixed
    // height; only the height is checked.
    EXPECT_EQ(t.fenetre->height(), 108);
    t.fenetre->resize(800, 400);
    EXPECT_EQ(t.fenetre->height(), 108);
}

TEST(FenetrePrincipale, ReglesDActivation) {
    FenetreTest t;
    // Nothing to edit and no RUN before an application exists and the link is up.
    EXPECT_FALSE(t.fenetre->menuBar()->actions()[2]->isEnabled());
    EXPECT_FALSE(t.action("Run")->isEnabled());
    EXPECT_FALSE(t.action("ToolDefaut:mode RUN")->isEnabled());
    EXPECT_TRUE(t.fenetre->ToolDefaut->isVisibleTo(t.fenetre.get()));
    // A new application without Grafcet: the editor, but never "Grafcet".
    t.interactions.remplir = [](QDialog& d) {
        // Choosing Non answers that the new application has no Grafcet, which is why "Grafcet" and
        // "Sequentiel" stay disabled afterwards.
        auto& n = dynamic_cast<DlgNouveau&>(d);
        n.Non->setChecked(true);
        return true;
    };
    t.declencher("Nouveau");
    EXPECT_TRUE(t.fenetre->menuBar()->actions()[2]->isEnabled());
    EXPECT_FALSE(t.action("Grafcet")->isEnabled());
    EXPECT_FALSE(t.action("Sequentiel")->isEnabled());
    // RUN stays disabled even with an application, because the link is not up.
    EXPECT_FALSE(t.action("Run")->isEnabled());
    t.declencher("Ladder");
    EXPECT_TRUE(t.fenetre->ToolLadder->isVisibleTo(t.fenetre.get()));
    EXPECT_EQ(t.fenetre->message1->text(), "edition ladder");
    // With Grafcet it is offered.
    t.app->Modifiee = false;
    t.interactions.remplir = [](QDialog& d) {
        dynamic_cast<DlgNouveau&>(d).Oui->setChecked(true);
        return true;
    };
    t.declencher("Nouveau");
    EXPECT_TRUE(t.action("Grafcet")->isEnabled());
}

TEST(FenetrePrincipale, NouveauExigeLeChoixDuGrafcet) {
    FenetreTest t;
    t.interactions.remplir = [](QDialog& d) {
        // Only Preparer is called, so no Grafcet answer is chosen; the application is then not
        // created and the editor menu stays disabled.
        dynamic_cast<DlgNouveau&>(d).Preparer();
        return true;
    };
    t.declencher("Nouveau");
    EXPECT_EQ(t.messages.liste.back(), (M{M::Alerte, "Vous devez précser si votre application contiendra du Grafcet ?"}));
    EXPECT_FALSE(t.fenetre->menuBar()->actions()[2]->isEnabled());
    // A modified application asks first; No keeps it.
    t.app->Modifiee = true;
    t.messages.reponse = false;
    // The dialog counter is reset so that a count still at 0 after "Nouveau" proves that answering
    // No stopped before DlgNouveau was shown.
    t.interactions.dialogues = 0;
    t.declencher("Nouveau");
    EXPECT_EQ(t.interactions.dialogues, 0);
    EXPECT_EQ(t.messages.liste.back(), (M{M::Question, "Confirmez-vous l'effacement de l'application en cours ?"}));
}

TEST(FenetrePrincipale, EnregistrerPuisOuvrir) {
    FenetreTest t;
    t.interactions.remplir = [](QDialog& d) {
        dynamic_cast<DlgNouveau&>(d).Oui->setChecked(true);
        return true;
    };
    t.declencher("Nouveau");
    t.declencher("Ladder");
    // The editor is bound to t.messages; ChoisirOutil, ModifierSaisie and Valider place a normally
    // open contact named B7, which lands in cell (1, 1) of page 1.
    Editeur e = t.app->EditeurLadderDe(t.messages);
    ASSERT_TRUE(e.ChoisirOutil(ContactOuvert));
    e.ModifierSaisie("B7");
    e.Valider();
    const QString nom = QString::fromStdString((t.dossier / "essai").string());
    // Given without extension: the saved file appears as essai.plw, as checked next.
    t.interactions.aEnregistrer = nom;
    t.declencher("Enregistrer");
    EXPECT_FALSE(t.app->Modifiee);
    ASSERT_TRUE(std::filesystem::exists(t.dossier / "essai.plw"));
    // The saved file has a fixed size; any change to the saved layout changes this number.
    EXPECT_EQ(std::filesystem::file_size(t.dossier / "essai.plw"), 180144u);
    // An existing name asks; No writes nothing.
    t.app->automate.progs.ProgMaitre.Page(1).Case(1, 1).Type = CaseVide;
    t.messages.reponse = false;
    t.declencher("Enregistrer");
    EXPECT_EQ(t.messages.liste.back(), (M{M::Question, "Un fichier de même nom existe déjâ, confirmez-vous l'enregistrement ?"}));
    // Open the saved file: the contact is back, the chart editor is entered.
    t.interactions.aOuvrir = nom + ".plw";
    t.declencher("Ouvrir");
    EXPECT_EQ(t.app->automate.progs.ProgMaitre.Page(1).Case(1, 1).Operande.vue(), "B7");
    EXPECT_TRUE(t.fenetre->ToolGrafcet->isVisibleTo(t.fenetre.get()));
    // The new program is shown from its first cell.
    t.declencher("Ladder");
    // After opening, the ladder cursor starts back at cell (1, 1).
    EXPECT_EQ(t.app->editeur.CurseurX, 1);
    EXPECT_EQ(t.app->editeur.CurseurY, 1);
    // Opening over an application that changed asks first; No keeps it.
    test::EcrireTexte(t.dossier / "abime.plw", "pas une application");
    t.app->automate.progs.ProgMaitre.Page(1).Case(2, 1).Type = ContactFerme;
    t.interactions.aOuvrir = QString::fromStdString((t.dossier / "abime.plw").string());
    ASSERT_TRUE(t.app->Modifiee);
    t.declencher("Ouvrir");
    EXPECT_EQ(t.messages.liste.back(), (M{M::Question, "Confirmez-vous l'effacement de l'application en cours ?"}));
    // A damaged file changes nothing and says why.
    t.messages.reponse = true;
    t.declencher("Ouvrir");
    EXPECT_EQ(t.messages.liste.back().genre, M::Erreur);
    EXPECT_EQ(t.app->automate.progs.ProgMaitre.Page(1).Case(2, 1).Type, ContactFerme);
}

// A file named on the command line opens as "Ouvrir" would; a sequence
// file opens the synoptic; a missing file says so and changes nothing.
TEST(FenetrePrincipale, FichierDeLaLigneDeCommande) {
    FenetreTest t;
    test::Banc source;
    // The source application is built in a separate Banc and written to eleve.plw, so the window
    // loads it only through OuvrirFichier.
    source.app->automate.progs.ProgMaitre.Page(1).Case(1, 1).Type = ContactOuvert;
    source.app->automate.progs.ProgMaitre.Page(1).Case(1, 1).Operande.affecter("B7");
    ASSERT_TRUE(EcrireApplication(source.app->automate, source.app->entete, t.dossier / "eleve.plw").ok);
    t.fenetre->OuvrirFichier(QString::fromStdString((t.dossier / "eleve.plw").string()));
    EXPECT_EQ(t.app->automate.progs.ProgMaitre.Page(1).Case(1, 1).Operande.vue(), "B7");
    EXPECT_TRUE(t.action("Ladder")->isEnabled());
    // A missing file gives an Erreur and leaves the B7 contact loaded before.
    t.fenetre->OuvrirFichier(QString::fromStdString((t.dossier / "absent.pl7").string()));
    EXPECT_EQ(t.messages.liste.back().genre, M::Erreur);
    EXPECT_EQ(t.app->automate.progs.ProgMaitre.Page(1).Case(1, 1).Operande.vue(), "B7");
    // KORVEL_SOURCES gives the source tree; a .seq file from the fuzz corpus opens the synoptic
    // window instead of the editors.
    t.fenetre->OuvrirFichier(QString::fromStdString(
        (std::filesystem::path(KORVEL_SOURCES) / "fuzz" / "corpus" / "sequence" / "chariot.seq").string()));
    EXPECT_TRUE(t.app->synoptique.FenetreSynoptiqueOuverte);
    EXPECT_TRUE(t.fenetre->findChild<FormSynopt*>()->isVisible());
}

TEST(FenetrePrincipale, ConnecterRunStopDeconnecter) {
    FenetreTest t;
    t.interactions.remplir = [](QDialog& d) {
        dynamic_cast<DlgNouveau&>(d).Non->setChecked(true);
        return true;
    };
    t.declencher("Nouveau");
    // The controller image PL7API.MEM must exist before "Connecter".
    ASSERT_TRUE(EcrireApplication(t.app->automate, t.app->entete, t.dossier / "PL7API.MEM").ok);
    t.app->EditeurLadderDe(t.messages).Activer(1);
    // Aggregate assignment replaces the whole cell; only its ContactOuvert type is checked later,
    // in the terminal image.
    t.app->automate.progs.ProgMaitre.Page(1).Case(1, 1) = {ContactOuvert, 0, 0, 0, {}, 1, SansLabel, {}, 0};
    t.declencher("Connecter");
    EXPECT_TRUE(t.app->Connecte);
    EXPECT_EQ(t.fenetre->m3->text(), "CONNECTE");
    EXPECT_EQ(t.action("Connecter")->text(), "Déconnecter");
    EXPECT_TRUE(t.action("Run")->isEnabled());
    EXPECT_TRUE(t.action("ToolLadder:mode RUN")->isEnabled());
    // The terminal's program went to its image when connecting.
    test::Banc terminal;
    // The terminal's image PL7TERM.MEM is read back into a separate Banc to show that connecting
    // wrote the edited program there.
    ASSERT_TRUE(LireApplication(terminal.app->automate, terminal.app->entete, t.dossier / "PL7TERM.MEM").ok);
    EXPECT_EQ(terminal.page(1).Case(1, 1).Type, ContactOuvert);

    QTest::keyClick(t.fenetre.get(), Qt::Key_F9);
    EXPECT_TRUE(t.app->automate.mem.EnRun);
    EXPECT_FALSE(t.action("Run")->isEnabled());
    EXPECT_TRUE(t.action("Stop")->isEnabled());
    EXPECT_TRUE(t.fenetre->Voyant->Allume());
    EXPECT_TRUE(std::filesystem::exists(t.dossier / "PL7API.MEM"));
    // Scans run from the event loop, so real time must pass before cyclesTotal grows.
    QTest::qWait(50);
    EXPECT_GT(t.fenetre->Controleur->cyclesTotal, 0);
    t.declencher("Stop");
    EXPECT_FALSE(t.app->automate.mem.EnRun);
    // After STOP the count is taken once and must not move during the next 20 ms.
    const long arretes = t.fenetre->Controleur->cyclesTotal;
    QTest::qWait(20);
    EXPECT_EQ(t.fenetre->Controleur->cyclesTotal, arretes);
    // The same action toggles: while connected its text is "Déconnecter", and triggering it goes
    // back to "Local".
    t.declencher("Connecter");
    EXPECT_FALSE(t.app->Connecte);
    EXPECT_EQ(t.fenetre->m3->text(), "Local");
    EXPECT_FALSE(t.action("Run")->isEnabled());
    // Disconnecting in RUN stops the controller too.
    t.declencher("Connecter");
    t.declencher("Run");
    // Disconnecting while in RUN must leave the controller stopped.
    t.declencher("Connecter");
    EXPECT_FALSE(t.app->automate.mem.EnRun);
}

// A controller stopped inside a scan (a protection trips) stops the scans,
// once: the light goes off and RUN is offered again.
TEST(FenetrePrincipale, ArretPendantUnCycle) {
    FenetreTest t;
    // The spy is attached before RUN so that every emission of arrete is counted.
    QSignalSpy arrete(t.fenetre->Controleur, &ControleurRun::arrete);
    ASSERT_TRUE(EcrireApplication(t.app->automate, t.app->entete, t.dossier / "PL7API.MEM").ok);
    t.declencher("Connecter");
    t.declencher("Run");
    ASSERT_TRUE(t.fenetre->Voyant->Allume());
    // The controller is stopped directly, outside the window, as a protection inside a scan would.
    EntrerStop(t.app->automate);
    ASSERT_TRUE(test::Attendre([&] { return arrete.count() > 0; }));
    const long arretes = t.fenetre->Controleur->cyclesTotal;
    QTest::qWait(30);
    // Waiting 30 ms more shows arrete was sent exactly once and no scan ran after it.
    EXPECT_EQ(arrete.count(), 1);
    EXPECT_EQ(t.fenetre->Controleur->cyclesTotal, arretes);
    EXPECT_FALSE(t.fenetre->Voyant->Allume());
    EXPECT_TRUE(t.action("Run")->isEnabled());
}

// "Combinatoire" shows the program's current page even when the editor was
// not entered; closing the window brings back the default toolbar.
TEST(FenetrePrincipale, CombinatoireEtFermetureDeLEditeur) {
    FenetreTest t;
    t.interactions.remplir = [](QDialog& d) {
        dynamic_cast<DlgNouveau&>(d).Non->setChecked(true);
        return true;
    };
    t.declencher("Nouveau");
    t.declencher("Combinatoire");
    // Entry 1 of fenetresEditeurs is the ladder window opened by "Combinatoire".
    QWidget* ladder = t.fenetre->fenetresEditeurs[1];
    ASSERT_TRUE(ladder->isVisible());
    // "1/1" is the page text shown for page 1 of a new application.
    EXPECT_EQ(t.fenetre->Message2->text(), "1/1");
    EXPECT_TRUE(t.app->automate.progs.ProgMaitre.Page(1).EnService());
    EXPECT_TRUE(t.fenetre->ToolLadder->isVisibleTo(t.fenetre.get()));
    // A status text lasts until the next action.
    t.fenetre->message1->setText(QStringLiteral(" PLACE INSUFFISANTE "));
    // Any key in the ladder window replaces the temporary status text with "edition ladder".
    QTest::keyClick(ladder, Qt::Key_Right);
    EXPECT_EQ(t.fenetre->message1->text(), "edition ladder");
    // Closing the ladder window switches the toolbar back to ToolDefaut.
    ladder->close();
    EXPECT_TRUE(t.fenetre->ToolDefaut->isVisibleTo(t.fenetre.get()));
    EXPECT_FALSE(t.fenetre->ToolLadder->isVisibleTo(t.fenetre.get()));
    // "Nouveau" brings back the start texts.
    t.declencher("Ladder");
    // Cleared so "Nouveau" does not ask first and the start texts "Prêt" and ".../..." come back.
    t.app->Modifiee = false;
    t.declencher("Nouveau");
    EXPECT_EQ(t.fenetre->message1->text(), "Prêt");
    EXPECT_EQ(t.fenetre->Message2->text(), ".../...");
}

// The options dialog closes after telling that the files folder is missing,
// and shows the colour as a decimal number; the visualisation window shows
// the objects' count and the desk's edit flag.
TEST(FenetrePrincipale, OptionsEtVisualisation) {
    FenetreTest t;
    // -1 marks that the dialog has not finished; the finished signal stores its result.
    int resultat = -1;
    t.interactions.remplir = [&](QDialog& d) {
        auto& o = dynamic_cast<DlgOption&>(d);
        EXPECT_EQ(o.CouleurCourante->text(), "16777215");
        // A folder that does not exist: the alert is shown, yet the dialog still finishes as
        // Accepted.
        o.Fichiers->setText(QStringLiteral("/nulle/part"));
        QObject::connect(&o, &QDialog::finished, &o, [&](int r) { resultat = r; });
        return true;
    };
    t.fenetre->Options1Click();
    EXPECT_EQ(t.messages.liste.back(), (M{M::Alerte, "Impossible de trouver le répertoire fichiers"}));
    EXPECT_EQ(resultat, QDialog::Accepted);
    // With DernierObjet set to 2 the window shows "nbobjet : 3", and EnEdition true shows "Edition
    // pupitre : 1".
    t.app->synoptique.DernierObjet = 2;
    t.app->pupitre.EnEdition = true;
    t.fenetre->Visu->Rafraichir({});
    EXPECT_TRUE(t.fenetre->Visu->Valeurs->text().contains("nbobjet : 3"));
    EXPECT_TRUE(t.fenetre->Visu->Valeurs->text().contains("Edition pupitre : 1"));
}

// Qt's own buttons and dialogs speak French.
TEST(FenetrePrincipale, TextesDeQtEnFrancais) {
    // Loads Qt's own translations into the running application; the test fails if loading fails.
    ASSERT_TRUE(ChargerTraductionsQt(*QCoreApplication::instance()));
    QMessageBox question(QMessageBox::Question, QStringLiteral("Korvel"), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No);
    // The ampersand is removed because button texts may carry a shortcut marker.
    EXPECT_EQ(question.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), "Oui");
    EXPECT_EQ(question.button(QMessageBox::No)->text().remove(QLatin1Char('&')), "Non");
}

TEST(FenetrePrincipale, Transfert) {
    FenetreTest t;
    t.interactions.remplir = [](QDialog& d) {
        // One callback serves both dialogs, answering each only when the cast to its type
        // succeeds.
        if (auto* n = dynamic_cast<DlgNouveau*>(&d)) n->Non->setChecked(true);
        if (auto* tr = dynamic_cast<Dlgtransfer*>(&d)) tr->RadioButton2->setChecked(true);
        return true;
    };
    t.declencher("Nouveau");
    t.app->automate.progs.ProgMaitre.Page(1).Label.affecter("1");
    t.declencher("Transferer programme");
    EXPECT_EQ(t.fenetre->message1->text(), "Transfert en cours ...");
    EXPECT_TRUE(t.fenetre->Progression->isVisible());
    // The transfer writes both image files before the progress finishes.
    EXPECT_TRUE(std::filesystem::exists(t.dossier / "PL7API.MEM"));
    EXPECT_TRUE(std::filesystem::exists(t.dossier / "PL7TERM.MEM"));
    // The transfer ends asynchronously; the test waits for "En attente", after which the progress
    // bar is hidden.
    EXPECT_TRUE(test::Attendre([&] { return t.fenetre->message1->text() == QStringLiteral("En attente"); }));
    EXPECT_FALSE(t.fenetre->Progression->isVisible());
    // Off line, "Automate -> PC" loads the controller's program into the
    // editors: a changed application asks first, and No keeps it.
    t.interactions.remplir = [](QDialog& d) {
        if (auto* tr = dynamic_cast<Dlgtransfer*>(&d)) tr->RadioButton1->setChecked(true);
        return true;
    };
    t.app->EditeurLadderDe(t.messages).Activer(1);
    Editeur e = t.app->EditeurLadderDe(t.messages);
    ASSERT_TRUE(e.ChoisirOutil(ContactOuvert));
    e.ModifierSaisie("B7");
    e.Valider();
    // Cleared after the first edit, so the check below shows the second edit alone marks the
    // application as changed.
    t.app->Modifiee = false;
    e.PlacerCurseur(1, 2);
    ASSERT_TRUE(e.ChoisirOutil(ContactOuvert));
    e.ModifierSaisie("B8");
    e.Valider();
    EXPECT_TRUE(t.app->Modifiee);  // an edit marks the application as changed
    t.messages.reponse = false;
    t.declencher("Transferer programme");
    EXPECT_EQ(t.messages.liste.back(), (M{M::Question, "Confirmez-vous l'effacement de l'application en cours ?"}));
    // Answering No keeps the edited cell B8 instead of loading the controller's program.
    EXPECT_EQ(t.app->automate.progs.ProgMaitre.Page(1).Case(1, 2).Operande.vue(), "B8");
}

TEST(FenetrePrincipale, Quitter) {
    {
        FenetreTest t;  // nothing changed: no question
        // close() returns whether the window closed; with nothing changed it closes without any
        // message.
        EXPECT_TRUE(t.fenetre->close());
        EXPECT_TRUE(t.messages.liste.empty());
    }
    {
        FenetreTest t;
        t.app->Modifiee = true;
        t.messages.reponse = false;
        // Answering No to the erase question keeps the window open.
        EXPECT_FALSE(t.fenetre->close());
        EXPECT_EQ(t.messages.liste.back(), (M{M::Question, "Confirmez-vous l'effacement de l'application en cours ?"}));
    }
    {
        // On line: the program goes to the controller's image and the terminal's comes back.
        FenetreTest t;
        ASSERT_TRUE(EcrireApplication(t.app->automate, t.app->entete, t.dossier / "PL7API.MEM").ok);
        t.declencher("Connecter");
        t.app->automate.progs.ProgMaitre.Page(1).Label.affecter("1");
        t.app->automate.progs.ProgMaitre.Page(1).Case(3, 3).Type = ContactFerme;
        // Closing while connected writes the program into PL7API.MEM, read back below to find the
        // ContactFerme at (3, 3).
        EXPECT_TRUE(t.fenetre->close());
        test::Banc api;
        ASSERT_TRUE(LireApplication(api.app->automate, api.app->entete, t.dossier / "PL7API.MEM").ok);
        EXPECT_EQ(api.page(1).Case(3, 3).Type, ContactFerme);
    }
}

TEST(FenetrePrincipale, FenetresCreeesUneFois) {
    FenetreTest t;
    t.declencher("Etat sortie");
    EXPECT_TRUE(t.fenetre->Etat->isVisible());
    // Output 3 set to 1 shows on row index 2 as "3 *", in a list of 20 rows.
    t.app->automate.mem.Sorties[3] = 1;
    t.fenetre->Etat->Remplir();
    EXPECT_EQ(t.fenetre->Etat->Sorties->item(2)->text(), "3 *");
    EXPECT_EQ(t.fenetre->Etat->Sorties->count(), 20);
    t.declencher("A propos ...");
    // Only the About dialog has been counted, so the state window opened without a modal dialog.
    EXPECT_EQ(t.interactions.dialogues, 1);
    // A set measure lets the check below find 12345 in the visualisation text opened by
    // double-clicking the light, which also starts Timer1.
    t.fenetre->Controleur->mesure = {12345, 17};
    QTest::mouseDClick(t.fenetre->Voyant, Qt::LeftButton);
    EXPECT_TRUE(t.fenetre->Visu->isVisible());
    EXPECT_TRUE(t.fenetre->Timer1.isActive());
    EXPECT_TRUE(t.fenetre->Visu->Valeurs->text().contains("12345"));
}

}  // namespace
}  // namespace korvel
