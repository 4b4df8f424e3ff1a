#include "panels/Pupitre.h"

#include "base/Nombres.h"

namespace korvel {

namespace {

// A binding outside the inputs (the address mask allows up to 99) keeps its
// control disabled: it never reaches outside the input table.
bool EntreeExiste(std::int32_t n) { return n >= 0 && n < NbEntrees; }

bool Interrupteur(int k) { return k >= 1 && k <= 4; }
bool Bouton(int k) { return k >= 5 && k <= NbControles; }

void Inverser(Memoire& m, std::int32_t n) { m.Entrees[n].Etat = !m.Entrees[n].Etat; }

// Enabled at the last preparation, and still bound inside the inputs (the
// address may have been typed again since).
bool Utilisable(const ControlePupitre& c) { return c.Actif && EntreeExiste(c.Entree); }

}  // namespace

void SaisirAdressePupitre(Pupitre& p, int k, std::string_view texte) {
    ControlePupitre& c = p.Controle(k);
    c.Adresse = std::string(texte);
    c.Entree = LireEntier(texte.size() > 3 ? texte.substr(3) : std::string_view());
}

void LierControle(Pupitre& p, int k, std::int32_t valeur) {
    if (valeur >= 100) return;
    ControlePupitre& c = p.Controle(k);
    c.Entree = valeur;
    c.Adresse = "I0," + std::to_string(valeur);
}

void PupitreParDefaut(Pupitre& p) {
    for (int k = 1; k <= NbControles; ++k) LierControle(p, k, 0);
}

// An empty address (a control never given one) has no symbol, so it stays
// disabled rather than matching a label row without an address.
std::string SymboleAdresse(const TableLabels& labels, std::string_view adresse) {
    std::string texte;
    for (char c : adresse)
        if (c != ' ') texte += c;
    std::string symbole = "...";
    if (texte.empty()) return symbole;
    for (int r = 1; r <= TableLabels::NbLignes; ++r) {
        const LigneLabel& l = labels.Ligne(r);
        if (!l.Label.empty() && l.Adresse == texte) symbole = l.Label;
    }
    return symbole;
}

void PreparerPupitre(Pupitre& p, const TableLabels& labels, Memoire& m) {
    for (ControlePupitre& c : p.Controles) {
        c.Symbole = SymboleAdresse(labels, c.Adresse);
        c.Actif = c.Symbole != "..." && EntreeExiste(c.Entree);
    }
    for (int k = 1; k <= 4; ++k) p.Controle(k).Enfonce = false;
    for (int n = 1; n <= 7; ++n) m.Entrees[n].Etat = 0;
    const ControlePupitre& ferme = p.Controle(8);
    if (!ferme.Adresse.empty() && EntreeExiste(ferme.Entree)) m.Entrees[ferme.Entree].Etat = 1;
}

bool CliquerInterrupteur(Pupitre& p, Memoire& m, int k) {
    if (!Interrupteur(k) || !Utilisable(p.Controle(k))) return false;
    ControlePupitre& c = p.Controle(k);
    Inverser(m, c.Entree);
    c.Enfonce = !c.Enfonce;
    return true;
}

// A push button inverts its input while it is held.
bool AppuyerBouton(Pupitre& p, Memoire& m, int k) {
    if (!Bouton(k) || !Utilisable(p.Controle(k)) || p.Controle(k).Enfonce) return false;
    ControlePupitre& c = p.Controle(k);
    Inverser(m, c.Entree);
    c.Enfonce = true;
    return true;
}

bool RelacherBouton(Pupitre& p, Memoire& m, int k) {
    if (!Bouton(k) || !p.Controle(k).Enfonce || !EntreeExiste(p.Controle(k).Entree)) return false;
    ControlePupitre& c = p.Controle(k);
    Inverser(m, c.Entree);
    c.Enfonce = false;
    return true;
}

}  // namespace korvel
