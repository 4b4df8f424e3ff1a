#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSpinBox>

#include "Fixture.h"
#include "runtime/OutilsRuntime.h"
#include "app/ui/Dialogues.h"
#include "files/FichierApplication.h"
#include "ui/FixtureUi.h"

namespace korvel {
namespace {

using test::FenetreTest;

// B1 -- T0 (10 ms base, preset 5) -- ( O0,2 ): the coil comes on 50 ms after B1.
void ProgrammeTempo(test::Banc& b) {
    b.poser(1, 2, ContactOuvert, "B1");
    b.poser(1, 3, ContactOuvert, "B1");
    test::PoserTempo(b, 2, 2, 0, 5, 'D');
    b.liaisons(3, 9, 2);
    b.poser(10, 2, Bobine, "O0,2");
}

// On line, with the timer program as the controller's.
void Connecter(FenetreTest& t) {
    test::Banc p;
    ProgrammeTempo(p);
    ASSERT_TRUE(EcrireApplication(p.a(), p.app->entete, t.dossier / "PL7API.MEM").ok);
    t.declencher("Connecter");
    ASSERT_TRUE(t.app->Connecte);
}

std::int64_t Temps(Automate& a) { return Millisecondes(a.horloge->Maintenant()); }

// F10 from STOP enters RUN paused and runs one scan; each F10 then runs one
// more with the clock 10 ms on, exactly as korvel-sim's "run" then
// "cycle toutes 10ms" do; the windows are told at every step.
TEST(ControleurRun, CycleUniqueCommeLeBanc) {
    FenetreTest t;
    Connecter(t);
    // The reference reads the same program, its parameters rebuilt as on loading.
    test::Banc ref;
    ASSERT_TRUE(LireApplication(ref.a(), ref.app->entete, t.dossier / "PL7API.MEM").ok);
    ReinitialiserEditeurs(*ref.app);
    QSignalSpy afficher(t.fenetre->Controleur, &ControleurRun::afficher);
    const auto pas = [&] {
        QTest::keyClick(t.fenetre.get(), Qt::Key_F10);
        ref.horloge.Avancer(10);
        Cycle(ref.a());
    };
    ref.run();
    pas();
    Automate& a = t.app->automate;
    ASSERT_TRUE(a.mem.EnRun);
    EXPECT_TRUE(t.fenetre->Controleur->EnPause());
    EXPECT_TRUE(t.action("Pause")->isChecked());
    EXPECT_TRUE(t.fenetre->Voyant->Allume());
    EXPECT_EQ(t.fenetre->Controleur->cyclesTotal, 1);
    a.mem.BitsInternes[1] = ref.mem().BitsInternes[1] = true;
    bool allumee = false;
    for (int n = 2; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const std::int64_t avant = Temps(a);
        pas();
        EXPECT_EQ(Temps(a), avant + 10);
        EXPECT_EQ(Temps(a), Temps(ref.a()));
        EXPECT_EQ(t.fenetre->Controleur->cyclesTotal, n);
        EXPECT_GE(afficher.count(), n);
        for (const char* o : {"T0,V", "T0,R", "T0,D", "O0,2"})
            EXPECT_EQ(LireValeurAffichee(a, o), LireValeurAffichee(ref.a(), o)) << o;
        allumee = allumee || a.mem.Sorties[2];
    }
    EXPECT_TRUE(allumee);
    // STOP leaves the pause; the clock is the time of day again.
    t.declencher("Stop");
    EXPECT_FALSE(t.fenetre->Controleur->EnPause());
    EXPECT_FALSE(t.action("Pause")->isChecked());
    EXPECT_EQ(Temps(a), Millisecondes(t.horloge.Maintenant()));
}

// Pause stops the scans and the controller's clock, in RUN; it goes on from
// where it stood. F10 in a running controller pauses it first.
TEST(ControleurRun, PauseFigeLesTempos) {
    FenetreTest t;
    Connecter(t);
    Automate& a = t.app->automate;
    EXPECT_FALSE(t.action("Pause")->isEnabled());
    EXPECT_TRUE(t.action("Cycle unique")->isEnabled());
    t.declencher("Run");
    a.mem.BitsInternes[1] = true;
    ControleurRun& c = *t.fenetre->Controleur;
    ASSERT_TRUE(test::Attendre([&] { return c.cyclesTotal > 2; }));
    t.declencher("Pause");
    EXPECT_TRUE(c.EnPause());
    EXPECT_TRUE(a.mem.EnRun);
    EXPECT_TRUE(t.action("Pause")->isChecked());
    const std::int64_t fige = Temps(a);
    const long cycles = c.cyclesTotal;
    const std::int32_t valeur = LireValeurAffichee(a, "T0,V");
    t.horloge.Avancer(5000);
    QTest::qWait(30);
    EXPECT_EQ(c.cyclesTotal, cycles);
    EXPECT_EQ(Temps(a), fige);
    EXPECT_EQ(LireValeurAffichee(a, "T0,V"), valeur);
    EXPECT_EQ(a.mem.Sorties[2], 0);
    // Out of pause the clock goes on from where it stood.
    t.declencher("Pause");
    EXPECT_FALSE(c.EnPause());
    EXPECT_FALSE(t.action("Pause")->isChecked());
    t.horloge.Avancer(20);
    EXPECT_EQ(Temps(a), fige + 20);
    ASSERT_TRUE(test::Attendre([&] { return c.cyclesTotal > cycles + 2; }));
    QTest::keyClick(t.fenetre.get(), Qt::Key_F10);
    EXPECT_TRUE(c.EnPause());
    EXPECT_EQ(Temps(a), fige + 30);
}

// "Pas du cycle" on every toolbar: one value, the step of the next cycle.
TEST(ControleurRun, PasDuCycle) {
    FenetreTest t;
    Connecter(t);
    const QList<QSpinBox*> champs = t.fenetre->findChildren<QSpinBox*>(QStringLiteral("PasDuCycle"));
    ASSERT_EQ(champs.size(), 3);
    // The strip keeps the keyboard for the editors' entry fields.
    for (QSpinBox* s : champs) {
        EXPECT_EQ(s->value(), 10);
        EXPECT_FALSE(s->hasFocus());
    }
    champs[1]->setValue(250);
    for (QSpinBox* s : champs) EXPECT_EQ(s->value(), 250);
    t.declencher("Cycle unique");
    const std::int64_t debut = Temps(t.app->automate);
    t.declencher("Cycle unique");
    EXPECT_EQ(Temps(t.app->automate), debut + 250);
}

// The visualisation window shows the scan times since RUN, and its button
// clears them.
TEST(ControleurRun, StatistiquesEtRemiseAZero) {
    FenetreTest t;
    Connecter(t);
    for (int i = 0; i < 3; ++i) t.declencher("Cycle unique");
    const StatistiquesCycles& s = t.fenetre->Controleur->statistiques;
    EXPECT_EQ(s.nombre, 3);
    EXPECT_GT(s.plusLong, 0);
    EXPECT_LE(s.plusCourt, s.plusLong);
    t.declencher("Visualisation");
    ASSERT_TRUE(t.fenetre->Visu->isVisible());
    const QString texte = t.fenetre->Visu->Valeurs->text();
    for (const char* ligne : {"Heure de l'automate : 10:00:00.03", "Cycles mesurés : 3", "Dernier cycle : ",
                              "Cycle le plus court : ", "Cycle moyen : ", "Cycle le plus long : "})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(ligne))) << ligne;
    QTest::mouseClick(t.fenetre->Visu->RemiseAZero, Qt::LeftButton);
    EXPECT_EQ(s.nombre, 0);
    EXPECT_TRUE(t.fenetre->Visu->Valeurs->text().contains(QStringLiteral("Cycles mesurés : 0")));
    // A new RUN starts them again.
    t.declencher("Cycle unique");
    t.declencher("Stop");
    t.declencher("Cycle unique");
    EXPECT_EQ(s.nombre, 1);
}

