#pragma once
// The Ladder stores as the scan walks them, decoded once at RUN and again
// after any change of a store or an equation: per page the link masks of the
// power flow, the coils with their targets resolved, and the cells that act
// in the evaluation pass, operands resolved to their table and index. The
// cells keep their state (Etat) and presets, read and written by the scan;
// this form is derived from the stores and never saved.
#include <array>
#include <cstdint>

#include "runtime/Memoire.h"
#include "runtime/Programme.h"

namespace korvel {

// What a cell does in the evaluation pass.
enum class Code : std::uint8_t {
    ContactOctet,  // a bit held in a byte of the memory: inputs, outputs, internal, step, timer and counter bits
    ContactMot,    // bit j of a word or constant word
    ContactZero,   // an operand that reads 0
    ContactSysteme, ContactSY5,
    Echantillon,  // a system-bit cell that is no contact: only the clock sample
    Tempo, Compteur, Comparaison, Operation,
};

// One acting cell: its column and row, object number n, bit j (word bits);
// for a counter's cell, its row in the block (j) and whether the block's head
// stands above it, holding the preset (tete).
struct Instruction {
    Code code;
    std::uint8_t x, y;
    std::uint8_t n = 0, j = 0;
    bool ferme = false;  // normally closed contact
    bool tete = false;
    std::uint16_t cellule = 0;  // the cell's byte offset in its page
    std::uint32_t octet = 0;    // contacts: the byte offset in Memoire of the byte or word read
};

struct BobineDecodee {
    std::uint16_t cellule;  // the coil cell's byte offset in its page
    std::uint8_t type;
    Ecriture cible;
};

struct PageDecodee {
    // Per node column 2..10, bit y - 1 for row y: the vertical links of the
    // cells on the left, and the columns whose injected power is read.
    std::array<std::uint8_t, NbColonnes + 1> haut{}, bas{};
    std::uint16_t colonnesInjectees = 0;
    // A step page's step, -1 when its label names none.
    std::int16_t etape = -1;
    std::uint16_t debut = 0, fin = 0;  // its instructions in the store's list
    std::uint8_t nbBobines = 0;
    std::array<BobineDecodee, NbLignes> bobines{};
};

struct StoreDecode {
    int nbPages = 1;
    std::array<PageDecodee, NbPagesMax> pages{};
    std::array<Instruction, NbPagesMax * (NbColonnes - 1) * NbLignes> instructions{};
};

// An equation with its operands resolved: operator codes of both block kinds.
struct EquationDecodee {
    enum class Op : std::uint8_t {
        Aucun,  // no result: the block writes nothing
        Inf, InfEgal, Egal, SupEgal, Sup, Diff,
        Copie, Plus, Moins, Fois, Divise, Et, Ou, OuX, Cpl, RotationGauche, RotationDroite,
    };
    enum class Dest : std::uint8_t { Rien, Mot, MotSortie, BitsInternes, Sorties };
    Lecture a, b;
    Op comparaison = Op::Aucun, operation = Op::Aucun;
    std::uint8_t rotations = 0;
    Dest dest = Dest::Rien;
    std::int32_t debut = 0, longueur = 0;  // the destination's index, or its bit string
};

struct ProgrammeDecode {
    bool aJour = false;
    std::array<StoreDecode, 3> stores{};
    std::array<EquationDecodee, NbEquations> equations{};
};

}  // namespace korvel
