// Editing the chart: placement failures and their messages, line capacity,
// numbering of steps and transitions, the Ladder pages the elements own, the
// editor's command flow, dragging and double-click.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "OutilsGrafcet.h"
#include "banc/Banc.h"

namespace korvel::test {
namespace {

using Journal = std::vector<std::string>;

// Journal entries read as a kind and a text. These are the texts most cases expect, and each
// status ends with a space.
const std::string Place = "Statut: PLACE INSUFFISANTE ";
const std::string Liaison = "Erreur:liaison impossible";
const std::string DivSaturee = "Statut: DIVERGENCE SATUREE ";
const std::string ConvSaturee = "Statut: CONVERGENCE SATUREE ";
const std::string HorsLimite = "Erreur:N° hors limite";

// Counts the pages of a store that are in service.
int PagesEnService(const TProgLadder& store) {
    int n = 0;
    for (const TPageLadder& p : store.Pages) n += p.EnService();
    return n;
}

// Labels pages 1 to jusqua so that page creation sees them as taken. With 50 a store has no page
// left, and with 49 only page 50 is free.
void Etiqueter(TProgLadder& store, int jusqua) {
    for (int p = 1; p <= jusqua; ++p) store.Page(p).Label.affecter("P" + std::to_string(p));
}

// ---- failures of the edit operation ----

struct CasEchec {
    // Each case prepares the chart, then places code at column c, row r with the entry texte. It
    // expects the placement to fail with exactly the attendu journal.
    const char* nom;
    void (*preparer)(BancGrafcet&);
    int code, c, r;
    const char* texte;
    Journal attendu;
};

void Rien(BancGrafcet&) {}
// A "Divergence ET" over columns 1..5 of row 4 with steps in four of them.
void DivergenceSauf(BancGrafcet& b, int libre) {
    b.ligne(GrafDivergenceEt, 1, 5, 4);
    for (int c = 1; c <= 5; ++c)
        if (c != libre) b.etape(c, 4, c);
}

TEST(PlacementGrafcet, EchecsAvecLeursMessagesSansRienChanger) {
    // A link fills its cell and the one below it. A line on row r has its lower side on row r and
    // its upper side on row r-1. These cases refuse a fifth element below a divergence ET, a fifth
    // above a convergence ET, and a second on the single side of either kind, each with the link
    // error then the saturation status.
    const CasEchec cas[] = {
        {"etape sur une etape", [](BancGrafcet& b) { b.etape(1, 2, 0); }, GrafEtape, 1, 2, "3", {Place}},
        {"transition sur une transition", [](BancGrafcet& b) { b.transition(1, 3); }, GrafTransition, 1, 3, "", {Place}},
        {"viens de sur une liaison", [](BancGrafcet& b) { b.placer(GrafLiaison, 1, 3); }, GrafVientDe, 1, 3, "0", {Place}},
        {"saut vers sur la moitie basse", [](BancGrafcet& b) { b.placer(GrafLiaison, 1, 3); }, GrafSautVers, 1, 4, "0",
         {Place}},
        {"segment sur une moitie basse", [](BancGrafcet& b) { b.placer(GrafLiaison, 2, 4); }, GrafDivergenceOu, 2, 5, "",
         {Place}},
        {"segment vers une moitie basse", [](BancGrafcet& b) { b.placer(GrafLiaison, 2, 4); }, GrafDivergenceOu, 1, 5, "",
         {Place}},
        {"segment en colonne 8", Rien, GrafDivergenceEt, 8, 4, "", {Place}},
        {"cinquieme branche en bout de ligne", [](BancGrafcet& b) { DivergenceSauf(b, 5); }, GrafEtape, 5, 4, "9",
         {Liaison, DivSaturee}},
        {"cinquieme branche au milieu", [](BancGrafcet& b) { DivergenceSauf(b, 3); }, GrafEtape, 3, 4, "9",
         {Liaison, DivSaturee}},
        {"cinquieme branche au debut", [](BancGrafcet& b) { DivergenceSauf(b, 1); }, GrafEtape, 1, 4, "9",
         {Liaison, DivSaturee}},
        {"deuxieme element sous une convergence",
         [](BancGrafcet& b) {
             // Convergence OU on row 4 with one element below it; a second at column 2 is refused.
             b.ligne(GrafConvergenceOu, 1, 2, 4);
             b.etape(1, 4, 1);
         },
         GrafEtape, 2, 4, "2", {Liaison, ConvSaturee}},
        {"deuxieme element au-dessus d'une divergence",
         [](BancGrafcet& b) {
             // Divergence OU on row 5 already has step 1 above it on row 4.
             b.ligne(GrafDivergenceOu, 1, 2, 5);
             b.etape(1, 4, 1);
         },
         GrafEtape, 2, 4, "2", {Liaison, DivSaturee}},
        {"liaison au-dessus d'une divergence",
         [](BancGrafcet& b) {
             // Divergence ET on row 4 with transition 1 above it; the link at (2,3) would be a
             // second element above.
             b.ligne(GrafDivergenceEt, 1, 2, 4);
             b.transition(1, 3);
         },
         GrafLiaison, 2, 3, "", {Liaison, DivSaturee}},
        {"cinquieme element au-dessus d'une convergence",
         [](BancGrafcet& b) {
             // Convergence ET on row 5 with four steps above it on row 4.
             b.ligne(GrafConvergenceEt, 1, 5, 5);
             for (int c = 1; c <= 4; ++c) b.etape(c, 4, c);
         },
         GrafEtape, 5, 4, "9", {Liaison, ConvSaturee}},
        {"pages d'etapes toutes prises", [](BancGrafcet& b) { Etiqueter(b.progs().ProgEtapes, 50); }, GrafEtapeInitiale,
         1, 2, "0", {"Statut: MEMOIRE SATUREE "}},
        {"pages de receptivite toutes prises", [](BancGrafcet& b) { Etiqueter(b.progs().ProgRecept, 50); },
         GrafTransition, 1, 3, "", {"Statut: MEMOIRE SATUREE "}},
        {"occupee et sans page", [](BancGrafcet& b) {
             // The cell is occupied and no receptivity page is free; the memory status is reported
             // rather than the lack of place.
             b.transition(1, 3);
             Etiqueter(b.progs().ProgRecept, 50);
         },
         GrafTransition, 1, 3, "", {"Statut: MEMOIRE SATUREE "}},
        {"cinquantieme transition", [](BancGrafcet& b) { Etiqueter(b.progs().ProgRecept, 49); }, GrafTransition, 1, 3, "",
         {"Statut: NON DISPONIBLE "}},
        {"numero d'etape deja pris", [](BancGrafcet& b) { b.etape(1, 2, 4); }, GrafEtape, 2, 2, "4",
         {"Statut: DOUBLE DEFINITION OU UTILISATION "}},
        {"numero non numerique deja pris", [](BancGrafcet& b) { b.etape(1, 2, 0); }, GrafEtape, 2, 2, "ABC",
         {"Statut: DOUBLE DEFINITION OU UTILISATION "}},
        {"etape 50", Rien, GrafEtape, 1, 2, "50", {HorsLimite}},
        {"etape -1", Rien, GrafEtapeInitiale, 1, 2, "-1", {HorsLimite}},
        {"etape immense", Rien, GrafEtape, 1, 2, "99999999999999999999999", {HorsLimite}},
        {"saut vers 50", Rien, GrafSautVers, 1, 4, "50", {HorsLimite}},
        {"viens de 255", Rien, GrafVientDe, 1, 3, "255", {HorsLimite}},
        {"liaison en ligne 13", Rien, GrafLiaison, 1, 13, "", {"Erreur:arc impossible", Place}},
        {"liaison en ligne 14", Rien, GrafLiaison, 1, 14, "", {"Erreur:arc impossible", Place}},
        {"liaison sur une etape", [](BancGrafcet& b) { b.etape(1, 4, 1); }, GrafLiaison, 1, 3, "",
         {"Erreur:arc impossible", Place}},
        {"liaison sur un trait", [](BancGrafcet& b) { b.ligne(GrafDivergenceEt, 1, 2, 4); }, GrafLiaison, 1, 3, "",
         {"Erreur:arc impossible", Place}},
    };
    // Worked: with 49 receptivity pages labelled, only page 50 is free, and a transition's number
    // is its page, so a fiftieth is not available. "ABC" clashes with the existing step 0. 50, -1,
    // 255 and a 23-digit number are all out of limit.
    for (const CasEchec& k : cas) {
        SCOPED_TRACE(k.nom);
        BancGrafcet b;
        // A link on row 13 or 14 would put its lower half beyond row 13. A link whose lower cell
        // holds a step or a line is refused too, both with the arc error then the place status.
        k.preparer(b);
        // The setup must raise no message, so the journal below holds only the failure's messages.
        ASSERT_TRUE(b.journal().empty());
        // Snapshots of the grid, the step and receptivity flags and the page counts, compared
        // after the failed placement.
        const auto avant = b.g().GrafcetTab;
        const auto etapes = b.mem().Etapes, recepts = b.mem().Receptivites;
        const int pagesE = PagesEnService(b.progs().ProgEtapes), pagesR = PagesEnService(b.progs().ProgRecept);

        EXPECT_FALSE(PlacerElementGrafcet(b.a(), b.app->editeurGrafcet, b.messages, k.code, k.c, k.r, k.texte));
        EXPECT_EQ(b.journal(), k.attendu);
        EXPECT_TRUE(MemeGrafcet(b.g().GrafcetTab, avant));
        EXPECT_EQ(PagesEnService(b.progs().ProgEtapes), pagesE);
        EXPECT_EQ(PagesEnService(b.progs().ProgRecept), pagesR);
        for (int n = 0; n < NbEtapes; ++n) {
            EXPECT_EQ(b.mem().Etapes[n].Utilise, etapes[n].Utilise) << n;
            EXPECT_EQ(b.mem().Receptivites[n].Utilise, recepts[n].Utilise) << n;
        }
    }
}

// Accepted limits: four branches below a divergence ET, four above a convergence ET, and a link in
// column 8 on row 12, whose lower half lands on row 13.
TEST(PlacementGrafcet, QuatreBranchesEtLiaisonEnLigne12Acceptees) {
    BancGrafcet b;
    DivergenceSauf(b, 5);
    b.ligne(GrafConvergenceEt, 1, 4, 5);
    b.placer(GrafLiaison, 8, 12);
    EXPECT_EQ(b.k(8, 12).Nature, LienHaut);
    EXPECT_EQ(b.k(8, 13).Nature, LienBas);
    EXPECT_TRUE(b.journal().empty());
}

// A refused segment clears the line flags of its two cells; the rest of the line stays.
struct CasSegment {
    const char* nom;
    void (*preparer)(BancGrafcet&);
    int code, c, r;
    std::string statut;
};

// With a divergence ET drawn from column 1 to 4, the first three segments stand and the one
// joining columns 4 and 5 is refused. Each case refuses exactly the segment at c and c+1.
TEST(PlacementGrafcet, SegmentRefuseParLaCapaciteEffaceSesDrapeaux) {
    const auto deuxEtapes = [](BancGrafcet& b) {
        b.etape(1, 4, 1);
        b.etape(2, 4, 2);
    };
    const CasSegment cas[] = {
        {"cinq branches sous une divergence",
         [](BancGrafcet& b) {
             // Five steps stand on row 4, but the line drawn over columns 1 to 4 takes only four
             // of them.
             for (int c = 1; c <= 5; ++c) b.etape(c, 4, c);
             b.ligne(GrafDivergenceEt, 1, 4, 4);
         },
         GrafDivergenceEt, 4, 4, DivSaturee},
        {"deux elements sous une convergence", deuxEtapes, GrafConvergenceOu, 1, 4, ConvSaturee},
        {"deux elements au-dessus d'une divergence", deuxEtapes, GrafDivergenceOu, 1, 5, DivSaturee},
        {"cinq elements au-dessus d'une convergence",
         [](BancGrafcet& b) {
             for (int c = 1; c <= 5; ++c) b.etape(c, 4, c);
             b.ligne(GrafConvergenceEt, 1, 4, 5);
         },
         GrafConvergenceEt, 4, 5, ConvSaturee},
    };
    for (const CasSegment& k : cas) {
        SCOPED_TRACE(k.nom);
        BancGrafcet b;
        k.preparer(b);
        ASSERT_TRUE(b.journal().empty());
        EXPECT_FALSE(PlacerElementGrafcet(b.a(), b.app->editeurGrafcet, b.messages, k.code, k.c, k.r));
        EXPECT_EQ(b.journal(), (Journal{Liaison, k.statut}));
        EXPECT_EQ(b.k(k.c, k.r).LiaisonDroite, 0);
        EXPECT_EQ(b.k(k.c + 1, k.r).LiaisonGauche, 0);
        EXPECT_EQ(b.k(k.c + 1, k.r).Double, 0);
        // From column 2 on, cell c keeps its left link from the segment before it.
        if (k.c > 1) {
            EXPECT_EQ(b.k(k.c, k.r).LiaisonGauche, 1) << "the line's earlier segments stay";
        }
    }
}

// Each line over columns 2 to 5 marks cell 2 with a right link only, cell 5 with a left link only,
// and cells 3 and 4 with both. Convergence is set for the two convergences and Double for the two
// ET lines, and only inside the line.
TEST(PlacementGrafcet, DessinDUneLigneParSegments) {
    const struct {
        int code;
        std::uint8_t convergence, dbl;
        int r;
    } lignes[] = {{GrafDivergenceEt, 0, 1, 4}, {GrafConvergenceEt, 1, 1, 5}, {GrafConvergenceOu, 1, 0, 6},
                  {GrafDivergenceOu, 0, 0, 7}};
    BancGrafcet b;
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.code);
        b.ligne(l.code, 2, 5, l.r);
        // The cursor ends on the line's last column.
        EXPECT_EQ(b.ed.etat().curseurC, 5);
        const std::uint8_t gauche[] = {0, 0, 1, 1, 1, 0}, droite[] = {0, 1, 1, 1, 0, 0};
        for (int c = 1; c <= 6; ++c) {
            EXPECT_EQ(b.k(c, l.r).LiaisonGauche, gauche[c - 1]) << c;
            EXPECT_EQ(b.k(c, l.r).LiaisonDroite, droite[c - 1]) << c;
            const bool dans = c >= 2 && c <= 5;
            EXPECT_EQ(b.k(c, l.r).Convergence, dans ? l.convergence : 0) << c;
            EXPECT_EQ(b.k(c, l.r).Double, dans ? l.dbl : 0) << c;
        }
    }
    // erasing the middle segment leaves two lines
    b.ed.PlacerCurseur(3, 4);
    // Erasing at (3,4) cuts only the link between columns 3 and 4, so 2-3 and 4-5 remain as two
    // lines. The cursor moves on to column 4.
    EXPECT_TRUE(b.ed.Commande(GrafEffacerSegment));
    EXPECT_EQ(b.k(3, 4).LiaisonDroite, 0);
    EXPECT_EQ(b.k(4, 4).LiaisonGauche, 0);
    EXPECT_EQ(b.k(3, 4).LiaisonGauche, 1);
    EXPECT_EQ(b.k(4, 4).LiaisonDroite, 1);
    EXPECT_EQ(b.ed.etat().curseurC, 4);
}

