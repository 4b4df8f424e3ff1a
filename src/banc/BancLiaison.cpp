// Bench commands of the controller link: going on line and transferring.
#include "banc/BancInterne.h"
#include "app/Liaison.h"

namespace korvel::banc {

// Every command here sets the fourth field to true, so each one is marked as needing the folder of
// the image files.
const DefinitionCommande CommandesLiaison[] = {
    {"connecte", SansArgument,
     [](Contexte& x, const Commande& c) {
         // Already connected counts as success, so a repeated connecte does nothing.
         if (x.app.Connecte) return true;
         return x.Rapporter(c, Connecter(x.app));
     },
     true},
    {"deconnecte", SansArgument,
     [](Contexte& x, const Commande& c) {
         // Likewise, disconnecting while off line succeeds without calling Deconnecter.
         if (!x.app.Connecte) return true;
         return x.Rapporter(c, Deconnecter(x.app));
     },
     true},
    {"transfert",
     [](Commande& c, std::string& e) {
         // Exactly one argument is allowed. valeur becomes 1 for pc-automate and 0 for
         // automate-pc.
         if (c.mots.size() == 2 && (c.mots[1] == "pc-automate" || c.mots[1] == "automate-pc")) {
             c.valeur = c.mots[1] == "pc-automate";
             return true;
         }
         e = "forme attendue : transfert pc-automate|automate-pc";
         return false;
     },
     [](Contexte& x, const Commande& c) {
         // A failed transfer warns with its message and returns false, which stops the script.
         return x.Rapporter(c, Transferer(x.app, c.valeur ? Sens::PCVersAutomate : Sens::AutomateVersPC));
     },
     true},
    {nullptr, nullptr, nullptr},
};

}  // namespace korvel::banc
