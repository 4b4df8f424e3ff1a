// Controller memory: reading operands, writing bits through coils, the
// clock counts, and what start-up and RUN do to the tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "OutilsRuntime.h"

namespace korvel::test {
namespace {

// ---- LireValeur ----

struct CasLecture {
    // Operand text exactly as a program cell would hold it.
    const char* operande;
    // Expected result of LireValeur on the memory that SetUp prepares.
    std::int32_t attendu;
};
// Lets googletest name a failing case by its operand string instead of dumping the struct's bytes.
void PrintTo(const CasLecture& c, std::ostream* os) { *os << '"' << c.operande << '"'; }

// Each case gets a fresh Banc. SetUp gives every table a distinct value, so an operand that reads
// the wrong table or index returns a visibly wrong number.
class LireValeurTest : public ::testing::TestWithParam<CasLecture> {
protected:
    Banc b;
    void SetUp() override {
        Memoire& m = b.mem();
        // A negative word checks that words read back signed.
        m.Mots[7] = -42;
        m.Mots[50] = 5;
        m.MotsConstants[5] = 77;
        // The last constant word is filled so that CW127 reads 9 while CW128, just past it, reads
        // 0.
        m.MotsConstants[127] = 9;
        // Counter 5's current value, reached through the "C5,V" form.
        m.Compteurs[5].Valeur = 12;
        m.MotsEntree[1] = 11;
        m.MotsSortie[3] = 33;
        // With inputs 0, 2, 3, 24 and 25 on, "I0,0[4]" packs bits 0, 2 and 3 into 1 + 4 + 8 = 13.
        // "I0,2(2)" packs inputs 2 and 3 into 1 + 2 = 3. "I0,24[4]" finds only 24 and 25 on,
        // giving 3.
        for (int n : {0, 2, 3, 24, 25}) m.Entrees[n].Etat = 1;
    }
};

TEST_P(LireValeurTest, LitLaValeur) {
    // The operand is streamed into the failure message so the failing row is named.
    EXPECT_EQ(LireValeur(b.a(), GetParam().operande), GetParam().attendu) << GetParam().operande;
}

// In these rows, "H12345" gives 0x1234 = 4660, so only four hex digits are used, and a bare "H"
// reads 0. "TW5" reads the same constant word as "CW5". "OW9,3" still reads MotsSortie[3]. "I0,0"
// without a length gives the same 13 as "[4]". A start of 4294967298, which would wrap to 2 in 32
// bits and then read 3, reads 0.
INSTANTIATE_TEST_SUITE_P(
    Formes, LireValeurTest,
    ::testing::Values(
        // constants
        CasLecture{"1234", 1234}, CasLecture{"0", 0}, CasLecture{"2147483647", 2147483647},
        CasLecture{"H1F", 31}, CasLecture{"H12345", 4660}, CasLecture{"HFFFF", 65535}, CasLecture{"HA", 10},
        CasLecture{"H", 0},
        // words, constant words, counters: the second letter decides between CW and C
        CasLecture{"W7", -42}, CasLecture{"W50", 5}, CasLecture{"W51", 0}, CasLecture{"CW5", 77},
        CasLecture{"CW127", 9}, CasLecture{"CW128", 0}, CasLecture{"C5,V", 12}, CasLecture{"C32,V", 0},
        CasLecture{"TW5", 77}, CasLecture{"T32,V", 0},
        // input and output words: the fifth character is the word, the rack digit is not looked at
        CasLecture{"IW2,1", 11}, CasLecture{"OW1,3", 33}, CasLecture{"OW9,3", 33}, CasLecture{"OW1,2", 0},
        CasLecture{"IW2,7", 0},
        // input bit strings: inputs 0, 2, 3, 24 and 25 are on
        CasLecture{"I0,0[4]", 13}, CasLecture{"I0,2(2)", 3}, CasLecture{"I0,0", 13}, CasLecture{"I0,24[4]", 3},
        CasLecture{"I0,3[0]", 0}, CasLecture{"I1,0[4]", 0}, CasLecture{"I0,4294967298[4]", 0},
        // anything else
        CasLecture{"X3,V", 0}, CasLecture{"Z1", 0}, CasLecture{"", 0}));

// X n,V: seconds since the step became active, with a 16-bit stored start.
struct CasEtape {
    // Both are milliseconds since midnight, as built by Ms.
    std::int64_t activation, maintenant;
    std::int32_t attendu;
};
// Names a case by its two clock times.
void PrintTo(const CasEtape& c, std::ostream* os) { *os << c.activation << " ms -> " << c.maintenant << " ms"; }

class DureeEtapeTest : public ::testing::TestWithParam<CasEtape> {};

// Stores the step's start as HorlogeSecondes takes it at activation, moves the clock, then reads
// the elapsed seconds through "X3,V".
TEST_P(DureeEtapeTest, SecondesDepuisActivation) {
    Banc b;
    b.horloge.Regler(GetParam().activation);
    // The stored start is the 16-bit seconds count, so the reader must bridge the wrap of that
    // count.
    b.mem().DebutEtape[3] = HorlogeSecondes(b.horloge);
    b.mem().Etapes[3].Actif = 1;
    b.horloge.Regler(GetParam().maintenant);
    EXPECT_EQ(LireValeur(b.a(), "X3,V"), GetParam().attendu);
    // Once the step is inactive, "X3,V" reads 0 whatever time has passed.
    b.mem().Etapes[3].Actif = 0;
    EXPECT_EQ(LireValeur(b.a(), "X3,V"), 0);
}

// Example for the first wrap row: 19:59:00 is 71940 s and is stored as 71940 - 65536 = 6404. At
// 20:00:00 the count is 6464, so 6464 - 6404 = 60 s.
INSTANTIATE_TEST_SUITE_P(
    Horaires, DureeEtapeTest,
    ::testing::Values(CasEtape{Ms(9, 59, 0), Ms(10, 0, 0), 60}, CasEtape{Ms(10, 0, 0), Ms(10, 0, 0), 0},
                      CasEtape{Ms(10, 0, 0), Ms(19, 0, 0), 9 * 3600},
                      // starts and ends beyond 65535 s of the day
                      CasEtape{Ms(19, 59, 0), Ms(20, 0, 0), 60}, CasEtape{Ms(18, 0, 0), Ms(19, 0, 0), 3600},
                      CasEtape{Ms(18, 12, 16), Ms(18, 12, 26), 10},
                      // across midnight
                      CasEtape{Ms(23, 59, 50), Ms(0, 0, 10), 20}));

// Step numbers 60 and 999 lie outside the step table and read 0 rather than indexing past it.
TEST(DureeEtape, EtapeHorsTableLitZero) {
    Banc b;
    EXPECT_EQ(LireValeur(b.a(), "X60,V"), 0);
    EXPECT_EQ(LireValeur(b.a(), "X999,V"), 0);
}

// ---- clock ----

TEST(Horloge, SecondesDuJourSurSeizeBits) {
    // 10:00:00.99 gives 36000, so hundredths are dropped. From 65536 s on, the count wraps:
    // 20:00:00 is 72000 s and reads 6464.
    Banc b;
    b.horloge.Regler(Ms(10, 0, 0, 99));
    EXPECT_EQ(HorlogeSecondes(b.horloge), 36000);
    b.horloge.Regler(Ms(20, 0, 0));
    EXPECT_EQ(HorlogeSecondes(b.horloge), 72000 - 65536);
    b.horloge.Regler(Ms(23, 59, 59));
    EXPECT_EQ(HorlogeSecondes(b.horloge), 86399 - 65536);
}

TEST(Horloge, ComptesParBase) {
    // Hours, minutes, seconds, hundredths. Base A counts minutes of the day (805). B counts
    // seconds of the hour (1547). C counts tenths, 1547 * 10 + 68 / 10 = 15476. D counts
    // hundredths, 154768.
    const HeureDuJour h{13, 25, 47, 68};
    EXPECT_EQ(CompteBase(h, 'A'), 13 * 60 + 25);
    EXPECT_EQ(CompteBase(h, 'B'), 25 * 60 + 47);
    EXPECT_EQ(CompteBase(h, 'C'), (25 * 60 + 47) * 10 + 6);
    EXPECT_EQ(CompteBase(h, 'D'), (25 * 60 + 47) * 100 + 68);
}

// The sample is taken again only when RafraichirHorloge is set. After the clock moves one second
// without the flag, the call still returns second 1.
TEST(Horloge, EchantillonPrisUneFoisParCycle) {
    Banc b;
    b.horloge.Regler(Ms(10, 0, 1));
    b.mem().RafraichirHorloge = true;
    EXPECT_EQ(EchantillonHorloge(b.a()).seconde, 1);
    b.horloge.Avancer(Seconde);
    EXPECT_EQ(EchantillonHorloge(b.a()).seconde, 1);
    b.mem().RafraichirHorloge = true;
    EXPECT_EQ(EchantillonHorloge(b.a()).seconde, 2);
}

// ---- EcrireBit ----

TEST(EcrireBit, BitsDesFamilles) {
    // Each operand family writes its own table. The loop writes true and then false, so both
    // setting and clearing are checked.
    Banc b;
    Memoire& m = b.mem();
    for (bool v : {true, false}) {
        SCOPED_TRACE(v);
        // The third argument repeats the object number that the operand text holds.
        EcrireBit(b.a(), "B3", 3, v);
        EcrireBit(b.a(), "O0,4", 4, v);
        EcrireBit(b.a(), "X2", 2, v);
        EcrireBit(b.a(), "R5", 5, v);
        EXPECT_EQ(m.BitsInternes[3], v);
        EXPECT_EQ(m.Sorties[4], v);
        EXPECT_EQ(m.Etapes[2].Actif, v);
        EXPECT_EQ(m.Receptivites[5].Actif, v);
    }
}

// Setting a bit ORs it in and keeps bits 16..31: 0x10000 becomes 0x10001 and -1 stays -1. Clearing
// a bit also drops bits 16..31: 74565 = 0x12345 becomes 0x2345 minus bit 2 = 9025, and -1 becomes
// 65534.
TEST(EcrireBit, BitDeMot) {
    struct Cas {
        std::int32_t avant;
        const char* operande;
        bool valeur;
        std::int32_t apres;
    };
    const Cas cas[] = {
        {74565, "W3,2", false, 9025},  // bit 2 and bits 16..31 cleared
        {0, "W3,2", true, 4},
        {4, "W3,2", false, 0},
        {-1, "W3,15", true, -1},
        {-1, "W3,0", false, 65534},
        {0x10000, "W3,0", true, 0x10001},
    };
    // A new Banc per case keeps earlier writes from leaking into the next row.
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.operande) + " sur " + std::to_string(c.avant));
        Banc b;
        b.mem().Mots[3] = c.avant;
        EcrireBit(b.a(), c.operande, 3, c.valeur);
        EXPECT_EQ(b.mem().Mots[3], c.apres);
    }
}

