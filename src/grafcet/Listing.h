#pragma once
// A chart page as the listing prints it: every cell a block seven
// characters wide, six lines for a step row and three for a transition row.
#include <string>
#include <vector>

#include "runtime/Grafcet.h"

namespace korvel {

std::vector<std::string> ListerPageGrafcet(const Grafcet& g, int page);

}  // namespace korvel
