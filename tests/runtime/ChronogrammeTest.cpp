#include "runtime/Chronogramme.h"

#include <gtest/gtest.h>

#include "DossierTemporaire.h"
#include "OutilsRuntime.h"
#include "files/FichierChronogramme.h"

namespace korvel::test {
namespace {

std::vector<Operande> Traces(const std::vector<std::string>& textes) {
    std::vector<Operande> t;
    EXPECT_TRUE(AnalyserTraces(textes, t).ok);
    return t;
}

// One sample as a scan leaves it: its number since RUN, the clock moved by pas ms.
void Echantillon(Banc& b, Chronogramme& c, std::uint64_t cycle, std::int64_t pas = 10) {
    b.horloge.Avancer(pas);
    b.a().NumeroCycle = cycle;
    c.Enregistrer(b.a());
}

// The ring keeps the last 100,000 samples: the oldest go, times and values
// stay with their scan, and the search and the last RUN's start follow.
TEST(Chronogramme, AnneauDesCentMilleDerniersCycles) {
    Banc b;
    b.horloge.Regler(Ms(10, 0, 0));
    Chronogramme c;
    c.Demarrer(Traces({"O0,1", "w3"}));
    const std::size_t total = Chronogramme::Capacite + 5;
    for (std::size_t k = 0; k < total; ++k) {
        b.mem().Sorties[1] = k % 2;
        b.mem().Mots[3] = static_cast<std::int32_t>(k);
        Echantillon(b, c, k + 1);
    }
    ASSERT_EQ(c.Taille(), Chronogramme::Capacite);
    EXPECT_EQ(c.Traces()[1].texte, "W3");
    EXPECT_EQ(c.Origine(), Ms(10, 0, 0) + 10);
    // The oldest kept is the sixth recorded.
    EXPECT_EQ(c.Temps(0), Ms(10, 0, 0) + 60);
    EXPECT_EQ(c.Cycle(0), 6u);
    EXPECT_EQ(c.Valeur(0, 0), 1);
    EXPECT_EQ(c.Valeur(0, 1), 5);
    const std::size_t dernier = c.Taille() - 1;
    EXPECT_EQ(c.Temps(dernier), Ms(10, 0, 0) + static_cast<std::int64_t>(total) * 10);
    EXPECT_EQ(c.Valeur(dernier, 1), static_cast<std::int32_t>(total - 1));
    EXPECT_EQ(c.Chercher(c.Temps(0) - 1), -1);
    EXPECT_EQ(c.Chercher(c.Temps(7) + 5), 7);
    EXPECT_EQ(c.Chercher(c.Temps(dernier) + 1000), static_cast<std::ptrdiff_t>(dernier));
    // The RUN began before the oldest kept sample.
    EXPECT_EQ(c.DebutDernierRun(), 0u);
    // A new RUN: its first scan is found again, also across the ring's seam.
    Echantillon(b, c, 1);
    Echantillon(b, c, 2);
    EXPECT_EQ(c.DebutDernierRun(), dernier - 1);
    EXPECT_EQ(c.Cycle(c.DebutDernierRun()), 1u);
    // A RUN whose first scans were not recorded: its scan numbers start again lower.
    Echantillon(b, c, 1);
    Echantillon(b, c, 40);
    Echantillon(b, c, 7);
    EXPECT_EQ(c.Cycle(c.DebutDernierRun()), 7u);
}

// Every family reads as after the scan, words as values; nothing is recorded
// before Demarrer or after Arreter.
TEST(Chronogramme, BitsEtMotsLusCommeApresLeCycle) {
    Banc b;
    Chronogramme c;
    c.Enregistrer(b.a());
    EXPECT_EQ(c.Taille(), 0u);
    const std::vector<std::string> textes = {"I0,2", "O0,3", "B4",  "X5",   "W6,1", "C1,D", "T2,R",
                                             "SY13", "W6",   "C1,V", "T2,V", "OW1,2", "I0,0[4]", "CW9"};
    c.Demarrer(Traces(textes));
    Memoire& m = b.mem();
    m.Entrees[2].Etat = 1;
    m.Entrees[1].Etat = 1;
    m.Sorties[3] = 1;
    m.BitsInternes[4] = 1;
    m.Etapes[5].Actif = 1;
    m.Mots[6] = 0x12;
    m.Compteurs[1] = {0, 0, 42, 1, 0, 0};
    m.Tempos[2].Marche = 1;
    m.Tempos[2].Valeur = 17;
    m.MotsSortie[2] = -5;
    m.MotsConstants[9] = 70000;
    c.Enregistrer(b.a());
    const std::int32_t attendu[] = {1, 1, 1, 1, 1, 1, 1, 1, 18, 42, 17, -5, 6, 70000};
    ASSERT_EQ(c.Taille(), 1u);
    for (std::size_t i = 0; i < textes.size(); ++i) EXPECT_EQ(c.Valeur(0, i), attendu[i]) << textes[i];
    c.Arreter();
    c.Enregistrer(b.a());
    EXPECT_FALSE(c.Actif());
    EXPECT_EQ(c.Taille(), 0u);
}

// The time is the clock reading the scan used, in ms; past midnight it keeps growing.
TEST(Chronogramme, TempsDuCycle) {
    Banc b;
    b.poser(1, 1, ContactOuvert, "SY6");  // the scan samples the clock
    b.run();
    Chronogramme c;
    c.Demarrer(Traces({"SY6"}));
    b.horloge.Regler(Ms(23, 59, 59, 90));
    b.cycles(1);
    b.horloge.Avancer(7);  // after the scan: not its time
    c.Enregistrer(b.a());
    b.horloge.Avancer(100);
    b.cycles(1);
    c.Enregistrer(b.a());
    ASSERT_EQ(c.Taille(), 2u);
    EXPECT_EQ(c.Temps(0), Ms(23, 59, 59, 90));
    EXPECT_EQ(c.Temps(1), Ms(23, 59, 59, 90) + 100);  // the clock read 00:00:00.00
    EXPECT_EQ(c.Valeur(0, 0), 1);
    EXPECT_EQ(c.Valeur(1, 0), 0);
    EXPECT_EQ(c.Cycle(0), 1u);
    EXPECT_EQ(c.Cycle(1), 2u);
    EXPECT_EQ(c.DebutDernierRun(), 0u);
}

TEST(Chronogramme, OperandesRefuses) {
    const struct {
        std::vector<std::string> textes;
        std::string message;
    } cas[] = {
        {{}, "au moins un opérande attendu"},
        {{"O0,1", "O0,21"}, "opérande invalide « O0,21 »"},
        {{"B1", "B1,D"}, "opérande invalide « B1,D »"},
        {std::vector<std::string>(33, "B1"), "32 opérandes au plus"},
    };
    for (const auto& k : cas) {
        std::vector<Operande> traces(1);
        const Resultat r = AnalyserTraces(k.textes, traces);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, k.message);
        EXPECT_EQ(traces.size(), 1u);  // as they were
    }
}

// The list to choose from: what the cells, blocks, equations and chart name,
// by family and number, constants and bit strings left out.
TEST(Chronogramme, OperandesDuProgramme) {
    Banc b;
    b.poser(1, 1, ContactOuvert, "I0,12");
    b.poser(2, 1, ContactFerme, "I0,2");
    b.poser(10, 1, BobineSet, "O0,1");
    b.poser(10, 2, Bobine, "B7", 2);
    PoserTempo(b, 3, 2, 3, 5, 'B');
    PoserCompteur(b, 5, 1, 1, 4);
    PoserEquation(b, 4, "W5", "+", "H1F", "B10(8)");
    b.mem().Etapes[2].Utilise = 1;
    const std::vector<std::string> attendu = {"I0,2", "I0,12", "O0,1", "B7",  "X2",  "C1,D", "C1,E",
                                              "C1,F", "T3,D",  "T3,R", "W5",  "C1,V", "T3,V"};
    EXPECT_EQ(OperandesDuProgramme(b.a()), attendu);
}

// CSV: the header names the operands, one line per scan; nothing is written
// without a record, and a failed write says why.
TEST(Chronogramme, ExportCsv) {
    Banc b;
    b.horloge.Regler(Ms(0, 0, 1));
    Chronogramme c;
    DossierTemporaire d;
    EXPECT_FALSE(EcrireChronogramme(c, d / "vide.csv").ok);
    EXPECT_FALSE(std::filesystem::exists(d / "vide.csv"));
    c.Demarrer(Traces({"O0,1", "W2"}));
    EXPECT_EQ(CoderChronogramme(c), "temps_ms;cycle;O0,1;W2\n");
    b.mem().Mots[2] = -7;
    Echantillon(b, c, 1);
    b.mem().Sorties[1] = 1;
    Echantillon(b, c, 2, 250);
    ASSERT_TRUE(EcrireChronogramme(c, d / "c.csv").ok);
    EXPECT_EQ(LireTexte(d / "c.csv"), "temps_ms;cycle;O0,1;W2\n1010;1;0;-7\n1260;2;1;-7\n");
    const Resultat r = EcrireChronogramme(c, d / "absent" / "c.csv");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("c.csv"), std::string::npos);
}

}  // namespace
}  // namespace korvel::test