// SY8 and SY9 act only when written true, and both clear every output. SY23 true sets GrafcetFige.
TEST(EcrireBit, BitsSystemeCommandes) {
    Banc b;
    Memoire& m = b.mem();
    m.Sorties.fill(1);
    EcrireBit(b.a(), "SY8", 8, false);
    EXPECT_EQ(m.Sorties[0], 1);
    EcrireBit(b.a(), "SY8", 8, true);
    for (std::uint8_t s : m.Sorties) EXPECT_EQ(s, 0);

    m.Sorties.fill(1);
    EcrireBit(b.a(), "SY9", 9, true);
    for (std::uint8_t s : m.Sorties) EXPECT_EQ(s, 0);

    EcrireBit(b.a(), "SY23", 23, false);
    EXPECT_FALSE(m.GrafcetFige);
    EcrireBit(b.a(), "SY23", 23, true);
    EXPECT_TRUE(m.GrafcetFige);

    // other system bits are not written
    EcrireBit(b.a(), "SY17", 17, true);
    EcrireBit(b.a(), "SY3", 3, true);
    EXPECT_EQ(m.BitsSysteme[17], 0);
    EXPECT_EQ(m.BitsSysteme[3], 0);
}

// Timer and counter outputs, constant words, input words, inputs and literals are not coil
// targets. None of the tables they name may change.
TEST(EcrireBit, CiblesIgnorees) {
    Banc b;
    Memoire& m = b.mem();
    m.Mots[1] = 5;
    for (const char* op : {"T1,D", "C1,D", "CW1", "IW2,1", "I0,1", "H1", "1"}) EcrireBit(b.a(), op, 1, true);
    // object numbers beyond the tables are not written
    EcrireBit(b.a(), "B60", 60, true);
    EcrireBit(b.a(), "O0,30", 30, true);
    EcrireBit(b.a(), "X99", 99, true);
    EcrireBit(b.a(), "W99,1", 99, true);
    // Bit 16 lies outside a 16-bit word, so W1 keeps its 5.
    EcrireBit(b.a(), "W1,16", 1, true);
    EXPECT_EQ(m.Mots[1], 5);
    for (std::uint8_t s : m.Sorties) EXPECT_EQ(s, 0);
    for (std::uint8_t s : m.BitsInternes) EXPECT_EQ(s, 0);
    EXPECT_EQ(m.Entrees[1].Etat, 0);
    EXPECT_EQ(m.Tempos[1].Fini, 0);
    EXPECT_EQ(m.Compteurs[1].Fini, 0);
    EXPECT_EQ(m.MotsConstants[1], 0);
    EXPECT_EQ(m.MotsEntree[1], 0);
}

