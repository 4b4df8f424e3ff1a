/*
 * Exercises the settings layer and what depends on it. LireReglagesTexte parses the numbered lines
 * of a settings text into the Reglages and automaton state. LireReglages reads KORVEL.INI from a
 * folder and reports errors with the file path and line. EcrireReglages rewrites the program
 * folder's KORVEL.INI, used as a template, into the files folder. Demarrer chooses, creates and
 * fills the working folders at start. The options dialog round trip (OuvrirOptions then
 * ValiderOptions) and new-application creation are checked too, and every case builds a fresh
 * test::Banc so no state carries over.
 */
#include <gtest/gtest.h>

#include "DossierTemporaire.h"
#include "Fixture.h"
#include "files/FichierApplication.h"
#include "files/FichierReglages.h"
#include "app/Session.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using test::DossierTemporaire;
using M = MessagesEnregistres::Message;

// Lines read as 1 port link, 4 output-word echo, 5 animation speed and 6 files folder, which is
// joined to DossierApplication when relative. Traced on the first case: "72" gives speed 72 and
// "appli" gives "/prog/appli". In the empty text the echo flag ends false although it is set true
// beforehand, while the speed stays at the bench's 2.
TEST(Reglages, LectureLigneParLigne) {
    const struct {
        const char* texte;
        bool port, recopie;
        int vitesse;
        const char* fichiers;
    } cas[] = {
        {"1 commentaire\n0\n1\n1\n72\nappli\nsequence\n", true, true, 72, "/prog/appli"},
        {"0\n0\n0\n0\n5\n/data/mes fichiers\r\nseq\n", false, false, 5, "/data/mes fichiers"},
        // White space left after a folder name is not part of it.
        {"0\n0\n0\n0\n5\nappli \t\f\r\nseq\n", false, false, 5, "/prog/appli"},
        {"0\n0\n0\n0\n100 vitesse\n", false, false, 100, ""},
        {"0\n0\n0\n0\n9x\n", false, false, 9, ""},
        // Line 5 starting with 0 or a letter keeps the speed; missing lines keep the folders.
        {"x\n\n\n1\n0\n", false, true, 2, ""},
        {"0\n0\n0\n0\n050\n", false, false, 2, ""},
        {"0\n0\n0\n0\nv50\n", false, false, 2, ""},
        {"", false, false, 2, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        test::Banc b;
        b.app->reglages.DossierApplication = "/prog";
        b.a().RecopieMotsSortie = true;
        // Only the ok flag is required here; trailing text, stray letters and speeds up to 100 all
        // read without refusal.
        ASSERT_TRUE(LireReglagesTexte(b.app->reglages, b.app->automate, c.texte).ok);
        EXPECT_EQ(b.mem().LiaisonPort, c.port);
        EXPECT_EQ(b.a().RecopieMotsSortie, c.recopie);
        EXPECT_EQ(b.app->reglages.VitesseAnimation, c.vitesse);
        // Compared as paths; an empty expected string means no files folder was set.
        EXPECT_EQ(b.app->reglages.DossierFichiers, fs::path(c.fichiers));
    }
}

// A speed above 100 refuses the whole file: nothing read from it is kept.
TEST(Reglages, VitesseAuDelaDeCentRefusee) {
    // Holds the KORVEL.INI that LireReglages finds in d.chemin.
    DossierTemporaire d;
    // Three over-range forms: just above 100, a number followed by text, and 300 nines, far beyond
    // any int, which is still refused with the same message.
    for (const std::string& ligne5 : {std::string("101"), std::string("250 vitesse"), std::string(300, '9')}) {
        SCOPED_TRACE(ligne5);
        test::EcrireTexte(d / "KORVEL.INI", "1\n1\n1\n0\n" + ligne5 + "\n/ailleurs\n/seq\n");
        test::Banc b;
        Reglages& r = b.app->reglages;
        // A successful read would overwrite these values; after the refusal they must still hold.
        r.DossierFichiers = "/garde";
        r.VitesseAnimation = 40;
        b.a().RecopieMotsSortie = true;
        const Resultat lu = LireReglages(r, b.app->automate, d.chemin);
        EXPECT_FALSE(lu.ok);
        // The message names the full path of the file and the offending line number.
        EXPECT_EQ(lu.message, "fichier de réglages « " + (d / "KORVEL.INI").string() +
                                  " » : ligne 5 : la vitesse d'animation doit être de 1 à 100");
        EXPECT_EQ(r.VitesseAnimation, 40);
        EXPECT_EQ(r.DossierFichiers, fs::path("/garde"));
        EXPECT_FALSE(b.mem().LiaisonPort);
        EXPECT_FALSE(r.Drapeau2);
        EXPECT_TRUE(b.a().RecopieMotsSortie);
    }
}

TEST(Reglages, LignesTresLonguesEtOctetsQuelconques) {
    test::Banc b;
    std::string texte(2000, 'z');
    texte += '\n';
    texte += std::string(1, '\0') + "\xff\n1\n1\n9\n" + std::string(600, 'd') + "\n";
    // The result is not checked, only what the lines set.
    LireReglagesTexte(b.app->reglages, b.app->automate, texte);
    EXPECT_TRUE(b.a().RecopieMotsSortie);
    EXPECT_EQ(b.app->reglages.VitesseAnimation, 9);
    EXPECT_EQ(b.app->reglages.DossierFichiers.string().size(), 255u);
}

// EcrireReglages takes KORVEL.INI in the program folder as a template and writes to the files
// folder, keeping each line's text after its leading value. With the template "vitesse" and speed
// 12, the first character is replaced and "12itesse" results. Reading it back stops at the letter
// and gives 12.
TEST(Reglages, EcritureSurLeModeleDuDossierDuProgramme) {
    // Line 5 of the template, the speed, and line 5 as written: the speed
    // takes the place of the template's leading number, or of its first
    // character when it has none.
    const struct {
        const char* modele;
        int vitesse;
        const char* ecrite;
    } cas[] = {
        {"2 vitesse", 50, "50 vitesse"},
        {"2 vitesse", 100, "100 vitesse"},
        {"72 vitesse", 5, "5 vitesse"},
        {"vitesse", 12, "12itesse"},
        {"", 3, "3"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.modele);
        DossierTemporaire d;
        // The files folder must exist, since the written file goes there.
        fs::create_directories(d / "appli");
        test::EcrireTexte(d / "KORVEL.INI", std::string("0 port\n0 deux\n0 trois\n1 recopie\n") + c.modele +
                                                "\nappli\nsequence\n");
        test::Banc b;
        Reglages& r = b.app->reglages;
        r.DossierApplication = d.chemin;
        r.DossierFichiers = d / "appli";
        r.DossierSequences = d / "sequence";
        r.VitesseAnimation = c.vitesse;
        b.mem().LiaisonPort = true;
        b.a().RecopieMotsSortie = false;
        ASSERT_TRUE(EcrireReglages(b.app->reglages, b.app->automate).ok);
        EXPECT_EQ(test::LireTexte(d / "appli" / "KORVEL.INI"),
                  "1 port\n0 deux\n0 trois\n0 recopie\n" + std::string(c.ecrite) + "\n" +
                      (d / "appli").string() + "\n" + (d / "sequence").string() + "\n");
        // Read back, the whole speed survives.
        test::Banc l;
        // A fresh bench reads the written file back from the files folder.
        l.app->reglages.DossierApplication = d.chemin;
        ASSERT_TRUE(LireReglages(l.app->reglages, l.app->automate, d / "appli").ok);
        EXPECT_EQ(l.app->reglages.VitesseAnimation, c.vitesse);
        EXPECT_TRUE(l.mem().LiaisonPort);
    }
}

// Line 8 holds the cycle period: a number among those offered, anything
// else reading as "libre"; a line that does not start with a digit, or an
// older file without it, leaves the period as it was.
TEST(Reglages, PeriodeDeCycleEnLigneHuit) {
    const std::string debut = "0\n0\n0\n1\n2\nappli\nsequence\n";
    const struct {
        const char* ligne8;
        int periode;
    } cas[] = {
        {"10", 10}, {"50 periode de cycle", 50}, {"1", 1}, {"0", 0}, {"7", 0},
        {"010", 10}, {"99999999999999999999", 0}, {"", 20}, {"libre", 20}, {nullptr, 20},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne8 ? c.ligne8 : "(absente)");
        test::Banc b;
        // Set to 20 so that cases leaving the period alone are told apart from those that set 0.
        b.app->reglages.PeriodeCycle = 20;
        // A null ligne8 leaves the text at seven lines.
        const std::string texte = debut + (c.ligne8 ? std::string(c.ligne8) + "\n" : "");
        ASSERT_TRUE(LireReglagesTexte(b.app->reglages, b.app->automate, texte).ok);
        EXPECT_EQ(b.app->reglages.PeriodeCycle, c.periode);
        EXPECT_EQ(b.app->reglages.VitesseAnimation, 2);
    }
}

