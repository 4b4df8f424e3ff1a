#include <gtest/gtest.h>

#include <sstream>

#include "DossierTemporaire.h"
#include "LancerSim.h"

namespace korvel {
namespace {

// Runs korvel-sim on a new application with the script; its status and what it printed.
int Jouer(const test::DossierTemporaire& d, const std::string& script, std::string* sortie) {
    test::EcrireTexte(d / "script.txt", script);
    return test::LancerSim("--nouveau " + (d / "script.txt").string(), sortie);
}

std::vector<std::vector<std::string>> LignesCsv(const std::string& texte) {
    std::vector<std::vector<std::string>> lignes;
    std::istringstream f(texte);
    for (std::string l; std::getline(f, l);) {
        lignes.emplace_back();
        std::istringstream champs(l);
        for (std::string c; std::getline(champs, c, ';');) lignes.back().push_back(c);
    }
    return lignes;
}

// A blinker drawn with the editor's commands: T0 (0.5 s) runs while B1 is
// off and lights O0,0; T1 (0.5 s, page 2) runs while O0,0 is on and sets B1,
// which resets T0. The record of 6 s shows O0,0 rising every second.
TEST(BancChrono, ClignotantEnregistreEtSaPeriode) {
    test::DossierTemporaire d;
    std::string sortie;
    const int code = Jouer(d, R"(section 1
pose 2 1 1 B1
pose 2 1 2 B1
pose 11 2 1 T0
tempo 2 1 5 100ms
pose liaison-totale 3 1
pose 4 10 1 O0,0
ajoute-page
pose 1 1 1 O0,0
pose 1 1 2 O0,0
pose 11 2 1 T1
tempo 2 1 5 100ms
pose liaison-totale 3 1
pose 4 10 1 B1
run
chrono o0,0 T0,V B1
cycle 600 toutes 10ms
chrono-csv )" + (d / "clignotant.csv").string() + "\n", &sortie);
    ASSERT_EQ(code, 0) << sortie;
    const auto lignes = LignesCsv(test::LireTexte(d / "clignotant.csv"));
    ASSERT_EQ(lignes.size(), 601u);
    EXPECT_EQ(lignes[0], (std::vector<std::string>{"temps_ms", "cycle", "O0,0", "T0,V", "B1"}));
    EXPECT_EQ(lignes[1][0], "36000010");  // 10:00:00.01, the first scan's time
    EXPECT_EQ(lignes[1][1], "1");
    EXPECT_EQ(lignes[600][1], "600");
    std::vector<long> montees, descentes;
    for (std::size_t k = 2; k < lignes.size(); ++k) {
        if (lignes[k][2] == lignes[k - 1][2]) continue;
        (lignes[k][2] == "1" ? montees : descentes).push_back(std::stol(lignes[k][0]));
    }
    // The first scan counts as the timer's time gone by, so the first period
    // is a scan short; from then on, one second.
    ASSERT_EQ(montees.size(), 6u);
    EXPECT_EQ(montees[0], 36000020);
    for (std::size_t i = 2; i < montees.size(); ++i) {
        EXPECT_EQ(montees[i] - montees[i - 1], 1000) << i;
        // High for half a period and the scan that sees T1 done.
        EXPECT_EQ(descentes[i - 1] - montees[i - 1], 510) << i;
    }
}

TEST(BancChrono, Erreurs) {
    test::DossierTemporaire d;
    const struct {
        std::string ligne, message;
    } cas[] = {
        {"chrono", ", ligne 1 : au moins un opérande attendu"},
        {"chrono O0,1 O0,21", ", ligne 1 : opérande invalide « O0,21 »"},
        {"chrono-csv", ", ligne 1 : nom de fichier attendu"},
        // No record yet: told when the line runs, and nothing is written.
        {"chrono-csv " + (d / "c.csv").string(),
         ", ligne 1 : aucun chronogramme : choisissez d'abord les opérandes à enregistrer"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        std::string sortie;
        EXPECT_EQ(Jouer(d, c.ligne + "\n", &sortie), 2);
        EXPECT_EQ(sortie, (d / "script.txt").string() + c.message + "\n");
        EXPECT_FALSE(std::filesystem::exists(d / "c.csv"));
    }
}

}  // namespace
}  // namespace korvel
