// The objects' steps: the speed divider, doors, tanks, carriages, lifts,
// motors and cylinders, with the conflict and end-stop protections.
#include <gtest/gtest.h>

#include "OutilsSynoptique.h"

namespace korvel::test {
namespace {

using Message = MessagesEnregistres::Message;

// The traces fit one action every Vitesse × A + 1 steps: 1×1+1 = 2 gives 3 actions in 6 steps, and
// 2×2+1 = 5 gives 2 in 10. Vitesse 0 or negative acts at every step, whatever A is.
TEST(PasObjets, LaVitesseEspaceLesActions) {
    struct Cas {
        int vitesse, A, pas, actions;
    } cas[] = {{0, 1, 6, 6}, {1, 1, 6, 3}, {2, 2, 10, 2}, {-1, 1, 6, 6}, {0, 100, 4, 4}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "Vitesse " << c.vitesse << ", A " << c.A);
        Po p;
        p.app->reglages.VitesseAnimation = c.A;
        p.ajouter(objet::Moteur1s, {0}).Vitesse = c.vitesse;
        p.init();
        p.sortie(0, true);
        p.pas(c.pas);
        EXPECT_EQ(p.o().Etat2, c.actions);  // the rotor advances one phase per action
    }
}

// An empty table sets no sensor. In the second table each object has a binding outside its table,
// the unknown kind 12, or door mode 2. None of them may move, set an input, write word 50, raise a
// message or take an input from the desk.
TEST(PasObjets, TableVideOuObjetsInertes) {
    Po p;
    p.pas(3);
    InitCapteurs(p.app->synoptique, p.app->automate.mem);
    EXPECT_EQ(p.entrees(0, 25), std::string(26, '0'));

    // Bindings outside their tables, an unknown kind, a door neither mode 0 nor 1.
    Po q;
    q.ajouter(objet::Porte, {0, 1, 2, 3, 0, 2});
    q.ajouter(objet::Chariot, {0, 1, 2, 3, 4, 26});
    q.ajouter(objet::Bac, {0, 1, -1, 3});
    q.ajouter(objet::Ascenseur, {21, 1, 2, 3});
    q.ajouter(objet::Moteur1sVar, {0, 4, 1});
    q.ajouter(objet::VerinHgSe, {0, 21, 2, 3});
    q.ajouter(objet::Thermometre, {4, 0, 2});
    q.ajouter(objet::SeptSegments, {15});
    q.ajouter(objet::Tirage, {0, 51, 10, 2, 3, 19});
    q.ajouter(objet::AxeNaturel, {0, 1, 2, 19, 50});
    q.ajouter(12, {0, 1, 2, 3});
    q.init();
    // Every output is on and every output word is 100, so any object with a usable binding would
    // act.
    for (int n = 0; n < NbSorties; ++n) q.sortie(n, true);
    q.mem().MotsSortie.fill(100);
    InitCapteurs(q.app->synoptique, q.app->automate.mem);
    q.pas(20);
    EXPECT_EQ(q.entrees(0, 25), std::string(26, '0'));
    EXPECT_EQ(q.mem().Mots[50], 0);
    EXPECT_TRUE(q.messages.liste.empty());
    // Etat2 equal to Prec2 means no object changed state across the 20 steps.
    for (int i = 0; i <= q.s().DernierObjet; ++i) EXPECT_EQ(q.o(i).Etat2, q.o(i).Prec2) << "objet " << i;
    for (bool libre : q.s().EntreeLibre) EXPECT_TRUE(libre);
}

// With A at 100, a mode-0 door opens 100 per action from its closed 157. DelaiThermique 2 trips
// only once the clock is 2 seconds past the end-stop stamp, not after 1.
TEST(Porte, Mode0SOuvreJusquALaButeePuisProtectionThermique) {
    Po p;
    p.app->reglages.VitesseAnimation = 100;
    p.app->reglages.DelaiThermique = 2;
    p.ajouter(objet::Porte, {0, 1, 2, 3, 0, 0}, 40);
    p.init();
    EXPECT_EQ(p.o().Etat1, 157);
    EXPECT_EQ(p.o().Etat2, 240);
    InitCapteurs(p.app->synoptique, p.app->automate.mem);
    EXPECT_EQ(p.entrees(2, 3), "10");
    p.enRun();
    p.sortie(0, true);
    p.pas(2);  // 257, 357
    EXPECT_EQ(p.o().Etat1, 357);
    EXPECT_EQ(p.o().Etat2, 40);
    EXPECT_EQ(p.entrees(2, 3), "00");
    p.pas();  // at the end: its sensor
    EXPECT_EQ(p.entrees(2, 3), "01");
    // The open sensor comes on in the step that reaches the end, but DebutButee stays 0 until a
    // later step pushes against it.
    EXPECT_EQ(p.s().DebutButee, 0);
    p.pas();  // pushing against it: timing starts
    // DebutButee holds the seconds clock at the first push, here 36000.
    EXPECT_EQ(p.s().DebutButee, 36000);
    p.horloge.Avancer(1000);
    p.pas();
    EXPECT_TRUE(p.mem().EnRun);
    // Answering No leaves ProtectionDeclenchee set, which stops run and holds the door where it
    // is.
    p.messages.reponse = false;
    p.horloge.Avancer(1000);
    p.pas();
    EXPECT_FALSE(p.mem().EnRun);
    EXPECT_TRUE(p.s().ProtectionDeclenchee);
    const Message m{Message::Question, "La protection thermique, protégeant l'actionneur 0 à déclenchée, réarmer?"};
    EXPECT_EQ(p.messages.liste, std::vector<Message>{m});
    // No second trip while the first is not re-armed.
    p.horloge.Avancer(5000);
    // While the protection stays tripped, there is no new message and no move, even 5 seconds
    // later.
    p.pas();
    EXPECT_EQ(p.messages.liste.size(), 1u);
    EXPECT_EQ(p.o().Etat1, 357);
}

// Closing with A at 2 moves 2 per action, so from 158 the door jumps to 156, over the closed angle
// 157, and the closed sensor on input 2 never comes on.
TEST(Porte, Mode0FermeeAvecA2DepuisUnAnglePairDescendSous157SansCapteur) {
    Po p;
    p.app->reglages.VitesseAnimation = 1;
    p.ajouter(objet::Porte, {0, 1, 2, 3, 0, 0}, 40);
    p.init();
    p.sortie(0, true);
    p.pas();
    EXPECT_EQ(p.o().Etat1, 158);
    p.sortie(0, false);
    p.sortie(1, true);
    p.app->reglages.VitesseAnimation = 2;
    p.pas(3);
    EXPECT_EQ(p.o().Etat1, 156);
    EXPECT_EQ(p.entrees(2, 3), "00");
}

// In mode 1 the side picks the rest angle, 314 or 628, and the door moves up or down towards 471.
// At 100 per action both sides are past 471 after two steps, yet the sensor comes on only at the
// third step. Three steps back restore the rest angle and its sensor.
TEST(Porte, Mode1DesDeuxCotes) {
    for (int cote : {0, 1}) {
        SCOPED_TRACE(cote);
        Po p;
        p.app->reglages.VitesseAnimation = 100;
        p.ajouter(objet::Porte, {0, 1, 2, 3, cote, 1}, 40);
        p.init();
        EXPECT_EQ(p.o().Etat1, cote ? 628 : 314);
        EXPECT_EQ(p.o().Etat2, 160);
        InitCapteurs(p.app->synoptique, p.app->automate.mem);
        EXPECT_EQ(p.entrees(2, 3), "01");
        p.sortie(1, true);  // towards vertical, 471
        p.pas(2);
        EXPECT_EQ(p.o().Etat1, cote ? 428 : 514);
        EXPECT_EQ(p.o().Etat2, 158);
        EXPECT_EQ(p.entrees(2, 3), "00");
        p.pas();
        EXPECT_EQ(p.entrees(2, 3), "10");
        p.sortie(1, false);
        p.sortie(0, true);  // back to rest
        p.pas(3);
        EXPECT_EQ(p.o().Etat1, cote ? 628 : 314);
        EXPECT_EQ(p.entrees(2, 3), "01");
    }
}

// Setting both opposed outputs stops run without moving the object. The question names Adresse2
// then Adresse1 with no separator, so outputs 10 and 12 read "1210".
TEST(Protections, DeuxSortiesOpposeesDeclenchentLeConflit) {
    struct Cas {
        int type;
        std::initializer_list<int> adresses;
        const char* texte;
    } cas[] = {
        {objet::Porte, {1, 2, 3, 4, 0, 0}, "La protection de l'actionneur liée aux adresses de sortie21à déclenchée, réarmer?"},
        {objet::Chariot, {5, 6, 1, 2, 3, 4}, "La protection de l'actionneur liée aux adresses de sortie65à déclenchée, réarmer?"},
        {objet::Ascenseur, {3, 4, 1, 2}, "La protection de l'actionneur liée aux adresses de sortie43à déclenchée, réarmer?"},
        {objet::Moteur2sVar, {10, 12, 0, 0}, "La protection de l'actionneur liée aux adresses de sortie1210à déclenchée, réarmer?"},
        {objet::AxeGray, {0, 1, 2, 3, 50}, "La protection de l'actionneur liée aux adresses de sortie10à déclenchée, réarmer?"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        Po p;
        TObjet& o = p.ajouter(c.type, c.adresses);
        p.init();
        p.enRun();
        p.sortie(o.Adresse1, true);
        p.sortie(o.Adresse2, true);
        const TObjet avant = o;
        p.pas();
        EXPECT_FALSE(p.mem().EnRun);
        EXPECT_FALSE(p.s().ProtectionDeclenchee);  // Yes re-arms
        const std::vector<Message> attendu{{Message::Question, c.texte}};
        EXPECT_EQ(p.messages.liste, attendu);
        EXPECT_EQ(o.Etat1, avant.Etat1);
    }
}

// Filling lowers the surface Etat2 one pixel per step from 240, and the low sensor (input 3) is on
// from the first pixel. The high sensor (input 2) comes on at 209, 31 pixels up, and 20 further
// steps leave the surface at 196. Emptying for 44 steps brings it back to 240 with both sensors
// off.
TEST(Bac, SeRemplitEtSeVide) {
    Po p;
    p.ajouter(objet::Bac, {0, 1, 2, 3}, 50);
    p.init();
    EXPECT_EQ(p.o().Etat2, 240);
    p.pas();
    EXPECT_EQ(p.entrees(2, 3), "00");  // empty
    p.sortie(0, true);
    struct Cas {
        int pas, surface;
        const char* capteurs;  // high, low
    } remplissage[] = {{1, 239, "01"}, {29, 210, "01"}, {1, 209, "11"}, {20, 196, "11"}};
    for (const Cas& c : remplissage) {
        p.pas(c.pas);
        EXPECT_EQ(p.o().Etat2, c.surface);
        EXPECT_EQ(p.entrees(2, 3), c.capteurs);
    }
    p.sortie(0, false);
    p.sortie(1, true);
    p.pas(44);
    EXPECT_EQ(p.o().Etat2, 240);
    EXPECT_EQ(p.entrees(2, 3), "00");
}

TEST(Chariot, SeuilsDesCapteurs) {
    Po p;
    p.ajouter(objet::Chariot, {0, 1, 2, 3, 4, 5}, 90);
    p.ajouter(objet::Chariot, {0, 1, 6, 7, 8, 9}, 100, 300);
    p.init();
    EXPECT_EQ(p.s().SeuilsChariot[0], (Seuils{100, 105, 130, 135, 160, 165}));
    EXPECT_EQ(p.s().SeuilsChariot[1], (Seuils{300, 308, 333, 341, 366, 375}));
    // Moving right 3 pixels per action, until 20 pixels past the track's end.
    p.sortie(0, true);
    p.pas(100);
    // Carriage 0 moves from 100 in 3-pixel steps and stops at 211, the first such position at or
    // past 100 + 90 + 20 = 210. Carriage 1 lands exactly on 300 + 100 + 20 = 420. Only the last
    // sensor, input 5 or 9, is on there.
    EXPECT_EQ(p.o(0).Etat1, 211);
    EXPECT_EQ(p.entrees(2, 5), "0001");
    EXPECT_EQ(p.o(1).Etat1, 420);
    EXPECT_EQ(p.entrees(6, 9), "0001");
}

// The lift moves one pixel per step here and toggles input 2 at each pixel, with input 3 giving
// the direction (1 for up). It stops at 150, 50 pixels (its size) above its start at 200.
TEST(Ascenseur, UnPixelParActionEtUneImpulsionParPixel) {
    Po p;
    p.app->reglages.VitesseAnimation = 5;
    p.ajouter(objet::Ascenseur, {0, 1, 2, 3}, 50);
    p.init();
    EXPECT_EQ(p.o().Etat2, 200);
    p.sortie(0, true);
    p.pas(3);
    EXPECT_EQ(p.o().Etat2, 197);
    EXPECT_EQ(p.entrees(2, 3), "11");  // pulse toggled three times, direction up
    p.pas(60);
    EXPECT_EQ(p.o().Etat2, 150);
    EXPECT_EQ(p.entrees(2, 3), "01");  // 50 pixels: an even number of toggles
    p.sortie(0, false);
    p.sortie(1, true);
    p.pas();
    EXPECT_EQ(p.o().Etat2, 151);
    EXPECT_EQ(p.entrees(2, 3), "10");
}

// Phases run from 0 to 10 and wrap: forward past 10 gives 0, and reverse below 0 gives 10.
TEST(Moteurs, PhasesEtVitesses) {
    Po p;
    p.app->reglages.VitesseAnimation = 2;
    TObjet& m6 = p.ajouter(objet::Moteur1s, {0});
    TObjet& m7 = p.ajouter(objet::Moteur2s, {1, 2});
    TObjet& m8 = p.ajouter(objet::Moteur1sVar, {3, 0, 4});
    TObjet& m9 = p.ajouter(objet::Moteur2sVar, {5, 6, 7, 8});
    p.init();
    m6.Etat2 = 10;
    p.sortie(0, true);
    p.sortie(2, true);
    p.sortie(4, true);
    p.mem().MotsSortie[0] = 10;  // 10 is not enough to turn
    p.sortie(5, true);
    p.pas();
    EXPECT_EQ(m6.Etat2, 0);    // past 10: 0
    EXPECT_EQ(m7.Etat2, 10);   // below 0: 10
    EXPECT_EQ(m8.Etat2, 0);
    // Output 4 switches m8 on, and it is drawn at once. It turns only once word 0 exceeds 10, then
    // by A = 2 per action: forward with output 3 on, back without it.
    EXPECT_TRUE(m8.Dessine);
    EXPECT_EQ(m9.Taille, 0);
    EXPECT_EQ(m9.Etat2, 1);
    p.mem().MotsSortie[0] = 11;
    p.sortie(3, true);
    p.sortie(7, true);
    p.pas();
    EXPECT_EQ(m8.Etat2, 2);  // forward by A
    // m9's Taille goes 0, 1, 2 as outputs 7 and then 8 come on, and its phase gains Taille + 1 per
    // step: 1, 3, 6.
    EXPECT_EQ(m9.Taille, 1);
    EXPECT_EQ(m9.Etat2, 3);
    p.sortie(3, false);
    p.sortie(8, true);
    p.pas();
    EXPECT_EQ(m8.Etat2, 0);  // reverse by A
    EXPECT_EQ(m9.Taille, 2);
    EXPECT_EQ(m9.Etat2, 6);
    p.pas();
    EXPECT_EQ(m8.Etat2, 10);
    p.sortie(4, false);
    p.pas();
    // Clearing output 4 stops m8 and clears Dessine, so its phase stays at 10.
    EXPECT_FALSE(m8.Dessine);
    EXPECT_EQ(m8.Etat2, 10);
}

// Option6 0 or 1 becomes degrees by orientation: vb gives 90 or 270, hg gives 180 or 360. Other
// values are kept, so a second init leaves converted values as they are, and 45 stays 45.
TEST(Verins, DirectionEnDegres) {
    struct Cas {
        int type, option6, degres;
    } cas[] = {{objet::VerinVbSe, 0, 90},  {objet::VerinVbSe, 1, 270}, {objet::VerinHgSe, 0, 180},
               {objet::VerinHgSe, 1, 360}, {objet::VerinVbDe, 1, 270}, {objet::VerinHgDe, 0, 180},
               {objet::VerinVbSe, 45, 45}};
    for (const Cas& c : cas) {
        Po p;
        p.ajouter(c.type, {0, 1, 2, 3, 0, c.option6});
        p.init();
        p.init();
        EXPECT_EQ(p.o().Option6, c.degres) << c.type << " " << c.option6;
    }
}

// Etat2 is the rod's extension, growing 2 pixels per step. It reaches 16 in 8 steps with both
// sensors off, and the extended sensor on input 3 comes on one step later. Retraction mirrors
// this.
TEST(Verins, SortieEtRentreeAvecLeursCapteurs) {
    for (int type : {objet::VerinVbSe, objet::VerinHgDe}) {
        SCOPED_TRACE(type);
        Po p;
        // A single-acting cylinder's Adresse2 may lie outside the outputs.
        p.ajouter(type, {0, type == objet::VerinVbSe ? 1 : 99, 2, 3}, 20);
        p.init();
        InitCapteurs(p.app->synoptique, p.app->automate.mem);
        EXPECT_EQ(p.entrees(2, 3), "10");
        p.sortie(0, true);
        p.pas();
        EXPECT_EQ(p.o().Etat2, 2);
        EXPECT_EQ(p.entrees(2, 3), "00");
        p.pas(7);
        EXPECT_EQ(p.o().Etat2, 16);
        EXPECT_EQ(p.entrees(2, 3), "00");
        p.pas();
        EXPECT_EQ(p.entrees(2, 3), "01");
        p.sortie(0, false);
        // The VerinVbSe here holds 16 with output 0 off and returns only on output 1. The
        // VerinHgDe, with no usable Adresse2, returns as soon as output 0 drops.
        if (type == objet::VerinVbSe) {
            p.pas();  // a double-acting cylinder holds its place
            EXPECT_EQ(p.o().Etat2, 16);
            p.sortie(1, true);
        }
        p.pas(7);
        EXPECT_EQ(p.o().Etat2, 2);
        EXPECT_EQ(p.entrees(2, 3), "00");
        p.pas();
        EXPECT_EQ(p.entrees(2, 3), "10");
    }
}

}  // namespace
}  // namespace korvel::test
