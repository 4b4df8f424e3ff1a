/*
 * Tests the text listing of a program. The checks cover the 7 × 7 character block drawn for each
 * Ladder cell kind, cell labels, rails in ASCII or box-drawing characters, and pagination into
 * sheets of LignesParPage lines that each end in a title block. They also cover the "liste" script
 * command of korvel-sim, run as a separate process. Programs are built cell by cell with
 * Banc::poser, and expected text is compared exactly, byte for byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DossierTemporaire.h"
#include "Fixture.h"
#include "LancerSim.h"
#include "app/Listing.h"
#include "ladder/Listing.h"

namespace korvel {
namespace {

using Bloc = std::array<std::string, 7>;

// Characters of a UTF-8 line.
std::size_t Largeur(const std::string& l) {
    // This counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é" (C3 A9)
    // counts as one character.
    std::size_t n = 0;
    for (unsigned char o : l) n += (o & 0xC0) != 0x80;
    return n;
}

struct CasCellule {
    std::uint8_t type;
    const char* operande;
    Bloc attendu;
};

// Every cell kind, its label on row 1 ("MARCH") for the single symbols.
TEST(Listing, CellulesParGenre) {
    // These are the common pieces of block cells: the empty frame, its top or bottom edge, and the
    // wire row crossing a block.
    const std::string b7(7, ' ');
    const std::string cadre = " |   | ", bord = " +---+ ", fil = "-|   |-";
    const CasCellule cas[] = {
        {CaseVide, "", {b7, b7, b7, b7, b7, b7, b7}},
        {ContactOuvert, "I0,0", {b7, b7, b7, " I0,0  ", "--| |--", " MARCH ", b7}},
        {ContactFerme, "I0,0", {b7, b7, b7, " I0,0  ", "--|/|--", " MARCH ", b7}},
        {LiaisonH, "", {b7, b7, b7, b7, "-------", b7, b7}},
        {Bobine, "O0,12", {b7, b7, b7, " O0,12 ", "--( )--", " MARCH ", b7}},
        {BobineInverse, "B1", {b7, b7, b7, "  B1   ", "--(/)--", " MARCH ", b7}},
        {BobineSet, "B1", {b7, b7, b7, "  B1   ", "--(S)--", " MARCH ", b7}},
        {BobineReset, "B1", {b7, b7, b7, "  B1   ", "--(R)--", " MARCH ", b7}},
        {BobineJ, "B1", {b7, b7, b7, "  B1   ", "--(J)--", " MARCH ", b7}},
        {BobineTransition, "R", {b7, b7, b7, b7, "--(#)--", b7, b7}},
        {TempoTete, "T3", {b7, "  T3   ", bord, "E|   |D", fil, cadre, cadre}},
        {TempoMilieu, "T3", {b7, cadre, cadre, "C|   |R", fil, cadre, cadre}},
        {TempoBas, "T3", {b7, bord, "TB:0,1s", "TP:250 ", b7, b7, b7}},
        {CompteurR, "C2", {b7, "  C2   ", bord, "R|   |E", fil, cadre, cadre}},
        {CompteurP, "C2", {b7, cadre, cadre, "P|   |D", fil, cadre, cadre}},
        {CompteurCU, "C2", {b7, cadre, cadre, "U^   |F", fil, cadre, cadre}},
        {CompteurCD, "C2", {b7, cadre, cadre, "D^   | ", cadre, bord, "CP:9999"}},
        {Comparaison, "", {b7, b7, b7, " +-COMP", b7, " +-----", b7}},
        {ComparaisonSuite, "", {b7, b7, b7, "ARE--+ ", b7, "-----+ ", b7}},
        {Operation, "", {b7, b7, b7, " +----O", b7, " +-----", b7}},
        {OperationSuite1, "", {b7, b7, b7, "PERATIO", b7, "-------", b7}},
        {OperationSuite2, "", {b7, b7, b7, "N----+ ", b7, "-----+ ", b7}},
    };
    // Each case starts from a fresh Banc: operand I0,0 has the label MARCH on row 1, timer 3 has
    // base 'C' and preset 250, and counter 2 has preset 9999.
    for (const CasCellule& k : cas) {
        test::Banc b;
        b.app->labels.Ligne(1) = {"I0,0", "MARCH", ""};
        b.mem().ParamTempos[3] = {};
        b.mem().ParamTempos[3].Base = 'C';
        b.mem().ParamTempos[3].Preset = 250;
        b.mem().ParamCompteurs[2].Preset = 9999;
        TCaseLadder& c = b.poser(1, 1, k.type, k.operande);
        // Info 1 points the cell at label row 1.
        c.Info = 1;
        // The bottom timer cell, the last counter cell and the transition coil are given the block
        // numbers 3, 2 and 2 directly, which is where TB/TP and CP are read from.
        if (k.type == TempoBas || k.type == CompteurCD || k.type == BobineTransition) c.Numero = k.type == TempoBas ? 3 : 2;
        EXPECT_EQ(BlocCase(b.mem(), b.app->labels, b.page(), 1, 1), k.attendu) << "genre " << int(k.type);
    }
}

// Row 127 means no label; a label's Latin-1 bytes become UTF-8, control bytes "?".
TEST(Listing, LabelsDesCellules) {
    test::Banc b;
    b.app->labels.Ligne(126) = {"B1", "\xE9t\x0A", ""};
    b.app->labels.Ligne(127) = {"B1", "FAUX", ""};
    TCaseLadder& c = b.poser(1, 1, ContactOuvert, "B1");
    // SansLabel leaves the label row blank.
    c.Info = SansLabel;
    EXPECT_EQ(BlocCase(b.mem(), b.app->labels, b.page(), 1, 1)[5], std::string(7, ' '));
    c.Info = 126;
    EXPECT_EQ(BlocCase(b.mem(), b.app->labels, b.page(), 1, 1)[5], "  \xC3\xA9t?  ");
}

// Rails: ASCII, or box-drawing characters when the settings ask for them.
TEST(Listing, Rails) {
    test::Banc b;
    b.poser(1, 1, ContactOuvert, "I0,0");
    // Contact in column 1, links in columns 2 to 9 and the coil in column 10 make one complete
    // rung on row 1.
    b.liaisons(2, 9, 1);
    b.poser(10, 1, Bobine, "O0,0");
    const auto ascii = ListerPage(b.mem(), b.app->labels, b.page());
    const auto cadres = ListerPage(b.mem(), b.app->labels, b.page(), true);
    // A page lists as 7 rows; row 4 carries the wire, so it touches both rails.
    ASSERT_EQ(ascii.size(), 7u);
    EXPECT_EQ(ascii[4].substr(0, 4), "|---");
    EXPECT_EQ(ascii[4].substr(ascii[4].size() - 4), "---|");
    EXPECT_EQ(ascii[1].substr(0, 4), "|   ");
    // Each box-drawing character takes 3 bytes in UTF-8, so four characters take 12 bytes, and "│"
    // plus three spaces takes 6.
    EXPECT_EQ(cadres[4].substr(0, 12), "\u251C\u2500\u2500\u2500");
    EXPECT_EQ(cadres[4].substr(cadres[4].size() - 12), "\u2500\u2500\u2500\u2524");
    EXPECT_EQ(cadres[1].substr(0, 6), "\u2502   ");
    // With box-drawing rails, every row from the second on is 87 characters wide.
    for (std::size_t i = 1; i < cadres.size(); ++i) EXPECT_EQ(Largeur(cadres[i]), 87u) << cadres[i];
}

SourceListing Source(test::Banc& b, std::string nom = "ESSAI") {
    // A fixed date string keeps the title block predictable.
    return {b.a(), b.app->labels, std::move(nom), "13/12/2026"};
}

// Every sheet has 76 lines and ends with its title block; nothing is wider than a Ladder row.
void VerifierPages(const std::vector<PageListing>& pages) {
    for (std::size_t p = 0; p < pages.size(); ++p) {
        ASSERT_EQ(pages[p].size(), std::size_t(LignesParPage)) << "page " << p + 1;
        EXPECT_EQ(pages[p][73], "+-------application-------+------------------------+-rev-+---date---+--page--+");
        // Pages 1 to 9 get a leading "-", so "---" + n + "---" always takes 8 characters:
        // "----1---" and "---10---".
        const std::string n = p + 1 < 10 ? "-" + std::to_string(p + 1) : std::to_string(p + 1);
        EXPECT_EQ(pages[p][75], "+----ENSEIGNANT/KORVEL----+------------------------+-----+----------+---" + n + "---+");
        for (const std::string& l : pages[p]) {
            EXPECT_LE(Largeur(l), std::size_t(ColonnesListing)) << l;
            EXPECT_EQ(l.find_first_of("\n\f\r"), std::string::npos);
        }
    }
}

void RemplirPage(test::Banc& b, int p) {
    for (int y = 1; y <= NbLignes; ++y) {
        b.poser(1, y, ContactOuvert, "I0,1", p);
        b.liaisons(2, 9, y, p);
        b.poser(10, y, Bobine, "O0,1", p);
    }
}

// Fifty full pages: two a sheet (a need of 33 lines each against 70).
TEST(Listing, CinquantePagesPleines) {
    test::Banc b;
    for (int p = 1; p <= NbPagesMax; ++p) RemplirPage(b, p);
    const auto pages = ListerApplication(Source(b), {});
    // Fifty pages at two a sheet make 25 sheets.
    ASSERT_EQ(pages.size(), 25u);
    VerifierPages(pages);
    EXPECT_EQ(pages[0][0], "");
    EXPECT_EQ(pages[0][1], "** Label   1  ");
    EXPECT_EQ(pages[0][33], "** Label   2  ");
    EXPECT_EQ(pages[24][33], "** Label   50  ");
    EXPECT_EQ(pages[24][71], "|                             FIN DE PROGRAMME                               |");
    EXPECT_EQ(pages[24][74], "| ESSAI                   | PROG:MAITRE            |     |13/12/2026| 1 - 1  |");
}

// The end of a section that would pass the title block goes to a sheet of its own.
TEST(Listing, FinDeSectionSurUneFeuille) {
    test::Banc b;
    RemplirPage(b, 1);
    RemplirPage(b, 2);
    // Page 3 is put in service by its label alone, with no cells.
    b.page(3).Label.affecter("3");
    const auto pages = ListerApplication(Source(b), {});
    ASSERT_EQ(pages.size(), 2u);
    VerifierPages(pages);
    EXPECT_EQ(pages[0][65], "** Label   3  ");
    EXPECT_EQ(pages[1][7], "|                             FIN DE PROGRAMME                               |");
}

// Labels and names of any bytes: the sheets keep their shape; 127 rows fill two sheets.
TEST(Listing, LabelsDeTousOctets) {
    test::Banc b;
    for (int r = 1; r <= TableLabels::NbLignes; ++r) {
        std::string t;
        // Each row gets a different run of bytes, control bytes and bytes above 127 among them.
        for (int k = 0; k < 40; ++k) t += static_cast<char>((r * 41 + k * 7) & 0xFF);
        b.app->labels.Ligne(r) = {t.substr(0, 7), t.substr(7, 5), t};
    }
    b.page().Label.affecter("\n\f\xFF");
    b.page().Commentaire.affecter("\r\x85\xE9");
    SectionsListing s;
    s.labels = true;
    const auto pages = ListerApplication(Source(b, std::string("nom\n\xFF\xFE tr\xC3\xA8s long pour la case")), s);
    ASSERT_EQ(pages.size(), 3u);
    VerifierPages(pages);
    // The label bytes \n and \f each show as "?", and 0xFF becomes "ÿ" (C3 BF).
    EXPECT_EQ(pages[0][1], "** Label   ??\xC3\xBF  ??\xC3\xA9");
    EXPECT_EQ(pages[1][0], "N°    Adr.    Label   Commentaire");
    // Valid UTF-8 in the name is still read as Latin-1, so è (C3 A8) becomes two characters; the
    // name is then cut to fit its field.
    const std::string nom = "| nom?\xC3\xBF\xC3\xBE tr\xC3\x83\xC2\xA8s long pour  | PROG:Label";
    EXPECT_EQ(pages[1][74].substr(0, nom.size()), nom);
    EXPECT_EQ(pages[2][54].substr(0, 4), "127 ");
    EXPECT_EQ(pages[2][55], "");
}

// Nothing chosen, nothing printed; a chart page closes its sheet under its own title.
TEST(Listing, SectionsEtGrafcet) {
    test::Banc b;
    // With all five sections off, there is no sheet at all.
    EXPECT_TRUE(ListerApplication(Source(b), {false, false, false, false, false}).empty());
    // One initial step numbered 7, drawn "||7||", is enough for chart page 2 to be listed.
    TCaseGrafcet& k = b.a().graf.Case(2, 1, 2);
    k.Nature = EtapeInitiale;
    k.Numero = 7;
    const auto pages = ListerApplication(Source(b), {false, true, false, false, false});
    ASSERT_EQ(pages.size(), 1u);
    VerifierPages(pages);
    EXPECT_EQ(pages[0][6], "||7||");
    EXPECT_EQ(pages[0][74].substr(27, 25), " PROG:GRAFCET  PAGE 2   |");
}

namespace fs = std::filesystem;

// The fixture program's listing, compared byte for byte with the one read by eye.
TEST(Listing, ListingDeReference) {
    test::DossierTemporaire d;
    // The scenario and its expected listing come from the source tree.
    const fs::path scenarios = fs::path(KORVEL_SOURCES) / "tests" / "scenarios";
    const fs::path sortie = d / "listing.txt";
    // The scenario is copied with a "liste" line appended, so the listing is written inside the
    // temporary folder.
    test::EcrireTexte(d / "s.txt", test::LireTexte(scenarios / "listing.txt") + "liste " + sortie.string() + "\n");
    std::string texte;
    // The run must exit with status 0; on failure its output is shown.
    ASSERT_EQ(test::LancerSim("--nouveau-grafcet " + (d / "s.txt").string(), &texte), 0) << texte;
    EXPECT_EQ(test::LireTexte(sortie), test::LireTexte(scenarios / "listing-attendu.txt"));
}

// Bad "liste" lines stop the script before anything runs; a file that cannot be written is told.
TEST(Listing, CommandeListeRefusee) {
    test::DossierTemporaire d;
    const struct {
        const char* script;
        const char* message;
    } cas[] = {
        {"liste\n", "forme attendue : liste FICHIER"},
        {"liste x.txt tout\n", "section inconnue « tout »"},
        {"liste /nulle/part/x.txt\n", "ligne 1 : "},
    };
    for (const auto& k : cas) {
        test::EcrireTexte(d / "s.txt", k.script);
        std::string texte;
        // Each refused script must exit with status 2 and print its message.
        EXPECT_EQ(test::LancerSim("--nouveau " + (d / "s.txt").string(), &texte), 2) << k.script;
        EXPECT_NE(texte.find(k.message), std::string::npos) << texte;
    }
    EXPECT_FALSE(fs::exists(d / "x.txt"));
}

}  // namespace
}  // namespace korvel
