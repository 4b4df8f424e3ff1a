#pragma once
#include <string>

namespace korvel {

// The outcome of an operation that can fail, with its French message and,
// for the failures a caller tells apart, their cause.
struct Resultat {
    enum class Cause { Aucune, FichierIllisible, Autre };
    bool ok = true;
    std::string message;
    Cause cause = Cause::Aucune;
    static Resultat Echec(std::string m, Cause c = Cause::Autre) { return {false, std::move(m), c}; }
};

}  // namespace korvel
