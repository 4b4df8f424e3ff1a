// The chart in RUN: initial situation, tokens through transitions, OR and
// AND lines and jumps, the delayed clearing of the steps above, the system
// bits SY21 to SY23, used pages, step activity times, and charts loaded with
// numbers and kinds out of range.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <random>
#include <string>

#include "OutilsGrafcet.h"
#include "files/FichierApplication.h"
#include "grafcet/Listing.h"
#include "app/Session.h"

namespace korvel::test {
namespace {

// Initial step 0, transition 1, step 1, each step with an output.
void Lineaire(BancGrafcet& b) {
    // Arguments are column, row, then step number: step 0 sits in column 1 row 2, its transition
    // in row 3 and step 1 in row 4.
    b.initiale(1, 2, 0);
    b.transition(1, 3);
    b.etape(1, 4, 1);
    // Output 0 is tied to step 0's cell and output 1 to step 1's, so Sorties[n] follows X(n) once
    // the actions have run.
    b.action(1, 2, 0);
    b.action(1, 4, 1);
}

TEST(EvolutionGrafcet, TroisCyclesDeLEtape0ALEtape1) {
    BancGrafcet b;
    Lineaire(b);
    // With the receptivity of (1,3) always 1, the three scans below show only the timing of the
    // evolution: enabling, firing, then clearing.
    b.toujoursVraie(1, 3);
    b.run();
    // run alone activates the initial step, before any scan; step 1 stays off.
    EXPECT_TRUE(b.X(0));
    EXPECT_FALSE(b.X(1));

    // scan 1: step 0 enables the transition; its page computes receptivity 1
    b.cycles(1);
    EXPECT_TRUE(b.X(0));
    // The token sits on the transition cell with step 0 as EtapeSource; the transition does not
    // fire in the scan that enables it, so X(1) is still off.
    EXPECT_EQ(b.jeton(1, 3).Jeton, 1);
    EXPECT_EQ(b.jeton(1, 3).EtapeSource, 0);
    EXPECT_TRUE(b.R(1));
    EXPECT_FALSE(b.X(1));
    // Step 0's action has run, so output 0 is 1 while output 1 stays 0.
    EXPECT_EQ(b.mem().Sorties[0], 1);
    EXPECT_EQ(b.mem().Sorties[1], 0);

    // scan 2: the transition clears with the receptivity of scan 1, and the
    // new step's actions run in the same scan
    b.cycles(1);
    EXPECT_TRUE(b.X(1));
    // For one scan both steps are active: the step above is not cleared in the scan where its
    // transition fires.
    EXPECT_TRUE(b.X(0));
    // Firing takes the token off the transition cell.
    EXPECT_EQ(b.jeton(1, 3).Jeton, 0);
    EXPECT_EQ(b.mem().Sorties[1], 1);

    // scan 3: the step above loses its activity
    b.cycles(1);
    EXPECT_FALSE(b.X(0));
    EXPECT_TRUE(b.X(1));
    // Output 0 drops back to 0 in the same scan as step 0's clearing.
    EXPECT_EQ(b.mem().Sorties[0], 0);
    EXPECT_EQ(b.mem().Sorties[1], 1);
}

TEST(EvolutionGrafcet, UnJetonFranchitPlusieursTransitionsDansUnCycle) {
    BancGrafcet b;
    Lineaire(b);
    b.transition(1, 5);
    b.etape(1, 6, 2);
    b.toujoursVraie(1, 3);
    b.toujoursVraie(1, 5);
    b.run();
    b.cycles(1);
    // R(2) is already 1 although step 1 above it is still inactive.
    EXPECT_TRUE(b.R(1));
    EXPECT_TRUE(b.R(2));
    // In this scan the token fires (1,3), activates step 1 and goes on through (1,5) to step 2, so
    // all three steps are active together.
    b.cycles(1);
    EXPECT_TRUE(b.X(0));
    EXPECT_TRUE(b.X(1));
    EXPECT_TRUE(b.X(2));
    // Steps 0 and 1 are cleared together one scan later, leaving only step 2.
    b.cycles(1);
    EXPECT_FALSE(b.X(0));
    EXPECT_FALSE(b.X(1));
    EXPECT_TRUE(b.X(2));
}

TEST(EvolutionGrafcet, ChaqueCaseDeLiaisonRetardeLaDesactivationDUnCycle) {
    // cyclesAvantDesactivation counts the scans after step 1 activates, up to and including the
    // one that clears step 0: 1 with the transition straight below step 0, 3 with a link cell
    // between them.
    const struct {
        bool liaison;
        int cyclesAvantDesactivation;
    } cas[] = {{false, 1}, {true, 3}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.liaison);
        BancGrafcet b;
        b.initiale(1, 2, 0);
        int r = 3;
        if (k.liaison) {
            // The link takes row 3, so the transition moves to row 5 and step 1 to row 6.
            b.placer(GrafLiaison, 1, 3);
            r = 5;
        }
        b.transition(1, r);
        b.etape(1, r + 1, 1);
        b.run();
        b.cycles(1);
        ASSERT_EQ(b.jeton(1, r).Jeton, 1) << "the token crosses the link in the first scan";
        // One scan with receptivity 1 true, which fires the transition and activates step 1.
        b.cycleAvec({1});
        ASSERT_TRUE(b.X(1));
        // With the link the bound is 3: two more scans keep step 0 active and the third clears it;
        // without the link the loop is empty and the next scan clears it.
        for (int i = 1; i < k.cyclesAvantDesactivation; ++i) {
            b.cycles(1);
            EXPECT_TRUE(b.X(0)) << i;
        }
        b.cycles(1);
        EXPECT_FALSE(b.X(0));
        EXPECT_TRUE(b.X(1));
    }
}

TEST(EvolutionGrafcet, DeuxEtapesInitialesActivesDesLeRun) {
    BancGrafcet b;
    // run stores each initial step's start time in seconds: 8*3600+30*60+5 = 30605.
    b.horloge.Regler(Ms(8, 30, 5));
    b.initiale(1, 2, 0);
    b.initiale(3, 2, 5);
    b.etape(5, 2, 7);
    // Step 7 is not initial, so run must clear the activity and start time set here by hand.
    b.mem().Etapes[7].Actif = 1;
    b.mem().DebutEtape[7] = 99;
    b.run();
    EXPECT_TRUE(b.X(0));
    EXPECT_TRUE(b.X(5));
    EXPECT_FALSE(b.X(7));
    EXPECT_EQ(b.mem().DebutEtape[0], 8 * 3600 + 30 * 60 + 5);
    EXPECT_EQ(b.mem().DebutEtape[5], 8 * 3600 + 30 * 60 + 5);
    EXPECT_EQ(b.mem().DebutEtape[7], 0);
    // run places one token on each initial step's own cell and none on step 7's, for a total of 2.
    EXPECT_EQ(b.jeton(1, 2).Jeton, 1);
    EXPECT_EQ(b.jeton(3, 2).Jeton, 1);
    EXPECT_EQ(b.jetons(), 2);
}

// Step 0 above a "Divergence OU" to transitions 1 and 2, then steps 1 and 2.
void DivergenceOu(BancGrafcet& b) {
    b.initiale(1, 2, 0);
    // The OR line spans columns 1 and 2 on row 3, so each branch has its own transition under step
    // 0.
    b.ligne(GrafDivergenceOu, 1, 2, 3);
    b.transition(1, 3);
    b.transition(2, 3);
    b.etape(1, 4, 1);
    b.etape(2, 4, 2);
}

TEST(EvolutionGrafcet, DivergenceOuLAutreBrancheGardeSonJeton) {
    const struct {
        int cycleR2;
        bool x2;
    } cas[] = {{3, true}, {4, false}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.cycleR2);
        BancGrafcet b;
        DivergenceOu(b);
        b.run();
        b.cycles(1);
        // After one scan both branches hold a token from step 0.
        EXPECT_EQ(b.jeton(1, 3).Jeton, 1);
        EXPECT_EQ(b.jeton(2, 3).Jeton, 1);
        EXPECT_EQ(b.jeton(2, 3).EtapeSource, 0);

        b.cycleAvec({1});
        EXPECT_TRUE(b.X(1));
        EXPECT_FALSE(b.X(2));
        EXPECT_EQ(b.jeton(2, 3).Jeton, 1) << "the other branch stays enabled";

        // transition 2 fires only while step 0 is still active
        for (int n = 3; n < k.cycleR2; ++n) b.cycles(1);
        b.cycleAvec({2});
        EXPECT_EQ(b.X(2), k.x2);
        // When transition 2 cannot fire, its token stays at 1 even though step 0 is inactive.
        EXPECT_EQ(b.jeton(2, 3).Jeton, k.x2 ? 0 : 1);
        EXPECT_FALSE(b.X(0));
    }
}

