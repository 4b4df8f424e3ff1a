// Random programs over every cell kind, well or badly formed, scanned with
// random inputs on a stepping clock: a hash of the whole memory image after
// every scan, chained per seed, must match the reference recorded in
// scan-dore.txt. KORVEL_ENREGISTRER_DORE=1 rewrites that file instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "OutilsRuntime.h"
#include "grafcet/Edition.h"
#include "ladder/Magasin.h"

namespace korvel::test {
namespace {

// The recorded file holds one hash per seed for exactly NbGraines seeds. Changing NbCycles or any
// draw below changes every hash, so the file must be rewritten.
constexpr int NbGraines = 300, NbCycles = 160;

// One mt19937 per seed feeds every draw in a fixed order. Adding, removing or reordering a draw
// changes the programs, and so all later hashes.
struct Hasard {
    std::mt19937 g;
    explicit Hasard(std::uint32_t graine) : g(graine) {}
    // g() % k gives 0..k-1, so k must be positive. p is true for about pourcent out of 100 draws.
    int n(int k) { return static_cast<int>(g() % static_cast<std::uint32_t>(k)); }
    bool p(int pourcent) { return n(100) < pourcent; }
    std::string N(int k) { return std::to_string(n(k)); }
    template <std::size_t K>
    std::string Un(const char* const (&t)[K]) { return t[n(static_cast<int>(K))]; }
};

// Text, a number below k, then optionally more text and a number below k2,
// drawn in this order.
std::string Suite(Hasard& h, const std::string& avant, int k, const char* milieu = "", int k2 = 0) {
    // Separate statements fix the order of the two draws. The order of operands inside one
    // expression built with + would not be fixed.
    std::string s = avant + h.N(k) + milieu;
    if (k2) s += h.N(k2);
    return s;
}

// Cases 10 to 13 fall to the default, which picks incomplete or unknown operands.
std::string Contact(Hasard& h) {
    switch (h.n(14)) {
        case 0: return "I0," + h.N(28);
        case 1: return "O0," + h.N(23);
        case 2: return "B" + h.N(53);
        case 3: return "X" + h.N(54);
        case 4: return Suite(h, "W", 53, ",", 18);
        case 5: return Suite(h, "CW", 130, ",", 18);
        case 6: {
            // The first part is drawn into a variable before h.Un, for the same ordering reason as
            // in Suite.
            const std::string debut = Suite(h, "C", 34, ",");
            return debut + h.Un({"D", "E", "F"});
        }
        case 7: {
            const std::string debut = Suite(h, "T", 34, ",");
            return debut + h.Un({"D", "R"});
        }
        case 8: return "SY" + h.N(25);
        case 9: return h.Un({"SY5", "SY6", "SY7", "SY13", "SY17"});
        default: return h.Un({"W5", "T3", "C2", "R1", "P", "", "Z", "W3,", "CW", "I1,2", "SY", "S5", "W4,40", "H1"});
    }
}

// Case 6 draws a second output range, so outputs appear more often. Case 7 draws non-coil or
// malformed targets.
std::string CibleBobine(Hasard& h) {
    switch (h.n(8)) {
        case 0: return "O0," + h.N(23);
        case 1: return "B" + h.N(53);
        case 2: return "X" + h.N(54);
        case 3: return "R" + h.N(54);
        case 4: return Suite(h, "W", 53, ",", 18);
        case 5: return "SY" + h.Un({"8", "9", "21", "22", "23", "3", "17"});
        case 6: return "O0," + h.N(21);
        default: return h.Un({"T3,D", "C2,E", "I0,1", "", "W5", "S", "SY"});
    }
}

// Cases 3 and 4 both draw a word, doubling its weight. Cases 13 to 15 draw the malformed list.
std::string Valeur(Hasard& h) {
    switch (h.n(16)) {
        case 0: return h.N(400);
        case 1: return h.Un({"99999999999", "2147483647", "0", "12AB", "65535"});
        case 2: return "H" + h.Un({"1F", "FFFF", "12345", "8", "AD", "1f", "G", ""});
        case 3:
        case 4: return "W" + h.N(53);
        case 5: return "CW" + h.N(130);
        case 6: return "TW" + h.N(5);
        case 7: return "C" + h.N(34) + ",V";
        case 8: return "T" + h.N(34) + ",V";
        case 9: return "X" + h.N(54) + ",V";
        case 10: return "OW1," + h.N(5);
        case 11: return "IW2," + h.N(5);
        case 12: {
            const std::string debut = Suite(h, "I0,", 28);
            // Builds "I0,n[" or "I0,n(" and then a length. The closing mark is always "]", even
            // after "(".
            return Suite(h, debut + h.Un({"[", "("}), 18, "]");
        }
        default: return h.Un({"I1,0[4]", "I0,3", "IW2", "OW", "", "Z9", "C", "T"});
    }
}

std::string Destination(Hasard& h) {
    switch (h.n(7)) {
        case 0:
        case 1: return "W" + h.N(53);
        case 2: return "OW1," + h.N(5);
        case 3: {
            const std::string debut = Suite(h, "B", 55);
            return Suite(h, debut + h.Un({"[", "("}), 20, "]");
        }
        case 4: return Suite(h, "O0,", 23, "[", 20) + "]";
        default: return h.Un({"O1,2[3]", "W", "", "Z", "OW", "B3", "O0,4"});
    }
}

// About one equation in ten is left as the fresh bench has it. The two operands are drawn before
// the operator, then the destination.
void Equations(Hasard& h, Memoire& m) {
    for (TEquation& e : m.Equations) {
        if (h.p(10)) continue;
        const bool comparaison = h.p(50);
        e.Operande1.affecter(Valeur(h));
        e.Operande2.affecter(Valeur(h));
        if (comparaison) {
            e.Operateur.affecter(h.Un({"<=", ">=", "=", ">", "<", "<>", "?", ""}));
        } else {
            // The rotation text is drawn on every operate equation, even when the next draw does
            // not use it.
            const std::string rot = Suite(h, h.Un({"SLC", "SRC"}), 20);
            e.Operateur.affecter(h.p(15) ? rot : h.Un({"", "+", "-", "*", "/", "AND", "OR", "XOR", "CPL", "SLC", "SX1", "MOD"}));
        }
        e.Destination.affecter(Destination(h));
    }
}

// One cell; Numero as the editor would set it, now and then anything.
void Cellule(Hasard& h, TCaseLadder& c, std::uint8_t type, const std::string& operande, int numero) {
    c.Type = type;
    c.Operande.affecter(operande);
    // In about 8% of cells, Numero is any byte, regardless of the operand.
    c.Numero = static_cast<std::uint8_t>(h.p(8) ? h.n(256) : numero);
    c.Info = SansLabel;
    // Etat and Preset start random, so the scan's own writes to them show up in the hash.
    c.Etat = static_cast<std::uint8_t>(h.n(2));
    c.Preset = h.n(12);
}

// A block at (x, y) over the cells drawn before, clipped at the page's edges.
void Bloc(Hasard& h, TPageLadder& page, int x, int y) {
    // Head cell of the block. Its Preset is set after the loop, over the one Cellule drew.
    TCaseLadder& c = page.Case(x, y);
    switch (h.n(4)) {
        case 0: {  // timer
            const int n = h.n(34);
            const std::string op = "T" + std::to_string(n);
            for (int i = 0; i < 3 && y + i <= NbLignes; ++i) {
                Cellule(h, page.Case(x, y + i), static_cast<std::uint8_t>(TempoTete + i), op, n);
                // The head's base letter is one of A to D, or Z, which lies outside that range.
                page.Case(x, y + i).Info = i ? 't' : static_cast<std::uint8_t>("ABCDZ"[h.n(5)]);
            }
            c.Preset = h.p(10) ? 9999 : h.n(40);
            break;
        }
        case 1: {  // counter
            const int n = h.n(34);
            const std::string op = "C" + std::to_string(n);
            for (int i = 0; i < 4 && y + i <= NbLignes; ++i)
                Cellule(h, page.Case(x, y + i), static_cast<std::uint8_t>(CompteurR + i), op, n);
            c.Preset = h.p(10) ? 9999 : h.n(15);
            break;
        }
        case 2:  // compare
            Cellule(h, c, Comparaison, "W", h.n(104));
            if (x < NbColonnes) Cellule(h, page.Case(x + 1, y), ComparaisonSuite, "w", 0);
            break;
        default:  // operate
            Cellule(h, c, Operation, "P", h.n(104));
            for (int i = 1; i < 3 && x + i <= NbColonnes; ++i)
                Cellule(h, page.Case(x + i, y), static_cast<std::uint8_t>(Operation + 29 + i), "p", 0);
            break;
    }
}

void Page(Hasard& h, TPageLadder& page, bool reception) {
    // Copied by value, because the loop below overwrites that cell.
    const TCaseLadder transition = page.Case(NbColonnes, 1);
    for (int x = 1; x <= NbColonnes; ++x)
        for (int y = 1; y <= NbLignes; ++y) {
            TCaseLadder& c = page.Case(x, y);
            const int tirage = h.n(100);
            // The last column holds a coil in about 75% of rows.
            if (x == NbColonnes && tirage < 75) {
                const std::uint8_t bobines[] = {Bobine, BobineInverse, BobineSet, BobineReset, BobineJ, BobineTransition};
                const std::string op = CibleBobine(h);
                Cellule(h, c, bobines[h.n(6)], op, NumeroOperande(op));
            } else if (tirage < 10) {
                Cellule(h, c, CaseVide, "", 0);
            } else if (tirage < 40) {
                Cellule(h, c, LiaisonH, "", 0);
            } else if (tirage < 92) {
                const std::string op = Contact(h);
                Cellule(h, c, h.p(50) ? ContactOuvert : ContactFerme, op, NumeroOperande(op));
            } else {  // a cell of a block, alone
                const std::uint8_t seuls[] = {TempoTete, TempoMilieu, CompteurCU, Comparaison, Operation,
                                              ComparaisonSuite, OperationSuite1, Bobine, BobineSet};
                const std::string op = h.Un({"T3", "C4", "W", "P", "w", "p", "B2", "SY13", "O0,1"});
                const std::uint8_t type = seuls[h.n(9)];
                Cellule(h, c, type, op, h.n(40));
            }
        }
    // Zero to five blocks, with head columns 1 to NbColonnes - 1, laid over the cells drawn above.
    for (int b = h.n(6); b > 0; --b) {
        const int x = 1 + h.n(NbColonnes - 1);
        Bloc(h, page, x, 1 + h.n(NbLignes));
    }
    if (reception) page.Case(NbColonnes, 1) = transition;  // the transition coil stays
    for (int x = 1; x <= NbColonnes; ++x)
        for (int y = 1; y <= NbLignes; ++y) {
            // Vertical links are drawn last, on every cell, whatever its type.
            page.Case(x, y).LiaisonHaut = h.p(15);
            page.Case(x, y).LiaisonBas = h.p(15);
        }
}

// A chain of steps with their transitions in column 1, the last one jumping back to step 0.
void Graphe(Hasard& h, Application& app) {
    // Placement messages are collected and dropped.
    MessagesEnregistres messages;
    Automate& a = app.automate;
    a.mem.AvecGrafcet = true;
    // Two to four steps. For nb = 3, the chain is "come from 2" at row 1, steps 0, 1 and 2 at rows
    // 2, 4 and 6, transitions at rows 3, 5 and 7, and the jump to step 0 at row 8.
    const int nb = 2 + h.n(3);
    PlacerElementGrafcet(a, app.editeurGrafcet, messages, GrafVientDe, 1, 1, std::to_string(nb - 1));
    for (int e = 0; e < nb; ++e) {
        PlacerElementGrafcet(a, app.editeurGrafcet, messages, e == 0 ? GrafEtapeInitiale : GrafEtape, 1, 2 + 2 * e,
                             std::to_string(e));
        PlacerElementGrafcet(a, app.editeurGrafcet, messages, GrafTransition, 1, 3 + 2 * e);
    }
    PlacerElementGrafcet(a, app.editeurGrafcet, messages, GrafSautVers, 1, 2 + 2 * nb, "0");
}

std::uint64_t Melanger(std::uint64_t h, std::int64_t v) {
    // Mixes in v and folds high bits down. The result depends on the order of values, so the chain
    // tracks the sequence of scans.
    h = (h ^ static_cast<std::uint64_t>(v)) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

// Every table the scan writes, the power maps and the cells' states.
std::uint64_t Empreinte(std::uint64_t h, const Automate& a) {
    const Memoire& m = a.mem;
    // Mixes every element of a table into h, in index order.
    const auto t = [&h](const auto& tableau) {
        for (const auto& v : tableau) h = Melanger(h, v);
    };
    for (const TEntree& e : m.Entrees) h = Melanger(h, e.Etat);
    t(m.Sorties), t(m.BitsInternes), t(m.Mots), t(m.MotsEntree), t(m.MotsSortie), t(m.BitsSysteme), t(m.DebutEtape);
    for (const auto* bits : {&m.Etapes, &m.Receptivites})
        for (const TBitGrafcet& b : *bits) h = Melanger(Melanger(h, b.Utilise), b.Actif);
    for (const TTempo& k : m.Tempos)
        for (std::int64_t v : {std::int64_t{k.Debut}, std::int64_t{k.Valeur}, std::int64_t{k.EnCours},
                               std::int64_t{k.Fini}, std::int64_t{k.Marche}, std::int64_t{k.PresetAtteint}})
            h = Melanger(h, v);
    for (const TCompteur& k : m.Compteurs)
        for (std::int64_t v : {std::int64_t{k.FrontHaut}, std::int64_t{k.FrontBas}, std::int64_t{k.Valeur},
                               std::int64_t{k.Fini}, std::int64_t{k.Vide}, std::int64_t{k.Plein}})
            h = Melanger(h, v);
    // Pages 1 to 6 hold every program drawn here.
    for (int s = 0; s < 3; ++s)
        for (int p = 1; p <= 6; ++p) {
            for (const auto& colonne : m.Puissance[s][p])
                for (const Noeud& n : colonne) h = Melanger(h, n.Alim * 2 + n.Injecte);
            for (const auto& colonne : a.progs.Store(static_cast<Magasin>(s)).Page(p).Cases)
                for (const TCaseLadder& c : colonne) h = Melanger(h, c.Etat * 65536LL + c.Preset);
        }
    for (const auto& page : a.graf.JetonTab)
        for (const auto& colonne : page)
            for (const TJeton& j : colonne) h = Melanger(h, j.Jeton * 256 + j.Franchi);
    // The freeze flag and the scan indicator close each scan's hash.
    return Melanger(Melanger(h, m.GrafcetFige), a.IndicateurScan);
}

// One seed: a random application run with random inputs; the chained hash.
std::uint64_t Derouler(std::uint32_t graine) {
    Hasard h(graine);
    Banc b;
    Automate& a = b.a();
    if (h.p(35)) Graphe(h, *b.app);
    Equations(h, a.mem);
    // About 70% of constant words fall in -2000..67999. The rest take any 32-bit pattern.
    for (std::int32_t& w : a.mem.MotsConstants) w = h.p(70) ? h.n(70000) - 2000 : static_cast<std::int32_t>(h.g());
    a.RecopieMotsSortie = h.p(70);
    const int nbPages = 1 + h.n(5);
    for (int p = 1; p <= nbPages; ++p) {
        TPageLadder& page = b.page(p);
        // The last page always gets a label. Each earlier one gets one with about 85% odds.
        if (p == nbPages || h.p(85)) page.Label.affecter(std::to_string(p));
        Page(h, page, false);
    }
    for (Magasin s : {Magasin::Etapes, Magasin::Recept})
        for (TPageLadder& page : a.progs.Store(s).Pages)
            if (page.EnService()) Page(h, page, s == Magasin::Recept);
    // Rebuilds timer and counter parameters from the blocks just drawn, before RUN.
    ReconstruireParametres(a);
    // About 20% of runs start at 10:59:50 to 10:59:59, just before the hour. The others start on
    // any whole second of the day.
    b.horloge.Regler(h.p(20) ? Ms(10, 59, 50 + h.n(10)) : h.n(24 * 3600) * std::int64_t{1000});
    b.run();
    // Fixed start value for the chain of hashes.
    std::uint64_t empreinte = 14695981039346656037ull;
    for (int cycle = 0; cycle < NbCycles; ++cycle) {
        // Each input flips with about 20% odds before each scan.
        for (TEntree& e : a.mem.Entrees)
            if (h.p(20)) e.Etat = !e.Etat;
        const int pas = h.n(100);
        // The clock advances under 150 ms in about 80% of scans, under 6 s in 17%, and under 400 s
        // in 3%.
        b.horloge.Avancer(pas < 80 ? h.n(150) : pas < 97 ? h.n(6000) : h.n(400000));
        // Halfway through, about one run in four goes through STOP and RUN, which clears the
        // working tables.
        if (cycle == NbCycles / 2 && h.p(25)) {  // STOP then RUN again
            EntrerStop(*b.app);
            b.run();
        }
        b.cycles(1);
        empreinte = Empreinte(empreinte, a);
    }
    return empreinte;
}

// KORVEL_SOURCES names the source tree, so the file is found wherever the test runs.
std::filesystem::path Fichier() { return std::filesystem::path(KORVEL_SOURCES) / "tests" / "runtime" / "scan-dore.txt"; }

TEST(ScanDore, LesProgrammesAleatoiresDonnentLesMemesMemoires) {
    std::map<std::uint32_t, std::uint64_t> calcule;
    for (std::uint32_t g = 1; g <= NbGraines; ++g) calcule[g] = Derouler(g);
    // With the variable set, this run only rewrites the reference and skips the comparison.
    if (std::getenv("KORVEL_ENREGISTRER_DORE")) {
        std::ofstream f(Fichier());
        f << "# graine empreinte, enregistrées avec le moteur de référence\n";
        for (const auto& [g, e] : calcule) f << g << ' ' << std::hex << e << std::dec << '\n';
        GTEST_SKIP() << "référence réécrite";
    }
    std::ifstream f(Fichier());
    ASSERT_TRUE(f) << Fichier();
    std::string ligne;
    int lues = 0;
    while (std::getline(f, ligne)) {
        // Skips blank and comment lines.
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream l(ligne);
        std::uint32_t g = 0;
        std::uint64_t e = 0;
        l >> g >> std::hex >> e;
        ++lues;
        // A seed missing from calcule is inserted with hash 0, so an unknown seed fails unless its
        // recorded hash is 0.
        EXPECT_EQ(calcule[g], e) << "graine " << g;
    }
    // A file with missing or extra seed lines fails here even if every line read matched.
    EXPECT_EQ(lues, NbGraines);
}

}  // namespace
}  // namespace korvel::test
