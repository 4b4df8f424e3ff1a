// Bench commands of "Edition > Annuler" and "Rétablir". The interpreter notes
// a step after every command, as the windows do after every user action.
#include "app/Historique.h"
#include "banc/BancInterne.h"

namespace korvel::banc {

namespace {

// Nothing to undo or redo is said on the error output; the script goes on.
template <Resultat (*Operation)(Application&)>
bool Lancer(Contexte& x, const Commande& c) {
    if (const Resultat r = Operation(x.app); !r.ok) x.Avertir(c, r.message);
    return true;
}

}  // namespace

const DefinitionCommande CommandesAnnulation[] = {
    {"annule", SansArgument, Lancer<AnnulerEdition>},
    {"retablit", SansArgument, Lancer<RetablirEdition>},
    {nullptr, nullptr, nullptr},
};

}  // namespace korvel::banc
