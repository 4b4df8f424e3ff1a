// korvel-sim with a synoptic: the carriage scenario, protections printed and
// leaving the controller in STOP, desk clicks, the options and the commands.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "DossierTemporaire.h"
#include "LancerSim.h"
#include "banc/Banc.h"
#include "panels/Pupitre.h"

namespace korvel::test {
namespace {

namespace fs = std::filesystem;

const fs::path Scenarios = fs::path(KORVEL_SOURCES) / "tests" / "scenarios";

int Lancer(const std::string& arguments, std::string* sortie = nullptr) { return LancerSim(arguments, sortie); }

// A sequence of one object: its kind and its 12 numbers.
std::string UnObjet(const std::string& numeros) {
    std::string t = "Anim\r\n/\r\n1\r\nObjet\r\n";
    std::istringstream mots(numeros);
    for (std::string m; mots >> m;) t += m + "\r\n";
    return t;
}

TEST(BancSynoptique, ChariotEnVaEtVient) {
    std::string texte;
    EXPECT_EQ(Lancer("--nouveau --seq " + (Scenarios / "chariot.seq").string() + " " + (Scenarios / "chariot.txt").string(),
                     &texte),
              0);
    EXPECT_EQ(texte, "objet 0 TypeObjet=4 Etat1=106 Etat2=0 Prec1=100 Prec2=0 Decompte=0 Dessine=0 Taille=90 Option6=13\n");
}

// A door closed on I0,3 and a carriage at its left end on I0,5: both sensors
// read 1 from RUN on, before and after the first scan.
TEST(BancSynoptique, CapteursTenusDesLeRun) {
    DossierTemporaire d;
    //                      type vitesse couleur x y taille a1 a2 a3 a4 o5 o6
    EcrireTexte(d / "porte.seq", UnObjet("1 0 3 100 200 90 8 9 3 4 0 0"));
    EcrireTexte(d / "chariot.seq", UnObjet("4 0 3 100 200 90 0 1 5 11 12 13"));
    EcrireTexte(d / "porte.txt", "run\nverifie I0,3 1\ncycle\nverifie I0,3 1\n");
    EcrireTexte(d / "chariot.txt", "run\nverifie I0,5 1\ncycle\nverifie I0,5 1\n");
    std::string texte;
    EXPECT_EQ(Lancer("--nouveau --seq " + (d / "porte.seq").string() + " " + (d / "porte.txt").string(), &texte), 0) << texte;
    EXPECT_EQ(Lancer("--nouveau --seq " + (d / "chariot.seq").string() + " " + (d / "chariot.txt").string(), &texte), 0)
        << texte;
}

TEST(BancSynoptique, ProtectionsImprimeesEtAutomateEnStop) {
    DossierTemporaire d;
    //                          type vitesse couleur x y taille a1 a2 a3 a4 o5 o6
    EcrireTexte(d / "chariot.seq", UnObjet("4 0 3 100 200 90 0 1 10 11 12 13"));
    EcrireTexte(d / "axe.seq", UnObjet("34 0 3 100 200 10 2 3 4 8 50 0"));
    EcrireTexte(d / "conflit.txt", "run\nforce O0,0 1\nforce O0,1 1\ncycle\nverifie RUN 0\nverifie I0,10 1\n");
    EcrireTexte(d / "butee.txt", "run\nforce O0,2 1\ncycle\nverifie RUN 1\ncycle toutes 1s\nverifie RUN 0\naffiche-objet 0\n");
    std::string texte;
    EXPECT_EQ(Lancer("--nouveau --seq " + (d / "chariot.seq").string() + " " + (d / "conflit.txt").string(), &texte), 0);
    EXPECT_EQ(texte, "La protection de l'actionneur liée aux adresses de sortie10à déclenchée, réarmer? Oui\n");
    // An axis pushed against its start: the step and the moving parts' pass
    // each trip once the first "Oui" has re-armed the protection.
    EXPECT_EQ(Lancer("--nouveau --seq " + (d / "axe.seq").string() + " " + (d / "butee.txt").string(), &texte), 0);
    const std::string thermique = "La protection thermique, protégeant l'actionneur 2 à déclenchée, réarmer? Oui\n";
    EXPECT_EQ(texte, thermique + thermique +
                         "objet 0 TypeObjet=34 Etat1=100 Etat2=0 Prec1=100 Prec2=0 Decompte=0 Dessine=0 Taille=10 Option6=0\n");
}

TEST(BancSynoptique, OptionsEtCommandes) {
    DossierTemporaire d;
    const std::string seq = (Scenarios / "chariot.seq").string();
    EcrireTexte(d / "s.txt", "affiche-objet 0\nrun\nforce O0,0 1\ncycle 3\naffiche-objet 0\ninitialise-po\naffiche-objet 0\n"
                             "enregistre-sequence " + (d / "a.seq").string() + "\n");
    std::string texte;
    EXPECT_EQ(Lancer("--nouveau --vitesse 5 --seq " + seq + " " + (d / "s.txt").string(), &texte), 0);
    const std::string debut = "objet 0 TypeObjet=4 Etat1=";
    const std::string fin = " Etat2=0 Prec1=100 Prec2=0 Decompte=0 Dessine=0 Taille=90 Option6=13\n";
    EXPECT_EQ(texte, debut + "100" + fin + debut + "109" + fin + debut + "103" + fin);
    // Saved and saved again from the copy: the same bytes.
    EcrireTexte(d / "t.txt", "enregistre-sequence " + (d / "b.seq").string() + "\n");
    EXPECT_EQ(Lancer("--nouveau --seq " + (d / "a.seq").string() + " " + (d / "t.txt").string()), 0);
    EXPECT_EQ(LireTexte(d / "a.seq"), LireTexte(d / "b.seq"));

    EXPECT_EQ(Lancer("--nouveau --vitesse 0 --seq " + seq + " - < /dev/null", &texte), 2);
    EXPECT_EQ(texte, "korvel-sim : --vitesse attend un nombre de 1 à 100, pas « 0 »\n");
    EXPECT_EQ(Lancer("--nouveau --seq " + (d / "absent.seq").string() + " - < /dev/null", &texte), 2);
    EXPECT_EQ(texte, "korvel-sim : fichier séquence « " + (d / "absent.seq").string() + " » : introuvable ou illisible\n");
    for (const char* ligne : {"pupitre 9", "pupitre 1 appuie", "pupitre 5", "pupitre 6 tire", "affiche-objet 20"}) {
        EcrireTexte(d / "e.txt", std::string(ligne) + "\n");
        EXPECT_EQ(Lancer("--nouveau " + (d / "e.txt").string()), 2) << ligne;
    }
}

TEST(BancSynoptique, ClicsDuPupitre) {
    std::ostringstream out, err;
    Banc banc(out, err);
    Application& app = banc.app();
    app.labels.Ligne(1) = {"I0,1", "S1", ""};
    app.labels.Ligne(2) = {"I0,6", "AU", ""};
    SaisirAdressePupitre(app.pupitre, 1, "I0,1");
    SaisirAdressePupitre(app.pupitre, 8, "I0,6");
    std::istringstream run("run\n");
    ASSERT_EQ(banc.Executer(run, "run.txt"), Banc::Reussi);
    PreparerPupitre(app.pupitre, app.labels, app.automate.mem);  // as entering RUN builds the desk
    std::istringstream script("pupitre 1\nverifie I0,1 1\nverifie I0,6 1\npupitre 8 appuie\nverifie I0,6 0\n"
                              "pupitre 8 relache\nverifie I0,6 1\npupitre 8 relache\npupitre 2\npupitre 1\nverifie I0,1 0\n"
                              "affiche-objet 5\n");
    EXPECT_EQ(banc.Executer(script, "p.txt"), Banc::Reussi);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "p.txt, ligne 8 : bouton 8 du pupitre inactif ou déjà dans cet état : sans effet\n"
                         "p.txt, ligne 9 : bouton 2 du pupitre inactif ou déjà dans cet état : sans effet\n"
                         "p.txt, ligne 12 : pas d'objet 5 dans le synoptique\n");
}

}  // namespace
}  // namespace korvel::test
