// The label table and the constant-word grid: finding a label, moving rows,
// binding cells to rows, what the "Adresse", "Label" and "Valeur" cells keep,
// and the readouts of a constant word.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "Fixture.h"
#include "ladder/Labels.h"

namespace korvel::test {
namespace {

// ---- ChercherLabel ----

TEST(Labels, ChercherLabelPremiereLigneExacte) {
    TableLabels t;
    t.Ligne(3).Adresse = "I0,3";
    t.Ligne(5).Adresse = "I0,3";
    t.Ligne(126).Adresse = "B5";
    t.Ligne(127).Adresse = "B6";
    EXPECT_EQ(t.ChercherLabel("I0,3"), 3);
    EXPECT_EQ(t.ChercherLabel("B5"), 126);
    // the last row is never a match
    EXPECT_EQ(t.ChercherLabel("B6"), SansLabel);
    // exact text only
    EXPECT_EQ(t.ChercherLabel("I0,03"), SansLabel);
    EXPECT_EQ(t.ChercherLabel("i0,3"), SansLabel);
    EXPECT_EQ(t.ChercherLabel("O0,1"), SansLabel);

    t.ViderLabels();
    EXPECT_EQ(t.ChercherLabel("I0,3"), SansLabel);
    EXPECT_EQ(t.Ligne(5).Adresse, "");
}

// ---- DeplacerLigne ----

class LabelsDeplacement : public ::testing::Test {
protected:
    TableLabels t;
    void SetUp() override {
        for (int r = 1; r <= 6; ++r) t.Ligne(r) = {"B" + std::to_string(r), "L" + std::to_string(r), "c" + std::to_string(r)};
        t.Ligne(127) = {"B127", "L127", "c127"};
    }
    // Row numbers of the rows now standing at 1..6, read from their address.
    std::string Ordre() const {
        std::string s;
        for (int r = 1; r <= 6; ++r) s += t.Ligne(r).Adresse.substr(1) + (r < 6 ? " " : "");
        return s;
    }
};

TEST_F(LabelsDeplacement, VersLeHautEtVersLeBas) {
    t.DeplacerLigne(5, 2);
    EXPECT_EQ(Ordre(), "1 5 2 3 4 6");
    // label and comment move with their address
    EXPECT_EQ(t.Ligne(2).Label, "L5");
    EXPECT_EQ(t.Ligne(2).Commentaire, "c5");
    EXPECT_EQ(t.ChercherLabel("B5"), 2);
    EXPECT_EQ(t.ChercherLabel("B2"), 3);

    t.DeplacerLigne(2, 5);
    EXPECT_EQ(Ordre(), "1 2 3 4 5 6");
    t.DeplacerLigne(1, 6);
    EXPECT_EQ(Ordre(), "2 3 4 5 6 1");
}

TEST_F(LabelsDeplacement, DerniereLigne) {
    // a row moved into row 127 can no longer be found; moved out of it, it can
    t.DeplacerLigne(3, 127);
    EXPECT_EQ(t.ChercherLabel("B3"), SansLabel);
    EXPECT_EQ(t.ChercherLabel("B127"), 126);
    t.DeplacerLigne(127, 1);
    EXPECT_EQ(t.ChercherLabel("B3"), 1);
    EXPECT_EQ(Ordre(), "3 1 2 4 5 6");
}

TEST_F(LabelsDeplacement, HorsTableSansEffet) {
    const std::pair<int, int> moves[] = {{0, 2}, {2, 0}, {128, 1}, {1, 128}, {4, 4}};
    for (auto [de, vers] : moves) t.DeplacerLigne(de, vers);
    EXPECT_EQ(Ordre(), "1 2 3 4 5 6");
    EXPECT_EQ(t.Ligne(127).Adresse, "B127");
}

TEST(Labels, LigneLibre) {
    TableLabels t;
    EXPECT_EQ(t.LigneLibre(), 1);
    t.Ligne(1).Adresse = "B1";
    t.Ligne(2).Commentaire = "seul un commentaire";
    EXPECT_EQ(t.LigneLibre(), 3);
    for (int r = 1; r <= TableLabels::NbLignes; ++r) t.Ligne(r).Label = "X";
    EXPECT_EQ(t.LigneLibre(), 0);
}

// ---- binding cells to rows ----

TEST(Labels, RelierSuitLesLignesDeplacees) {
    Banc b;
    TableLabels& t = b.app->labels;
    t.Ligne(2).Adresse = "I0,3";
    t.Ligne(5).Adresse = "O0,1";
    t.Ligne(127).Adresse = "B9";
    TCaseLadder& contact = b.poser(1, 1, ContactOuvert, "I0,3");
    TCaseLadder& ferme = b.poser(2, 1, ContactFerme, "B9");
    TCaseLadder& bobine = b.poser(10, 1, BobineSet, "O0,1");
    TCaseLadder& lien = b.poser(3, 1, LiaisonH, "");
    lien.Info = 'l';
    TCaseLadder& tempo = b.poser(4, 2, TempoTete, "T1");
    tempo.Info = 'B';

    RelierTousLesLabels(b.a(), b.app->editeur, b.app->labels);
    EXPECT_EQ(contact.Info, 2);
    EXPECT_EQ(bobine.Info, 5);
    EXPECT_EQ(ferme.Info, SansLabel);  // its address stands in row 127
    EXPECT_EQ(lien.Info, 'l');         // links and blocks keep their Info
    EXPECT_EQ(tempo.Info, 'B');

    // moving row 5 to row 2: the cells follow once relinked
    t.DeplacerLigne(5, 2);
    RelierTousLesLabels(b.a(), b.app->editeur, b.app->labels);
    EXPECT_EQ(bobine.Info, 2);
    EXPECT_EQ(contact.Info, 3);
}

TEST(Labels, RelierLesPagesGrafcet) {
    for (bool grafcet : {false, true}) {
        SCOPED_TRACE(grafcet);
        Banc b;
        b.mem().AvecGrafcet = grafcet;
        b.app->editeur.ProgCourant = Magasin::Recept;
        b.app->labels.Ligne(4).Adresse = "B1";
        b.app->labels.Ligne(4).Label = "MOT";
        TCaseLadder& etape = b.poser(10, 1, Bobine, "B1", 1, Magasin::Etapes);
        TCaseLadder& recept = b.poser(1, 1, ContactOuvert, "B1", 1, Magasin::Recept);
        TCaseLadder& maitre = b.poser(1, 1, ContactOuvert, "B1");

        RelierTousLesLabels(b.a(), b.app->editeur, b.app->labels);
        EXPECT_EQ(maitre.Info, 4);
        EXPECT_EQ(etape.Info, grafcet ? 4 : SansLabel);
        EXPECT_EQ(recept.Info, grafcet ? 4 : SansLabel);
        EXPECT_TRUE(b.app->editeur.AfficherLabels);  // with and without Grafcet
        EXPECT_EQ(b.app->editeur.ProgCourant, Magasin::Maitre);
        // A table without labels shows none.
        b.app->labels.ViderLabels();
        RelierTousLesLabels(b.a(), b.app->editeur, b.app->labels);
        EXPECT_FALSE(b.app->editeur.AfficherLabels);
    }
}

// ---- the "Adresse" and "Label" cells ----

TEST(Labels, AdresseEnMajusculesEtVerifiee) {
    struct Cas {
        const char* saisi;
        const char* garde;  // nullptr: refused
    };
    const Cas cas[] = {
        {"i0,3", "I0,3"}, {"I0,25", "I0,25"}, {"o0,20", "O0,20"}, {"b12", "B12"}, {"w50,15", "W50,15"},
        {"sy23", "SY23"}, {"t31,r", "T31,R"},
        // an input key letter, as in a contact column
        {"a", "A"},
        // an empty cell stays empty
        {"", ""},
        {"I0,30", nullptr}, {"I05", nullptr}, {"sy24", nullptr}, {"B0000012", nullptr}, {"W5", nullptr},
        {"MOTEUR", nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.saisi);
        const std::optional<std::string> r = AdresseLabel(c.saisi);
        if (!c.garde) {
            EXPECT_FALSE(r);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, c.garde);
    }
}

TEST(Labels, LabelCoupeACinqCaracteres) {
    EXPECT_EQ(CouperLabel("MOTEUR"), "MOTEU");
    EXPECT_EQ(CouperLabel("POMPE1"), "POMPE");
    EXPECT_EQ(CouperLabel("MOTEU"), "MOTEU");
    EXPECT_EQ(CouperLabel("AB"), "AB");
    EXPECT_EQ(CouperLabel(""), "");
}

// ---- constant words ----

TEST(LabelsConstantes, ValeurSaisie) {
    struct Cas {
        const char* saisi;
        std::optional<std::int32_t> valeur;
    };
    const Cas cas[] = {
        {"123", 123},
        {"0", 0},
        {"65535", 65535},
        {"0065535", 65535},
        // positive values must be below 65536
        {"65536", std::nullopt},
        {"70000", std::nullopt},
        {"00065536", std::nullopt},
        {"99999999999999999999", std::nullopt},
        // a 16-bit word, signed or not: -32768 to 65535
        {"-5", -5},
        {"-32768", -32768},
        {"-32769", std::nullopt},
        {"-40000", std::nullopt},
        {"-2147483648", std::nullopt},
        // a whole number and nothing else, blanks around it allowed
        {" 12 ", 12},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"12abc", std::nullopt},
        {"12 000", std::nullopt},
        {"-7x9", std::nullopt},
        {"7-1", std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.saisi);
        EXPECT_EQ(ValeurConstante(c.saisi), c.valeur);
    }
}

TEST(LabelsConstantes, LecturesHexaEtBinaire) {
    struct Cas {
        std::int32_t valeur;
        const char* hexa;
        const char* binaire;
    };
    const Cas cas[] = {
        {0, "0000", "0000 0000 0000 0000"},
        {5, "0005", "0000 0000 0000 0101"},
        {4660, "1234", "0001 0010 0011 0100"},
        {43981, "ABCD", "1010 1011 1100 1101"},
        {65535, "FFFF", "1111 1111 1111 1111"},
        // negative words show their low 16 bits
        {-1, "FFFF", "1111 1111 1111 1111"},
        {-5, "FFFB", "1111 1111 1111 1011"},
        {-70000, "EE90", "1110 1110 1001 0000"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur);
        EXPECT_EQ(TexteHexa(c.valeur), c.hexa);
        EXPECT_EQ(TexteBinaire(c.valeur), c.binaire);
    }
}

}  // namespace
}  // namespace korvel::test