// ---- numbering ----

TEST(NumerotationGrafcet, EntreeVideDonne0Puis1Puis2EtSuitLesNumerosSaisis) {
    // An empty entry takes EtapeSuivante, and a typed number n sets it to n+1, past any numbers in
    // use. Traced: empty entries give 0, 1 and 2; 7 gives 8; empty takes 8; 3 gives 4; empty takes
    // 4; 6 gives 9 because 7 and 8 are used.
    BancGrafcet b;
    // Before any step the entry dialog offers 0.
    EXPECT_EQ(b.ed.TexteInitial(), "0");
    const struct {
        const char* texte;
        int numero, suivante;
    } etapes[] = {{"", 0, 1}, {"", 1, 2}, {"", 2, 3}, {"7", 7, 8}, {"", 8, 9}, {"3", 3, 4}, {"", 4, 5}, {"6", 6, 9}};
    int c = 1;
    for (const auto& e : etapes) {
        SCOPED_TRACE(e.texte);
        b.placer(GrafEtape, c, 2, e.texte);
        EXPECT_EQ(b.k(c, 2).Nature, Etape);
        EXPECT_EQ(b.k(c, 2).Numero, e.numero);
        EXPECT_EQ(b.mem().Etapes[e.numero].Utilise, 1);
        EXPECT_EQ(b.app->editeurGrafcet.EtapeSuivante, e.suivante);
        ++c;
    }
    // the entry dialog starts with the number of the step under the cursor
    b.ed.PlacerCurseur(8, 2);
    EXPECT_EQ(b.ed.TexteInitial(), "6");
    b.ed.PlacerCurseur(1, 6);
    // An empty cell offers the next free number.
    EXPECT_EQ(b.ed.TexteInitial(), "9");
}

