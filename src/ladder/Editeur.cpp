#include "ladder/Editeur.h"

#include <charconv>

#include "app/Application.h"
#include "app/Messages.h"
#include "ladder/Syntaxe.h"

namespace korvel {

namespace {

bool Contact(int t) { return t == ContactOuvert || t == ContactFerme; }
bool BobineEditee(int t) { return t >= Bobine && t <= BobineReset; }  // the four coils the editor offers
bool BobineQuelconque(int t) { return t >= Bobine && t <= BobineJ; }
bool Suite(int t) { return t > 50; }
bool Bloc(int t) { return t >= 11 && t <= 30; }

Magasin MagasinDe(int section) {
    return section == 3 ? Magasin::Etapes : section == 4 ? Magasin::Recept : Magasin::Maitre;
}

// Width and height a lifted element needs at its drop.
void Taille(int type, int& largeur, int& hauteur) {
    largeur = type == Comparaison ? 2 : type == Operation ? 3 : 1;
    hauteur = type == TempoTete ? 3 : type == CompteurR ? 4 : 1;
}

// A whole number typed in a dialog field; false for anything else.
bool Entier(std::string_view t, std::int64_t& v) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

}  // namespace

EditeurLadder& Editeur::etat() { return app_.editeur; }
bool Editeur::EnRun() const { return app_.automate.mem.EnRun; }
bool Editeur::PageEnService() const {
    const ProgrammesLadder& p = app_.automate.progs;
    return p.Courant().Page(p.Page()).EnService();
}

void Editeur::MessageEtat(std::string_view texte) {
    msg_.MessageEtat(texte);
    etat().Annule = true;
}

void Editeur::SauverCurseur() {
    const ProgrammesLadder& p = app_.automate.progs;
    etat().CurseurSauve[p.SectionEdition - 1] = {p.CurseurX, p.CurseurY, etat().CurseurPrecX, etat().CurseurPrecY};
}

void Editeur::CurseurA(int x, int y) {
    ProgrammesLadder& p = app_.automate.progs;
    p.CurseurX = x;
    p.CurseurY = y;
    etat().CurseurPrecX = x;
    etat().CurseurPrecY = y;
    SauverCurseur();
}

void Editeur::Activer(int section) {
    ProgrammesLadder& p = app_.automate.progs;
    p.SectionEdition = section;
    p.ProgCourant = MagasinDe(section);
    if (section == 1) EntrerEditeurMaitre(p);
    const CurseurMemorise& c = etat().CurseurSauve[section - 1];
    p.CurseurX = c.x;
    p.CurseurY = c.y;
    etat().CurseurPrecX = c.precX;
    etat().CurseurPrecY = c.precY;
}

bool Editeur::OutilDisponible(int outil) const {
    const bool derniere = app_.automate.progs.CurseurX == NbColonnes;
    switch (outil) {
        case OutilLiaisonVerticale:
        case OutilEffaceLiaison:
        case Operation:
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
        case Comparaison: return !derniere;
        default: return false;
    }
}

// The target cell must be empty, a horizontal link, or of the new element's class.
bool Editeur::Occupation(int type) const {
    const ProgrammesLadder& p = app_.automate.progs;
    const int t = p.Courant().Page(p.Page()).Case(p.CurseurX, p.CurseurY).Type;
    if (t == CaseVide || t == LiaisonH) return true;
    return (Contact(type) && Contact(t)) || (BobineQuelconque(type) && BobineQuelconque(t)) || (Bloc(type) && Bloc(t));
}

bool Editeur::Apercu(int type) {
    ProgrammesLadder& p = app_.automate.progs;
    bool ok = Occupation(type);
    if (type == TempoTete) ok = ok && p.CurseurX >= 2 && p.CurseurY < NbLignes - 1 && PlaceLibre(p, 1, 3);
    if (type == CompteurR) ok = ok && p.CurseurX >= 2 && p.CurseurY < NbLignes - 2 && PlaceLibre(p, 1, 4);
    if (!ok) MessageEtat(" PLACE INSUFFISANTE ");
    return ok;
}

bool Editeur::ChoisirOutil(int type) {
    if (EnRun()) return false;
    if (!PageEnService()) {
        msg_.Avertissement("Vous êtes sur la dernière page ");
        return false;
    }
    EditeurLadder& e = etat();
    e.OutilCourant = type;
    e.Annule = false;
    if (!Apercu(type)) return false;
    const TCaseLadder& c = app_.automate.progs.CaseCurseur();
    const bool memeClasse = (Contact(type) && Contact(c.Type)) || (BobineQuelconque(type) && BobineQuelconque(c.Type));
    e.TexteSaisi = memeClasse ? std::string(c.Operande.vue()) : type == TempoTete ? "T" : type == CompteurR ? "C" : "";
    e.SaisieOuverte = true;
    return true;
}

bool Editeur::DialogueEquation(int type) {
    if (EnRun()) return false;
    if (!PageEnService()) {
        msg_.Avertissement("Vous êtes sur la dernière page ");
        return false;
    }
    EditeurLadder& e = etat();
    if (type == Operation) app_.automate.progs.CurseurX = NbColonnes - 2;
    e.OutilCourant = type;
    e.Annule = false;
    e.TexteSaisi.clear();
    return true;
}

void Editeur::ModifierSaisie(std::string_view texte) { etat().TexteSaisi = texte; }

void Editeur::AnnulerSaisie() {
    etat().Annule = true;
    etat().TexteSaisi.clear();
}

void Editeur::ToucheEntree() {
    if (!etat().SaisieOuverte) return;
    EffacerElement(false);
    Valider();
}

// Erases the cursor's element, a block as a whole with its equation. The
// transition coil of a receptivity page belongs to the chart and stays.
void Editeur::EffacerElement(bool commande) {
    (void)commande;
    ProgrammesLadder& p = app_.automate.progs;
    const int x = p.CurseurX, y = p.CurseurY;
    TPageLadder& page = p.PageEdition();
    const int t = page.Case(x, y).Type;
    const auto liberer = [&](int xTete) {
        const TCaseLadder& tete = page.Case(xTete, y);
        if ((tete.Type == Comparaison || tete.Type == Operation) && tete.Numero < NbEquations)
            LibererEquation(app_.automate.mem.Equations[tete.Numero]);
    };
    if (t >= TempoTete && t <= TempoBas) {
        EffacerBlocVertical(p, x, y - (t - TempoTete), 2);
    } else if (t >= CompteurR && t <= CompteurCD) {
        EffacerBlocVertical(p, x, y - (t - CompteurR), 3);
    } else if (t == Comparaison || t == ComparaisonSuite) {
        const int xTete = t == Comparaison ? x : x - 1;
        if (xTete >= 1) liberer(xTete), EffacerBlocHorizontal(p, xTete, y, 1);
    } else if (t == Operation || t == OperationSuite1 || t == OperationSuite2) {
        const int xTete = x - (t == Operation ? 0 : t - OperationSuite1 + 1);
        if (xTete >= 1) liberer(xTete), EffacerBlocHorizontal(p, xTete, y, 2);
    } else if (t != BobineTransition) {
        EffacerCase(page, x, y);
    }
}

bool Editeur::PoserElement(int type) {
    Automate& a = app_.automate;
    ProgrammesLadder& p = a.progs;
    EditeurLadder& e = etat();
    const int x = p.CurseurX, y = p.CurseurY;
    TPageLadder& page = p.PageEdition();
    TCaseLadder& c = page.Case(x, y);

    // A monostable output may be driven by one step-action coil only.
    if (p.SectionEdition == 3 && (type == Bobine || type == BobineInverse)) {
        for (int n = 1; n <= NbPagesMax; ++n) {
            const TPageLadder& pg = p.ProgEtapes.Page(n);
            if (!pg.EnService()) continue;
            for (int ly = 1; ly <= NbLignes; ++ly)
                if (!(n == p.Page() && ly == y && x == NbColonnes) && pg.Case(NbColonnes, ly).Operande.vue() == e.TexteSaisi &&
                    pg.Case(NbColonnes, ly).Type != CaseVide) {
                    msg_.Information("Une variable de sortie monostable est déjâ utilisée ");
                    return false;
                }
        }
    }
    bool ok = true;
    const bool sansOccupation = type == OutilLiaisonVerticale || type == OutilEffaceLiaison || type == OutilEffacer;
    if (!sansOccupation && !Occupation(type)) {
        e.Annule = true;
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
                const AdresseVerifiee v = VerifierAdresse(e.TexteSaisi, x);
                if (!v.acceptee) {
                    msg_.MessageErreur("adrsse invalide");
                    e.Annule = true;
                    return false;
                }
                PlacerElement(p, app_.labels, a.mem, static_cast<std::uint8_t>(type), e.TexteSaisi, v.famille);
                return true;
            }
            case LiaisonH:
                PlacerElement(p, app_.labels, a.mem, LiaisonH, "", FamilleOperande::Interne);
                return true;
            case OutilLiaisonVerticale:
                PoserLiaisonVerticale(p);
                return true;
            case OutilEffaceLiaison:
                OterLiaisonVerticale(p);
                return true;
            case OutilEffacer:
                EffacerElement(true);
                return true;
            case TempoTete:
            case CompteurR: {
                const bool tempo = type == TempoTete;
                ok = x >= 2 && y < NbLignes - (tempo ? 1 : 2) && PlaceLibre(p, 1, tempo ? 3 : 4);
                if (!ok) break;
                const NumeroBloc n = LireNumeroBloc(tempo ? 'T' : 'C', e.TexteSaisi);
                if (n.numero >= 32 || OperandeUtilise(p.Courant(), n.texte)) {
                    msg_.MessageErreur("adresse indisponible");
                    return false;
                }
                PlacerElement(p, app_.labels, a.mem, static_cast<std::uint8_t>(type), n.texte, FamilleOperande::Interne);
                return true;
            }
            case Comparaison:
            case Operation: {
                const bool compare = type == Comparaison;
                const int largeur = compare ? 2 : 3;
                const bool dejaLa = c.Type == type;
                if (!((compare ? x < NbColonnes - 1 : true) && (PlaceLibre(p, largeur, 1) || dejaLa))) {
                    msg_.MessageErreur("de syntaxe");
                    return false;
                }
                if (dejaLa && c.Numero < NbEquations) LibererEquation(a.mem.Equations[c.Numero]);
                const auto q = compare ? AnalyserComparaison(e.TexteSaisi) : AnalyserOperation(e.TexteSaisi);
                const int index = q ? EquationLibre(a.mem.Equations) : -1;
                if (index < 0) {
                    msg_.MessageErreur(compare ? "operande invalide" : "opérande invalide");
                    MessageEtat(" ERREUR DE SYNTAXE ");
                    EffacerBlocHorizontal(p, x, y, largeur - 1);
                    return false;
                }
                EcrireEquation(a.mem.Equations[index], *q);
                PlacerElement(p, app_.labels, a.mem, static_cast<std::uint8_t>(type), std::to_string(index),
                              FamilleOperande::Interne);
                return true;
            }
            default: return false;
        }
    }
    if (!ok) {
        msg_.MessageErreur("place insuffisnte");
        MessageEtat(" PLACE INSUFFISANTE ");
    }
    return ok;
}