// Step 0, transition 1, "Divergence ET" to steps 1 and 2, transitions 2 and 3,
// steps 3 and 4, "Convergence ET" to transition 4 (always true), step 5.
void DivergenceEtConvergenceEt(BancGrafcet& b) {
    b.initiale(1, 2, 0);
    b.transition(1, 3);
    // The AND divergence on row 4 starts steps 1 and 2 together; the AND convergence on row 7
    // joins steps 3 and 4 above transition 4.
    b.ligne(GrafDivergenceEt, 1, 2, 4);
    b.etape(1, 4, 1);
    b.etape(2, 4, 2);
    b.transition(1, 5);
    b.transition(2, 5);
    b.etape(1, 6, 3);
    b.etape(2, 6, 4);
    b.ligne(GrafConvergenceEt, 1, 2, 7);
    b.transition(1, 7);
    b.etape(1, 8, 5);
    b.toujoursVraie(1, 7);
}

TEST(EvolutionGrafcet, EtDivergenceEtConvergence) {
    BancGrafcet b;
    DivergenceEtConvergenceEt(b);
    b.run();
    b.cycles(1);
    b.cycleAvec({1});
    EXPECT_TRUE(b.X(1));
    EXPECT_TRUE(b.X(2));

    // only the left branch moves on: step 3 waits with its token
    b.cycleAvec({2});
    EXPECT_TRUE(b.X(3));
    EXPECT_FALSE(b.X(4));
    // The token stays on step 3's cell (1,6) while step 4 is inactive, and nothing reaches
    // transition 4 at (1,7).
    for (int i = 0; i < 3; ++i) {
        b.cycles(1);
        EXPECT_EQ(b.jeton(1, 6).Jeton, 1);
        EXPECT_EQ(b.jeton(1, 7).Jeton, 0);
        EXPECT_FALSE(b.X(5));
        EXPECT_TRUE(b.X(3));
    }
    // Step 1 was cleared after transition 2 fired; step 2 still waits for receptivity 3.
    EXPECT_FALSE(b.X(1));
    EXPECT_TRUE(b.X(2));

    b.cycleAvec({3});
    EXPECT_TRUE(b.X(4));
    EXPECT_FALSE(b.X(5));
    // both steps active: the transition below is enabled and fires at once
    b.cycles(1);
    EXPECT_TRUE(b.X(5));
    // Firing the convergence takes the tokens held on both step cells.
    EXPECT_EQ(b.jeton(1, 6).Jeton, 0);
    EXPECT_EQ(b.jeton(2, 6).Jeton, 0);
    // and every step above the line is deactivated
    b.cycles(1);
    EXPECT_FALSE(b.X(3));
    EXPECT_FALSE(b.X(4));
    EXPECT_FALSE(b.X(2));
    EXPECT_TRUE(b.X(5));
}

