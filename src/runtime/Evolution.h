#pragma once
// Run-time of the chart: initial situation and one evolution per scan.
namespace korvel {

struct Automate;

// raz = false activates the initial steps; raz = true leaves every step inactive.
void InitialiserGrafcet(Automate& a, bool raz);
// Pairs every "Saut vers" with a "Viens de" above the same step; false when one found none.
bool ApparierSauts(Automate& a);
void EvoluerGrafcet(Automate& a);

}  // namespace korvel