TEST(NumerotationGrafcet, ApresLaSaisieDe49LaSuiteRepartDuPlusPetitLibre) {
    // Typing 49 sets the next number to 50, which is beyond the limit. An empty entry then takes
    // the smallest free number, 3, and the next becomes 4.
    BancGrafcet b;
    b.etape(1, 2, 0);
    b.etape(2, 2, 1);
    b.etape(3, 2, 2);
    b.etape(4, 2, 49);
    EXPECT_EQ(b.app->editeurGrafcet.EtapeSuivante, 50);
    b.placer(GrafEtape, 5, 2, "");
    EXPECT_EQ(b.k(5, 2).Numero, 3);
    EXPECT_EQ(b.app->editeurGrafcet.EtapeSuivante, 4);
}

struct CasRenumero {
    const char* nom;
    int code;
    const char* texte;
    Renumerotation resultat;
    int nature, numero;
    Journal journal;
};

TEST(NumerotationGrafcet, RenumeroterUneEtapePlacee) {
    // RenumeroterEtape acts on step 3 at (1,4) with step 5 beside it. A free number moves the step
    // and its page label to that number, frees 3 and keeps the page. The initial code with the
    // same number changes only the kind. Another step's number is refused without a message, and
    // an out-of-limit one gives the entry error.
    const CasRenumero cas[] = {
        {"numero libre", GrafEtape, "7", Renumerotation::Fait, Etape, 7, {}},
        {"meme numero en initiale", GrafEtapeInitiale, "3", Renumerotation::Fait, EtapeInitiale, 3, {}},
        {"numero libre en initiale", GrafEtapeInitiale, "8", Renumerotation::Fait, EtapeInitiale, 8, {}},
        {"numero d'une autre etape", GrafEtape, "5", Renumerotation::Refuse, Etape, 3, {}},
        {"hors limite", GrafEtape, "50", Renumerotation::ErreurSaisie, Etape, 3, {HorsLimite}},
    };
    for (const CasRenumero& k : cas) {
        SCOPED_TRACE(k.nom);
        BancGrafcet b;
        b.etape(1, 4, 3);
        b.etape(2, 4, 5);
        const int page = b.k(1, 4).PageReseau;
        EXPECT_EQ(RenumeroterEtape(b.a(), b.app->editeurGrafcet, b.messages, k.code, 1, 4, k.texte), k.resultat);
        EXPECT_EQ(b.journal(), k.journal);
        EXPECT_EQ(b.k(1, 4).Nature, k.nature);
        EXPECT_EQ(b.k(1, 4).Numero, k.numero);
        EXPECT_EQ(b.k(1, 4).PageReseau, page);
        // Number 3 stays used only when the step kept it.
        EXPECT_EQ(b.mem().Etapes[3].Utilise, k.numero == 3 ? 1 : 0);
        EXPECT_EQ(b.mem().Etapes[k.numero].Utilise, 1);
        EXPECT_EQ(b.mem().Etapes[5].Utilise, 1);
        EXPECT_EQ(b.progs().ProgEtapes.Page(page).Label.vue(), "X" + std::to_string(k.numero));
    }
    // only codes 1 and 2 on a step
    BancGrafcet b;
    // A transition cell, an empty cell and the jump code all give NonApplicable, and step 3 keeps
    // its number.
    b.transition(1, 3);
    b.etape(1, 4, 3);
    EXPECT_EQ(RenumeroterEtape(b.a(), b.app->editeurGrafcet, b.messages, GrafEtape, 1, 3, "4"), Renumerotation::NonApplicable);
    EXPECT_EQ(RenumeroterEtape(b.a(), b.app->editeurGrafcet, b.messages, GrafEtape, 1, 2, "4"), Renumerotation::NonApplicable);
    EXPECT_EQ(RenumeroterEtape(b.a(), b.app->editeurGrafcet, b.messages, GrafSautVers, 1, 4, "4"), Renumerotation::NonApplicable);
    EXPECT_EQ(b.k(1, 4).Numero, 3);
}