TEST(EvolutionGrafcet, ConvergenceEtSousUneLiaisonSansEtapeAuDessus) {
    // steps 0 and a link above a "Convergence ET"; the link's step, when there
    // is one, is initial step 1 above it
    for (bool etapeSurLaLiaison : {true, false}) {
        SCOPED_TRACE(etapeSurLaLiaison);
        BancGrafcet b;
        // Initial step 1 sits in column 2 above the link, so the convergence's column 2 has a step
        // only in this case.
        if (etapeSurLaLiaison) b.initiale(2, 2, 1);
        b.initiale(1, 4, 0);
        b.placer(GrafLiaison, 2, 3);
        b.ligne(GrafConvergenceEt, 1, 2, 5);
        b.transition(1, 5);
        b.etape(1, 6, 2);
        b.toujoursVraie(1, 5);
        b.run();
        // With step 1 present the convergence fires and step 0 is cleared; with only a link above
        // column 2 it never fires, so step 0 keeps its activity and step 2 stays off.
        b.cycles(5);
        EXPECT_EQ(b.X(2), etapeSurLaLiaison);
        EXPECT_EQ(b.X(0), !etapeSurLaLiaison);
    }
}

TEST(EvolutionGrafcet, LaDureeDActiviteCompteDepuisLActivation) {
    BancGrafcet b;
    DivergenceEtConvergenceEt(b);
    b.run();
    b.cycles(1);
    b.cycleAvec({1});
    // Step 2 was activated by the scan before this advance, so its time includes these 2 s; step 3
    // is activated after them.
    b.horloge.Avancer(2 * Seconde);
    b.cycleAvec({2});
    ASSERT_TRUE(b.X(3));
    const std::uint16_t debut = b.mem().DebutEtape[3];
    // step 3 waits at the convergence, holding its token
    for (int i = 0; i < 3; ++i) {
        b.horloge.Avancer(4 * Seconde);
        b.cycles(1);
    }
    ASSERT_EQ(b.jeton(1, 6).Jeton, 1);
    // Holding a token at the convergence does not restart step 3's start time.
    EXPECT_EQ(b.mem().DebutEtape[3], debut);
    // Step 3 counts the three 4 s advances, 12 s; step 2 adds the 2 s before step 3 began, 14 s.
    EXPECT_EQ(LireValeur(b.a(), "X3,V"), 12);
    EXPECT_EQ(LireValeur(b.a(), "X2,V"), 14);
}

