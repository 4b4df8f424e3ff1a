#pragma once
// Building blocks for the runtime tests: blocks laid out as the editor lays
// them out, vertical links, rungs in any store and inputs.
#include <string>
#include <string_view>

#include "Fixture.h"

namespace korvel::test {

inline constexpr std::int64_t Heure = 3600 * 1000, Minute = 60 * 1000, Seconde = 1000;

inline std::int64_t Ms(int h, int m, int s, int centiemes = 0) {
    return h * Heure + m * Minute + s * Seconde + centiemes * 10;
}

// Horizontal links from column x1 to x2 on row y, in any store.
inline void Rangee(Banc& b, int x1, int x2, int y, int p = 1, Magasin m = Magasin::Maitre) {
    for (int x = x1; x <= x2; ++x) b.poser(x, y, LiaisonH, "", p, m).Info = 'l';
}

// Joins node (x, y) to node (x, y + 1), as the editor does.
inline void Verticale(Banc& b, int x, int y, int p = 1) {
    b.page(p).Case(x - 1, y).LiaisonBas = 1;
    b.page(p).Case(x - 1, y + 1).LiaisonHaut = 1;
}

inline void Entree(Banc& b, int n, bool v) { b.mem().Entrees[n].Etat = v; }

// Timer Tn in rows y..y+2 of column x of main page p.
inline void PoserTempo(Banc& b, int x, int y, int n, int preset, char base, int p = 1) {
    const std::string t = "T" + std::to_string(n);
    const std::uint8_t types[] = {TempoTete, TempoMilieu, TempoBas};
    for (int i = 0; i < 3; ++i) {
        TCaseLadder& c = b.poser(x, y + i, types[i], t, p);
        c.Numero = static_cast<std::uint8_t>(n);
        c.Info = i == 0 ? base : 't';
        c.Preset = i == 0 ? preset : 0;
    }
    b.mem().ParamTempos[n] = {preset, base};
}

// Counter Cn in rows y..y+3 of column x of main page p.
inline void PoserCompteur(Banc& b, int x, int y, int n, int preset, int p = 1) {
    const std::string t = "C" + std::to_string(n);
    for (int i = 0; i < 4; ++i) {
        TCaseLadder& c = b.poser(x, y + i, static_cast<std::uint8_t>(CompteurR + i), t, p);
        c.Numero = static_cast<std::uint8_t>(n);
        c.Info = 'c';
        c.Preset = i == 0 ? preset : 0;
    }
    b.mem().ParamCompteurs[n].Preset = preset;
}

inline void PoserEquation(Banc& b, int eq, std::string_view op1, std::string_view op, std::string_view op2,
                     std::string_view dest = "") {
    TEquation& e = b.mem().Equations[eq];
    e.Operande1.affecter(op1);
    e.Operateur.affecter(op);
    e.Operande2.affecter(op2);
    e.Destination.affecter(dest);
}

// Compare block with equation eq at (x, y) and (x + 1, y).
inline void PoserComparaison(Banc& b, int x, int y, int eq, std::string_view op1, std::string_view op,
                        std::string_view op2) {
    b.poser(x, y, Comparaison, "W").Numero = static_cast<std::uint8_t>(eq);
    b.poser(x + 1, y, ComparaisonSuite, "w");
    PoserEquation(b, eq, op1, op, op2);
}

// Operate block with equation eq at (x, y) to (x + 2, y).
inline void PoserOperation(Banc& b, int x, int y, int eq, std::string_view op1, std::string_view op,
                      std::string_view op2, std::string_view dest) {
    b.poser(x, y, Operation, "P").Numero = static_cast<std::uint8_t>(eq);
    b.poser(x + 1, y, OperationSuite1, "p");
    b.poser(x + 2, y, OperationSuite2, "p");
    PoserEquation(b, eq, op1, op, op2, dest);
}

}  // namespace korvel::test