TEST(NumerotationGrafcet, FluxDeLEditeurSurUneEtapePlacee) {
    // Commande on a placed step first tries renumbering, and goes on to normal placement when that
    // is refused.
    BancGrafcet b;
    b.etape(1, 4, 3);
    b.etape(2, 4, 5);
    // Reading the journal empties it, so this discards the setup's messages.
    b.journal();
    const auto essai = [&](int code, const char* texte) {
        b.ed.PlacerCurseur(1, 4);
        return b.ed.Commande(code, texte);
    };
    // the same number toggles initial and plain; the cursor moves on
    EXPECT_TRUE(essai(GrafEtapeInitiale, "3"));
    EXPECT_EQ(b.k(1, 4).Nature, EtapeInitiale);
    EXPECT_EQ(b.ed.etat().curseurR, 5);
    EXPECT_TRUE(essai(GrafEtape, "3"));
    EXPECT_EQ(b.k(1, 4).Nature, Etape);
    // a number used elsewhere falls through to the placement, which finds the cell taken
    EXPECT_FALSE(essai(GrafEtape, "5"));
    EXPECT_EQ(b.journal(), Journal{Place});
    // A failed command leaves the cursor on row 4.
    EXPECT_EQ(b.ed.etat().curseurR, 4);
    // an entry error stops the flow with its one message
    EXPECT_FALSE(essai(GrafEtapeInitiale, "77"));
    EXPECT_EQ(b.journal(), Journal{HorsLimite});
    EXPECT_EQ(b.ed.etat().curseurR, 4);
    EXPECT_EQ(b.k(1, 4).Nature, Etape);
    EXPECT_EQ(b.k(1, 4).Numero, 3);
}

TEST(NumerotationGrafcet, QuaranteNeufTransitionsPuisNonDisponiblePuisNumeroReutilise) {
    // Rows 3 to 13 hold six transition rows of eight columns. Page 1 therefore takes numbers 1 to
    // 48, each on the receptivity page of the same number, and the 49th goes on chart page 2.
    BancGrafcet b;
    int n = 0;
    for (int r = 3; r <= 13; r += 2)
        for (int c = 1; c <= GrafNbColonnes; ++c) {
            b.transition(c, r);
            EXPECT_EQ(b.k(c, r).Numero, ++n);
            EXPECT_EQ(b.k(c, r).PageReseau, n);
        }
    b.ed.PageSuivante();
    b.transition(1, 3);
    EXPECT_EQ(b.k(1, 3).Numero, 49);
    b.journal();

    b.ed.PlacerCurseur(2, 3);
    // A fiftieth transition has no number left: the status is reported, the cell stays empty and
    // the cursor does not move.
    EXPECT_FALSE(b.ed.Commande(GrafTransition));
    EXPECT_EQ(b.journal(), Journal{"Statut: NON DISPONIBLE "});
    EXPECT_EQ(b.k(2, 3).Nature, GrafVide);
    EXPECT_EQ(b.ed.etat().curseurR, 3);

    // deleting transition 12 frees its number and page for the next one
    b.ed.PagePrecedente();
    // Row 5 is the second transition row, so column 4 holds 8 + 4 = 12.
    ASSERT_EQ(b.k(4, 5).Numero, 12);
    b.ed.PlacerCurseur(4, 5);
    ASSERT_TRUE(b.ed.Commande(GrafEffacer));
    EXPECT_EQ(b.mem().Receptivites[12].Utilise, 0);
    EXPECT_FALSE(b.progs().ProgRecept.Page(12).EnService());
    b.ed.PageSuivante();
    // The freed 12, the only number left, is taken again together with page 12.
    b.transition(2, 3);
    EXPECT_EQ(b.k(2, 3).Numero, 12);
    EXPECT_EQ(b.k(2, 3).PageReseau, 12);
    EXPECT_EQ(b.progs().ProgRecept.Page(12).Label.vue(), "R12");
    EXPECT_EQ(b.mem().Receptivites[12].Utilise, 1);
}

TEST(NumerotationGrafcet, ReconstruireNumerosDepuisToutLeGrafcet) {
    // Entrer rebuilds the used flags from every chart page, not only the shown one. Steps 12 and
    // 30 and transitions 7 and 2 are marked, and the stale flags for step 5 and receptivity 9 are
    // cleared. The jump to 45 counts for nothing, and every active flag is reset.
    BancGrafcet b;
    b.g().Case(1, 3, 4) = {Etape, 12};
    b.g().Case(2, 5, 6) = {EtapeInitiale, 30};
    b.g().Case(4, 1, 3) = {Transition, 7};
    b.g().Case(5, 8, 13) = {Transition, 2};
    b.g().Case(3, 2, 2) = {SautVers, 45};
    b.mem().Etapes[5] = {1, 1};
    b.mem().Receptivites[9] = {1, 1};
    // Entrer moves the shown page 4 and cursor (3,3) back to page 1 and (1,1), and sets section 2.
    b.app->editeurGrafcet.PageGrafcet = 4;
    b.ed.PlacerCurseur(3, 3);
    b.ed.Entrer();

    EXPECT_EQ(b.app->editeurGrafcet.PageGrafcet, 1);
    EXPECT_EQ(b.ed.etat().curseurC, 1);
    EXPECT_EQ(b.ed.etat().curseurR, 1);
    EXPECT_EQ(b.app->editeur.SectionEdition, 2);
    for (int n = 0; n <= 50; ++n) {
        EXPECT_EQ(b.mem().Etapes[n].Utilise, n == 12 || n == 30 ? 1 : 0) << n;
        EXPECT_EQ(b.mem().Receptivites[n].Utilise, n == 7 || n == 2 ? 1 : 0) << n;
        EXPECT_EQ(b.mem().Etapes[n].Actif, 0) << n;
        EXPECT_EQ(b.mem().Receptivites[n].Actif, 0) << n;
    }
    // The next numbers are one past the highest in use: 30 + 1 = 31 and 7 + 1 = 8.
    EXPECT_EQ(b.app->editeurGrafcet.EtapeSuivante, 31);
    EXPECT_EQ(b.app->editeurGrafcet.ReceptSuivante, 8);
    b.placer(GrafEtape, 1, 2, "");
    EXPECT_EQ(b.k(1, 2).Numero, 31);
}