// ---- jumps ----

struct Position {
    int p, c, r;
};

// One pairing case: preparer builds the chart, complet is the expected return of ApparierSauts,
// and etapeCible is the step the arrival should resolve to.
struct CasSauts {
    const char* nom;
    void (*preparer)(BancGrafcet&);
    bool complet;
    Position arrivee;  // a "Viens de"
    int etapeCible;
    Position depart;  // the "Saut vers" paired with it, page 0 when none
};

TEST(SautsGrafcet, ApparierSauts) {
    // The first arrival reads "9" yet resolves to step 0 below it, and the second reads "0" yet
    // resolves to step 7. In each case the target is the step found under the arrival, and the
    // "Saut vers" naming that step is its partner.
    const CasSauts cas[] = {
        {"au-dessus de l'etape",
         [](BancGrafcet& b) {
             b.placer(GrafVientDe, 1, 1, "9");
             b.initiale(1, 2, 0);
             b.transition(1, 3);
             b.placer(GrafSautVers, 1, 4, "0");
         },
         true, {1, 1, 1}, 0, {1, 1, 4}},
        {"par une liaison",
         [](BancGrafcet& b) {
             b.placer(GrafVientDe, 2, 1, "0");
             b.placer(GrafLiaison, 2, 2);
             b.etape(2, 4, 7);
             b.placer(GrafSautVers, 1, 14, "7");
         },
         true, {1, 2, 1}, 7, {1, 1, 14}},
        {"au-dessus d'une convergence OU",
         [](BancGrafcet& b) {
             // The "Viens de" in column 2 lies above the OR convergence; its step 3 is found under
             // the line in column 1.
             b.ligne(GrafConvergenceOu, 1, 2, 4);
             b.etape(1, 4, 3);
             b.placer(GrafVientDe, 2, 3, "0");
             b.placer(GrafSautVers, 3, 6, "3");
         },
         true, {1, 2, 3}, 3, {1, 3, 6}},
        {"ligne vide sous la fleche: la derniere colonne",
         [](BancGrafcet& b) {
             b.placer(GrafVientDe, 4, 3, "0");
             b.etape(4, 8, 5);
             b.etape(8, 10, 6);
             b.placer(GrafSautVers, 1, 2, "6");
         },
         true, {1, 4, 3}, 6, {1, 1, 2}},
        {"sans etape dessous",
         [](BancGrafcet& b) {
             // With no step under the arrival, ApparierSauts returns false, the target is
             // SansEtapeCible and the arrival keeps page 0, meaning no partner.
             b.placer(GrafVientDe, 5, 1, "0");
             b.initiale(1, 2, 0);
             b.placer(GrafSautVers, 1, 6, "0");
         },
         false, {1, 5, 1}, SansEtapeCible, {0, 0, 0}},
        {"vers une autre page",
         [](BancGrafcet& b) {
             b.placer(GrafVientDe, 1, 1, "0");
             b.initiale(1, 2, 0);
             // The arrow goes on page 2, and the pair still forms across pages, as depart {2, 6,
             // 4} expects.
             b.ed.PageSuivante();
             b.placer(GrafSautVers, 6, 4, "0");
             b.ed.PagePrecedente();
         },
         true, {1, 1, 1}, 0, {2, 6, 4}},
    };
    for (const CasSauts& k : cas) {
        SCOPED_TRACE(k.nom);
        BancGrafcet b;
        k.preparer(b);
        EXPECT_EQ(ApparierSauts(b.a()), k.complet);
        const TSaut& a = b.g().Saut(k.arrivee.p, k.arrivee.c, k.arrivee.r);
        EXPECT_EQ(a.EtapeCible, k.etapeCible);
        EXPECT_EQ(a.SautPage, k.depart.p);
        EXPECT_EQ(a.SautColonne, k.depart.c);
        EXPECT_EQ(a.SautLigne, k.depart.r);
        // The partner's link back is checked only in cases that expect a pair.
        if (k.depart.p != 0) {
            const TSaut& d = b.g().Saut(k.depart.p, k.depart.c, k.depart.r);
            EXPECT_EQ(d.SautPage, k.arrivee.p);
            EXPECT_EQ(d.SautColonne, k.arrivee.c);
            EXPECT_EQ(d.SautLigne, k.arrivee.r);
        }
    }
}

