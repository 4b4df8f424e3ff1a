// Bench commands of the operative part and the control desk: an object's
// state, desk clicks, "Initialise PO" and saving the sequence.
#include "banc/BancInterne.h"
#include "panels/Pupitre.h"
#include "synoptic/Comportement.h"
#include "files/Sequence.h"

namespace korvel::banc {

namespace {

bool AnalyserAfficheObjet(Commande& c, std::string& e) {
    // Exactly two words; N must lie from 0 to NbObjets − 1.
    if (c.mots.size() == 2 && Entier(c.mots[1], c.valeur) && c.valeur >= 0 && c.valeur < NbObjets) return true;
    e = "forme attendue : affiche-objet N (N de 0 à 19)";
    return false;
}

// One line: the object's number, then CHAMP=VALEUR for each field a step
// or an initialisation changes.
bool LancerAfficheObjet(Contexte& x, const Commande& c) {
    const Synoptique& s = x.app.synoptique;
    const int i = static_cast<int>(c.valeur);
    // An index past DernierObjet but under NbObjets only warns, so the script goes on.
    if (i > s.DernierObjet) {
        x.Avertir(c, "pas d'objet " + std::to_string(i) + " dans le synoptique");
        return true;
    }
    const TObjet& o = s.Objets[i];
    // Dessine goes through int so it prints as a number.
    x.sortie << "objet " << i << " TypeObjet=" << o.TypeObjet << " Etat1=" << o.Etat1 << " Etat2=" << o.Etat2
             << " Prec1=" << o.Prec1 << " Prec2=" << o.Prec2 << " Decompte=" << o.Decompte
             << " Dessine=" << int(o.Dessine) << " Taille=" << o.Taille << " Option6=" << o.Option6 << '\n';
    return true;
}

// pupitre K for a switch (1..4); pupitre K appuie|relache for a push button (5..8).
bool AnalyserPupitre(Commande& c, std::string& e) {
    // K runs from 1 to NbControles. K from 1 to 4 stands alone, and a higher K needs appuie or
    // relache. texte stays empty for a switch, and LancerPupitre relies on that.
    if (c.mots.size() >= 2 && Entier(c.mots[1], c.valeur) && c.valeur >= 1 && c.valeur <= NbControles) {
        if (c.valeur <= 4 && c.mots.size() == 2) return true;
        if (c.valeur > 4 && c.mots.size() == 3 && (c.mots[2] == "appuie" || c.mots[2] == "relache")) {
            c.texte = c.mots[2];
            return true;
        }
    }
    e = "forme attendue : pupitre K (interrupteur 1 à 4) ou pupitre K appuie|relache (bouton 5 à 8)";
    return false;
}

bool LancerPupitre(Contexte& x, const Commande& c) {
    Pupitre& p = x.app.pupitre;
    Memoire& m = x.app.automate.mem;
    const int k = static_cast<int>(c.valeur);
    const bool fait = c.texte.empty() ? CliquerInterrupteur(p, m, k)
                      : c.texte == "appuie" ? AppuyerBouton(p, m, k)
                                            : RelacherBouton(p, m, k);
    // An inactive control or no change of state only warns; the command still succeeds.
    if (!fait) x.Avertir(c, "bouton " + std::to_string(k) + " du pupitre inactif ou déjà dans cet état : sans effet");
    return true;
}

}  // namespace

const DefinitionCommande CommandesSynoptique[] = {
    {"affiche-objet", AnalyserAfficheObjet, LancerAfficheObjet},
    {"pupitre", AnalyserPupitre, LancerPupitre},
    {"initialise-po", SansArgument,
     [](Contexte& x, const Commande&) {
         InitialiserPO(x.app.Objets(x.messages));
         return true;
     }},
    {"enregistre-sequence", NomDeFichier,
     [](Contexte& x, const Commande& c) { return x.Rapporter(c, EcrireSequence(x.app.ContenuSeq(), c.texte)); }},
    {nullptr, nullptr, nullptr},
};

}  // namespace korvel::banc