// ---- start-up and RUN ----

TEST(InitMemoire, TablesAuDemarrage) {
    // Parameters, constants, equations and cells are set to non-default values first, so
    // InitMemoire is seen resetting each one.
    Banc b;
    Memoire& m = b.mem();
    m.ParamTempos[4] = {5, 'C'};
    m.ParamCompteurs[6].Preset = 3;
    m.MotsConstants[2] = 8;
    PoserEquation(b, 7, "W1", "+", "2", "W3");
    b.poser(1, 1, ContactOuvert, "I0,1");
    // Giving step page 2 a label puts it in service before start-up, so start-up is seen taking it
    // out.
    b.page(2, Magasin::Etapes).Label.affecter("X2");
    InitMemoire(b.a());

    for (int n = 0; n < NbEntrees; ++n) {
        EXPECT_EQ(m.Entrees[n].Nom.vue(), "I0," + std::to_string(n));
        // Input n is named "I0,n" and gets key letter 'A' + n, so input 25 gets 'Z'.
        EXPECT_EQ(m.Entrees[n].Touche, 'A' + n);
    }
    EXPECT_EQ(m.Entrees[25].Touche, 'Z');
    EXPECT_EQ(m.ParamTempos[4].Preset, 9999);
    EXPECT_EQ(m.ParamTempos[4].Base, 'A');
    EXPECT_EQ(m.ParamCompteurs[6].Preset, 9999);
    EXPECT_EQ(m.MotsConstants[2], 0);
    EXPECT_TRUE(m.Equations[7].Operande1.vide());
    EXPECT_TRUE(m.Equations[7].Operateur.vide());
    EXPECT_TRUE(m.Equations[7].Operande2.vide());
    EXPECT_TRUE(m.Equations[7].Destination.vide());
    EXPECT_FALSE(b.page(1).EnService());
    EXPECT_EQ(b.page(1).Case(1, 1).Type, CaseVide);
    EXPECT_FALSE(b.page(2, Magasin::Etapes).EnService());
}