void Editeur::Valider() {
    EditeurLadder& e = etat();
    e.SaisieOuverte = false;
    if (e.Annule || EnRun()) {
        e.Annule = false;
        return;
    }
    ProgrammesLadder& p = app_.automate.progs;
    const int outil = e.OutilCourant;
    if (outil == OutilAucun || p.SectionEdition == 2) return;
    if (outil == Operation) p.CurseurX = NbColonnes - 2;
    PoserElement(outil);
    if (!BobineEditee(outil) && outil != Operation) Droite();
    SauverCurseur();
    e.Annule = false;
}

void Editeur::LiaisonVerticale() {
    if (EnRun()) return;
    PoserElement(OutilLiaisonVerticale);
    Bas();
}

void Editeur::EffaceLiaisonVerticale() {
    if (EnRun()) return;
    PoserElement(OutilEffaceLiaison);
    Haut();
}

void Editeur::LiaisonHorizontale() {
    if (EnRun()) return;
    etat().Annule = false;
    PoserElement(LiaisonH);
    etat().OutilCourant = LiaisonH;
    Valider();
}

void Editeur::LiaisonTotale() {
    if (EnRun()) return;
    ProgrammesLadder& p = app_.automate.progs;
    const int y = p.CurseurY;
    for (int x = p.CurseurX; x < NbColonnes; ++x) {
        p.CurseurX = x;
        if (p.CaseCurseur().Type == CaseVide) PoserElement(LiaisonH);
    }
    int x = NbColonnes;
    while (x > 1 && Suite(p.PageEdition().Case(x, y).Type)) --x;
    CurseurA(x, y);
}