TEST(SautsGrafcet, DeuxSautsVersLaMemeEtapeAppariesDansLOrdre) {
    BancGrafcet b;
    // Two "Viens de" stand above an OR convergence over step 0, and three arrows go to step 0, one
    // more than there are arrivals.
    b.ligne(GrafConvergenceOu, 1, 2, 2);
    b.initiale(1, 2, 0);
    b.placer(GrafVientDe, 1, 1, "7");
    b.placer(GrafVientDe, 2, 1, "8");
    b.placer(GrafSautVers, 4, 6, "0");
    b.placer(GrafSautVers, 3, 8, "0");
    b.placer(GrafSautVers, 5, 8, "0");
    // The row 6 arrow pairs with column 1's arrival and the column 3 row 8 arrow with column 2's.
    // The column 5 row 8 arrow stays unpaired, so the call returns false.
    EXPECT_FALSE(ApparierSauts(b.a()));
    EXPECT_EQ(b.g().Saut(1, 4, 6).SautColonne, 1);
    EXPECT_EQ(b.g().Saut(1, 3, 8).SautColonne, 2);
    EXPECT_EQ(b.g().Saut(1, 5, 8).SautPage, 0);
    EXPECT_EQ(b.g().Saut(1, 1, 1).SautLigne, 6);
    EXPECT_EQ(b.g().Saut(1, 2, 1).SautLigne, 8);
}

TEST(SautsGrafcet, LeJetonRemonteParLeSautEtLEtapeRepartDeZero) {
    BancGrafcet b;
    // The "Viens de" above step 0 and the arrow under transition 2 form a loop back to step 0.
    b.placer(GrafVientDe, 1, 1, "1");
    Lineaire(b);
    b.transition(1, 5);
    b.placer(GrafSautVers, 1, 6, "0");
    b.run();
    b.cycles(1);
    b.cycleAvec({1});
    // The third scan clears step 0, leaving step 1 alone.
    b.cycles(1);
    ASSERT_FALSE(b.X(0));
    ASSERT_TRUE(b.X(1));

    b.horloge.Avancer(30 * Seconde);
    // the token reaches the arrow and jumps back up: step 0 at the next scan
    b.cycleAvec({2});
    EXPECT_EQ(b.jeton(1, 1).Jeton, 1);
    EXPECT_EQ(b.jeton(1, 6).Jeton, 0);
    EXPECT_FALSE(b.X(0));
    b.horloge.Avancer(3 * Seconde);
    b.cycles(1);
    EXPECT_TRUE(b.X(0));
    EXPECT_FALSE(b.X(1));
    EXPECT_EQ(b.jeton(1, 3).Jeton, 1);
    // Step 0's start time is taken in the scan after the 33 s of advances, so X0,V reads 0 and its
    // output is on again.
    EXPECT_EQ(b.mem().DebutEtape[0], 10 * 3600 + 33);
    EXPECT_EQ(LireValeur(b.a(), "X0,V"), 0);
    EXPECT_EQ(b.mem().Sorties[0], 1);
}