// ---- Ladder pages owned by the elements ----

TEST(PagesGrafcet, CreerPageReseauPrendLaPremierePageLibre) {
    // Page 1 of both stores is already labelled, so step 7 takes page 2 and the initial step 0
    // takes page 3. The first transition gets page 2 and therefore number 2.
    BancGrafcet b;
    b.progs().ProgEtapes.Page(1).Label.affecter("AUTRE");
    b.progs().ProgRecept.Page(1).Label.affecter("AUTRE");
    b.etape(1, 4, 7);
    b.initiale(1, 2, 0);
    b.transition(1, 3);

    EXPECT_EQ(b.k(1, 4).PageReseau, 2);
    EXPECT_EQ(b.progs().ProgEtapes.Page(2).Label.vue(), "X7");
    EXPECT_EQ(b.k(1, 2).PageReseau, 3);
    EXPECT_EQ(b.progs().ProgEtapes.Page(3).Label.vue(), "X0");

    // a transition's number is its page
    EXPECT_EQ(b.k(1, 3).Numero, 2);
    EXPECT_EQ(b.k(1, 3).PageReseau, 2);
    // A new receptivity page holds only a transition coil at (10,1), with operand R, number 2,
    // info 'r' and preset 0.
    const TPageLadder& r = b.progs().ProgRecept.Page(2);
    EXPECT_EQ(r.Label.vue(), "R2");
    const TCaseLadder& bobine = r.Case(10, 1);
    EXPECT_EQ(bobine.Type, BobineTransition);
    EXPECT_EQ(bobine.Operande.vue(), "R");
    EXPECT_EQ(bobine.Numero, 2);
    EXPECT_EQ(bobine.Info, 'r');
    EXPECT_EQ(bobine.Preset, 0);
    for (int x = 1; x <= NbColonnes; ++x)
        for (int y = 1; y <= NbLignes; ++y)
            if (x != 10 || y != 1) {
                EXPECT_EQ(r.Case(x, y).Type, CaseVide) << x << ',' << y;
            }
    // arrows and links own no page
    b.placer(GrafVientDe, 2, 1, "0");
    b.placer(GrafLiaison, 3, 2);
    EXPECT_EQ(b.k(2, 1).PageReseau, SansPageReseau);
    EXPECT_EQ(b.k(3, 2).PageReseau, SansPageReseau);
    EXPECT_EQ(PagesEnService(b.progs().ProgEtapes), 3);
    EXPECT_EQ(PagesEnService(b.progs().ProgRecept), 2);
}

TEST(PagesGrafcet, EffacerLibereLaPageLeverLaGarde) {
    // The chart has a divergence ET on row 4 under transition 1, steps 3 and 4 on it, an arrow
    // from 9 and a link at (4,4). b.action is called on both steps, so their pages hold a coil at
    // (10,1).
    BancGrafcet b;
    b.ligne(GrafDivergenceEt, 1, 2, 4);
    b.transition(1, 3);
    b.etape(1, 4, 3);
    b.etape(2, 4, 4);
    b.placer(GrafVientDe, 3, 1, "9");
    b.placer(GrafLiaison, 4, 4);
    b.action(1, 4, 1);
    b.action(2, 4, 2);
    const int p3 = b.k(1, 4).PageReseau, p4 = b.k(2, 4).PageReseau;

    // 100 frees the page: label, comment and cells
    b.progs().ProgEtapes.Page(p3).Commentaire.affecter("NOTE");
    ASSERT_TRUE(PlacerElementGrafcet(b.a(), b.app->editeurGrafcet, b.messages, GrafEffacer, 1, 4));
    EXPECT_EQ(b.k(1, 4).Nature, GrafVide);
    EXPECT_EQ(b.k(1, 4).PageReseau, SansPageReseau);
    EXPECT_EQ(b.mem().Etapes[3].Utilise, 0);
    const TPageLadder& libre = b.progs().ProgEtapes.Page(p3);
    EXPECT_FALSE(libre.EnService());
    EXPECT_TRUE(libre.Commentaire.vide());
    EXPECT_EQ(libre.Case(10, 1).Type, CaseVide);
    EXPECT_EQ(libre.Case(1, 1).Type, CaseVide);
    // the line the step stood on is not touched
    EXPECT_EQ(b.k(1, 4).LiaisonDroite, 1);
    EXPECT_EQ(b.k(1, 4).Double, 1);

    // 101 keeps the page with its contents for the element being moved
    ASSERT_TRUE(PlacerElementGrafcet(b.a(), b.app->editeurGrafcet, b.messages, GrafLever, 2, 4));
    EXPECT_EQ(b.k(2, 4).Nature, GrafVide);
    EXPECT_EQ(b.k(2, 4).PageReseau, SansPageReseau);
    EXPECT_EQ(b.mem().Etapes[4].Utilise, 0);
    EXPECT_EQ(b.progs().ProgEtapes.Page(p4).Label.vue(), "X4");
    EXPECT_EQ(b.progs().ProgEtapes.Page(p4).Case(10, 1).Type, Bobine);
    EXPECT_EQ(b.k(2, 4).LiaisonGauche, 1);

    // a transition frees its receptivity page
    ASSERT_TRUE(PlacerElementGrafcet(b.a(), b.app->editeurGrafcet, b.messages, GrafEffacer, 1, 3));
    EXPECT_EQ(b.mem().Receptivites[1].Utilise, 0);
    EXPECT_FALSE(b.progs().ProgRecept.Page(1).EnService());
    EXPECT_EQ(b.progs().ProgRecept.Page(1).Case(10, 1).Type, CaseVide);

    // an arrow loses its number; a link goes whole from its lower half
    ASSERT_TRUE(PlacerElementGrafcet(b.a(), b.app->editeurGrafcet, b.messages, GrafEffacer, 3, 1));
    EXPECT_EQ(b.k(3, 1).Nature, GrafVide);
    EXPECT_EQ(b.k(3, 1).Numero, 0);
    // Erasing at (4,5), the lower half, removes both halves of the link placed at (4,4).
    ASSERT_TRUE(PlacerElementGrafcet(b.a(), b.app->editeurGrafcet, b.messages, GrafEffacer, 4, 5));
    EXPECT_EQ(b.k(4, 4).Nature, GrafVide);
    EXPECT_EQ(b.k(4, 5).Nature, GrafVide);
    // an empty cell: nothing, and no message
    EXPECT_TRUE(PlacerElementGrafcet(b.a(), b.app->editeurGrafcet, b.messages, GrafEffacer, 8, 8));
    EXPECT_TRUE(b.journal().empty());
}

