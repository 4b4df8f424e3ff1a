// Thermometers, the random-draw object, axes and their encoders, the
// thermal protection's timing, the sensors set on entering RUN, the inputs
// left to the desk, and the objects reached from the scan.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "OutilsSynoptique.h"
#include "runtime/Scan.h"

namespace korvel::test {
namespace {

using Message = MessagesEnregistres::Message;

TEST(Thermometre, SuitLeMotDeSortieEtSonSeuil) {
    Po p;
    p.ajouter(objet::Thermometre, {0, 0, 5}, 50);
    p.init();
    EXPECT_EQ(p.o().Etat2, 199);
    p.mem().MotsSortie[0] = 3;
    p.pas(3);
    EXPECT_EQ(p.mem().MotsEntree[0], 3);
    EXPECT_EQ(p.o().Etat2, 193);
    // Equal words: neither the word nor the column changes.
    p.o().Etat2 = 999;
    p.pas();
    EXPECT_EQ(p.o().Etat2, 999);
    // The threshold input reads the word as it was before the step.
    p.mem().MotsSortie[0] = 60;
    p.pas(47);
    EXPECT_EQ(p.mem().MotsEntree[0], 50);
    EXPECT_FALSE(p.entree(5));
    p.pas();
    EXPECT_TRUE(p.entree(5));
    EXPECT_EQ(p.o().Etat2, 97);
    p.mem().MotsSortie[0] = 0;
    p.pas(2);
    EXPECT_TRUE(p.entree(5));
    p.pas();
    EXPECT_FALSE(p.entree(5));
}

TEST(Thermometre, TailleNulleEtMotsExtremes) {
    Po p;
    p.ajouter(objet::Thermometre, {0, 0, 5}, 0);
    p.ajouter(objet::Thermometre, {1, 0, 6}, 50);
    p.init();
    p.mem().MotsEntree = {5, INT_MAX - 1, 0, 0};
    p.mem().MotsSortie = {7, INT_MAX, 0, 0};
    p.pas();
    EXPECT_EQ(p.mem().MotsEntree[0], 6);
    EXPECT_EQ(p.o(0).Etat2, 199);  // no scale: an empty column
    EXPECT_TRUE(p.entree(5));
    EXPECT_EQ(p.mem().MotsEntree[1], INT_MAX);
    EXPECT_EQ(p.o(1).Etat2, INT_MIN);
}

TEST(Thermometre, AleatoireResteDansSaPlage) {
    for (int taille : {30, 0}) {
        SCOPED_TRACE(taille);
        Po p;
        p.ajouter(objet::ThermometreAlea, {2, 0, 5}, taille);
        p.init();
        std::set<int> vus;
        for (int i = 0; i < 2000; ++i) {
            p.pas();
            const int v = p.mem().MotsEntree[2];
            ASSERT_GE(v, 0);
            ASSERT_LE(v, taille + 5);
            vus.insert(v);
        }
        EXPECT_GT(vus.size(), 5u);
    }
}

TEST(Tirage, PeriodeDoublementEtRejet) {
    struct Init {
        int vitesse, periode;
    } inits[] = {{0, 10}, {3, 3}, {-2, 10}};
    for (const Init& c : inits) {
        Po p;
        p.ajouter(objet::Tirage, {0, 3, 10, 4, 5, 19}).Vitesse = c.vitesse;
        p.init();
        EXPECT_EQ(p.o().Etat2, c.periode) << c.vitesse;
    }
    struct Cas {
        int seuil, mot, motApres;
        const char* capteurs;  // event, reject
    } cas[] = {{19, 5, 10, "10"}, {-1, 5, 5, "11"}, {19, 0x40000000, INT_MIN, "10"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.seuil);
        Po p;
        p.ajouter(objet::Tirage, {0, 3, 10, 4, 5, c.seuil});
        p.init();
        p.mem().Mots[3] = c.mot;
        p.pas();
        EXPECT_EQ(p.entrees(4, 5), "00");  // no trigger, nothing
        p.sortie(0, true);
        p.pas();
        EXPECT_EQ(p.mem().Mots[3], c.motApres);
        EXPECT_EQ(p.entrees(4, 5), c.capteurs);
        EXPECT_EQ(p.o().Etat1, 10);
        p.pas();  // Etat1 is never counted down: no second draw
        EXPECT_EQ(p.entrees(4, 5), "00");
        EXPECT_EQ(p.mem().Mots[3], c.motApres);
    }
}

TEST(Axes, CodeursNaturelEtGray) {
    Po p;
    p.ajouter(objet::AxeNaturel, {0, 1, 2, 8, 300}, 10);
    p.ajouter(objet::AxeGray, {0, 1, 2, 16, 300}, 10);
    p.init();
    p.sortie(1, true);
    // At Vitesse 0 an axis moves in the step and again in the moving parts'
    // pass; the code written is the position before the last pixel.
    struct Cas {
        int pas, x;
        const char* naturel;  // I0,n (weight 1) .. I0,n+7 (weight 128)
        const char* gray;
    } cas[] = {{1, 102, "10000000", "10000000"},   {2, 106, "10100000", "11100000"},
               {61, 228, "11111110", "00000010"},  {36, 300, "11100011", "00100101"},
               {50, 400, "11111111", "00000001"}};
    for (const Cas& c : cas) {
        p.pas(c.pas);
        EXPECT_EQ(p.o(0).Etat1, c.x);
        EXPECT_EQ(p.o(0).Etat2, c.x - 100);
        EXPECT_EQ(p.entrees(8, 15), c.naturel) << c.x;
        EXPECT_EQ(p.entrees(16, 23), c.gray) << c.x;
    }
    EXPECT_NE(p.s().DebutButee, 0);  // against the far end
}

TEST(Axes, IncrementalEtButee) {
    Po p;
    p.app->reglages.VitesseAnimation = 1;
    p.ajouter(objet::AxeIncrement, {0, 1, 2, 0, 3}, 10).Vitesse = 1;
    p.init();
    p.enRun();
    p.sortie(1, true);
    for (int x : {101, 102, 103}) {
        p.pas();
        EXPECT_EQ(p.o().Etat1, x);
        EXPECT_EQ(p.entree(2), x % 2 == 1);
    }
    // Against the far end: timing starts at once, the trip comes one second later.
    p.pas();
    EXPECT_EQ(p.s().DebutButee, 36000);
    EXPECT_TRUE(p.mem().EnRun);
    p.messages.reponse = false;
    p.horloge.Avancer(1000);
    p.pas();
    EXPECT_FALSE(p.mem().EnRun);
    const std::vector<Message> attendu{
        {Message::Question, "La protection thermique, protégeant l'actionneur 1 à déclenchée, réarmer?"}};
    EXPECT_EQ(p.messages.liste, attendu);
}

TEST(Protections, LaButeeThermiqueSurvitAuTourDeLHorloge) {
    Po p;
    p.enRun();
    p.horloge.Regler((18 * 3600 + 12 * 60 + 15) * 1000LL);  // 65535 s
    ProtectionThermique(p.app->Objets(p.messages), 7);
    EXPECT_EQ(p.s().DebutButee, 65535);
    p.horloge.Avancer(1000);  // the seconds clock wraps to 0
    ProtectionThermique(p.app->Objets(p.messages), 7);
    EXPECT_FALSE(p.mem().EnRun);
    EXPECT_EQ(p.messages.liste.size(), 1u);
}

TEST(InitCapteurs, CapteursDeReposEtButeeRemiseAZero) {
    Po p;
    p.ajouter(objet::Porte, {0, 1, 2, 3, 0, 0});
    p.ajouter(objet::Porte, {0, 1, 4, 5, 1, 1});
    p.ajouter(objet::Chariot, {0, 1, 6, 7, 8, 9});
    p.ajouter(objet::VerinVbSe, {0, 1, 10, 11});
    p.ajouter(objet::VerinHgSe, {0, 1, 12, 13});
    p.ajouter(objet::VerinVbDe, {0, 1, 14, 15});
    p.ajouter(objet::VerinHgDe, {0, 1, 16, 17});
    p.ajouter(objet::Bac, {0, 1, 18, 19});
    p.init();
    p.s().DebutButee = 1234;
    InitCapteurs(p.app->synoptique, p.app->automate.mem);
    EXPECT_EQ(p.entrees(0, 19), "00100110001010101000");
    EXPECT_EQ(p.s().DebutButee, 0);
}

TEST(EntreeLibre, LesCapteursDessinesPrennentLeursEntrees) {
    Po p;
    p.ajouter(objet::Bac, {0, 1, 3, 4});
    p.ajouter(objet::Chariot, {0, 1, 10, 11, 12, 13});
    p.ajouter(objet::Ascenseur, {0, 1, 14, 15});  // labels only, no sensor drawn
    p.ajouter(objet::VerinVbSe, {0, 1, 5, 6});     // drawn with its moving part
    p.ajouter(objet::AxeGray, {0, 1, 2, 16, 50});
    p.ajouter(objet::Tirage, {0, 3, 10, 24, 25});
    p.ajouter(objet::Porte, {0, 1, 7, 8, 0, 3});  // neither mode: not drawn
    p.init();
    std::string libres;
    for (bool l : p.s().EntreeLibre) libres += l ? '1' : '0';
    EXPECT_EQ(libres, "11000111110000110000000000");
}

TEST(PartieOperative, LeCycleFaitUnPasQuandLaFenetreEstOuverte) {
    for (bool ouverte : {false, true}) {
        SCOPED_TRACE(ouverte);
        Po p;
        LienPartieOperative lien(p.app->Objets(p.messages));
        p.a().partieOperative = &lien;
        p.s().FenetreSynoptiqueOuverte = ouverte;
        p.ajouter(objet::Chariot, {0, 1, 2, 3, 4, 5});
        p.ajouter(objet::Porte, {6, 7, 6, 9, 0, 0});  // closed on I0,6
        p.init();
        p.o().Etat1 = 150;
        p.s().ProtectionDeclenchee = true;
        p.run();
        // RUN restarts the objects after the desk cleared I0,1 to I0,7: the
        // carriage's left end and the closed door's sensor hold from the first scan.
        EXPECT_EQ(p.o().Etat1, ouverte ? 100 : 150);
        EXPECT_EQ(p.entree(2), ouverte);
        EXPECT_EQ(p.entree(6), ouverte);
        p.cycles(1);
        EXPECT_EQ(p.entree(2), ouverte);
        EXPECT_EQ(p.s().ProtectionDeclenchee, !ouverte);
        p.sortie(0, true);  // no program: the output keeps this value
        p.cycles(2);
        EXPECT_EQ(p.o().Etat1, ouverte ? 106 : 150);
        EXPECT_EQ(p.entree(3), ouverte);
    }
}

}  // namespace
}  // namespace korvel::test