// Only timer and counter blocks of the main store feed the parameter tables. Every other entry
// returns to preset 9999.
TEST(InitMemoire, ParametresReprisDesBlocsDuProgrammePrincipal) {
    Banc b;
    PoserTempo(b, 1, 1, 3, 42, 'C');
    // Preset 7 is kept, but the base falls back to 'A'.
    PoserTempo(b, 3, 1, 4, 7, 'x');  // a base letter outside A..D is not taken
    PoserCompteur(b, 5, 1, 2, 12);
    // a timer of a step page does not count
    TCaseLadder& t = b.poser(1, 1, TempoTete, "T5", 1, Magasin::Etapes);
    t.Numero = 5;
    t.Preset = 11;
    t.Info = 'D';
    // Every entry is filled with non-default values, so the rebuild is seen overwriting the whole
    // table, not just the blocks it finds.
    b.mem().ParamTempos.fill({1, 'B'});
    b.mem().ParamCompteurs.fill({1});

    ReconstruireParametres(b.a());
    const Memoire& m = b.mem();
    EXPECT_EQ(m.ParamTempos[3].Preset, 42);
    EXPECT_EQ(m.ParamTempos[3].Base, 'C');
    EXPECT_EQ(m.ParamTempos[4].Preset, 7);
    EXPECT_EQ(m.ParamTempos[4].Base, 'A');
    // The step-page timer T5 with preset 11 leaves entry 5 at 9999.
    EXPECT_EQ(m.ParamTempos[5].Preset, 9999);
    EXPECT_EQ(m.ParamTempos[0].Preset, 9999);
    EXPECT_EQ(m.ParamCompteurs[2].Preset, 12);
    EXPECT_EQ(m.ParamCompteurs[0].Preset, 9999);
}

