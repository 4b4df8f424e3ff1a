#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "app/ui/Dialogues.h"
#include "ladder/Editeur.h"
#include "files/FichierApplication.h"
#include "ladder/ui/FormLadder.h"
#include "runtime/Scan.h"
#include "ui/FixtureUi.h"

namespace korvel {
namespace {

using M = MessagesEnregistres::Message;

// The main window with a new application without Grafcet and the Ladder editor entered.
struct EditeurTest : test::FenetreTest {
    FormLadder* ladder;
    EditeurTest() {
        interactions.remplir = [](QDialog& d) {
            if (auto* n = dynamic_cast<DlgNouveau*>(&d)) n->Non->setChecked(true);
            return true;
        };
        declencher("Nouveau");
        declencher("Ladder");
        ladder = qobject_cast<FormLadder*>(fenetre->fenetresEditeurs[1]);
        ladder->activateWindow();
        (void)QTest::qWaitForWindowActive(ladder);
    }
    QPoint centre(int x, int y) { return OrigineCase(x, y) + QPoint(30, 0); }
    void cliquer(int x, int y) { QTest::mouseClick(ladder->Plan, Qt::LeftButton, {}, centre(x, y)); }
    // Types a text in the entry field and presses Enter, as a student would.
    void taper(const char* texte) {
        QLineEdit* s = ladder->Plan->Saisie;
        ASSERT_TRUE(s->isVisible());
        s->selectAll();
        QTest::keyClicks(s, QString::fromUtf8(texte));
        QTest::keyClick(s, Qt::Key_Return);
    }
    const TCaseLadder& c(int x, int y) { return app->automate.progs.ProgMaitre.Page(1).Case(x, y); }
    void bouton(const char* nom) { declencher((std::string("ToolLadder:") + nom).c_str()); }
};

TEST(FormLadder, DessinerUnBarreauAuClavierEtALaSouris) {
    EditeurTest t;
    EXPECT_EQ(t.ladder->windowTitle(), "Page Ladder");
    EXPECT_EQ(t.fenetre->Message2->text(), "1/1");
    t.cliquer(1, 1);
    QTest::keyClick(t.ladder, Qt::Key_F1);
    t.taper("i0,1");  // upper case as it is typed
    EXPECT_EQ(t.c(1, 1).Operande.vue(), "I0,1");
    EXPECT_EQ(t.app->editeur.CurseurX, 2);
    EXPECT_TRUE(t.action("ToolLadder:Contact NO")->isEnabled());
    EXPECT_FALSE(t.action("ToolLadder:Sortie monostable")->isEnabled());
    t.bouton("Liason totale");
    EXPECT_EQ(t.c(9, 1).Type, LiaisonH);
    // In the coil column the toolbar offers the coils and vertical links only.
    EXPECT_FALSE(t.action("ToolLadder:Contact NO")->isEnabled());
    EXPECT_TRUE(t.action("ToolLadder:Sortie monostable")->isEnabled());
    EXPECT_TRUE(t.action("ToolLadder:Liaison verticale")->isEnabled());
    EXPECT_FALSE(t.action("ToolLadder:Opération")->isEnabled());
    t.bouton("Sortie monostable");
    t.taper("O0,2");
    EXPECT_EQ(t.c(10, 1).Type, Bobine);
    // A timer on row 2 with its dialog, a counter beside it.
    t.cliquer(1, 2);
    QTest::keyClick(t.ladder, Qt::Key_F2);
    t.taper("B3");
    t.bouton("Temporisateur");
    t.taper("T1");
    EXPECT_EQ(t.c(2, 2).Type, TempoTete);
    t.interactions.remplir = [](QDialog& d) {
        auto& f = dynamic_cast<FormTempo&>(d);
        EXPECT_EQ(f.windowTitle(), "Pararmètre temporisation");
        f.Edit1->setText("25");
        f.RadioButton2->setChecked(true);
        return true;
    };
    QTest::mouseDClick(t.ladder->Plan, Qt::LeftButton, {}, t.centre(2, 2));
    EXPECT_EQ(t.c(2, 2).Preset, 25);
    EXPECT_EQ(t.c(2, 2).Info, 'C');
    EXPECT_EQ(t.app->automate.mem.ParamTempos[1].Preset, 25);
    t.cliquer(4, 2);
    t.bouton("Compteur");
    t.taper("C2");
    EXPECT_EQ(t.c(4, 5).Type, CompteurCD);
    // A refused address shows its box and leaves the cell empty.
    t.cliquer(10, 5);
    t.bouton("Sortie monostable");
    t.taper("I0,9");
    EXPECT_EQ(t.c(10, 5).Type, CaseVide);
    EXPECT_EQ(t.messages.liste.back(), (M{M::Erreur, "adrsse invalide"}));
    // The field stays open on the text, selected; Esc closes it without change.
    EXPECT_TRUE(t.ladder->Plan->Saisie->isVisible());
    EXPECT_EQ(t.ladder->Plan->Saisie->selectedText(), "I0,9");
    QTest::keyClick(t.ladder->Plan->Saisie, Qt::Key_Escape);
    EXPECT_FALSE(t.ladder->Plan->Saisie->isVisible());
    EXPECT_FALSE(t.app->editeur.SaisieOuverte);
    EXPECT_EQ(t.c(10, 5).Type, CaseVide);
    // A typo in a re-entered contact keeps the contact.
    QTest::mouseDClick(t.ladder->Plan, Qt::LeftButton, {}, t.centre(1, 1));
    t.taper("SY99");
    EXPECT_EQ(t.c(1, 1).Operande.vue(), "I0,1");
    QTest::keyClick(t.ladder->Plan->Saisie, Qt::Key_Escape);
    // Dragging the contact of row 1 onto row 5.
    QTest::mousePress(t.ladder->Plan, Qt::LeftButton, {}, t.centre(1, 1));
    QTest::mouseMove(t.ladder->Plan, t.centre(1, 3));
    QTest::mouseMove(t.ladder->Plan, t.centre(1, 5));
    QTest::mouseRelease(t.ladder->Plan, Qt::LeftButton, {}, t.centre(1, 5));
    EXPECT_EQ(t.c(1, 5).Operande.vue(), "I0,1");
    EXPECT_EQ(t.c(1, 1).Type, CaseVide);
    t.ladder->Plan->grab().save(QStringLiteral("page-ladder-stop.png"));
}

TEST(FormLadder, LettreDEntreeTapeeEnMinuscule) {
    EditeurTest t;
    t.cliquer(1, 1);
    t.bouton("Contact NO");
    t.taper("i0,0");
    t.bouton("Liason totale");
    t.bouton("Sortie monostable");
    t.taper("o0,1");
    t.cliquer(1, 2);
    t.bouton("Contact NO");
    t.taper("b");
    // The key letter typed last in lower case is taken in upper case.
    EXPECT_EQ(t.c(1, 2).Operande.vue(), "I0,1");
    EXPECT_TRUE(t.messages.liste.empty());
}

// Block texts stay inside their frames, the counter shows its three output
// stubs, a compare block's equation sits in its frame.
TEST(FormLadder, TextesDansLesBlocs) {
    EditeurTest t;
    Editeur e = t.app->EditeurLadderDe(t.messages);
    e.PlacerCurseur(2, 1);
    ASSERT_TRUE(e.ChoisirOutil(TempoTete));
    e.ModifierSaisie("T1");
    e.Valider();
    e.PlacerCurseur(2, 1);
    ASSERT_TRUE(e.ValiderTempo("9999", 'C'));
    e.PlacerCurseur(5, 1);
    ASSERT_TRUE(e.ChoisirOutil(CompteurR));
    e.ModifierSaisie("C2");
    e.Valider();
    e.PlacerCurseur(5, 1);
    ASSERT_TRUE(e.ValiderCompteur("9999"));
    e.PlacerCurseur(7, 5);
    ASSERT_TRUE(e.DialogueEquation(Comparaison));
    e.ModifierSaisie("CW100<>CW101");
    e.Valider();
    t.ladder->Rafraichir();
    const QImage image = t.ladder->Plan->grab().toImage();
    const QColor fond = image.pixelColor(QPoint(630, 400));
    // Nothing drawn just outside the frames' sides on the rows of the texts.
    const auto vide = [&](int x, int y1, int y2) {
        for (int y = y1; y <= y2; ++y)
            if (image.pixelColor(QPoint(x, y)) != fond) return false;
        return true;
    };
    for (const int xCase : {2, 5}) {
        const QPoint o = OrigineCase(xCase, 1);
        EXPECT_TRUE(vide(o.x() + 10, o.y() + 18, o.y() + 36)) << xCase;
        EXPECT_TRUE(vide(o.x() + LargeurCase - 10, o.y() + 18, o.y() + 36)) << xCase;
    }
    const QPoint t2 = OrigineCase(2, 1);
    EXPECT_TRUE(vide(t2.x() + 10, t2.y() + 2 * HauteurCase, t2.y() + 2 * HauteurCase + 10));
    // The counter's D output stub, in STOP too.
    const QPoint c = OrigineCase(5, 2);
    EXPECT_NE(image.pixelColor(c + QPoint(LargeurCase - 5, 0)), fond);
    // The equation's text starts inside the frame's top.
    const QPoint q = OrigineCase(7, 5);
    EXPECT_TRUE(vide(q.x() + 20, q.y() - 11, q.y() - 2));
}

// However resized, the window stays at (0, 110), 460 high and at most 690 wide.
TEST(FormLadder, ReglesDeRedimensionnement) {
    EditeurTest t;
    for (const QSize taille : {QSize(900, 300), QSize(400, 700)}) {
        t.ladder->resize(taille);
        EXPECT_EQ(t.ladder->height(), 460);
        EXPECT_EQ(t.ladder->width(), std::min(taille.width(), 690));
        EXPECT_EQ(t.ladder->pos(), QPoint(0, 110));
    }
}

TEST(FormLadder, DessinEnStopEtEnRun) {
    EditeurTest t;
    t.cliquer(1, 1);
    QTest::keyClick(t.ladder, Qt::Key_F1);
    t.taper("I0,0");
    t.bouton("Liason totale");
    t.bouton("Sortie monostable");
    t.taper("O0,0");
    const auto pixel = [&](QPoint p) { return t.ladder->Plan->grab().toImage().pixelColor(p); };
    // The contact's first bar at x0 + 20 in the objects' colour (blue), the
    // cursor wedge in black at ((X - 1) * 62 + 11, (Y - 1) * 64 + 50).
    const QPoint barre = OrigineCase(1, 1) + QPoint(20, 0);
    EXPECT_EQ(pixel(barre), QColor(0, 0, 255));
    EXPECT_EQ(pixel(QPoint(9 * 62 + 12, 55)), QColor(Qt::black));
    // In RUN with the input off, the links carry no power: objects' colour.
    const QPoint lien = OrigineCase(5, 1) + QPoint(30, 0);
    ASSERT_TRUE(EcrireApplication(t.app->automate, t.app->entete, t.dossier / "PL7API.MEM").ok);
    t.declencher("Connecter");
    // An entry left open is committed by RUN: no field stays open to edit in RUN.
    t.cliquer(1, 3);
    QTest::keyClick(t.ladder, Qt::Key_F1);
    QTest::keyClicks(t.ladder->Plan->Saisie, QStringLiteral("I0,5"));
    t.declencher("Run");
    ASSERT_TRUE(t.app->automate.mem.EnRun);
    EXPECT_FALSE(t.ladder->Plan->Saisie->isVisible());
    EXPECT_EQ(t.c(1, 3).Operande.vue(), "I0,5");
    QTest::qWait(20);
    t.ladder->Rafraichir();
    EXPECT_EQ(pixel(lien), QColor(0, 0, 255));
    // With the input on, the rung is drawn in the active colour (yellow).
    t.app->automate.mem.Entrees[0].Etat = 1;
    ASSERT_TRUE(test::Attendre([&] { return t.app->automate.mem.Sorties[0] == 1; }));
    t.ladder->Rafraichir();
    EXPECT_EQ(pixel(barre), QColor(255, 255, 0));
    EXPECT_EQ(pixel(lien), QColor(255, 255, 0));
    EXPECT_NE(pixel(QPoint(9 * 62 + 12, 55)), QColor(Qt::black));  // no cursor in RUN
    // Editing is refused in RUN; the pages can still be watched.
    QTest::keyClick(t.ladder, Qt::Key_Delete);
    EXPECT_EQ(t.c(1, 1).Type, ContactOuvert);
    EXPECT_FALSE(t.action("ToolLadder:Contact NO")->isEnabled());
    EXPECT_TRUE(t.action("ToolLadder:Page Suivante")->isEnabled());
    QTest::keyClick(t.ladder, Qt::Key_PageDown);
    EXPECT_EQ(t.app->editeur.Page(), 2);
    t.action("ToolLadder:Page précédente")->trigger();
    EXPECT_EQ(t.app->editeur.Page(), 1);
    t.ladder->Plan->grab().save(QStringLiteral("page-ladder-run.png"));
    // STOP keeps the last states on the page until the program changes.
    t.declencher("Stop");
    EXPECT_EQ(pixel(barre), QColor(255, 255, 0));
    t.cliquer(1, 2);
    QTest::keyClick(t.ladder, Qt::Key_F1);
    t.taper("I0,1");
    EXPECT_EQ(pixel(barre), QColor(0, 0, 255));
}

// A drawing session undone step by step with Ctrl+Z back to the empty page,
// then redone with Ctrl+Y; every step is one user action.
TEST(FormLadder, SessionDeDessinAnnuleeEtRetablieAuClavier) {
    EditeurTest t;
    const auto page = [&] {
        const TPageLadder& p = t.app->automate.progs.ProgMaitre.Page(1);
        const auto* octets = reinterpret_cast<const std::uint8_t*>(&p);
        return std::vector<std::uint8_t>(octets, octets + sizeof p);
    };
    std::vector<std::vector<std::uint8_t>> etats{page()};
    const std::function<void()> gestes[] = {
        [&] { t.cliquer(1, 1), QTest::keyClick(t.ladder, Qt::Key_F1), t.taper("I0,1"); },
        [&] { t.bouton("Liason totale"); },
        [&] { t.bouton("Sortie monostable"), t.taper("O0,2"); },
        [&] { t.cliquer(1, 2), QTest::keyClick(t.ladder, Qt::Key_F2), t.taper("B3"); },
        [&] {
            QTest::mousePress(t.ladder->Plan, Qt::LeftButton, {}, t.centre(1, 1));
            QTest::mouseMove(t.ladder->Plan, t.centre(1, 3));
            QTest::mouseMove(t.ladder->Plan, t.centre(1, 5));
            QTest::mouseRelease(t.ladder->Plan, Qt::LeftButton, {}, t.centre(1, 5));
        },
        [&] { t.cliquer(1, 2), QTest::keyClick(t.ladder, Qt::Key_Delete); },
    };
    for (const auto& geste : gestes) {
        geste();
        ASSERT_NE(page(), etats.back());
        etats.push_back(page());
    }
    t.ladder->Plan->grab().save(QStringLiteral("annulation-dessin.png"));
    const auto touche = [&](Qt::Key k) { QTest::keyClick(t.ladder, k, Qt::ControlModifier); };
    for (std::size_t k = etats.size() - 1; k-- > 0;) {
        touche(Qt::Key_Z);
        ASSERT_EQ(page(), etats[k]) << "pas " << k;
    }
    EXPECT_TRUE(t.app->automate.progs.ProgMaitre.Page(1).EnService());
    touche(Qt::Key_Z);
    EXPECT_EQ(t.messages.liste.back(), (M{M::Etat, "Rien à annuler"}));
    EXPECT_EQ(page(), etats.front());
    t.ladder->Plan->grab().save(QStringLiteral("annulation-page-vide.png"));
    for (std::size_t k = 1; k < etats.size(); ++k) {
        touche(Qt::Key_Y);
        ASSERT_EQ(page(), etats[k]) << "pas " << k;
    }
}

}  // namespace
}  // namespace korvel
