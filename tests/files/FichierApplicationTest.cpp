#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Fixture.h"
#include "files/FichierApplication.h"
#include "app/Session.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

struct Dossier {
    fs::path chemin = fs::temp_directory_path() / ("korvel-test-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Dossier() { fs::create_directories(chemin); }
    ~Dossier() { fs::remove_all(chemin); }
};

std::vector<std::uint8_t> Contenu(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void Ecrire(const fs::path& p, const std::vector<std::uint8_t>& o) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(o.data()), static_cast<std::streamsize>(o.size()));
}

// A small application touching every part of a record.
void Remplir(test::Banc& b, bool grafcet) {
    b.mem().AvecGrafcet = grafcet;
    b.poser(1, 1, ContactOuvert, "I0,2");
    b.poser(10, 1, Bobine, "O0,1");
    TCaseLadder& t = b.poser(3, 2, TempoTete, "T4");
    t.Preset = 25;
    t.Info = 'C';
    b.poser(5, 1, CompteurR, "C7").Preset = 12;
    b.page(1).Commentaire.affecter("rampe");
    b.mem().Equations[3].Operande1.affecter("W1");
    b.mem().Equations[3].Operateur.affecter("+");
    b.mem().Equations[3].Operande2.affecter("1");
    b.mem().Equations[3].Destination.affecter("W1");
    b.mem().MotsConstants[127] = -5;
    b.a().graf.Case(5, 8, 14) = {2, 7, 1, 0, 1, 1, 3};
    b.app->entete.SignatureAppli = 4321;
    if (grafcet) {
        b.poser(2, 2, ContactFerme, "B3", 2, Magasin::Etapes);
        b.poser(10, 1, BobineTransition, "R", 1, Magasin::Recept).Numero = 5;
    }
}

TEST(FichierApplication, AllerRetourIdentiqueDansLesDeuxFormes) {
    for (bool grafcet : {false, true}) {
        SCOPED_TRACE(grafcet ? "avec Grafcet" : "sans Grafcet");
        Dossier d;
        test::Banc b;
        Remplir(b, grafcet);
        ASSERT_TRUE(EcrireApplication(b.app->automate, b.app->entete, d.chemin / "a.plw").ok);
        const auto octets = Contenu(d.chemin / "a.plw");
        EXPECT_EQ(octets.size(), grafcet ? 180144u : 60048u);
        EXPECT_EQ(octets[0], 1);
        EXPECT_EQ(octets[1], '5');
        EXPECT_EQ(octets[3], '2');

        test::Banc c;
        ASSERT_TRUE(LireApplication(c.app->automate, c.app->entete, d.chemin / "a.plw").ok);
        EXPECT_EQ(CoderApplication(c.app->automate, c.app->entete), octets);
        EXPECT_EQ(c.app->entete.SignatureAppli, 4321);
        EXPECT_EQ(c.app->entete.NomApplication, "a.plw");
        EXPECT_EQ(c.page(1).Case(3, 2).Info, 'C');
        EXPECT_EQ(c.page(1).Commentaire.vue(), "rampe");
        // The parameter tables are rebuilt from the block heads.
        EXPECT_EQ(c.mem().ParamTempos[4].Preset, 25);
        EXPECT_EQ(c.mem().ParamTempos[4].Base, 'C');
        EXPECT_EQ(c.mem().ParamCompteurs[7].Preset, 12);
        EXPECT_EQ(c.a().graf.Case(5, 8, 14).PageReseau, 3);
    }
}

TEST(FichierApplication, DispositionDesOctets) {
    test::Banc b;
    Remplir(b, false);
    const auto o = CoderApplication(b.app->automate, b.app->entete);
    // Equation 3 at 4 + 3 * 40: four texts of a length byte and 9 characters.
    EXPECT_EQ(o[4 + 120], 2);
    EXPECT_EQ(o[4 + 121], 'W');
    EXPECT_EQ(o[4 + 130], 1);
    EXPECT_EQ(o[4 + 131], '+');
    // Constant word 127, little-endian.
    EXPECT_EQ(o[4044 + 127 * 4], 0xFB);
    EXPECT_EQ(o[4044 + 127 * 4 + 3], 0xFF);
    // The chart's last cell (page 5, column 8, row 14) ends the chart.
    EXPECT_EQ(o[8477 - 7], 2);
    EXPECT_EQ(o[8477 - 1], 3);
    // Cell (3, 2) of page 1: kind, operand, then the preset at cell offset 16.
    const std::size_t c = 8480 + 28 + 2 * 100 + 1 * 20;
    EXPECT_EQ(o[c], TempoTete);
    EXPECT_EQ(o[c + 4], 2);
    EXPECT_EQ(o[c + 5], 'T');
    EXPECT_EQ(o[c + 16], 25);
    EXPECT_EQ(o[59880], 4321 & 0xFF);
    EXPECT_EQ(o[59881], 4321 >> 8);
}

