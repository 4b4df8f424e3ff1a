#pragma once
// The control desk: four latching switches (controls 1..4) and four push
// buttons (5..8, the eighth normally closed), each bound to one input.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ladder/Labels.h"
#include "runtime/Memoire.h"

namespace korvel {

inline constexpr int NbControles = 8;

struct ControlePupitre {
    // The button's binding: the input number it toggles.
    std::int32_t Entree = 0;
    // The address label, "I0," and the number; empty until an address is given.
    std::string Adresse;
    // The symbol label: the input's label, or "..." when there is none.
    std::string Symbole = "...";
    bool Actif = false;
    // A latching switch is down; a push button is held.
    bool Enfonce = false;
};

struct Pupitre {
    std::array<ControlePupitre, NbControles> Controles{};
    // The desk is shown with its address editors ("Api" > "Pupitre").
    bool EnEdition = false;
    ControlePupitre& Controle(int k) { return Controles[static_cast<std::size_t>(k - 1)]; }
    const ControlePupitre& Controle(int k) const { return Controles[static_cast<std::size_t>(k - 1)]; }
};

// The address typed in the editor of control k (1..8): the label shows it,
// the binding is the number read from its fourth character on.
void SaisirAdressePupitre(Pupitre& p, int k, std::string_view texte);
// A binding read from a sequence file: below 100 it binds the control and
// shows "I0," and the number; 100 or more leaves the control as it was.
void LierControle(Pupitre& p, int k, std::int32_t valeur);
// The assignments of a sequence file without a desk section: every control on I0,0.
void PupitreParDefaut(Pupitre& p);
// The symbol of an address text: blanks removed, the label of the last row
// 1..127 with a label whose address equals it; "..." when none.
std::string SymboleAdresse(const TableLabels& labels, std::string_view adresse);
// Entering RUN: symbols looked up, controls with a symbol enabled, switches
// released, I0,1..I0,7 cleared and control 8's input set (normally closed).
void PreparerPupitre(Pupitre& p, const TableLabels& labels, Memoire& m);

// Clicks of the window. Each returns false, changing nothing, when the
// control is disabled, has no such action, or (press, release) is already so.
bool CliquerInterrupteur(Pupitre& p, Memoire& m, int k);
bool AppuyerBouton(Pupitre& p, Memoire& m, int k);
bool RelacherBouton(Pupitre& p, Memoire& m, int k);

}  // namespace korvel