void Editeur::Effacer() {
    if (EnRun()) return;
    etat().OutilCourant = OutilEffacer;
    etat().Annule = false;
    Valider();
}

void Editeur::Haut() {
    ProgrammesLadder& p = app_.automate.progs;
    if (p.CurseurY >= 2 && !Suite(p.PageEdition().Case(p.CurseurX, p.CurseurY - 1).Type))
        CurseurA(p.CurseurX, p.CurseurY - 1);
}

void Editeur::Bas() {
    ProgrammesLadder& p = app_.automate.progs;
    if (p.CurseurY < NbLignes && !Suite(p.PageEdition().Case(p.CurseurX, p.CurseurY + 1).Type))
        CurseurA(p.CurseurX, p.CurseurY + 1);
}

void Editeur::Gauche() {
    ProgrammesLadder& p = app_.automate.progs;
    int x = p.CurseurX;
    if (x < 2) return;
    --x;
    while (x > 1 && Suite(p.PageEdition().Case(x, p.CurseurY).Type)) --x;
    CurseurA(x, p.CurseurY);
}

void Editeur::Droite() {
    ProgrammesLadder& p = app_.automate.progs;
    const TPageLadder& page = p.PageEdition();
    int x = p.CurseurX;
    if (x >= NbColonnes) return;
    if (x == NbColonnes - 2 && Suite(page.Case(x + 1, p.CurseurY).Type)) return;
    ++x;
    while (x < NbColonnes && Suite(page.Case(x, p.CurseurY).Type)) ++x;
    if (Suite(page.Case(x, p.CurseurY).Type)) return;
    CurseurA(x, p.CurseurY);
}

