#include "runtime/Scan.h"

#include <cstdint>
#include <limits>

#include "runtime/Evolution.h"

namespace korvel {

namespace {

int IndexMagasin(Magasin m) { return static_cast<int>(m); }

int NbPages(const Automate& a, int section) {
    const int n = a.NbPagesScan[IndexMagasin(MagasinDe(section))];
    return n < 1 ? 1 : n > NbPagesMax ? NbPagesMax : n;
}

// A step page is powered only while its step ("X" + number) is active.
bool PageEtapeActive(const Memoire& m, const TPageLadder& page) {
    const std::string_view label = page.Label.vue();
    if (label.empty()) return false;
    const std::int64_t n = ValeurDecimale(label.substr(1));
    return n < NbEtapes && m.Etapes[n].Actif;
}

void FluxPuissance(TPageLadder& page, PagePuissance& pp) {
    for (int y = 1; y <= NbLignes; ++y) pp[1][y].Alim = 1;  // the left rail
    for (int x = 2; x <= NbColonnes; ++x) {
        auto& col = pp[x];
        const auto& gauche = pp[x - 1];
        const auto& cases = page.Cases[x - 2];
        const auto expression = [&](int y) -> std::uint8_t {
            const TCaseLadder& c = cases[y - 1];
            const bool l = x == 2 || gauche[y].Alim;
            return (l && c.Etat) || (col[y - 1].Alim && c.LiaisonHaut) || (col[y + 1].Alim && c.LiaisonBas);
        };
        for (int y = 1; y <= NbLignes; ++y) col[y].Alim = expression(y);
        for (int y = NbLignes; y >= 1; --y) {
            col[y].Alim = expression(y) || col[y].Injecte;
            if (x == NbColonnes) page.Case(NbColonnes, y).Etat = col[y].Alim;
        }
    }
}

std::int32_t Enveloppe(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

bool Egal(std::string_view a, std::string_view b) { return a == b; }

// ---- contacts ----

// Bit j of a word, j being the number after the operand's comma.
bool BitDeMot(std::int32_t mot, std::string_view operande) {
    const auto virgule = operande.find(',');
    if (virgule == std::string_view::npos) return false;
    const std::int64_t j = ValeurDecimale(operande.substr(virgule + 1));
    return j < 32 && ((static_cast<std::uint32_t>(mot) >> j) & 1u);
}

// ---- timers ----

void EvaluerTempo(Automate& a, TPageLadder& page, const PagePuissance& pp, int x, int y) {
    TCaseLadder& tete = page.Case(x, y);
    if (tete.Numero >= NbTempos) return;
    Memoire& m = a.mem;
    TTempo& t = m.Tempos[tete.Numero];
    TCaseLadder* seconde = y < NbLignes ? &page.Case(x, y + 1) : nullptr;
    const auto etatSeconde = [&](std::uint8_t e) {
        if (seconde) seconde->Etat = e;
    };
    const bool validation = pp[x][y].Alim, controle = pp[x][y + 1].Alim;
    const std::int32_t maintenant = CompteBase(EchantillonHorloge(a), m.ParamTempos[tete.Numero].Base);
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

void EvaluerCompteur(Automate& a, TPageLadder& page, PagePuissance& pp, int x, int y) {
    TCaseLadder& c = page.Case(x, y);
    if (c.Numero >= NbCompteurs) return;
    Memoire& m = a.mem;
    TCompteur& k = m.Compteurs[c.Numero];
    const int yTete = y - (c.Type - CompteurR);
    const bool teteValide = yTete >= 1 && page.Case(x, yTete).Type == CompteurR;
    const std::int32_t preset = teteValide ? page.Case(x, yTete).Preset : m.ParamCompteurs[c.Numero].Preset;
    // Outputs E, D, F power the nodes right of the block's first three rows.
    const auto sortie = [&](int rang, bool v) {
        const int ys = yTete + rang;
        if (x + 1 <= NbColonnes && ys >= 1 && ys <= NbLignes) pp[x + 1][ys].Injecte = v;
    };
    const bool entree = pp[x][y].Alim;
    switch (c.Type) {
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
        case CompteurCD:
            if (!entree) {
                k.FrontBas = 0;
            } else if (!k.FrontBas) {
                k.FrontBas = 1;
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
        default: break;
    }
}

// ---- compare and operate ----

void EvaluerComparaison(Automate& a, TCaseLadder& c) {
    if (c.Numero >= NbEquations) return;
    const TEquation& e = a.mem.Equations[c.Numero];
    const std::int32_t va = LireValeur(a, e.Operande1.vue()), vb = LireValeur(a, e.Operande2.vue());
    const std::string_view op = e.Operateur.vue();
    if (Egal(op, "<=")) c.Etat = va <= vb;
    else if (Egal(op, ">=")) c.Etat = va >= vb;
    else if (Egal(op, "=")) c.Etat = va == vb;
    else if (Egal(op, ">")) c.Etat = va > vb;
    else if (Egal(op, "<")) c.Etat = va < vb;
    else if (Egal(op, "<>")) c.Etat = va != vb;
}

// Rotates of the 16-bit value through the carry SY17, as the controller does them.
std::int32_t Rotation(Memoire& m, std::int32_t b, std::string_view op) {
    const bool gauche = op[1] == 'L';
    // The count has one or two digits; a longer one from a damaged file must not stall the scan.
    const std::int64_t k = op.size() > 3 ? ValeurDecimale(op.substr(3, 2)) : 0;
    std::uint32_t w = static_cast<std::uint32_t>(b) & 0xFFFFu;
    m.BitsSysteme[17] = 0;
    for (std::int64_t i = 0; i < k; ++i) {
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
void EcrireChaine(std::uint8_t* bits, int nb, std::int64_t debut, std::int64_t longueur, std::int32_t r) {
    std::uint32_t v = static_cast<std::uint32_t>(r) & 0xFFFFu;
    for (std::int64_t i = 0; i < longueur && i < 64; ++i) {
        const std::int64_t cible = debut + i;
        if (cible >= 0 && cible < nb) bits[cible] = v & 1u;
        v >>= 1;
    }
}

void EcrireDestination(Automate& a, std::string_view d, std::int32_t r) {
    if (d.empty()) return;
    Memoire& m = a.mem;
    if (d.size() > 1 && d[1] == 'W') {
        if (d.size() >= 5 && d[4] >= '0' && d[4] < '0' + NbMotsES) {
            const int n = d[4] - '0';
            m.MotsSortie[n] = r;
            if (a.RecopieMotsSortie) m.MotsEntree[n] = r;
        }
    } else if (d[0] == 'W') {
        const std::int64_t n = ValeurDecimale(d.substr(1));
        if (n < NbMots) m.Mots[n] = r;
    } else if (d[0] == 'B') {
        const ChaineBits c = DecouperChaineBits(d);
        EcrireChaine(m.BitsInternes.data(), NbBitsInternes, c.premier, c.longueur, r);
    } else if (d[0] == 'O') {
        const ChaineBits c = DecouperChaineBits(d);
        if (c.premier == 0) EcrireChaine(m.Sorties.data(), NbSorties, c.second, c.longueur, r);
    }
}

void EvaluerOperation(Automate& a, const TCaseLadder& c) {
    if (c.Numero >= NbEquations) return;
    const TEquation& e = a.mem.Equations[c.Numero];
    const std::int64_t va = LireValeur(a, e.Operande1.vue()), vb = LireValeur(a, e.Operande2.vue());
    const std::string_view op = e.Operateur.vue();
    std::int32_t r;
    if (op.empty()) r = static_cast<std::int32_t>(va);
    else if (Egal(op, "+")) r = Enveloppe(va + vb);
    else if (Egal(op, "-")) r = Enveloppe(va - vb);
    else if (Egal(op, "*")) r = Enveloppe(va * vb);
    else if (Egal(op, "/")) {
        if (vb == 0) return;  // no result: the destination keeps its value
        r = Enveloppe(va / vb);
    } else if (Egal(op, "AND")) r = static_cast<std::int32_t>(va & vb);
    else if (Egal(op, "OR")) r = static_cast<std::int32_t>(va | vb);
    else if (Egal(op, "XOR")) r = static_cast<std::int32_t>(va ^ vb);
    else if (Egal(op, "CPL")) r = static_cast<std::int32_t>(~vb);
    else if (op.size() >= 3 && op[0] == 'S' && (op[1] == 'L' || op[1] == 'R') && op[2] == 'C')
        r = Rotation(a.mem, static_cast<std::int32_t>(vb), op);
    else return;  // unknown operator: no write
    EcrireDestination(a, e.Destination.vue(), r);
}

void EvaluerCase(Automate& a, TPageLadder& page, PagePuissance& pp, int x, int y) {
    TCaseLadder& c = page.Case(x, y);
    if (c.Type == CaseVide || c.Type == LiaisonH) return;
    const std::string_view op = c.Operande.vue();
    if (op.empty()) return;
    const bool contact = c.Type == ContactOuvert || c.Type == ContactFerme;
    const Memoire& m = a.mem;
    const char dernier = op.back();
    bool e = false;
    switch (op[0]) {
        case 'I': e = c.Numero < NbEntrees && m.Entrees[c.Numero].Etat; break;
        case 'O': e = c.Numero < NbSorties && m.Sorties[c.Numero]; break;
        case 'B': e = c.Numero < NbBitsInternes && m.BitsInternes[c.Numero]; break;
        case 'X': e = c.Numero < NbEtapes && m.Etapes[c.Numero].Actif; break;
        case 'W':
            if (contact) {
                const std::int64_t i = ValeurDecimale(op.substr(1));
                e = i < NbMots && BitDeMot(m.Mots[i], op);
            } else if (c.Type == Comparaison) {
                EvaluerComparaison(a, c);
                return;
            }
            break;
        case 'C':
            if (op.size() > 1 && op[1] == 'W') {
                const std::int64_t i = ValeurDecimale(op.substr(2));
                e = i < NbMotsConstants && BitDeMot(m.MotsConstants[i], op);
            } else if (dernier == 'D' || dernier == 'E' || dernier == 'F') {
                if (c.Numero < NbCompteurs) {
                    const TCompteur& k = m.Compteurs[c.Numero];
                    e = dernier == 'D' ? k.Fini : dernier == 'E' ? k.Vide : k.Plein;
                }
            } else {
                if (c.Type >= CompteurR && c.Type <= CompteurCD) EvaluerCompteur(a, page, pp, x, y);
                return;
            }
            break;
        case 'T':
            if (dernier == 'D' || dernier == 'R') {
                if (c.Numero < NbTempos) e = dernier == 'D' ? m.Tempos[c.Numero].Fini : m.Tempos[c.Numero].Marche;
            } else {
                if (c.Type == TempoTete) EvaluerTempo(a, page, pp, x, y);
                return;
            }
            break;
        case 'S':
            if (c.Numero == 5) {
                // A square wave of 100 ms half-period kept by the cell itself: it
                // toggles whenever the tenths digit changes. A closed contact
                // starts conducting, so it shows the same wave inverted.
                if (contact) {
                    const std::int32_t dixiemes = EchantillonHorloge(a).centieme / 10;
                    if (dixiemes != c.Preset) {
                        c.Etat = !c.Etat;
                        c.Preset = dixiemes;
                    }
                }
                return;
            }
            e = BitSysteme(a.mem, EchantillonHorloge(a), c.Numero);
            break;
        case 'P':
            if (c.Type == Operation && pp[x][y].Alim) EvaluerOperation(a, c);
            return;
        default: return;
    }
    if (contact) c.Etat = c.Type == ContactOuvert ? e : !e;
}

}  // namespace

void CalculPuissance(Automate& a, int section) {
    TProgLadder& store = a.progs.Store(MagasinDe(section));
    const int n = NbPages(a, section);
    for (int p = 1; p <= n; ++p) {
        PagePuissance& pp = a.mem.Puissance[IndexMagasin(MagasinDe(section))][p];
        for (auto& colonne : pp)
            for (Noeud& noeud : colonne) noeud.Alim = 0;
        TPageLadder& page = store.Page(p);
        if (section == 3 && !PageEtapeActive(a.mem, page)) {
            for (int y = 1; y <= NbLignes; ++y) page.Case(NbColonnes, y).Etat = 0;
            continue;
        }
        FluxPuissance(page, pp);
    }
}

void EcrireBobines(Automate& a, int section) {
    TProgLadder& store = a.progs.Store(MagasinDe(section));
    const int n = NbPages(a, section);
    for (int p = 1; p <= n; ++p) {
        TPageLadder& page = store.Page(p);
        for (int y = 1; y <= NbLignes; ++y) {
            const TCaseLadder& c = page.Case(NbColonnes, y);
            const bool e = c.Etat;
            switch (c.Type) {
                case Bobine:
                case BobineTransition: EcrireBit(a, c.Operande.vue(), c.Numero, e); break;
                case BobineInverse: EcrireBit(a, c.Operande.vue(), c.Numero, !e); break;
                case BobineSet:
                    if (e) EcrireBit(a, c.Operande.vue(), c.Numero, true);
                    break;
                case BobineReset:
                    if (e) EcrireBit(a, c.Operande.vue(), c.Numero, false);
                    break;
                default: break;
            }
        }
    }
}

void EvaluerCellules(Automate& a, int section) {
    TProgLadder& store = a.progs.Store(MagasinDe(section));
    const int n = NbPages(a, section);
    for (int p = 1; p <= n; ++p) {
        TPageLadder& page = store.Page(p);
        PagePuissance& pp = a.mem.Puissance[IndexMagasin(MagasinDe(section))][p];
        for (int x = 1; x < NbColonnes; ++x)
            for (int y = 1; y <= NbLignes; ++y) EvaluerCase(a, page, pp, x, y);
    }
}

void ResoudreSection(Automate& a, int section) {
    CalculPuissance(a, section);
    EcrireBobines(a, section);
    EvaluerCellules(a, section);
}

namespace {

void PreparerStore(TProgLadder& store) {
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
    if (a.mem.AvecGrafcet) {
        a.NbPagesScan[1] = DernierePage(a.progs.ProgEtapes);
        a.NbPagesScan[2] = DernierePage(a.progs.ProgRecept);
        PreparerStore(a.progs.ProgEtapes);
        PreparerStore(a.progs.ProgRecept);
    }
    RazMemoire(a.mem);
    a.IndicateurScan = 1;
}

namespace {

// The end of every scan: the box's exchange, the process objects' step, then
// the first-scan flag cleared.
void FinDeCycle(Automate& a) {
    if (a.mem.LiaisonPort && a.port) EchangerPort(a, *a.port);
    if (a.partieOperative) a.partieOperative->Pas();
    a.mem.PremierCycle = false;
}

}  // namespace

void CycleLadder(Automate& a) {
    a.mem.RafraichirHorloge = true;
    ResoudreSection(a, 1);
    FinDeCycle(a);
}

void CycleGrafcet(Automate& a) {
    a.mem.RafraichirHorloge = true;
    a.IndicateurScan = a.IndicateurScan >= 10 ? 1 : a.IndicateurScan + 1;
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