// Written on line 8 in the place of the template's number; a template of
// seven lines gets no eighth while the period is "libre", so an older file
// stays as it was.
TEST(Reglages, PeriodeDeCycleEcrite) {
    const struct {
        const char* modele8;
        int periode;
        const char* ecrite;
    } cas[] = {
        {nullptr, 0, nullptr},
        {nullptr, 10, "10"},
        {"0 periode de cycle", 5, "5 periode de cycle"},
        {"0 periode de cycle", 0, "0 periode de cycle"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.periode);
        DossierTemporaire d;
        fs::create_directories(d / "appli");
        test::EcrireTexte(d / "KORVEL.INI", std::string("0\n0\n0\n1\n2\nappli\nsequence\n") +
                                                (c.modele8 ? std::string(c.modele8) + "\n" : ""));
        test::Banc b;
        Reglages& r = b.app->reglages;
        r.DossierApplication = d.chemin;
        r.DossierFichiers = d / "appli";
        r.PeriodeCycle = c.periode;
        ASSERT_TRUE(EcrireReglages(r, b.app->automate).ok);
        const std::string attendu = "0\n0\n0\n1\n2\n" + (d / "appli").string() + "\n\n" +
                                    (c.ecrite ? std::string(c.ecrite) + "\n" : "");
        EXPECT_EQ(test::LireTexte(d / "appli" / "KORVEL.INI"), attendu);
        test::Banc l;
        l.app->reglages.PeriodeCycle = 50;
        ASSERT_TRUE(LireReglages(l.app->reglages, l.app->automate, d / "appli").ok);
        EXPECT_EQ(l.app->reglages.PeriodeCycle, c.ecrite ? c.periode : 50);
    }
    // The options dialog keeps only a period it offers.
    DossierTemporaire d;
    test::Banc b;
    b.app->reglages.DossierApplication = b.app->reglages.DossierFichiers = d.chemin;
    // The dialog opens on the current settings, here with period 0.
    SaisieOptions s = OuvrirOptions(b.app->reglages, b.app->automate);
    EXPECT_EQ(s.PeriodeCycle, 0);
    // 20 is offered and kept; 3 and -5 are not offered and become 0.
    for (const auto& [saisie, retenue] : {std::pair{20, 20}, std::pair{3, 0}, std::pair{-5, 0}}) {
        s.PeriodeCycle = saisie;
        ValiderOptions(b.app->reglages, b.app->automate, b.messages, s);
        EXPECT_EQ(b.app->reglages.PeriodeCycle, retenue) << saisie;
    }
}

