/*
 * Edits the chart held in the automaton. Free functions check how many branches a line may join,
 * hand out step and transition numbers, and create or clear the Ladder page each step or
 * transition owns. EditeurGrafcet turns toolbar, popup and mouse input into calls on those
 * functions. The Utilise bits in mem.Etapes and mem.Receptivites record which numbers the chart
 * holds; placing, removing, renumbering and dragging a step or transition update them, and
 * ReconstruireNumeros rebuilds them from the cells, which Entrer does first. EtapeSuivante and
 * ReceptSuivante carry the proposed numbers between calls, and the editor refuses commands and
 * drags while the automaton runs.
 */
#include "grafcet/Edition.h"

#include <algorithm>
#include <string>

#include "base/Messages.h"
#include "base/Nombres.h"
#include "ladder/Editeur.h"
#include "runtime/Automate.h"

namespace korvel {

namespace {

bool EstEtape(int n) { return n == EtapeInitiale || n == Etape; }



// A number outside 0..NbEtapes-1 counts as unused instead of reading past the table; the two
// marking helpers ignore such numbers the same way.
bool Utilisee(const Automate& a, int n) { return n >= 0 && n < NbEtapes && a.mem.Etapes[n].Utilise; }
void MarquerEtape(Automate& a, int n, bool u) {
    if (n >= 0 && n < NbEtapes) a.mem.Etapes[n].Utilise = u;
}
void MarquerTransition(Automate& a, int n, bool u) {
    if (n >= 0 && n < NbEtapes) a.mem.Receptivites[n].Utilise = u;
}

// The numeric value of an entry: a whole number, 0 when the text is not one.
std::int64_t ValeurSaisie(std::string_view t) { return EntierSaisi(t).value_or(0); }

// The line through column c of row r: the columns it covers, none when no line passes there.
struct Ligne {
    // fin below debut means no line, which callers test as l.fin < l.debut.
    int debut = 0, fin = -1;
    bool convergence = false;
};

// Starts at c and walks left while each cell links left, and right while each cell links right.
// Example: cell 2 links right, cell 3 both ways, cell 4 left; from c = 3 this gives debut 2 and
// fin 4. The convergence flag comes from cell c alone, and rows outside 1..GrafNbLignes give no
// line.
Ligne LigneA(const Grafcet& g, int page, int c, int r) {
    Ligne l;
    if (r < 1 || r > GrafNbLignes) return l;
    const TCaseGrafcet& k = g.Case(page, c, r);
    if (!k.LiaisonGauche && !k.LiaisonDroite) return l;
    l.debut = l.fin = c;
    while (l.debut > 1 && g.Case(page, l.debut, r).LiaisonGauche) --l.debut;
    while (l.fin < GrafNbColonnes && g.Case(page, l.fin, r).LiaisonDroite) ++l.fin;
    l.convergence = k.Convergence;
    return l;
}

// Only occupied cells count; a cell carrying nothing but line links adds nothing.
int Elements(const Grafcet& g, int page, const Ligne& l, int r) {
    int n = 0;
    for (int k = l.debut; k <= l.fin; ++k) n += g.Case(page, k, r).Nature != GrafVide;
    return n;
}

// One capacity check: the line of row rLigne through c, the elements of row rCompte.
bool Capacite(Automate& a, Messages& m, int page, int c, int rLigne, int rCompte, int maxConvergence,
              int maxDivergence) {
    const Ligne l = LigneA(a.graf, page, c, rLigne);
    if (l.fin < l.debut) return true;
    // Which limit applies depends on whether the line is a convergence or a divergence; the caller
    // chooses limits that allow for whether the new item is already in the grid.
    if (Elements(a.graf, page, l, rCompte) <= (l.convergence ? maxConvergence : maxDivergence)) return true;
    m.MessageErreur("liaison impossible");
    m.MessageStatut(l.convergence ? " CONVERGENCE SATUREE " : " DIVERGENCE SATUREE ");
    return false;
}

// Scans from page 1. A result of 0 means every page is in service, which callers report as full
// memory.
int PageLibre(const TProgLadder& store) {
    for (int p = 1; p <= NbPagesMax; ++p)
        if (!store.Page(p).EnService()) return p;
    return 0;
}

// Reads a step number from the entry; nullopt after "N° hors limite".
std::optional<int> LireNumeroEtape(Automate& a, EditeurGrafcetEtat& g, Messages& m, std::string_view texte) {
    // Once the proposal has passed 49, it restarts at the lowest unused number from 1. If 1..48
    // are all used, it stops at 49 whether or not 49 is used.
    if (g.EtapeSuivante > 49) {
        int n = 1;
        while (n < 49 && Utilisee(a, n)) ++n;
        g.EtapeSuivante = static_cast<std::uint8_t>(n);
    }
    // Text that is not a whole number reads as 0, passes the range check and gives step 0; only
    // empty text takes the proposal.
    const std::int64_t v = ValeurSaisie(texte);
    if (v < 0 || v > 49) {
        m.MessageErreur("N° hors limite");
        return std::nullopt;
    }
    const int numero = texte.empty() ? g.EtapeSuivante : static_cast<int>(v);
    // The proposal moves past the chosen number and any used numbers after it, and can reach 50,
    // which the next call resets. Example: choosing 5 while 6 and 7 are used leaves 8. It advances
    // even if the caller then refuses the number.
    int suivante = numero + 1;
    while (suivante < 50 && Utilisee(a, suivante)) ++suivante;
    g.EtapeSuivante = static_cast<std::uint8_t>(suivante);
    return numero;
}

// With no free page, k.PageReseau is left unchanged; callers check PageLibre first. A transition's
// page also gets its coil in the last column of the first row, carrying the transition's number.
void CreerPageReseau(Automate& a, int code, TCaseGrafcet& k) {
    const bool transition = code == GrafTransition;
    TProgLadder& store = transition ? a.progs.ProgRecept : a.progs.ProgEtapes;
    const int p = PageLibre(store);
    if (p == 0) return;
    k.PageReseau = static_cast<std::uint8_t>(p);
    TPageLadder& page = store.Page(p);
    page.Label.affecter((transition ? "R" : "X") + std::to_string(k.Numero));
    if (transition) {
        TCaseLadder& bobine = page.Case(NbColonnes, 1);
        bobine.Type = BobineTransition;
        bobine.Etat = 0;
        bobine.Operande.affecter("R");
        bobine.Numero = k.Numero;
        bobine.Info = 'r';
        bobine.Preset = 0;
    }
}

// The cell's nature chooses between the receptivity and step programs, so this must run before the
// nature is reset.
void LibererPageReseau(Automate& a, const TCaseGrafcet& k) {
    if (k.PageReseau < 1 || k.PageReseau > NbPagesMax) return;
    TProgLadder& store = k.Nature == Transition ? a.progs.ProgRecept : a.progs.ProgEtapes;
    EffacerPage(store.Page(k.PageReseau));
}

// With libererPage false, as in the drag's lift, the Ladder page is kept so the element can be
// written back with it. Steps and transitions keep their Numero in the cell, while arrows lose
// theirs. Removing either half of a link empties the other half. The cell's line links are left as
// they are.
void Retirer(Automate& a, int page, int c, int r, bool libererPage) {
    TCaseGrafcet& k = a.graf.Case(page, c, r);
    switch (k.Nature) {
        case EtapeInitiale:
        case Etape:
        case Transition:
            if (libererPage) LibererPageReseau(a, k);
            (k.Nature == Transition ? MarquerTransition : MarquerEtape)(a, k.Numero, false);
            k.Nature = GrafVide;
            k.PageReseau = SansPageReseau;
            break;
        case VientDe:
        case SautVers:
            k.Nature = GrafVide;
            k.Numero = 0;
            k.PageReseau = SansPageReseau;
            break;
        case LienHaut:
            k.Nature = GrafVide;
            if (r < GrafNbLignes) a.graf.Case(page, c, r + 1).Nature = GrafVide;
            break;
        case LienBas:
            k.Nature = GrafVide;
            if (r > 1) a.graf.Case(page, c, r - 1).Nature = GrafVide;
            break;
        default: break;
    }
}

// Draws or erases the segment between columns c and c + 1 of row r, so c must be below
// GrafNbColonnes. Both convergence codes set Convergence and both AND codes set Double; erasing
// clears both flags in both cells.
void EcrireSegment(Grafcet& graf, int page, int c, int r, bool pose, int code) {
    TCaseGrafcet& g = graf.Case(page, c, r);
    TCaseGrafcet& d = graf.Case(page, c + 1, r);
    const std::uint8_t conv = pose && (code == GrafConvergenceEt || code == GrafConvergenceOu);
    const std::uint8_t dbl = pose && (code == GrafDivergenceEt || code == GrafConvergenceEt);
    g.LiaisonDroite = pose;
    d.LiaisonGauche = pose;
    g.Convergence = d.Convergence = conv;
    g.Double = d.Double = dbl;
}

}  // namespace

bool CapacitePlacement(Automate& a, Messages& m, int page, int c, int r) {
    // The element below a convergence stands alone; a divergence feeds at most
    // four branches; four branches at most converge; one element sits above a divergence.
    if (!Capacite(a, m, page, c, r, r, 0, 3)) return false;
    // The line of row r lies above the element, so the first check counts row r beneath it; the
    // line of row r + 1 lies below, so the second check counts row r above it. The new element is
    // not counted yet, so a divergence limit of 3 admits it as the fourth branch. The last row has
    // no line below it.
    return r >= GrafNbLignes || Capacite(a, m, page, c, r + 1, r, 3, 0);
}

bool PlacerElementGrafcet(Automate& a, EditeurGrafcetEtat& e, Messages& m, int code, int c, int r,
                          std::string_view texte) {
    if (!DansGrafcet(c, r)) return false;
    Grafcet& g = a.graf;
    const int page = e.PageGrafcet;
    std::string statut = " PLACE INSUFFISANTE ";
    const auto echec = [&] {
        m.MessageStatut(statut);
        return false;
    };
    TCaseGrafcet& k = g.Case(page, c, r);
    // Codes 1..6 occupy the cell and 7..10 are line segments; codes 17, 100 and 101 go straight to
    // the switch.
    const bool element = code >= GrafEtapeInitiale && code <= GrafLiaison;
    const bool segment = code >= GrafDivergenceEt && code <= GrafDivergenceOu;
    bool ok = true;
    if (element && !CapacitePlacement(a, m, page, c, r)) return false;
    // A segment needs a right neighbour and no lower link half at either end.
    if (segment && (c >= GrafNbColonnes || k.Nature == LienBas || g.Case(page, c + 1, r).Nature == LienBas)) return echec();
    // A step or transition needs a free page in its own program. A transition takes that page's
    // number: with receptivity pages 1 to 3 in use it becomes transition 4, and CreerPageReseau
    // then picks the same page 4.
    if (code >= GrafEtapeInitiale && code <= GrafTransition) {
        const int libre = PageLibre(code == GrafTransition ? a.progs.ProgRecept : a.progs.ProgEtapes);
        if (libre == 0) {
            ok = false;
            statut = " MEMOIRE SATUREE ";
        } else if (code == GrafTransition) {
            e.ReceptSuivante = static_cast<std::uint8_t>(libre);
        }
    }
    // Full memory and an occupied cell both fail here, after the capacity check has already run,
    // each with the status chosen above.
    if (element && (!ok || k.Nature != GrafVide)) return echec();

    switch (code) {
        case GrafEtapeInitiale:
        case GrafEtape: {
            const auto n = LireNumeroEtape(a, e, m, texte);
            if (!n) return false;
            if (Utilisee(a, *n)) {
                statut = " DOUBLE DEFINITION OU UTILISATION ";
                return echec();
            }
            k.Nature = static_cast<std::uint8_t>(code);
            k.Numero = static_cast<std::uint8_t>(*n);
            MarquerEtape(a, *n, true);
            CreerPageReseau(a, code, k);
            return true;
        }
        case GrafTransition:
            // A transition number of 50 or more is refused.
            if (e.ReceptSuivante >= 50) {
                statut = " NON DISPONIBLE ";
                return echec();
            }
            k.Nature = Transition;
            k.Numero = e.ReceptSuivante++;
            MarquerTransition(a, k.Numero, true);
            CreerPageReseau(a, code, k);
            return true;
        case GrafVientDe:
        case GrafSautVers: {
            // The arrow names a step, so it takes a step number.
            const std::int64_t v = ValeurSaisie(texte);
            if (v < 0 || v > 49) {
                m.MessageErreur("N° hors limite");
                return false;
            }
            k.Nature = static_cast<std::uint8_t>(code);
            k.Numero = static_cast<std::uint8_t>(v);
            return true;
        }
        case GrafLiaison: {
            // The lower half needs an empty cell below with no line links. Requiring r below 13
            // keeps the lower half off row 14.
            if (r < 13) {
                TCaseGrafcet& bas = g.Case(page, c, r + 1);
                if (bas.Nature == GrafVide && !bas.LiaisonGauche && !bas.LiaisonDroite) {
                    k.Nature = LienHaut;
                    bas.Nature = LienBas;
                    return true;
                }
            }
            m.MessageErreur("arc impossible");
            return echec();
        }
        case GrafDivergenceEt:
        case GrafConvergenceEt:
        case GrafConvergenceOu:
        case GrafDivergenceOu: {
            EcrireSegment(g, page, c, r, true, code);
            // The segment is already written, so these counts check the new line: row r beneath it
            // (convergence at most 1, divergence at most 4), then row r - 1 above it (4 and 1). If
            // either check fails, the segment is erased again.
            const bool place = Capacite(a, m, page, c, r, r, 1, 4) && (r < 2 || Capacite(a, m, page, c, r, r - 1, 4, 1));
            if (!place) {
                EcrireSegment(g, page, c, r, false, code);
                return false;
            }
            return true;
        }
        case GrafEffacerSegment:
            // On the last column nothing is erased, but the command still reports success.
            if (c < GrafNbColonnes) EcrireSegment(g, page, c, r, false, code);
            return true;
        case GrafEffacer:
        case GrafLever: Retirer(a, page, c, r, code == GrafEffacer); return true;
        default: return false;
    }
}

Renumerotation RenumeroterEtape(Automate& a, EditeurGrafcetEtat& e, Messages& m, int code, int c, int r,
                                std::string_view texte) {
    TCaseGrafcet& k = a.graf.Case(e.PageGrafcet, c, r);
    // Applies only to a step command on a cell that already holds a step; any other case is left
    // to placement.
    if ((code != GrafEtapeInitiale && code != GrafEtape) || !EstEtape(k.Nature)) return Renumerotation::NonApplicable;
    const auto n = LireNumeroEtape(a, e, m, texte);
    if (!n) return Renumerotation::ErreurSaisie;
    // If the number is unchanged, only the nature changes, turning an initial step into a plain
    // one or back. A new number that is already used is refused without a message.
    if (*n != k.Numero) {
        if (Utilisee(a, *n)) return Renumerotation::Refuse;
        MarquerEtape(a, k.Numero, false);
        k.Numero = static_cast<std::uint8_t>(*n);
        MarquerEtape(a, *n, true);
        if (k.PageReseau >= 1 && k.PageReseau <= NbPagesMax)
            a.progs.ProgEtapes.Page(k.PageReseau).Label.affecter("X" + std::to_string(*n));
    }
    k.Nature = static_cast<std::uint8_t>(code);
    return Renumerotation::Fait;
}

void ReconstruireNumeros(Automate& a, EditeurGrafcetEtat& e) {
    // Clears entries 0 through 50 of both tables, then marks every number found on any page. Each
    // proposal ends one past the highest number seen, capped at 255; an empty chart leaves both
    // proposals at 0.
    for (int n = 0; n <= 50; ++n) a.mem.Etapes[n] = a.mem.Receptivites[n] = TBitGrafcet{};
    e.EtapeSuivante = e.ReceptSuivante = 0;
    for (const auto& page : a.graf.GrafcetTab)
        for (const auto& colonne : page)
            for (const TCaseGrafcet& k : colonne) {
                if (EstEtape(k.Nature)) {
                    MarquerEtape(a, k.Numero, true);
                    if (e.EtapeSuivante <= k.Numero) e.EtapeSuivante = static_cast<std::uint8_t>(std::min(k.Numero + 1, 255));
                } else if (k.Nature == Transition) {
                    MarquerTransition(a, k.Numero, true);
                    if (e.ReceptSuivante <= k.Numero) e.ReceptSuivante = static_cast<std::uint8_t>(std::min(k.Numero + 1, 255));
                }
            }
}

// Only raises the proposals and leaves the Utilise bits alone.
void ReleverNumeros(const Automate& a, EditeurGrafcetEtat& e, int page) {
    const auto relever = [](std::uint8_t& suivant, int n) {
        if (suivant <= n) suivant = static_cast<std::uint8_t>(std::min(n + 1, 255));
    };
    for (int c = 1; c <= GrafNbColonnes; ++c)
        for (int r = 1; r <= GrafNbLignes; ++r) {
            const TCaseGrafcet& k = a.graf.Case(page, c, r);
            if (EstEtape(k.Nature)) relever(e.EtapeSuivante, k.Numero);
            else if (k.Nature == Transition) relever(e.ReceptSuivante, k.Numero);
        }
}

// Effacer is offered on every row. Row 1 takes only an incoming arrow and the last row only an
// outgoing jump. Between them, even rows hold steps and odd rows transitions: row 4 offers
// GrafEtape, row 5 GrafTransition, and each kind of row offers one AND segment and one OR segment.
bool CommandeGrafcetDisponible(int code, int ligne) {
    if (code == GrafEffacer) return true;
    if (ligne == 1) return code == GrafVientDe;
    if (ligne == GrafNbLignes) return code == GrafSautVers;
    if (ligne % 2 == 0)
        return code == GrafEtape || code == GrafEtapeInitiale || code == GrafSautVers || code == GrafLiaison ||
               code == GrafConvergenceOu || code == GrafDivergenceEt || code == GrafEffacerSegment;
    return code == GrafTransition || code == GrafVientDe || code == GrafLiaison || code == GrafConvergenceEt ||
           code == GrafDivergenceOu || code == GrafEffacerSegment;
}

// ---- the chart editor ----

EditeurGrafcetEtat& EditeurGrafcet::etat() { return e_; }

namespace {

TCaseGrafcet& CaseG(Automate& a, const EditeurGrafcetEtat& e, int c, int r) { return a.graf.Case(e.PageGrafcet, c, r); }

}  // namespace

void EditeurGrafcet::Entrer() {
    ladder_.SectionEdition = 2;
    e_.PageGrafcet = 1;
    ReconstruireNumeros(a_, e_);
    PlacerCurseur(1, 1);
}

void EditeurGrafcet::PlacerCurseur(int c, int r) {
    // A position outside the chart leaves the cursor where it was.
    if (!DansGrafcet(c, r)) return;
    etat().curseurC = c;
    etat().curseurR = r;
}

std::string EditeurGrafcet::TexteInitial() const {
    const TCaseGrafcet& k = a_.graf.Case(e_.PageGrafcet, e_.curseurC, e_.curseurR);
    if (EstEtape(k.Nature)) return std::to_string(k.Numero);
    // Past the last number the proposal starts again at the lowest free one, as the entry will.
    int n = e_.EtapeSuivante;
    if (n > 49)
        for (n = 1; n < 49 && Utilisee(a_, n);) ++n;
    return std::to_string(n);
}

bool EditeurGrafcet::Commande(int code, std::string_view texte) {
    Automate& a = a_;
    if (a.mem.EnRun) return false;
    EditeurGrafcetEtat& e = e_;
    // The changed mark is set and the states are hidden even when the command then fails.
    modifiee_ = true;
    ProgrammeModifie(a);
    ladder_.EtatsVisibles = false;
    const int c = e.curseurC, r = e.curseurR;
    bool ok;
    // After a segment code the cursor moves one column right whether or not the segment was
    // placed. Codes 11 to 16 also land here and fail inside PlacerElementGrafcet.
    if (code >= GrafDivergenceEt && code <= GrafEffacerSegment) {
        ok = PlacerElementGrafcet(a, e, msg_, code, c, r);
        if (c < GrafNbColonnes) ++e.curseurC;
        return ok;
    }
    if (code == GrafEffacer) return PlacerElementGrafcet(a, e, msg_, code, c, r);
    // Renumbering is tried first. A refused or inapplicable renumbering falls to placement, which
    // fails on a cell that already holds an element; an entry error stops both. After success the
    // cursor moves down one row, or two rows for a link so it passes the lower half.
    const Renumerotation n = RenumeroterEtape(a, e, msg_, code, c, r, texte);
    ok = n == Renumerotation::Fait ||
         (n != Renumerotation::ErreurSaisie && PlacerElementGrafcet(a, e, msg_, code, c, r, texte));
    if (ok) e.curseurR = std::min(GrafNbLignes, r + (code == GrafLiaison ? 2 : 1));
    return ok;
}

void EditeurGrafcet::PagePrecedente() {
    if (e_.PageGrafcet > 1) --e_.PageGrafcet;
    // The cursor goes home only when the automaton is not running.
    if (!a_.mem.EnRun) PlacerCurseur(1, 1);
}

void EditeurGrafcet::PageSuivante() {
    if (e_.PageGrafcet < GrafNbPages) ++e_.PageGrafcet;
    if (!a_.mem.EnRun) PlacerCurseur(1, 1);
}

void EditeurGrafcet::Presser(int c, int r) {
    EditeurGrafcetEtat& e = etat();
    e.arme = e.leve = false;
    if (a_.mem.EnRun || !DansGrafcet(c, r)) return;
    PlacerCurseur(c, r);
    // Only a cell holding an element arms a drag; a cell with only line links does not.
    e.arme = CaseG(a_, e, c, r).Nature != GrafVide;
}

void EditeurGrafcet::Deplacer(int c, int r) {
    EditeurGrafcetEtat& e = etat();
    Automate& a = a_;
    if (!e.arme) return;
    // The first move lifts the element. Its cell is copied into leveCase and emptied through
    // GrafLever, which keeps the Ladder page but unmarks the number until the drop.
    if (!e.leve) {
        // A link is lifted by its upper half, so it moves whole.
        int rLeve = e.curseurR;
        if (CaseG(a, e, e.curseurC, rLeve).Nature == LienBas && rLeve > 1) --rLeve;
        e.leve = true;
        e.sauveC = e.leveC = e.curseurC;
        e.sauveR = e.leveR = rLeve;
        e.leveCase = CaseG(a, e, e.leveC, e.leveR);
        PlacerElementGrafcet(a, e, msg_, GrafLever, e.leveC, e.leveR);
    }
    const int n = e.leveCase.Nature;
    // A step may not sit on an odd row, nor a transition on an even one. Moving to such a row, or
    // outside the chart, puts the cursor back at the lift point.
    const bool parite = !(EstEtape(n) && r % 2 == 1) && !(n == Transition && r % 2 == 0);
    if (DansGrafcet(c, r) && parite) PlacerCurseur(c, r);
    else PlacerCurseur(e.sauveC, e.sauveR);
}

void EditeurGrafcet::Relacher() {
    EditeurGrafcetEtat& e = etat();
    Automate& a = a_;
    // Only a lifted element is dropped; a press without a move changes nothing.
    const bool leve = e.arme && e.leve;
    e.arme = e.leve = false;
    if (!leve) return;
    const TCaseGrafcet k = e.leveCase;
    const bool lien = k.Nature == LienHaut;
    // A link also needs an empty, unlinked cell below it, so r may be at most GrafNbLignes - 2.
    const auto libre = [&](int c, int r) {
        if (CaseG(a, e, c, r).Nature != GrafVide) return false;
        if (!lien) return true;
        if (r >= GrafNbLignes - 1) return false;
        const TCaseGrafcet& bas = CaseG(a, e, c, r + 1);
        return bas.Nature == GrafVide && !bas.LiaisonGauche && !bas.LiaisonDroite;
    };
    // Only the nature, number and page are written, so the target cell keeps its own line links.
    const auto ecrire = [&](int c, int r) {
        TCaseGrafcet& cible = CaseG(a, e, c, r);
        cible.Nature = k.Nature;
        cible.Numero = k.Numero;
        cible.PageReseau = k.PageReseau;
        if (lien) CaseG(a, e, c, r + 1).Nature = LienBas;
        // The number stays the element's own.
        if (EstEtape(k.Nature)) MarquerEtape(a, k.Numero, true);
        if (k.Nature == Transition) MarquerTransition(a, k.Numero, true);
    };
    const int c = e.curseurC, r = e.curseurR;
    const bool parite = !(EstEtape(k.Nature) && r % 2 == 1) && !(k.Nature == Transition && r % 2 == 0);
    bool capacite = true;
    // capacite is assigned only once the cell is free and the parity holds, and natures above
    // LienHaut skip the check. If the capacity check fails, its own message stands and no warning
    // is added. Any other refusal writes the element back at its lift point and warns.
    if (libre(c, r) && parite && (capacite = k.Nature > LienHaut || CapacitePlacement(a, msg_, e.PageGrafcet, c, r))) {
        ecrire(c, r);
    } else {
        ecrire(e.leveC, e.leveR);
        PlacerCurseur(e.sauveC, e.sauveR);
        if (capacite) msg_.Avertissement("Emplacement non disponible");
    }
}

bool EditeurGrafcet::Ouvrir(int c, int r) {
    Automate& a = a_;
    if (!DansGrafcet(c, r)) return false;
    const TCaseGrafcet& k = CaseG(a, e_, c, r);
    if (!EstEtape(k.Nature) && k.Nature != Transition) return false;
    if (k.PageReseau < 1 || k.PageReseau > NbPagesMax) return false;
    // Transitions open Ladder section 4 and steps section 3; the element's own page is selected
    // after activation.
    const int section = k.Nature == Transition ? 4 : 3;
    Editeur(a_, ladder_, labels_, modifiee_, msg_).Activer(section);
    ladder_.Page() = k.PageReseau;
    return true;
}

}  // namespace korvel