// Entering RUN clears the scan's working state but keeps configuration: constants, system bits,
// parameters, equations and input names.
TEST(RazMemoire, EntrerEnRunEfface) {
    Banc b;
    Memoire& m = b.mem();
    m.Sorties[3] = 1;
    m.Entrees[4].Etat = 1;
    m.BitsInternes[5] = 1;
    m.Mots[6] = 66;
    m.MotsEntree[1] = 1;
    m.MotsSortie[2] = 2;
    // Fields in the order Debut, Valeur, EnCours, Fini, Marche, PresetAtteint.
    m.Tempos[7] = {1, 2, 1, 1, 1, 5};
    m.Compteurs[8] = {1, 1, 5, 1, 1, 1};
    // Power nodes in two different stores, to check that the clear covers more than one store.
    m.Puissance[1][3][4][2] = {1, 1};
    m.Puissance[2][50][10][5] = {1, 1};
    // kept
    m.MotsConstants[9] = 99;
    m.BitsSysteme[17] = 1;
    m.ParamTempos[1] = {5, 'C'};
    m.ParamCompteurs[1].Preset = 6;
    PoserEquation(b, 2, "W1", "+", "1", "W1");
    m.Entrees[4].Nom.affecter("I0,4");

    b.run();
    EXPECT_TRUE(m.PremierCycle);
    EXPECT_EQ(m.Sorties[3], 0);
    EXPECT_EQ(m.Entrees[4].Etat, 0);
    EXPECT_EQ(m.BitsInternes[5], 0);
    EXPECT_EQ(m.Mots[6], 0);
    EXPECT_EQ(m.MotsEntree[1], 0);
    EXPECT_EQ(m.MotsSortie[2], 0);
    EXPECT_EQ(m.Tempos[7].Debut, 0);
    EXPECT_EQ(m.Tempos[7].Valeur, 0);
    EXPECT_EQ(m.Tempos[7].EnCours + m.Tempos[7].Fini + m.Tempos[7].Marche + m.Tempos[7].PresetAtteint, 0);
    EXPECT_EQ(m.Compteurs[8].Valeur, 0);
    EXPECT_EQ(m.Compteurs[8].FrontHaut + m.Compteurs[8].FrontBas, 0);
    EXPECT_EQ(m.Compteurs[8].Fini + m.Compteurs[8].Vide + m.Compteurs[8].Plein, 0);
    EXPECT_EQ(m.Puissance[1][3][4][2].Alim + m.Puissance[1][3][4][2].Injecte, 0);
    EXPECT_EQ(m.Puissance[2][50][10][5].Alim + m.Puissance[2][50][10][5].Injecte, 0);

    EXPECT_EQ(m.MotsConstants[9], 99);
    EXPECT_EQ(m.BitsSysteme[17], 1);
    EXPECT_EQ(m.ParamTempos[1].Preset, 5);
    EXPECT_EQ(m.ParamTempos[1].Base, 'C');
    EXPECT_EQ(m.ParamCompteurs[1].Preset, 6);
    EXPECT_EQ(m.Equations[2].Operateur.vue(), "+");
    EXPECT_EQ(m.Entrees[4].Nom.vue(), "I0,4");
}

// STOP freezes the memory as the last scan left it. Only the next RUN clears it.
TEST(RazMemoire, StopGardeLesEtatsJusquAuRunSuivant) {
    Banc b;
    Memoire& m = b.mem();
    m.MotsConstants[4] = 128;
    // Links across columns 1 to 9 with no contact keep the coil B1 in column 10 powered on every
    // scan.
    Rangee(b, 1, 9, 1);
    b.poser(10, 1, Bobine, "B1");
    PoserOperation(b, 1, 2, 0, "CW4", "SLC1", "CW4", "W2");  // 257, sets SY17
    b.run();
    b.cycles(3);
    ASSERT_EQ(m.BitsInternes[1], 1);
    ASSERT_EQ(m.Mots[2], 257);
    ASSERT_EQ(m.BitsSysteme[17], 1);

    EntrerStop(*b.app);
    m.Mots[2] = 5;
    b.cycles(5);  // no scan in STOP
    EXPECT_EQ(m.Mots[2], 5);
    EXPECT_EQ(m.BitsInternes[1], 1);
    // The coil cell keeps its drawn state during STOP.
    EXPECT_EQ(b.page().Case(10, 1).Etat, 1);

    b.run();
    // The second RUN clears B1 and W2 again, while CW4 and SY17 survive.
    EXPECT_EQ(m.BitsInternes[1], 0);
    EXPECT_EQ(m.Mots[2], 0);
    EXPECT_EQ(m.MotsConstants[4], 128);
    EXPECT_EQ(m.BitsSysteme[17], 1);
}

}  // namespace
}  // namespace korvel::test
