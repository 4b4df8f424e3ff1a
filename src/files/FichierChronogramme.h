#pragma once
// The chronogram's record as a CSV text: a header "temps_ms;cycle;" and the
// operands' names, then one line per scan with the controller's time in ms,
// the scan number since RUN and the values. The separator is ";" since the
// operands' names hold commas.
#include <filesystem>
#include <string>

#include "base/Resultat.h"

namespace korvel {

class Chronogramme;

std::string CoderChronogramme(const Chronogramme& c);
// Writes through a temporary file renamed over the target; nothing is
// written while no operand is recorded.
Resultat EcrireChronogramme(const Chronogramme& c, const std::filesystem::path& nom);

}  // namespace korvel