// ---- the editor's command flow ----

TEST(CurseurGrafcet, DeplacementApresChaqueCommande) {
    // Each case sets the cursor, runs one command and checks where the cursor ends. Elements move
    // it one row down and a link two rows. Segments move it one column right even when refused.
    // Other failures and erasing leave it in place, and row 14 and column 8 hold it at the edge.
    const struct {
        const char* nom;
        void (*preparer)(BancGrafcet&);
        int code, c, r;
        const char* texte;
        bool ok;
        int cAttendu, rAttendu;
    } cas[] = {
        {"etape", Rien, GrafEtape, 1, 2, "3", true, 1, 3},
        {"etape initiale", Rien, GrafEtapeInitiale, 1, 2, "", true, 1, 3},
        {"transition", Rien, GrafTransition, 1, 3, "", true, 1, 4},
        {"viens de", Rien, GrafVientDe, 1, 1, "0", true, 1, 2},
        {"saut vers en ligne 14", Rien, GrafSautVers, 1, 14, "0", true, 1, 14},
        {"liaison", Rien, GrafLiaison, 1, 4, "", true, 1, 6},
        {"liaison en ligne 12", Rien, GrafLiaison, 1, 12, "", true, 1, 14},
        {"case occupee", [](BancGrafcet& b) { b.transition(1, 3); }, GrafTransition, 1, 3, "", false, 1, 3},
        {"numero hors limite", Rien, GrafEtape, 1, 2, "50", false, 1, 2},
        {"liaison refusee", Rien, GrafLiaison, 1, 13, "", false, 1, 13},
        {"effacer", [](BancGrafcet& b) { b.etape(1, 2, 0); }, GrafEffacer, 1, 2, "", true, 1, 2},
        {"segment", Rien, GrafDivergenceEt, 2, 4, "", true, 3, 4},
        {"segment refuse", [](BancGrafcet& b) { b.placer(GrafLiaison, 2, 4); }, GrafDivergenceOu, 2, 5, "", false, 3, 5},
        {"segment en colonne 8", Rien, GrafConvergenceOu, 8, 4, "", false, 8, 4},
        {"effacer un segment", Rien, GrafEffacerSegment, 2, 4, "", true, 3, 4},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        BancGrafcet b;
        k.preparer(b);
        // Cleared first, so each case shows that the command marks the application modified,
        // failures included.
        b.app->Modifiee = false;
        b.ed.PlacerCurseur(k.c, k.r);
        EXPECT_EQ(b.ed.Commande(k.code, k.texte), k.ok);
        EXPECT_EQ(b.ed.etat().curseurC, k.cAttendu);
        EXPECT_EQ(b.ed.etat().curseurR, k.rAttendu);
        EXPECT_TRUE(b.app->Modifiee);
    }
}

TEST(CurseurGrafcet, TroisDivergencesEtDepuisLaColonne2) {
    // The cursor moves right after each segment, so three commands from column 2 draw one line
    // over columns 2 to 5, open at both ends.
    BancGrafcet b;
    b.ed.PlacerCurseur(2, 4);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(b.ed.Commande(GrafDivergenceEt));
    EXPECT_EQ(b.ed.etat().curseurC, 5);
    EXPECT_EQ(b.ed.etat().curseurR, 4);
    EXPECT_EQ(b.k(2, 4).LiaisonDroite, 1);
    EXPECT_EQ(b.k(2, 4).LiaisonGauche, 0);
    EXPECT_EQ(b.k(5, 4).LiaisonGauche, 1);
    EXPECT_EQ(b.k(5, 4).LiaisonDroite, 0);
    EXPECT_EQ(b.k(6, 4).LiaisonGauche, 0);
}

TEST(CurseurGrafcet, AucuneCommandeEnRun) {
    // In run mode, commands are refused and the chart stays unchanged.
    BancGrafcet b;
    b.initiale(1, 2, 0);
    b.run();
    const auto avant = b.g().GrafcetTab;
    b.ed.PlacerCurseur(1, 3);
    EXPECT_FALSE(b.ed.Commande(GrafTransition));
    b.ed.PlacerCurseur(1, 2);
    EXPECT_FALSE(b.ed.Commande(GrafEffacer));
    EXPECT_TRUE(MemeGrafcet(b.g().GrafcetTab, avant));
}

TEST(CurseurGrafcet, CommandesProposeesSelonLaLigne) {
    // Rows 1 and 14 offer only their arrow and erasing. Even rows 2 to 12 share one set of codes
    // and odd rows 3 to 13 share another, and no code outside a row's list is offered.
    const int codes[] = {GrafEtapeInitiale, GrafEtape, GrafTransition, GrafVientDe, GrafSautVers, GrafLiaison,
                         GrafDivergenceEt, GrafConvergenceEt, GrafConvergenceOu, GrafDivergenceOu,
                         GrafEffacerSegment, GrafEffacer};
    const struct {
        int ligne;
        std::vector<int> proposees;
    } lignes[] = {
        {1, {GrafVientDe, GrafEffacer}},
        {14, {GrafSautVers, GrafEffacer}},
        {2, {1, 2, 5, 6, 7, 9, 17, 100}},
        {12, {1, 2, 5, 6, 7, 9, 17, 100}},
        {3, {3, 4, 6, 8, 10, 17, 100}},
        {13, {3, 4, 6, 8, 10, 17, 100}},
    };
    for (const auto& l : lignes)
        for (int code : codes) {
            const bool attendu = std::find(l.proposees.begin(), l.proposees.end(), code) != l.proposees.end();
            EXPECT_EQ(CommandeGrafcetDisponible(code, l.ligne), attendu) << "ligne " << l.ligne << " code " << code;
        }
}

