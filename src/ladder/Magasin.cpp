#include "ladder/Magasin.h"

#include <string>

#include "app/Messages.h"
#include "ladder/Labels.h"
#include "runtime/Automate.h"
#include "runtime/Memoire.h"

namespace korvel {

namespace {

bool DansGrille(int x, int y) { return x >= 1 && x <= NbColonnes && y >= 1 && y <= NbLignes; }

std::uint8_t Octet(std::int64_t v) { return static_cast<std::uint8_t>(v > 255 ? 255 : v); }

// Writes one cell of a block; cells that would fall outside the grid are skipped.
void PoserCaseBloc(TPageLadder& page, int x, int y, std::uint8_t type, std::string_view operande,
                   std::uint8_t numero, std::uint8_t info, std::int32_t preset) {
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
        case 'O': return s.size() > 3 ? Octet(ValeurDecimale(s.substr(3))) : 0;
        case 'B':
        case 'W':
        case 'X': return Octet(ValeurDecimale(s.substr(1)));
        case 'C':
        case 'T': return s.size() > 3 ? Octet(ValeurDecimale(s.substr(1, s.size() - 3))) : 0;
        case 'S': return s.size() > 2 && s[1] == 'Y' ? Octet(ValeurDecimale(s.substr(2))) : 0;
        default: return 0;
    }
}

void EffacerPage(TPageLadder& page) {
    page.Label.vider();
    page.Commentaire.vider();
    for (auto& colonne : page.Cases)
        for (TCaseLadder& c : colonne) {
            c.Type = c.Etat = c.LiaisonHaut = c.LiaisonBas = 0;
            c.Operande.vider();
            c.Numero = c.Info = 0;
        }
}

void EffacerCase(TPageLadder& page, int x, int y) {
    if (!DansGrille(x, y)) return;
    TCaseLadder& c = page.Case(x, y);
    c.Type = c.Etat = 0;
    c.Operande.vider();
    c.Numero = c.Info = 0;
}

void EffacerStore(TProgLadder& store) {
    for (TPageLadder& page : store.Pages) EffacerPage(page);
}

void PlacerElement(ProgrammesLadder& p, const TableLabels& labels, const Memoire& memoire, std::uint8_t type,
                   std::string_view texte, FamilleOperande famille) {
    TPageLadder& page = p.PageEdition();
    const int x = p.CurseurX, y = p.CurseurY;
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
            const std::uint8_t n = nombre(texte.substr(texte.empty() ? 0 : 1));
            PoserCaseBloc(page, x, y, TempoTete, texte, n, 'A', 9999);
            PoserCaseBloc(page, x, y + 1, TempoMilieu, texte, n, 't', 0);
            PoserCaseBloc(page, x, y + 2, TempoBas, texte, n, 't', 0);
            break;
        }
        case CompteurR: {
            const std::uint8_t n = nombre(texte.substr(texte.empty() ? 0 : 1));
            PoserCaseBloc(page, x, y, CompteurR, texte, n, 'c', 9999);
            for (int i = 1; i < 4; ++i)
                PoserCaseBloc(page, x, y + i, static_cast<std::uint8_t>(CompteurR + i), texte, n, 'c', 0);
            break;
        }
        case Comparaison:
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

void PoserLiaisonVerticale(ProgrammesLadder& p) {
    const int x = p.CurseurX, y = p.CurseurY;
    if (x < 2 || x > NbColonnes || y < 1 || y >= NbLignes) return;
    TPageLadder& page = p.PageEdition();
    page.Case(x - 1, y).LiaisonBas = 1;
    page.Case(x - 1, y + 1).LiaisonHaut = 1;
}

void OterLiaisonVerticale(ProgrammesLadder& p) {
    const int x = p.CurseurX, y = p.CurseurY;
    if (x < 2 || x > NbColonnes || y < 2 || y > NbLignes) return;
    TPageLadder& page = p.PageEdition();
    page.Case(x - 1, y - 1).LiaisonBas = 0;
    page.Case(x - 1, y).LiaisonHaut = 0;
}

void EffacerBlocVertical(ProgrammesLadder& p, int x, int yHaut, int n) {
    for (int y = yHaut; y <= yHaut + n; ++y) EffacerCase(p.PageEdition(), x, y);
}

void EffacerBlocHorizontal(ProgrammesLadder& p, int x, int y, int n) {
    for (int i = x; i <= x + n; ++i) EffacerCase(p.PageEdition(), i, y);
}

bool PlaceLibre(const ProgrammesLadder& p, int largeur, int hauteur) {
    const TPageLadder& page = p.Courant().Page(p.Page());
    for (int x = p.CurseurX; x < p.CurseurX + largeur; ++x)
        for (int y = p.CurseurY; y < p.CurseurY + hauteur; ++y) {
            if (!DansGrille(x, y)) return false;
            const std::uint8_t t = page.Case(x, y).Type;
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

int DernierePage(const TProgLadder& store) {
    for (int p = NbPagesMax; p >= 1; --p)
        if (store.Page(p).EnService()) return p;
    return 1;
}

bool AjouterPage(ProgrammesLadder& p, Messages& messages) {
    for (int n = 1; n < NbPagesMax; ++n) {
        TPageLadder& page = p.Courant().Page(n);
        if (page.EnService()) continue;
        page.Label.affecter(std::to_string(n));
        p.Page() = n;
        return true;
    }
    messages.Information("Plus de label de disponible...");
    return false;
}

bool SupprimerPage(ProgrammesLadder& p, Messages& messages) {
    const int c = p.Page();
    TProgLadder& store = p.Courant();
    if (!store.Page(c).EnService()) return false;
    if (!messages.Confirmer("Confirmez-vous l'effacement du label" + std::to_string(c))) return false;
    for (int i = c; i < NbPagesMax; ++i) store.Page(i) = store.Page(i + 1);
    // The last page would otherwise stay behind as a copy of the one before it.
    EffacerPage(store.Page(NbPagesMax));
    if (store.Page(c).EnService()) store.Page(c).Label.affecter(std::to_string(c));
    return true;
}

void EntrerEditeurMaitre(ProgrammesLadder& p) {
    p.SectionEdition = 1;
    p.ProgCourant = Magasin::Maitre;
    if (!p.PageEdition().EnService()) {
        p.ProgMaitre.Page(1).Label.affecter("1");
        p.Page() = 1;
    }
}

void Copier(ProgrammesLadder& p) { p.PressePapierCase = p.CaseCurseur(); }

void Couper(ProgrammesLadder& p) {
    Copier(p);
    p.CaseCurseur().Type = CaseVide;
}

void Coller(ProgrammesLadder& p) {
    p.CaseCurseur() = p.PressePapierCase;
    if (p.CurseurX < NbColonnes) ++p.CurseurX;
}

}  // namespace korvel