// "Période de cycle" of the options: saved on line 8, and in RUN at most
// one scan per period.
TEST(ControleurRun, PeriodeDeCycle) {
    FenetreTest t;
    t.interactions.remplir = [](QDialog& d) {
        auto& o = dynamic_cast<DlgOption&>(d);
        EXPECT_EQ(o.Periode->currentText(), "libre");
        EXPECT_EQ(o.Periode->count(), 6);
        o.Periode->setCurrentIndex(o.Periode->findText(QStringLiteral("10 ms")));
        return true;
    };
    t.fenetre->Options1Click();
    EXPECT_EQ(t.app->reglages.PeriodeCycle, 10);
    const std::string ini = test::LireTexte(t.dossier / "KORVEL.INI");
    const auto huitieme = [&] {
        std::size_t p = 0;
        for (int i = 0; i < 7; ++i) p = ini.find('\n', p) + 1;
        return ini.substr(p, 3);
    };
    EXPECT_EQ(huitieme(), "10 ");
    Connecter(t);
    QElapsedTimer duree;
    duree.start();
    t.declencher("Run");
    QTest::qWait(200);
    const long cycles = t.fenetre->Controleur->cyclesTotal;
    EXPECT_GT(cycles, 0);
    EXPECT_LE(cycles, duree.elapsed() / 10 + 2);
}

}  // namespace
}  // namespace korvel
