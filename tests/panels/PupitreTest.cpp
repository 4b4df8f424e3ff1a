// The control desk: addresses, symbols, preparing for RUN, switches and
// push buttons, bindings outside the inputs.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "panels/Pupitre.h"

namespace korvel::test {
namespace {

struct Desk : Banc {
    Pupitre& p() { return app->pupitre; }
    TableLabels& l() { return app->labels; }
    bool e(int n) { return mem().Entrees[n].Etat != 0; }
    void preparer() { PreparerPupitre(p(), l(), mem()); }
};

TEST(Pupitre, AdresseSaisieEtLiaisonLue) {
    Desk d;
    SaisirAdressePupitre(d.p(), 3, "I0,12");
    EXPECT_EQ(d.p().Controle(3).Entree, 12);
    EXPECT_EQ(d.p().Controle(3).Adresse, "I0,12");
    SaisirAdressePupitre(d.p(), 3, "I0,  ");
    EXPECT_EQ(d.p().Controle(3).Entree, 0);
    LierControle(d.p(), 4, 99);
    EXPECT_EQ(d.p().Controle(4).Adresse, "I0,99");
    LierControle(d.p(), 4, 100);
    EXPECT_EQ(d.p().Controle(4).Entree, 99);
}

TEST(Pupitre, SymboleDUneAdresse) {
    Desk d;
    d.l().Ligne(2) = {"I0,3", "A", ""};
    d.l().Ligne(5) = {"I0,3", "", "sans label: ignorée"};
    d.l().Ligne(9) = {"I0,3", "B", ""};
    d.l().Ligne(127) = {"I0,4", "DER", ""};
    d.l().Ligne(10) = {"", "VIDE", ""};
    struct Cas {
        const char* adresse;
        const char* symbole;
    } cas[] = {{"I0,3", "B"}, {"I0, 3", "B"}, {" I0,4 ", "DER"}, {"I0,5", "..."}, {"", "..."}, {"   ", "..."}};
    for (const Cas& c : cas) EXPECT_EQ(SymboleAdresse(d.l(), c.adresse), c.symbole) << c.adresse;
}

TEST(Pupitre, PreparationPourLeRun) {
    Desk d;
    d.l().Ligne(1) = {"I0,1", "MARCH", ""};
    d.l().Ligne(2) = {"I0,9", "ARRET", ""};
    d.l().Ligne(3) = {"I0,30", "LOIN", ""};
    SaisirAdressePupitre(d.p(), 1, "I0,1");
    SaisirAdressePupitre(d.p(), 2, "I0,2");   // no symbol
    SaisirAdressePupitre(d.p(), 3, "I0,30");  // symbol, but beyond the inputs
    SaisirAdressePupitre(d.p(), 8, "I0,9");
    d.p().Controle(1).Enfonce = true;
    for (int n = 0; n < NbEntrees; ++n) d.mem().Entrees[n].Etat = n != 9;
    d.preparer();
    const bool actifs[] = {true, false, false, false, false, false, false, true};
    for (int k = 1; k <= NbControles; ++k) EXPECT_EQ(d.p().Controle(k).Actif, actifs[k - 1]) << k;
    EXPECT_EQ(d.p().Controle(2).Symbole, "...");
    EXPECT_EQ(d.p().Controle(3).Symbole, "LOIN");
    EXPECT_FALSE(d.p().Controle(1).Enfonce);
    for (int n = 0; n <= 10; ++n) EXPECT_EQ(d.e(n), n == 0 || n >= 8) << n;  // I0,1..I0,7 cleared, I0,9 set
    EXPECT_FALSE(CliquerInterrupteur(d.p(), d.mem(), 3));
    EXPECT_FALSE(CliquerInterrupteur(d.p(), d.mem(), 2));
    // A control 8 without an address sets nothing.
    Desk vide;
    vide.preparer();
    EXPECT_FALSE(vide.e(0));
}

TEST(Pupitre, InterrupteurEtBoutons) {
    Desk d;
    d.l().Ligne(1) = {"I0,1", "S1", ""};
    d.l().Ligne(2) = {"I0,5", "B5", ""};
    d.l().Ligne(3) = {"I0,6", "B8", ""};
    SaisirAdressePupitre(d.p(), 1, "I0,1");
    SaisirAdressePupitre(d.p(), 5, "I0,5");
    SaisirAdressePupitre(d.p(), 8, "I0,6");
    d.preparer();
    // A latching switch: two clicks give the input back.
    EXPECT_TRUE(CliquerInterrupteur(d.p(), d.mem(), 1));
    EXPECT_TRUE(d.e(1));
    EXPECT_TRUE(d.p().Controle(1).Enfonce);
    EXPECT_TRUE(CliquerInterrupteur(d.p(), d.mem(), 1));
    EXPECT_FALSE(d.e(1));
    // A push button inverts its input while held.
    EXPECT_TRUE(AppuyerBouton(d.p(), d.mem(), 5));
    EXPECT_TRUE(d.e(5));
    EXPECT_FALSE(AppuyerBouton(d.p(), d.mem(), 5));
    EXPECT_TRUE(RelacherBouton(d.p(), d.mem(), 5));
    EXPECT_FALSE(d.e(5));
    EXPECT_FALSE(RelacherBouton(d.p(), d.mem(), 5));
    // Control 8 is normally closed: 1 at rest, 0 while held.
    EXPECT_TRUE(d.e(6));
    EXPECT_TRUE(AppuyerBouton(d.p(), d.mem(), 8));
    EXPECT_FALSE(d.e(6));
    EXPECT_TRUE(RelacherBouton(d.p(), d.mem(), 8));
    EXPECT_TRUE(d.e(6));
    // Switches are clicked, buttons pressed: never the other way round.
    EXPECT_FALSE(AppuyerBouton(d.p(), d.mem(), 1));
    EXPECT_FALSE(CliquerInterrupteur(d.p(), d.mem(), 5));
    // A binding typed again outside the inputs after the preparation.
    SaisirAdressePupitre(d.p(), 1, "I0,99");
    EXPECT_FALSE(CliquerInterrupteur(d.p(), d.mem(), 1));
}

}  // namespace
}  // namespace korvel::test
