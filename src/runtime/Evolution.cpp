/*
 * Plays the Grafcet chart's token game: InitialiserGrafcet sets the starting situation and pairs
 * each jump with its arrow, and each EvoluerGrafcet call then advances the chart once. An
 * evolution makes two passes over the used pages, rows top to bottom and columns left to right,
 * following the horizontal line through each cell and the one below it. Propager moves tokens down
 * through steps, passable transitions, links and jumps, activating steps and marking crossed
 * transitions. Effacer then carries those marks upward to deactivate the steps left behind.
 * Tokens, marks and pairings live in the Grafcet's run-time tables, and step activity lives in
 * Memoire.
 */
#include "runtime/Evolution.h"

#include "runtime/Automate.h"

namespace korvel {

namespace {

bool EstEtape(int n) { return n == EtapeInitiale || n == Etape; }
bool EstLien(int n) { return n == LienHaut || n == LienBas; }

bool EtapeActive(const Memoire& m, int n) { return n < NbEtapes && m.Etapes[n].Actif; }

// The number of the step below a "Viens de" arrow at (c, r); SansEtapeCible when none.
std::uint8_t EtapeSousArrivee(const Grafcet& g, int p, int c, int r) {
    // Link cells under the arrow are skipped; an arrow on the last row has no row below and finds
    // no step.
    int r2 = r + 1;
    while (r2 < GrafNbLignes && EstLien(g.Case(p, c, r2).Nature)) ++r2;
    if (r2 > GrafNbLignes) return SansEtapeCible;
    // chercher moves right along row r2 from column s past empty cells, then takes the first step
    // from r2 downward in the column it reached, or -1 when there is none.
    const auto chercher = [&](int s) -> int {
        int k = s;
        while (k < GrafNbColonnes && g.Case(p, k, r2).Nature == GrafVide) ++k;
        for (int r3 = r2; r3 <= GrafNbLignes; ++r3)
            if (EstEtape(g.Case(p, k, r3).Nature)) return g.Case(p, k, r3).Numero;
        return -1;
    };
    int trouve = -1;
    // If the cell below is linked on its left, the search first starts from its line's start
    // column (the first cell leftward without a left link), then falls back to the arrow's own
    // column.
    if (g.Case(p, c, r2).LiaisonGauche) {
        int debut = c;
        while (debut > 1 && g.Case(p, debut, r2).LiaisonGauche) --debut;
        trouve = chercher(debut);
    }
    if (trouve < 0) trouve = chercher(c);
    return trouve < 0 ? SansEtapeCible : static_cast<std::uint8_t>(trouve);
}

// Start column of the line crossing the current cell, updated as a row is walked.
void SuivreLigne(const TCaseGrafcet& k, int c, int& h) {
    // A cell with a right link opens a line unless it continues one; the start holds through cells
    // linked both ways and through the last cell, and a cell with no link resets it. Example:
    // links right at 2, both at 3, left at 4 and none at 5 give h = 2, 2, 2, 0.
    if (k.LiaisonDroite && (h == 0 || !k.LiaisonGauche)) h = c;
    else if (!k.LiaisonDroite && !k.LiaisonGauche) h = 0;
}

// Calls f(k) for each column of the line of row r that starts at column debut.
template <typename F>
void ParcourirLigne(const Grafcet& g, int p, int debut, int r, F f) {
    for (int k = debut; k <= GrafNbColonnes; ++k) {
        f(k);
        if (!g.Case(p, k, r).LiaisonDroite) break;
    }
}

struct Evolution {
    Automate& a;
    Grafcet& g;
    Memoire& m;

    void Activer(std::uint8_t n) {
        if (n >= NbEtapes) return;
        // The activity time counts from the step's activation, not from each
        // scan in which it holds a token.
        if (!m.Etapes[n].Actif) m.DebutEtape[n] = HorlogeSecondes(*a.horloge);
        m.Etapes[n].Actif = 1;
    }

    void Deposer(int p, int c, int r, std::uint8_t source) {
        if (r > GrafNbLignes) return;
        TJeton& j = g.Jeton(p, c, r);
        j.Jeton = 1;
        j.EtapeSource = source;
    }

    // Tokens onto the line below (or the cell below when there is none).
    void VersLeBas(int p, int c, int r, int hB, std::uint8_t source) {
        if (r >= GrafNbLignes) return;
        // A line below gets a token on each of its non-empty cells, which splits the flow into
        // parallel branches.
        if (hB == 0) return Deposer(p, c, r + 1, source);
        ParcourirLigne(g, p, hB, r + 1, [&](int k) {
            if (g.Case(p, k, r + 1).Nature != GrafVide) Deposer(p, k, r + 1, source);
        });
    }

