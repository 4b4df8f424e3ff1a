#pragma once
// A dense main program for benchmarks: pages 1 to 49, every cell of every page
// filled with contacts on all operand families, timers, counters, compare and
// operate blocks with real equations, coils and vertical links. Built through
// the store's own editing operations, as the editor would build it.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Application.h"
#include "base/Messages.h"
#include "ladder/Magasin.h"
#include "runtime/Automate.h"

namespace korvel::bench {

namespace detail {

inline std::string N(int n) { return std::to_string(n); }

// An operand text: a prefix, a number and an optional ending ("C3,V", "B7[8]").
inline std::string A(std::string_view avant, int n, std::string_view apres = {}) {
    std::string s(avant);
    s += std::to_string(n);
    s += apres;
    return s;
}

inline void Equation(TEquation& e, std::string_view op1, std::string_view operateur, std::string_view op2,
                     std::string_view destination = {}) {
    e.Operande1.affecter(op1);
    e.Operateur.affecter(operateur);
    e.Operande2.affecter(op2);
    e.Destination.affecter(destination);
}

// Even records are compare equations, odd records operate equations.
inline void RemplirEquations(Memoire& m) {
    for (int i = 0; i < NbEquations; ++i) {
        TEquation& e = m.Equations[i];
        const int w = (i / 2) % 50;
        if (i % 2 == 0) {
            switch ((i / 2) % 7) {
                case 0: Equation(e, A("W", w), "<", "100"); break;
                case 1: Equation(e, A("C", w % NbCompteurs, ",V"), ">=", "5"); break;
                case 2: Equation(e, A("T", w % NbTempos, ",V"), "<=", A("CW", w)); break;
                case 3: Equation(e, A("W", w), "<>", A("W", w + 1)); break;
                case 4: Equation(e, A("IW2,", w % NbMotsES), "=", "0"); break;
                case 5: Equation(e, A("X", w, ",V"), ">", "2"); break;
                default: Equation(e, A("OW1,", w % NbMotsES), ">", "H0010"); break;
            }
        } else {
            switch ((i / 2) % 11) {
                case 0: Equation(e, A("W", w), "+", "1", A("W", w)); break;
                case 1: Equation(e, A("W", w), "-", A("CW", w), A("W", w)); break;
                case 2: Equation(e, A("W", w), "*", "3", A("W", (w + 1) % NbMots)); break;
                case 3: Equation(e, A("W", w), "/", "7", A("W", (w + 2) % NbMots)); break;
                case 4: Equation(e, A("W", w), "AND", "H00FF", A("OW1,", w % NbMotsES)); break;
                case 5: Equation(e, A("W", w), "OR", A("W", w + 1), A("W", (w + 3) % NbMots)); break;
                case 6: Equation(e, "", "CPL", A("W", w), A("W", (w + 4) % NbMots)); break;
                case 7: Equation(e, "", "SLC01", A("W", w), A("B", w % 40, "[8]")); break;
                case 8: Equation(e, "", "SRC03", A("W", w), A("W", w)); break;
                case 9: Equation(e, "I0,0[8]", "", "", A("O0,", w % 13, "[8]")); break;
                default: Equation(e, A("C", w % NbCompteurs, ",V"), "XOR", A("T", w % NbTempos, ",V"), A("W", w)); break;
            }
        }
    }
}

class Poseur {
public:
    explicit Poseur(Application& app) : app_(app), page_(app.editeur.PageEdition(app.automate.progs)) {}