// Starting in a folder that holds only default settings creates an appli folder beside them and
// copies the settings there. It also creates both memory files, with PL7API.MEM at 60048 bytes,
// and raises no message.
TEST(Reglages, DemarrageDansUnDossierVide) {
    DossierTemporaire d;
    test::EcrireTexte(d / "KORVEL.INI", ReglagesParDefaut());
    test::Banc b;
    Demarrer(*b.app, b.messages, d.chemin);
    EXPECT_TRUE(b.messages.liste.empty());
    const fs::path appli = d / "appli";
    EXPECT_EQ(b.app->reglages.DossierFichiers, appli);
    EXPECT_EQ(b.app->reglages.DossierMemoire, appli);
    for (const char* f : {"KORVEL.INI", "PL7API.MEM", "PL7TERM.MEM"}) EXPECT_TRUE(fs::exists(appli / f)) << f;
    EXPECT_EQ(fs::file_size(appli / "PL7API.MEM"), 60048u);
    // A second start reads the copy in the files folder.
    test::EcrireTexte(appli / "KORVEL.INI", "1\n0\n0\n1\n4\n" + appli.string() + "\nseq\n");
    test::Banc c;
    Demarrer(*c.app, c.messages, d.chemin);
    EXPECT_TRUE(c.mem().LiaisonPort);
    EXPECT_EQ(c.app->reglages.VitesseAnimation, 4);
}

