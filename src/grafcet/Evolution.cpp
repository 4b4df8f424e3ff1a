#include "grafcet/Evolution.h"

#include "runtime/Automate.h"

namespace korvel {

// The chart does not evolve yet: the step and receptivity bits only change
// through coils and the bench's force command.
void InitialiserGrafcet(Automate& a, bool raz) {
    (void)raz;
    for (auto& e : a.mem.Etapes) e.Actif = 0;
    for (auto& r : a.mem.Receptivites) r.Actif = 0;
}

void EvoluerGrafcet(Automate&) {}

}  // namespace korvel
