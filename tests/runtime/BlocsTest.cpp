// Function blocks: timers, counters, compare and operate blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <functional>
#include <limits>
#include <string>

#include "OutilsRuntime.h"

namespace korvel::test {
namespace {

// ---- timers ----

// T2 at (2,1): Enable from I0,0, Control from I0,1; done drives O0,0, running O0,1.
class TempoBanc {
public:
    // Each TempoBanc owns its bench, so every test starts with fresh memory and its own clock.
    Banc b;
    // The default start, 10:00:00, leaves room before the next hour's restart of the count.
    explicit TempoBanc(int preset, char base, std::int64_t heure = Ms(10, 0, 0)) {
        b.horloge.Regler(heure);
        b.poser(1, 1, ContactOuvert, "I0,0");
        b.poser(1, 2, ContactOuvert, "I0,1");
        PoserTempo(b, 2, 1, 2, preset, base);
        b.liaisons(3, 9, 1);
        b.poser(10, 1, Bobine, "O0,0");
        b.liaisons(3, 9, 2);
        b.poser(10, 2, Bobine, "O0,1");
        b.run();
    }
    const TTempo& t() { return b.mem().Tempos[2]; }
    std::int32_t valeur() { return LireValeur(b.a(), "T2,V"); }
    bool fini() { return b.mem().Sorties[0]; }
    bool marche() { return b.mem().Sorties[1]; }
    // Inputs reach the block one scan after their contacts see them.
    void entrees(bool validation, bool controle) {
        Entree(b, 0, validation);
        Entree(b, 1, controle);
        // A test can check the block's state right after entrees without running another scan.
        b.cycles(2);
    }
};

// unite is the clock time of one count: a minute for 'A', a second for 'B', 100 ms for 'C' and 10
// ms for 'D'.
struct CasBase {
    char base;
    std::int64_t unite;  // ms per count
};
void PrintTo(const CasBase& c, std::ostream* os) { *os << "base " << c.base; }

class TempoBaseTest : public ::testing::TestWithParam<CasBase> {};

TEST_P(TempoBaseTest, MarchePauseRepriseFinRemiseAZero) {
    const auto [base, unite] = GetParam();
    TempoBanc tb(5, base);
    Banc& b = tb.b;
    tb.entrees(true, true);
    EXPECT_EQ(tb.t().EnCours, 1);
    EXPECT_EQ(tb.t().Marche, 1);
    EXPECT_EQ(tb.t().Fini, 0);
    EXPECT_EQ(tb.valeur(), 0);

    // Four units at preset 5 read 4 and leave the timer running, not done.
    b.horloge.Avancer(4 * unite);
    b.cycles(1);
    EXPECT_EQ(tb.valeur(), 4);
    EXPECT_EQ(tb.t().Fini, 0);
    EXPECT_TRUE(tb.marche());
    EXPECT_FALSE(tb.fini());

    // pause: the elapsed count is held while the clock runs on
    tb.entrees(true, false);
    EXPECT_EQ(tb.t().EnCours, 0);
    EXPECT_EQ(tb.t().Marche, 0);
    EXPECT_EQ(tb.t().Valeur, 4);
    // Ten units pass while paused; the value stays 4.
    b.horloge.Avancer(10 * unite);
    b.cycles(2);
    EXPECT_EQ(tb.valeur(), 4);
    EXPECT_EQ(tb.t().Fini, 0);
    EXPECT_FALSE(tb.marche());

    // resume from the held count
    tb.entrees(true, true);
    EXPECT_EQ(tb.t().Marche, 1);
    EXPECT_EQ(tb.valeur(), 4);
    // 4 held plus one unit less a millisecond stays below 5. The last millisecond reaches the
    // preset and sets Fini.
    b.horloge.Avancer(unite - 1);
    b.cycles(1);
    EXPECT_EQ(tb.t().Fini, 0);
    b.horloge.Avancer(1);
    b.cycles(1);
    EXPECT_EQ(tb.t().Fini, 1);
    EXPECT_EQ(tb.t().Marche, 0);
    EXPECT_EQ(tb.t().EnCours, 1);
    // The block's row 1 cell is lit and row 2 is dark now. The coils follow only on the next scan,
    // hence the extra cycle.
    EXPECT_EQ(b.page().Case(2, 1).Etat, 1);
    EXPECT_EQ(b.page().Case(2, 2).Etat, 0);
    b.cycles(1);
    EXPECT_TRUE(tb.fini());
    EXPECT_FALSE(tb.marche());

    // dropping Enable resets
    tb.entrees(false, true);
    EXPECT_EQ(tb.t().Fini, 0);
    EXPECT_EQ(tb.t().EnCours, 0);
    EXPECT_EQ(tb.t().Debut, 0);
    EXPECT_EQ(tb.t().Valeur, 0);
    EXPECT_EQ(tb.valeur(), 0);
    EXPECT_EQ(b.page().Case(2, 1).Etat, 0);
    b.cycles(1);
    EXPECT_FALSE(tb.fini());
}

// Once done, T,V reads the preset until Enable drops, however the clock runs
// on: done on time, or at the restart of the count (the top of the hour, of
// the day for minutes); paused and resumed after done. The scan's reader and
// the display's readers agree.
TEST_P(TempoBaseTest, FiniLitLePresetJusquALaRemiseAZero) {
    const auto [base, unite] = GetParam();
    // Base 'A' restarts its count at the top of the day, the others at the top of the hour; the
    // timers here start in the 10 o'clock hour.
    const std::int64_t repart = base == 'A' ? 24 * Heure : 11 * Heure;
    // The second start is 5 units before the restart. For base 'B' that is 10:59:55, and the 30 s
    // timer is done after 5 s.
    for (const std::int64_t depart : {Ms(10, 0, 0), repart - 5 * unite}) {
        SCOPED_TRACE(depart);
        TempoBanc tb(30, base, depart);
        Banc& b = tb.b;
        // The scan's reader, the display reader and ValeurTempo on a display sample must give the
        // same value.
        const auto lit = [&](std::int32_t attendu) {
            EXPECT_EQ(LireValeur(b.a(), "T2,V"), attendu);
            EXPECT_EQ(LireValeurAffichee(b.a(), "T2,V"), attendu);
            EXPECT_EQ(ValeurTempo(b.mem(), EchantillonAffichage(b.a()), 2), attendu);
        };
        tb.entrees(true, true);
        b.horloge.Avancer(depart == Ms(10, 0, 0) ? 30 * unite : 5 * unite);
        b.cycles(1);
        ASSERT_EQ(tb.t().Fini, 1);
        lit(30);
        // Three further steps of 7 units go past the preset, or past the restart, and still read
        // 30.
        for (int i = 0; i < 3; ++i) {
            b.horloge.Avancer(7 * unite);
            b.cycles(1);
            lit(30);
        }
        EXPECT_EQ(tb.t().EnCours, 1);
        EXPECT_EQ(tb.t().Marche, 0);
        EXPECT_TRUE(tb.fini());
        tb.entrees(true, false);
        lit(30);
        tb.entrees(true, true);
        lit(30);
        tb.entrees(false, true);
        lit(0);
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, TempoBaseTest,
                         ::testing::Values(CasBase{'A', Minute}, CasBase{'B', Seconde}, CasBase{'C', 100},
                                           CasBase{'D', 10}));

// Even with the largest preset used here, both timers are done after one scan.
TEST(Tempo, FiniDesLePremierCycle) {
    // T1 in column 1 takes Enable and Control from the rail; T3 from closed contacts
    Banc b;
    PoserTempo(b, 1, 1, 1, 9999, 'A');
    b.poser(1, 1, ContactFerme, "I0,0", 2);
    b.poser(1, 2, ContactFerme, "I0,1", 2);
    PoserTempo(b, 2, 1, 3, 9999, 'D', 2);
    b.run();
    b.cycles(1);
    EXPECT_EQ(b.mem().Tempos[1].Fini, 1);
    EXPECT_EQ(b.page().Case(1, 1).Etat, 1);
    EXPECT_EQ(b.mem().Tempos[3].Fini, 1);
}

// The timer dialog's OK in RUN (the bench's "tempo" command): the next scan uses the new preset.
TEST(Tempo, UnPresetChangeEnRunCompteAuCycleSuivant) {
    TempoBanc tb(30, 'B');
    tb.entrees(true, true);
    tb.b.horloge.Avancer(10 * Seconde);
    tb.b.cycles(1);
    ASSERT_EQ(tb.t().Fini, 0);
    Editeur ed = tb.b.app->EditeurLadderDe(tb.b.messages);
    ASSERT_TRUE(ed.PlacerCurseur(2, 1));
    // With 10 s already counted, a new preset of 8 is reached on the next scan, and T2,V then
    // reads 8.
    ASSERT_TRUE(ed.ValiderTempo("8", 'B'));
    tb.b.cycles(1);
    EXPECT_EQ(tb.t().Fini, 1);
    EXPECT_EQ(tb.valeur(), 8);
}

TEST(Tempo, PresetZeroFiniAuDemarrage) {
    TempoBanc tb(0, 'B');
    tb.entrees(true, true);
    EXPECT_EQ(tb.t().Fini, 1);
}

// Enable without Control never starts the count, even at preset 0 and after three scans.
TEST(Tempo, ValidationSansControleNeDemarrePas) {
    TempoBanc tb(0, 'D');
    tb.entrees(true, false);
    tb.b.horloge.Avancer(Seconde);
    tb.b.cycles(3);
    EXPECT_EQ(tb.t().EnCours, 0);
    EXPECT_EQ(tb.t().Fini, 0);
    EXPECT_EQ(tb.t().Marche, 0);
}

TEST(Tempo, CompteQuiRepartAZeroALHeure) {
    // Starts at 10:59:58. One second later the value is 1. At 11:00:00 the restart makes the timer
    // done after only 2 of its 5 seconds.
    TempoBanc tb(5, 'B', Ms(10, 59, 58));
    tb.entrees(true, true);
    tb.b.horloge.Avancer(Seconde);
    tb.b.cycles(1);
    EXPECT_EQ(tb.valeur(), 1);
    EXPECT_EQ(tb.t().Fini, 0);
    tb.b.horloge.Avancer(Seconde);  // 11:00:00
    tb.b.cycles(1);
    EXPECT_EQ(tb.t().Fini, 1);
}

TEST(Tempo, PresetDeLaCaseEtBaseDesParametres) {
    TempoBanc tb(5, 'B');
    // Info 'A' on the cell sends the base to the parameters. After 40 ms the value is 4, so counts
    // are 10 ms from base 'D'. Done at 50 ms shows the preset 5 still comes from the cell, not
    // 9999.
    tb.b.mem().ParamTempos[2] = {9999, 'D'};
    tb.b.page().Case(2, 1).Info = 'A';
    tb.entrees(true, true);
    tb.b.horloge.Avancer(40);
    tb.b.cycles(1);
    EXPECT_EQ(tb.valeur(), 4);
    tb.b.horloge.Avancer(10);
    tb.b.cycles(1);
    EXPECT_EQ(tb.t().Fini, 1);
}

TEST(Tempo, FiniPuisPauseEtRepriseEstFiniAussitot) {
    TempoBanc tb(5, 'D', Ms(10, 0, 5));
    tb.entrees(true, true);
    tb.b.horloge.Avancer(50);
    tb.b.cycles(1);
    ASSERT_EQ(tb.t().Fini, 1);
    // While paused after done, T2,V still reads the preset 5 even though Valeur holds a raw count.
    tb.entrees(true, false);
    EXPECT_EQ(tb.b.page().Case(2, 1).Etat, 0);
    EXPECT_EQ(tb.t().Valeur, 505 - 100);  // held from the start mark left by the done timer
    EXPECT_EQ(tb.valeur(), 5);
    tb.b.horloge.Avancer(10 * Seconde);
    // Ten seconds later Control comes back, and two scans light the done cell again at once.
    Entree(tb.b, 1, true);
    tb.b.cycles(2);
    EXPECT_EQ(tb.b.page().Case(2, 1).Etat, 1);
    EXPECT_EQ(tb.t().Fini, 1);
}

// ---- counters ----

// C1 at (2,1..4), preset 3: R from I0,0, P from I0,1, CU from I0,2, CD from I0,3;
// outputs E, D, F drive O0,0, O0,1, O0,2.
class CompteurTest : public ::testing::Test {
protected:
    Banc b;
    void SetUp() override {
        for (int i = 0; i < 4; ++i) b.poser(1, 1 + i, ContactOuvert, "I0," + std::to_string(i));
        PoserCompteur(b, 2, 1, 1, 3);
        for (int y = 1; y <= 3; ++y) {
            b.liaisons(3, 9, y);
            b.poser(10, y, Bobine, "O0," + std::to_string(y - 1));
        }
        b.run();
    }
    // Input numbers: R on I0,0, P on I0,1, CU on I0,2 and CD on I0,3.
    enum { R, P, CU, CD };
    const TCompteur& k() { return b.mem().Compteurs[1]; }
    bool sortie(int n) { return b.mem().Sorties[n]; }
    // Reads Injecte at index 3 of Puissance for row y, where each counter output meets its link.
    bool injecte(int y) { return b.mem().Puissance[0][1][3][y].Injecte; }
    // Two scans for each edge let the block see both the rise and the fall.
    void impulsion(int e) {
        Entree(b, e, true);
        b.cycles(2);
        Entree(b, e, false);
        b.cycles(2);
    }
};

TEST_F(CompteurTest, CompteSurFrontMontant) {
    // Held for ten scans, CU still counts once, because only a rising edge counts.
    Entree(b, CU, true);
    b.cycles(10);
    EXPECT_EQ(k().Valeur, 1);
    Entree(b, CU, false);
    b.cycles(2);
    impulsion(CU);
    EXPECT_EQ(k().Fini, 0);
    EXPECT_FALSE(sortie(1));
    // The third count reaches preset 3 and sets Fini, lighting row 2 and O0,1. A fourth count
    // gives 4 and clears it.
    impulsion(CU);
    EXPECT_EQ(k().Valeur, 3);
    EXPECT_EQ(k().Fini, 1);
    EXPECT_TRUE(injecte(2));
    EXPECT_TRUE(sortie(1));
    impulsion(CU);
    EXPECT_EQ(k().Valeur, 4);
    EXPECT_EQ(k().Fini, 0);
    EXPECT_FALSE(sortie(1));

    Entree(b, CD, true);
    b.cycles(10);
    EXPECT_EQ(k().Valeur, 3);
    EXPECT_EQ(k().Fini, 1);
    EXPECT_TRUE(sortie(1));
    EXPECT_EQ(LireValeur(b.a(), "C1,V"), 3);
}

TEST_F(CompteurTest, PreselectionEtRemiseAZero) {
    // P loads the preset, 3, so Fini is set without any counting.
    impulsion(P);
    EXPECT_EQ(k().Valeur, 3);
    EXPECT_EQ(k().Fini, 1);
    EXPECT_TRUE(sortie(1));
    EXPECT_FALSE(sortie(0));
    EXPECT_FALSE(sortie(2));
    impulsion(R);
    EXPECT_EQ(k().Valeur, 0);
    EXPECT_EQ(k().Fini + k().Vide + k().Plein, 0);
    EXPECT_FALSE(injecte(1) || injecte(2) || injecte(3));
    EXPECT_FALSE(sortie(1));
}

TEST_F(CompteurTest, PleinA9999PuisRetourAZero) {
    // 9998 plus one gives 9999, which sets Plein on row 3 and O0,2. The next count wraps to 0 and
    // clears it.
    b.mem().Compteurs[1].Valeur = 9998;
    impulsion(CU);
    EXPECT_EQ(k().Valeur, 9999);
    EXPECT_EQ(k().Plein, 1);
    EXPECT_TRUE(injecte(3));
    EXPECT_TRUE(sortie(2));
    impulsion(CU);
    EXPECT_EQ(k().Valeur, 0);
    EXPECT_EQ(k().Plein, 0);
    EXPECT_FALSE(sortie(2));
}

TEST_F(CompteurTest, VideEnDecomptantDepuisZero) {
    // Counting down from 0 wraps to 9999 and sets Vide, lighting row 1 and O0,0.
    impulsion(CD);
    EXPECT_EQ(k().Valeur, 9999);
    EXPECT_EQ(k().Vide, 1);
    EXPECT_TRUE(injecte(1));
    EXPECT_TRUE(sortie(0));
    // the output keeps its node powered until the counter writes it again
    b.cycles(20);
    EXPECT_TRUE(sortie(0));
    impulsion(CD);
    EXPECT_EQ(k().Valeur, 9998);
    EXPECT_EQ(k().Vide, 0);
    EXPECT_FALSE(sortie(0));
}

TEST_F(CompteurTest, LeComptageNeReecritPasLaSortieVide) {
    impulsion(CD);
    impulsion(CU);  // 9999 + 1 wraps to 0: E is cleared in the counter, its output is left as it was
    EXPECT_EQ(k().Valeur, 0);
    EXPECT_EQ(k().Vide, 0);
    EXPECT_EQ(LireValeur(b.a(), "C1,V"), 0);
    EXPECT_TRUE(sortie(0));
}

// ---- compare blocks ----

TEST(Comparaison, EntreeNonAlimenteeMetAJourLEtatSansPasserLaPuissance) {
    Banc b;
    b.poser(1, 1, ContactOuvert, "I0,0");
    // The compare is evaluated even with no power in, so its Etat follows W1 > 5 while column 4
    // gets no Alim.
    PoserComparaison(b, 2, 1, 4, "W1", ">", "5");
    b.liaisons(4, 9, 1);
    b.poser(10, 1, Bobine, "O0,0");
    b.run();
    b.mem().Mots[1] = 7;
    b.cycles(3);
    EXPECT_EQ(b.page().Case(2, 1).Etat, 1);
    EXPECT_EQ(b.mem().Puissance[0][1][4][1].Alim, 0);
    EXPECT_EQ(b.mem().Sorties[0], 0);
    Entree(b, 0, true);
    b.cycles(2);
    EXPECT_EQ(b.mem().Sorties[0], 1);
    // With W1 = 3 the state drops on the next scan, and the coil follows one scan later.
    b.mem().Mots[1] = 3;
    b.cycles(1);
    EXPECT_EQ(b.page().Case(2, 1).Etat, 0);
    b.cycles(1);
    EXPECT_EQ(b.mem().Sorties[0], 0);
}

TEST(Comparaison, Operateurs) {
    // Each pair checks less, equal, greater, and a negative value against a positive one. attendu
    // lists one answer per pair, in this order.
    const std::int32_t paires[][2] = {{3, 5}, {5, 5}, {7, 5}, {-1, 1}};
    const struct {
        const char* op;
        bool attendu[4];
    } cas[] = {
        {"<=", {true, true, false, true}}, {">=", {false, true, true, false}},
        {"=", {false, true, false, false}}, {">", {false, false, true, false}},
        {"<", {true, false, false, true}},  {"<>", {true, false, true, true}},
    };
    for (const auto& c : cas)
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::to_string(paires[i][0]) + " " + c.op + " " + std::to_string(paires[i][1]));
            Banc b;
            PoserComparaison(b, 1, 1, 0, "W1", c.op, "W2");
            b.run();
            b.mem().Mots[1] = paires[i][0];
            b.mem().Mots[2] = paires[i][1];
            b.cycles(1);
            EXPECT_EQ(b.page().Case(1, 1).Etat, c.attendu[i]);
        }
}

TEST(Comparaison, OperateurInconnuLaisseLEtat) {
    Banc b;
    // "=>" is not a known operator, so the state kept from the last scan stays as it was, tested
    // both at 1 and at 0.
    PoserComparaison(b, 1, 1, 0, "1", "=>", "1");
    b.run();
    for (std::uint8_t e : {1, 0}) {
        b.page().Case(1, 1).Etat = e;
        b.cycles(1);
        EXPECT_EQ(b.page().Case(1, 1).Etat, e);
    }
}

// ---- operate blocks ----

TEST(Operation, AjouteUnAChaqueCycleAlimente) {
    Banc b;
    b.poser(1, 1, ContactOuvert, "I0,0");
    PoserOperation(b, 2, 1, 0, "W3", "+", "1", "W3");
    b.liaisons(5, 9, 1);
    b.poser(10, 1, Bobine, "O0,0");
    b.run();
    b.cycles(3);
    EXPECT_EQ(b.mem().Mots[3], 0);
    Entree(b, 0, true);
    // The first scan after the input change only passes it through the contact. Five more scans
    // add 5.
    b.cycles(1);
    EXPECT_EQ(b.mem().Mots[3], 0);
    b.cycles(5);
    EXPECT_EQ(b.mem().Mots[3], 5);
    Entree(b, 0, false);
    // After the input drops, one more addition (6) happens before the block sees no power.
    b.cycles(4);
    EXPECT_EQ(b.mem().Mots[3], 6);
    // the block never passes power on
    EXPECT_EQ(b.mem().Puissance[0][1][5][1].Alim, 0);
    EXPECT_EQ(b.mem().Sorties[0], 0);
}

struct CasOperation {
    const char *op1, *op, *op2;
    std::int32_t resultat;
    // -1 means SY17 is not checked.
    int sy17;  // -1: not looked at
};
void PrintTo(const CasOperation& c, std::ostream* os) { *os << c.op1 << ' ' << c.op << ' ' << c.op2; }

class OperationTest : public ::testing::TestWithParam<CasOperation> {};

TEST_P(OperationTest, Resultat) {
    const CasOperation& c = GetParam();
    Banc b;
    PoserOperation(b, 1, 1, 0, c.op1, c.op, c.op2, "W3");
    b.run();
    Memoire& m = b.mem();
    // W2 at INT32_MAX makes W2+1 wrap to Min32. W3 starts at 99, so a case that writes nothing
    // (7/0, FOO) still reads 99. SY17 starts at 1 to show whether a rotate clears it.
    m.Mots[1] = -7;
    m.Mots[2] = std::numeric_limits<std::int32_t>::max();
    m.Mots[3] = 99;
    m.BitsSysteme[17] = 1;
    b.cycles(1);
    EXPECT_EQ(m.Mots[3], c.resultat);
    if (c.sy17 >= 0) {
        EXPECT_EQ(m.BitsSysteme[17], c.sy17);
    }
}

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Operateurs, OperationTest,
    ::testing::Values(
        CasOperation{"12", "", "", 12, 1}, CasOperation{"W1", "", "", -7, 1}, CasOperation{"7", "+", "5", 12, 1},
        CasOperation{"W2", "+", "1", Min32, -1}, CasOperation{"7", "-", "10", -3, -1},
        CasOperation{"6", "*", "7", 42, -1}, CasOperation{"W1", "*", "W1", 49, -1},
        CasOperation{"7", "/", "2", 3, -1}, CasOperation{"W1", "/", "2", -3, -1},
        CasOperation{"7", "/", "0", 99, -1},  // no result: the destination keeps its value
        CasOperation{"12", "AND", "10", 8, -1}, CasOperation{"12", "OR", "10", 14, -1},
        CasOperation{"12", "XOR", "10", 6, -1}, CasOperation{"0", "CPL", "5", -6, -1},
        CasOperation{"0", "CPL", "H00FF", -256, -1},
        // rotates of 16 bits through SY17, which is cleared first and never inside the loop
        CasOperation{"0", "SLC1", "128", 257, 1}, CasOperation{"0", "SRC1", "1", 128, 1},
        CasOperation{"0", "SLC1", "1", 2, 0}, CasOperation{"0", "SLC2", "128", 515, 1},
        CasOperation{"0", "SLC1", "H8000", 0, 0}, CasOperation{"0", "SRC1", "2", 1, 0},
        CasOperation{"0", "SRC2", "1", 192, 1}, CasOperation{"0", "SLC0", "5", 5, 0},
        CasOperation{"0", "SLC16", "1", 511, 1}, CasOperation{"0", "SLC1", "65537", 2, 0},
        CasOperation{"0", "SRC3", "H100", 32, 0}, CasOperation{"0", "SRC12", "255", 255, 1},
        // A damaged file's long count reads its first two digits only.
        CasOperation{"0", "SLC999999", "1", 65535, 1},
        CasOperation{"7", "FOO", "1", 99, 1}));

