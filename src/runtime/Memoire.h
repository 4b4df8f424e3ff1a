#pragma once
// The controller's memory: every table with its width and index range, the
// power map of the Ladder evaluation, the clock sample and the run flags.
#include <array>
#include <cstdint>
#include <string_view>

#include "base/Horloge.h"
#include "base/Texte.h"
#include "runtime/Programme.h"

namespace korvel {

inline constexpr int NbEntrees = 26, NbSorties = 21, NbBitsInternes = 51, NbMots = 51, NbMotsConstants = 128,
                     NbMotsES = 4, NbBitsSysteme = 24, NbEtapes = 52, NbTempos = 32, NbCompteurs = 32,
                     NbEquations = 101;

struct TEntree {
    TexteCourt<10> Nom;
    char Touche = 0;
    std::uint8_t Etat = 0;
};

// Step and transition records: the number is used in the chart, and the
// activity (or receptivity) bit.
struct TBitGrafcet {
    std::uint8_t Utilise = 0;
    std::uint8_t Actif = 0;
};

struct TTempo {
    std::int32_t Debut = 0;
    std::int32_t Valeur = 0;
    std::uint8_t EnCours = 0, Fini = 0, Marche = 0;
    // The head cell's preset when the timer got done: T,V reads it until reset.
    std::int32_t PresetAtteint = 0;
};

struct TParamTempo {
    std::int32_t Preset = 9999;
    char Base = 'A';
    bool operator==(const TParamTempo&) const = default;
};

struct TCompteur {
    std::uint8_t FrontHaut = 0, FrontBas = 0;
    std::int32_t Valeur = 0;
    std::uint8_t Fini = 0, Vide = 0, Plein = 0;
};

struct TParamCompteur {
    std::int32_t Preset = 9999;
};

struct TEquation {
    TexteCourt<9> Operande1, Operateur, Operande2, Destination;
};

struct Noeud {
    std::uint8_t Alim = 0, Injecte = 0;
};

// Node columns 0..11 and rows 0..6: the outer ones stay unpowered, so the
// power flow and the blocks look at neighbours without bound checks.
using PagePuissance = std::array<std::array<Noeud, NbLignes + 2>, NbColonnes + 2>;

struct Memoire {
    std::array<TEntree, NbEntrees> Entrees{};
    std::array<std::uint8_t, NbSorties> Sorties{};
    std::array<std::uint8_t, NbBitsInternes> BitsInternes{};
    std::array<std::int32_t, NbMots> Mots{};
    std::array<std::int32_t, NbMotsConstants> MotsConstants{};
    std::array<std::int32_t, NbMotsES> MotsEntree{}, MotsSortie{};
    std::array<std::uint8_t, NbBitsSysteme> BitsSysteme{};
    std::array<TBitGrafcet, NbEtapes> Etapes{}, Receptivites{};
    std::array<std::uint16_t, NbEtapes> DebutEtape{};
    std::array<TTempo, NbTempos> Tempos{};
    std::array<TParamTempo, NbTempos> ParamTempos{};
    std::array<TCompteur, NbCompteurs> Compteurs{};
    std::array<TParamCompteur, NbCompteurs> ParamCompteurs{};
    std::array<TEquation, NbEquations> Equations{};
    // One power map per store (Maitre, Etapes, Recept) and page 1..50, so that
    // a block's outputs in one store never reach another's page.
    std::array<std::array<PagePuissance, NbPagesMax + 1>, 3> Puissance{};

    HeureDuJour HorlogeScan{};
    bool RafraichirHorloge = true;

    bool EnRun = false, AvecGrafcet = false, LiaisonPort = false, PremierCycle = false, GrafcetFige = false;
};

// A numeric operand resolved once to where its value is read: a constant
// (numbers, and texts that read 0), a word of a table, a timer or counter
// value, a step's activity time, or a string of inputs (start a, count b).
struct Lecture {
    enum class Source : std::uint8_t {
        Constante, Mot, MotConstant, MotEntree, MotSortie, Compteur, Tempo, Etape, ChaineEntrees
    };
    Source source = Source::Constante;
    std::int32_t a = 0, b = 0;
};
Lecture DecoderLecture(std::string_view operande);

// A coil's target resolved once: a bit of a table, bit j of a word, or a
// system command (SY8, SY9, SY21, SY22, SY23, acting on a 1 only).
struct Ecriture {
    enum class Cible : std::uint8_t { Rien, BitInterne, Sortie, Etape, Receptivite, BitDeMot, Systeme };
    Cible cible = Cible::Rien;
    std::uint8_t n = 0, j = 0;
};
Ecriture DecoderEcriture(std::string_view operande, int numero);

// Timer n's T,V at the time h: the preset once done, until reset; a running
// timer counts from its start in its time base; a paused one keeps its value.
std::int32_t ValeurTempo(const Memoire& m, const HeureDuJour& h, int n);
// System bit n at the time h: SY5 the phase of the 100 ms wave, SY6 and SY7
// the second and minute half-waves, SY13 always on, the others as stored.
inline bool BitSysteme(const Memoire& m, const HeureDuJour& h, int n) {
    switch (n) {
        case 5: return (h.centieme / 10) % 2;
        case 6: return h.centieme > 50;
        case 7: return h.seconde > 30;
        case 13: return true;
        default: return n >= 0 && n < NbBitsSysteme && m.BitsSysteme[n];
    }
}

}  // namespace korvel
