#pragma once
// Run-time of the chart: initial situation and one evolution per scan.
namespace korvel {

struct Automate;

// raz = false activates the initial steps; raz = true leaves every step inactive.
void InitialiserGrafcet(Automate& a, bool raz);
void EvoluerGrafcet(Automate& a);

}  // namespace korvel
