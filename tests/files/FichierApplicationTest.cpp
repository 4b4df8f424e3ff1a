/*
 * Tests the application file codec: CoderApplication turns the automaton and its header into
 * bytes, DecoderApplication checks and loads them, and LireApplication and EcrireApplication do
 * the same through a file. A file is one record of 60048 bytes without Grafcet and three with it.
 * The earlier layout is the same records cut to 59880 bytes each. Most tests fill a bench with
 * Remplir, encode it, decode into a fresh bench and require the re-encoded bytes to be identical.
 * A refused input must give an exact message and leave the target application as it was, which is
 * checked by encoding it again and comparing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "Fixture.h"
#include "GrafcetDense.h"
#include "files/FichierApplication.h"
#include "app/Session.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

// A scratch folder for one test, created on construction and removed with all its content on
// destruction.
struct Dossier {
    // The process id and the test's name are in the path, so concurrent test processes and
    // different tests use different folders.
    fs::path chemin = fs::temp_directory_path() / ("korvel-test-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Creating the parents too lets the folder exist even if the temporary directory's tree is
    // missing levels.
    Dossier() { fs::create_directories(chemin); }
    ~Dossier() { fs::remove_all(chemin); }
};

// Reads a whole file as bytes; a file that cannot be opened yields an empty vector, because the
// stream iterator starts at end.
std::vector<std::uint8_t> Contenu(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Writes the bytes as given, truncating any earlier content of the file.
void Ecrire(const fs::path& p, const std::vector<std::uint8_t>& o) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(o.data()), static_cast<std::streamsize>(o.size()));
}

// A small application touching every part of a record.
void Remplir(test::Banc& b, bool grafcet) {
    // The Grafcet flag decides whether the encoder writes one record or three.
    b.mem().AvecGrafcet = grafcet;
    b.poser(1, 1, ContactOuvert, "I0,2");
    b.poser(10, 1, Bobine, "O0,1");
    // Timer head T4 with preset 25 and base 'C'; the decoder rebuilds ParamTempos[4] from these
    // fields, as the round trip checks.
    TCaseLadder& t = b.poser(3, 2, TempoTete, "T4");
    t.Preset = 25;
    t.Info = 'C';
    b.poser(5, 1, CompteurR, "C7").Preset = 12;
    b.page(1).Commentaire.affecter("rampe");
    b.mem().Equations[3].Operande1.affecter("W1");
    b.mem().Equations[3].Operateur.affecter("+");
    b.mem().Equations[3].Operande2.affecter("1");
    b.mem().Equations[3].Destination.affecter("W1");
    // Stored as four little-endian bytes, 0xFB then three 0xFF.
    b.mem().MotsConstants[127] = -5;
    // Seven fields of the chart's last cell; its first byte 2 and its last byte 3 (the network
    // page) close the chart at offset 8477.
    b.a().graf.Case(5, 8, 14) = {2, 7, 1, 0, 1, 1, 3};
    // The signature sits at 59880 and 59881, past the end of an earlier-layout record, so such
    // files read it back as 0.
    b.app->entete.SignatureAppli = 4321;
    // Only a Grafcet application has step-action and receptivity stores worth filling.
    if (grafcet) {
        b.poser(2, 2, ContactFerme, "B3", 2, Magasin::Etapes);
        b.poser(10, 1, BobineTransition, "R", 1, Magasin::Recept).Numero = 5;
    }
}

// Both forms must survive write, read and re-encode byte for byte.
TEST(FichierApplication, AllerRetourIdentiqueDansLesDeuxFormes) {
    for (bool grafcet : {false, true}) {
        SCOPED_TRACE(grafcet ? "avec Grafcet" : "sans Grafcet");
        Dossier d;
        test::Banc b;
        Remplir(b, grafcet);
        ASSERT_TRUE(EcrireApplication(b.app->automate, b.app->entete, d.chemin / "a.plw").ok);
        const auto octets = Contenu(d.chemin / "a.plw");
        // 60048 bytes per record, so three records make 3 * 60048 = 180144.
        EXPECT_EQ(octets.size(), grafcet ? 180144u : 60048u);
        // Byte 0 is the version's length, 1 at most, then its one character.
        EXPECT_EQ(octets[0], 1);
        EXPECT_EQ(octets[1], '5');
        EXPECT_EQ(octets[3], '2');

        test::Banc c;
        ASSERT_TRUE(LireApplication(c.app->automate, c.app->entete, d.chemin / "a.plw").ok);
        // Equal bytes after re-encoding show that every field made the trip, not just the ones
        // checked below.
        EXPECT_EQ(CoderApplication(c.app->automate, c.app->entete), octets);
        EXPECT_EQ(c.app->entete.SignatureAppli, 4321);
        // The name is taken from the file's name, not from the bytes.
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

// Pins the offsets of the format so that a layout change shows up here.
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
    // 4321 is 0x10E1, so 225 then 16.
    EXPECT_EQ(o[59880], 4321 & 0xFF);
    EXPECT_EQ(o[59881], 4321 >> 8);
}

// Earlier-layout files, with and without Grafcet, load their programs and a default header.
TEST(FichierApplication, AncienneDispositionEtEnTete) {
    for (bool grafcet : {false, true}) {
        Dossier d;
        test::Banc b;
        Remplir(b, grafcet);
        // An earlier-layout file: every record without its last 168 bytes.
        auto courant = CoderApplication(b.app->automate, b.app->entete);
        // Takes the first 59880 bytes of each 60048-byte record, dropping the last 168 of each.
        std::vector<std::uint8_t> ancien;
        for (std::size_t r = 0; r < courant.size(); r += 60048)
            ancien.insert(ancien.end(), courant.begin() + r, courant.begin() + r + 59880);
        // The memory-size character, read back as "8 KB  ".
        ancien[3] = '8';
        Ecrire(d.chemin / "vieux.pl7", ancien);
        ASSERT_EQ(ancien.size(), grafcet ? 179640u : 59880u);

        test::Banc c;
        // A non-zero signature before loading shows that the earlier layout resets it to 0 instead
        // of keeping the old value.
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

// The first n bytes of o, padded with zeros when o is shorter; Debut(sans, 60049) is the record
// plus one zero byte.
std::vector<std::uint8_t> Debut(const std::vector<std::uint8_t>& o, std::size_t n) {
    std::vector<std::uint8_t> r(o.begin(), o.begin() + static_cast<std::ptrdiff_t>(std::min(n, o.size())));
    r.resize(n, 0);
    return r;
}

// Only one or three whole records of either layout make an application: a
// save cut short by one byte is no longer read in the earlier layout.
TEST(FichierApplication, LaTailleChoisitLaDisposition) {
    // Only totals of 59880, 60048, 179640 and 180144 bytes are accepted; each size below misses
    // them by one byte or more.
    Dossier d;
    test::Banc b;
    Remplir(b, true);
    // The target holds a Grafcet application, so any partial load would change its encoding.
    const auto avant = CoderApplication(b.app->automate, b.app->entete);
    test::Banc s;
    Remplir(s, false);
    const auto sans = CoderApplication(s.app->automate, s.app->entete);
    // Sizes 0, 100, one byte either side of each layout, 90000, two and four whole records.
    const std::vector<std::uint8_t> mauvais[] = {
        {},
        std::vector<std::uint8_t>(100, 7),
        Debut(sans, 59879),
        Debut(sans, 59881),
        Debut(sans, 60047),
        Debut(sans, 60049),
        Debut(avant, 90000),
        Debut(avant, 2 * 60048),
        Debut(avant, 179641),
        Debut(avant, 180143),
        Debut(avant, 180145),
        Debut(avant, 4 * 60048),
    };
    for (const auto& m : mauvais) {
        SCOPED_TRACE(m.size());
        Ecrire(d.chemin / "x.plw", m);
        const Resultat r = LireApplication(b.app->automate, b.app->entete, d.chemin / "x.plw");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "fichier invalide : taille de " + std::to_string(m.size()) +
                                 " octets, ce n'est pas une application ou elle est tronquée");
        EXPECT_EQ(r.cause, Resultat::Cause::Autre);
        // A refused size leaves the application in memory untouched.
        EXPECT_EQ(CoderApplication(b.app->automate, b.app->entete), avant);
    }
    // A missing file and a folder both count as unreadable, not as invalid.
    for (const fs::path& illisible : {d.chemin / "absent.plw", d.chemin}) {
        const Resultat r = LireApplication(b.app->automate, b.app->entete, illisible);
        EXPECT_EQ(r.message, "de fichier");
        EXPECT_EQ(r.cause, Resultat::Cause::FichierIllisible);
    }
    EXPECT_EQ(CoderApplication(b.app->automate, b.app->entete), avant);
}

// A record of random bytes, or a good record whose store is random bytes, is
// refused and says where; it used to load as a program of garbage.
TEST(FichierApplication, OctetsAuHasardRefuses) {
    test::Banc b;
    Remplir(b, false);
    const auto avant = CoderApplication(b.app->automate, b.app->entete);
    // Fixed seeds keep the random bytes the same from run to run, so a failure can be replayed.
    for (unsigned graine = 1; graine <= 20; ++graine) {
        SCOPED_TRACE(graine);
        std::mt19937 alea(graine);
        std::vector<std::uint8_t> hasard(60048), store = avant;
        for (auto& o : hasard) o = static_cast<std::uint8_t>(alea());
        // Only the store between OffsetStore and OffsetSignature is scrambled; the header and size
        // stay valid, so the error must come from page 1 of the store.
        for (std::size_t i = OffsetStore; i < OffsetSignature; ++i) store[i] = static_cast<std::uint8_t>(alea());
        const Resultat r1 = DecoderApplication(b.app->automate, b.app->entete, hasard);
        EXPECT_FALSE(r1.ok);
        EXPECT_TRUE(r1.message.starts_with("fichier invalide : ")) << r1.message;
        const Resultat r2 = DecoderApplication(b.app->automate, b.app->entete, store);
        EXPECT_FALSE(r2.ok);
        EXPECT_TRUE(r2.message.starts_with("fichier invalide : page 1")) << r2.message;
        EXPECT_EQ(CoderApplication(b.app->automate, b.app->entete), avant);
    }
}

// One field out of its range in a Grafcet application, the message that
// names it; in both layouts, and the application in memory is left as it was.
TEST(FichierApplication, ChampHorsLimitesRefuse) {
    // A case changes the model before encoding or the bytes after it; the message is the part
    // after "fichier invalide : ".
    struct Cas {
        std::string message;
        std::function<void(test::Banc&)> modele;
        // Without a byte patch the encoded bytes are decoded as they are.
        std::function<void(std::vector<std::uint8_t>&)> octets = nullptr;
        // Signature cases run only in the current layout, since the earlier one has no signature
        // bytes.
        bool signature = false;  // the earlier layout holds no signature
    };
    // Returns a getter for cell (x, y) of master page p, so a case can reach a cell of a fresh
    // bench.
    const auto maitre = [](int p, int x, int y) { return [=](test::Banc& b) -> TCaseLadder& { return b.page(p).Case(x, y); }; };
    const auto tete = maitre(1, 3, 2);  // T4, preset 25, base 'C'
    const auto compteur = maitre(1, 5, 1);  // C7, preset 12
    const auto contact = maitre(1, 1, 1);  // I0,2
    // Each field is pushed one past its accepted edge; LimitesAdmises loads the edges themselves,
    // such as timer 31 against 32 here.
    const Cas cas[] = {
        {"page 3, case (2, 4) : type de case inconnu (77)", [&](test::Banc& b) { maitre(3, 2, 4)(b).Type = 77; }},
        {"page 1, case (4, 1) : type de case inconnu (9)", [&](test::Banc& b) { maitre(1, 4, 1)(b).Type = 9; }},
        {"page 1 : label de 11 caractères (10 au plus)", [](test::Banc& b) { b.page(1).Label.octets[0] = 11; }},
        {"page 2 : commentaire de 200 caractères (16 au plus)", [](test::Banc& b) { b.page(2).Commentaire.octets[0] = 200; }},
        {"page 1, case (1, 1) : opérande de 8 caractères (7 au plus)", [&](test::Banc& b) { contact(b).Operande.octets[0] = 8; }},
        {"page 1, case (1, 1) : état invalide (2)", [&](test::Banc& b) { contact(b).Etat = 2; }},
        {"page 1, case (6, 5) : liaison basse invalide (3)", [&](test::Banc& b) { maitre(1, 6, 5)(b).LiaisonBas = 3; }},
        {"page 1, case (1, 1) : numéro d'objet hors limites (52)", [&](test::Banc& b) { contact(b).Numero = 52; }},
        {"page 1, case (1, 1) : ligne de label hors limites (128)", [&](test::Banc& b) { contact(b).Info = 128; }},
        {"page 1, case (3, 2) : numéro de temporisation hors limites (32)", [&](test::Banc& b) { tete(b).Numero = 32; }},
        {"page 1, case (3, 2) : code de base de temps inconnu (69)", [&](test::Banc& b) { tete(b).Info = 'E'; }},
        {"page 1, case (3, 2) : code de base de temps inconnu (127)", [&](test::Banc& b) { tete(b).Info = SansLabel; }},
        {"page 1, case (3, 2) : présélection hors limites (10000)", [&](test::Banc& b) { tete(b).Preset = 10000; }},
        {"page 1, case (5, 1) : présélection hors limites (39056082)", [&](test::Banc& b) { compteur(b).Preset = 39056082; }},
        {"page 1, case (5, 1) : présélection hors limites (-1)", [&](test::Banc& b) { compteur(b).Preset = -1; }},
        {"page 1, case (5, 1) : numéro de compteur hors limites (40)", [&](test::Banc& b) { compteur(b).Numero = 40; }},
        {"page 1, case (7, 3) : numéro d'équation hors limites (101)",
         [](test::Banc& b) { b.poser(7, 3, Comparaison, "W").Numero = 101; }},
        {"actions des étapes, page 2, case (2, 2) : type de case inconnu (10)",
         [](test::Banc& b) { b.page(2, Magasin::Etapes).Case(2, 2).Type = 10; }},
        {"réceptivités, page 1, case (10, 1) : numéro d'objet hors limites (52)",
         [](test::Banc& b) { b.page(1, Magasin::Recept).Case(10, 1).Numero = 52; }},
        {"équation 100 : destination de 10 caractères (9 au plus)",
         [](test::Banc& b) { b.mem().Equations[100].Destination.octets[0] = 10; }},
        {"Grafcet page 2, case (3, 4) : type d'élément inconnu (7)", [](test::Banc& b) { b.a().graf.Case(2, 3, 4).Nature = 7; }},
        {"Grafcet page 5, case (8, 14) : numéro d'étape hors limites (50)",
         [](test::Banc& b) { b.a().graf.Case(5, 8, 14).Numero = 50; }},
        {"Grafcet page 1, case (1, 3) : numéro de transition hors limites (50)",
         [](test::Banc& b) { b.a().graf.Case(1, 1, 3) = {Transition, 50, 0, 0, 0, 0, 1}; }},
        {"Grafcet page 1, case (2, 14) : numéro d'étape hors limites (200)",
         [](test::Banc& b) { b.a().graf.Case(1, 2, 14) = {SautVers, 200, 0, 0, 0, 0, SansPageReseau}; }},
        {"Grafcet page 5, case (8, 14) : page de réseau hors limites (0)",
         [](test::Banc& b) { b.a().graf.Case(5, 8, 14).PageReseau = 0; }},
        {"Grafcet page 5, case (8, 14) : page de réseau hors limites (51)",
         [](test::Banc& b) { b.a().graf.Case(5, 8, 14).PageReseau = 51; }},
        {"Grafcet page 1, case (2, 1) : indicateur de ligne double invalide (2)",
         [](test::Banc& b) { b.a().graf.Case(1, 2, 1).Double = 2; }},
        {"signature hors limites (10000)", [](test::Banc& b) { b.app->entete.SignatureAppli = 10000; }, nullptr, true},
        {"signature hors limites (-1)", [](test::Banc& b) { b.app->entete.SignatureAppli = -1; }, nullptr, true},
        {"en-tête : version de 2 caractères (1 au plus)", nullptr, [](auto& o) { o[0] = 2; }},
        {"indicateur de Grafcet invalide (2)", nullptr, [](auto& o) { o[OffsetGrafcet] = 2; }},
        {"trois enregistrements pour une application sans Grafcet", nullptr, [](auto& o) { o[OffsetGrafcet] = 0; }},
        {"application avec Grafcet en un seul enregistrement", nullptr, [](auto& o) { o.resize(60048); }},
    };
    // The target is a plain application, so a refused Grafcet file cannot leave any part of itself
    // behind.
    test::Banc cible;
    Remplir(cible, false);
    const auto avant = CoderApplication(cible.app->automate, cible.app->entete);
    for (const Cas& c : cas) {
        test::Banc b;
        Remplir(b, true);
        if (c.modele) c.modele(b);
        // Each case starts from a valid Grafcet application and breaks just one thing.
        auto courant = CoderApplication(b.app->automate, b.app->entete);
        if (c.octets) c.octets(courant);
        // The earlier layout: every record without its last 168 bytes.
        std::vector<std::uint8_t> ancien;
        // The same cut as in the earlier-layout test, applied after the patch so both layouts
        // carry it.
        for (std::size_t r = 0; r < courant.size(); r += 60048)
            ancien.insert(ancien.end(), courant.begin() + r, courant.begin() + r + 59880);
        for (const auto* octets : {&courant, &ancien}) {
            // Skip the earlier layout for the signature cases.
            if (c.signature && octets == &ancien) continue;
            SCOPED_TRACE(c.message + (octets == &ancien ? " (ancienne disposition)" : ""));
            const Resultat r = DecoderApplication(cible.app->automate, cible.app->entete, *octets);
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.message, "fichier invalide : " + c.message);
            EXPECT_EQ(CoderApplication(cible.app->automate, cible.app->entete), avant);
        }
    }
}

// The edges of every range, and what the editors leave in fields that no
// one reads, still load; records 2 and 3 are read only for their store.
TEST(FichierApplication, LimitesAdmises) {
    // Each model puts fields at the ends of their ranges, or leaves values that the decoder does
    // not read.
    const std::function<void(test::Banc&)> modeles[] = {
        [](test::Banc& b) {
            TCaseLadder& t = b.page(1).Case(3, 2);
            t.Preset = 0;
            t.Info = 'A';
            // 31 is the largest timer number; 32 is refused.
            t.Numero = 31;
            b.page(1).Case(5, 1).Preset = 9999;
            // 51 is the largest object number, and 0 is an accepted label line.
            b.page(1).Case(1, 1).Numero = 51;
            b.page(1).Case(1, 1).Info = 0;
            b.page(1).Case(10, 1).Info = SansLabel;
            b.poser(7, 3, Comparaison, "W").Numero = 100;
            b.poser(8, 3, OperationSuite2, "p");
            // Ten characters of label and sixteen of comment are each field's most.
            b.page(1).Label.affecter("1234567890");
            b.page(1).Commentaire.affecter(std::string(16, 'c'));
            b.mem().Equations[0].Operande1.affecter("123456789");
        },
        [](test::Banc& b) { b.page(1).Case(3, 2).Info = 'D'; b.page(1).Case(3, 2).Preset = 9999; },
        // A cut timer head: only its kind goes.
        [](test::Banc& b) { b.page(1).Case(3, 2).Type = CaseVide; },
        [](test::Banc& b) {
            Grafcet& g = b.a().graf;
            // 49 is the largest step number and 50 the largest network page; both are refused one
            // higher.
            g.Case(1, 1, 2) = {EtapeInitiale, 49, 0, 1, 1, 1, 50};
            g.Case(1, 2, 2) = {Etape, 0, 1, 0, 1, 1, SansPageReseau};
            g.Case(1, 1, 3) = {Transition, 49, 0, 0, 0, 0, 1};
            g.Case(1, 1, 1) = {VientDe, 49, 0, 0, 0, 0, SansPageReseau};
            // A link and an empty cell keep out-of-range numbers and pages, which are read only
            // for the kinds that use them.
            g.Case(1, 3, 5) = {LienHaut, 200, 0, 0, 0, 0, 0};
            g.Case(1, 3, 6) = {LienBas, 0, 0, 0, 0, 0, SansPageReseau};
            g.Case(1, 4, 4) = {GrafVide, 77, 0, 0, 0, 0, 9};
        },
        [](test::Banc& b) { b.app->entete.SignatureAppli = 0; },
        [](test::Banc& b) { b.app->entete.SignatureAppli = 9999; },
    };
    for (std::size_t i = 0; i < std::size(modeles); ++i) {
        SCOPED_TRACE(i);
        test::Banc b;
        Remplir(b, true);
        modeles[i](b);
        const auto octets = CoderApplication(b.app->automate, b.app->entete);
        test::Banc c;
        ASSERT_TRUE(DecoderApplication(c.app->automate, c.app->entete, octets).ok);
        // Re-encoding identical bytes shows that the odd values were loaded, not replaced.
        EXPECT_EQ(CoderApplication(c.app->automate, c.app->entete), octets);
    }
    // Outside its store, record 2 repeats record 1 and is not read.
    test::Banc b;
    Remplir(b, true);
    auto octets = CoderApplication(b.app->automate, b.app->entete);
    const auto attendu = octets;
    // Version length, Grafcet flag and chart bytes of record 2 are changed; these values are
    // refused in record 1.
    octets[60048] = 9;
    octets[60048 + OffsetGrafcet] = 7;
    octets[60048 + OffsetChart] = 99;
    test::Banc c;
    ASSERT_TRUE(DecoderApplication(c.app->automate, c.app->entete, octets).ok);
    // Re-encoding gives the unchanged bytes, so the changed ones in record 2 were never read.
    EXPECT_EQ(CoderApplication(c.app->automate, c.app->entete), attendu);
}

// What the program saves opens again: the dense programs built through the
// editors' operations, and the seeds of the fuzz target (but the one cut short).
TEST(FichierApplication, CeQueLeProgrammeEcritSeRelit) {
    for (bool grafcet : {false, true}) {
        SCOPED_TRACE(grafcet ? "Grafcet dense" : "programme dense");
        test::Banc b;
        // The dense programs come from the editors' own operations, not from hand-set fields.
        if (grafcet) bench::ConstruireGrafcetDense(*b.app);
        else bench::ConstruireProgrammeDense(*b.app);
        const auto octets = CoderApplication(b.app->automate, b.app->entete);
        test::Banc c;
        ASSERT_TRUE(DecoderApplication(c.app->automate, c.app->entete, octets).ok);
        EXPECT_EQ(CoderApplication(c.app->automate, c.app->entete), octets);
    }
    // The fuzz target's seed files, kept with the sources.
    const fs::path graines = fs::path(KORVEL_SOURCES) / "fuzz" / "corpus" / "application";
    for (const char* nom : {"dense.plw", "grafcet.plw", "ancienne_disposition.plw", "grafcet_tronque.plw"}) {
        SCOPED_TRACE(nom);
        test::Banc c;
        const Resultat r = LireApplication(c.app->automate, c.app->entete, graines / nom);
        // Only the truncated Grafcet seed must be refused.
        EXPECT_EQ(r.ok, std::string_view(nom) != "grafcet_tronque.plw") << r.message;
    }
}

TEST(FichierApplication, SansGrafcetLesMagasinsDEtapesSontVides) {
    test::Banc b;
    Remplir(b, true);
    test::Banc sans;
    Remplir(sans, false);
    // Loads a plain application into a bench that held Grafcet.
    ASSERT_TRUE(DecoderApplication(b.app->automate, b.app->entete, CoderApplication(sans.app->automate, sans.app->entete)).ok);
    EXPECT_FALSE(b.mem().AvecGrafcet);
    // The step-action store is emptied, not left from the earlier application.
    EXPECT_FALSE(b.page(2, Magasin::Etapes).Case(2, 2).Type);
}

TEST(FichierApplication, EchecDEcritureSignaleEtFichierIntact) {
    Dossier d;
    test::Banc b;
    Remplir(b, false);
    const fs::path cible = d.chemin / "garde.plw";
    // Known bytes, to show that failed writes leave the file as it was.
    Ecrire(cible, {1, 2, 3});
    // A folder that does not exist, and a folder that refuses writing.
    const Resultat r1 = EcrireApplication(b.app->automate, b.app->entete, d.chemin / "absent" / "a.plw");
    EXPECT_FALSE(r1.ok);
    // The message names the file that could not be written.
    EXPECT_NE(r1.message.find("a.plw"), std::string::npos);
    // Root ignores the folder's permissions, so the read-only case means nothing then.
    if (::geteuid() != 0) {
        fs::permissions(d.chemin, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(EcrireApplication(b.app->automate, b.app->entete, cible).ok);
        // Writing is allowed again so that the folder can be removed.
        fs::permissions(d.chemin, fs::perms::owner_all);
    }
    EXPECT_EQ(Contenu(cible), (std::vector<std::uint8_t>{1, 2, 3}));
    // Success replaces the file and leaves no temporary file behind.
    ASSERT_TRUE(EcrireApplication(b.app->automate, b.app->entete, cible).ok);
    EXPECT_EQ(Contenu(cible).size(), 60048u);
    // Only the target remains; no temporary file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(d.chemin), fs::directory_iterator()), 1);
}

TEST(FichierApplication, RunEcritLImageAutomateAChaquePassage) {
    Dossier d;
    test::Banc b;
    Remplir(b, false);
    // Entering RUN writes the automaton image PL7API.MEM into the given folder.
    ASSERT_TRUE(EntrerRun(*b.app, &d.chemin).ok);
    EXPECT_EQ(Contenu(d.chemin / "PL7API.MEM"), CoderApplication(b.app->automate, b.app->entete));
    EntrerStop(*b.app);
    b.poser(1, 3, ContactOuvert, "B1");
    // A second RUN after an edit rewrites the image with the new program.
    EntrerRun(*b.app, &d.chemin);
    EXPECT_EQ(Contenu(d.chemin / "PL7API.MEM"), CoderApplication(b.app->automate, b.app->entete));
}

}  // namespace
}  // namespace korvel
