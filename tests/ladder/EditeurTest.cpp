#include <gtest/gtest.h>

#include "Fixture.h"
#include "ladder/Editeur.h"
#include "ladder/Syntaxe.h"

namespace korvel {
namespace {

using M = MessagesEnregistres::Message;

struct Edition : test::Banc {
    Editeur ed{app->EditeurLadderDe(messages)};
    Edition() { ed.Activer(1); }

    // ChoisirOutil then Valider with a typed text, as the entry field does.
    void poser(int type, int x, int y, std::string_view texte = "") {
        ASSERT_TRUE(ed.PlacerCurseur(x, y));
        if (ed.ChoisirOutil(type)) {
            ed.ModifierSaisie(texte);
            ed.Valider();
        }
    }
    void equation(int type, int x, int y, std::string_view texte) {
        ASSERT_TRUE(ed.PlacerCurseur(x, y));
        if (ed.DialogueEquation(type)) {
            ed.ModifierSaisie(texte);
            ed.Valider();
        }
    }
    const TCaseLadder& c(int x, int y) { return app->editeur.PageEdition(progs()).Case(x, y); }
    int curseurX() { return app->editeur.CurseurX; }
    std::vector<M> lus() {
        auto l = messages.liste;
        messages.liste.clear();
        return l;
    }
};

TEST(Editeur, EntrerLEditeurDonneSonLabelALaPage1) {
    Edition e;
    EXPECT_EQ(e.page(1).Label.vue(), "1");
    e.ed.SupprimerPage();
    EXPECT_FALSE(e.page(1).EnService());
    // A page not in use refuses elements; entering the editor again labels it.
    e.poser(ContactOuvert, 1, 1, "B1");
    EXPECT_EQ(e.lus(), (std::vector<M>{{M::Question, "Confirmez-vous l'effacement du label1"},
                                        {M::Alerte, "Vous êtes sur la dernière page "}}));
    e.ed.Activer(1);
    EXPECT_EQ(e.page(1).Label.vue(), "1");
}

TEST(Editeur, ContactsEtBobines) {
    Edition e;
    e.poser(ContactOuvert, 1, 1, "C");  // key letter of I0,2
    EXPECT_EQ(e.c(1, 1).Operande.vue(), "I0,2");
    EXPECT_EQ(e.c(1, 1).Numero, 2);
    EXPECT_EQ(e.curseurX(), 2);
    e.poser(Bobine, 10, 1, "B");  // in the coil column "B" is internal bit 0
    EXPECT_EQ(e.c(10, 1).Operande.vue(), "B");
    EXPECT_EQ(e.curseurX(), 10);  // coils leave the cursor in place
    e.poser(Bobine, 10, 2, "I0,5");
    EXPECT_EQ(e.c(10, 2).Type, CaseVide);
    e.poser(ContactFerme, 1, 1, "O0,20");  // a contact replaces a contact
    EXPECT_EQ(e.c(1, 1).Type, ContactFerme);
    EXPECT_EQ(e.lus(), (std::vector<M>{{M::Erreur, "adrsse invalide"}}));
}

TEST(Editeur, OccupationEtPlace) {
    Edition e;
    e.poser(ContactOuvert, 3, 1, "B1");
    e.ed.PlacerCurseur(3, 1);
    EXPECT_FALSE(e.ed.ChoisirOutil(TempoTete));  // the preview refuses without a box
    EXPECT_EQ(e.lus(), (std::vector<M>{{M::Etat, " PLACE INSUFFISANTE "}}));
    // A link on a contact: the commit refuses with both messages.
    e.ed.PlacerCurseur(3, 1);
    e.ed.LiaisonHorizontale();
    EXPECT_EQ(e.c(3, 1).Type, ContactOuvert);
    EXPECT_EQ(e.lus(), (std::vector<M>{{M::Erreur, "place insuffisnte"}, {M::Etat, " PLACE INSUFFISANTE "}}));
    // Timers need column 2 or more and three free rows; counters four.
    const struct {
        int type, x, y;
        bool place;
    } cas[] = {{TempoTete, 1, 1, false}, {TempoTete, 2, 4, false}, {TempoTete, 2, 3, true},
               {CompteurR, 5, 3, false}, {CompteurR, 5, 2, true}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.type * 100 + k.x * 10 + k.y);
        e.ed.PlacerCurseur(k.x, k.y);
        EXPECT_EQ(e.ed.ChoisirOutil(k.type), k.place);
        e.lus();
    }
}

TEST(Editeur, NumerosDeBlocs) {
    Edition e;
    e.poser(TempoTete, 2, 1, "T5");
    EXPECT_EQ(e.c(2, 1).Type, TempoTete);
    EXPECT_EQ(e.c(2, 3).Type, TempoBas);
    EXPECT_EQ(e.c(2, 1).Preset, 9999);
    EXPECT_EQ(e.c(2, 1).Info, 'A');
    for (const char* texte : {"T05", "T40", "T"}) {
        e.poser(TempoTete, 4, 1, texte);
        EXPECT_EQ(e.c(4, 1).Type, CaseVide) << texte;
        EXPECT_EQ(e.lus(), (std::vector<M>{{M::Erreur, "adresse indisponible"}})) << texte;
    }
    e.poser(CompteurR, 4, 1, "C5");  // counter 5 is not timer 5
    EXPECT_EQ(e.c(4, 4).Type, CompteurCD);
    EXPECT_EQ(e.c(4, 2).Operande.vue(), "C5");
}

TEST(Editeur, BlocsAEquation) {
    Edition e;
    e.equation(Comparaison, 3, 2, "W1<=W2");
    EXPECT_EQ(e.c(3, 2).Type, Comparaison);
    EXPECT_EQ(e.c(4, 2).Type, ComparaisonSuite);
    EXPECT_EQ(e.c(3, 2).Numero, 0);
    EXPECT_EQ(e.mem().Equations[0].Operateur.vue(), "<=");
    EXPECT_EQ(e.curseurX(), 5);  // the cursor skips the continuation cell
    // Editing it frees the old record and takes the lowest free one again.
    e.equation(Comparaison, 3, 2, "W3=W4");
    EXPECT_EQ(e.c(3, 2).Numero, 0);
    EXPECT_EQ(e.mem().Equations[0].Operande1.vue(), "W3");
    // A refused equation leaves the edited block and its record as they were.
    e.equation(Comparaison, 3, 2, "W1W2");
    EXPECT_EQ(e.c(3, 2).Type, Comparaison);
    EXPECT_EQ(e.c(4, 2).Type, ComparaisonSuite);
    EXPECT_EQ(TexteEquation(e.mem().Equations[0], false), "W3 = W4");
    EXPECT_EQ(e.lus(), (std::vector<M>{{M::Erreur, "operande invalide"}, {M::Etat, " ERREUR DE SYNTAXE "}}));
    // The operate block always stands in columns 8 to 10, even asked from column 10.
    e.equation(Operation, 10, 3, "W1+1>W1");
    EXPECT_EQ(e.c(8, 3).Type, Operation);
    EXPECT_EQ(e.c(10, 3).Type, OperationSuite2);
    e.equation(Operation, 10, 4, "W1+>W1");
    EXPECT_EQ(e.lus(), (std::vector<M>{{M::Erreur, "opérande invalide"}, {M::Etat, " ERREUR DE SYNTAXE "}}));
    e.equation(Comparaison, 9, 5, "W1<W2");
    EXPECT_EQ(e.lus(), (std::vector<M>{{M::Erreur, "de syntaxe"}}));
}

TEST(Editeur, TableDesEquationsPleine) {
    Edition e;
    for (auto& q : e.mem().Equations) q.Operande1.affecter("W0");
    e.equation(Comparaison, 1, 1, "W1<W2");
    EXPECT_EQ(e.c(1, 1).Type, CaseVide);
    EXPECT_EQ(e.lus(), (std::vector<M>{{M::Erreur, "operande invalide"}, {M::Etat, " ERREUR DE SYNTAXE "}}));
}

TEST(Editeur, EffacerUnBlocEntierParNImporteQuelleCase) {
    Edition e;
    e.poser(CompteurR, 3, 1, "C1");
    e.poser(TempoTete, 5, 2, "T1");
    e.equation(Operation, 10, 5, "W1+1>W1");
    const struct {
        int x, y, xBloc, yBloc, hauteur, largeur;
    } cas[] = {{3, 4, 3, 1, 4, 1}, {5, 3, 5, 2, 3, 1}, {8, 5, 8, 5, 1, 3}};
    for (const auto& k : cas) {
        e.ed.PlacerCurseur(k.x, k.y);
        e.ed.Effacer();
        for (int x = k.xBloc; x < k.xBloc + k.largeur; ++x)
            for (int y = k.yBloc; y < k.yBloc + k.hauteur; ++y) EXPECT_EQ(e.c(x, y).Type, CaseVide) << x << "," << y;
    }
    EXPECT_EQ(EquationLibre(e.mem().Equations), 0);
}

// Enter replaces an element only by an accepted one: a refused text keeps
// the element, its link and the cursor, and the entry stays open; an empty
// entry and Esc close it without change.
TEST(Editeur, ReEntreeRefuseeGardeLElement) {
    for (const char* texte : {"B99", "I0,30", ""}) {
        SCOPED_TRACE(texte);
        Edition e;
        e.poser(ContactOuvert, 2, 2, "B4");
        e.ed.PlacerCurseur(3, 2);
        e.ed.LiaisonVerticale();
        EXPECT_EQ(e.ed.DoubleCliquer(2, 2), Editeur::Double::Saisie);
        EXPECT_EQ(e.app->editeur.TexteSaisi, "B4");
        e.ed.ModifierSaisie(texte);
        EXPECT_EQ(e.ed.ToucheEntree(), *texte == '\0');
        EXPECT_EQ(e.c(2, 2).Type, ContactOuvert);
        EXPECT_EQ(e.c(2, 2).Operande.vue(), "B4");
        EXPECT_EQ(e.c(2, 2).LiaisonBas, 1);
        EXPECT_EQ(e.curseurX(), 2);
        EXPECT_EQ(e.app->editeur.SaisieOuverte, *texte != '\0');
        if (*texte) {
            EXPECT_EQ(e.lus(), (std::vector<M>{{M::Erreur, "adrsse invalide"}}));
        }
        // Esc: the entry closes and nothing changes.
        e.ed.AnnulerSaisie();
        e.ed.Valider();
        EXPECT_FALSE(e.app->editeur.SaisieOuverte);
        EXPECT_EQ(e.c(2, 2).Operande.vue(), "B4");
    }
    // An accepted text replaces the element.
    Edition e;
    e.poser(ContactOuvert, 2, 2, "B4");
    e.ed.DoubleCliquer(2, 2);
    e.ed.ModifierSaisie("B5");
    EXPECT_TRUE(e.ed.ToucheEntree());
    EXPECT_EQ(e.c(2, 2).Operande.vue(), "B5");
}

TEST(Editeur, LiaisonsEtLiaisonTotale) {
    Edition e;
    e.poser(ContactOuvert, 4, 1, "B1");
    e.ed.PlacerCurseur(1, 1);
    e.ed.LiaisonTotale();
    for (int x = 1; x <= 9; ++x) EXPECT_EQ(e.c(x, 1).Type, x == 4 ? ContactOuvert : LiaisonH) << x;
    EXPECT_EQ(e.curseurX(), 10);
    // The vertical link joins rows 2 and 3 on the edge left of the cursor.
    e.ed.PlacerCurseur(3, 2);
    e.ed.LiaisonVerticale();
    EXPECT_TRUE(e.c(2, 2).LiaisonBas);
    EXPECT_TRUE(e.c(2, 3).LiaisonHaut);
    EXPECT_EQ(e.app->editeur.CurseurY, 3);
    e.ed.EffaceLiaisonVerticale();
    EXPECT_FALSE(e.c(2, 2).LiaisonBas);
    EXPECT_EQ(e.app->editeur.CurseurY, 2);
    // Asked for in column 1 or from the last row, a vertical link says why it is refused.
    e.lus();
    for (const auto& [x, y] : {std::pair{1, 2}, std::pair{3, 5}}) {
        e.ed.PlacerCurseur(x, y);
        e.ed.LiaisonVerticale();
        EXPECT_EQ(e.lus(), (std::vector<M>{{M::Etat, " LIAISON VERTICALE IMPOSSIBLE "}}));
    }
    // A full link stepping back off an operate block's continuation cells.
    e.equation(Operation, 10, 4, "W1>W2");
    e.ed.PlacerCurseur(1, 4);
    e.ed.LiaisonTotale();
    EXPECT_EQ(e.curseurX(), 8);
}

TEST(Editeur, DeplacementsDuCurseur) {
    Edition e;
    e.equation(Comparaison, 3, 2, "W1<W2");
    e.equation(Operation, 10, 2, "W1>W2");
    e.ed.PlacerCurseur(5, 2);
    e.ed.Gauche();
    EXPECT_EQ(e.curseurX(), 3);
    e.ed.Droite();
    EXPECT_EQ(e.curseurX(), 5);
    e.ed.PlacerCurseur(8, 2);
    e.ed.Droite();  // column 8 before an operate block's continuation: no move
    EXPECT_EQ(e.curseurX(), 8);
    e.ed.PlacerCurseur(4, 1);
    e.ed.Bas();  // the cell below is a continuation cell
    EXPECT_EQ(e.app->editeur.CurseurY, 1);
    // A click on a continuation cell leaves the cursor where it was.
    e.ed.Presser(4, 2);
    EXPECT_EQ(e.curseurX(), 4);
    EXPECT_EQ(e.app->editeur.CurseurY, 1);
}

TEST(Editeur, Pages) {
    Edition e;
    e.ed.PageSuivante();
    EXPECT_EQ(e.app->editeur.Page(), 2);
    e.ed.PageSuivante();  // the first page not in use cannot be passed
    EXPECT_EQ(e.app->editeur.Page(), 2);
    for (int i = 0; i < 48; ++i) e.ed.NouvellePage();
    EXPECT_EQ(e.app->editeur.Page(), 49);
    e.ed.NouvellePage();
    EXPECT_EQ(e.lus().back(), (M{M::Info, "Plus de label de disponible..."}));
    e.ed.Debut();
    EXPECT_EQ(e.app->editeur.Page(), 1);
    e.ed.Fin();
    EXPECT_EQ(e.app->editeur.Page(), 49);
    e.ed.PagePrecedente();
    EXPECT_EQ(e.app->editeur.Page(), 48);
}

TEST(Editeur, SupprimerUnePage) {
    Edition e;
    for (int i = 0; i < 4; ++i) e.ed.NouvellePage();
    e.app->editeur.Page() = 3;
    e.messages.reponse = false;
    e.ed.SupprimerPage();
    EXPECT_EQ(e.page(3).Label.vue(), "3");
    e.messages.reponse = true;
    e.ed.SupprimerPage();
    std::string labels;
    for (int p = 1; p <= 5; ++p) labels += std::string(e.page(p).Label.vue()) + ";";
    EXPECT_EQ(labels, "1;2;3;5;;");
}

TEST(Editeur, GlisserDeposer) {
    Edition e;
    e.poser(TempoTete, 2, 1, "T2");
    e.ed.DoubleCliquer(2, 1);
    e.ed.ValiderTempo("25", 'C');
    e.poser(ContactOuvert, 5, 3, "B1");
    // No room at the target: the timer goes back with its preset and base.
    e.ed.Presser(2, 1);
    e.ed.Deplacer(5, 1);
    e.ed.Relacher();
    EXPECT_EQ(e.lus(), (std::vector<M>{{M::Alerte, "Emplacement non disponible"}}));
    EXPECT_EQ(e.c(2, 1).Type, TempoTete);
    EXPECT_EQ(e.c(2, 1).Preset, 25);
    EXPECT_EQ(e.c(2, 1).Info, 'C');
    EXPECT_EQ(e.c(5, 1).Type, CaseVide);
    // With room it moves, and keeps them too.
    e.ed.Presser(2, 1);
    e.ed.Deplacer(6, 2);
    e.ed.Relacher();
    EXPECT_EQ(e.c(2, 1).Type, CaseVide);
    EXPECT_EQ(e.c(6, 2).Type, TempoTete);
    EXPECT_EQ(e.c(6, 2).Preset, 25);
    EXPECT_EQ(e.c(6, 2).Info, 'C');
    // A coil only follows the pointer in the last column; a compare block keeps its equation.
    e.poser(Bobine, 10, 1, "O0,3");
    e.ed.Presser(10, 1);
    e.ed.Deplacer(4, 4);
    e.ed.Deplacer(10, 5);
    e.ed.Relacher();
    EXPECT_EQ(e.c(10, 5).Operande.vue(), "O0,3");
    e.equation(Comparaison, 1, 5, "CW12<>IW2,3");
    e.ed.Presser(1, 5);
    e.ed.Deplacer(3, 5);
    e.ed.Relacher();
    EXPECT_EQ(e.c(3, 5).Type, Comparaison);
    const TEquation& q = e.mem().Equations[e.c(3, 5).Numero];
    EXPECT_EQ(TexteEquation(q, false), "CW12 <> IW2,3");
    EXPECT_EQ(EquationLibre(e.mem().Equations), 1);  // the old record was freed, not leaked
    EXPECT_TRUE(e.lus().empty());
}

TEST(Editeur, PressePapier) {
    Edition e;
    e.poser(ContactFerme, 1, 2, "B9");
    e.ed.PlacerCurseur(1, 2);
    e.ed.Copier();
    e.ed.PlacerCurseur(3, 2);
    e.ed.Coller();
    EXPECT_EQ(e.c(3, 2).Operande.vue(), "B9");
    EXPECT_EQ(e.curseurX(), 4);
    e.ed.PlacerCurseur(1, 2);
    e.ed.Couper();
    EXPECT_EQ(e.c(1, 2).Type, CaseVide);
}

// Cut takes a whole element as erase does, and paste places it as a drop
// does: a block with a record of its own, never a vertical link.
TEST(Editeur, PressePapierParElementsEntiers) {
    Edition e;
    e.equation(Comparaison, 1, 1, "W1<W2");
    e.poser(ContactOuvert, 1, 3, "B1");
    e.ed.PlacerCurseur(2, 3);
    e.ed.LiaisonVerticale();
    // A compare block pasted on row 5.
    e.ed.PlacerCurseur(1, 1);
    e.ed.Copier();
    e.ed.PlacerCurseur(3, 5);
    e.ed.Coller();
    EXPECT_EQ(e.c(3, 5).Type, Comparaison);
    EXPECT_EQ(e.c(4, 5).Type, ComparaisonSuite);
    EXPECT_NE(e.c(3, 5).Numero, e.c(1, 1).Numero);
    EXPECT_EQ(TexteEquation(e.mem().Equations[e.c(3, 5).Numero], false), "W1 < W2");
    EXPECT_EQ(e.curseurX(), 5);
    // Cutting the first block frees its record and its continuation cell.
    const int numero = e.c(1, 1).Numero;
    e.ed.PlacerCurseur(1, 1);
    e.ed.Couper();
    EXPECT_EQ(e.c(1, 1).Type, CaseVide);
    EXPECT_EQ(e.c(2, 1).Type, CaseVide);
    EXPECT_TRUE(e.mem().Equations[numero].Operande1.vide());
    // A contact leaves its vertical link on the page and brings none.
    e.ed.PlacerCurseur(1, 3);
    e.ed.Couper();
    EXPECT_EQ(e.c(1, 3).LiaisonBas, 1);
    e.ed.PlacerCurseur(5, 4);
    e.ed.Coller();
    EXPECT_EQ(e.c(5, 4).Operande.vue(), "B1");
    EXPECT_EQ(e.c(5, 4).LiaisonBas, 0);
    // A coil pastes only in the last column; a timer only under a free number.
    e.poser(Bobine, 10, 1, "O0,1");
    e.ed.PlacerCurseur(10, 1);
    e.ed.Copier();
    e.ed.PlacerCurseur(6, 1);
    e.ed.Coller();
    EXPECT_EQ(e.c(6, 1).Type, CaseVide);
    e.lus();
    e.poser(TempoTete, 2, 2, "T0");
    e.ed.PlacerCurseur(2, 3);  // a timer is copied from any of its cells
    e.ed.Copier();
    e.ed.PlacerCurseur(7, 2);
    e.ed.Coller();
    EXPECT_EQ(e.c(7, 2).Type, CaseVide);
    EXPECT_EQ(e.lus(), (std::vector<M>{{M::Erreur, "adresse indisponible"}}));
}

TEST(Editeur, DialoguesDeTempoEtDeCompteur) {
    Edition e;
    e.poser(TempoTete, 2, 1, "T3");
    e.poser(CompteurR, 4, 1, "C3");
    EXPECT_EQ(e.ed.DoubleCliquer(2, 1), Editeur::Double::Tempo);
    EXPECT_TRUE(e.ed.ValiderTempo("9999", 'D'));
    EXPECT_FALSE(e.ed.ValiderTempo("10000", 'B'));
    EXPECT_FALSE(e.ed.ValiderTempo("12a", 'B'));
    EXPECT_EQ(e.mem().ParamTempos[3].Preset, 9999);
    EXPECT_EQ(e.mem().ParamTempos[3].Base, 'D');
    EXPECT_EQ(e.c(2, 1).Info, 'D');
    EXPECT_EQ(e.ed.DoubleCliquer(4, 1), Editeur::Double::Compteur);
    EXPECT_TRUE(e.ed.ValiderCompteur("0"));
    EXPECT_FALSE(e.ed.ValiderCompteur("-1"));
    // Every refused preset says why.
    const M refus{M::Erreur, "présélection invalide : un nombre de 0 à 9999"};
    EXPECT_EQ(e.lus(), (std::vector<M>{refus, refus, refus}));
    EXPECT_EQ(e.mem().ParamCompteurs[3].Preset, 0);
    EXPECT_EQ(e.c(4, 1).Preset, 0);
    EXPECT_EQ(e.ed.DoubleCliquer(2, 2), Editeur::Double::Rien);
}

TEST(Editeur, SortieMonostableDesEtapes) {
    Edition e;
    e.mem().AvecGrafcet = true;
    e.page(1, Magasin::Etapes).Label.affecter("X1");
    e.page(2, Magasin::Etapes).Label.affecter("X2");
    e.ed.Activer(3);
    e.poser(Bobine, 10, 1, "O0,4");
    e.app->editeur.Page() = 2;
    e.poser(BobineInverse, 10, 2, "O0,4");
    EXPECT_EQ(e.c(10, 2).Type, CaseVide);
    EXPECT_EQ(e.lus(), (std::vector<M>{{M::Info, "Une variable de sortie monostable est déjâ utilisée "}}));
    e.poser(BobineSet, 10, 2, "O0,4");  // set and reset coils are not monostable
    EXPECT_EQ(e.c(10, 2).Type, BobineSet);
}

TEST(Editeur, RienEnRun) {
    Edition e;
    e.run();
    e.poser(ContactOuvert, 1, 1, "B1");
    e.ed.Effacer();
    e.ed.NouvellePage();
    EXPECT_EQ(e.c(1, 1).Type, CaseVide);
    EXPECT_FALSE(e.page(2).EnService());
}

}  // namespace
}  // namespace korvel
