// Instruction syntax: contact and coil addresses, timer and counter numbers,
// equation operands, and the analysis and rebuilding of compare and operate
// equations.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>

#include "ladder/Syntaxe.h"
#include "runtime/Automate.h"

namespace korvel::test {
namespace {

// The four texts of an analysed equation as "op1|operator|op2|destination",
// or "refusee": one string keeps the tables readable.
std::string Resume(const std::optional<EquationAnalysee>& q) {
    if (!q) return "refusee";
    return q->operande1 + "|" + q->operateur + "|" + q->operande2 + "|" + q->destination;
}

std::string Resume(const TEquation& e) {
    return std::string(e.Operande1.vue()) + "|" + std::string(e.Operateur.vue()) + "|" +
           std::string(e.Operande2.vue()) + "|" + std::string(e.Destination.vue());
}

// ---- VerifierAdresse ----

enum class Attendu { Refusee, Entree, Sortie, Interne };

struct CasAdresse {
    const char* texte;
    int colonne;
    Attendu attendu;
};
void PrintTo(const CasAdresse& c, std::ostream* os) { *os << '"' << c.texte << "\" colonne " << c.colonne; }

class SyntaxeAdresseTest : public ::testing::TestWithParam<CasAdresse> {};

TEST_P(SyntaxeAdresseTest, AccepteeAvecSaFamille) {
    const CasAdresse& c = GetParam();
    const AdresseVerifiee r = VerifierAdresse(c.texte, c.colonne);
    if (c.attendu == Attendu::Refusee) {
        EXPECT_FALSE(r.acceptee);
        return;
    }
    ASSERT_TRUE(r.acceptee);
    const FamilleOperande famille = c.attendu == Attendu::Entree   ? FamilleOperande::Entree
                                    : c.attendu == Attendu::Sortie ? FamilleOperande::Sortie
                                                                   : FamilleOperande::Interne;
    EXPECT_EQ(r.famille, famille);
}

constexpr Attendu Non = Attendu::Refusee, Ent = Attendu::Entree, Sor = Attendu::Sortie, Int = Attendu::Interne;

INSTANTIATE_TEST_SUITE_P(
    CleEtEntrees, SyntaxeAdresseTest,
    ::testing::Values(
        // a single letter is the input of that key, except in the coil column
        CasAdresse{"B", 1, Ent}, CasAdresse{"B", 9, Ent}, CasAdresse{"B", 10, Int}, CasAdresse{"X", 10, Int},
        CasAdresse{"Z", 1, Ent}, CasAdresse{"A", 10, Non}, CasAdresse{"S", 10, Non}, CasAdresse{"I", 10, Non},
        // inputs: 0..25, never in the last column, comma third
        CasAdresse{"I0,5", 9, Ent}, CasAdresse{"I0,5", 10, Non}, CasAdresse{"I0,25", 1, Ent},
        CasAdresse{"I0,26", 1, Non}, CasAdresse{"I05", 1, Non}, CasAdresse{"I0", 1, Non},
        CasAdresse{"I1,5", 1, Non}, CasAdresse{"I0,5A", 1, Non},
        // outputs: 0..20, in any column
        CasAdresse{"O0,5", 1, Sor}, CasAdresse{"O0,5", 10, Sor}, CasAdresse{"O0,20", 10, Sor},
        CasAdresse{"O0,21", 10, Non}, CasAdresse{"O05", 10, Non}, CasAdresse{"O1,2", 10, Non}));

INSTANTIATE_TEST_SUITE_P(
    BitsInternes, SyntaxeAdresseTest,
    ::testing::Values(
        // no comma needed for internal families
        CasAdresse{"B12", 1, Int}, CasAdresse{"B50", 10, Int}, CasAdresse{"B51", 1, Non}, CasAdresse{"B1A", 1, Non},
        CasAdresse{"X50", 1, Int}, CasAdresse{"X51", 1, Non},
        // timer and counter bits
        CasAdresse{"C5,D", 1, Int}, CasAdresse{"C31,F", 10, Int}, CasAdresse{"C0,E", 1, Int},
        CasAdresse{"C32,E", 1, Non}, CasAdresse{"C5,G", 1, Non}, CasAdresse{"T31,R", 1, Int},
        CasAdresse{"T0,D", 10, Int}, CasAdresse{"T32,D", 1, Non}, CasAdresse{"T5,E", 1, Non},
        CasAdresse{"T5D", 1, Non}, CasAdresse{"CW5,D", 1, Non},
        // bits of constant words: a < 50, b < 16, further commas skipped
        CasAdresse{"CW49,15", 1, Int}, CasAdresse{"CW50,0", 1, Non}, CasAdresse{"CW1,16", 1, Non},
        CasAdresse{"CW1,1,5", 1, Int}, CasAdresse{"CW1,1,6", 1, Non}, CasAdresse{"CW5", 1, Non},
        // bits of words: a < 51, b < 16, a second comma is not skipped
        CasAdresse{"W50,15", 10, Int}, CasAdresse{"W51,0", 1, Non}, CasAdresse{"W5,16", 1, Non},
        CasAdresse{"W1,1,5", 1, Non}, CasAdresse{"W5", 1, Non},
        // system bits
        CasAdresse{"SY23", 10, Int}, CasAdresse{"SY0", 1, Int}, CasAdresse{"SY24", 1, Non},
        CasAdresse{"SYA", 1, Non},
        // at most 7 characters, even when the form is right
        CasAdresse{"B000012", 1, Int}, CasAdresse{"B0000012", 1, Non}, CasAdresse{"CW10,,15", 1, Non},
        CasAdresse{"SY000023", 1, Non},
        // other first characters
        CasAdresse{"", 1, Non}, CasAdresse{"R1", 1, Non}, CasAdresse{"%I0,1", 1, Non}, CasAdresse{"Q0,1", 1, Non}));

// ---- LireNumeroBloc ----

TEST(SyntaxeNumeroBloc, ChiffresDuTexte) {
    struct Cas {
        char lettre;
        const char* saisi;
        int numero;
        const char* texte;  // nullptr: not looked at
    };
    const Cas cas[] = {
        {'T', "T5", 5, "T5"},
        {'T', "5", 5, "T5"},
        // leading zeros dropped: "T05" and "T5" are one timer
        {'T', "T05", 5, "T5"},
        {'T', "T00", 0, "T0"},
        {'C', "C12", 12, "C12"},
        {'C', "1X2", 12, "C12"},
        {'T', "T3,D", 3, "T3"},
        // too large: the editor refuses them as "adresse indisponible"
        {'T', "T40", 40, "T40"},
        {'T', "T99999999999999999999", 100, nullptr},
        // no digit at all
        {'T', "T", 100, ""},
        {'C', "", 100, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.saisi);
        const NumeroBloc n = LireNumeroBloc(c.lettre, c.saisi);
        EXPECT_EQ(n.numero, c.numero);
        if (c.texte) {
            EXPECT_EQ(n.texte, c.texte);
        }
    }
}

// ---- VerifierOperandeEquation and DecouperChaineBits ----

struct CasOperande {
    const char* texte;
    bool source, destination;
};
void PrintTo(const CasOperande& c, std::ostream* os) { *os << '"' << c.texte << '"'; }

class SyntaxeOperandeTest : public ::testing::TestWithParam<CasOperande> {};

TEST_P(SyntaxeOperandeTest, ValideSelonLeCote) {
    EXPECT_EQ(VerifierOperandeEquation(GetParam().texte, false), GetParam().source) << "source";
    EXPECT_EQ(VerifierOperandeEquation(GetParam().texte, true), GetParam().destination) << "destination";
}

INSTANTIATE_TEST_SUITE_P(
    Mots, SyntaxeOperandeTest,
    ::testing::Values(
        CasOperande{"", true, true},
        // constants are sources only
        CasOperande{"123", true, false}, CasOperande{"12A", false, false}, CasOperande{"HFF", true, false},
        CasOperande{"H0A9F", true, false}, CasOperande{"HFG", false, false}, CasOperande{"Hff", false, false},
        // words
        CasOperande{"W50", true, true}, CasOperande{"W51", false, false}, CasOperande{"W", false, false},
        CasOperande{"W5A", false, false}, CasOperande{"W1,2", false, false},
        // constant words, CW or TW: the number is read up to the first non-digit
        CasOperande{"CW127", true, false}, CasOperande{"CW128", false, false}, CasOperande{"TW5", true, false},
        CasOperande{"CW", false, false}, CasOperande{"CW5X", true, false},
        // counter, timer and step values
        CasOperande{"C31,V", true, false}, CasOperande{"C32,V", false, false}, CasOperande{"T5,V", true, false},
        CasOperande{"T5,D", false, false}, CasOperande{"X50,V", true, true}, CasOperande{"X51,V", false, false},
        CasOperande{"X5", false, false},
        // input and output words
        CasOperande{"IW2,3", true, false}, CasOperande{"IW2,4", false, false}, CasOperande{"IW1,0", false, false},
        CasOperande{"IW2,3X", false, false}, CasOperande{"OW1,3", true, true}, CasOperande{"OW1,4", false, false},
        CasOperande{"OW2,0", false, false},
        // nothing else
        CasOperande{"SY5", false, false}, CasOperande{"R1", false, false}, CasOperande{"-5", false, false}));

INSTANTIATE_TEST_SUITE_P(
    ChainesDeBits, SyntaxeOperandeTest,
    ::testing::Values(
        // input strings are sources only
        CasOperande{"I0,0[8]", true, false}, CasOperande{"I0,25(1)", true, false},
        CasOperande{"I3,0[16]", true, false}, CasOperande{"I0,26[1]", false, false},
        CasOperande{"I4,0[8]", false, false}, CasOperande{"I0,0[17]", false, false},
        // all three parts present, digits only
        CasOperande{"I0,0", false, false}, CasOperande{"I0,[8]", false, false}, CasOperande{"I0,0[]", false, false},
        CasOperande{"I,0[8]", false, false}, CasOperande{"I0,A[8]", false, false},
        CasOperande{"I0,0[8X]", false, false},
        // output and internal-bit strings are destinations only
        CasOperande{"O0,20[1]", false, true}, CasOperande{"O0,0[16]", false, true},
        CasOperande{"O0,21[1]", false, false}, CasOperande{"O4,0[8]", false, false},
        CasOperande{"B10[8]", false, true}, CasOperande{"B50(16)", false, true}, CasOperande{"B1[8]", false, true},
        CasOperande{"B51[1]", false, false}, CasOperande{"B1,0[8]", false, false}, CasOperande{"B[8]", false, false},
        CasOperande{"B10[]", false, false}, CasOperande{"B10", false, false}, CasOperande{"B1A[8]", false, false}));

TEST(SyntaxeChaineBits, Parties) {
    struct Cas {
        const char* texte;
        std::int64_t premier, second, longueur;
        bool avecSecond, avecLongueur, chiffres;
    };
    const Cas cas[] = {
        {"I0,3[8]", 0, 3, 8, true, true, true},
        {"B10(4)", 10, 0, 4, false, true, true},
        // without a count the string is 16 bits long
        {"I0,3", 0, 3, 16, true, false, true},
        // any bracket switches to the count; closing ones are otherwise ignored
        {"I0,3[8", 0, 3, 8, true, true, true},
        {"I0,3]8", 0, 3, 8, true, true, true},
        {"I0,3[1]6", 0, 3, 16, true, true, true},
        {"I0,3[]", 0, 3, 16, true, false, true},
        {"IA,3[8]", 0, 3, 8, true, true, false},
        {"I0,3[8X]", 0, 3, 8, true, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const ChaineBits b = DecouperChaineBits(c.texte);
        EXPECT_TRUE(b.avecPremier);
        EXPECT_EQ(b.premier, c.premier);
        EXPECT_EQ(b.avecSecond, c.avecSecond);
        if (c.avecSecond) {
            EXPECT_EQ(b.second, c.second);
        }
        EXPECT_EQ(b.avecLongueur, c.avecLongueur);
        EXPECT_EQ(b.longueur, c.longueur);
        EXPECT_EQ(b.chiffres, c.chiffres);
    }
}

// ---- AnalyserComparaison ----

struct CasEquation {
    const char* texte;
    const char* attendu;  // Resume() of the analysis
};
void PrintTo(const CasEquation& c, std::ostream* os) { *os << '"' << c.texte << '"'; }

class SyntaxeComparaisonTest : public ::testing::TestWithParam<CasEquation> {};

TEST_P(SyntaxeComparaisonTest, Analyse) {
    EXPECT_EQ(Resume(AnalyserComparaison(GetParam().texte)), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Operateurs, SyntaxeComparaisonTest,
    ::testing::Values(
        // the operator comes from which of < > = occur, wherever they stand
        CasEquation{"W1=W2", "W1|=|W2|"}, CasEquation{"W1==W2", "W1|=|W2|"}, CasEquation{"W1<W2", "W1|<|W2|"},
        CasEquation{"W1<<W2", "W1|<|W2|"}, CasEquation{"W1>W2", "W1|>|W2|"}, CasEquation{"W1<=W2", "W1|<=|W2|"},
        CasEquation{"W1=<W2", "W1|<=|W2|"}, CasEquation{"W1<W2=", "W1|<=|W2|"}, CasEquation{"W1>=W2", "W1|>=|W2|"},
        CasEquation{"W1=>W2", "W1|>=|W2|"}, CasEquation{"W1<>W2", "W1|<>|W2|"}, CasEquation{"W1><W2", "W1|<>|W2|"},
        // all three together name no operator
        CasEquation{"W1<>=W2", "refusee"}, CasEquation{"W1=<>W2", "refusee"},
        // spaces are ignored
        CasEquation{" W1 <= W2 ", "W1|<=|W2|"}, CasEquation{"W 1<W 2", "W1|<|W2|"}));

INSTANTIATE_TEST_SUITE_P(
    Operandes, SyntaxeComparaisonTest,
    ::testing::Values(
        CasEquation{"C0,V>=5", "C0,V|>=|5|"}, CasEquation{"T2,V<>CW3", "T2,V|<>|CW3|"},
        CasEquation{"IW2,0=H00FF", "IW2,0|=|H00FF|"}, CasEquation{"X5,V>W1", "X5,V|>|W1|"},
        CasEquation{"I0,0[8]>W1", "I0,0[8]|>|W1|"},
        // both operands are needed
        CasEquation{"W1W2", "refusee"}, CasEquation{"<W2", "refusee"}, CasEquation{"W1<", "refusee"},
        CasEquation{"", "refusee"},
        // and must be sources
        CasEquation{"W51<W1", "refusee"}, CasEquation{"B10[8]<W1", "refusee"}, CasEquation{"W1<OW1,0", "W1|<|OW1,0|"},
        CasEquation{"W1<SY5", "refusee"},
        // each operand keeps 10 characters: the eleventh is dropped
        CasEquation{"W1<00000000005", "W1|<|0000000000|"}));

TEST(SyntaxeComparaison, QuinzeCaracteresAuPlus) {
    const std::string quinze = "W1" + std::string(5, ' ') + "<" + std::string(5, ' ') + "W2";
    ASSERT_EQ(quinze.size(), 15u);
    EXPECT_EQ(Resume(AnalyserComparaison(quinze)), "W1|<|W2|");
    EXPECT_EQ(Resume(AnalyserComparaison(quinze + " ")), "refusee");
    EXPECT_EQ(Resume(AnalyserComparaison("I0,0[16]<>CW127")), "I0,0[16]|<>|CW127|");
}

// ---- AnalyserOperation ----

class SyntaxeOperationTest : public ::testing::TestWithParam<CasEquation> {};

TEST_P(SyntaxeOperationTest, Analyse) { EXPECT_EQ(Resume(AnalyserOperation(GetParam().texte)), GetParam().attendu); }

INSTANTIATE_TEST_SUITE_P(
    Operateurs, SyntaxeOperationTest,
    ::testing::Values(
        CasEquation{"W1+W2>W3", "W1|+|W2|W3"}, CasEquation{"W1-W2>W3", "W1|-|W2|W3"},
        CasEquation{"W1*W2>W3", "W1|*|W2|W3"}, CasEquation{"W1/W2>W3", "W1|/|W2|W3"},
        CasEquation{"W1 AND W2>W3", "W1|AND|W2|W3"}, CasEquation{"W1 OR W2>W3", "W1|OR|W2|W3"},
        CasEquation{"W1 XOR W2>W3", "W1|XOR|W2|W3"}, CasEquation{"CPL W1>W2", "|CPL|W1|W2"},
        // typed in lower case
        CasEquation{"w1 and hff>w2", "W1|AND|HFF|W2"}, CasEquation{"cpl w1>w2", "|CPL|W1|W2"},
        // a later operator replaces the earlier one; operand 2 runs on
        CasEquation{"W1+W2-W3>W4", "refusee"}, CasEquation{"W1+5-3>W2", "W1|-|53|W2"},
        // no operator: a copy
        CasEquation{"W1>W2", "W1|||W2"}, CasEquation{"5>W2", "5|||W2"}, CasEquation{"W3>OW1,0", "W3|||OW1,0"},
        // an O or a C that starts no operator word belongs to the operand
        CasEquation{"IW2,1+OW1,0>OW1,1", "IW2,1|+|OW1,0|OW1,1"}, CasEquation{"CW5+C5,V>W1", "CW5|+|C5,V|W1"},
        CasEquation{"W1 XOR OW1,0>W2", "W1|XOR|OW1,0|W2"}));

INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, SyntaxeOperationTest,
    ::testing::Values(
        CasEquation{"HFF+W1>W2", "HFF|+|W1|W2"}, CasEquation{"W1 AND HFF>W2", "W1|AND|HFF|W2"},
        // A and D are digits after an H, until a space
        CasEquation{"HAD>W2", "HAD|||W2"}, CasEquation{"W1 AND HAD>W2", "W1|AND|HAD|W2"},
        CasEquation{"H1 AND W2>W3", "H1|AND|W2|W3"}, CasEquation{"H1AND W2>W3", "refusee"},
        CasEquation{"HA D>W2", "HA|||W2"}));

INSTANTIATE_TEST_SUITE_P(
    Decalages, SyntaxeOperationTest,
    ::testing::Values(
        CasEquation{"SLC3 W1>W2", "|SLC03|W1|W2"}, CasEquation{"SRC1 W1>W1", "|SRC01|W1|W1"},
        CasEquation{"SL3 W1>W2", "|SLC03|W1|W2"}, CasEquation{"SR3 W1>W2", "|SRC03|W1|W2"},
        CasEquation{"SLC 3 W1>W2", "|SLC03|W1|W2"}, CasEquation{"slc3 w1>w2", "|SLC03|W1|W2"},
        CasEquation{"SLC W1>W2", "|SLC00|W1|W2"}, CasEquation{"SRC12 W1>W2", "|SRC12|W1|W2"},
        CasEquation{"SLC19W1>W2", "|SLC19|W1|W2"},
        // two digits only when the first is 0 or 1: the 5 starts operand 2
        CasEquation{"SLC25>W2", "|SLC02|5|W2"}, CasEquation{"SLC25 W1>W2", "refusee"},
        CasEquation{"W1 SLC3 W2>W3", "W1|SLC03|W2|W3"},
        // S must be followed by the direction; the shift needs an operand
        CasEquation{"SX3 W1>W2", "refusee"}, CasEquation{"S W1>W2", "refusee"}, CasEquation{"W1>W2S", "refusee"},
        CasEquation{"SLC3>W2", "refusee"}));

INSTANTIATE_TEST_SUITE_P(
    Operandes, SyntaxeOperationTest,
    ::testing::Values(
        // bit strings: outputs and internal bits as destinations, inputs as sources
        CasEquation{"I0,0[8]>B10[8]", "I0,0[8]|||B10[8]"}, CasEquation{"B10[8]>I0,0[8]", "refusee"},
        CasEquation{"W4>O0,0[8]", "W4|||O0,0[8]"}, CasEquation{"I0,2(4)+W1>W2", "I0,2(4)|+|W1|W2"},
        // X is the XOR operator, so a step value cannot stand here
        CasEquation{"X5,V>W1", "refusee"}, CasEquation{"W1>X5,V", "refusee"},
        // what must be there
        CasEquation{"W1+W2", "refusee"}, CasEquation{"W1+>W3", "refusee"}, CasEquation{"+W2>W3", "refusee"},
        CasEquation{"W1+W2>", "refusee"}, CasEquation{"", "refusee"}, CasEquation{"W1>W2>W3", "refusee"},
        // destinations
        CasEquation{"W1+W2>5", "refusee"}, CasEquation{"W1+W2>HFF", "refusee"}, CasEquation{"W1+W2>CW5", "refusee"},
        CasEquation{"W51+W1>W2", "refusee"},
        // each operand keeps 10 characters
        CasEquation{"W1+000000000007>W2", "W1|+|0000000000|W2"}));

TEST(SyntaxeOperation, TrenteCaracteresAuPlus) {
    const std::string trente = "W1 + W2" + std::string(20, ' ') + ">W3";
    ASSERT_EQ(trente.size(), 30u);
    EXPECT_EQ(Resume(AnalyserOperation(trente)), "W1|+|W2|W3");
    EXPECT_EQ(Resume(AnalyserOperation(trente + " ")), "refusee");
}

// ---- the equation table ----

TEST(SyntaxeEquations, PremiereLibreEtCoupeANeuf) {
    std::array<TEquation, NbEquations> eq{};
    EXPECT_EQ(EquationLibre(eq), 0);

    EcrireEquation(eq[0], *AnalyserOperation("W1+W2>W3"));
    // a complement keeps operand 1 empty and a copy operand 2: neither is free
    EcrireEquation(eq[1], *AnalyserOperation("CPL W1>W2"));
    EcrireEquation(eq[2], *AnalyserOperation("W1>W2"));
    EXPECT_EQ(EquationLibre(eq), 3);

    // the texts are cut to 9 characters when stored
    EcrireEquation(eq[3], *AnalyserComparaison("W1<00000000005"));
    EXPECT_EQ(Resume(eq[3]), "W1|<|000000000|");

    LibererEquation(eq[1]);
    EXPECT_EQ(Resume(eq[1]), "|||");
    EXPECT_EQ(EquationLibre(eq), 1);

    for (TEquation& e : eq) EcrireEquation(e, *AnalyserComparaison("W1<W2"));
    EXPECT_EQ(EquationLibre(eq), -1);
    LibererEquation(eq[100]);
    EXPECT_EQ(EquationLibre(eq), 100);
}

// ---- TexteEquation ----

struct CasTexte {
    const char* saisi;
    bool operation;
    const char* normal;   // nullptr: only the round trip is checked
    const char* compact;
};
void PrintTo(const CasTexte& c, std::ostream* os) { *os << '"' << c.saisi << '"'; }

class SyntaxeTexteEquationTest : public ::testing::TestWithParam<CasTexte> {};

// The rebuilt text, analysed again, gives the stored texts back, in both forms.
TEST_P(SyntaxeTexteEquationTest, RelueALIdentique) {
    const CasTexte& c = GetParam();
    const auto analyser = [&](std::string_view t) {
        return c.operation ? AnalyserOperation(t) : AnalyserComparaison(t);
    };
    const auto q = analyser(c.saisi);
    ASSERT_TRUE(q);
    TEquation e;
    EcrireEquation(e, *q);
    for (bool compact : {false, true}) {
        const std::string texte = TexteEquation(e, c.operation, compact);
        SCOPED_TRACE(texte);
        const char* attendu = compact ? c.compact : c.normal;
        if (attendu) {
            EXPECT_EQ(texte, attendu);
        }
        const auto relue = analyser(texte);
        ASSERT_TRUE(relue);
        TEquation f;
        EcrireEquation(f, *relue);
        EXPECT_EQ(Resume(f), Resume(e));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Comparaisons, SyntaxeTexteEquationTest,
    ::testing::Values(CasTexte{"W1<=W2", false, "W1 <= W2", "W1<=W2"}, CasTexte{"W1=<W2", false, "W1 <= W2", nullptr},
                      CasTexte{"C0,V>=5", false, nullptr, nullptr}, CasTexte{"T2,V<>CW3", false, nullptr, nullptr},
                      CasTexte{"IW2,0=H00FF", false, nullptr, nullptr}, CasTexte{"X5,V>W1", false, nullptr, nullptr},
                      CasTexte{"HAD<I0,0[8]", false, nullptr, nullptr}));

INSTANTIATE_TEST_SUITE_P(
    Operations, SyntaxeTexteEquationTest,
    ::testing::Values(
        CasTexte{"W1+1>W1", true, "W1 + 1 > W1", "W1+1>W1"}, CasTexte{"W1>W2", true, "W1 > W2", "W1>W2"},
        CasTexte{"5>W2", true, nullptr, nullptr}, CasTexte{"CPL W1>W2", true, "CPL W1 > W2", "CPLW1>W2"},
        CasTexte{"CPL HAD>W2", true, nullptr, "CPLHAD >W2"},
        // a blank stays after a hexadecimal constant, which would take a following A or D
        CasTexte{"HFF AND W1>W2", true, "HFF AND W1 > W2", "HFF ANDW1>W2"},
        CasTexte{"W1 AND HAD>W2", true, nullptr, "W1ANDHAD >W2"}, CasTexte{"HAD AND HDA>W2", true, nullptr, nullptr},
        CasTexte{"HA/HD>W2", true, nullptr, nullptr}, CasTexte{"W1 XOR W2>W3", true, nullptr, "W1XORW2>W3"},
        CasTexte{"W1 OR OW1,0>W3", true, nullptr, nullptr}, CasTexte{"W1 XOR OW1,0>OW1,1", true, nullptr, nullptr},
        // and after a shift count, which would take a following digit
        CasTexte{"SLC3 W1>W2", true, "SLC03 W1 > W2", "SLC03 W1>W2"}, CasTexte{"SRC12 5>W1", true, nullptr, nullptr},
        CasTexte{"SLC25>W2", true, nullptr, "SLC02 5>W2"}, CasTexte{"SL W1>W2", true, nullptr, nullptr},
        CasTexte{"W1 SRC1 W2>W3", true, nullptr, nullptr},
        // bit strings and the other operands
        CasTexte{"I0,0[8]>B10[8]", true, nullptr, nullptr}, CasTexte{"W4>O0,0[8]", true, nullptr, nullptr},
        CasTexte{"I0,2(4)+W1>W2", true, nullptr, nullptr}, CasTexte{"CW5*C5,V>W1", true, nullptr, nullptr},
        CasTexte{"IW2,1-T3,V>OW1,0", true, nullptr, nullptr}));

}  // namespace
}  // namespace korvel::test
