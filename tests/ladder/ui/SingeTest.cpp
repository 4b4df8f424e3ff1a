/*
 * Two monkey tests throw hundreds of random events at the Ladder editor with its control desk, and
 * at the synoptic window with its catalogue and property editor, while switching from STOP to RUN
 * and back. A Mersenne Twister drives every choice, so a given seed always replays the same run.
 * Each test first answers dialogs through the fixture's remplir hook, creates a new application,
 * writes it as PL7API.MEM and connects. At the end each test saves what was drawn and reads it
 * into a fresh Banc. The two encoded forms must match, so any edit that leaves a store that does
 * not round-trip fails the test.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <random>

#include "app/ui/Dialogues.h"
#include "Fixture.h"
#include "files/FichierApplication.h"
#include "ladder/ui/FormLadder.h"
#include "app/ui/CommandesSynoptique.h"
#include "files/Sequence.h"
#include "panels/ui/FormPupitre.h"
#include "synoptic/ui/FormSynopt.h"
#include "ui/FixtureUi.h"

namespace korvel {
namespace {

// Random clicks, drags, double clicks, keys and toolbar commands on the
// Ladder editor and on the control desk, in STOP and in RUN: nothing may crash (the sanitizers
// watch) and every page must still read back from its file form.
TEST(FormLadder, DesEvenementsAuHasardNeCassentRien) {
    test::FenetreTest t;
    // The hook answers dialogs with no user: DlgNouveau gets its Non choice checked, and
    // DialogueEquation gets an equation text. It returns true for every dialog.
    t.interactions.remplir = [](QDialog& d) {
        if (auto* n = dynamic_cast<DlgNouveau*>(&d)) n->Non->setChecked(true);
        if (auto* e = dynamic_cast<DialogueEquation*>(&d)) e->Champ->setText("W1+1>W1");
        return true;
    };
    t.declencher("Nouveau");
    t.declencher("Ladder");
    auto* ladder = qobject_cast<FormLadder*>(t.fenetre->fenetresEditeurs[1]);
    ASSERT_NE(ladder, nullptr);
    ASSERT_TRUE(EcrireApplication(t.app->automate, t.app->entete, t.dossier / "PL7API.MEM").ok);
    t.declencher("Connecter");
    // KORVEL_GRAINE replays another sequence of events.
    std::mt19937 hasard(qEnvironmentVariableIsSet("KORVEL_GRAINE") ? qEnvironmentVariableIntValue("KORVEL_GRAINE") : 12345);
    // entier(n) takes the draw modulo n and gives 0..n-1, so n must be positive. For example, a
    // draw of 23 with n = 9 picks case 5.
    const auto entier = [&](int n) { return static_cast<int>(hasard() % static_cast<unsigned>(n)); };
    const QStringList boutons = {"Contact NO", "Contct NF", "Liaison verticale", "Efface liaison", "Liaison horizontale",
                                 "Liason totale", "Compteur", "Temporisateur", "Comparaison", "Opération",
                                 "Sortie monostable", "Sortie monostable inverse", "Activation sortie",
                                 "Desactivation sortie", "Effacer", "Nouvelle page", "Page Suivante", "Page précédente"};
    // Mixes well-formed operands with an empty string and ones that plainly fail ("ZZZ"), so both
    // accepted and refused entries are exercised.
    const char* textes[] = {"I0,1", "B3", "C", "T4", "C2", "O0,5", "W3,2", "X9", "ZZZ", "", "SY5", "T1,D"};
    const char* adresses[] = {"I0,1", "I0,25", "I0,26", "I0,99", "I0,", "I0,7", "x", "I0,0"};
    FormPupitre* pupitre = t.fenetre->FenetrePupitre;
    // Gives I0,1 and I0,7 a symbol, so desk controls bound to them can become enabled in RUN; the
    // other addresses stay without one.
    t.app->labels.Ligne(1) = {"I0,1", "MARCH", ""};
    t.app->labels.Ligne(2) = {"I0,7", "ARRET", ""};
    const Qt::Key touches[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_Delete, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
    // Events 0..299 run in STOP, 300..449 in RUN and 450..599 in STOP again.
    for (int i = 0; i < 600; ++i) {
        if (i == 300) t.declencher("Run");
        if (i == 450) t.declencher("Stop");
        const QPoint p(entier(LargeurPlanLadder), entier(HauteurPlanLadder));
        // In STOP, "Pupitre" reopens the desk with its address editors, so case 5 gets visible
        // editors to type into.
        if (i % 100 == 0 && !t.app->automate.mem.EnRun) t.declencher("Pupitre");
        QToolButton* bouton = pupitre->Boutons[entier(NbControles)];
        // Nine outcomes: 7 and 8 both fall to default, so typing into an open entry is drawn twice
        // as often as each other action.
        switch (entier(9)) {
            case 0: QTest::mouseClick(ladder->Plan, Qt::LeftButton, {}, p); break;
            case 1:
                QTest::mousePress(ladder->Plan, Qt::LeftButton, {}, p);
                QTest::mouseMove(ladder->Plan, QPoint(entier(LargeurPlanLadder), entier(HauteurPlanLadder)));
                QTest::mouseRelease(ladder->Plan, Qt::LeftButton, {}, QPoint(entier(LargeurPlanLadder), entier(HauteurPlanLadder)));
                break;
            case 2: QTest::mouseDClick(ladder->Plan, Qt::LeftButton, {}, p); break;
            case 3: QTest::keyClick(ladder, touches[entier(7)]); break;
            case 4: t.declencher(("ToolLadder:" + boutons[entier(boutons.size())]).toUtf8().constData()); break;
            case 5:
                // The editors are shown together, so the first one's visibility stands for all of
                // them.
                if (pupitre->Editeurs[0]->isVisible())
                    pupitre->Editeurs[entier(NbControles)]->setText(QString::fromLatin1(adresses[entier(8)]));
                break;
            case 6:
                QTest::mousePress(bouton, Qt::LeftButton);
                // Half the releases land outside the button, at (300,300), to take the push
                // button's release-outside path.
                QTest::mouseRelease(bouton, Qt::LeftButton, {}, entier(2) ? QPoint(5, 5) : QPoint(300, 300));
                break;
            default:
                // Only when the editor has an entry open; Return validates whatever text was put
                // in it.
                if (ladder->saisieEnCours) {
                    ladder->Plan->Saisie->setText(QString::fromLatin1(textes[entier(12)]));
                    QTest::keyClick(ladder->Plan->Saisie, Qt::Key_Return);
                }
                break;
        }
        // Lets pending Qt events and timers run before the next random step.
        QTest::qWait(0);
    }
    // Everything drawn can still be saved and read back.
    ASSERT_TRUE(EcrireApplication(t.app->automate, t.app->entete, t.dossier / "apres.plw").ok);
    test::Banc relu;
    ASSERT_TRUE(LireApplication(relu.app->automate, relu.app->entete, t.dossier / "apres.plw").ok);
    // Compares encoded bytes, not files, so the two applications must agree in everything
    // CoderApplication writes.
    EXPECT_EQ(CoderApplication(relu.app->automate, relu.app->entete), CoderApplication(t.app->automate, t.app->entete));
}

// Random clicks, drags and typing on the synoptic window and its two editor
// dialogs, with the menu's commands in STOP and in RUN: nothing may crash
// and the synoptic still reads back from its file form.
TEST(FormSynopt, DesEvenementsAuHasardNeCassentRien) {
    test::FenetreTest t;
    t.interactions.remplir = [](QDialog& d) {
        if (auto* n = dynamic_cast<DlgNouveau*>(&d)) n->Non->setChecked(true);
        return true;
    };
    // The link must outlive every scan that uses it; it stays on the stack until the test ends.
    LienPartieOperative lien(t.app->Objets(t.messages));
    t.app->automate.partieOperative = &lien;
    t.declencher("Nouveau");
    ASSERT_TRUE(EcrireApplication(t.app->automate, t.app->entete, t.dossier / "PL7API.MEM").ok);
    t.declencher("Connecter");
    // The synoptic commands object is found as a child of the main window, and its Fenetre is the
    // window under test.
    auto* c = t.fenetre->findChild<CommandesSynoptique*>();
    ASSERT_NE(c, nullptr);
    FormSynopt* f = c->Fenetre;
    c->Nouveau();
    c->Editeur();
    std::mt19937 hasard(qEnvironmentVariableIsSet("KORVEL_GRAINE") ? qEnvironmentVariableIntValue("KORVEL_GRAINE") : 54321);
    const auto entier = [&](int n) { return static_cast<int>(hasard() % static_cast<unsigned>(n)); };
    const char* textes[] = {"0", "1", "-1", "20", "25", "$1F", "0x7", "abc", "", "99999999999", "-2147483648",
                            "90", "300", " 12x", "Un nom bien trop long pour vingt"};
    const auto point = [&] { return QPoint(entier(LargeurPlan), entier(HauteurPlan)); };
    // RUN at 400 and STOP at 600. The editor is reopened at i = 75, 225, 375 and 675; 525 is
    // skipped because it falls in RUN.
    for (int i = 0; i < 800; ++i) {
        if (i == 400) t.declencher("Run");
        if (i == 600) t.declencher("Stop");
        if (i % 150 == 75 && !t.app->automate.mem.EnRun) c->Editeur();
        switch (entier(10)) {
            case 0:
                // Indexes go from -1 to 29. With -1 the combo box selects nothing, so "new object"
                // is also tried with no type.
                f->Catalogue->Types->setCurrentIndex(entier(31) - 1);
                QTest::mouseClick(f->Catalogue->BoutonNouveau, Qt::LeftButton);
                break;
            case 1:
                // Row -1 leaves no object selected. The delete button is clicked on about one draw
                // in four.
                f->Catalogue->ListeObjet->setCurrentRow(entier(f->Catalogue->ListeObjet->count() + 1) - 1);
                if (entier(4) == 0) QTest::mouseClick(f->Catalogue->BoutonEffacer, Qt::LeftButton);
                break;
            case 2:
            case 3: {
                QLineEdit* champ = f->Proprietes->Champs[static_cast<std::size_t>(entier(13))];
                // Selecting all first makes the typed text replace the field instead of adding to
                // it.
                champ->selectAll();
                QTest::keyClicks(champ, textes[entier(15)]);
                break;
            }
            case 4: QTest::mouseMove(f->Plan, point()); break;
            case 5:
            case 6:
                QTest::mousePress(f->Plan, Qt::LeftButton, {}, point());
                QTest::mouseMove(f->Plan, point());
                QTest::mouseRelease(f->Plan, Qt::LeftButton, {}, point());
                break;
            case 7: c->InitialiserPO(); break;
            case 8:
                // Outputs at random, as a program would drive them.
                t.app->automate.mem.Sorties[static_cast<std::size_t>(entier(NbSorties))] = static_cast<std::uint8_t>(entier(2));
                // Outside RUN no scan steps the objects, so they are stepped here directly after
                // the outputs change.
                if (!t.app->automate.mem.EnRun) PasObjets(t.app->Objets(t.messages));
                break;
            default:
                if (entier(20) == 0) f->Catalogue->resize(100 + entier(300), 100 + entier(300));
                if (entier(30) == 0) t.declencher("Synoptique");
                break;
        }
        QTest::qWait(0);
    }
    f->Plan->grab();
    // The save dialog is answered with this path, and any question is answered yes.
    t.interactions.aEnregistrer = QString::fromStdString((t.dossier / "singe.seq").string());
    t.messages.reponse = true;
    c->Enregistrer();
    const std::string ecrit = CoderSequence(t.app->ContenuSeq());
    test::Banc relu;
    // The reader's sequence folder points at the test folder before the file is read.
    relu.app->reglages.DossierSequences = t.dossier.chemin;
    ASSERT_TRUE(LireSequence(relu.app->ContenuSeq(), t.dossier / "singe.seq").ok);
    EXPECT_EQ(CoderSequence(relu.app->ContenuSeq()), ecrit);
}

}  // namespace
}  // namespace korvel
