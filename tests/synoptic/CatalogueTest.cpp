// The catalogue of kinds, the object list, "Nouv. obj.", "Eff Obj." and the
// synoptic's "Nouveau".
#include <gtest/gtest.h>

#include "OutilsSynoptique.h"
#include "files/Sequence.h"
#include "synoptic/Catalogue.h"

namespace korvel::test {
namespace {

using Message = MessagesEnregistres::Message;

// NomTypeObjet gives "indefini" for every code without a kind, both inside the range (10, 23, 31)
// and outside it (0, 35, -1), so callers need no range check of their own.
TEST(Catalogue, NomsDesTypes) {
    struct Cas {
        int code;
        const char* nom;
    } cas[] = {{1, "Porte"},         {5, "Ascenseur"},    {9, "Moteur 2S var"},     {10, "indefini"},
               {14, "Vérin vb se"},  {17, "Vérin hg de"}, {19, "Thermomètre alea."}, {20, "Aff. Entrée analog."},
               {23, "indefini"},     {30, "7 segments"},  {31, "indefini"},         {32, "Icrement."},
               {34, "Abs nat."},     {0, "indefini"},     {35, "indefini"},         {-1, "indefini"}};
    for (const Cas& c : cas) EXPECT_EQ(NomTypeObjet(c.code), c.nom) << c.code;
    // LigneType joins the code and the kind's name with one space, the form the drop-down lines
    // take.
    EXPECT_EQ(LigneType(4), "4 Chariot");
}

// The second argument of NouvelObjet is the drop-down position, and the kind is that position plus
// one, so 0 makes a door (kind 1). The call returns the new object's index, or -1 once all
// NbObjets slots (20 here) hold objects.
TEST(Catalogue, NouvelObjetJusquAVingt) {
    Po p;
    EXPECT_EQ(NouvelObjet(p.app->Objets(p.messages), 0), 0);
    const TObjet& o = p.o();
    EXPECT_EQ(o.Nom.vue(), "Objet");
    EXPECT_EQ(o.TypeObjet, 1);
    EXPECT_EQ(o.Vitesse, 1);
    EXPECT_EQ(o.Couleur, 1);
    EXPECT_EQ(o.PosX, 100);
    EXPECT_EQ(o.PosY, 100);
    EXPECT_EQ(o.Taille, 10);
    EXPECT_EQ(o.Etat1, 157);  // initialised as a door
    EXPECT_EQ(p.s().ObjetCourant, 0);
    // LigneObjet writes the index, the object's name and its kind's name, separated by spaces.
    EXPECT_EQ(LigneObjet(p.s(), 0), "0 Objet Porte");
    // Nothing chosen in the drop-down: kind 0.
    EXPECT_EQ(NouvelObjet(p.app->Objets(p.messages), -1), 1);
    EXPECT_EQ(LigneObjet(p.s(), 1), "1 Objet indefini");
    for (int i = 2; i < NbObjets; ++i) EXPECT_EQ(NouvelObjet(p.app->Objets(p.messages), 3), i);
    EXPECT_TRUE(p.messages.liste.empty());
    // The twenty-first call fails with one error message and leaves DernierObjet at 19, the last
    // valid index.
    EXPECT_EQ(NouvelObjet(p.app->Objets(p.messages), 3), -1);
    EXPECT_EQ(p.s().DernierObjet, 19);
    EXPECT_EQ(p.messages.liste, (std::vector<Message>{{Message::Erreur, "le synoptique contient déjà 20 objets"}}));
}

// EffacerObjet asks for confirmation, shifts later objects down one slot, lowers DernierObjet and
// clears ObjetCourant. It returns false and changes nothing when the table is empty, the index is
// past DernierObjet, or the answer is No.
TEST(Catalogue, EffacerUnObjet) {
    const auto noms = [](Po& p) {
        std::string t;
        for (int i = 0; i <= p.s().DernierObjet; ++i) t += p.o(i).Nom.vue();
        return t;
    };
    Po p;
    EXPECT_FALSE(EffacerObjet(p.app->Objets(p.messages), -1));  // empty table: no question
    EXPECT_TRUE(p.messages.liste.empty());
    for (const char* nom : {"A", "B", "C", "D"}) p.ajouter(objet::Chariot, {0, 1, 2, 3, 4, 5}).Nom.affecter(nom);
    p.s().ObjetCourant = 2;
    // Deleting index 1 of ABCD gives ACD, and the current object 2 is cleared even though it was
    // not the one deleted.
    EXPECT_TRUE(EffacerObjet(p.app->Objets(p.messages), 1));
    EXPECT_EQ(noms(p), "ACD");
    EXPECT_EQ(p.s().ObjetCourant, AucunObjet);
    EXPECT_EQ(p.messages.liste, (std::vector<Message>{{Message::Question, "Confirmez-vous l'effacement de l'objet ?"}}));
    EXPECT_TRUE(EffacerObjet(p.app->Objets(p.messages), -1));  // no line selected: the first
    EXPECT_EQ(noms(p), "CD");
    // Slots above DernierObjet are never cleared: slot 2 still holds the D copied there when C
    // moved down, and slot 1 keeps D after this deletion.
    EXPECT_TRUE(EffacerObjet(p.app->Objets(p.messages), 1));
    EXPECT_EQ(noms(p), "C");
    EXPECT_EQ(p.o(1).Nom.vue(), "D");  // left beyond the last object in use
    EXPECT_EQ(p.o(2).Nom.vue(), "D");
    // Index 1 is now past DernierObjet 0, so nothing is deleted.
    EXPECT_FALSE(EffacerObjet(p.app->Objets(p.messages), 1));
    p.messages.reponse = false;
    EXPECT_FALSE(EffacerObjet(p.app->Objets(p.messages), 0));
    EXPECT_EQ(noms(p), "C");
}

// NouveauSynoptique empties the object table, the background, the labels and their display, frees
// every input, marks the window open and resets each contact's label to SansLabel.
TEST(Catalogue, NouveauSynoptique) {
    Po p;
    p.ajouter(objet::Bac, {0, 1, 2, 3});
    p.init();
    p.s().ImageFond.rvb = {1, 2, 3};
    p.s().FichierFond = "fond.jpg";
    p.app->labels.Ligne(1) = {"I0,2", "HAUT", ""};
    p.app->editeur.AfficherLabels = true;
    p.poser(1, 1, ContactOuvert, "I0,2").Info = 1;
    NouveauSynoptique(p.app->Objets(p.messages), p.app->labels, p.app->editeur);
    EXPECT_EQ(p.s().DernierObjet, -1);
    EXPECT_TRUE(p.s().ImageFond.vide());
    EXPECT_TRUE(p.s().FichierFond.empty());
    EXPECT_EQ(p.app->labels.Ligne(1).Label, "");
    EXPECT_FALSE(p.app->editeur.AfficherLabels);
    EXPECT_TRUE(p.s().FenetreSynoptiqueOuverte);
    EXPECT_TRUE(p.s().EntreeLibre[2]);
    EXPECT_EQ(p.page().Case(1, 1).Info, SansLabel);
    // Built from scratch, it can be run and saved at once, and the file reads back.
    EXPECT_FALSE(p.s().NomSequence.empty());
    p.ajouter(objet::Chariot, {0, 1, 2, 3, 4, 5});
    p.sortie(0, true);
    InitialiserPO(p.app->Objets(p.messages));
    // 103 is the default start of 100 plus one 3-pixel move to the right with output 0 set.
    EXPECT_EQ(p.o().Etat1, 103);
    Sequence lu;
    // An empty background is saved as "/", which ResoudreFond reads back as no background.
    ASSERT_TRUE(AnalyserSequence(CoderSequence(p.app->ContenuSeq()), 1, lu).ok);
    EXPECT_EQ(lu.NomFond, "/");
    EXPECT_TRUE(ResoudreFond(lu.NomFond, "seq").aucun);
}

// The editor's mouse: the object under the pointer (both coordinates less
// than 40 pixels away, the last one wins), a drag, and the properties typed.
TEST(Catalogue, SourisEtProprietes) {
    Po p;
    // Carriage of size 90 at (100, 200) and tank of size 60 at (130, 230).
    p.ajouter(objet::Chariot, {0, 1, 2, 3, 4, 5}, 90, 100, 200);
    p.ajouter(objet::Bac, {0, 1, 2, 3}, 60, 130, 230);
    const struct {
        int x, y, objet;
    } cas[] = {{90, 200, 0}, {139, 180, 0}, {140, 180, AucunObjet}, {61, 161, 0},
               {120, 220, 1}, {169, 269, 1}, {60, 200, AucunObjet}, {100, 270, AucunObjet}};
    // Traced: (140, 180) is 40 pixels from the carriage in x, so it misses. (120, 220) lies within
    // 40 of both objects, and the later tank wins. (100, 270) is 70 and 40 pixels away in y, so it
    // hits neither.
    for (const auto& c : cas) EXPECT_EQ(ObjetSous(p.s(), c.x, c.y), c.objet) << c.x << "," << c.y;

    const ContexteObjets x = p.app->Objets(p.messages);
    // Moving a carriage initialises it again, so its position Etat1 and its first sensor threshold
    // both follow PosX to 300.
    DeplacerObjet(x, 0, 300, 150);
    EXPECT_EQ(p.o().PosX, 300);
    EXPECT_EQ(p.o().Etat1, 300);
    EXPECT_EQ(p.s().SeuilsChariot[0][0], 300);

    // Surrounding spaces are skipped and a 0x prefix reads hex, so " 0x20 " gives 32.
    // Re-initialising the tank gives Etat2 = 230 + 32 - 10 = 252.
    EXPECT_TRUE(ChangerChamp(x, 1, Champ::Taille, " 0x20 "));
    EXPECT_EQ(p.o(1).Taille, 32);
    EXPECT_EQ(p.o(1).Etat2, p.o(1).PosY + 32 - 10);  // initialised again
    // Names keep only their first 20 characters.
    EXPECT_TRUE(ChangerChamp(x, 1, Champ::Nom, "un nom de plus de vingt lettres"));
    EXPECT_EQ(p.o(1).Nom.vue(), "un nom de plus de vi");
    // Empty text reads as 0.
    EXPECT_TRUE(ChangerChamp(x, 1, Champ::Adresse1, ""));
    EXPECT_EQ(p.o(1).Adresse1, 0);
    // Beyond what a file reads back: bounded.
    EXPECT_TRUE(ChangerChamp(x, 1, Champ::PosY, "123456789"));
    EXPECT_EQ(p.o(1).PosY, 99999);
    EXPECT_TRUE(ChangerChamp(x, 1, Champ::Taille, "-2147483648"));
    EXPECT_EQ(p.o(1).Taille, -9999);
    // While dragging, a typed position is stored without a redraw.
    p.s().Deplacement = true;
    // The false return means no redraw. The number is read up to the first non-digit, so "-12abc"
    // stores -12.
    EXPECT_FALSE(ChangerChamp(x, 0, Champ::PosX, "-12abc"));
    EXPECT_EQ(p.o().PosX, -12);
    // A colour typed during the drag still asks for a redraw.
    EXPECT_TRUE(ChangerChamp(x, 0, Champ::Couleur, "4"));
    // An object not in use is left alone.
    EXPECT_FALSE(ChangerChamp(x, 2, Champ::Taille, "5"));
    EXPECT_FALSE(ChangerChamp(x, AucunObjet, Champ::Taille, "5"));
    EXPECT_EQ(p.o(2).Taille, 0);
}

}  // namespace
}  // namespace korvel::test
