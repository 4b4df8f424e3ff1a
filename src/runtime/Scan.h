#pragma once
// Solving a Ladder store once per scan, and the scan cycle.
#include "runtime/Automate.h"

namespace korvel {

// Sections: 1 main store, 3 step actions, 4 receptivities.
void CalculPuissance(Automate& a, int section);
void EcrireBobines(Automate& a, int section);
void EvaluerCellules(Automate& a, int section);
// The three passes, in order.
void ResoudreSection(Automate& a, int section);

// Cell states and memory made ready for the first scan; the process objects
// are restarted by whoever enters RUN, once the inputs are set.
void PreparerRun(Automate& a, bool grafcet);
void CycleLadder(Automate& a);
void CycleGrafcet(Automate& a);
// Entering STOP: the scans stop; states stay as the last scan left them.
inline void EntrerStop(Automate& a) { a.mem.EnRun = false; }
// One scan of the kind the application needs; nothing in STOP.
void Cycle(Automate& a);

}  // namespace korvel