TEST(Reglages, DossierImpossibleACreerEtReglagesAbsents) {
    DossierTemporaire d;
    // The files folder would have to be created inside a plain file.
    test::EcrireTexte(d / "fichier", "x");
    test::EcrireTexte(d / "KORVEL.INI", "0\n0\n0\n1\n2\n" + (d / "fichier" / "sous").string() + "\nsequence\n");
    test::Banc b;
    Demarrer(*b.app, b.messages, d.chemin);
    ASSERT_FALSE(b.messages.liste.empty());
    // The first message is an alert naming the folder. The start then falls back to APPLI in the
    // program folder and creates the memory files there.
    EXPECT_EQ(b.messages.liste[0], (M{M::Alerte, "Impossible de créer " + (d / "fichier" / "sous").string()}));
    EXPECT_EQ(b.app->reglages.DossierFichiers, d / "APPLI");
    EXPECT_TRUE(fs::exists(d / "APPLI" / "PL7TERM.MEM"));

    // Without any settings file the program starts with the defaults and says so once.
    DossierTemporaire vide;
    // Removed so that no settings file is present, whatever the temporary folder holds when it is
    // made.
    fs::remove(vide / "KORVEL.INI");
    test::Banc c;
    Demarrer(*c.app, c.messages, vide.chemin);
    // Exactly one message, which mentions the default settings; the appli folder is still made.
    ASSERT_EQ(c.messages.liste.size(), 1u);
    EXPECT_NE(c.messages.liste[0].texte.find("réglages par défaut"), std::string::npos);
    EXPECT_TRUE(fs::exists(vide / "appli" / "PL7API.MEM"));
}

// ChoisirDossierApplication keeps the executable's folder when KORVEL.INI is there. Otherwise it
// uses XDG_DATA_HOME/korvel and writes default settings into it.
TEST(Reglages, DossierDuProgramme) {
    DossierTemporaire d;
    fs::create_directories(d / "bin");
    test::EcrireTexte(d / "bin" / "KORVEL.INI", ReglagesParDefaut());
    EXPECT_EQ(ChoisirDossierApplication(d / "bin"), d / "bin");
    // An installed program without settings beside it uses the user's data folder.
    ::setenv("XDG_DATA_HOME", (d / "donnees").c_str(), 1);
    EXPECT_EQ(ChoisirDossierApplication(d / "lib"), d / "donnees" / "korvel");
    EXPECT_EQ(test::LireTexte(d / "donnees" / "korvel" / "KORVEL.INI"), ReglagesParDefaut());
    ::unsetenv("XDG_DATA_HOME");
}