TEST(CurseurGrafcet, PagesPrecedenteEtSuivanteBornees) {
    // Page changes stay within pages 1 to 5. Previous from page 1 stays there and puts the cursor
    // in column 1, and six nexts stop at 5.
    BancGrafcet b;
    b.ed.PlacerCurseur(4, 6);
    b.ed.PagePrecedente();
    EXPECT_EQ(b.app->editeurGrafcet.PageGrafcet, 1);
    EXPECT_EQ(b.ed.etat().curseurC, 1);
    for (int i = 0; i < 6; ++i) b.ed.PageSuivante();
    EXPECT_EQ(b.app->editeurGrafcet.PageGrafcet, 5);
    // Column 9 and row 15 lie beyond the grid; after both calls the cursor is at (1,1).
    b.ed.PlacerCurseur(9, 1);
    b.ed.PlacerCurseur(1, 15);
    EXPECT_EQ(b.ed.etat().curseurC, 1);
    EXPECT_EQ(b.ed.etat().curseurR, 1);
}

// ---- dragging ----

void Glisser(BancGrafcet& b, int c1, int r1, int c2, int r2) {
    // A full drag: press on the start cell, move to the target, then release to drop.
    b.ed.Presser(c1, r1);
    b.ed.Deplacer(c2, r2);
    b.ed.Relacher();
}

TEST(GlisserGrafcet, UneEtapeGardeSonNumeroEtSaPage) {
    // A dragged step keeps its number, its page and the page's coil. The cursor follows it and no
    // message is written.
    BancGrafcet b;
    b.etape(1, 2, 4);
    b.action(1, 2, 1);
    const int page = b.k(1, 2).PageReseau;
    Glisser(b, 1, 2, 3, 6);
    EXPECT_EQ(b.k(1, 2).Nature, GrafVide);
    EXPECT_EQ(b.k(3, 6).Nature, Etape);
    EXPECT_EQ(b.k(3, 6).Numero, 4);
    EXPECT_EQ(b.k(3, 6).PageReseau, page);
    EXPECT_EQ(b.mem().Etapes[4].Utilise, 1);
    EXPECT_EQ(b.progs().ProgEtapes.Page(page).Label.vue(), "X4");
    EXPECT_EQ(b.progs().ProgEtapes.Page(page).Case(10, 1).Type, Bobine);
    EXPECT_EQ(b.ed.etat().curseurC, 3);
    EXPECT_EQ(b.ed.etat().curseurR, 6);
    EXPECT_TRUE(b.journal().empty());
    // the number stays taken
    b.ed.PlacerCurseur(1, 2);
    // The number is still in use, so another step 4 is refused.
    EXPECT_FALSE(b.ed.Commande(GrafEtape, "4"));
}

TEST(GlisserGrafcet, LaPariteRetientLElementASaCaseDeDepart) {
    // Steps sit on even rows and transitions on odd rows. A move to a row of the other parity
    // keeps the cursor on the start cell, and the release leaves the element there without a
    // message.
    BancGrafcet b;
    b.etape(1, 2, 4);
    b.transition(5, 5);
    b.ed.Presser(1, 2);
    b.ed.Deplacer(4, 7);
    EXPECT_EQ(b.ed.etat().curseurC, 1);
    EXPECT_EQ(b.ed.etat().curseurR, 2);
    b.ed.Relacher();
    EXPECT_EQ(b.k(1, 2).Nature, Etape);
    EXPECT_EQ(b.k(4, 7).Nature, GrafVide);

    Glisser(b, 5, 5, 6, 8);
    EXPECT_EQ(b.k(5, 5).Nature, Transition);
    EXPECT_EQ(b.k(6, 8).Nature, GrafVide);
    EXPECT_EQ(b.mem().Receptivites[1].Utilise, 1);
    EXPECT_EQ(b.mem().Etapes[4].Utilise, 1);
    EXPECT_TRUE(b.journal().empty());
    // outside the grid the element stays where it was too
    Glisser(b, 5, 5, 9, 3);
    EXPECT_EQ(b.k(5, 5).Nature, Transition);
}

TEST(GlisserGrafcet, DeposeRefusee) {
    // A refused drop leaves the dragged step with its number and page, the target as it was, and
    // the cursor back at the start. An occupied target gives one alert; a capacity limit gives the
    // link and saturation pair.
    const struct {
        const char* nom;
        void (*preparer)(BancGrafcet&);
        int c, r;
        Journal journal;
    } cas[] = {
        {"case occupee", [](BancGrafcet& b) { b.etape(3, 2, 5); }, 3, 2, {"Alerte:Emplacement non disponible"}},
        {"sous une convergence",
         [](BancGrafcet& b) {
             b.ligne(GrafConvergenceOu, 1, 2, 4);
             b.etape(1, 4, 5);
         },
         2, 4, {Liaison, ConvSaturee}},
        {"au-dessus d'une divergence",
         [](BancGrafcet& b) {
             b.ligne(GrafDivergenceOu, 1, 2, 5);
             b.etape(1, 4, 5);
         },
         2, 4, {Liaison, DivSaturee}},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        BancGrafcet b;
        b.etape(6, 2, 4);
        k.preparer(b);
        const int page = b.k(6, 2).PageReseau;
        // A copy of the target taken before the drag, to compare with afterwards.
        const TCaseGrafcet cible = b.k(k.c, k.r);
        b.journal();
        Glisser(b, 6, 2, k.c, k.r);
        EXPECT_EQ(b.journal(), k.journal);
        EXPECT_EQ(b.k(6, 2).Nature, Etape);
        EXPECT_EQ(b.k(6, 2).Numero, 4);
        EXPECT_EQ(b.k(6, 2).PageReseau, page);
        EXPECT_EQ(b.k(k.c, k.r).Nature, cible.Nature);
        EXPECT_EQ(b.k(k.c, k.r).Numero, cible.Numero);
        EXPECT_EQ(b.mem().Etapes[4].Utilise, 1);
        EXPECT_EQ(b.ed.etat().curseurC, 6);
        EXPECT_EQ(b.ed.etat().curseurR, 2);
    }
}

TEST(GlisserGrafcet, UneLiaisonSeDeplaceEntiere) {
    // Pressed on its lower half, a link still moves as a whole, with its top half on the drop
    // cell.
    BancGrafcet b;
    b.placer(GrafLiaison, 3, 4);
    // pressed on its lower half
    Glisser(b, 3, 5, 5, 8);
    EXPECT_EQ(b.k(3, 4).Nature, GrafVide);
    EXPECT_EQ(b.k(3, 5).Nature, GrafVide);
    EXPECT_EQ(b.k(5, 8).Nature, LienHaut);
    EXPECT_EQ(b.k(5, 9).Nature, LienBas);
    // its lower half needs a free cell without a line, and row 13 at most
    b.ligne(GrafDivergenceEt, 6, 7, 5);
    for (const auto& [c, r] : {std::pair{6, 4}, std::pair{2, 13}, std::pair{2, 14}}) {
        SCOPED_TRACE(r);
        b.journal();
        Glisser(b, 5, 8, c, r);
        EXPECT_EQ(b.journal(), Journal{"Alerte:Emplacement non disponible"});
        EXPECT_EQ(b.k(5, 8).Nature, LienHaut);
        EXPECT_EQ(b.k(5, 9).Nature, LienBas);
        EXPECT_EQ(b.k(c, r).Nature, GrafVide);
    }
    // Row 12 is the lowest top half accepted.
    Glisser(b, 5, 8, 2, 12);
    EXPECT_EQ(b.k(2, 12).Nature, LienHaut);
    EXPECT_EQ(b.k(2, 13).Nature, LienBas);
}