TEST(SautsGrafcet, LeDesarmementPasseParLeViensDe) {
    // step 0 jumps straight to transition 1, below a "Viens de"
    BancGrafcet b;
    b.initiale(1, 2, 0);
    // No transition stands between step 0 and the arrow: the arrow pairs with the "Viens de" in
    // column 2 above transition 1.
    b.placer(GrafSautVers, 1, 3, "1");
    b.placer(GrafVientDe, 2, 1, "0");
    b.transition(2, 2);
    b.etape(2, 3, 1);
    b.run();
    // run has already paired the jumps: the arrow records its partner's column 2.
    EXPECT_EQ(b.g().Saut(1, 1, 3).SautColonne, 2);
    b.cycles(1);
    // The token enabling transition 1 sits on the "Viens de" cell (2,1).
    EXPECT_EQ(b.jeton(2, 1).Jeton, 1);
    b.cycleAvec({1});
    EXPECT_TRUE(b.X(1));
    // the clearing climbs to the "Viens de", then from its partner to step 0
    b.cycles(1);
    // Step 0 stays active one scan longer than in the linear chart: two scans after step 1's
    // activation.
    EXPECT_TRUE(b.X(0));
    b.cycles(1);
    EXPECT_FALSE(b.X(0));
    EXPECT_TRUE(b.X(1));
}

TEST(SautsGrafcet, UnSautSansPartenairePerdSonJeton) {
    BancGrafcet b;
    b.initiale(1, 2, 0);
    b.transition(1, 3);
    // The arrow names step 5, and no "Viens de" exists, so it has no partner.
    b.placer(GrafSautVers, 1, 4, "5");
    b.run();
    EXPECT_TRUE(b.X(0));
    EXPECT_FALSE(ApparierSauts(b.a()));
    b.cycles(1);
    b.cycleAvec({1});
    // The token fired into the unpaired arrow vanishes at once, and after step 0's delayed
    // clearing no step is active.
    EXPECT_EQ(b.jetons(), 0);
    b.cycles(3);
    EXPECT_EQ(b.jetons(), 0);
    for (int n = 0; n < NbEtapes; ++n) EXPECT_FALSE(b.X(n)) << n;
}

// ---- system bits and pages ----

// Main page: contact B1 -> coil SY21, B2 -> SY22, B3 -> SY23.
void BitsSysteme(BancGrafcet& b) {
    for (int n = 1; n <= 3; ++n) {
        // Each Bn contact is on row n, column 1, and the coil on column 10 of the same row writes
        // SY21, SY22 or SY23.
        b.poser(1, n, ContactOuvert, "B" + std::to_string(n));
        Rangee(b, 2, 9, n);
        b.poser(10, n, Bobine, "SY2" + std::to_string(n));
    }
}

// Sets Bn for two scans: its coil writes 1 in the second.
void Impulsion(BancGrafcet& b, int n) {
    // Two scans with Bn at 1, then two with 0, so the coil writes 1 and then 0 back into the
    // system bit.
    b.mem().BitsInternes[n] = 1;
    b.cycles(2);
    b.mem().BitsInternes[n] = 0;
    b.cycles(2);
}

TEST(BitsSystemeGrafcet, Sy22VideLeGrafcetSy21RepartDesEtapesInitiales) {
    BancGrafcet b;
    Lineaire(b);
    b.transition(1, 5);
    BitsSysteme(b);
    b.run();
    b.cycles(1);
    b.cycleAvec({1});
    b.cycles(1);
    ASSERT_TRUE(b.X(1));
    ASSERT_FALSE(b.X(0));

    // SY22 clears every step and token, and output 1 drops with step 1.
    Impulsion(b, 2);
    for (int n = 0; n < NbEtapes; ++n) EXPECT_FALSE(b.X(n)) << n;
    EXPECT_EQ(b.jetons(), 0);
    EXPECT_EQ(b.mem().Sorties[1], 0);

    // SY21 restarts from the initial steps: step 0 is active and its transition is enabled again.
    Impulsion(b, 1);
    EXPECT_TRUE(b.X(0));
    EXPECT_FALSE(b.X(1));
    EXPECT_EQ(b.jeton(1, 3).Jeton, 1);
    b.cycleAvec({1});
    EXPECT_TRUE(b.X(1));
}

