// Solving Ladder pages: preparation at RUN, power flow, coil writes, contacts
// and system bits, step-action pages.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <functional>
#include <string>

#include "OutilsRuntime.h"
#include "ProgrammeDense.h"

namespace korvel::test {
namespace {

// ---- preparation at RUN ----

TEST(PreparerRun, EtatDesCasesSelonLeurType) {
    // Cell types that RUN must leave passing power (state 1) next to those it must leave blocking
    // (state 0). Each cell starts with the opposite state, so a preparation that left states
    // untouched would fail every check.
    const std::uint8_t conduisent[] = {ContactFerme, LiaisonH, BobineInverse, ComparaisonSuite};
    const std::uint8_t bloquent[] = {ContactOuvert, Bobine, BobineSet, BobineReset, BobineJ, TempoTete,
                                     CompteurR, Comparaison, Operation, OperationSuite1, BobineTransition};
    // The same preparation is checked for all three stores on page 2, with AvecGrafcet set so the
    // step and receptivity stores are in use as well.
    for (Magasin mag : {Magasin::Maitre, Magasin::Etapes, Magasin::Recept}) {
        SCOPED_TRACE(static_cast<int>(mag));
        Banc b;
        b.mem().AvecGrafcet = true;
        // Index i maps to column 1 + i % 10 and row 1 + i / 10, ten cells to a row; for example i
        // = 12 is column 3, row 2. The fifteen cells fill row 1 and half of row 2, in the order
        // they were placed.
        const auto place = [&b, mag](int i) -> TCaseLadder& { return b.page(2, mag).Case(1 + i % 10, 1 + i / 10); };
        int i = 0;
        for (std::uint8_t t : conduisent) {
            b.poser(1 + i % 10, 1 + i / 10, t, "B1", 2, mag).Etat = 0;
            ++i;
        }
        for (std::uint8_t t : bloquent) {
            b.poser(1 + i % 10, 1 + i / 10, t, "B1", 2, mag).Etat = 1;
            ++i;
        }
        b.run();
        i = 0;
        for (std::uint8_t t : conduisent) {
            EXPECT_EQ(place(i).Etat, 1) << int(t);
            ++i;
        }
        for (std::uint8_t t : bloquent) {
            EXPECT_EQ(place(i).Etat, 0) << int(t);
            ++i;
        }
    }
}

TEST(PreparerRun, PagesResoluesJusquALaDernierePageAuPassageEnRun) {
    Banc b;
    Rangee(b, 1, 9, 1, 3);
    b.poser(10, 1, Bobine, "O0,3", 3);
    b.run();
    // Only page 3 holds anything, yet the count of pages scanned for slot 0 is 3: scanning runs up
    // to the last page in use, empty pages included.
    EXPECT_EQ(b.a().NbPagesScan[0], 3);
    b.cycles(1);
    EXPECT_EQ(b.mem().Sorties[3], 1);

    // a page put in use during RUN waits for the next RUN
    Rangee(b, 1, 9, 1, 5);
    // Page 5 is filled after RUN while the scan count is still 3, so two scans leave O0,5 at 0;
    // only the next RUN recounts the pages and reaches page 5.
    b.poser(10, 1, Bobine, "O0,5", 5);
    b.cycles(2);
    EXPECT_EQ(b.mem().Sorties[5], 0);
    b.run();
    b.cycles(1);
    EXPECT_EQ(b.mem().Sorties[5], 1);
}

TEST(PreparerRun, Sy23FigeLeGrafcetJusquAuRunSuivant) {
    Banc b;
    b.mem().AvecGrafcet = true;
    b.liaisons(1, 9, 1);
    // A powered SY23 coil sets GrafcetFige only when a scan runs, not at RUN; the next RUN clears
    // it again.
    b.poser(10, 1, Bobine, "SY23");
    b.run();
    EXPECT_FALSE(b.mem().GrafcetFige);
    b.cycles(1);
    EXPECT_TRUE(b.mem().GrafcetFige);
    b.run();
    EXPECT_FALSE(b.mem().GrafcetFige);
}

// ---- power flow ----

TEST(Flux, LaBobineSuitLeContactUnCycleApres) {
    Banc b;
    b.poser(1, 1, ContactOuvert, "I0,0");
    b.liaisons(2, 9, 1);
    b.poser(10, 1, Bobine, "O0,1");
    b.run();
    Entree(b, 0, true);
    b.cycles(1);
    // The contact already reads the input in this scan, but the coil is still 0: the coil takes
    // the rung's power one scan later. Falling edges lag the same way, which is why most tests
    // below run two scans before reading a coil.
    EXPECT_EQ(b.page().Case(1, 1).Etat, 1);
    EXPECT_EQ(b.mem().Sorties[1], 0);
    b.cycles(1);
    EXPECT_EQ(b.mem().Sorties[1], 1);
    Entree(b, 0, false);
    b.cycles(1);
    EXPECT_EQ(b.mem().Sorties[1], 1);
    b.cycles(1);
    EXPECT_EQ(b.mem().Sorties[1], 0);
}

// Series (row 1), parallel (rows 2 and 3) and a closed contact (row 4).
class LogiqueTest : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(LogiqueTest, EtOuNon) {
    const auto [a, c] = GetParam();
    Banc b;
    // Row 1 puts I0,0 and I0,1 in series, so O0,0 is their AND.
    b.poser(1, 1, ContactOuvert, "I0,0");
    b.poser(2, 1, ContactOuvert, "I0,1");
    b.liaisons(3, 9, 1);
    b.poser(10, 1, Bobine, "O0,0");
    b.poser(1, 2, ContactOuvert, "I0,0");
    b.poser(1, 3, ContactOuvert, "I0,1");
    // The vertical at column 2, row 2 joins row 3's contact to row 2, so either input powers O0,1,
    // which gives the OR.
    Verticale(b, 2, 2);
    b.liaisons(2, 9, 2);
    b.poser(10, 2, Bobine, "O0,1");
    // A closed contact on I0,0 alone gives O0,2 the NOT of the first input.
    b.poser(1, 4, ContactFerme, "I0,0");
    b.liaisons(2, 9, 4);
    b.poser(10, 4, Bobine, "O0,2");
    b.run();
    Entree(b, 0, a);
    Entree(b, 1, c);
    // Two scans are needed because of the coil's one-scan lag.
    b.cycles(2);
    EXPECT_EQ(b.mem().Sorties[0], a && c);
    EXPECT_EQ(b.mem().Sorties[1], a || c);
    EXPECT_EQ(b.mem().Sorties[2], !a);
    EXPECT_EQ(b.mem().Sorties[3], 0);  // row 3 has no coil, nothing else is written
}

// Combining two Bools runs all four input pairs.
INSTANTIATE_TEST_SUITE_P(Entrees, LogiqueTest, ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST(Flux, UnTrouArreteLaPuissance) {
    // The holes sit near the start, in the middle, and just before the coil in column 10.
    for (int trou : {2, 5, 9}) {
        SCOPED_TRACE(trou);
        Banc b;
        Rangee(b, 1, 9, 1);
        b.poser(trou, 1, CaseVide, "");
        b.poser(10, 1, Bobine, "O0,1");
        b.run();
        b.cycles(3);
        EXPECT_EQ(b.mem().Sorties[1], 0);
        // Power reaches the hole's own column but not the column after it, so the gap stops the
        // flow right at the hole.
        EXPECT_EQ(b.mem().Puissance[0][1][trou + 1][1].Alim, 0);
        EXPECT_EQ(b.mem().Puissance[0][1][trou][1].Alim, 1);
    }
}

TEST(Flux, LiaisonsVerticalesVersLeBas) {
    Banc b;
    b.poser(1, 1, ContactOuvert, "I0,0");
    b.liaisons(2, 4, 1);
    // The verticals at column 5, rows 1 and 2, carry row 1's power down to rows 2 and 3. Row 1 has
    // no coil; the rows below take their power only through these links.
    Verticale(b, 5, 1);
    Verticale(b, 5, 2);
    for (int y = 2; y <= 4; ++y) {
        b.liaisons(5, 9, y);
        b.poser(10, y, Bobine, "O0," + std::to_string(y));
    }
    b.run();
    Entree(b, 0, true);
    b.cycles(2);
    EXPECT_EQ(b.mem().Sorties[2], 1);
    EXPECT_EQ(b.mem().Sorties[3], 1);
    // With no vertical from row 3 to row 4, nothing reaches O0,4.
    EXPECT_EQ(b.mem().Sorties[4], 0);  // no link down to row 4
    Entree(b, 0, false);
    b.cycles(2);
    EXPECT_EQ(b.mem().Sorties[2], 0);
    EXPECT_EQ(b.mem().Sorties[3], 0);
}

TEST(Flux, LiaisonsVerticalesVersLeHaut) {
    Banc b;
    b.poser(1, 5, ContactOuvert, "I0,0");
    b.liaisons(2, 4, 5);
    for (int y = 1; y <= 4; ++y) {
        // The verticals on rows 1 to 4 chain rows 1 through 5 at column 5, so the contact on row 5
        // feeds every row above it.
        Verticale(b, 5, y);
        b.liaisons(5, 9, y);
        b.poser(10, y, Bobine, "O0," + std::to_string(y));
    }
    b.run();
    b.cycles(2);
    for (int y = 1; y <= 4; ++y) EXPECT_EQ(b.mem().Sorties[y], 0) << y;
    Entree(b, 0, true);
    b.cycles(2);
    for (int y = 1; y <= 4; ++y) EXPECT_EQ(b.mem().Sorties[y], 1) << y;
}

TEST(Flux, DeuxBobinesEnParallele) {
    Banc b;
    b.liaisons(1, 9, 1);
    b.poser(10, 1, Bobine, "O0,1");
    // A vertical in the coil column joins rows 1 and 2 there, so O0,2 is powered even though row 2
    // has no links; row 3 is not joined.
    Verticale(b, 10, 1);
    b.poser(10, 2, Bobine, "O0,2");
    b.poser(10, 3, Bobine, "O0,3");
    b.run();
    b.cycles(1);
    EXPECT_EQ(b.mem().Sorties[1], 1);
    EXPECT_EQ(b.mem().Sorties[2], 1);
    EXPECT_EQ(b.mem().Sorties[3], 0);
}

// ---- coil writes ----

struct CasBobine {
    std::uint8_t type;
    // alimentee says whether the rung is powered, avant is the bit's value before the scan, and
    // apres is the value expected after it.
    bool alimentee, avant, apres;
};
// GoogleTest uses PrintTo to name a failing case; apres is left out of the name.
void PrintTo(const CasBobine& c, std::ostream* os) {
    *os << "type " << int(c.type) << (c.alimentee ? " alimentee" : " non alimentee") << ", avant " << c.avant;
}

class BobineTest : public ::testing::TestWithParam<CasBobine> {};

TEST_P(BobineTest, EcritLaMemoire) {
    const CasBobine& c = GetParam();
    Banc b;
    if (c.alimentee) b.liaisons(1, 9, 1);
    b.poser(10, 1, c.type, "B5");
    b.run();
    // The bit is preset after RUN so that this is the value the scan starts from.
    b.mem().BitsInternes[5] = c.avant;
    b.cycles(1);
    EXPECT_EQ(b.mem().BitsInternes[5], c.apres);
}

// Set writes 1 only when powered and Reset writes 0 only when powered; unpowered, both keep the
// prior value. In the two BobineJ cases the bit keeps its prior value whether or not the rung is
// powered.
INSTANTIATE_TEST_SUITE_P(
    Types, BobineTest,
    ::testing::Values(CasBobine{Bobine, true, false, true}, CasBobine{Bobine, false, true, false},
                      CasBobine{BobineInverse, true, true, false}, CasBobine{BobineInverse, false, false, true},
                      CasBobine{BobineSet, true, false, true}, CasBobine{BobineSet, false, true, true},
                      CasBobine{BobineSet, false, false, false}, CasBobine{BobineReset, true, true, false},
                      CasBobine{BobineReset, false, true, true}, CasBobine{BobineJ, true, false, false},
                      CasBobine{BobineJ, false, true, true}));

TEST(Bobine, TransitionEcritLaReceptivite) {
    Banc b;
    b.liaisons(1, 9, 1);
    // The transition coil writes the receptivity given by its Numero field, here 4, not the one
    // named in its operand text.
    b.poser(10, 1, BobineTransition, "R").Numero = 4;
    b.run();
    b.cycles(1);
    EXPECT_EQ(b.mem().Receptivites[4].Actif, 1);
}

// Two coils on the same bit: pages in order, rows top to bottom, the later wins.
struct Ecrivain {
    // alimente says whether columns 1 to 9 of the writer's row are filled, which powers its coil.
    int page, ligne;
    std::uint8_t type;
    bool alimente;
};
struct CasDouble {
    Ecrivain premier, second;
    bool attendu;
};
void PrintTo(const CasDouble& c, std::ostream* os) {
    for (const Ecrivain& e : {c.premier, c.second})
        *os << "[page " << e.page << " ligne " << e.ligne << " type " << int(e.type) << (e.alimente ? " alimente] " : "] ");
}

class MemeBitTest : public ::testing::TestWithParam<CasDouble> {};

// Each writer's row is built before its coil is placed; the order of the two writers in the list
// is not the order they are solved in.
TEST_P(MemeBitTest, LeDernierEcritGagne) {
    const CasDouble& c = GetParam();
    Banc b;
    for (const Ecrivain& e : {c.premier, c.second}) {
        if (e.alimente) Rangee(b, 1, 9, e.ligne, e.page);
        b.poser(10, e.ligne, e.type, "O0,3", e.page);
    }
    b.run();
    // The output is preset to the opposite of the expected value, so a scan that wrote nothing
    // would fail.
    b.mem().Sorties[3] = !c.attendu;
    b.cycles(1);
    EXPECT_EQ(b.mem().Sorties[3], c.attendu);
}

// The third case lists page 2 first, yet page 1's unpowered coil still loses to it, so page order
// decides. The last three cases show that on one page the lower row is solved later and wins.
INSTANTIATE_TEST_SUITE_P(
    Ordre, MemeBitTest,
    ::testing::Values(CasDouble{{1, 1, Bobine, true}, {2, 1, Bobine, false}, false},
                      CasDouble{{1, 1, Bobine, false}, {2, 1, Bobine, true}, true},
                      CasDouble{{2, 1, Bobine, true}, {1, 1, Bobine, false}, true},
                      CasDouble{{1, 1, BobineSet, true}, {2, 1, BobineReset, true}, false},
                      CasDouble{{1, 1, BobineReset, true}, {2, 1, BobineSet, true}, true},
                      CasDouble{{1, 1, BobineSet, true}, {1, 2, BobineReset, true}, false},
                      CasDouble{{1, 1, BobineReset, true}, {1, 2, BobineSet, true}, true},
                      CasDouble{{1, 2, BobineSet, true}, {1, 1, BobineReset, true}, true}));

TEST(Bobine, LesContactsVoientLesEcrituresDuMemeCycle) {
    Banc b;
    b.liaisons(1, 9, 1);
    b.poser(10, 1, Bobine, "O0,1");
    b.poser(1, 2, ContactOuvert, "O0,1");
    b.run();
    b.cycles(1);
    // Row 1's coil writes O0,1 earlier in the same scan, so row 2's contact already reads 1 after
    // a single scan.
    EXPECT_EQ(b.page().Case(1, 2).Etat, 1);
}

// ---- contacts ----

struct CasContact {
    const char* operande;
    std::uint8_t type;
    // preparer runs after RUN and before the scan, to set the memory the operand reads.
    std::function<void(Memoire&)> preparer;
    bool attendu;
};
void PrintTo(const CasContact& c, std::ostream* os) { *os << c.operande << " type " << int(c.type); }

class ContactTest : public ::testing::TestWithParam<CasContact> {};

TEST_P(ContactTest, PrendLaValeurDeSonOperande) {
    const CasContact& c = GetParam();
    Banc b;
    b.poser(3, 2, c.type, c.operande);
    b.run();
    c.preparer(b.mem());
    b.cycles(1);
    EXPECT_EQ(b.page().Case(3, 2).Etat, c.attendu);
}

// Leaves memory as RUN left it, so the operand reads its default.
const auto rien = [](Memoire&) {};

// W3,2 reads bit 2 of word 3: 4 has it set and 3 does not. CW5,1 reads bit 1 of constant 5, set in
// 2, while CW5,0 reads bit 0. C2,F follows Plein, not Fini, and T1,R follows Marche, not Fini.
INSTANTIATE_TEST_SUITE_P(
    Familles, ContactTest,
    ::testing::Values(
        CasContact{"I0,3", ContactOuvert, [](Memoire& m) { m.Entrees[3].Etat = 1; }, true},
        CasContact{"I0,3", ContactOuvert, rien, false},
        CasContact{"I0,3", ContactFerme, [](Memoire& m) { m.Entrees[3].Etat = 1; }, false},
        CasContact{"I0,3", ContactFerme, rien, true},
        CasContact{"O0,2", ContactOuvert, [](Memoire& m) { m.Sorties[2] = 1; }, true},
        CasContact{"B7", ContactOuvert, [](Memoire& m) { m.BitsInternes[7] = 1; }, true},
        CasContact{"X4", ContactOuvert, [](Memoire& m) { m.Etapes[4].Actif = 1; }, true},
        CasContact{"W3,2", ContactOuvert, [](Memoire& m) { m.Mots[3] = 4; }, true},
        CasContact{"W3,2", ContactOuvert, [](Memoire& m) { m.Mots[3] = 3; }, false},
        CasContact{"W3,15", ContactOuvert, [](Memoire& m) { m.Mots[3] = 0x8000; }, true},
        CasContact{"W3,2", ContactFerme, [](Memoire& m) { m.Mots[3] = 4; }, false},
        CasContact{"CW5,1", ContactOuvert, [](Memoire& m) { m.MotsConstants[5] = 2; }, true},
        CasContact{"CW5,1", ContactFerme, [](Memoire& m) { m.MotsConstants[5] = 2; }, false},
        CasContact{"CW5,0", ContactOuvert, [](Memoire& m) { m.MotsConstants[5] = 2; }, false},
        CasContact{"C2,D", ContactOuvert, [](Memoire& m) { m.Compteurs[2].Fini = 1; }, true},
        CasContact{"C2,E", ContactOuvert, [](Memoire& m) { m.Compteurs[2].Vide = 1; }, true},
        CasContact{"C2,F", ContactOuvert, [](Memoire& m) { m.Compteurs[2].Plein = 1; }, true},
        CasContact{"C2,F", ContactOuvert, [](Memoire& m) { m.Compteurs[2].Fini = 1; }, false},
        CasContact{"T1,D", ContactOuvert, [](Memoire& m) { m.Tempos[1].Fini = 1; }, true},
        CasContact{"T1,R", ContactOuvert, [](Memoire& m) { m.Tempos[1].Marche = 1; }, true},
        CasContact{"T1,R", ContactOuvert, [](Memoire& m) { m.Tempos[1].Fini = 1; }, false},
        // numbers beyond the tables read 0
        CasContact{"B60", ContactOuvert, rien, false}, CasContact{"I0,30", ContactFerme, rien, true},
        CasContact{"W60,1", ContactOuvert, rien, false}, CasContact{"T40,D", ContactOuvert, rien, false}));

// ---- system bits ----

struct CasSysteme {
    const char* operande;
    // heure is the clock reading set before RUN, in ms.
    std::int64_t heure;
    bool attendu;
};
void PrintTo(const CasSysteme& c, std::ostream* os) { *os << c.operande << " a " << c.heure << " ms"; }

class BitSystemeTest : public ::testing::TestWithParam<CasSysteme> {};

TEST_P(BitSystemeTest, ValeurCalculee) {
    const CasSysteme& c = GetParam();
    Banc b;
    b.poser(1, 1, ContactOuvert, c.operande);
    // The open and closed contacts on the same operand must always give opposite states.
    b.poser(1, 2, ContactFerme, c.operande);
    b.horloge.Regler(c.heure);
    b.run();
    b.cycles(1);
    EXPECT_EQ(b.page().Case(1, 1).Etat, c.attendu);
    EXPECT_EQ(b.page().Case(1, 2).Etat, !c.attendu);
}

// SY6 flips between Ms(10, 0, 0, 50) and Ms(10, 0, 0, 51), and SY7 between Ms(10, 0, 30, 99) and
// Ms(10, 0, 31). SY0, SY8 and SY23 read 0 at the times given.
INSTANTIATE_TEST_SUITE_P(
    Bits, BitSystemeTest,
    ::testing::Values(CasSysteme{"SY6", Ms(10, 0, 0, 51), true}, CasSysteme{"SY6", Ms(10, 0, 0, 50), false},
                      CasSysteme{"SY7", Ms(10, 0, 31), true}, CasSysteme{"SY7", Ms(10, 0, 30, 99), false},
                      CasSysteme{"SY13", Ms(10, 0, 0), true}, CasSysteme{"SY0", Ms(10, 0, 59, 99), false},
                      CasSysteme{"SY8", Ms(10, 0, 59, 99), false}, CasSysteme{"SY23", Ms(10, 0, 59, 99), false}));

TEST(BitSysteme, Sy17LuDansLaTable) {
    Banc b;
    b.poser(1, 1, ContactOuvert, "SY17");
    b.run();
    b.cycles(1);
    EXPECT_EQ(b.page().Case(1, 1).Etat, 0);
    // SY17 is read from the BitsSysteme table rather than computed, so writing the table changes
    // the contact at the next scan.
    b.mem().BitsSysteme[17] = 1;
    b.cycles(1);
    EXPECT_EQ(b.page().Case(1, 1).Etat, 1);
}

TEST(BitSysteme, Sy5CreneauParCase) {
    Banc b;
    b.horloge.Regler(Ms(10, 0, 0));
    b.poser(1, 1, ContactOuvert, "SY5");
    b.poser(1, 2, ContactFerme, "SY5");
    b.run();
    // how far the clock moves before each scan, and the open contact's state after it;
    // the wave toggles only when the tenths digit differs from the one last seen
    const struct {
        int avance;
        bool ouvert;
    } pas[] = {{0, false}, {100, true}, {50, true}, {50, false}, {100, true}, {100, false}, {1000, false}, {100, true}};
    for (const auto& p : pas) {
        b.horloge.Avancer(p.avance);
        b.cycles(1);
        SCOPED_TRACE(b.horloge.Millisecondes());
        EXPECT_EQ(b.page().Case(1, 1).Etat, p.ouvert);
        EXPECT_EQ(b.page().Case(1, 2).Etat, !p.ouvert);
    }
}

// ---- step-action pages ----

TEST(PageEtape, EtapeInactiveRemetSesBobinesAZero) {
    Banc b;
    b.mem().AvecGrafcet = true;
    Rangee(b, 1, 9, 1, 1, Magasin::Etapes);
    b.poser(10, 1, Bobine, "O0,1", 1, Magasin::Etapes);
    Rangee(b, 1, 9, 2, 1, Magasin::Etapes);
    b.poser(10, 2, BobineInverse, "O0,2", 1, Magasin::Etapes);
    // The label ties step-action page 1 to step X3, whose activity decides whether its coils are
    // solved.
    b.page(1, Magasin::Etapes).Label.affecter("X3");
    b.run();
    // O0,1 is preset to 1 so the inactive step's reset to 0 shows. The inverse coil writes the
    // opposite of its cell's state 0, so O0,2 reads 1.
    b.mem().Sorties[1] = 1;
    b.cycles(1);
    EXPECT_EQ(b.mem().Sorties[1], 0);
    EXPECT_EQ(b.mem().Sorties[2], 1);
    EXPECT_EQ(b.page(1, Magasin::Etapes).Case(10, 1).Etat, 0);

    // Once step 3 is active, the powered row drives O0,1 to 1 and the inverse coil writes 0.
    b.mem().Etapes[3].Actif = 1;
    b.cycles(1);
    EXPECT_EQ(b.mem().Sorties[1], 1);
    EXPECT_EQ(b.mem().Sorties[2], 0);

    b.mem().Etapes[3].Actif = 0;
    b.cycles(1);
    EXPECT_EQ(b.mem().Sorties[1], 0);
    EXPECT_EQ(b.mem().Sorties[2], 1);
}

TEST(PageEtape, OrdreDesSectionsDansUnCycleGrafcet) {
    // step actions, then receptivities, then main: each sees what the one before wrote
    Banc b;
    b.mem().AvecGrafcet = true;
    Rangee(b, 1, 9, 1, 1, Magasin::Etapes);
    b.poser(10, 1, Bobine, "B1", 1, Magasin::Etapes);
    b.page(1, Magasin::Etapes).Label.affecter("X2");
    b.poser(1, 1, ContactOuvert, "B1", 1, Magasin::Recept);
    Rangee(b, 2, 9, 1, 1, Magasin::Recept);
    b.poser(10, 1, BobineTransition, "R", 1, Magasin::Recept).Numero = 5;
    b.poser(1, 1, ContactOuvert, "B1");
    b.run();
    // Step 2 is made active after RUN, so the step page writes B1 during the first scan, and the
    // contacts in the receptivity and main pages read it in that same scan.
    b.mem().Etapes[2].Actif = 1;
    b.cycles(1);
    EXPECT_EQ(b.mem().BitsInternes[1], 1);
    EXPECT_EQ(b.page(1, Magasin::Recept).Case(1, 1).Etat, 1);
    EXPECT_EQ(b.page().Case(1, 1).Etat, 1);
    // The receptivity contact has closed, but transition 5 is still 0: like other coils, it takes
    // the power one scan later.
    EXPECT_EQ(b.mem().Receptivites[5].Actif, 0);
    b.cycles(1);
    EXPECT_EQ(b.mem().Receptivites[5].Actif, 1);
}

// The benchmarks' powered dense program does power, on every page and at
// every scan after the first, the timer's two inputs and the operate blocks.
TEST(ProgrammeDense, LaVarianteAlimenteeAlimenteLeTempoEtLesOperations) {
    for (bool alimente : {false, true}) {
        Banc b;
        bench::ConstruireProgrammeDense(*b.app, alimente);
        b.run();
        int alimentes = 0;
        for (int n = 0; n < 50; ++n) {
            b.cycles(1);
            for (int p = 1; p <= bench::NbPagesDenses; ++p) {
                const PagePuissance& pp = b.mem().Puissance[0][p];
                // Indices are column, then row, as in Puissance[0][page]; a page counts only when
                // all five cells have power at once.
                alimentes += pp[5][1].Alim && pp[5][2].Alim && pp[2][3].Alim && pp[4][5].Alim && pp[7][5].Alim;
            }
        }
        // The total equals 50 times the page count only if every page has all five cells powered
        // at every one of the 50 scans. The unpowered variant must fall short of that.
        EXPECT_EQ(alimentes == 50 * bench::NbPagesDenses, alimente) << alimentes;
    }
}

}  // namespace
}  // namespace korvel::test
