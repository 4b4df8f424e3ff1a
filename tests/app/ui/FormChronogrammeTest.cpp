#include "app/ui/FormChronogramme.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWheelEvent>

#include "files/FichierApplication.h"
#include "files/FichierChronogramme.h"
#include "ui/FixtureUi.h"

namespace korvel {
namespace {

using test::FenetreTest;
using M = MessagesEnregistres::Message;

struct Chrono : FenetreTest {
    FormChronogramme* f = fenetre->findChild<FormChronogramme*>();
    Chronogramme& c = app->chronogramme;

    Chrono() {
        declencher("Chronogramme");
        f->resize(900, 400);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
    }
    void choisir(const char* operandes) {
        f->Saisie->setText(QString::fromUtf8(operandes));
        QTest::mouseClick(f->Enregistrer, Qt::LeftButton);
    }
    // Samples every 10 ms: O0,0 rises at the 50th, W1 counts, scan numbers from premier.
    void echantillons(int n, std::uint64_t premier = 1) {
        for (int k = 0; k < n; ++k) {
            horloge.Avancer(10);
            app->automate.mem.Sorties[0] = k >= 50;
            app->automate.mem.Mots[1] = k;
            app->automate.NumeroCycle = premier + static_cast<std::uint64_t>(k);
            c.Enregistrer(app->automate);
        }
    }
    void molette(int crans, Qt::KeyboardModifiers touches, QPoint ou = {500, 50}) {
        QWheelEvent e(ou, f->Trace->mapToGlobal(ou), {}, {0, crans * 120}, Qt::NoButton, touches, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(f->Trace, &e);
    }
};

// In RUN the controller feeds the record after every scan.
TEST(FormChronogramme, EnregistreEnRun) {
    Chrono t;
    t.choisir("o0,0 T0,V");
    ASSERT_TRUE(t.c.Actif());
    EXPECT_EQ(t.c.Traces()[0].texte, "O0,0");
    EXPECT_EQ(t.f->Saisie->text(), "O0,0 T0,V");
    ASSERT_TRUE(EcrireApplication(t.app->automate, t.app->entete, t.dossier / "PL7API.MEM").ok);
    t.declencher("Connecter");
    t.declencher("Run");
    ASSERT_TRUE(test::Attendre([&] { return t.c.Taille() > 10; }));
    t.declencher("Stop");
    EXPECT_EQ(t.c.Cycle(0), 1u);
    EXPECT_EQ(t.c.Cycle(t.c.Taille() - 1), t.app->automate.NumeroCycle);
}

// A bit draws low then high, with its edge; the cursor reads every value
// and the scan; a bad operand changes nothing.
TEST(FormChronogramme, DessinEtCurseur) {
    Chrono t;
    t.choisir("O0,0 W1");
    t.echantillons(100);
    TraceChronogramme& d = *t.f->Trace;
    d.suivre = false;
    d.debut = t.c.Origine();
    d.echelle = 2;
    const QImage image = d.grab().toImage();
    image.save("chronogramme.png");
    const QColor vert(0, 100, 0);
    const int bas = d.Niveau(0, false), haut = d.Niveau(0, true);
    for (const int ms : {200, 400}) {
        EXPECT_EQ(image.pixelColor(d.X(t.c.Origine() + ms), bas), vert) << ms;
        EXPECT_NE(image.pixelColor(d.X(t.c.Origine() + ms), haut), vert) << ms;
    }
    for (const int ms : {600, 900}) {
        EXPECT_EQ(image.pixelColor(d.X(t.c.Origine() + ms), haut), vert) << ms;
        EXPECT_NE(image.pixelColor(d.X(t.c.Origine() + ms), bas), vert) << ms;
    }
    // The edge at the 50th sample, 500 ms after the first.
    EXPECT_EQ(image.pixelColor(d.X(t.c.Origine() + 500), (haut + bas) / 2), vert);
    EXPECT_NE(image.pixelColor(d.X(t.c.Origine() + 480), (haut + bas) / 2), vert);

    const int x = d.X(t.c.Origine() + 705);
    QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(x, 40));
    EXPECT_EQ(d.curseur, d.T(x));
    EXPECT_EQ(t.f->Lecture->text(), "10:00:00,710 (0,700 s)  cycle 71   O0,0=1  W1=70");
    QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(TraceChronogramme::MargeGauche - 30, 40));
    EXPECT_EQ(d.curseur, t.c.Origine());
    EXPECT_EQ(t.f->Lecture->text(), "10:00:00,010 (0,000 s)  cycle 1   O0,0=0  W1=0");