TEST(FichierApplication, AncienneDispositionEtEnTete) {
    for (bool grafcet : {false, true}) {
        Dossier d;
        test::Banc b;
        Remplir(b, grafcet);
        // An earlier-layout file: every record without its last 168 bytes.
        auto courant = CoderApplication(b.app->automate, b.app->entete);
        std::vector<std::uint8_t> ancien;
        for (std::size_t r = 0; r < courant.size(); r += 60048)
            ancien.insert(ancien.end(), courant.begin() + r, courant.begin() + r + 59880);
        ancien[3] = '8';
        Ecrire(d.chemin / "vieux.pl7", ancien);
        ASSERT_EQ(ancien.size(), grafcet ? 179640u : 59880u);

        test::Banc c;
        c.app->entete.SignatureAppli = 77;
        ASSERT_TRUE(LireApplication(c.app->automate, c.app->entete, d.chemin / "vieux.pl7").ok);
        EXPECT_EQ(c.app->entete.SignatureAppli, 0);
        EXPECT_EQ(c.app->entete.TailleMemoire, "8 KB  ");
        EXPECT_EQ(c.page(1).Case(1, 1).Operande.vue(), "I0,2");
        if (grafcet) {
            EXPECT_EQ(c.page(2, Magasin::Etapes).Case(2, 2).Operande.vue(), "B3");
            EXPECT_EQ(c.page(1, Magasin::Recept).Case(10, 1).Numero, 5);
        }
    }
}

TEST(FichierApplication, FichierIllisibleLaisseLApplication) {
    Dossier d;
    test::Banc b;
    Remplir(b, true);
    const auto avant = CoderApplication(b.app->automate, b.app->entete);
    const auto valide = avant;
    std::vector<std::vector<std::uint8_t>> mauvais = {
        {},
        std::vector<std::uint8_t>(100, 7),
        std::vector<std::uint8_t>(valide.begin(), valide.begin() + 59879),
        // Says it has Grafcet but holds one record and a half.
        std::vector<std::uint8_t>(valide.begin(), valide.begin() + 90000),
    };
    for (const auto& m : mauvais) {
        Ecrire(d.chemin / "x.plw", m);
        const Resultat r = LireApplication(b.app->automate, b.app->entete, d.chemin / "x.plw");
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.message.empty());
        EXPECT_EQ(CoderApplication(b.app->automate, b.app->entete), avant);
    }
    const Resultat absent = LireApplication(b.app->automate, b.app->entete, d.chemin / "absent.plw");
    EXPECT_EQ(absent.message, "de fichier");
    EXPECT_EQ(CoderApplication(b.app->automate, b.app->entete), avant);
}

TEST(FichierApplication, SansGrafcetLesMagasinsDEtapesSontVides) {
    test::Banc b;
    Remplir(b, true);
    test::Banc sans;
    Remplir(sans, false);
    ASSERT_TRUE(DecoderApplication(b.app->automate, b.app->entete, CoderApplication(sans.app->automate, sans.app->entete)).ok);
    EXPECT_FALSE(b.mem().AvecGrafcet);
    EXPECT_FALSE(b.page(2, Magasin::Etapes).Case(2, 2).Type);
}

TEST(FichierApplication, EchecDEcritureSignaleEtFichierIntact) {
    Dossier d;
    test::Banc b;
    Remplir(b, false);
    const fs::path cible = d.chemin / "garde.plw";
    Ecrire(cible, {1, 2, 3});
    // A folder that does not exist, and a folder that refuses writing.
    const Resultat r1 = EcrireApplication(b.app->automate, b.app->entete, d.chemin / "absent" / "a.plw");
    EXPECT_FALSE(r1.ok);
    EXPECT_NE(r1.message.find("a.plw"), std::string::npos);
    if (::geteuid() != 0) {
        fs::permissions(d.chemin, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(EcrireApplication(b.app->automate, b.app->entete, cible).ok);
        fs::permissions(d.chemin, fs::perms::owner_all);
    }
    EXPECT_EQ(Contenu(cible), (std::vector<std::uint8_t>{1, 2, 3}));
    // Success replaces the file and leaves no temporary file behind.
    ASSERT_TRUE(EcrireApplication(b.app->automate, b.app->entete, cible).ok);
    EXPECT_EQ(Contenu(cible).size(), 60048u);
    EXPECT_EQ(std::distance(fs::directory_iterator(d.chemin), fs::directory_iterator()), 1);
}

TEST(FichierApplication, RunEcritLImageAutomateAChaquePassage) {
    Dossier d;
    test::Banc b;
    Remplir(b, false);
    ASSERT_TRUE(EntrerRun(*b.app, &d.chemin).ok);
    EXPECT_EQ(Contenu(d.chemin / "PL7API.MEM"), CoderApplication(b.app->automate, b.app->entete));
    EntrerStop(*b.app);
    b.poser(1, 3, ContactOuvert, "B1");
    EntrerRun(*b.app, &d.chemin);
    EXPECT_EQ(Contenu(d.chemin / "PL7API.MEM"), CoderApplication(b.app->automate, b.app->entete));
}

}  // namespace
}  // namespace korvel