TEST(GlisserGrafcet, SurLaPage3) {
    // Dragging works on the shown page, here page 3; the same cell on the other pages stays empty.
    BancGrafcet b;
    b.ed.PageSuivante();
    b.ed.PageSuivante();
    b.etape(1, 2, 9);
    Glisser(b, 1, 2, 4, 6);
    EXPECT_EQ(b.app->editeurGrafcet.PageGrafcet, 3);
    EXPECT_EQ(b.g().Case(3, 4, 6).Numero, 9);
    EXPECT_EQ(b.g().Case(3, 4, 6).Nature, Etape);
    EXPECT_EQ(b.g().Case(3, 1, 2).Nature, GrafVide);
    for (int p : {1, 2, 4, 5}) EXPECT_EQ(b.g().Case(p, 4, 6).Nature, GrafVide) << p;
}

TEST(GlisserGrafcet, PresserSurUneCaseVideNArmePas) {
    // A press on an empty cell does not arm a drag, so the move and release leave step 1 at (3,2).
    BancGrafcet b;
    b.etape(3, 2, 1);
    b.ed.Presser(1, 2);
    EXPECT_FALSE(b.ed.etat().arme);
    b.ed.Deplacer(3, 2);
    b.ed.Relacher();
    EXPECT_EQ(b.k(3, 2).Nature, Etape);
    EXPECT_EQ(b.k(1, 2).Nature, GrafVide);
    // a press outside the grid leaves the cursor
    b.ed.Presser(9, 2);
    // The press on (1,2) put the cursor in column 1, and a press outside the grid at column 9
    // leaves it there.
    EXPECT_EQ(b.ed.etat().curseurC, 1);
}

// ---- double-click ----

TEST(OuvrirGrafcet, DoubleClicOuvreLaPageDeLEtapeOuDeLaTransition) {
    // Ouvrir on a step opens its Etapes page in section 3, and on a transition its Recept page in
    // section 4. An empty cell or an arrow returns false and the chart section 2 stays.
    BancGrafcet b;
    b.progs().ProgEtapes.Page(1).Label.affecter("AUTRE");
    b.etape(1, 4, 2);
    b.transition(1, 5);
    b.placer(GrafVientDe, 1, 3, "0");

    EXPECT_FALSE(b.ed.Ouvrir(4, 4));
    EXPECT_FALSE(b.ed.Ouvrir(1, 3));
    EXPECT_EQ(b.app->editeur.SectionEdition, 2);

    // Page 1 of the step store is labelled elsewhere, so step 2 owns page 2, while transition 1
    // owns receptivity page 1.
    EXPECT_TRUE(b.ed.Ouvrir(1, 4));
    EXPECT_EQ(b.app->editeur.SectionEdition, 3);
    EXPECT_EQ(b.app->editeur.ProgCourant, Magasin::Etapes);
    EXPECT_EQ(b.app->editeur.Page(), 2);

    EXPECT_TRUE(b.ed.Ouvrir(1, 5));
    EXPECT_EQ(b.app->editeur.SectionEdition, 4);
    EXPECT_EQ(b.app->editeur.ProgCourant, Magasin::Recept);
    EXPECT_EQ(b.app->editeur.Page(), 1);
}

// A step's or transition's page is found by its place in the store: no page
// is inserted or deleted there, so no chart link moves to another page.
TEST(OuvrirGrafcet, LesPagesDesElementsNeSInserentNiNeSeSuppriment) {
    // For the initial step's page and the transition's page, deleting then adding a page leaves
    // the editor on the element's own page. Every element's page still carries its X or R label
    // afterwards.
    BancGrafcet b;
    b.etape(1, 2, 0);
    b.transition(1, 3);
    b.etape(1, 4, 1);
    b.transition(1, 5);
    for (int r : {2, 3}) {
        ASSERT_TRUE(b.ed.Ouvrir(1, r));
        Editeur ed = b.app->EditeurLadderDe(b.messages);
        ed.SupprimerPage();
        ed.NouvellePage();
        EXPECT_EQ(b.app->editeur.Page(), b.k(1, r).PageReseau);
    }
    for (int r = 2; r <= 5; ++r) {
        const TCaseGrafcet& k = b.k(1, r);
        EXPECT_EQ(b.pageDe(1, r).Label.vue(), (k.Nature == Transition ? "R" : "X") + std::to_string(k.Numero)) << r;
    }
    // Page 3 of either store stays out of service, so no page was added.
    EXPECT_FALSE(b.progs().ProgEtapes.Page(3).EnService());
    EXPECT_FALSE(b.progs().ProgRecept.Page(3).EnService());
}

// ---- the bench's chart command ----

TEST(CommandeBancGrafcet, SansTexteLeDialogueEstConfirmeTelQuIlSOuvre) {
    // The script runs grafcet commands as code, column, row and an optional text; without text,
    // the dialog's initial text is confirmed.
    std::ostringstream out, err;
    ::korvel::Banc banc(out, err);
    banc.NouvelleApplication(true);
    // Traced: code 1 at (1,2) places initial step 0, since the dialog opens on 0, and code 2 at
    // (1,4) gives step 1. Code 2 back at (1,2) opens on that step's own 0, so the step turns
    // plain. Code 2 at (2,2) with 7 gives step 7.
    std::istringstream script(
        "grafcet 1 1 2\n"
        "grafcet 2 1 4\n"
        "grafcet 2 1 2\n"
        "grafcet 2 2 2 7\n");
    ASSERT_EQ(banc.Executer(script, "essai.txt"), ::korvel::Banc::Reussi) << err.str();
    const Grafcet& g = banc.app().automate.graf;
    // the initial step 0, turned plain by the same command with its own number
    EXPECT_EQ(g.Case(1, 1, 2).Nature, Etape);
    EXPECT_EQ(g.Case(1, 1, 2).Numero, 0);
    EXPECT_EQ(g.Case(1, 1, 4).Numero, 1);
    EXPECT_EQ(g.Case(1, 2, 2).Numero, 7);
    EXPECT_EQ(banc.app().automate.mem.Etapes[0].Utilise, 1);
}

}  // namespace
}  // namespace korvel::test