struct CasDestination {
    const char* destination;
    std::int32_t valeur;
    bool recopie;
    std::function<void(const Memoire&)> verifier;
};
void PrintTo(const CasDestination& c, std::ostream* os) { *os << c.valeur << " -> " << c.destination; }

class DestinationTest : public ::testing::TestWithParam<CasDestination> {};

TEST_P(DestinationTest, Ecriture) {
    const CasDestination& c = GetParam();
    Banc b;
    PoserOperation(b, 1, 1, 0, std::to_string(c.valeur), "", "", c.destination);
    // With RecopieMotsSortie set, a write to OW1,2 also lands in MotsEntree[2]; without it,
    // MotsEntree[2] stays 0.
    b.a().RecopieMotsSortie = c.recopie;
    b.run();
    // markers around the written strings
    for (int n : {9, 14, 16, 26}) b.mem().BitsInternes[n] = 1;
    // O1 and O5 are markers around O0,2[3], like B9 and B14 around B10(4).
    for (int n : {1, 5}) b.mem().Sorties[n] = 1;
    b.cycles(1);
    c.verifier(b.mem());
}

INSTANTIATE_TEST_SUITE_P(
    Cibles, DestinationTest,
    ::testing::Values(
        CasDestination{"OW1,2", 77, true,
                       [](const Memoire& m) {
                           EXPECT_EQ(m.MotsSortie[2], 77);
                           EXPECT_EQ(m.MotsEntree[2], 77);
                       }},
        CasDestination{"OW1,2", 77, false,
                       [](const Memoire& m) {
                           EXPECT_EQ(m.MotsSortie[2], 77);
                           EXPECT_EQ(m.MotsEntree[2], 0);
                       }},
        CasDestination{"W50", 5, true, [](const Memoire& m) { EXPECT_EQ(m.Mots[50], 5); }},
        CasDestination{"B10(4)", 11, true,
                       [](const Memoire& m) {
                           // 11 is 1011 in binary and is written least significant bit first:
                           // B10=1, B11=1, B12=0, B13=1. The markers B9 and B14 keep their 1.
                           const int attendu[] = {1, 1, 1, 0, 1, 1};  // B9..B14
                           for (int i = 0; i < 6; ++i) EXPECT_EQ(m.BitsInternes[9 + i], attendu[i]) << 9 + i;
                       }},
        CasDestination{"B49[4]", 15, true,
                       [](const Memoire& m) {
                           EXPECT_EQ(m.BitsInternes[49], 1);
                           EXPECT_EQ(m.BitsInternes[50], 1);
                       }},
        CasDestination{"B0", 65535, true,
                       [](const Memoire& m) {
                           for (int i = 0; i < 16; ++i) EXPECT_EQ(m.BitsInternes[i], 1) << i;
                           EXPECT_EQ(m.BitsInternes[16], 1);
                       }},
        CasDestination{"B0[17]", 65537, true,
                       [](const Memoire& m) {
                           EXPECT_EQ(m.BitsInternes[0], 1);
                           for (int i = 1; i < 17; ++i) EXPECT_EQ(m.BitsInternes[i], 0) << i;
                       }},
        CasDestination{"O0,2[3]", 5, true,
                       [](const Memoire& m) {
                           // 5 is 101 in binary: O2=1, O3=0, O4=1, with the markers O1 and O5 left
                           // at 1.
                           const int attendu[] = {1, 1, 0, 1, 1};  // O1..O5
                           for (int i = 0; i < 5; ++i) EXPECT_EQ(m.Sorties[1 + i], attendu[i]) << 1 + i;
                       }},
        CasDestination{"O0,19[4]", 15, true,
                       [](const Memoire& m) {
                           EXPECT_EQ(m.Sorties[19], 1);
                           EXPECT_EQ(m.Sorties[20], 1);
                       }},
        CasDestination{"O1,2[3]", 5, true,
                       [](const Memoire& m) {
                           // With module 1 in the address, nothing is written to O2..O4.
                           for (int i = 2; i <= 4; ++i) EXPECT_EQ(m.Sorties[i], 0) << i;
                       }},
        CasDestination{"W60", 5, true,
                       [](const Memoire& m) {
                           // W60 receives nothing, and every word stays 0.
                           for (std::int32_t w : m.Mots) EXPECT_EQ(w, 0);
                       }}));