TEST(BitsSystemeGrafcet, Sy23FigeLeGrafcetJusquAuRunSuivant) {
    BancGrafcet b;
    Lineaire(b);
    BitsSysteme(b);
    b.run();
    Impulsion(b, 3);
    // The freeze flag is set while the SY23 coil writes 1 and stays set after the coil writes 0 in
    // the pulse's last scans.
    ASSERT_TRUE(b.mem().GrafcetFige);
    ASSERT_EQ(b.jeton(1, 3).Jeton, 1);
    // frozen: the transition never fires, writing 0 to SY23 changes nothing
    for (int i = 0; i < 3; ++i) b.cycleAvec({1});
    EXPECT_FALSE(b.X(1));
    EXPECT_TRUE(b.X(0));
    EXPECT_EQ(b.mem().Sorties[0], 1) << "the step's actions still run";
    EXPECT_TRUE(b.mem().GrafcetFige);

    // After a new run the chart evolves again.
    b.run();
    b.cycles(1);
    b.cycleAvec({1});
    EXPECT_TRUE(b.X(1));
}

TEST(PagesUtiliseesGrafcet, UnePageSansElementNEstPasVisitee) {
    BancGrafcet b;
    Lineaire(b);
    b.run();
    // PageUtilisee has GrafNbPages entries; run marks only page 1, the only page Lineaire fills.
    EXPECT_EQ(b.g().PageUtilisee, (std::array<std::uint8_t, GrafNbPages>{1, 0, 0, 0, 0}));

    // an element appearing on page 3 after the initialisation is not evolved
    b.g().Case(3, 2, 2) = {Etape, 7};
    b.g().Case(3, 2, 3) = {Transition, 9};
    b.g().Jeton(3, 2, 2).Jeton = 1;
    // With page 3 unmarked, the scans neither activate step 7 nor move its token to transition
    // (3,2,3).
    b.cycles(3);
    EXPECT_FALSE(b.X(7));
    EXPECT_EQ(b.g().Jeton(3, 2, 2).Jeton, 1);
    EXPECT_EQ(b.g().Jeton(3, 2, 3).Jeton, 0);

    // the next initialisation takes the page in
    b.g().Case(3, 2, 2).Nature = EtapeInitiale;
    b.run();
    // Page 3 is index 2 in the zero-based PageUtilisee.
    EXPECT_EQ(b.g().PageUtilisee[2], 1);
    b.cycles(1);
    EXPECT_TRUE(b.X(7));
    EXPECT_EQ(b.g().Jeton(3, 2, 3).Jeton, 1);

    // and keeps it once emptied
    b.g().Case(3, 2, 2) = {};
    b.g().Case(3, 2, 3) = {};
    b.run();
    EXPECT_EQ(b.g().PageUtilisee[2], 1);
}

// ---- charts with values out of range ----

