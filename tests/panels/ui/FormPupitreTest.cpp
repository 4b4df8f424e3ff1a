#include <gtest/gtest.h>

#include <QTest>

#include "files/FichierApplication.h"
#include "panels/ui/FormPupitre.h"
#include "ui/FixtureUi.h"
#include "app/ui/Dialogues.h"

namespace korvel {
namespace {

using test::FenetreTest;

// A switch on I0,1 lights O0,1 through the program; a push button on I0,2
// holds its input while pressed, also when released outside.
TEST(FormPupitre, ConfigurerPuisAgirEnRun) {
    FenetreTest t;
    t.interactions.remplir = [](QDialog& d) {
        if (auto* n = dynamic_cast<DlgNouveau*>(&d)) n->Non->setChecked(true);
        return true;
    };
    t.declencher("Nouveau");
    TPageLadder& page = t.app->automate.progs.ProgMaitre.Page(1);
    page.Label.affecter("1");
    page.Case(1, 1) = {ContactOuvert, 0, 0, 0, {}, 1, SansLabel, {}, 0};
    page.Case(1, 1).Operande.affecter("I0,1");
    for (int x = 2; x < NbColonnes; ++x) page.Case(x, 1).Type = LiaisonH;
    page.Case(NbColonnes, 1) = {Bobine, 0, 0, 0, {}, 1, SansLabel, {}, 0};
    page.Case(NbColonnes, 1).Operande.affecter("O0,1");
    t.app->labels.Ligne(1) = {"I0,1", "MARCH", ""};
    t.app->labels.Ligne(2) = {"I0,2", "POUSS", ""};
    ASSERT_TRUE(EcrireApplication(t.app->automate, t.app->entete, t.dossier / "PL7API.MEM").ok);
    t.declencher("Connecter");
    ASSERT_TRUE(EcrireApplication(t.app->automate, t.app->entete, t.dossier / "PL7API.MEM").ok);

    // Configure: F5 in STOP shows the editors, the focus in the first one.
    FormPupitre* f = t.fenetre->FenetrePupitre;
    t.declencher("Pupitre");
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(f->size(), QSize(306, 249));
    EXPECT_TRUE(f->Editeurs[0]->isVisible());
    f->Editeurs[0]->setText(QStringLiteral("I0,1"));
    f->Editeurs[4]->setText(QStringLiteral("I0,2"));
    EXPECT_EQ(f->Adresses[0]->text(), "I0,1");
    EXPECT_EQ(t.app->pupitre.Controle(5).Entree, 2);

    // RUN shows the desk without its editors; the bound controls with a symbol are enabled.
    t.declencher("Run");
    ASSERT_TRUE(t.app->automate.mem.EnRun);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->Editeurs[0]->isVisible());
    EXPECT_EQ(f->Symboles[0]->text(), "MARCH");
    EXPECT_TRUE(f->Boutons[0]->isEnabled());
    EXPECT_FALSE(f->Boutons[1]->isEnabled());  // no symbol
    const qint64 eteint = f->Boutons[0]->icon().cacheKey();
    QTest::mouseClick(f->Boutons[0], Qt::LeftButton);
    EXPECT_EQ(t.app->automate.mem.Entrees[1].Etat, 1);
    EXPECT_TRUE(f->Boutons[0]->isChecked());
    EXPECT_NE(f->Boutons[0]->icon().cacheKey(), eteint);  // down and lit
    ASSERT_TRUE(test::Attendre([&] { return t.app->automate.mem.Sorties[1] == 1; }));
    f->grab().save(QStringLiteral("pupitre-run.png"));
    QTest::mouseClick(f->Boutons[0], Qt::LeftButton);
    EXPECT_EQ(t.app->automate.mem.Entrees[1].Etat, 0);
    EXPECT_EQ(f->Boutons[0]->icon().cacheKey(), eteint);
    // The push button: held, then released outside the button.
    QTest::mousePress(f->Boutons[4], Qt::LeftButton);
    EXPECT_EQ(t.app->automate.mem.Entrees[2].Etat, 1);
    QTest::mouseMove(f->Boutons[4], QPoint(200, 200));
    QTest::mouseRelease(f->Boutons[4], Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(t.app->automate.mem.Entrees[2].Etat, 0);
    // STOP hides the desk; "Visualise ... > Pupitre" shows it only in RUN.
    t.declencher("Stop");
    EXPECT_FALSE(f->isVisible());
    t.declencher("Pupitre ");
    EXPECT_FALSE(f->isVisible());
}

}  // namespace
}  // namespace korvel
