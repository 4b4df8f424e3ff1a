#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <vector>

#include "app/ui/Dialogues.h"
#include "files/FichierApplication.h"
#include "grafcet/ui/FormGrafcet.h"
#include "ladder/ui/FormLadder.h"
#include "ui/FixtureUi.h"

namespace korvel {
namespace {

using M = MessagesEnregistres::Message;

// The main window with a new application with Grafcet and the chart editor entered.
struct GrafcetTest : test::FenetreTest {
    FormGrafcet* f;
    // The number typed in the next number dialog; empty keeps what it proposes.
    QString numero;
    QString titre, propose;
    bool annuler = false;

    GrafcetTest() {
        interactions.remplir = [this](QDialog& d) {
            if (auto* n = dynamic_cast<DlgNouveau*>(&d)) n->Oui->setChecked(true);
            if (auto* e = dynamic_cast<DialogueEquation*>(&d)) {
                titre = e->windowTitle();
                propose = e->Champ->text();
                if (!numero.isEmpty()) e->Champ->setText(numero);
                numero.clear();
                if (annuler) return annuler = false;
            }
            return true;
        };
        declencher("Nouveau");
        declencher("Grafcet");
        f = qobject_cast<FormGrafcet*>(fenetre->fenetresEditeurs[2]);
    }
    static QPoint centre(int c, int r) { return OrigineGrafcet(c, r) + QPoint(11, 14); }
    void cliquer(int c, int r) { QTest::mouseClick(f->Plan, Qt::LeftButton, {}, centre(c, r)); }
    void bouton(const char* nom, const char* n = "") {
        numero = QString::fromUtf8(n);
        declencher((std::string("ToolGrafcet:") + nom).c_str());
    }
    void glisser(QPoint de, QPoint vers) {
        QTest::mousePress(f->Plan, Qt::LeftButton, {}, de);
        QTest::mouseMove(f->Plan, (de + vers) / 2);
        QTest::mouseMove(f->Plan, vers);
        QTest::mouseRelease(f->Plan, Qt::LeftButton, {}, vers);
    }
    const TCaseGrafcet& k(int c, int r) { return app->automate.graf.Case(app->editeurGrafcet.PageGrafcet, c, r); }
    QPoint curseur() const { return {app->editeurGrafcet.curseurC, app->editeurGrafcet.curseurR}; }
    bool actif(const char* nom) { return action((std::string("ToolGrafcet:") + nom).c_str())->isEnabled(); }
    QColor pixel(QPoint p) { return f->Plan->grab().toImage().pixelColor(p); }
    bool dit(M::Genre genre, const char* texte) {
        for (const M& m : messages.liste)
            if (m.genre == genre && m.texte == texte) return true;
        return false;
    }
};

// The Ladder window of a step's or transition's page: a contact on an unused
// bit, a link to the coil column and, for a step, an output coil.
void EcrirePage(GrafcetTest& t, FormLadder* l, const char* sortie) {
    QTest::mouseClick(l->Plan, Qt::LeftButton, {}, OrigineCase(1, 1) + QPoint(30, 0));
    QTest::keyClick(l, Qt::Key_F2);
    QLineEdit* s = l->Plan->Saisie;
    ASSERT_TRUE(s->isVisible());
    QTest::keyClicks(s, QStringLiteral("B50"));
    QTest::keyClick(s, Qt::Key_Return);
    t.declencher("ToolLadder:Liason totale");
    if (!*sortie) return;
    t.declencher("ToolLadder:Sortie monostable");
    QTest::keyClicks(s, QString::fromUtf8(sortie));
    QTest::keyClick(s, Qt::Key_Return);
}

TEST(FormGrafcet, DessinerUnCycleLeModifierEtLeVoirTourner) {
    GrafcetTest t;
    ASSERT_NE(t.f, nullptr);
    EXPECT_TRUE(t.f->isVisible());
    EXPECT_EQ(t.f->windowTitle(), "Page Grafcet");
    EXPECT_TRUE(t.fenetre->ToolGrafcet->isVisible());
    EXPECT_EQ(t.fenetre->message1->text(), "PROG MAST  CHART");
    EXPECT_EQ(t.fenetre->Message2->text(), "LOCAL");
    // Row 1 offers "Vien de" only; a step row the steps and not the transition.
    EXPECT_EQ(t.curseur(), QPoint(1, 1));
    EXPECT_TRUE(t.actif("Vien de"));
    EXPECT_FALSE(t.actif("Etape"));
    EXPECT_FALSE(t.actif("Saut vers"));
    t.bouton("Vien de", "2");
    EXPECT_EQ(t.titre, "Etape de depart du saut");
    EXPECT_EQ(t.k(1, 1).Nature, VientDe);
    EXPECT_EQ(t.curseur(), QPoint(1, 2));
    EXPECT_TRUE(t.actif("Etape") && t.actif("Divergence ET") && t.actif("Convergence OU"));
    EXPECT_FALSE(t.actif("Réceptivité") || t.actif("Vien de") || t.actif("Divergence OU"));
    t.cliquer(3, 1);
    t.bouton("Vien de", "6");
    // An OR convergence over step 0, which gets its proposed number.
    t.cliquer(1, 2);
    t.bouton("Convergence OU");
    t.bouton("Convergence OU");
    EXPECT_EQ(t.curseur(), QPoint(3, 2));
    t.cliquer(1, 2);
    t.bouton("Etape Initiale");
    EXPECT_EQ(t.titre, "Identification etape ");
    EXPECT_EQ(t.propose, "0");
    EXPECT_EQ(t.k(1, 2).Nature, EtapeInitiale);
    EXPECT_EQ(t.curseur(), QPoint(1, 3));
    // An OR divergence below it, its two transitions by the toolbar and the popup.
    t.bouton("Divergence OU");
    t.bouton("Divergence OU");
    t.cliquer(1, 3);
    t.bouton("Réceptivité");
    t.cliquer(3, 3);
    QMenu* menu = t.f->MenuContextuel();
    QStringList textes;
    for (QAction* a : menu->actions()) textes << a->text();
    EXPECT_EQ(textes, QStringList({"Receptivité", "Viens de", "Liason", "Div. OU", "Conv. ET", "Effacer"}));
    menu->actions()[0]->trigger();
    delete menu;
    EXPECT_EQ(t.k(3, 3).Nature, Transition);
    // Left branch: an AND divergence to steps 1 and 2, an AND convergence, a jump to 0.
    t.cliquer(1, 4);
    t.bouton("Divergence ET");
    t.cliquer(1, 4);
    t.bouton("Etape");
    EXPECT_EQ(t.propose, "1");
    t.cliquer(2, 4);
    t.bouton("Etape");
    t.cliquer(1, 5);
    t.bouton("Convergence ET");
    t.cliquer(1, 5);
    t.bouton("Réceptivité");
    t.bouton("Saut vers", "0");
    EXPECT_EQ(t.titre, "Etape d'arrivée du saut");
    EXPECT_EQ(t.k(1, 6).Nature, SautVers);
    // Right branch: step 3 placed aside and dragged under its transition.
    t.cliquer(6, 4);
    t.bouton("Etape");
    EXPECT_EQ(t.k(6, 4).Numero, 3);
    t.glisser(t.centre(6, 4), t.centre(3, 5));  // over an odd row it stays at its cell
    EXPECT_EQ(t.k(6, 4).Nature, Etape);
    t.glisser(t.centre(6, 4), t.centre(3, 4));
    EXPECT_EQ(t.k(6, 4).Nature, GrafVide);
    EXPECT_EQ(t.k(3, 4).Numero, 3);
    EXPECT_EQ(t.curseur(), QPoint(3, 4));
    t.cliquer(3, 5);
    t.bouton("Réceptivité");
    t.bouton("Saut vers", "0");
    // "Effacer" of the Edit menu erases the element at the cursor.
    t.cliquer(5, 2);
    t.bouton("Etape", "9");
    t.cliquer(5, 2);
    t.declencher("Effacer");
    EXPECT_EQ(t.k(5, 2).Nature, GrafVide);
    // The line buttons' "Effacer" removes the segment at the cursor.
    t.cliquer(5, 4);
    t.bouton("Divergence ET");
    EXPECT_EQ(t.k(6, 4).LiaisonGauche, 1);
    t.cliquer(5, 4);
    t.action("ToolGrafcet:Convergence OU")->menu()->actions().at(0)->trigger();
    EXPECT_EQ(t.k(5, 4).LiaisonDroite, 0);
    EXPECT_EQ(t.k(6, 4).LiaisonGauche, 0);
    // Refusals change nothing: an occupied cell, a number out of range, "Annuler".
    const auto avant = t.app->automate.graf.GrafcetTab;
    t.cliquer(3, 3);
    t.bouton("Réceptivité");
    EXPECT_TRUE(t.dit(M::Statut, " PLACE INSUFFISANTE "));
    EXPECT_EQ(t.curseur(), QPoint(3, 3));
    t.cliquer(5, 2);
    t.bouton("Etape", "50");
    EXPECT_TRUE(t.dit(M::Erreur, "N° hors limite"));
    t.annuler = true;
    t.bouton("Etape", "7");
    t.glisser(t.centre(3, 4), t.centre(1, 4));  // onto step 1
    EXPECT_TRUE(t.dit(M::Alerte, "Emplacement non disponible"));
    EXPECT_TRUE(t.app->automate.graf.GrafcetTab == avant);
    QTest::keyClick(t.f, Qt::Key_Delete);  // keys do nothing
    EXPECT_TRUE(t.app->automate.graf.GrafcetTab == avant);

    // Step 1's page by a double click: an action on it.
    QTest::mouseDClick(t.f->Plan, Qt::LeftButton, {}, t.centre(1, 4));
    auto* etape = qobject_cast<FormLadder*>(t.fenetre->fenetresEditeurs[3]);
    ASSERT_TRUE(etape->isVisible());
    EXPECT_EQ(etape->windowTitle(), "Page Etape");
    EXPECT_TRUE(t.fenetre->ToolLadder->isVisible());
    EXPECT_EQ(t.app->editeur.SectionEdition, 3);
    EXPECT_EQ(t.app->editeur.Page(), t.k(1, 4).PageReseau);
    EXPECT_FALSE(t.action("ToolLadder:Nouvelle page")->isEnabled());
    EXPECT_FALSE(t.action("Ajouter page")->isEnabled());
    EXPECT_FALSE(t.action("Supprimer page")->isEnabled());
    EcrirePage(t, etape, "O0,1");
    // Transition 1's receptivity always true.
    QTest::mouseDClick(t.f->Plan, Qt::LeftButton, {}, t.centre(1, 3));
    auto* recept = qobject_cast<FormLadder*>(t.fenetre->fenetresEditeurs[4]);
    ASSERT_TRUE(recept->isVisible());
    EXPECT_EQ(t.app->editeur.SectionEdition, 4);
    EcrirePage(t, recept, "");
    // Closing the page returns to the chart.
    recept->close();
    EXPECT_EQ(t.app->editeur.SectionEdition, 2);
    EXPECT_TRUE(t.fenetre->ToolGrafcet->isVisible());

    // Saved, reloaded on line, run: the token leaves step 0 for steps 1 and 2.
    t.interactions.aEnregistrer = QString::fromStdString((t.dossier / "cycle.plw").string());
    t.declencher("Enregistrer");
    ASSERT_TRUE(std::filesystem::copy_file(t.dossier / "cycle.plw", t.dossier / "PL7API.MEM"));
    t.declencher("Connecter");
    ASSERT_TRUE(t.app->Connecte);
    EXPECT_TRUE(t.app->automate.graf.GrafcetTab == avant);
    t.declencher("Sequentiel");
    t.declencher("Run");
    ASSERT_TRUE(t.app->automate.mem.EnRun);
    const auto& etapes = t.app->automate.mem.Etapes;
    ASSERT_TRUE(test::Attendre([&] { return etapes[1].Actif && etapes[2].Actif && !etapes[0].Actif; }));
    ASSERT_TRUE(test::Attendre([&] { return t.app->automate.mem.Sorties[1] == 1; }));
    const QColor jaune(255, 255, 0), blanc(Qt::white);
    const auto remplissage = [](int c, int r) { return OrigineGrafcet(c, r) + QPoint(10, 14); };
    const auto verifier = [&] {
        EXPECT_EQ(t.pixel(remplissage(1, 4)), jaune);
        EXPECT_EQ(t.pixel(remplissage(2, 4)), jaune);
        EXPECT_EQ(t.pixel(remplissage(1, 2)), blanc);
        EXPECT_EQ(t.pixel(remplissage(3, 4)), blanc);
        // Transition 1's receptivity holds: its bar in the active colour.
        EXPECT_EQ(t.pixel(OrigineGrafcet(1, 3) + QPoint(8, 15)), jaune);
    };
    verifier();
    // The scan indicator at the foot of the page.
    const QImage image = t.f->Plan->grab().toImage().copy(8, 428, 80, 16);
    EXPECT_TRUE(std::any_of(image.constBits(), image.constBits() + image.sizeInBytes(), [](uchar o) { return o != 0xFF; }));
    t.f->Plan->grab().save(QStringLiteral("page-grafcet-run.png"));
    // STOP keeps the last states shown and gives the chart its cursor back.
    t.declencher("Stop");
    verifier();
    EXPECT_EQ(t.app->editeur.SectionEdition, 2);
    EXPECT_EQ(t.pixel(QPoint(19, 30)), QColor(Qt::black));
}

// Going to the chart commits what was being typed in the Ladder window.
TEST(FormGrafcet, LActivationValideLaSaisieLadder) {
    GrafcetTest t;
    t.declencher("Ladder");
    auto* ladder = qobject_cast<FormLadder*>(t.fenetre->fenetresEditeurs[1]);
    QTest::mouseClick(ladder->Plan, Qt::LeftButton, {}, OrigineCase(1, 1) + QPoint(30, 0));
    QTest::keyClick(ladder, Qt::Key_F1);
    QTest::keyClicks(ladder->Plan->Saisie, QStringLiteral("I0,3"));
    EXPECT_TRUE(t.fenetre->ToolLadder->isVisible());
    t.f->activateWindow();
    ASSERT_TRUE(test::Attendre([&] { return t.app->editeur.SectionEdition == 2; }));
    EXPECT_FALSE(ladder->saisieEnCours);
    EXPECT_EQ(t.app->automate.progs.ProgMaitre.Page(1).Case(1, 1).Operande.vue(), "I0,3");
    EXPECT_TRUE(t.fenetre->ToolGrafcet->isVisible());
    EXPECT_EQ(t.fenetre->message1->text(), "PROG MAST  CHART");
}

// The drawing against the chart's geometry: the frame, each symbol, the cursor.
TEST(FormGrafcet, DessinALaGeometrieDuGrafcet) {
    GrafcetTest t;
    Grafcet& g = t.app->automate.graf;
    g.Case(1, 2, 4) = {Etape, 12};
    g.Case(1, 3, 4) = {EtapeInitiale, 3};
    g.Case(1, 2, 5) = {Transition, 1};
    g.Case(1, 4, 6) = {VientDe, 3};
    g.Case(1, 5, 6) = {SautVers, 3};
    g.Case(1, 2, 8) = {GrafVide, 0, 0, 1, 0, 1};
    g.Case(1, 5, 10) = {GrafVide, 0, 0, 1, 0, 0};
    t.app->editeurGrafcet.curseurC = 7;
    t.app->editeurGrafcet.curseurR = 12;
    t.f->Rafraichir();
    const QImage image = t.f->Plan->grab().toImage();
    image.save(QStringLiteral("page-grafcet-geometrie.png"));
    const QColor bleu(0, 0, 255), blanc(Qt::white);
    const struct {
        int c, r, dx, dy;
        bool trace;
    } points[] = {
        // step: lines above and below, the square's sides, its empty inside
        {2, 4, 11, 0, true}, {2, 4, 11, 7, true}, {2, 4, 4, 14, true}, {2, 4, 16, 14, true}, {2, 4, 10, 8, true},
        {2, 4, 10, 20, true}, {2, 4, 10, 14, false}, {2, 4, 17, 14, false}, {2, 4, 11, 29, true},
        // initial step: the inner square
        {3, 4, 6, 14, true}, {3, 4, 14, 14, true}, {3, 4, 10, 14, false},
        // transition: the bar from x+8 to x+14
        {2, 5, 8, 15, true}, {2, 5, 14, 15, true}, {2, 5, 15, 15, false}, {2, 5, 7, 15, false},
        // arrows: "Viens de" line from y+19, "Saut vers" to y+20, the chevron's tip at (x+10, y+21)
        {4, 6, 11, 25, true}, {4, 6, 7, 15, true}, {4, 6, 16, 17, true}, {5, 6, 11, 3, true}, {5, 6, 11, 22, false},
        // double line from x+9 to x+73, at y and y+2; single from x+11 to x+71
        {2, 8, 9, 0, true}, {2, 8, 73, 0, true}, {2, 8, 73, 2, true}, {2, 8, 40, 1, false}, {2, 8, 8, 0, false},
        {5, 10, 11, 0, true}, {5, 10, 71, 0, true}, {5, 10, 72, 0, false}, {5, 10, 40, 2, false},
    };
    for (const auto& p : points) {
        const QPoint q = OrigineGrafcet(p.c, p.r) + QPoint(p.dx, p.dy);
        EXPECT_EQ(image.pixelColor(q), p.trace ? bleu : blanc) << p.c << "," << p.r << " +" << p.dx << "," << p.dy;
    }
    // The frame: the rule, the margin, the column and step-row ticks.
    for (QPoint q : {QPoint(5, 25), QPoint(635, 25), QPoint(505, 425), QPoint(28, 30), QPoint(448, 28), QPoint(1, 59),
                     QPoint(6, 349)})
        EXPECT_EQ(image.pixelColor(q), bleu) << q.x() << "," << q.y();
    EXPECT_EQ(image.pixelColor(QPoint(1, 88)), blanc);
    // The cursor wedge, left of the cell, in STOP.
    EXPECT_EQ(image.pixelColor(QPoint(6 * 60 + 19, 11 * 29 + 30)), QColor(Qt::black));
    // The cell under the pointer is the one whose symbol is there.
    const struct {
        QPoint point, cellule;
    } cases[] = {{{30, 14}, {1, 1}}, {{29, 20}, {0, 1}}, {{100, 13}, {2, 0}}, {{89, 42}, {1, 1}}, {{90, 43}, {2, 2}},
                 {{510, 419}, {9, 14}}, {{200, 420}, {3, 15}}};
    for (const auto& k : cases) EXPECT_EQ(CaseGrafcetSous(k.point), k.cellule) << k.point.x() << "," << k.point.y();
}

// Step and receptivity pages belong to the chart by their place: neither the
// menu nor the popup inserts or deletes one, so every link keeps its page.
TEST(FormGrafcet, LesPagesDesEtapesNeBougentPas) {
    GrafcetTest t;
    for (int r : {2, 4, 6}) {
        t.cliquer(1, r);
        t.bouton("Etape");
        t.bouton("Réceptivité");
    }
    QTest::mouseDClick(t.f->Plan, Qt::LeftButton, {}, t.centre(1, 4));
    auto* etape = qobject_cast<FormLadder*>(t.fenetre->fenetresEditeurs[3]);
    ASSERT_EQ(t.app->editeur.SectionEdition, 3);
    t.declencher("Supprimer page");
    t.declencher("Ajouter page");
    QMenu* menu = etape->MenuContextuel();
    for (QAction* a : menu->actions())
        if (a->text() == "Ajouter une page" || a->text() == "Supprimer une page") {
            EXPECT_FALSE(a->isEnabled());
            a->trigger();
        }
    delete menu;
    const auto& progs = t.app->automate.progs;
    for (int r = 2; r <= 7; ++r) {
        const TCaseGrafcet& k = t.k(1, r);
        const bool etape = k.Nature == Etape;
        const TProgLadder& store = progs.Store(etape ? Magasin::Etapes : Magasin::Recept);
        EXPECT_EQ(store.Page(k.PageReseau).Label.vue(), (etape ? "X" : "R") + std::to_string(k.Numero)) << r;
    }
}

// Chart edits undone one by one with Ctrl+Z, the step pages they made
// with them, a drag being one step; Ctrl+Y redoes them.
TEST(FormGrafcet, EditionsAnnuleesEtRetablies) {
    GrafcetTest t;
    const auto octets = [&] { return CoderApplication(t.app->automate, t.app->entete); };
    std::vector<std::vector<std::uint8_t>> etats{octets()};
    const std::function<void()> gestes[] = {
        [&] { t.cliquer(1, 2), t.bouton("Etape Initiale"); },
        [&] { t.cliquer(1, 3), t.bouton("Réceptivité"); },
        [&] { t.cliquer(4, 4), t.bouton("Etape"); },
        [&] { t.glisser(t.centre(4, 4), t.centre(1, 4)); },
    };
    for (const auto& geste : gestes) {
        geste();
        ASSERT_NE(octets(), etats.back());
        etats.push_back(octets());
    }
    ASSERT_EQ(t.k(1, 4).Nature, Etape);
    for (std::size_t k = etats.size() - 1; k-- > 0;) {
        QTest::keyClick(t.f, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(octets(), etats[k]) << "pas " << k;
    }
    for (std::size_t k = 1; k < etats.size(); ++k) {
        QTest::keyClick(t.f, Qt::Key_Y, Qt::ControlModifier);
        ASSERT_EQ(octets(), etats[k]) << "pas " << k;
    }
    // The proposed numbers follow the chart.
    EXPECT_EQ(t.app->editeurGrafcet.EtapeSuivante, 2);
}

}  // namespace
}  // namespace korvel