// Every field of every cell random: the file reader refuses such a chart,
// and a chart that holds one all the same is edited, listed and run without
// reading outside a table.
TEST(ChargementGrafcet, ValeursHorsLimitesSansAccesHorsDesTables) {
    // A mix of kind codes, large ones such as 100 and 255 included; two cells in three get one of
    // them and the rest get 0.
    const std::uint8_t natures[] = {0, 1, 2, 3, 4, 5, 6, 16, 7, 15, 17, 100, 255};
    for (unsigned graine = 1; graine <= 12; ++graine) {
        SCOPED_TRACE(graine);
        // Fixed seeds 1 to 12 make each random chart repeatable.
        std::mt19937 alea(graine);
        const auto octet = [&] { return static_cast<std::uint8_t>(alea() & 0xFF); };
        // drapeau gives 0 three times in four; otherwise it gives 1 two times in three and 255 the
        // rest.
        const auto drapeau = [&] { return static_cast<std::uint8_t>(alea() % 4 == 0 ? (alea() % 3 ? 1 : 255) : 0); };
        BancGrafcet source;
        for (auto& page : source.g().GrafcetTab)
            for (auto& colonne : page)
                for (TCaseGrafcet& k : colonne) {
                    k.Nature = alea() % 3 ? natures[alea() % std::size(natures)] : 0;
                    // Numero is a full random byte half the time and otherwise 0 to 51; PageReseau
                    // is likewise a full byte or 0 to 50.
                    k.Numero = alea() % 2 ? octet() : static_cast<std::uint8_t>(alea() % 52);
                    k.LiaisonGauche = drapeau();
                    k.LiaisonDroite = drapeau();
                    k.Convergence = drapeau();
                    k.Double = drapeau();
                    k.PageReseau = alea() % 2 ? octet() : static_cast<std::uint8_t>(alea() % 51);
                }
        BancGrafcet b;
        const auto vierge = b.g().GrafcetTab;
        // The random chart is encoded and decoded into a fresh bench; decoding must fail and leave
        // that bench's chart equal to its blank copy.
        EXPECT_FALSE(DecoderApplication(b.app->automate, b.app->entete, CoderApplication(source.app->automate, source.app->entete)).ok);
        ASSERT_TRUE(MemeGrafcet(b.g().GrafcetTab, vierge));
        // The random chart is then copied in directly, past the reader, and the editors are reset
        // over it.
        b.g().GrafcetTab = source.g().GrafcetTab;
        ReinitialiserEditeurs(*b.app);
        b.ed.Entrer();

        for (int p = 1; p <= GrafNbPages; ++p) ListerPageGrafcet(b.g(), p);
        // Every cell is visited with the cursor, and its initial text is fetched before it is
        // opened.
        for (int r = 1; r <= GrafNbLignes; ++r)
            for (int c = 1; c <= GrafNbColonnes; ++c) {
                b.ed.PlacerCurseur(c, r);
                b.ed.TexteInitial();
                b.ed.Ouvrir(c, r);
            }
        b.ed.Entrer();
        // Sixty random edits: a drag in one case of five, a renumbering in one, and in the other
        // three the placing of an element, codes 17, 100 and 101 included.
        for (int i = 0; i < 60; ++i) {
            const int c = 1 + alea() % GrafNbColonnes, r = 1 + alea() % GrafNbLignes;
            switch (alea() % 5) {
                case 0:
                    b.ed.Presser(c, r);
                    b.ed.Deplacer(1 + alea() % GrafNbColonnes, 1 + alea() % GrafNbLignes);
                    b.ed.Relacher();
                    break;
                case 1: RenumeroterEtape(b.a(), b.app->editeurGrafcet, b.messages, 1 + alea() % 2, c, r, std::to_string(alea() % 60)); break;
                default: {
                    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 100, 101};
                    PlacerElementGrafcet(b.a(), b.app->editeurGrafcet, b.messages, codes[alea() % std::size(codes)], c, r,
                                         std::to_string(alea() % 60));
                }
            }
        }
        ReconstruireNumeros(b.a(), b.app->editeurGrafcet);

        b.run();
        // After run, every token cell gets random Jeton and Franchi bits and an arbitrary
        // EtapeSource byte.
        for (auto& page : b.g().JetonTab)
            for (auto& colonne : page)
                for (TJeton& j : colonne) {
                    j.Jeton = alea() % 2;
                    j.Franchi = alea() % 2;
                    j.EtapeSource = octet();
                }
        // Forty scans with random receptivities drive the evolution from this state.
        for (int i = 0; i < 40; ++i) {
            for (TBitGrafcet& r : b.mem().Receptivites) r.Actif = alea() % 2;
            b.cycles(1);
        }
        // Both forms of InitialiserGrafcet are called, then come five scans and a read of every
        // step's activity time; none of these results is checked.
        InitialiserGrafcet(b.a(), true);
        InitialiserGrafcet(b.a(), false);
        b.cycles(5);
        for (int n = 0; n < NbEtapes; ++n) LireValeur(b.a(), "X" + std::to_string(n) + ",V");
    }
}

}  // namespace
}  // namespace korvel::test
