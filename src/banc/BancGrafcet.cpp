// Bench commands that edit the chart through the chart editor's own flow.
#include "banc/BancInterne.h"
#include "grafcet/Edition.h"
#include "grafcet/Listing.h"

namespace korvel::banc {

namespace {

// Reads the words at i and i + 1 as a column from 1 to GrafNbColonnes and a row from 1 to
// GrafNbLignes. The caller's Forme check must already guarantee both words exist. A bad column
// sets the error and the row is never read.
bool Cellule(Commande& c, std::size_t i, std::string& e, std::int64_t& col, std::int64_t& lig) {
    return Nombre(c.mots[i], 1, GrafNbColonnes, col, "colonne", e) && Nombre(c.mots[i + 1], 1, GrafNbLignes, lig, "ligne", e);
}

// The chart commands act in the chart editor, entered as its menu command does.
bool Editeur(Contexte& x, const Commande& c, EditeurGrafcet& ed) {
    // Without a chart the command only warns; each caller still returns true, so the script goes
    // on.
    if (!x.app.automate.mem.AvecGrafcet) {
        x.Avertir(c, "l'application n'a pas de Grafcet : commande ignorée");
        return false;
    }
    // Entering is skipped when the edit section is already 2.
    if (x.app.editeur.SectionEdition != 2) ed.Entrer();
    return true;
}

}  // namespace

// Each entry is a name, an analyser that fills the Commande, and a runner that gets the Contexte;
// the nullptr entry ends the table.
const DefinitionCommande CommandesGrafcet[] = {
    {"grafcet-page",
     [](Commande& c, std::string& e) {
         // Exactly two words; the page number, from 1 to GrafNbPages, is kept in c.valeur for the
         // runner.
         return Forme(c, 2, 2, "grafcet-page P", e) && Nombre(c.mots[1], 1, GrafNbPages, c.valeur, "page", e);
     },
     [](Contexte& x, const Commande& c) {
         // A fresh editor is built for each command, over the application and its message sink.
         EditeurGrafcet ed = x.app.EditeurGrafcetDe(x.messages);
         if (Editeur(x, c, ed)) {
             // The page is set even when the editor was just entered; affiche-grafcet later reads
             // the same field.
             x.app.editeurGrafcet.PageGrafcet = static_cast<int>(c.valeur);
             ed.PlacerCurseur(1, 1);
         }
         return true;
     }},
    {"grafcet",
     [](Commande& c, std::string& e) {
         // Four words at least: the code, the column, the row, then an optional text that may hold
         // blanks.
         if (!Forme(c, 4, 1000, "grafcet CODE C R [TEXTE]", e)) return false;
         std::int64_t code = 0;
         const bool entier = Entier(c.mots[1], code);
         // A code is accepted inside the range from GrafEtapeInitiale to GrafDivergenceOu, or when
         // it equals one of the two erase codes.
         const bool connu = (code >= GrafEtapeInitiale && code <= GrafDivergenceOu) || code == GrafEffacerSegment ||
                            code == GrafEffacer;
         if (!entier || !connu) {
             e = "code invalide « " + c.mots[1] + " » (1 à 10, 17 ou 100)";
             return false;
         }
         c.outil = static_cast<int>(code);
         if (!Cellule(c, 2, e, c.x, c.y)) return false;
         // Whether a code is offered depends on the row, so this check needs the cell already read
         // into c.y.
         if (!CommandeGrafcetDisponible(c.outil, static_cast<int>(c.y))) {
             e = "le code " + c.mots[1] + " n'est pas proposé en ligne " + c.mots[3];
             return false;
         }
         // The text is the raw line after the first four words, inner blanks kept, in capitals; it
         // is empty when none was given.
         c.texte = Majuscules(c.Reste(4));
         // valeur records whether a text was written at all, since an empty texte cannot tell this
         // apart.
         c.valeur = c.mots.size() > 4;  // a text was given
         return true;
     },
     [](Contexte& x, const Commande& c) {
         EditeurGrafcet ed = x.app.EditeurGrafcetDe(x.messages);
         if (!Editeur(x, c, ed)) return true;
         ed.PlacerCurseur(static_cast<int>(c.x), static_cast<int>(c.y));
         // Without a text the dialog is confirmed as it opens, with its own number.
         const bool etape = c.outil == GrafEtape || c.outil == GrafEtapeInitiale;
         // A step or initial step given without a text takes the editor's TexteInitial. Every
         // other code gets c.texte, even when it is empty. For example, a step code at 3 5 with no
         // text uses TexteInitial.
         ed.Commande(c.outil, c.valeur || !etape ? c.texte : ed.TexteInitial());
         return true;
     }},
    {"grafcet-deplace",
     [](Commande& c, std::string& e) {
         return Forme(c, 5, 5, "grafcet-deplace C1 R1 C2 R2", e) && Cellule(c, 1, e, c.x, c.y) &&
                Cellule(c, 3, e, c.x2, c.y2);
     },
     [](Contexte& x, const Commande& c) {
         EditeurGrafcet ed = x.app.EditeurGrafcetDe(x.messages);
         if (!Editeur(x, c, ed)) return true;
         // Press, move, then release replay a mouse drag from the first cell to the second; the
         // order matters.
         ed.Presser(static_cast<int>(c.x), static_cast<int>(c.y));
         ed.Deplacer(static_cast<int>(c.x2), static_cast<int>(c.y2));
         ed.Relacher();
         return true;
     }},
    {"ouvre",
     [](Commande& c, std::string& e) { return Forme(c, 3, 3, "ouvre C R", e) && Cellule(c, 1, e, c.x, c.y); },
     [](Contexte& x, const Commande& c) {
         EditeurGrafcet ed = x.app.EditeurGrafcetDe(x.messages);
         if (!Editeur(x, c, ed)) return true;
         // A false return only warns and quotes the cell as the script wrote it.
         if (!ed.Ouvrir(static_cast<int>(c.x), static_cast<int>(c.y)))
             x.Avertir(c, "ni étape ni transition en (" + c.mots[1] + ", " + c.mots[2] + ")");
         return true;
     }},
    {"affiche-grafcet",
     [](Commande& c, std::string& e) { return Forme(c, 1, 1, "affiche-grafcet", e); },
     [](Contexte& x, const Commande&) {
         const Grafcet& g = x.app.automate.graf;
         // The page is the one the editor shows, as last set by grafcet-page or the editor itself.
         const int page = x.app.editeurGrafcet.PageGrafcet;
         x.sortie << "PAGE GRAFCET " << page << '\n';
         for (const std::string& l : ListerPageGrafcet(g, page)) x.sortie << l << '\n';
         return true;
     }},
    {nullptr, nullptr, nullptr},
};

}  // namespace korvel::banc
