/*
 * Writes elements into a Ladder page and works on the store around them. PlacerElement writes one
 * element at a cell and, for timers, counters, compares and operates, the further cells of its
 * block below or to the right through PoserCaseBloc; it does not test that the place is free,
 * which PlaceLibre answers separately. Vertical links live as a pair of flags on the cells left of
 * their column.
 */
#include "ladder/Magasin.h"

#include <string>

#include "base/Messages.h"
#include "base/Nombres.h"
#include "ladder/Labels.h"
#include "runtime/Memoire.h"

namespace korvel {

namespace {

// Values above 255 saturate at 255.
std::uint8_t Octet(std::int64_t v) { return static_cast<std::uint8_t>(v > 255 ? 255 : v); }

// Writes one cell of a block; cells that would fall outside the grid are skipped.
void PoserCaseBloc(TPageLadder& page, int x, int y, std::uint8_t type, std::string_view operande,
                   std::uint8_t numero, std::uint8_t info, std::int32_t preset) {
    // A block near the edge is therefore written only in part.
    if (!DansGrille(x, y)) return;
    TCaseLadder& c = page.Case(x, y);
    c.Type = type;
    c.Etat = 0;
    c.Operande.affecter(operande);
    c.Numero = numero;
    c.Info = info;
    c.Preset = preset;
}

}  // namespace

std::uint8_t NumeroOperande(std::string_view s) {
    if (s.empty()) return 0;
    switch (s[0]) {
        case 'I':
        // The number is read from the fourth character on; three characters or fewer give 0.
        case 'O': return s.size() > 3 ? Octet(ValeurDecimale(s.substr(3))) : 0;
        case 'B':
        case 'W':
        case 'X': return Octet(ValeurDecimale(s.substr(1)));
        case 'C':
        // The characters after the first, less the last two: in a five-character text, characters
        // 2 and 3.
        case 'T': return s.size() > 3 ? Octet(ValeurDecimale(s.substr(1, s.size() - 3))) : 0;
        // Only an S followed by Y carries a number, read from the third character.
        case 'S': return s.size() > 2 && s[1] == 'Y' ? Octet(ValeurDecimale(s.substr(2))) : 0;
        default: return 0;
    }
}

void PlacerElement(TPageLadder& page, int x, int y, const TableLabels& labels, const Memoire& memoire,
                   std::uint8_t type, std::string_view texte, FamilleOperande famille) {
    if (!DansGrille(x, y)) return;
    TCaseLadder& c = page.Case(x, y);
    const auto nombre = [&](std::string_view t) { return Octet(ValeurDecimale(t)); };
    switch (type) {
        case ContactOuvert:
        case ContactFerme:
        case Bobine:
        case BobineInverse:
        case BobineSet:
        case BobineReset:
        case BobineJ: {
            std::string operande(texte);
            if (famille == FamilleOperande::Entree) {
                // An input may be typed by its name or by its one-character key; a match stores
                // the input's name.
                for (const TEntree& e : memoire.Entrees)
                    if (e.Nom.vue() == texte || (texte.size() == 1 && e.Touche == texte[0])) {
                        operande = std::string(e.Nom.vue());
                        break;
                    }
            }
            c.Type = type;
            c.Etat = 0;
            c.Operande.affecter(operande);
            c.Numero = NumeroOperande(c.Operande.vue());
            c.Info = labels.ChercherLabel(c.Operande.vue());
            break;
        }
        case LiaisonH: PoserCaseBloc(page, x, y, LiaisonH, "", 0, 'l', 0); break;
        case TempoTete: {
            // The number is read after the block's first letter; only the head gets preset 9999.
            const std::uint8_t n = nombre(texte.substr(texte.empty() ? 0 : 1));
            PoserCaseBloc(page, x, y, TempoTete, texte, n, 'A', 9999);
            PoserCaseBloc(page, x, y + 1, TempoMilieu, texte, n, 't', 0);
            PoserCaseBloc(page, x, y + 2, TempoBas, texte, n, 't', 0);
            break;
        }
        case CompteurR: {
            const std::uint8_t n = nombre(texte.substr(texte.empty() ? 0 : 1));
            PoserCaseBloc(page, x, y, CompteurR, texte, n, 'c', 9999);
            // Rows y + 1 to y + 3 take the three types after CompteurR, in order.
            for (int i = 1; i < 4; ++i)
                PoserCaseBloc(page, x, y + i, static_cast<std::uint8_t>(CompteurR + i), texte, n, 'c', 0);
            break;
        }
        case Comparaison:
            // The whole typed text is the equation number; the cells hold fixed operands instead
            // of it.
            PoserCaseBloc(page, x, y, Comparaison, "W", nombre(texte), 'c', 0);
            PoserCaseBloc(page, x + 1, y, ComparaisonSuite, "w", 0, 'c', 0);
            break;
        case Operation:
            PoserCaseBloc(page, x, y, Operation, "P", nombre(texte), 'p', 0);
            PoserCaseBloc(page, x + 1, y, OperationSuite1, "p", 0, 'p', 0);
            PoserCaseBloc(page, x + 2, y, OperationSuite2, "p", 0, 'p', 0);
            break;
        case BobineTransition: PoserCaseBloc(page, x, y, BobineTransition, "R", nombre(texte), 'r', 0); break;
        default: break;
    }
}

void PoserLiaisonVerticale(TPageLadder& page, int x, int y) {
    // A link at column x is kept on column x - 1: down on row y, up on row y + 1, so (3, 2) sets
    // cells (2, 2) and (2, 3).
    if (x < 2 || x > NbColonnes || y < 1 || y >= NbLignes) return;
    page.Case(x - 1, y).LiaisonBas = 1;
    page.Case(x - 1, y + 1).LiaisonHaut = 1;
}

void OterLiaisonVerticale(TPageLadder& page, int x, int y) {
    // Removes the link joining rows y - 1 and y, so a removal at (3, 3) clears what a placement at
    // (3, 2) set.
    if (x < 2 || x > NbColonnes || y < 2 || y > NbLignes) return;
    page.Case(x - 1, y - 1).LiaisonBas = 0;
    page.Case(x - 1, y).LiaisonHaut = 0;
}

void EffacerBlocVertical(TPageLadder& page, int x, int yHaut, int n) {
    for (int y = yHaut; y <= yHaut + n; ++y) EffacerCase(page, x, y);
}

void EffacerBlocHorizontal(TPageLadder& page, int x, int y, int n) {
    for (int i = x; i <= x + n; ++i) EffacerCase(page, i, y);
}

bool PlaceLibre(const TPageLadder& page, int x0, int y0, int largeur, int hauteur) {
    for (int x = x0; x < x0 + largeur; ++x)
        for (int y = y0; y < y0 + hauteur; ++y) {
            if (!DansGrille(x, y)) return false;
            const std::uint8_t t = page.Case(x, y).Type;
            // A horizontal wire may be overwritten; any other cell, or one outside the grid,
            // refuses.
            if (t != CaseVide && t != LiaisonH) return false;
        }
    return true;
}

bool OperandeUtilise(const TProgLadder& store, std::string_view texte) {
    for (const TPageLadder& page : store.Pages)
        for (const auto& colonne : page.Cases)
            for (const TCaseLadder& c : colonne)
                if (c.Operande.vue() == texte) return true;
    return false;
}

void RelierLabels(TProgLadder& store, const TableLabels& labels) {
    for (TPageLadder& page : store.Pages)
        for (auto& colonne : page.Cases)
            for (TCaseLadder& c : colonne)
                if ((c.Type >= ContactOuvert && c.Type <= BobineJ && c.Type != LiaisonH))
                    c.Info = labels.ChercherLabel(c.Operande.vue());
}

bool AjouterPage(TProgLadder& store, int& pageCourante, Messages& messages) {
    // Searches pages 1 to NbPagesMax - 1; the first out of service is labelled with its number and
    // made current.
    for (int n = 1; n < NbPagesMax; ++n) {
        TPageLadder& page = store.Page(n);
        if (page.EnService()) continue;
        page.Label.affecter(std::to_string(n));
        pageCourante = n;
        return true;
    }
    messages.Information("Plus de label de disponible...");
    return false;
}

bool SupprimerPage(TProgLadder& store, int c, Messages& messages) {
    if (!store.Page(c).EnService()) return false;
    if (!messages.Confirmer("Confirmez-vous l'effacement du label" + std::to_string(c))) return false;
    // Each later page moves up one: deleting 2 of pages 1 to 3 brings page 3 to 2.
    for (int i = c; i < NbPagesMax; ++i) store.Page(i) = store.Page(i + 1);
    // The last page would otherwise stay behind as a copy of the one before it.
    EffacerPage(store.Page(NbPagesMax));
    // Only the page now at c is relabelled, so old page 3 becomes "2"; pages further on keep their
    // labels.
    if (store.Page(c).EnService()) store.Page(c).Label.affecter(std::to_string(c));
    return true;
}

}  // namespace korvel
