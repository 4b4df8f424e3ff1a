/*
 * Tests the script bench that korvel-sim plays, through a Sortie that runs a script on a Banc
 * writing to two string streams. Each test compares what went to out and err, and the returned
 * code, with what the script should give. Verification failures and printed values go to out.
 * Usage errors go to err, prefixed with the script name and line number. Under KORVEL_SIM, the
 * later tests launch the real program, which exits 0 on success, 1 on a failed check and 2 on a
 * usage or file error.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Fixture.h"
#include "LancerSim.h"
#include "banc/Banc.h"
#include "files/FichierApplication.h"
#include "app/Session.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

// out and err are declared before banc, so they are already built when banc is constructed with
// references to them.
struct Sortie {
    std::ostringstream out, err;
    Banc banc{out, err};
    Banc::Code jouer(const std::string& script) {
        std::istringstream in(script);
        // "essai.txt" is only the name shown in messages, as in "essai.txt, ligne 3 : ...".
        return banc.Executer(in, "essai.txt");
    }
};

// I0,2 -- links -- ( O0,1 ) and a 1 s timer T0 preset 3 on B1 feeding ( O0,2 ).
void ProgrammeEssai(Application& app) {
    // The program is drawn on a separate bench and reaches app only through a coding and decoding
    // round trip of the whole application.
    test::Banc b;
    b.poser(1, 1, ContactOuvert, "I0,2");
    b.liaisons(2, 9, 1);
    b.poser(10, 1, Bobine, "O0,1");
    b.poser(1, 2, ContactOuvert, "B1");
    b.poser(1, 3, ContactOuvert, "B1");
    // The timer takes column 2 on rows 2 to 4, head, middle and bottom. The B1 contacts of column
    // 1 feed its rows 2 and 3, and its row 2 is linked from column 3 to 9 to the O0,2 coil.
    TCaseLadder& t = b.poser(2, 2, TempoTete, "T0");
    t.Preset = 3;
    t.Info = 'B';
    b.poser(2, 3, TempoMilieu, "T0");
    b.poser(2, 4, TempoBas, "T0");
    b.liaisons(3, 9, 2);
    b.poser(10, 2, Bobine, "O0,2");
    ASSERT_TRUE(DecoderApplication(app.automate, app.entete, CoderApplication(b.app->automate, b.app->entete)).ok);
    ReinitialiserEditeurs(app);
}

TEST(Banc, ScenarioDUnBarreauEtDUneTempo) {
    Sortie s;
    ProgrammeEssai(s.banc.app());
    // O0,1 reads 0 after the first cycle with I0,2 forced and 1 after the second. The same
    // one-scan lag is why an extra cycle follows T0,D rising before O0,2 is shown.
    const auto code = s.jouer(R"(# barreau : la bobine suit le contact avec un cycle de retard
horloge 10:59:56
run
force I0,2 1
cycle
verifie O0,1 0
cycle
verifie O0,1 1
force B1 1
cycle 2 toutes 1s
verifie T0,R 1
verifie O0,2 0
# started at 10:59:58 with preset 3 s: done at 11:00:00, the count restarting at the hour
cycle toutes 1s
verifie T0,D 0
verifie T0,V 1
cycle toutes 1s
verifie T0,D 1
cycle
affiche O0,2 RUN i0,2
stop
verifie RUN 0
)");
    EXPECT_EQ(s.err.str(), "");
    // affiche prints one OPERAND=value line per operand, in the given order, with the name in
    // capitals, so i0,2 shows as I0,2.
    EXPECT_EQ(s.out.str(), "O0,2=1\nRUN=1\nI0,2=1\n");
    EXPECT_EQ(code, Banc::Reussi);
}

TEST(Banc, EcartSignaleEtLaSuiteContinue) {
    Sortie s;
    const auto code = s.jouer("run\nforce W3 -7\nverifie W3 5\nverifie W3 -7\nforce CW2 9\nverifie CW2 8\n");
    EXPECT_EQ(code, Banc::VerificationEchouee);
    // Check failures go to out as "ligne N" without the script name, unlike usage errors.
    EXPECT_EQ(s.out.str(), "ligne 3 : W3 vaut -7, attendu 5\nligne 6 : CW2 vaut 9, attendu 8\n");
}

TEST(Banc, ErreursDUsageSansRienEcrire) {
    // The process id in the name keeps concurrent test runs from sharing the file.
    const fs::path fichier = fs::temp_directory_path() / ("korvel-banc-" + std::to_string(::getpid()) + ".plw");
    const struct {
        std::string ligne, message;
    } cas[] = {
        {"danse", "commande inconnue « danse »"},
        {"force I0,26 1", "opérande invalide « I0,26 »"},
        {"force B1 2", "un bit vaut 0 ou 1"},
        {"force T1,D 1", "on ne peut pas forcer « T1,D »"},
        {"verifie O0,1", "forme attendue : verifie OPERANDE VALEUR"},
        {"horloge 25:00:00", "heure attendue sous la forme HH:MM:SS ou HH:MM:SS.cc"},
        {"avance 3 s", "durée attendue, par exemple 250ms, 3s, 2min ou 1h"},
        {"cycle 2 tous 1s", "forme attendue : cycle [N] [toutes DUREE]"},
        {"affiche", "au moins un opérande attendu"},
        {"run maintenant", "« run » ne prend pas d'argument"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        Sortie s;
        // The save comes before the bad line, yet nothing is written.
        const auto code = s.jouer("enregistre " + fichier.string() + "\n\n" + c.ligne + "\n");
        // A usage error anywhere stops the script before even its earlier lines take effect, as
        // the missing file shows.
        EXPECT_EQ(code, Banc::ErreurUsage);
        EXPECT_EQ(s.err.str(), "essai.txt, ligne 3 : " + c.message + "\n");
        EXPECT_FALSE(fs::exists(fichier));
    }
}

TEST(Banc, OperandesLus) {
    Sortie s;
    Memoire& m = s.banc.app().automate.mem;
    // W4 is 74565, hex 12345, whose bit 2 is 1 and bit 3 is 0. With I0,1 and I0,3 set, the four
    // bits from I0,0 give 2 + 8 = 10. H1F is the constant 31, and 12 is the constant 12.
    const auto code = s.jouer("force W4 74565\nforce OW1,2 -3\nforce I0,1 1\nforce I0,3 1\n"
                              "affiche W4,2 W4,3 OW1,2 H1F 12 I0,0[4] SY13 X3 R51 C0,E\n");
    EXPECT_EQ(code, Banc::Reussi);
    EXPECT_EQ(s.out.str(), "W4,2=1\nW4,3=0\nOW1,2=-3\nH1F=31\n12=12\nI0,0[4]=10\nSY13=1\nX3=0\nR51=0\nC0,E=0\n");
    // Forcing OW1,2 writes the output word store at index 2.
    EXPECT_EQ(m.MotsSortie[2], -3);
}

// "affiche" reads a system bit as the last scan saw it, so it agrees with
// what the program did; a label row with a refused address ends as in the
// parameter window: told, and kept without its address.
TEST(Banc, LectureEtSaisieCommeLesFenetres) {
    Sortie s;
    const auto code = s.jouer("section 1\npose 1 1 1 SY7\npose liaison-totale 2 1\npose 4 10 1 O0,1\n"
                              "horloge 10:00:20\nrun\ncycle\navance 15s\naffiche SY7 O0,1\n"
                              "label I0,30 MOTEUR marche\n");
    EXPECT_EQ(code, Banc::Reussi) << s.err.str();
    // The refused label address is told on out with the other printed lines, and the script still
    // succeeds.
    EXPECT_EQ(s.out.str(), "SY7=0\nO0,1=0\nErreur :adrsse invalide\n");
    const LigneLabel& l = s.banc.app().labels.Ligne(1);
    EXPECT_EQ(l.Adresse, "");
    // The label keeps its first five characters, MOTEUR becoming MOTEU.
    EXPECT_EQ(l.Label, "MOTEU");
    EXPECT_EQ(l.Commentaire, "marche");
}

// Form feeds, vertical tabs, tabs and carriage returns are white space like
// blanks: a line of them is blank, and they separate words.
TEST(Banc, BlancsDeToutesSortes) {
    const fs::path fichier = fs::temp_directory_path() / ("korvel-blancs-" + std::to_string(::getpid()) + ".plw");
    // Every case must succeed with nothing on err. The last case also saves the application, which
    // the check after the loop needs.
    const struct {
        std::string script, sortie;
    } cas[] = {
        {"\f\n", ""},
        {"\v\n", ""},
        {"force W1 5\n\f\v \t\r\naffiche W1\n", "W1=5\n"},
        {"force\vW1\f5\r\n\f# commentaire\naffiche\fW1\v\n", "W1=5\n"},
        {"enregistre\f" + fichier.string() + "\v\f\r\n", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.script);
        Sortie s;
        EXPECT_EQ(s.jouer(c.script), Banc::Reussi);
        EXPECT_EQ(s.err.str(), "");
        EXPECT_EQ(s.out.str(), c.sortie);
    }
    // The file name lost the white space around it.
    EXPECT_TRUE(fs::exists(fichier));
    fs::remove(fichier);
}

// The box file reads white space as the script does.
TEST(Banc, BoiteAvecBlancs) {
    Sortie s;
    // Only the 17 counts, and it sets bits 0 and 4, which are I0,0 and I0,4. The other lines are
    // blank or a comment.
    std::istringstream boite("\f\n\v# I0,0 et I0,4\n\v17\f\r\n");
    ASSERT_TRUE(s.banc.BrancherBoite(boite, "boite.txt"));
    EXPECT_EQ(s.jouer("run\ncycle 4\nverifie I0,0 1\nverifie I0,4 1\nverifie I0,1 0\n"), Banc::Reussi) << s.out.str();
    EXPECT_EQ(s.err.str(), "");
}

#ifdef KORVEL_SIM
// The real program: exit codes and the file argument.
int Lancer(const std::string& arguments, std::string* sortie = nullptr) { return test::LancerSim(arguments, sortie); }

TEST(Banc, ProgrammeEnLigneDeCommande) {
    // Each test folder is named after the process id and removed at the end.
    const fs::path d = fs::temp_directory_path() / ("korvel-sim-" + std::to_string(::getpid()));
    fs::create_directories(d);
    HorlogeVirtuelle h;
    Application app(h);
    ProgrammeEssai(app);
    ASSERT_TRUE(EcrireApplication(app.automate, app.entete, d / "essai.plw").ok);
    {
        // ok.txt succeeds and saves a copy. ko.txt never forces I0,2, so its check of O0,1 fails
        // with exit code 1.
        std::ofstream(d / "ok.txt") << "run\nforce I0,2 1\ncycle 2\nverifie O0,1 1\nenregistre " << (d / "copie.plw").string()
                                    << "\n";
        std::ofstream(d / "ko.txt") << "run\nverifie O0,1 1\n";
    }
    std::string texte;
    EXPECT_EQ(Lancer("--help", &texte), 0);
    EXPECT_NE(texte.find("Usage : korvel-sim"), std::string::npos);
    EXPECT_EQ(Lancer((d / "essai.plw").string() + " " + (d / "ok.txt").string()), 0);
    EXPECT_TRUE(fs::exists(d / "copie.plw"));
    EXPECT_EQ(Lancer((d / "essai.plw").string() + " " + (d / "ko.txt").string(), &texte), 1);
    EXPECT_EQ(texte, "ligne 2 : O0,1 vaut 0, attendu 1\n");
    // An unreadable application file, an unreadable script or an unknown option all give exit code
    // 2.
    EXPECT_EQ(Lancer((d / "absent.plw").string() + " " + (d / "ok.txt").string(), &texte), 2);
    EXPECT_NE(texte.find("absent.plw : fichier introuvable ou illisible"), std::string::npos);
    EXPECT_EQ(Lancer("--nouveau " + (d / "absent.txt").string()), 2);
    EXPECT_EQ(Lancer("--inconnu"), 2);
    // "-" reads the script from standard input, here empty, so the run succeeds.
    EXPECT_EQ(Lancer("--nouveau-grafcet - < /dev/null"), 0);
    std::ofstream(d / "blancs.txt") << "\f\n\v\n";
    EXPECT_EQ(Lancer("--nouveau < " + (d / "blancs.txt").string(), &texte), 0) << texte;
    fs::remove_all(d);
}

// A two-page program drawn with editing commands, saved, reloaded and run.
TEST(Banc, ScenarioDeuxPagesDessineeEnregistreeRelue) {
    const fs::path d = fs::temp_directory_path() / ("korvel-scenario-" + std::to_string(::getpid()));
    fs::create_directories(d);
    const fs::path sources = fs::path(KORVEL_SOURCES) / "tests" / "scenarios";
    {
        std::ifstream modele(sources / "deux-pages.txt");
        std::ofstream script(d / "dessin.txt");
        for (std::string l; std::getline(modele, l);) {
            // The placeholder "@DOSSIER@" is 9 characters long and is replaced by the test folder,
            // so the files the script saves land there.
            if (const auto i = l.find("@DOSSIER@"); i != std::string::npos) l.replace(i, 9, d.string());
            script << l << '\n';
        }
    }
    std::string texte;
    EXPECT_EQ(Lancer("--nouveau " + (d / "dessin.txt").string(), &texte), 0);
    // The only refusal is the input typed in the coil column.
    EXPECT_EQ(texte, "Erreur :adrsse invalide\n");
    // 60048 bytes is also the size of the controller image checked in LiaisonEtBoite.
    EXPECT_EQ(fs::file_size(d / "deux-pages.plw"), 60048u);
    // No "vaut" in the output means that none of the script's checks failed.
    EXPECT_EQ(Lancer((d / "deux-pages.plw").string() + " " + (sources / "deux-pages-run.txt").string(), &texte), 0);
    EXPECT_EQ(texte.find("vaut"), std::string::npos) << texte;
    EXPECT_NE(texte.find("|-----| |----|   |------"), std::string::npos) << texte;
    fs::remove_all(d);
}

// The link commands with a folder, and a box replaying its inputs.
TEST(Banc, LiaisonEtBoite) {
    const fs::path d = fs::temp_directory_path() / ("korvel-liaison-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    {
        std::ofstream(d / "boite.txt") << "# I0,0 et I0,4\n17\n";
        std::ofstream(d / "s.txt") << "section 1\npose 1 1 1 I0,0\npose liaison-totale 2 1\npose 4 10 1 O0,0\n"
                                      "pose 1 1 2 I0,4\npose liaison-totale 2 2\npose 4 10 2 O0,7\n"
                                      "connecte\ntransfert pc-automate\nrun\ncycle 8\nverifie O0,7 1\ndeconnecte\n";
        std::ofstream(d / "sans.txt") << "connecte\n";
    }
    std::string texte;
    const std::string images = (d / "images").string();
    EXPECT_EQ(Lancer("--nouveau --dossier " + images + " --boite " + (d / "boite.txt").string() + " " +
                     (d / "s.txt").string(), &texte), 0) << texte;
    // The box echoes its outputs: 10000001 is 129, so O0,0 and O0,7 are both on.
    EXPECT_NE(texte.find("boîte : sorties 10000001 (129)"), std::string::npos) << texte;
    // Both images now hold the program drawn in the terminal.
    EXPECT_EQ(fs::file_size(d / "images" / "PL7API.MEM"), 60048u);
    // connecte is refused with exit code 2 when no --dossier folder is given.
    EXPECT_EQ(Lancer("--nouveau " + (d / "sans.txt").string(), &texte), 2);
    EXPECT_NE(texte.find("demande l'option --dossier"), std::string::npos);
    fs::remove_all(d);
}

// A chart with OR and AND divergences and convergences and a jump, through two cycles.
TEST(Banc, ScenarioGrafcet) {
    const fs::path script = fs::path(KORVEL_SOURCES) / "tests" / "scenarios" / "grafcet.txt";
    std::string texte;
    EXPECT_EQ(Lancer("--nouveau-grafcet " + script.string(), &texte), 0) << texte;
    EXPECT_EQ(texte.find("vaut"), std::string::npos) << texte;
    EXPECT_NE(texte.find("||0||"), std::string::npos) << texte;
}
#endif

}  // namespace
}  // namespace korvel
