// Bench commands that edit the Ladder program through the editor's own
// operations: sections and pages, elements, blocks, clipboard, dragging,
// labels and constant words.
#include <iostream>

#include "banc/BancInterne.h"
#include "ladder/Editeur.h"
#include "ladder/Listing.h"

namespace korvel::banc {

namespace {

// "X Y" at word i (and "X2 Y2" at i + 2 when deux).
bool Case(Commande& c, std::size_t i, std::string& e, bool deux = false) {
    // Words i and i + 1 (and i + 2, i + 3 with deux) are read without a size check, so callers
    // check the word count with Forme first; columns range from 1 to NbColonnes and rows from 1 to
    // NbLignes.
    return Nombre(c.mots[i], 1, NbColonnes, c.x, "colonne", e) && Nombre(c.mots[i + 1], 1, NbLignes, c.y, "ligne", e) &&
           (!deux || (Nombre(c.mots[i + 2], 1, NbColonnes, c.x2, "colonne", e) &&
                      Nombre(c.mots[i + 3], 1, NbLignes, c.y2, "ligne", e)));
}

// A fresh Editeur is built for each command, over the application's state and the printed
// messages.
Editeur EditeurDe(Contexte& x) { return x.app.EditeurLadderDe(x.messages); }

// Puts the cursor on the command's cell; a block's continuation cell refuses it.
bool Pointer(Contexte& x, const Commande& c, Editeur& ed, std::int64_t cx, std::int64_t cy) {
    // When the editor refuses the cell, the command is reported on the error output and ignored,
    // but the script goes on.
    if (ed.PlacerCurseur(static_cast<int>(cx), static_cast<int>(cy))) return true;
    x.Avertir(c, "la case (" + std::to_string(cx) + ", " + std::to_string(cy) + ") continue un bloc : commande ignorée");
    return false;
}

struct Outil {
    const char* nom;
    // The editor code of the tool, or -1 for liaison-totale, which LancerPose handles by itself.
    int code;
    bool avant, derniere;  // offered in columns 1..9, in column 10
};

// The column rules are checked at parse time: coils (4 to 7) are accepted only in the last column,
// contacts and blocks only before it, and 22, vlien, vlien-efface and efface anywhere.
const Outil Outils[] = {
    {"1", ContactOuvert, true, false},  {"2", ContactFerme, true, false},   {"3", LiaisonH, true, false},
    {"4", Bobine, false, true},         {"5", BobineInverse, false, true},  {"6", BobineSet, false, true},
    {"7", BobineReset, false, true},    {"11", TempoTete, true, false},     {"14", CompteurR, true, false},
    {"20", Comparaison, true, false},   {"22", Operation, true, true},      {"vlien", OutilLiaisonVerticale, true, true},
    {"vlien-efface", OutilEffaceLiaison, true, true}, {"efface", OutilEffacer, true, true},
    {"liaison-totale", -1, true, false},
};

bool AnalyserPose(Commande& c, std::string& e) {
    // Accepts 4 to 1000 words: the type, the cell, then free text. The text is the raw rest of the
    // line from word 4, uppercased, so "pose 1 2 3 b1" enters "B1".
    if (!Forme(c, 4, 1000, "pose TYPE X Y [TEXTE]", e) || !Case(c, 2, e)) return false;
    for (const Outil& o : Outils) {
        if (c.mots[1] != o.nom) continue;
        if (!(c.x == NbColonnes ? o.derniere : o.avant)) {
            e = "l'outil « " + c.mots[1] + " » n'est pas proposé en colonne " + std::to_string(c.x);
            return false;
        }
        c.outil = o.code;
        c.texte = Majuscules(c.Reste(4));
        return true;
    }
    e = "type d'élément inconnu « " + c.mots[1] + " »";
    return false;
}

bool LancerPose(Contexte& x, const Commande& c) {
    Editeur ed = EditeurDe(x);
    if (!Pointer(x, c, ed, c.x, c.y)) return true;
    // Link and erase tools act at once; comparisons and operations open the equation dialog; other
    // tools are chosen, their text typed and confirmed as in the window. If the dialog or tool is
    // refused, nothing is typed.
    switch (c.outil) {
        case LiaisonH: ed.LiaisonHorizontale(); break;
        case OutilLiaisonVerticale: ed.LiaisonVerticale(); break;
        case OutilEffaceLiaison: ed.EffaceLiaisonVerticale(); break;
        case OutilEffacer: ed.Effacer(); break;
        case -1: ed.LiaisonTotale(); break;
        case Comparaison:
        case Operation:
            if (ed.DialogueEquation(c.outil)) {
                ed.ModifierSaisie(c.texte);
                ed.Valider();
            }
            break;
        default:
            if (ed.ChoisirOutil(c.outil)) {
                ed.ModifierSaisie(c.texte);
                ed.Valider();
            }
            break;
    }
    return true;
}

// Case-insensitive: "100ms" gives 'C', "1sec" gives 'B' and the letters A to D pass as they are.
// Any other text gives 0, which the "tempo" parser rejects.
char BaseDeTemps(const std::string& t) {
    const std::string m = Majuscules(t);
    if (m.size() == 1 && m[0] >= 'A' && m[0] <= 'D') return m[0];
    if (m == "10MS") return 'D';
    if (m == "100MS") return 'C';
    if (m == "1S" || m == "1SEC") return 'B';
    if (m == "1MIN") return 'A';
    return 0;
}

// A block dialog's OK on the head at (X, Y).
bool LancerDialogue(Contexte& x, const Commande& c, bool tempo) {
    Editeur ed = EditeurDe(x);
    if (!Pointer(x, c, ed, c.x, c.y)) return true;
    // The cursor cell must be the head of the expected block (TempoTete or CompteurR); otherwise a
    // warning is given and the script goes on.
    const TCaseLadder& tete = x.app.editeur.CaseCurseur(x.app.automate.progs);
    if (tete.Type != (tempo ? TempoTete : CompteurR)) {
        x.Avertir(c, std::string("pas de ") + (tempo ? "temporisation" : "compteur") + " en (" + std::to_string(c.x) +
                         ", " + std::to_string(c.y) + ")");
        return true;
    }
    // The preset is passed as typed; only a timer takes a time base.
    if (tempo) ed.ValiderTempo(c.texte, c.base);
    else ed.ValiderCompteur(c.texte);
    return true;
}

// Commands that act on the cursor cell.
template <void (Editeur::*action)()>
bool LancerSurCase(Contexte& x, const Commande& c) {
    Editeur ed = EditeurDe(x);
    // The action runs only when the cursor could be placed on the cell.
    if (Pointer(x, c, ed, c.x, c.y)) (ed.*action)();
    return true;
}

template <void (Editeur::*action)()>
bool LancerPage(Contexte& x, const Commande&) {
    Editeur ed = EditeurDe(x);
    (ed.*action)();
    return true;
}

// Exactly three words, with the usage text built from the command's own name, for example "copie X
// Y".
bool AnalyserCase(Commande& c, std::string& e) { return Forme(c, 3, 3, (c.mots[0] + " X Y").c_str(), e) && Case(c, 1, e); }

}  // namespace

// The null entry ends the table for Chercher.
const DefinitionCommande CommandesEdition[] = {
    {"section",
     [](Commande& c, std::string& e) {
         if (!Forme(c, 2, 2, "section 1|3|4", e)) return false;
         if (c.mots[1] == "1" || c.mots[1] == "3" || c.mots[1] == "4") {
             // The section digit is stored as a number, 1, 3 or 4, for Activer.
             c.valeur = c.mots[1][0] - '0';
             return true;
         }
         e = "section 1, 3 ou 4 attendue";
         return false;
     },
     [](Contexte& x, const Commande& c) {
         EditeurDe(x).Activer(static_cast<int>(c.valeur));
         // The first page put in service with the editor is no step to undo.
         RecalerHistorique(x.app);
         return true;
     }},
    {"page",
     [](Commande& c, std::string& e) {
         return Forme(c, 2, 2, "page N", e) && Nombre(c.mots[1], 1, NbPagesMax, c.valeur, "page", e);
     },
     [](Contexte& x, const Commande& c) {
         // Sets the page number directly, then puts the cursor on cell (1, 1) of that page.
         x.app.editeur.Page() = static_cast<int>(c.valeur);
         EditeurDe(x).PlacerCurseur(1, 1);
         return true;
     }},
    {"ajoute-page", SansArgument, LancerPage<&Editeur::NouvellePage>},
    {"supprime-page", SansArgument, LancerPage<&Editeur::SupprimerPage>},
    {"debut", SansArgument, LancerPage<&Editeur::Debut>},
    {"fin", SansArgument, LancerPage<&Editeur::Fin>},
    {"page-suivante", SansArgument, LancerPage<&Editeur::PageSuivante>},
    {"page-precedente", SansArgument, LancerPage<&Editeur::PagePrecedente>},
    {"pose", AnalyserPose, LancerPose},
    {"tempo",
     [](Commande& c, std::string& e) {
         if (!Forme(c, 5, 5, "tempo X Y PRESET BASE", e) || !Case(c, 1, e)) return false;
         c.texte = c.mots[3];
         c.base = BaseDeTemps(c.mots[4]);
         if (c.base) return true;
         e = "base de temps invalide « " + c.mots[4] + " » (10ms, 100ms, 1s, 1min ou D, C, B, A)";
         return false;
     },
     [](Contexte& x, const Commande& c) { return LancerDialogue(x, c, true); }},
    {"compteur",
     [](Commande& c, std::string& e) {
         if (!Forme(c, 4, 4, "compteur X Y PRESET", e) || !Case(c, 1, e)) return false;
         c.texte = c.mots[3];
         return true;
     },
     [](Contexte& x, const Commande& c) { return LancerDialogue(x, c, false); }},
    {"copie", AnalyserCase, LancerSurCase<&Editeur::Copier>},
    {"coupe", AnalyserCase, LancerSurCase<&Editeur::Couper>},
    {"colle", AnalyserCase, LancerSurCase<&Editeur::Coller>},
    {"deplace",
     [](Commande& c, std::string& e) { return Forme(c, 5, 5, "deplace X1 Y1 X2 Y2", e) && Case(c, 1, e, true); },
     [](Contexte& x, const Commande& c) {
         Editeur ed = EditeurDe(x);
         // A mouse drag: press on the first cell, move to the second, release. No cell check is
         // made beforehand, unlike the other commands.
         ed.Presser(static_cast<int>(c.x), static_cast<int>(c.y));
         ed.Deplacer(static_cast<int>(c.x2), static_cast<int>(c.y2));
         ed.Relacher();
         return true;
     }},
    {"label",
     [](Commande& c, std::string& e) {
         if (!Forme(c, 3, 1000, "label ADRESSE LABEL [COMMENTAIRE]", e)) return false;
         c.texte = c.Reste(3);
         return true;
     },
     [](Contexte& x, const Commande& c) {
         TableLabels& t = x.app.labels;
         const int r = t.LigneLibre();
         // LigneLibre gives 0 when every line is taken; the label is then dropped with a warning.
         if (r == 0) {
             x.Avertir(c, "la table des labels est pleine");
             return true;
         }
         // Address, label and comment go into the same free line, in that order; the labels are
         // then linked again across the program and the editor.
         SaisirAdresseLabel(t, x.messages, r, c.mots[1]);
         SaisirLabel(t, r, c.mots[2]);
         SaisirCommentaire(t, r, c.texte);
         RelierTousLesLabels(x.app.automate, x.app.editeur, x.app.labels);
         return true;
     }},
    {"constante",
     [](Commande& c, std::string& e) {
         // The word number runs from 0 to NbMotsConstants - 1; the value is passed as text to
         // SaisirConstante, which checks it at run time.
         if (!Forme(c, 3, 3, "constante N VALEUR", e) || !Nombre(c.mots[1], 0, NbMotsConstants - 1, c.x, "mot constant", e))
             return false;
         c.texte = c.mots[2];
         return true;
     },
     [](Contexte& x, const Commande& c) {
         SaisirConstante(x.app.automate.mem, x.messages, static_cast<int>(c.x), c.texte);
         return true;
     }},
    {"affiche-page", SansArgument,
     [](Contexte& x, const Commande&) {
         const TPageLadder& page = x.app.editeur.PageEdition(x.app.automate.progs);
         for (const std::string& l : ListerPage(x.app.automate.mem, x.app.labels, page)) x.sortie << l << '\n';
         // A page not in service prints only this marker after whatever ListerPage returns.
         if (!page.EnService()) x.sortie << "FIN DE PROGRAMME\n";
         return true;
     }},
    {nullptr, nullptr, nullptr},
};

}  // namespace korvel::banc