    void Poser(int x, int y, std::uint8_t type, std::string_view texte = {},
               FamilleOperande famille = FamilleOperande::Interne) {
        PlacerElement(page_, x, y, app_.labels, app_.automate.mem, type, texte, famille);
    }
    // A vertical link on the right edge of column x, from row y down to row y + 1.
    void Lien(int x, int y) { PoserLiaisonVerticale(page_, x + 1, y); }
    TCaseLadder& Case(int x, int y) { return page_.Case(x, y); }

private:
    Application& app_;
    TPageLadder& page_;
};

// Page n (the current page), its operands spread over the tables by n.
// Powered: links join node column 5 from row 4 up to row 1 and node column 4
// from row 4 to row 5, and the square-wave contact is closed, so that the
// timer's inputs and the three operate blocks take power.
inline void RemplirPage(Application& app, int n, bool alimente = false) {
    const int k = n - 1;
    const int t = k % NbTempos, c = k % NbCompteurs, x = k % NbEtapes, j = k % 16;
    const int b1 = k % NbBitsInternes, b2 = (k + 17) % NbBitsInternes, b3 = (k + 34) % NbBitsInternes;
    const int o1 = k % NbSorties, o2 = (k + 7) % NbSorties, i = k % NbEntrees;
    const int w1 = k % NbMots, w2 = (k + 25) % NbMots, cw = k % NbMotsConstants;
    const std::string bitMot = A(",", j);
    const auto comparaison = [&](int r) { return N(2 * ((3 * k + r) % 50)); };
    const auto operation = [&](int r) { return N(1 + 2 * ((3 * k + r) % 50)); };
    constexpr auto E = FamilleOperande::Entree, S = FamilleOperande::Sortie;

    Poseur pose(app);
    // Row 1: a compare block and a timer enable, a counter reset, an output coil.
    pose.Poser(1, 1, ContactFerme, A("B", b1));
    pose.Poser(2, 1, LiaisonH);
    pose.Poser(3, 1, Comparaison, comparaison(0));  // columns 3..4
    pose.Poser(5, 1, TempoTete, A("T", t));          // rows 1..3
    pose.Poser(6, 1, ContactOuvert, A("B", b3));
    pose.Poser(7, 1, CompteurR, A("C", c));          // rows 1..4, outputs into column 8
    pose.Poser(8, 1, ContactFerme, A("C", c, ",D"));
    pose.Poser(9, 1, LiaisonH);
    pose.Poser(10, 1, Bobine, A("O0,", o1), S);
    // Row 2: the timer control, the counter preset, a set coil.
    pose.Poser(1, 2, ContactOuvert, "SY6");
    pose.Poser(2, 2, ContactFerme, A("T", (t + 1) % NbTempos, ",R"));
    pose.Poser(3, 2, LiaisonH);
    pose.Poser(4, 2, ContactFerme, A("W", w1, bitMot));
    pose.Poser(6, 2, ContactOuvert, A("T", t, ",D"));
    pose.Poser(8, 2, LiaisonH);
    pose.Poser(9, 2, ContactOuvert, A("O0,", o2), S);
    pose.Poser(10, 2, BobineSet, A("B", b2));
    // Row 3: an operate block straight from the rail, the count up, a reset coil.
    pose.Poser(1, 3, ContactFerme, A("I0,", i), E);
    pose.Poser(2, 3, Operation, operation(0));  // columns 2..4
    pose.Poser(6, 3, LiaisonH);
    pose.Poser(8, 3, ContactFerme, A("C", c, ",E"));
    pose.Poser(9, 3, LiaisonH);
    pose.Poser(10, 3, BobineReset, A("B", b1));
    // Row 4: the count down on the 100 ms square wave, a compare block, a negated coil.
    pose.Poser(1, 4, ContactFerme, A("X", x));
    pose.Poser(2, 4, ContactFerme, A("CW", cw, bitMot));
    pose.Poser(3, 4, LiaisonH);
    pose.Poser(4, 4, ContactFerme, A("C", c, ",F"));
    pose.Poser(5, 4, alimente ? ContactFerme : ContactOuvert, "SY5");
    pose.Poser(6, 4, LiaisonH);
    pose.Poser(8, 4, Comparaison, comparaison(1));  // columns 8..9
    pose.Poser(10, 4, BobineInverse, A("B", b3));
    // Row 5: two operate blocks in a row, a coil on a word bit.
    pose.Poser(1, 5, ContactOuvert, "SY13");
    pose.Poser(2, 5, ContactFerme, A("B", b2));
    pose.Poser(3, 5, LiaisonH);
    pose.Poser(4, 5, Operation, operation(1));  // columns 4..6
    pose.Poser(7, 5, Operation, operation(2));  // columns 7..9
    pose.Poser(10, 5, Bobine, A("W", w2, bitMot));
    // Vertical links: the count up follows the timer's running output, the
    // second operate block takes row 4's power, the last coil row 4's too.
    pose.Lien(1, 4);
    pose.Lien(5, 2);
    pose.Lien(6, 4);
    pose.Lien(7, 3);
    pose.Lien(8, 1);
    pose.Lien(9, 4);
    if (alimente) {
        for (int y = 1; y <= 3; ++y) pose.Lien(4, y);
        pose.Lien(3, 4);
    }
    // Block parameters, as the timer and counter dialogs set them.
    TCaseLadder& tempo = pose.Case(5, 1);
    tempo.Preset = 3 + k % 20;
    tempo.Info = static_cast<std::uint8_t>("BCD"[k % 3]);
    pose.Case(7, 1).Preset = 5 + k % 10;
}

}  // namespace detail

inline constexpr int NbPagesDenses = NbPagesMax - 1;

// Replaces the main store and the equations of a fresh application by the
// dense program, or its powered variant; the parameter tables follow the
// block heads.
inline void ConstruireProgrammeDense(Application& app, bool alimente = false) {
    Automate& a = app.automate;
    EditeurLadder& e = app.editeur;
    e.ProgCourant = Magasin::Maitre;
    e.SectionEdition = 1;
    EffacerStore(a.progs.ProgMaitre);
    detail::RemplirEquations(a.mem);
    MessagesEnregistres messages;
    for (int n = 1; n <= NbPagesDenses; ++n) {
        AjouterPage(a.progs.ProgMaitre, e.Page(), messages);  // page n becomes the current page
        detail::RemplirPage(app, n, alimente);
    }
    ReconstruireParametres(a);
    e.Reinitialiser();
}

}  // namespace korvel::bench
