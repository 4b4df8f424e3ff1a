#pragma once
#include <string>

namespace korvel {

// The outcome of an operation that can fail, with its French message.
struct Resultat {
    bool ok = true;
    std::string message;
    static Resultat Echec(std::string m) { return {false, std::move(m)}; }
};

}  // namespace korvel
