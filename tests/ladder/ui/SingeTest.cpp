#include <gtest/gtest.h>

#include <QTest>
#include <random>

#include "app/ui/Dialogues.h"
#include "Fixture.h"
#include "files/FichierApplication.h"
#include "ladder/ui/FormLadder.h"
#include "panels/ui/FormPupitre.h"
#include "ui/FixtureUi.h"

namespace korvel {
namespace {

// Random clicks, drags, double clicks, keys and toolbar commands on the
// Ladder editor and on the control desk, in STOP and in RUN: nothing may crash (the sanitizers
// watch) and every page must still read back from its file form.
TEST(FormLadder, DesEvenementsAuHasardNeCassentRien) {
    test::FenetreTest t;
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
    const auto entier = [&](int n) { return static_cast<int>(hasard() % static_cast<unsigned>(n)); };
    const QStringList boutons = {"Contact NO", "Contct NF", "Liaison verticale", "Efface liaison", "Liaison horizontale",
                                 "Liason totale", "Compteur", "Temporisateur", "Comparaison", "Opération",
                                 "Sortie monostable", "Sortie monostable inverse", "Activation sortie",
                                 "Desactivation sortie", "Effacer", "Nouvelle page", "Page Suivante", "Page précédente"};
    const char* textes[] = {"I0,1", "B3", "C", "T4", "C2", "O0,5", "W3,2", "X9", "ZZZ", "", "SY5", "T1,D"};
    const char* adresses[] = {"I0,1", "I0,25", "I0,26", "I0,99", "I0,", "I0,7", "x", "I0,0"};
    FormPupitre* pupitre = t.fenetre->FenetrePupitre;
    t.app->labels.Ligne(1) = {"I0,1", "MARCH", ""};
    t.app->labels.Ligne(2) = {"I0,7", "ARRET", ""};
    const Qt::Key touches[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_Delete, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
    for (int i = 0; i < 600; ++i) {
        if (i == 300) t.declencher("Run");
        if (i == 450) t.declencher("Stop");
        const QPoint p(entier(LargeurPlanLadder), entier(HauteurPlanLadder));
        if (i % 100 == 0 && !t.app->automate.mem.EnRun) t.declencher("Pupitre");
        QToolButton* bouton = pupitre->Boutons[entier(NbControles)];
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
                if (pupitre->Editeurs[0]->isVisible())
                    pupitre->Editeurs[entier(NbControles)]->setText(QString::fromLatin1(adresses[entier(8)]));
                break;
            case 6:
                QTest::mousePress(bouton, Qt::LeftButton);
                QTest::mouseRelease(bouton, Qt::LeftButton, {}, entier(2) ? QPoint(5, 5) : QPoint(300, 300));
                break;
            default:
                if (ladder->saisieEnCours) {
                    ladder->Plan->Saisie->setText(QString::fromLatin1(textes[entier(12)]));
                    QTest::keyClick(ladder->Plan->Saisie, Qt::Key_Return);
                }
                break;
        }
        QTest::qWait(0);
    }
    // Everything drawn can still be saved and read back.
    ASSERT_TRUE(EcrireApplication(t.app->automate, t.app->entete, t.dossier / "apres.plw").ok);
    test::Banc relu;
    ASSERT_TRUE(LireApplication(relu.app->automate, relu.app->entete, t.dossier / "apres.plw").ok);
    EXPECT_EQ(CoderApplication(relu.app->automate, relu.app->entete), CoderApplication(t.app->automate, t.app->entete));
}

}  // namespace
}  // namespace korvel
