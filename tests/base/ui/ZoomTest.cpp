// The zoom of the Ladder, Grafcet and synoptic windows: the keys and the
// wheel within 100 % to 300 %, the page drawn at twice its coordinates, the
// mouse hitting the same cells and objects, the window grown and given back.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "app/ui/CommandesSynoptique.h"
#include "app/ui/Dialogues.h"
#include "grafcet/ui/FormGrafcet.h"
#include "ladder/ui/FormLadder.h"
#include "synoptic/Catalogue.h"
#include "synoptic/ui/FormSynopt.h"
#include "ui/FixtureUi.h"

namespace korvel {
namespace {

// The main window over a new application, with Grafcet or without.
struct ZoomTest : test::FenetreTest {
    explicit ZoomTest(bool grafcet = false) {
        interactions.remplir = [grafcet](QDialog& d) {
            if (auto* n = dynamic_cast<DlgNouveau*>(&d)) (grafcet ? n->Oui : n->Non)->setChecked(true);
            return true;
        };
        declencher("Nouveau");
    }
    // The zoom keys act in the active window; activation comes through the event loop.
    static void Activer(QWidget* w) {
        w->activateWindow();
        ASSERT_TRUE(test::Attendre([w] { return QApplication::activeWindow() == w; }));
    }
    static void Touche(QWidget* w, Qt::Key k) { QTest::keyClick(w, k, Qt::ControlModifier); }
};

void Molette(QWidget* plan, QPoint point, int angle, Qt::KeyboardModifiers touches = Qt::ControlModifier) {
    QWheelEvent e(point, plan->mapToGlobal(point), {}, {0, angle}, Qt::NoButton, touches, Qt::NoScrollPhase, false);
    QApplication::sendEvent(plan, &e);
}

// The share of the pixels of `a` in one of `couleurs` that `b` shows at k
// times their coordinates (anti-aliased text edges are in no such colour).
double Retrouves(const QImage& a, const QImage& b, int k, std::initializer_list<QRgb> couleurs) {
    int n = 0, vus = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb c = a.pixel(x, y);
            if (std::find(couleurs.begin(), couleurs.end(), c) == couleurs.end()) continue;
            ++n;
            vus += b.pixel(k * x, k * y) == c;
        }
    return n ? static_cast<double>(vus) / n : 0;
}

// The window stays within the screen's free area, its page reachable by scrolling.
void DansLEcran(QWidget* fenetre, QScrollArea* defilement, QSize base) {
    const QRect libre = fenetre->screen()->availableGeometry();
    EXPECT_GT(fenetre->height(), base.height());
    EXPECT_LE(fenetre->frameGeometry().bottom(), libre.bottom());
    EXPECT_LE(fenetre->frameGeometry().right(), libre.right());
    EXPECT_GT(defilement->verticalScrollBar()->maximum(), 0);
}

TEST(Zoom, LesTouchesEtLaMoletteRestentEntreCentEtTroisCents) {
    ZoomTest t;
    t.declencher("Ladder");
    auto* l = qobject_cast<FormLadder*>(t.fenetre->fenetresEditeurs[1]);
    ZoomTest::Activer(l);
    const struct {
        Qt::Key touche;
        int angle, pourcent;
    } cas[] = {
        {Qt::Key_Minus, 0, 100}, {Qt::Key_Plus, 0, 125}, {Qt::Key_Equal, 0, 150}, {Qt::Key_0, 0, 100},
        {{}, 120, 125},          {{}, 60, 125},          {{}, 60, 150},          {{}, -480, 100},
        {{}, 360, 175},          {Qt::Key_Plus, 0, 200}, {Qt::Key_Plus, 0, 225}, {Qt::Key_Plus, 0, 250},
        {Qt::Key_Plus, 0, 275},  {Qt::Key_Plus, 0, 300}, {Qt::Key_Plus, 0, 300}, {{}, 120, 300},
    };
    for (const auto& c : cas) {
        if (c.angle) Molette(l->Plan, {100, 100}, c.angle);
        else ZoomTest::Touche(l, c.touche);
        EXPECT_EQ(l->zoom->Pourcent(), c.pourcent) << c.touche << " " << c.angle;
        EXPECT_EQ(l->Plan->size(), QSize(640, 460) * l->zoom->Facteur());
    }
    // The plain wheel scrolls the page and leaves the zoom.
    Molette(l->Plan, {100, 100}, -120, Qt::NoModifier);
    EXPECT_EQ(l->zoom->Pourcent(), 300);
    EXPECT_GT(l->Defilement->verticalScrollBar()->value(), 0);
}

// A contact and a coil drawn at 100 %, then seen, clicked, dragged and
// entered at 200 %; Ctrl+0 gives back the window and the drawing of 100 %.
TEST(Zoom, LaPageLadderADeuxCentsPourCent) {
    ZoomTest t;
    t.declencher("Ladder");
    auto* l = qobject_cast<FormLadder*>(t.fenetre->fenetresEditeurs[1]);
    ZoomTest::Activer(l);
    const auto centre = [](int x, int y) { return OrigineCase(x, y) + QPoint(30, 0); };
    const auto taper = [&](Qt::Key outil, const char* texte) {
        QTest::keyClick(l, outil);
        QTest::keyClicks(l->Plan->Saisie, QString::fromUtf8(texte));
        QTest::keyClick(l->Plan->Saisie, Qt::Key_Return);
    };
    QTest::mouseClick(l->Plan, Qt::LeftButton, {}, centre(1, 1));
    taper(Qt::Key_F1, "I0,1");
    t.declencher("ToolLadder:Liason totale");
    t.declencher("ToolLadder:Sortie monostable");
    QTest::keyClicks(l->Plan->Saisie, QStringLiteral("O0,1"));
    QTest::keyClick(l->Plan->Saisie, Qt::Key_Return);
    QTest::mouseClick(l->Plan, Qt::LeftButton, {}, centre(1, 1));
    const QImage cent = l->Plan->grab().toImage();
    QTest::keyClick(l, Qt::Key_F1);
    const QRect champ = l->Plan->Saisie->geometry();
    QTest::keyClick(l->Plan->Saisie, Qt::Key_Escape);

    for (int k = 0; k < 4; ++k) ZoomTest::Touche(l, Qt::Key_Plus);
    ASSERT_EQ(l->zoom->Pourcent(), 200);
    const QImage deux = l->Plan->grab().toImage();
    deux.save(QStringLiteral("zoom-ladder-200.png"));
    ASSERT_EQ(deux.size(), QSize(1280, 920));
    const QRgb objets = cent.pixel(3, 200), curseur = qRgb(0, 0, 0);
    EXPECT_EQ(deux.pixel(6, 400), objets);      // the left rail
    EXPECT_EQ(deux.pixel(24, 110), curseur);    // the wedge at (12, 55)
    EXPECT_GT(Retrouves(cent, deux, 2, {objets, curseur}), 0.99);
    DansLEcran(l, l->Defilement, {690, 460});

    // Clicks at twice a cell's point land on that cell.
    for (const QPoint c : {QPoint(3, 2), QPoint(10, 5), QPoint(7, 4), QPoint(1, 1)}) {
        QTest::mouseClick(l->Plan, Qt::LeftButton, {}, centre(c.x(), c.y()) * 2);
        EXPECT_EQ(QPoint(t.app->editeur.CurseurX, t.app->editeur.CurseurY), c);
    }
    // The entry field opens over its cell at the zoom.
    QTest::keyClick(l, Qt::Key_F1);
    EXPECT_EQ(l->Plan->Saisie->geometry(), QRect(champ.topLeft() * 2, champ.size() * 2));
    QTest::keyClick(l->Plan->Saisie, Qt::Key_Escape);
    // The contact dragged from (1, 1) to (4, 3).
    QTest::mousePress(l->Plan, Qt::LeftButton, {}, centre(1, 1) * 2);
    QTest::mouseMove(l->Plan, centre(2, 2) * 2);
    QTest::mouseMove(l->Plan, centre(4, 3) * 2);
    QTest::mouseRelease(l->Plan, Qt::LeftButton, {}, centre(4, 3) * 2);
    const TPageLadder& page = t.app->automate.progs.ProgMaitre.Page(1);
    EXPECT_EQ(page.Case(4, 3).Operande.vue(), "I0,1");
    EXPECT_NE(page.Case(1, 1).Type, ContactOuvert);
    QTest::mousePress(l->Plan, Qt::LeftButton, {}, centre(4, 3) * 2);
    QTest::mouseMove(l->Plan, centre(2, 2) * 2);
    QTest::mouseMove(l->Plan, centre(1, 1) * 2);
    QTest::mouseRelease(l->Plan, Qt::LeftButton, {}, centre(1, 1) * 2);
    ASSERT_EQ(page.Case(1, 1).Operande.vue(), "I0,1");

    ZoomTest::Touche(l, Qt::Key_0);
    EXPECT_EQ(l->zoom->Pourcent(), 100);
    EXPECT_EQ(l->Plan->size(), QSize(640, 460));
    EXPECT_EQ(l->size(), QSize(690, 460));
    EXPECT_EQ(l->Plan->grab().toImage(), cent);
}

TEST(Zoom, LaPageGrafcetADeuxCentsPourCent) {
    ZoomTest t(true);
    t.declencher("Grafcet");
    auto* g = qobject_cast<FormGrafcet*>(t.fenetre->fenetresEditeurs[2]);
    ZoomTest::Activer(g);
    const auto centre = [](int c, int r) { return OrigineGrafcet(c, r) + QPoint(11, 14); };
    QTest::mouseClick(g->Plan, Qt::LeftButton, {}, centre(1, 2));
    g->Commande(GrafEtapeInitiale);
    g->Commande(GrafTransition);
    g->Commande(GrafEtape);
    // Where clicks at 100 % put the cursor, over the grid, on its edge and outside it.
    const QPoint points[] = {centre(5, 7), centre(2, 3), centre(10, 14), {5, 5}, {639, 459}, {300, 200}};
    std::vector<QPoint> curseurs;
    const auto curseur = [&] { return QPoint(t.app->editeurGrafcet.curseurC, t.app->editeurGrafcet.curseurR); };
    for (const QPoint p : points) {
        QTest::mouseClick(g->Plan, Qt::LeftButton, {}, p);
        curseurs.push_back(curseur());
    }
    QTest::mouseClick(g->Plan, Qt::LeftButton, {}, centre(1, 2));
    const QImage cent = g->Plan->grab().toImage();
    EXPECT_EQ(g->size(), QSize(690, 460));

    ZoomTest::Touche(g, Qt::Key_Equal);
    ZoomTest::Touche(g, Qt::Key_Plus);
    Molette(g->Plan, centre(3, 3), 360);
    ASSERT_EQ(g->zoom->Pourcent(), 225);
    ZoomTest::Touche(g, Qt::Key_Minus);
    const QImage deux = g->Plan->grab().toImage();
    ASSERT_EQ(deux.size(), QSize(1280, 920));
    const QRgb objets = cent.pixel(OrigineGrafcet(1, 2) + QPoint(0, 14));
    EXPECT_EQ(deux.pixel((OrigineGrafcet(1, 2) + QPoint(0, 14)) * 2), objets);
    EXPECT_GT(Retrouves(cent, deux, 2, {objets, qRgb(0, 0, 0)}), 0.99);
    DansLEcran(g, g->Defilement, {690, 460});

    for (std::size_t i = 0; i < std::size(points); ++i) {
        QTest::mouseClick(g->Plan, Qt::LeftButton, {}, points[i] * 2 + QPoint(1, 1));
        EXPECT_EQ(curseur(), curseurs[i]) << i;
    }
    // Step 1 dragged from (1, 4) to (3, 6).
    QTest::mousePress(g->Plan, Qt::LeftButton, {}, centre(1, 4) * 2);
    QTest::mouseMove(g->Plan, centre(2, 5) * 2);
    QTest::mouseMove(g->Plan, centre(3, 6) * 2);
    QTest::mouseRelease(g->Plan, Qt::LeftButton, {}, centre(3, 6) * 2);
    const auto& k = [&](int c, int r) { return t.app->automate.graf.Case(t.app->editeurGrafcet.PageGrafcet, c, r); };
    EXPECT_EQ(k(3, 6).Nature, Etape);
    EXPECT_EQ(k(1, 4).Nature, GrafVide);

    ZoomTest::Touche(g, Qt::Key_0);
    EXPECT_EQ(g->Plan->size(), QSize(640, 460));
    EXPECT_EQ(g->size(), QSize(690, 460));
}

// A carriage laid in the editor, seen at 200 %: the static snapshot drawn
// again at the scale, the carriage picked and dragged at twice its place.
TEST(Zoom, LeSynoptiqueADeuxCentsPourCent) {
    ZoomTest t;
    auto* c = t.fenetre->findChild<CommandesSynoptique*>();
    FormSynopt* f = c->Fenetre;
    c->Nouveau();
    c->Editeur();
    f->Catalogue->Types->setCurrentIndex(3);
    f->Catalogue->Nouveau();
    const Synoptique& s = t.app->synoptique;
    ASSERT_EQ(s.DernierObjet, 0);
    ASSERT_EQ(s.Objets[0].TypeObjet, objet::Chariot);
    // In red, 90 wide at (100, 200), with its end sensors I0,10 and I0,13.
    const std::pair<Champ, const char*> champs[] = {{Champ::Couleur, "3"},    {Champ::PosY, "200"},
                                                    {Champ::Taille, "90"},    {Champ::Adresse3, "10"},
                                                    {Champ::Adresse4, "13"}};
    for (const auto& [champ, texte] : champs) ChangerChamp(f->Contexte(), 0, champ, texte);
    f->Redessiner();
    f->move(300, 200);  // the zoomed window moves back into the screen
    f->Catalogue->move(1000, 0);
    f->Proprietes->move(1000, 400);
    const QImage cent = f->Plan->grab().toImage();
    EXPECT_EQ(f->size(), QSize(640, 480));

    ZoomTest::Activer(f);
    Molette(f->Plan, {100, 100}, 480);
    ASSERT_EQ(f->zoom->Pourcent(), 200);
    // The point under the pointer stays there: (100, 100) is now at (200, 200).
    EXPECT_EQ(f->Defilement->horizontalScrollBar()->value(), 100);
    EXPECT_EQ(f->Defilement->verticalScrollBar()->value(), 100);
    const QImage deux = f->Plan->grab().toImage();
    deux.save(QStringLiteral("zoom-synoptique-200.png"));
    ASSERT_EQ(deux.size(), QSize(1280, 960));
    EXPECT_EQ(f->dessin.Statique().size(), QSize(1280, 960));  // drawn again, not stretched
    const QRgb rouge = qRgb(255, 0, 0);
    EXPECT_EQ(cent.pixel(112, 190), rouge);
    EXPECT_EQ(deux.pixel(224, 380), rouge);
    EXPECT_GT(Retrouves(cent, deux, 2, {rouge}), 0.97);  // the sensors' circles are drawn again
    EXPECT_EQ(f->Photo().size(), QSize(1280, 960));  // the printout takes the whole picture
    DansLEcran(f, f->Defilement, {640, 480});
    EXPECT_LT(f->frameGeometry().top(), 200);

    // Picked at twice its place and dragged to twice (250, 300).
    QTest::mouseMove(f->Plan, QPoint(260, 440));
    EXPECT_EQ(s.ObjetSurvole, 0);
    QTest::mousePress(f->Plan, Qt::LeftButton, {}, QPoint(260, 440));
    QTest::mouseMove(f->Plan, QPoint(500, 600));
    QTest::mouseRelease(f->Plan, Qt::LeftButton, {}, QPoint(500, 600));
    EXPECT_EQ(s.Objets[0].PosX, 250);
    EXPECT_EQ(s.Objets[0].PosY, 300);
    EXPECT_EQ(f->Proprietes->Champs[4]->text(), "250");

    ZoomTest::Touche(f, Qt::Key_0);
    EXPECT_EQ(f->size(), QSize(640, 480));
    EXPECT_EQ(f->Plan->size(), QSize(640, 480));
    EXPECT_EQ(f->dessin.Statique().size(), QSize(640, 480));
}

}  // namespace
}  // namespace korvel