// ValiderOptions applies the dialog entries. A files folder that cannot be found is refused with
// an alert, while the port link and colours are still applied. They are saved to KORVEL.INI in the
// current files folder, whose first line then starts with "1 ".
TEST(Options, ValidationDuDialogue) {
    DossierTemporaire d;
    fs::create_directories(d / "autre");
    test::Banc b;
    Reglages& r = b.app->reglages;
    r.DossierApplication = d.chemin;
    r.DossierFichiers = d.chemin;
    SaisieOptions s = OuvrirOptions(b.app->reglages, b.app->automate);
    // This folder does not exist.
    s.DossierFichiers = (d / "absent").string();
    s.DossierSequences = "seq";
    s.LiaisonPort = true;
    s.VitesseAnimation = 40;
    s.Couleurs.Fond = 0xC0C0C0;
    // A folder that cannot be found is refused; the rest is kept and saved.
    EXPECT_FALSE(ValiderOptions(b.app->reglages, b.app->automate, b.messages, s));
    EXPECT_EQ(b.messages.liste, (std::vector<M>{{M::Alerte, "Impossible de trouver le répertoire fichiers"}}));
    EXPECT_EQ(r.DossierFichiers, d.chemin);
    EXPECT_TRUE(b.mem().LiaisonPort);
    EXPECT_EQ(r.Couleurs.Fond, 0xC0C0C0u);
    EXPECT_EQ(test::LireTexte(d / "KORVEL.INI").substr(0, 2), "1 ");
    // A relative name is joined to the program folder, giving d/autre.
    s.DossierFichiers = "autre";
    EXPECT_TRUE(ValiderOptions(b.app->reglages, b.app->automate, b.messages, s));
    EXPECT_EQ(r.DossierFichiers, d / "autre");

    // 4 is accepted; 0, 5, 12, negatives, empty text and letters are all refused.
    EXPECT_EQ(SaisirDelaiThermique("4"), 4);
    for (const char* t : {"5", "0", "", "12", "-1", "a"}) EXPECT_FALSE(SaisirDelaiThermique(t)) << t;
    // Speed steps stop at their bounds: plus at 100 and minus at 1.
    EXPECT_EQ(VitessePlus(100), 100);
    EXPECT_EQ(VitesseMoins(1), 1);
}

// The bench answers no to the replace question, so PeutRemplacer refuses while the application is
// modified. CreerApplication without a Grafcet choice raises an alert and leaves the page contents
// in place.
TEST(Nouveau, LeChoixDuGrafcetEstDemande) {
    test::Banc b;
    b.poser(1, 1, ContactOuvert, "B1");
    b.mem().MotsConstants[3] = 7;
    b.mem().Equations[0].Operande1.affecter("W1");
    b.a().graf.Case(1, 1, 2).Nature = Etape;
    b.app->Modifiee = true;
    b.messages.reponse = false;
    EXPECT_FALSE(PeutRemplacer(*b.app, b.messages));
    EXPECT_FALSE(CreerApplication(*b.app, b.messages, ModeES::Synoptique, std::nullopt));
    EXPECT_EQ(b.messages.liste.back(),
              (M{M::Alerte, "Vous devez précser si votre application contiendra du Grafcet ?"}));
    EXPECT_EQ(b.page(1).Case(1, 1).Type, ContactOuvert);

    // Each I/O mode clears Ladder pages, constant words, equations and the chart, and the Grafcet
    // flag follows the answer given. The port link is on only for Parallele and the USB link only
    // for USB. CreerApplication succeeds here even though the bench still answers no.
    for (const auto mode : {ModeES::Synoptique, ModeES::Parallele, ModeES::USB}) {
        ASSERT_TRUE(CreerApplication(*b.app, b.messages, mode, mode == ModeES::USB));
        EXPECT_EQ(b.page(1).Case(1, 1).Type, CaseVide);
        EXPECT_FALSE(b.page(1).EnService());
        EXPECT_EQ(b.mem().MotsConstants[3], 0);
        EXPECT_TRUE(b.mem().Equations[0].Operande1.vide());
        EXPECT_EQ(b.a().graf.Case(1, 1, 2).Nature, GrafVide);
        EXPECT_EQ(b.mem().AvecGrafcet, mode == ModeES::USB);
        EXPECT_EQ(b.mem().LiaisonPort, mode == ModeES::Parallele);
        EXPECT_EQ(b.app->reglages.LiaisonUSB, mode == ModeES::USB);
        // The drawn signature lies in 0 to 9999.
        EXPECT_GE(b.app->entete.SignatureAppli, 0);
        EXPECT_LT(b.app->entete.SignatureAppli, 10000);
        EXPECT_EQ(b.app->entete.NomApplication, "TSX17");
        EXPECT_TRUE(b.app->Modifiee);
    }
    // The same seed draws the same signatures.
    test::Banc c, d;
    CreerApplication(*c.app, c.messages, ModeES::Synoptique, false);
    CreerApplication(*d.app, d.messages, ModeES::Synoptique, false);
    EXPECT_EQ(c.app->entete.SignatureAppli, d.app->entete.SignatureAppli);
}

}  // namespace
}  // namespace korvel