    // Zoomed in on the first 405 ms, the low level runs to the right edge,
    // past the last sample in view.
    d.echelle = 405.0 / (d.width() - TraceChronogramme::MargeGauche);
    const QImage proche = d.grab().toImage();
    EXPECT_EQ(proche.pixelColor(d.width() - 3, bas), vert);
    EXPECT_NE(proche.pixelColor(d.width() - 3, haut), vert);

    // Words at both ends of their range scale without overflow.
    for (const std::int32_t v : {INT32_MIN, INT32_MAX}) {
        t.app->automate.mem.Mots[1] = v;
        t.c.Enregistrer(t.app->automate);
    }
    d.suivre = true;
    t.f->Rafraichir();
    EXPECT_FALSE(d.grab().isNull());

    t.choisir("O0,0 Z9");
    EXPECT_EQ(t.messages.liste.back(), (M{M::Erreur, "opérande invalide « Z9 »"}));
    EXPECT_EQ(t.c.Traces().size(), 2u);
    EXPECT_EQ(t.c.Taille(), 102u);
}

// The wheel scrolls, Ctrl+wheel zooms around the mouse; the view goes back
// to the last RUN's first scan, and back to following the last scans.
TEST(FormChronogramme, MoletteEtRetourAuDernierRun) {
    Chrono t;
    t.choisir("O0,0");
    t.echantillons(100);
    t.echantillons(30, 1);  // a new RUN
    TraceChronogramme& d = *t.f->Trace;
    t.f->Rafraichir();
    EXPECT_TRUE(d.suivre);
    const double echelle = d.echelle;
    t.molette(1, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(d.echelle, echelle / 1.25);
    EXPECT_TRUE(d.suivre);
    d.suivre = false;
    const std::int64_t sousLaSouris = d.T(500);
    t.molette(-2, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(d.echelle, echelle * 1.25);
    EXPECT_NEAR(d.T(500), sousLaSouris, 2 * d.echelle);
    const std::int64_t debut = d.debut;
    t.molette(3, Qt::NoModifier);
    EXPECT_LT(d.debut, debut);
    EXPECT_FALSE(d.suivre);

    QTest::mouseClick(t.f->Retour, Qt::LeftButton);
    EXPECT_EQ(d.curseur, t.c.Temps(100));
    EXPECT_TRUE(t.f->Lecture->text().contains("cycle 1 "));
    EXPECT_LT(d.debut, t.c.Temps(100));
    QTest::mouseClick(t.f->Derniers, Qt::LeftButton);
    EXPECT_TRUE(d.suivre);
    EXPECT_GE(d.T(d.width() - 10), t.c.Temps(t.c.Taille() - 1));
    // Putting the cursor holds the view still.
    QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(600, 40));
    EXPECT_FALSE(d.suivre);
}

// A full ring that covers little time tells how to keep more.
TEST(FormChronogramme, HistoriqueCourt) {
    Chrono t;
    t.choisir("O0,0");
    t.echantillons(1000);
    t.f->Rafraichir();
    EXPECT_TRUE(t.f->Lecture->text().isEmpty());
    for (std::size_t k = 0; k < Chronogramme::Capacite; ++k) t.c.Enregistrer(t.app->automate);
    t.f->Rafraichir();
    const QString texte = t.f->Lecture->text();
    EXPECT_TRUE(texte.startsWith("Les 100 000 derniers cycles couvrent 0,0 s")) << texte.toStdString();
}

TEST(FormChronogramme, ExporterCsv) {
    Chrono t;
    EXPECT_FALSE(t.f->Exporter->isEnabled());
    t.choisir("O0,0 W1");
    t.echantillons(20);
    t.interactions.aEnregistrer = QString::fromStdString((t.dossier / "essai").string());
    QTest::mouseClick(t.f->Exporter, Qt::LeftButton);
    EXPECT_EQ(test::LireTexte(t.dossier / "essai.csv"), CoderChronogramme(t.c));
    // An existing file is replaced only on Yes.
    t.echantillons(5);
    t.messages.reponse = false;
    QTest::mouseClick(t.f->Exporter, Qt::LeftButton);
    EXPECT_EQ(t.messages.liste.back().genre, M::Question);
    const std::string texte = test::LireTexte(t.dossier / "essai.csv");
    EXPECT_EQ(std::count(texte.begin(), texte.end(), '\n'), 21);
}

}  // namespace
}  // namespace korvel