    // The activity of a branch above a convergence line at column k of row r.
    bool BrancheActive(int p, int k, int r) {
        const TCaseGrafcet& dessus = g.Case(p, k, r);
        if (EstEtape(dessus.Nature)) return EtapeActive(m, dessus.Numero);
        if (!EstLien(dessus.Nature)) return true;
        // A link: the nearest step above it; none counts as inactive.
        for (int r2 = r - 1; r2 >= 1; --r2)
            if (EstEtape(g.Case(p, k, r2).Nature)) return EtapeActive(m, g.Case(p, k, r2).Numero);
        return false;
    }

    // A token put on a lower row moves again in the same pass; one sent by a jump to an earlier
    // cell waits for the next evolution.
    void Propager(int p, int c, int r, int hB) {
        const TCaseGrafcet& k = g.Case(p, c, r);
        TJeton& j = g.Jeton(p, c, r);
        if (!j.Jeton) return;
        if (EstEtape(k.Nature)) {
            // A step hands its token down, except above a convergence line, where the token waits
            // until every branch above that line is active.
            if (r >= GrafNbLignes || hB == 0 || !g.Case(p, c, r + 1).Convergence) {
                VersLeBas(p, c, r, hB, k.Numero);
                j.Jeton = 0;
            } else {
                bool toutes = true;
                ParcourirLigne(g, p, hB, r + 1, [&](int col) { toutes = toutes && BrancheActive(p, col, r); });
                if (toutes) {
                    // Only the line's first non-empty cell gets the token, so the joined branches
                    // go on as one.
                    for (int col = hB; col <= GrafNbColonnes; ++col)
                        if (g.Case(p, col, r + 1).Nature != GrafVide) {
                            Deposer(p, col, r + 1, k.Numero);
                            break;
                        }
                    j.Jeton = 0;
                }
            }
            Activer(k.Numero);
        } else if (k.Nature == Transition || k.Nature == VientDe || EstLien(k.Nature)) {
            // Arrows and links always pass; a transition needs its receptivity bit and an active
            // step at the place its token came from.
            const bool passe = k.Nature != Transition ||
                               (k.Numero < NbEtapes && m.Receptivites[k.Numero].Actif && EtapeActive(m, j.EtapeSource));
            if (!passe) return;
            j.Jeton = 0;
            // Only a transition is marked, and that mark later deactivates the step above it.
            if (k.Nature == Transition) j.Franchi = 1;
            VersLeBas(p, c, r, hB, j.EtapeSource);
        } else if (k.Nature == SautVers) {
            // A jump without a partner loses its token.
            j.Jeton = 0;
            const TSaut& s = g.Saut(p, c, r);
            if (s.SautPage != 0) Deposer(s.SautPage, s.SautColonne, s.SautLigne, j.EtapeSource);
        }
    }

    // A marked step is deactivated. A marked transition, jump or link passes the mark to the cell
    // above, or to each non-empty cell above its line, and a marked arrow passes it to its paired
    // jump. Because rows are walked downward, a mark set on the row above or on an earlier cell
    // waits for the next evolution.
    void Effacer(int p, int c, int r, int hC) {
        const TCaseGrafcet& k = g.Case(p, c, r);
        TJeton& j = g.Jeton(p, c, r);
        if (!j.Franchi) return;
        if (EstEtape(k.Nature)) {
            j.Franchi = 0;
            if (k.Numero < NbEtapes) m.Etapes[k.Numero].Actif = 0;
        } else if (k.Nature == Transition || k.Nature == SautVers || EstLien(k.Nature)) {
            j.Franchi = 0;
            if (r < 2) return;
            if (hC == 0) {
                g.Jeton(p, c, r - 1).Franchi = 1;
            } else {
                ParcourirLigne(g, p, hC, r, [&](int col) {
                    if (g.Case(p, col, r - 1).Nature != GrafVide) g.Jeton(p, col, r - 1).Franchi = 1;
                });
            }
        } else if (k.Nature == VientDe) {
            j.Franchi = 0;
            const TSaut& s = g.Saut(p, c, r);
            if (s.SautPage != 0) g.Jeton(s.SautPage, s.SautColonne, s.SautLigne).Franchi = 1;
        }
    }