bool Editeur::PlacerCurseur(int x, int y) {
    if (x < 1 || x > NbColonnes || y < 1 || y > NbLignes) return false;
    if (Suite(app_.automate.progs.PageEdition().Case(x, y).Type)) return false;
    CurseurA(x, y);
    return true;
}

void Editeur::ApresChangementPage() {
    etat().SaisieOuverte = false;
    CurseurA(1, 1);
}

void Editeur::PagePrecedente() {
    ProgrammesLadder& p = app_.automate.progs;
    etat().SaisieOuverte = false;
    if (p.Page() > 1) {
        --p.Page();
        ApresChangementPage();
    }
}

void Editeur::PageSuivante() {
    ProgrammesLadder& p = app_.automate.progs;
    etat().SaisieOuverte = false;
    if (p.Page() < NbPagesMax && PageEnService()) {
        ++p.Page();
        ApresChangementPage();
    }
}

void Editeur::NouvellePage() {
    if (EnRun()) return;
    if (AjouterPage(app_.automate.progs, msg_)) ApresChangementPage();
}

void Editeur::SupprimerPage() {
    if (EnRun()) return;
    if (korvel::SupprimerPage(app_.automate.progs, msg_)) ApresChangementPage();
}

void Editeur::Debut() {
    app_.automate.progs.Page() = 1;
    ApresChangementPage();
}

void Editeur::Fin() {
    ProgrammesLadder& p = app_.automate.progs;
    p.Page() = DernierePage(p.Courant());
    ApresChangementPage();
}

void Editeur::Copier() { korvel::Copier(app_.automate.progs); }

void Editeur::Couper() {
    if (!EnRun()) korvel::Couper(app_.automate.progs);
}

void Editeur::Coller() {
    if (EnRun()) return;
    korvel::Coller(app_.automate.progs);
    SauverCurseur();
}

