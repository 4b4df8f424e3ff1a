/*
 * Implements the Ladder editor's operations on the automate's program stores: cursor moves, page
 * navigation, tool choice and text entry, placing and erasing contacts, coils, links and blocks,
 * the clipboard, and mouse drag. Every operation works on the EditeurLadder state e_ and the page
 * chosen by e_.ProgCourant and its page number. A successful placement goes through PoserElement,
 * whose Modifier marks the program changed and hides the last RUN states. Text entry runs in
 * order: ChoisirOutil or DialogueEquation set the tool and opening text, ModifierSaisie replaces
 * the text, and ToucheEntree or Valider place it. Annule turns that placement into a no-op. Most
 * editing entry points do nothing in RUN.
 */
#include "ladder/Editeur.h"

#include "base/Messages.h"
#include "base/Nombres.h"
#include "ladder/Labels.h"
#include "ladder/Magasin.h"
#include "runtime/Automate.h"
#include "ladder/Syntaxe.h"

namespace korvel {

namespace {

bool Contact(int t) { return t == ContactOuvert || t == ContactFerme; }
bool BobineEditee(int t) { return t >= Bobine && t <= BobineReset; }  // the four coils the editor offers
bool BobineQuelconque(int t) { return t >= Bobine && t <= BobineJ; }
// Cursor moves and PlacerCurseur refuse to stop on types above 50, and Droite and Gauche skip over
// them.
bool Suite(int t) { return t > 50; }
bool Bloc(int t) { return t >= 11 && t <= 30; }

// The columns an element may stand in: coils in the last one, an operate
// block in the last three, a compare block left of the last two, the others
// left of the last one.
bool ColonneValide(int type, int x) {
    return BobineQuelconque(type) ? x == NbColonnes
           : type == Comparaison  ? x < NbColonnes - 1
           : type == Operation    ? x == NbColonnes - 2
                                  : x >= 1 && x < NbColonnes;
}

// Moves (x, y) from any cell of a block to the block's head; a cell whose
// head is missing stands alone.
void TeteBloc(const TPageLadder& page, int& x, int& y) {
    const int t = page.Case(x, y).Type;
    int xt = x, yt = y, tete = t;
    // Lower cells of a tempo or counter carry the head type plus their row offset, so TempoTete +
    // 2 moves yt up 2 rows. Block continuations to the right move xt left by 1 or 2 columns.
    if (t > TempoTete && t <= TempoBas) yt -= t - TempoTete, tete = TempoTete;
    else if (t > CompteurR && t <= CompteurCD) yt -= t - CompteurR, tete = CompteurR;
    else if (t == ComparaisonSuite) xt -= 1, tete = Comparaison;
    else if (t == OperationSuite1 || t == OperationSuite2) xt -= t - OperationSuite1 + 1, tete = Operation;
    // The head is taken only if it lies in the grid and has the expected type; otherwise (x, y) is
    // left unchanged.
    if (DansGrille(xt, yt) && page.Case(xt, yt).Type == tete) x = xt, y = yt;
}

// Width and height a lifted element needs at its drop.
void Taille(int type, int& largeur, int& hauteur) {
    // Comparisons are 2 wide, operations 3 wide, tempos 3 high and counters 4 high. These are the
    // same sizes Apercu and Placer check.
    largeur = type == Comparaison ? 2 : type == Operation ? 3 : 1;
    hauteur = type == TempoTete ? 3 : type == CompteurR ? 4 : 1;
}

}  // namespace

EditeurLadder& Editeur::etat() { return e_; }
bool Editeur::EnRun() const { return a_.mem.EnRun; }
bool Editeur::PageEnService() const { return e_.PageEdition(a_.progs).EnService(); }
TPageLadder& Editeur::PageEdition() { return e_.PageEdition(a_.progs); }
TCaseLadder& Editeur::CaseCurseur() { return e_.CaseCurseur(a_.progs); }
bool Editeur::PlaceLibreCurseur(int largeur, int hauteur) {
    return PlaceLibre(PageEdition(), e_.CurseurX, e_.CurseurY, largeur, hauteur);
}

void Editeur::MessageEtat(std::string_view texte) {
    msg_.MessageEtat(texte);
    // Setting Annule makes the following Valider place nothing.
    e_.Annule = true;
}

void Editeur::SauverCurseur() {
    // Slots are indexed by SectionEdition - 1, so sections are numbered from 1.
    e_.CurseurSauve[e_.SectionEdition - 1] = {e_.CurseurX, e_.CurseurY, e_.CurseurPrecX, e_.CurseurPrecY};
}

// Setting the previous position together with the current one means a failed drop in Relacher
// returns to the last position set here. Deplacer writes only CurseurX and CurseurY.
void Editeur::CurseurA(int x, int y) {
    e_.CurseurX = x;
    e_.CurseurY = y;
    e_.CurseurPrecX = x;
    e_.CurseurPrecY = y;
    SauverCurseur();
}

void Editeur::Activer(int section) {
    e_.SectionEdition = section;
    // ProgCourant is set first so that PageEnService checks the new section's store.
    e_.ProgCourant = MagasinDe(section);
    // The main editor opens on page 1, labelled, when its current page is not in use.
    if (section == 1 && !PageEnService()) {
        a_.progs.ProgMaitre.Page(1).Label.affecter("1");
        e_.Page() = 1;
    }
    // Each section reopens on the cursor it last saved.
    const CurseurMemorise& c = e_.CurseurSauve[section - 1];
    e_.CurseurX = c.x;
    e_.CurseurY = c.y;
    e_.CurseurPrecX = c.precX;
    e_.CurseurPrecY = c.precY;
}

bool Editeur::OutilDisponible(int outil) const {
    // Coils are allowed only in the last column, and contacts, horizontal links and blocks
    // anywhere else. The link-erasing and erase tools are always allowed.
    const bool derniere = e_.CurseurX == NbColonnes;
    switch (outil) {
        case OutilLiaisonVerticale:
        case OutilEffaceLiaison:
        case OutilEffacer: return true;
        case Bobine:
        case BobineInverse:
        case BobineSet:
        case BobineReset: return derniere;
        case ContactOuvert:
        case ContactFerme:
        case LiaisonH:
        case TempoTete:
        case CompteurR:
        case Comparaison:
        case Operation: return !derniere;
        default: return false;
    }
}

// The target cell must be empty, a horizontal link, or of the new element's class.
bool Editeur::Occupation(int type) const {
    // A contact may replace a contact and a coil a coil, but a contact on a coil cell is refused.
    const int t = a_.progs.Store(e_.ProgCourant).Page(e_.Page()).Case(e_.CurseurX, e_.CurseurY).Type;
    if (t == CaseVide || t == LiaisonH) return true;
    return (Contact(type) && Contact(t)) || (BobineQuelconque(type) && BobineQuelconque(t)) || (Bloc(type) && Bloc(t));
}

bool Editeur::Apercu(int type) {
    bool ok = Occupation(type);
    // A tempo needs column 2 or more and three free rows, so y + 2 must not exceed NbLignes. A
    // counter needs four free rows, so y + 3 must not exceed NbLignes.
    if (type == TempoTete) ok = ok && e_.CurseurX >= 2 && e_.CurseurY < NbLignes - 1 && PlaceLibreCurseur(1, 3);
    if (type == CompteurR) ok = ok && e_.CurseurX >= 2 && e_.CurseurY < NbLignes - 2 && PlaceLibreCurseur(1, 4);
    if (!ok) MessageEtat(" PLACE INSUFFISANTE ");
    return ok;
}

bool Editeur::ChoisirOutil(int type) {
    if (EnRun()) return false;
    if (!PageEnService()) {
        msg_.Avertissement("Vous êtes sur la dernière page ");
        return false;
    }
    e_.OutilCourant = type;
    e_.Annule = false;
    if (!Apercu(type)) return false;
    const TCaseLadder& c = CaseCurseur();
    const bool memeClasse = (Contact(type) && Contact(c.Type)) || (BobineQuelconque(type) && BobineQuelconque(c.Type));
    // An element of the same class is edited from its current operand. A new tempo starts as "T",
    // a new counter as "C", and anything else as empty text.
    e_.TexteSaisi = memeClasse ? std::string(c.Operande.vue()) : type == TempoTete ? "T" : type == CompteurR ? "C" : "";
    e_.SaisieOuverte = true;
    return true;
}

bool Editeur::DialogueEquation(int type) {
    if (EnRun()) return false;
    if (!PageEnService()) {
        msg_.Avertissement("Vous êtes sur la dernière page ");
        return false;
    }
    // The operation's column is forced and no room check is made here. The entry is not marked
    // open, so ToucheEntree will not act on it.
    if (type == Operation) e_.CurseurX = NbColonnes - 2;
    e_.OutilCourant = type;
    e_.Annule = false;
    e_.TexteSaisi.clear();
    return true;
}

void Editeur::ModifierSaisie(std::string_view texte) { e_.TexteSaisi = texte; }

void Editeur::AnnulerSaisie() {
    e_.Annule = true;
    e_.TexteSaisi.clear();
}

bool Editeur::ToucheEntree() {
    // With no entry open, there is nothing to validate, and the call reports success.
    if (!e_.SaisieOuverte) return true;
    // An empty entry changes nothing.
    if (e_.TexteSaisi.empty()) {
        // With Annule set, Valider only closes the entry.
        AnnulerSaisie();
        Valider();
        return true;
    }
    // The element is replaced only when the new one is accepted: a refused
    // text leaves the page, the equations and the cursor as they were.
    const TPageLadder page = PageEdition();
    const std::array<TEquation, NbEquations> equations = a_.mem.Equations;
    const EditeurLadder etat = e_;
    EffacerElement(false);
    // Valider returns true for a cancel, for RUN or for no tool; otherwise it returns the
    // placement result.
    if (Valider()) return true;
    PageEdition() = page;
    a_.mem.Equations = equations;
    e_ = etat;
    return false;
}

// Erases the cursor's element, a block as a whole with its equation. The
// transition coil of a receptivity page belongs to the chart and stays.
void Editeur::EffacerElement(bool commande) {
    (void)commande;
    int x = e_.CurseurX, y = e_.CurseurY;
    TPageLadder& page = PageEdition();
    // Starting from the head lets a click on any part of a block erase all of it. A tempo clears
    // its head and 2 rows below, a counter 3 rows, a comparison 1 extra column and an operation 2.
    TeteBloc(page, x, y);
    const TCaseLadder& tete = page.Case(x, y);
    switch (tete.Type) {
        case TempoTete: EffacerBlocVertical(page, x, y, 2); break;
        case CompteurR: EffacerBlocVertical(page, x, y, 3); break;
        case Comparaison:
        case Operation:
            // The equation slot is freed only for an index within the table.
            if (tete.Numero < NbEquations) LibererEquation(a_.mem.Equations[tete.Numero]);
            EffacerBlocHorizontal(page, x, y, tete.Type == Comparaison ? 1 : 2);
            break;
        case BobineTransition: break;
        default: EffacerCase(page, x, y); break;
    }
}

// The program changed: the application is marked, and the states of the last
// RUN no longer match the page.
void Editeur::Modifier() {
    modifiee_ = true;
    ProgrammeModifie(a_);
    e_.EtatsVisibles = false;
}

bool Editeur::PoserElement(int type) {
    const bool pose = Placer(type);
    // Modifier runs only when the element was actually placed.
    if (pose) Modifier();
    return pose;
}

bool Editeur::Placer(int type) {
    const int x = e_.CurseurX, y = e_.CurseurY;
    TPageLadder& page = PageEdition();
    TCaseLadder& c = page.Case(x, y);

    // A monostable output may be driven by one step-action coil only.
    if (e_.SectionEdition == 3 && (type == Bobine || type == BobineInverse)) {
        // In the step-action section, a monostable coil's operand is looked for in the last column
        // of every in-service step page. The cursor's own cell is skipped, so re-entering the same
        // coil in place is accepted.
        for (int n = 1; n <= NbPagesMax; ++n) {
            const TPageLadder& pg = a_.progs.ProgEtapes.Page(n);
            if (!pg.EnService()) continue;
            for (int ly = 1; ly <= NbLignes; ++ly)
                if (!(n == e_.Page() && ly == y && x == NbColonnes) && pg.Case(NbColonnes, ly).Operande.vue() == e_.TexteSaisi &&
                    pg.Case(NbColonnes, ly).Type != CaseVide) {
                    msg_.Information("Une variable de sortie monostable est déjâ utilisée ");
                    return false;
                }
        }
    }
    bool ok = true;
    // The link and erase tools do not place an element class, so they skip the occupation rule.
    const bool sansOccupation = type == OutilLiaisonVerticale || type == OutilEffaceLiaison || type == OutilEffacer;
    if (!sansOccupation && !Occupation(type)) {
        e_.Annule = true;
        ok = false;
    } else {
        switch (type) {
            case ContactOuvert:
            case ContactFerme:
            case Bobine:
            case BobineInverse:
            case BobineSet:
            case BobineReset:
            case BobineJ: {
                // The address is checked for the cursor column, and its family is passed on to
                // PlacerElement.
                const AdresseVerifiee v = VerifierAdresse(e_.TexteSaisi, x);
                if (!v.acceptee) {
                    msg_.MessageErreur("adrsse invalide");
                    e_.Annule = true;
                    // A refused address returns false, so ToucheEntree restores the previous
                    // element.
                    return false;
                }
                PlacerElement(page, x, y, labels_, a_.mem, static_cast<std::uint8_t>(type), e_.TexteSaisi, v.famille);
                return true;
            }
            case LiaisonH:
                PlacerElement(page, x, y, labels_, a_.mem, LiaisonH, "", FamilleOperande::Interne);
                return true;
            case OutilLiaisonVerticale:
                // A link goes down on the left of the cell: not from the rail, not from the last row.
                if (x < 2 || y >= NbLignes) {
                    MessageEtat(" LIAISON VERTICALE IMPOSSIBLE ");
                    return false;
                }
                PoserLiaisonVerticale(page, x, y);
                return true;
            case OutilEffaceLiaison:
                OterLiaisonVerticale(page, x, y);
                return true;
            case OutilEffacer:
                EffacerElement(true);
                return true;
            case TempoTete:
            case CompteurR: {
                const bool tempo = type == TempoTete;
                // Failing here breaks out to the shared "PLACE INSUFFISANTE" path below.
                ok = x >= 2 && y < NbLignes - (tempo ? 1 : 2) && PlaceLibreCurseur(1, tempo ? 3 : 4);
                if (!ok) break;
                const NumeroBloc n = LireNumeroBloc(tempo ? 'T' : 'C', e_.TexteSaisi);
                // A number of 32 or more is refused, as is an operand already used in the current
                // store.
                if (n.numero >= 32 || OperandeUtilise(a_.progs.Store(e_.ProgCourant), n.texte)) {
                    msg_.MessageErreur("adresse indisponible");
                    return false;
                }
                PlacerElement(page, x, y, labels_, a_.mem, static_cast<std::uint8_t>(type), n.texte, FamilleOperande::Interne);
                return true;
            }
            case Comparaison:
            case Operation: {
                const bool compare = type == Comparaison;
                const int largeur = compare ? 2 : 3;
                const bool dejaLa = c.Type == type;
                // A block re-entered over its own type already owns its cells, so the free-room
                // check is skipped.
                if (!((compare ? x < NbColonnes - 1 : true) && (PlaceLibreCurseur(largeur, 1) || dejaLa))) {
                    msg_.MessageErreur("de syntaxe");
                    return false;
                }
                const auto q = compare ? AnalyserComparaison(e_.TexteSaisi) : AnalyserOperation(e_.TexteSaisi);
                // A block being re-entered gives up its record only for an accepted equation.
                if (q && dejaLa && c.Numero < NbEquations) LibererEquation(a_.mem.Equations[c.Numero]);
                // A text that does not parse gives -1, just like a full equation table.
                const int index = q ? EquationLibre(a_.mem.Equations) : -1;
                if (index < 0) {
                    msg_.MessageErreur(compare ? "operande invalide" : "opérande invalide");
                    MessageEtat(" ERREUR DE SYNTAXE ");
                    if (!dejaLa) EffacerBlocHorizontal(page, x, y, largeur - 1);
                    return false;
                }
                EcrireEquation(a_.mem.Equations[index], *q);
                // A block's operand is its equation index written as a decimal.
                PlacerElement(page, x, y, labels_, a_.mem, static_cast<std::uint8_t>(type), std::to_string(index),
                              FamilleOperande::Interne);
                return true;
            }
            default: return false;
        }
    }
    // Reached only after an occupation refusal or when a tempo or counter lacks room.
    if (!ok) {
        msg_.MessageErreur("place insuffisnte");
        MessageEtat(" PLACE INSUFFISANTE ");
    }
    return ok;
}

bool Editeur::Valider() {
    e_.SaisieOuverte = false;
    // A cancel or RUN consumes Annule and reports success, so ToucheEntree keeps the page as it
    // is.
    if (e_.Annule || EnRun()) {
        e_.Annule = false;
        return true;
    }
    const int outil = e_.OutilCourant;
    if (outil == OutilAucun || e_.SectionEdition == 2) return true;
    if (outil == Operation) e_.CurseurX = NbColonnes - 2;
    const bool pose = PoserElement(outil);
    // After contacts, links and blocks, the cursor steps right even if placement failed. Coils and
    // operations stay where they are, at the end of the rung.
    if (!BobineEditee(outil) && outil != Operation) Droite();
    SauverCurseur();
    e_.Annule = false;
    return pose;
}

void Editeur::LiaisonVerticale() {
    if (EnRun()) return;
    PoserElement(OutilLiaisonVerticale);
    // After a link is laid down, the cursor follows it one row down. Erasing a link moves the
    // cursor one row up instead.
    Bas();
}

void Editeur::EffaceLiaisonVerticale() {
    if (EnRun()) return;
    PoserElement(OutilEffaceLiaison);
    Haut();
}

void Editeur::LiaisonHorizontale() {
    if (EnRun()) return;
    e_.Annule = false;
    PoserElement(LiaisonH);
    // Setting the tool lets Valider close the entry and step the cursor right after the link.
    e_.OutilCourant = LiaisonH;
    Valider();
}

void Editeur::LiaisonTotale() {
    if (EnRun()) return;
    const int y = e_.CurseurY;
    // Only empty cells up to the one before the last column receive links; occupied cells are
    // kept. The cursor then lands on the last column, stepping left past any types above 50.
    for (int x = e_.CurseurX; x < NbColonnes; ++x) {
        e_.CurseurX = x;
        if (CaseCurseur().Type == CaseVide) PoserElement(LiaisonH);
    }
    int x = NbColonnes;
    while (x > 1 && Suite(PageEdition().Case(x, y).Type)) --x;
    CurseurA(x, y);
}

void Editeur::Effacer() {
    if (EnRun()) return;
    e_.OutilCourant = OutilEffacer;
    e_.Annule = false;
    Valider();
}

void Editeur::Haut() {
    if (e_.CurseurY >= 2 && !Suite(PageEdition().Case(e_.CurseurX, e_.CurseurY - 1).Type))
        CurseurA(e_.CurseurX, e_.CurseurY - 1);
}

void Editeur::Bas() {
    if (e_.CurseurY < NbLignes && !Suite(PageEdition().Case(e_.CurseurX, e_.CurseurY + 1).Type))
        CurseurA(e_.CurseurX, e_.CurseurY + 1);
}

void Editeur::Gauche() {
    int x = e_.CurseurX;
    if (x < 2) return;
    --x;
    while (x > 1 && Suite(PageEdition().Case(x, e_.CurseurY).Type)) --x;
    CurseurA(x, e_.CurseurY);
}

void Editeur::Droite() {
    const TPageLadder& page = PageEdition();
    int x = e_.CurseurX;
    if (x >= NbColonnes) return;
    // From two columns before the end, a continuation cell on the right is the last part of an
    // operation block, so the cursor stays put.
    if (x == NbColonnes - 2 && Suite(page.Case(x + 1, e_.CurseurY).Type)) return;
    ++x;
    while (x < NbColonnes && Suite(page.Case(x, e_.CurseurY).Type)) ++x;
    // If skipping ends on a continuation cell in the last column, there is nowhere to stop, so
    // nothing moves.
    if (Suite(page.Case(x, e_.CurseurY).Type)) return;
    CurseurA(x, e_.CurseurY);
}

bool Editeur::PlacerCurseur(int x, int y) {
    // An out-of-grid or continuation cell leaves the cursor unchanged and reports false.
    if (x < 1 || x > NbColonnes || y < 1 || y > NbLignes) return false;
    if (Suite(PageEdition().Case(x, y).Type)) return false;
    CurseurA(x, y);
    return true;
}

void Editeur::ApresChangementPage() {
    e_.SaisieOuverte = false;
    // Every page change closes any entry and puts the cursor at (1, 1).
    CurseurA(1, 1);
}

void Editeur::PagePrecedente() {
    e_.SaisieOuverte = false;
    if (e_.Page() > 1) {
        --e_.Page();
        ApresChangementPage();
    }
}

void Editeur::PageSuivante() {
    e_.SaisieOuverte = false;
    // Moving forward is allowed only from a page in service, so the first page not in service is
    // as far as navigation goes.
    if (e_.Page() < NbPagesMax && PageEnService()) {
        ++e_.Page();
        ApresChangementPage();
    }
}

// The step and receptivity pages belong to chart elements by their place in
// the store: inserting or removing one would move them under the chart's links.
bool Editeur::PagesFixes() const { return e_.SectionEdition == 3 || e_.SectionEdition == 4; }

void Editeur::NouvellePage() {
    if (EnRun() || PagesFixes()) return;
    // On failure AjouterPage has already reported to msg_, so nothing is marked or moved.
    if (!AjouterPage(a_.progs.Store(e_.ProgCourant), e_.Page(), msg_)) return;
    Modifier();
    ApresChangementPage();
}

void Editeur::SupprimerPage() {
    if (EnRun() || PagesFixes()) return;
    if (!korvel::SupprimerPage(a_.progs.Store(e_.ProgCourant), e_.Page(), msg_)) return;
    Modifier();
    ApresChangementPage();
}

void Editeur::Debut() {
    e_.Page() = 1;
    ApresChangementPage();
}

void Editeur::Fin() {
    e_.Page() = DernierePage(a_.progs.Store(e_.ProgCourant));
    ApresChangementPage();
}

// The clipboard holds a whole element: a block is taken by its head, with
// its equation's text; the page's vertical links stay where they are.
void Editeur::Copier() {
    int x = e_.CurseurX, y = e_.CurseurY;
    TeteBloc(PageEdition(), x, y);
    // Only the head cell is copied, together with its operand or equation text.
    e_.PressePapierCase = PageEdition().Case(x, y);
    e_.PressePapierTexte = TexteElement(e_.PressePapierCase);
}

void Editeur::Couper() {
    if (EnRun()) return;
    Copier();
    // Modifier runs even when the cursor cell was empty.
    EffacerElement(true);
    Modifier();
}

// Pasting places the element as a drop does, under the same rules and room
// checks, with its preset and time base.
void Editeur::Coller() {
    if (EnRun()) return;
    const TCaseLadder& k = e_.PressePapierCase;
    // An operation is always pasted at its own column. An empty clipboard places nothing, but the
    // cursor still steps right.
    if (k.Type == Operation) e_.CurseurX = NbColonnes - 2;
    if (k.Type != CaseVide && !ColonneValide(k.Type, e_.CurseurX)) MessageEtat(" PLACE INSUFFISANTE ");
    else if (k.Type != CaseVide) Deposer(k.Type, e_.PressePapierTexte, k.Preset, k.Info);
    Droite();
    SauverCurseur();
}

std::string Editeur::TexteElement(const TCaseLadder& c) const {
    if ((c.Type == Comparaison || c.Type == Operation) && c.Numero < NbEquations) {
        const TEquation& q = a_.mem.Equations[c.Numero];
        const bool operation = c.Type == Operation;
        std::string t = TexteEquation(q, operation);
        // Text longer than 30 characters for an operation, or 15 for a comparison, is replaced by
        // TexteEquation's third-argument form.
        return t.size() > (operation ? 30u : 15u) ? TexteEquation(q, operation, true) : t;
    }
    return std::string(c.Operande.vue());
}

bool Editeur::Deposer(int type, std::string texte, std::int32_t preset, std::uint8_t info) {
    // Deposer replays a full placement from a text. Preset and time base are copied only onto a
    // placed element, which lies at the cursor. The tool and text are then cleared so a later
    // Valider places nothing.
    e_.TexteSaisi = std::move(texte);
    e_.Annule = false;
    const bool pose = PoserElement(type);
    if (pose) {
        TCaseLadder& c = CaseCurseur();
        c.Preset = preset;
        c.Info = info;
    }
    e_.OutilCourant = OutilAucun;
    e_.TexteSaisi.clear();
    return pose;
}

void Editeur::Presser(int x, int y) {
    // Each press clears any earlier drag. Only contacts, coils and block heads can be armed, since
    // continuation cells are refused by PlacerCurseur.
    e_.Glisser = {};
    if (EnRun() || e_.SaisieOuverte || !PageEnService()) return;
    if (!PlacerCurseur(x, y)) return;
    const int t = CaseCurseur().Type;
    e_.Glisser.arme = Contact(t) || BobineQuelconque(t) || t == TempoTete || t == CompteurR || t == Comparaison ||
                     t == Operation;
}

void Editeur::Deplacer(int x, int y) {
    EtatGlisser& g = e_.Glisser;
    if (!g.arme) return;
    if (!g.deplace) {
        // The element is lifted from the page with what its drop will need.
        g.deplace = true;
        const TCaseLadder c = CaseCurseur();
        g.type = c.Type;
        g.preset = c.Preset;
        g.info = c.Info;
        e_.OutilCourant = c.Type;
        e_.TexteSaisi = TexteElement(c);
        EffacerElement(true);
    }
    // The cursor follows the pointer only to in-grid cells valid for the type. Otherwise it stays
    // on the last valid cell.
    if (x >= 1 && x <= NbColonnes && y >= 1 && y <= NbLignes && ColonneValide(g.type, x)) {
        e_.CurseurX = x;
        e_.CurseurY = y;
    }
}

void Editeur::Relacher() {
    // The drag is copied and then cleared, so no path out of here leaves it armed.
    const EtatGlisser g = e_.Glisser;
    e_.Glisser = {};
    if (!g.arme || !g.deplace) return;
    int largeur, hauteur;
    Taille(g.type, largeur, hauteur);
    const bool place = PlaceLibreCurseur(largeur, hauteur);
    if (!place) {
        // With no room, the element returns to the position saved before the drag and is still
        // placed there, followed by the warning.
        e_.CurseurX = e_.CurseurPrecX;
        e_.CurseurY = e_.CurseurPrecY;
    }
    Deposer(g.type, e_.TexteSaisi, g.preset, g.info);
    if (!place) msg_.Avertissement("Emplacement non disponible");
    CurseurA(e_.CurseurX, e_.CurseurY);
}

Editeur::Double Editeur::DoubleCliquer(int x, int y) {
    // The press before a double click armed a drag that will not come.
    e_.Glisser = {};
    if (EnRun() || x < 1 || x > NbColonnes || y < 1 || y > NbLignes) return Double::Rien;
    const int t = PageEdition().Case(x, y).Type;
    // A contact or edited coil opens a text entry. A tempo or counter only moves the cursor, and
    // the caller asks for its preset. Other types give Rien.
    if (Contact(t) || BobineEditee(t)) {
        if (!PlacerCurseur(x, y)) return Double::Rien;
        return ChoisirOutil(t) ? Double::Saisie : Double::Rien;
    }
    if (t == TempoTete || t == CompteurR) {
        PlacerCurseur(x, y);
        return t == TempoTete ? Double::Tempo : Double::Compteur;
    }
    return Double::Rien;
}

bool Editeur::PresetValide(const std::optional<std::int64_t>& v) {
    // A missing number and a value outside 0 to 9999 are both refused with the same message.
    if (v && *v >= 0 && *v <= 9999) return true;
    msg_.MessageErreur("présélection invalide : un nombre de 0 à 9999");
    return false;
}

bool Editeur::ValiderTempo(std::string_view texte, char base) {
    TCaseLadder& c = CaseCurseur();
    const auto v = EntierSaisi(texte);
    // These checks come before PresetValide, so a non-tempo cell or a base outside 'A' to 'D'
    // fails without a message.
    if (c.Type != TempoTete || base < 'A' || base > 'D') return false;
    if (!PresetValide(v)) return false;
    // The memory parameter is written only for a number below NbTempos, but the cell's preset and
    // base are always updated.
    if (c.Numero < NbTempos) a_.mem.ParamTempos[c.Numero] = {static_cast<std::int32_t>(*v), base};
    c.Preset = static_cast<std::int32_t>(*v);
    c.Info = static_cast<std::uint8_t>(base);
    Modifier();
    return true;
}

bool Editeur::ValiderCompteur(std::string_view texte) {
    TCaseLadder& c = CaseCurseur();
    const auto v = EntierSaisi(texte);
    if (c.Type != CompteurR || !PresetValide(v)) return false;
    // As for tempos, only a number below NbCompteurs updates memory, while the cell always gets
    // the preset.
    if (c.Numero < NbCompteurs) a_.mem.ParamCompteurs[c.Numero].Preset = static_cast<std::int32_t>(*v);
    c.Preset = static_cast<std::int32_t>(*v);
    Modifier();
    return true;
}

}  // namespace korvel