    template <typename F>
    void Passe(F f) {
        for (int p = 1; p <= GrafNbPages; ++p) {
            if (!g.PageUtilisee[p - 1]) continue;
            int hC = 0, hB = 0;
            for (int r = 1; r <= GrafNbLignes; ++r)
                for (int c = 1; c <= GrafNbColonnes; ++c) {
                    SuivreLigne(g.Case(p, c, r), c, hC);
                    if (r < GrafNbLignes) SuivreLigne(g.Case(p, c, r + 1), c, hB);
                    f(p, c, r, hC, hB);
                }
        }
    }
};

}  // namespace

// Rebuilds every pairing. Each arrow first gets the step below it, then each jump takes the first
// free arrow, in page, row, column order, whose step is the jump's number, and each records the
// other's position. An arrow serves one jump only, so a second jump to the same step needs its own
// arrow.
bool ApparierSauts(Automate& a) {
    Grafcet& g = a.graf;
    for (int p = 1; p <= GrafNbPages; ++p)
        for (int r = 1; r <= GrafNbLignes; ++r)
            for (int c = 1; c <= GrafNbColonnes; ++c) {
                TSaut& s = g.Saut(p, c, r);
                s = TSaut{};
                if (g.Case(p, c, r).Nature == VientDe) s.EtapeCible = EtapeSousArrivee(g, p, c, r);
            }
    bool complet = true;
    for (int p = 1; p <= GrafNbPages; ++p)
        for (int r = 1; r <= GrafNbLignes; ++r)
            for (int c = 1; c <= GrafNbColonnes; ++c) {
                if (g.Case(p, c, r).Nature != SautVers) continue;
                bool apparie = false;
                for (int p2 = 1; p2 <= GrafNbPages && !apparie; ++p2)
                    for (int r2 = 1; r2 <= GrafNbLignes && !apparie; ++r2)
                        for (int c2 = 1; c2 <= GrafNbColonnes && !apparie; ++c2) {
                            TSaut& arrivee = g.Saut(p2, c2, r2);
                            if (g.Case(p2, c2, r2).Nature != VientDe || arrivee.SautPage != 0 ||
                                arrivee.EtapeCible == SansEtapeCible || arrivee.EtapeCible != g.Case(p, c, r).Numero)
                                continue;
                            TSaut& depart = g.Saut(p, c, r);
                            arrivee.SautPage = static_cast<std::uint8_t>(p);
                            arrivee.SautColonne = static_cast<std::uint8_t>(c);
                            arrivee.SautLigne = static_cast<std::uint8_t>(r);
                            depart.SautPage = static_cast<std::uint8_t>(p2);
                            depart.SautColonne = static_cast<std::uint8_t>(c2);
                            depart.SautLigne = static_cast<std::uint8_t>(r2);
                            apparie = true;
                        }
                complet = complet && apparie;
            }
    return complet;
}

// Steps and receptivities 0 to 50 are cleared along with every token and mark. With raz false,
// each initial step gets a token, activity and a start time, and the jumps are paired last.
void InitialiserGrafcet(Automate& a, bool raz) {
    Grafcet& g = a.graf;
    Memoire& m = a.mem;
    for (int n = 0; n <= 50; ++n) {
        m.Etapes[n].Actif = 0;
        m.Receptivites[n].Actif = 0;
        m.DebutEtape[n] = 0;
    }
    for (int p = 1; p <= GrafNbPages; ++p)
        for (int c = 1; c <= GrafNbColonnes; ++c)
            for (int r = 1; r <= GrafNbLignes; ++r) {
                TJeton& j = g.Jeton(p, c, r);
                j.Jeton = j.Franchi = 0;
                const TCaseGrafcet& k = g.Case(p, c, r);
                if (k.Nature != GrafVide) g.PageUtilisee[p - 1] = 1;
                if (k.Nature == EtapeInitiale && !raz && k.Numero < NbEtapes) {
                    j.Jeton = 1;
                    m.Etapes[k.Numero].Actif = 1;
                    m.DebutEtape[k.Numero] = HorlogeSecondes(*a.horloge);
                }
            }
    ApparierSauts(a);
}

// Every token moves before any mark is carried upward, so the marks set by this call's crossings
// start climbing in the same call.
void EvoluerGrafcet(Automate& a) {
    Evolution e{a, a.graf, a.mem};
    e.Passe([&](int p, int c, int r, int, int hB) { e.Propager(p, c, r, hB); });
    e.Passe([&](int p, int c, int r, int hC, int) { e.Effacer(p, c, r, hC); });
}

}  // namespace korvel
