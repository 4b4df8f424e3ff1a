/*
 * Turns a chronogram's record into semicolon-separated text, one header row then one row per
 * recorded sample, and saves that text only while the chronogram is active.
 */
#include "files/FichierChronogramme.h"

#include <cstdint>

#include "files/FichierApplication.h"
#include "runtime/Chronogramme.h"

namespace korvel {

std::string CoderChronogramme(const Chronogramme& c) {
    std::string t = "temps_ms;cycle";
    for (const Operande& o : c.Traces()) t += ';' + o.texte;
    t += '\n';
    for (std::size_t k = 0; k < c.Taille(); ++k) {
        t += std::to_string(c.Temps(k)) + ';' + std::to_string(c.Cycle(k));
        // Values follow the order of Traces(), so each column lines up with the operand named in
        // the header.
        for (std::size_t i = 0; i < c.Traces().size(); ++i) t += ';' + std::to_string(c.Valeur(k, i));
        t += '\n';
    }
    return t;
}

Resultat EcrireChronogramme(const Chronogramme& c, const std::filesystem::path& nom) {
    // An inactive chronogram is refused before any text is built or any file touched.
    if (!c.Actif()) return Resultat::Echec("aucun chronogramme : choisissez d'abord les opérandes à enregistrer");
    const std::string t = CoderChronogramme(c);
    return EcrireFichierSur(nom, {reinterpret_cast<const std::uint8_t*>(t.data()), t.size()});
}

}  // namespace korvel
