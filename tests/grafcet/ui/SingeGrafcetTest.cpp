/*
 * Drives the chart window with seeded random mouse, key, popup, toolbar and page events through
 * the test window, answering each dialog it opens. It runs first in STOP, then in RUN, then in
 * STOP again. It then checks every step and transition cell against the label of its Ladder page.
 * Last, it saves the application, reads it into a fresh bench and compares both the chart table
 * and the encoded form.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <random>

#include "app/ui/Dialogues.h"
#include "Fixture.h"
#include "files/FichierApplication.h"
#include "grafcet/ui/FormGrafcet.h"
#include "ladder/ui/FormLadder.h"
#include "ui/FixtureUi.h"

namespace korvel {
namespace {

// Random clicks, drags, double clicks, popups, toolbar and page commands on
// the chart window, in STOP and in RUN: nothing may crash (the sanitizers
// watch), every element keeps its own Ladder page and the chart reads back
// from its file form.
TEST(FormGrafcet, DesEvenementsAuHasardNeCassentRien) {
    test::FenetreTest t;
    // The KORVEL_GRAINE environment variable sets the seed, otherwise 4242, so a failing sequence
    // can be replayed exactly.
    std::mt19937 hasard(qEnvironmentVariableIsSet("KORVEL_GRAINE") ? qEnvironmentVariableIntValue("KORVEL_GRAINE") : 4242);
    // Gives a value in 0..n-1 by taking the draw modulo n.
    const auto entier = [&](int n) { return static_cast<int>(hasard() % static_cast<unsigned>(n)); };
    const char* numeros[] = {"", "0", "1", "2", "3", "12", "49", "50", "-1", "ZZ", "7"};
    // Equation dialogs get one of the eleven texts, valid or not. Returning false, when entier(8)
    // draws 0, cancels the dialog.
    t.interactions.remplir = [&](QDialog& d) {
        if (auto* n = dynamic_cast<DlgNouveau*>(&d)) n->Oui->setChecked(true);
        if (auto* e = dynamic_cast<DialogueEquation*>(&d)) {
            e->Champ->setText(QString::fromLatin1(numeros[entier(11)]));
            return entier(8) != 0;  // now and then "Annuler"
        }
        return true;
    };
    t.declencher("Nouveau");
    ASSERT_TRUE(EcrireApplication(t.app->automate, t.app->entete, t.dossier / "PL7API.MEM").ok);
    t.declencher("Connecter");
    t.declencher("Grafcet");
    auto* f = qobject_cast<FormGrafcet*>(t.fenetre->fenetresEditeurs[2]);
    ASSERT_NE(f, nullptr);
    const QStringList boutons = {"Etape Initiale", "Etape", "Saut vers", "Vien de", "Liaison", "Réceptivité",
                                 "Divergence ET", "Convergence ET", "Convergence OU", "Divergence OU", "Effacer",
                                 "Nouvelle page", "Page Suivante", "Page précédente"};
    const auto point = [&] { return QPoint(entier(LargeurPlanGrafcet), entier(HauteurPlanGrafcet)); };
    // Rounds 500 to 649 run in RUN. "Sequentiel" fires on rounds 0, 50, 100 and so on.
    for (int i = 0; i < 800; ++i) {
        if (i == 500) t.declencher("Run");
        if (i == 650) t.declencher("Stop");
        if (i % 50 == 0) t.declencher("Sequentiel");
        const QPoint p = point();
        // Draws 6 and 7 both reach the default branch, so a toolbar button is pressed on about a
        // quarter of the rounds.
        switch (entier(8)) {
            case 0: QTest::mouseClick(f->Plan, Qt::LeftButton, {}, p); break;
            case 1:
                QTest::mousePress(f->Plan, Qt::LeftButton, {}, p);
                QTest::mouseMove(f->Plan, point());
                QTest::mouseRelease(f->Plan, Qt::LeftButton, {}, point());
                break;
            case 2:
                // A double click opens a page now and then; the chart comes back next.
                if (entier(4) == 0) QTest::mouseDClick(f->Plan, Qt::LeftButton, {}, p);
                break;
            case 3:
                if (QMenu* m = f->MenuContextuel()) {
                    const QList<QAction*> l = m->actions();
                    // Triggers one random entry, then deletes the menu that MenuContextuel
                    // returned.
                    l[entier(static_cast<int>(l.size()))]->trigger();
                    delete m;
                }
                break;
            case 4: QTest::keyClick(f, Qt::Key_Delete); break;
            case 5: t.declencher("Effacer"); break;
            default: t.declencher(("ToolGrafcet:" + boutons[entier(boutons.size())]).toUtf8().constData()); break;
        }
        // A double click or popup action may have switched editing to another section, so the
        // chart is activated again.
        if (t.app->editeur.SectionEdition != 2) f->Activer();
        // Lets queued events run before the next round.
        QTest::qWait(0);
    }
    // Every step and transition still owns its own page.
    const Grafcet& g = t.app->automate.graf;
    for (int page = 1; page <= GrafNbPages; ++page)
        for (int c = 1; c <= GrafNbColonnes; ++c)
            for (int r = 1; r <= GrafNbLignes; ++r) {
                const TCaseGrafcet& k = g.Case(page, c, r);
                if (k.Nature != Etape && k.Nature != EtapeInitiale && k.Nature != Transition) continue;
                // Transitions look in the Recept store and steps in the Etapes store. Step 7, for
                // example, must own a page labelled "X7", and transition 7 one labelled "R7".
                const TProgLadder& s = t.app->automate.progs.Store(k.Nature == Transition ? Magasin::Recept : Magasin::Etapes);
                EXPECT_EQ(s.Page(k.PageReseau).Label.vue(), (k.Nature == Transition ? "R" : "X") + std::to_string(k.Numero));
            }
    ASSERT_TRUE(EcrireApplication(t.app->automate, t.app->entete, t.dossier / "apres.plw").ok);
    test::Banc relu;
    // A separate bench reads the file back, so nothing from the edited state can leak into the
    // comparison.
    ASSERT_TRUE(LireApplication(relu.app->automate, relu.app->entete, t.dossier / "apres.plw").ok);
    EXPECT_TRUE(relu.app->automate.graf.GrafcetTab == g.GrafcetTab);
    EXPECT_EQ(CoderApplication(relu.app->automate, relu.app->entete), CoderApplication(t.app->automate, t.app->entete));
}

}  // namespace
}  // namespace korvel