// ---- numbers beyond the tables ----

TEST(Blocs, NumerosHorsTablesSansEffet) {
    // a store read from a damaged file may hold any object number
    Banc b;
    PoserTempo(b, 1, 1, 0, 0, 'B');
    PoserCompteur(b, 2, 1, 0, 0);
    PoserComparaison(b, 3, 1, 0, "1", "=", "1");
    PoserOperation(b, 3, 2, 1, "1", "", "", "W1");
    // Numbers 255 and 200 stand for out-of-table objects on every block cell, contact and coil.
    for (int y = 1; y <= 3; ++y) b.page().Case(1, y).Numero = 255;
    for (int y = 1; y <= 4; ++y) b.page().Case(2, y).Numero = 255;
    b.page().Case(3, 1).Numero = 255;
    b.page().Case(3, 2).Numero = 200;
    b.poser(6, 1, ContactOuvert, "B1").Numero = 255;
    b.poser(6, 2, ContactOuvert, "SY1").Numero = 255;
    b.poser(6, 3, ContactFerme, "X1").Numero = 255;
    b.poser(10, 1, Bobine, "O0,1").Numero = 255;
    b.poser(10, 2, BobineSet, "W1,2").Numero = 255;
    b.run();
    b.cycles(5);
    // After five scans nothing was written: W1 is still 0 and the compare cell stays dark.
    EXPECT_EQ(b.mem().Mots[1], 0);
    EXPECT_EQ(b.page().Case(3, 1).Etat, 0);
}

}  // namespace
}  // namespace korvel::test
