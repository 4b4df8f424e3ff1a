// Bench commands of the chronogram: the operands recorded after every scan,
// and the record written as CSV.
#include "banc/BancInterne.h"
#include "files/FichierChronogramme.h"

namespace korvel::banc {

const DefinitionCommande CommandesChrono[] = {
    {"chrono",
     [](Commande& c, std::string& e) {
         const Resultat r = AnalyserTraces({c.mots.begin() + 1, c.mots.end()}, c.operandes);
         e = r.message;
         return r.ok;
     },
     [](Contexte& x, const Commande& c) {
         x.app.chronogramme.Demarrer(c.operandes);
         return true;
     }},
    {"chrono-csv", NomDeFichier,
     [](Contexte& x, const Commande& c) { return x.Rapporter(c, EcrireChronogramme(x.app.chronogramme, c.texte)); }},
    {nullptr, nullptr, nullptr},
};

}  // namespace korvel::banc