void Editeur::Presser(int x, int y) {
    EditeurLadder& e = etat();
    e.Glisser = {};
    if (EnRun() || e.SaisieOuverte || !PageEnService()) return;
    if (!PlacerCurseur(x, y)) return;
    const int t = app_.automate.progs.CaseCurseur().Type;
    e.Glisser.arme = Contact(t) || BobineQuelconque(t) || t == TempoTete || t == CompteurR || t == Comparaison ||
                     t == Operation;
}

void Editeur::Deplacer(int x, int y) {
    EditeurLadder& e = etat();
    EtatGlisser& g = e.Glisser;
    if (!g.arme) return;
    Automate& a = app_.automate;
    ProgrammesLadder& p = a.progs;
    if (!g.deplace) {
        // The element is lifted from the page with what its drop will need.
        g.deplace = true;
        const TCaseLadder c = p.CaseCurseur();
        g.type = c.Type;
        g.preset = c.Preset;
        g.info = c.Info;
        e.OutilCourant = c.Type;
        if ((c.Type == Comparaison || c.Type == Operation) && c.Numero < NbEquations) {
            const TEquation& q = a.mem.Equations[c.Numero];
            const bool operation = c.Type == Operation;
            e.TexteSaisi = TexteEquation(q, operation);
            if (e.TexteSaisi.size() > (operation ? 30u : 15u)) e.TexteSaisi = TexteEquation(q, operation, true);
        } else {
            e.TexteSaisi = c.Operande.vue();
        }
        EffacerElement(true);
    }
    const int t = g.type;
    const bool valide = x >= 1 && x <= NbColonnes && y >= 1 && y <= NbLignes &&
                        (BobineQuelconque(t)   ? x == NbColonnes
                         : t == Comparaison    ? x < NbColonnes - 1
                         : t == Operation      ? x == NbColonnes - 2
                                               : x < NbColonnes);
    if (valide) {
        p.CurseurX = x;
        p.CurseurY = y;
    }
}

void Editeur::Relacher() {
    EditeurLadder& e = etat();
    const EtatGlisser g = e.Glisser;
    e.Glisser = {};
    if (!g.arme || !g.deplace) return;
    ProgrammesLadder& p = app_.automate.progs;
    int largeur, hauteur;
    Taille(g.type, largeur, hauteur);
    const bool place = PlaceLibre(p, largeur, hauteur);
    if (!place) {
        p.CurseurX = e.CurseurPrecX;
        p.CurseurY = e.CurseurPrecY;
    }
    e.Annule = false;
    if (PoserElement(g.type)) {
        TCaseLadder& c = p.CaseCurseur();
        c.Preset = g.preset;
        c.Info = g.info;
    }
    if (!place) msg_.Avertissement("Emplacement non disponible");
    CurseurA(p.CurseurX, p.CurseurY);
    e.OutilCourant = OutilAucun;
    e.TexteSaisi.clear();
}

Editeur::Double Editeur::DoubleCliquer(int x, int y) {
    if (EnRun() || x < 1 || x > NbColonnes || y < 1 || y > NbLignes) return Double::Rien;
    const int t = app_.automate.progs.PageEdition().Case(x, y).Type;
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

bool Editeur::ValiderTempo(std::string_view texte, char base) {
    TCaseLadder& c = app_.automate.progs.CaseCurseur();
    std::int64_t v;
    if (c.Type != TempoTete || !Entier(texte, v) || v < 0 || v > 9999 || base < 'A' || base > 'D') return false;
    if (c.Numero < NbTempos) app_.automate.mem.ParamTempos[c.Numero] = {static_cast<std::int32_t>(v), base};
    c.Preset = static_cast<std::int32_t>(v);
    c.Info = static_cast<std::uint8_t>(base);
    return true;
}

bool Editeur::ValiderCompteur(std::string_view texte) {
    TCaseLadder& c = app_.automate.progs.CaseCurseur();
    std::int64_t v;
    if (c.Type != CompteurR || !Entier(texte, v) || v < 0 || v > 9999) return false;
    if (c.Numero < NbCompteurs) app_.automate.mem.ParamCompteurs[c.Numero].Preset = static_cast<std::int32_t>(v);
    c.Preset = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace korvel
