/*
 * Solves the decoded Ladder stores once per scan and runs the scan cycle. Each section takes three
 * passes over the same pages: CalculPuissance spreads power from the left rail through conducting
 * cells and vertical links with row bit masks and precomputed link tables, EcrireBobines writes
 * each coil cell's state to its target bit, and EvaluerCellules recomputes the contact and block
 * cells from memory for the next scan's power. PreparerRun must precede the first scan, as it sets
 * initial cell states, clears memory and decodes the program. Cycle does nothing outside RUN, and
 * every scan ends in FinDeCycle.
 */
#include "runtime/Scan.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "runtime/Evolution.h"

namespace korvel {

namespace {

// The store's enum value, 0 to 2, indexes decode.stores and mem.Puissance.
int IndexMagasin(Magasin m) { return static_cast<int>(m); }

// The section's decoded store, decoded again first when a store changed.
const StoreDecode& Decode(Automate& a, int section) {
    if (!a.decode.aJour) DecoderProgramme(a);
    return a.decode.stores[IndexMagasin(MagasinDe(section))];
}

// The cell lies at a byte offset from the start of the page, taken from the decoded program; that
// offset must be the one of a TCaseLadder inside this page.
TCaseLadder& CaseA(TPageLadder& page, std::uint16_t octet) {
    return *reinterpret_cast<TCaseLadder*>(reinterpret_cast<char*>(&page) + octet);
}

// Power spread along the vertical links of one node column, over 5-bit row
// masks (bit y - 1 for row y), by links mask and powered rows: down the
// links from above, and up the links from below.
struct TablesLiens {
    // Indexed [links][powered rows], 32 covering every 5-bit mask.
    std::array<std::array<std::uint8_t, 32>, 32> descente{}, montee{};
};

// Four spreading steps cover five rows. Example for descente with links 0b00110 and row 1 powered
// (0b00001): the first step adds row 2 (0b00011), the second adds row 3 (0b00111), and no more
// follows because bit 3 of the links is clear.
constexpr TablesLiens CalculerTablesLiens() {
    TablesLiens t;
    for (unsigned liens = 0; liens < 32; ++liens)
        for (unsigned a = 0; a < 32; ++a) {
            unsigned d = a, m = a;
            for (int k = 1; k < NbLignes; ++k) {
                d |= (d << 1) & liens;
                m |= (m >> 1) & liens;
            }
            t.descente[liens][a] = static_cast<std::uint8_t>(d);
            t.montee[liens][a] = static_cast<std::uint8_t>(m);
        }
    return t;
}

constexpr TablesLiens Liens = CalculerTablesLiens();

// The power flow of one page, column after column: the left column's power
// through the conducting cells, down the links, then the injected power, then
// up the links; the coil cells take their node's power.
void FluxPuissance(TPageLadder& page, PagePuissance& pp, const PageDecodee& d) {
    for (int y = 1; y <= NbLignes; ++y) pp[1][y].Alim = 1;  // the left rail
    unsigned gauche = 0x1F;
    for (int x = 2; x <= NbColonnes; ++x) {
        // Node column x is fed from node column x - 1 through the cells of grid column x - 1, held
        // at Cases[x - 2]; the cells of column 10 therefore never conduct.
        const auto& cases = page.Cases[x - 2];
        unsigned conduit = 0;
        for (int y = 0; y < NbLignes; ++y) conduit |= static_cast<unsigned>(cases[y].Etat != 0) << y;
        auto& col = pp[x];
        unsigned a = Liens.descente[d.haut[x]][gauche & conduit];
        // Block outputs inject only into columns whose bit is set in colonnesInjectees, which
        // skips this row loop everywhere else.
        if (d.colonnesInjectees >> x & 1u)
            for (int y = 0; y < NbLignes; ++y) a |= static_cast<unsigned>(col[y + 1].Injecte != 0) << y;
        a = Liens.montee[d.bas[x]][a];
        for (int y = 0; y < NbLignes; ++y) col[y + 1].Alim = a >> y & 1u;
        gauche = a;
    }
    // The power reaching node column 10 becomes the state of column 10's cells.
    for (int y = 0; y < NbLignes; ++y) page.Cases[NbColonnes - 1][y].Etat = gauche >> y & 1u;
}

// Keeps the low 32 bits as a signed value: 2147483647 + 1 gives -2147483648.
std::int32_t Enveloppe(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// ---- timers ----

void EvaluerTempo(Automate& a, TPageLadder& page, const PagePuissance& pp, const Instruction& i) {
    // The head row's power validates the timer and the next row's power controls it: both powered
    // starts or resumes it, validation alone pauses it with the elapsed count kept in Valeur, and
    // no validation resets it. Example: started at 1000 and paused at 1020, Valeur holds 20;
    // resumed at 1100, Debut becomes 1080 and the count goes on from 20.
    const int x = i.x, y = i.y;
    TCaseLadder& tete = page.Case(x, y);
    Memoire& m = a.mem;
    TTempo& t = m.Tempos[i.n];
    // A head on the last row has no second cell, and etatSeconde then writes nothing.
    TCaseLadder* seconde = y < NbLignes ? &page.Case(x, y + 1) : nullptr;
    const auto etatSeconde = [&](std::uint8_t e) {
        if (seconde) seconde->Etat = e;
    };
    const bool validation = pp[x][y].Alim, controle = pp[x][y + 1].Alim;
    // The scan's clock sample, counted in this timer's base units.
    const std::int32_t maintenant = CompteBase(EchantillonHorloge(a), m.ParamTempos[i.n].Base);
    if (validation && controle) {
        if (t.Valeur > 0) {
            t.EnCours = 1;
            t.Debut = maintenant - t.Valeur;
            t.Valeur = 0;
            t.Marche = 1;
            etatSeconde(1);
        } else if (!t.EnCours) {
            t.EnCours = 1;
            t.Debut = maintenant;
            t.Valeur = 0;
            t.Marche = 1;
            etatSeconde(1);
        }
    } else if (validation) {
        if (t.EnCours) {
            t.EnCours = 0;
            t.Valeur = maintenant - t.Debut;
            etatSeconde(0);
            tete.Etat = 0;
            t.Marche = 0;
        }
    } else {
        t = TTempo{};
        tete.Etat = 0;
        etatSeconde(0);
    }
    if (t.EnCours) {
        const std::int32_t ecoule = maintenant - t.Debut;
        // Done when the preset is reached, when the count went backwards, or on the first scan.
        // Example: preset 50 and Debut 1000 are done at 1050.
        if (ecoule >= tete.Preset || ecoule < 0 || m.PremierCycle) {
            tete.Etat = 1;
            etatSeconde(0);
            t.Debut = 100;
            t.Valeur = 0;
            t.Fini = 1;
            t.Marche = 0;
            t.PresetAtteint = tete.Preset;
        }
    }
}

// ---- counters ----

void EvaluerCompteur(Automate& a, TPageLadder& page, PagePuissance& pp, const Instruction& i) {
    // The block's rows are reset, preset, count up and count down in that order; i.j is this
    // cell's row within the block, so yTete is the head row, whose Preset is used when i.tete is
    // set and the counter's parameter otherwise. R and P act only while powered and not already at
    // 0 or the preset; the counts act once per rise of their input, since FrontHaut and FrontBas
    // remember the previous power.
    const int x = i.x, y = i.y;
    Memoire& m = a.mem;
    TCompteur& k = m.Compteurs[i.n];
    const int yTete = y - i.j;
    const std::int32_t preset = i.tete ? page.Case(x, yTete).Preset : m.ParamCompteurs[i.n].Preset;
    // Outputs E, D, F power the nodes right of the block's first three rows.
    const auto sortie = [&](int rang, bool v) {
        const int ys = yTete + rang;
        // Rank 0 is E (Vide), 1 is D (Fini), 2 is F (Plein); rows off the grid, or a block in
        // column 10, inject nothing.
        if (x + 1 <= NbColonnes && ys >= 1 && ys <= NbLignes) pp[x + 1][ys].Injecte = v;
    };
    const bool entree = pp[x][y].Alim;
    switch (CompteurR + i.j) {
        case CompteurR:
            if (entree && k.Valeur != 0) {
                k.Valeur = 0;
                k.Fini = k.Vide = k.Plein = 0;
                sortie(0, false), sortie(1, false), sortie(2, false);
            }
            break;
        case CompteurP:
            if (entree && k.Valeur != preset) {
                k.Valeur = preset;
                k.Fini = 1;
                k.Vide = k.Plein = 0;
                sortie(0, false), sortie(1, true), sortie(2, false);
            }
            break;
        case CompteurCU:
            if (!entree) {
                k.FrontHaut = 0;
            } else if (!k.FrontHaut) {
                k.FrontHaut = 1;
                // Example: 9998 rises to 9999 and sets Plein and F; the next rise gives 10000,
                // clears Plein and F, is compared with the preset, and only then wraps to 0.
                k.Valeur = Enveloppe(static_cast<std::int64_t>(k.Valeur) + 1);
                k.Fini = k.Valeur == preset;
                sortie(1, k.Fini);
                if (k.Valeur == 9999) {
                    k.Plein = 1;
                    sortie(2, true);
                } else {
                    k.Plein = k.Vide = 0;
                    sortie(2, false);
                }
                if (k.Valeur >= 10000) k.Valeur = 0;
            }
            break;
        default:  // count down
            if (!entree) {
                k.FrontBas = 0;
            } else if (!k.FrontBas) {
                k.FrontBas = 1;
                // Down from 0 gives -1, which is compared with the preset before it wraps to 9999
                // and sets Vide and E.
                k.Valeur = Enveloppe(static_cast<std::int64_t>(k.Valeur) - 1);
                k.Fini = k.Valeur == preset;
                sortie(1, k.Fini);
                if (k.Valeur < 0) k.Valeur = 9999;
                if (k.Valeur == 9999) {
                    k.Vide = 1;
                    sortie(0, true);
                } else {
                    k.Vide = k.Plein = 0;
                    sortie(0, false);
                }
            }
            break;
    }
}

// ---- compare and operate ----

using Op = EquationDecodee::Op;

void EvaluerComparaison(Automate& a, TCaseLadder& c, const EquationDecodee& e) {
    // Evaluated whatever the power at the cell; the result is its Etat for the next scan's flow.
    const std::int32_t va = LireValeur(a, e.a), vb = LireValeur(a, e.b);
    switch (e.comparaison) {
        case Op::InfEgal: c.Etat = va <= vb; break;
        case Op::SupEgal: c.Etat = va >= vb; break;
        case Op::Egal: c.Etat = va == vb; break;
        case Op::Sup: c.Etat = va > vb; break;
        case Op::Inf: c.Etat = va < vb; break;
        case Op::Diff: c.Etat = va != vb; break;
        default: break;  // any other operator leaves the state
    }
}

// Rotates of the 16-bit value through the carry SY17, as the controller does them.
std::int32_t Rotation(Memoire& m, std::int32_t b, bool gauche, int k) {
    // SY17 is cleared once and never inside the loop, so after the first bit carried out each
    // later step brings a 1 in. Example: left by 1 from 0x0081 sets SY17 from bit 7 and gives
    // 0x0103; right by 1 from 0x0001 gives 0x0080.
    std::uint32_t w = static_cast<std::uint32_t>(b) & 0xFFFFu;
    m.BitsSysteme[17] = 0;
    for (int i = 0; i < k; ++i) {
        if (gauche) {
            if (w & 0x80u) m.BitsSysteme[17] = 1;
            w = (w * 2) & 0xFFFFu;
            if (m.BitsSysteme[17]) w = (w + 1) & 0xFFFFu;
        } else {
            if (w & 1u) m.BitsSysteme[17] = 1;
            w /= 2;
            if (m.BitsSysteme[17]) w |= 128u;
        }
    }
    return static_cast<std::int32_t>(w);
}

// Writes a result as a bit string into outputs or internal bits.
void EcrireChaine(std::uint8_t* bits, int nb, std::int32_t debut, std::int32_t longueur, std::int32_t r) {
    // Takes the low 16 bits of r, least significant first, one per target: debut 4, length 3 and r
    // 5 set bits 4 and 6 and clear bit 5. Targets outside 0 to nb - 1 are skipped, and lengths
    // past 16 write zeros.
    std::uint32_t v = static_cast<std::uint32_t>(r) & 0xFFFFu;
    for (std::int32_t i = 0; i < longueur; ++i) {
        const std::int64_t cible = std::int64_t{debut} + i;
        if (cible >= 0 && cible < nb) bits[cible] = v & 1u;
        v >>= 1;
    }
}

void EcrireDestination(Automate& a, const EquationDecodee& e, std::int32_t r) {
    Memoire& m = a.mem;
    switch (e.dest) {
        case EquationDecodee::Dest::Rien: break;
        case EquationDecodee::Dest::Mot: m.Mots[e.debut] = r; break;
        case EquationDecodee::Dest::MotSortie:
            m.MotsSortie[e.debut] = r;
            // With RecopieMotsSortie the same value also appears as the input word.
            if (a.RecopieMotsSortie) m.MotsEntree[e.debut] = r;
            break;
        case EquationDecodee::Dest::BitsInternes:
            EcrireChaine(m.BitsInternes.data(), NbBitsInternes, e.debut, e.longueur, r);
            break;
        case EquationDecodee::Dest::Sorties: EcrireChaine(m.Sorties.data(), NbSorties, e.debut, e.longueur, r); break;
    }
}

void EvaluerOperation(Automate& a, const EquationDecodee& e) {
    // Values are read as 64 bits so sums, differences and products are exact before Enveloppe
    // wraps them: 2000000000 + 2000000000 gives -294967296.
    const std::int64_t va = LireValeur(a, e.a), vb = LireValeur(a, e.b);
    std::int32_t r;
    switch (e.operation) {
        case Op::Copie: r = static_cast<std::int32_t>(va); break;
        case Op::Plus: r = Enveloppe(va + vb); break;
        case Op::Moins: r = Enveloppe(va - vb); break;
        case Op::Fois: r = Enveloppe(va * vb); break;
        case Op::Divise:
            if (vb == 0) return;  // no result: the destination keeps its value
            r = Enveloppe(va / vb);
            break;
        case Op::Et: r = static_cast<std::int32_t>(va & vb); break;
        case Op::Ou: r = static_cast<std::int32_t>(va | vb); break;
        case Op::OuX: r = static_cast<std::int32_t>(va ^ vb); break;
        case Op::Cpl: r = static_cast<std::int32_t>(~vb); break;
        case Op::RotationGauche:
        case Op::RotationDroite:
            r = Rotation(a.mem, static_cast<std::int32_t>(vb), e.operation == Op::RotationGauche, e.rotations);
            break;
        default: return;  // unknown operator: no write
    }
    EcrireDestination(a, e, r);
}

// ---- the other cells ----

// Timers, counters, compare and operate blocks and system bits, away from the contacts' loop.
void ExecuterBloc(Automate& a, TPageLadder& page, PagePuissance& pp, const Instruction& i, TCaseLadder& c) {
    switch (i.code) {
        // A system contact conducts when the bit differs from ferme, so a closed contact conducts
        // on 0.
        case Code::ContactSysteme: c.Etat = BitSysteme(a.mem, EchantillonHorloge(a), i.n) != i.ferme; break;
        case Code::Echantillon: EchantillonHorloge(a); break;
        case Code::ContactSY5: {
            // A square wave of 100 ms half-period kept by the cell itself: it
            // toggles whenever the tenths digit changes. A closed contact
            // starts conducting, so it shows the same wave inverted.
            const std::int32_t dixiemes = EchantillonHorloge(a).centieme / 10;
            // Preset serves as the cell's memory of the last tenths value.
            if (dixiemes != c.Preset) {
                c.Etat = !c.Etat;
                c.Preset = dixiemes;
            }
            break;
        }
        case Code::Tempo: EvaluerTempo(a, page, pp, i); break;
        case Code::Compteur: EvaluerCompteur(a, page, pp, i); break;
        case Code::Comparaison: EvaluerComparaison(a, c, a.decode.equations[i.n]); break;
        case Code::Operation:
            // An operation writes only while its node is powered.
            if (pp[i.x][i.y].Alim) EvaluerOperation(a, a.decode.equations[i.n]);
            break;
        default: break;
    }
}

}  // namespace

// Pages 1 to nbPages of the decoded store are solved; Puissance is indexed by store and by the
// 1-based page number.
void CalculPuissance(Automate& a, int section) {
    const StoreDecode& d = Decode(a, section);
    TProgLadder& store = a.progs.Store(MagasinDe(section));
    for (int p = 1; p <= d.nbPages; ++p) {
        PagePuissance& pp = a.mem.Puissance[IndexMagasin(MagasinDe(section))][p];
        TPageLadder& page = store.Page(p);
        const PageDecodee& dp = d.pages[p - 1];
        // A step page is powered only while its step is active.
        if (section == 3 && (dp.etape < 0 || !a.mem.Etapes[dp.etape].Actif)) {
            // Without its step, every node and the column 10 cells are set off instead of being
            // solved.
            for (auto& colonne : pp)
                for (Noeud& noeud : colonne) noeud.Alim = 0;
            for (int y = 1; y <= NbLignes; ++y) page.Case(NbColonnes, y).Etat = 0;
            continue;
        }
        FluxPuissance(page, pp, dp);
    }
}

// Each coil reads the state CalculPuissance just left in its cell: an inverse coil writes the
// negation, set and reset coils write only while powered so the bit otherwise keeps its value, and
// other coils copy the state.
void EcrireBobines(Automate& a, int section) {
    const StoreDecode& d = Decode(a, section);
    TProgLadder& store = a.progs.Store(MagasinDe(section));
    for (int p = 1; p <= d.nbPages; ++p) {
        TPageLadder& page = store.Page(p);
        const PageDecodee& dp = d.pages[p - 1];
        for (int b = 0; b < dp.nbBobines; ++b) {
            const BobineDecodee& bobine = dp.bobines[b];
            const bool e = CaseA(page, bobine.cellule).Etat;
            switch (bobine.type) {
                case BobineInverse: EcrireBit(a, bobine.cible, !e); break;
                case BobineSet:
                    if (e) EcrireBit(a, bobine.cible, true);
                    break;
                case BobineReset:
                    if (e) EcrireBit(a, bobine.cible, false);
                    break;
                default: EcrireBit(a, bobine.cible, e); break;  // coil and transition coil
            }
        }
    }
}

void EvaluerCellules(Automate& a, int section) {
    const StoreDecode& d = Decode(a, section);
    TProgLadder& store = a.progs.Store(MagasinDe(section));
    for (int p = 1; p <= d.nbPages; ++p) {
        TPageLadder& page = store.Page(p);
        PagePuissance& pp = a.mem.Puissance[IndexMagasin(MagasinDe(section))][p];
        const PageDecodee& dp = d.pages[p - 1];
        // A contact shows the bit it reads, inverted when normally closed.
        const auto* memoire = reinterpret_cast<const std::uint8_t*>(&a.mem);
        for (int k = dp.debut; k < dp.fin; ++k) {
            const Instruction& i = d.instructions[k];
            TCaseLadder& c = CaseA(page, i.cellule);
            switch (i.code) {
                case Code::ContactOctet: c.Etat = (memoire[i.octet] != 0) != i.ferme; break;
                case Code::ContactMot: {
                    std::uint32_t mot;
                    // A word contact copies the 32-bit word at its offset and tests bit j.
                    std::memcpy(&mot, memoire + i.octet, sizeof mot);
                    c.Etat = ((mot >> i.j) & 1u) != i.ferme;
                    break;
                }
                // Reads as a bit that is always 0, so the state is just ferme.
                case Code::ContactZero: c.Etat = i.ferme; break;
                default: ExecuterBloc(a, page, pp, i, c); break;
            }
        }
    }
}

// Coils use the power computed from the cell states of the previous pass, so a bit read by a
// contact reaches the coils in the next scan's power flow.
void ResoudreSection(Automate& a, int section) {
    CalculPuissance(a, section);
    EcrireBobines(a, section);
    EvaluerCellules(a, section);
}

namespace {

void PreparerStore(TProgLadder& store) {
    // Closed contacts, horizontal links, inverse coils and comparison continuation cells start
    // with state 1 and every other cell with 0, so the first scan's power flow goes through them
    // before any evaluation.
    for (TPageLadder& page : store.Pages)
        for (auto& colonne : page.Cases)
            for (TCaseLadder& c : colonne)
                c.Etat = c.Type == ContactFerme || c.Type == LiaisonH || c.Type == BobineInverse ||
                         c.Type == ComparaisonSuite;
}

}  // namespace

void PreparerRun(Automate& a, bool grafcet) {
    if (grafcet) a.mem.GrafcetFige = false;
    a.NbPagesScan[0] = DernierePage(a.progs.ProgMaitre);
    PreparerStore(a.progs.ProgMaitre);
    // Step and receptivity stores are counted and prepared only when a chart is used.
    if (a.mem.AvecGrafcet) {
        a.NbPagesScan[1] = DernierePage(a.progs.ProgEtapes);
        a.NbPagesScan[2] = DernierePage(a.progs.ProgRecept);
        PreparerStore(a.progs.ProgEtapes);
        PreparerStore(a.progs.ProgRecept);
    }
    RazMemoire(a.mem);
    DecoderProgramme(a);
    a.IndicateurScan = 1;
    a.NumeroCycle = 0;
}

namespace {

// The end of every scan: the box's exchange, the process objects' step, then
// the first-scan flag cleared.
void FinDeCycle(Automate& a) {
    if (a.mem.LiaisonPort && a.port) EchangerPort(a, *a.port);
    if (a.partieOperative) a.partieOperative->Pas();
    a.mem.PremierCycle = false;
    ++a.NumeroCycle;
}

}  // namespace

void CycleLadder(Automate& a) {
    a.mem.RafraichirHorloge = true;
    ResoudreSection(a, 1);
    FinDeCycle(a);
}

void CycleGrafcet(Automate& a) {
    a.mem.RafraichirHorloge = true;
    // IndicateurScan counts 1 to 10 and starts again.
    a.IndicateurScan = a.IndicateurScan >= 10 ? 1 : a.IndicateurScan + 1;
    // A frozen chart keeps its steps, but its three stores are still solved: step actions first,
    // then receptivities, then the main store.
    if (!a.mem.GrafcetFige) EvoluerGrafcet(a);
    ResoudreSection(a, 3);
    ResoudreSection(a, 4);
    ResoudreSection(a, 1);
    FinDeCycle(a);
}

void Cycle(Automate& a) {
    if (!a.mem.EnRun) return;
    if (a.mem.AvecGrafcet) CycleGrafcet(a);
    else CycleLadder(a);
}

}  // namespace korvel
