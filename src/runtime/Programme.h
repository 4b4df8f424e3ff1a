#pragma once
// The controller's Ladder program: three stores of 50 pages of 10 columns x
// 5 rows of 20-byte cells. Pages, columns and rows count from 1.
#include <array>
#include <cstdint>

#include "base/Texte.h"

namespace korvel {

inline constexpr int NbPagesMax = 50;
inline constexpr int NbColonnes = 10;
inline constexpr int NbLignes = 5;

// Cell kinds.
enum : std::uint8_t {
    CaseVide = 0,
    ContactOuvert = 1,
    ContactFerme = 2,
    LiaisonH = 3,
    Bobine = 4,
    BobineInverse = 5,
    BobineSet = 6,
    BobineReset = 7,
    BobineJ = 8,
    TempoTete = 11,
    TempoMilieu = 12,
    TempoBas = 13,
    CompteurR = 14,
    CompteurP = 15,
    CompteurCU = 16,
    CompteurCD = 17,
    Comparaison = 20,
    Operation = 22,
    BobineTransition = 23,
    ComparaisonSuite = 51,
    OperationSuite1 = 52,
    OperationSuite2 = 53,
};

inline constexpr std::uint8_t SansLabel = 127;

struct TCaseLadder {
    std::uint8_t Type = 0;
    std::uint8_t Etat = 0;
    std::uint8_t LiaisonHaut = 0;
    std::uint8_t LiaisonBas = 0;
    TexteCourt<7> Operande;
    std::uint8_t Numero = 0;
    std::uint8_t Info = 0;
    std::array<std::uint8_t, 2> Reserve{};
    std::int32_t Preset = 0;
};

struct TPageLadder {
    TexteCourt<10> Label;
    TexteCourt<16> Commentaire;
    std::array<std::array<TCaseLadder, NbLignes>, NbColonnes> Cases{};

    bool EnService() const { return !Label.vide(); }
    TCaseLadder& Case(int x, int y) { return Cases[x - 1][y - 1]; }
    const TCaseLadder& Case(int x, int y) const { return Cases[x - 1][y - 1]; }
};

struct TProgLadder {
    std::array<TPageLadder, NbPagesMax> Pages{};
    TPageLadder& Page(int p) { return Pages[p - 1]; }
    const TPageLadder& Page(int p) const { return Pages[p - 1]; }
};

// The three stores.
enum class Magasin : std::uint8_t { Maitre, Etapes, Recept };

// The three stores: the main program, the step actions, the receptivities.
struct ProgrammesLadder {
    TProgLadder ProgMaitre, ProgEtapes, ProgRecept;

    TProgLadder& Store(Magasin m) { return m == Magasin::Maitre ? ProgMaitre : m == Magasin::Etapes ? ProgEtapes : ProgRecept; }
    const TProgLadder& Store(Magasin m) const { return const_cast<ProgrammesLadder*>(this)->Store(m); }
};

// The store of an editing section: 1 main (and 2, the chart), 3 step actions, 4 receptivities.
inline Magasin MagasinDe(int section) {
    return section == 3 ? Magasin::Etapes : section == 4 ? Magasin::Recept : Magasin::Maitre;
}

void EffacerPage(TPageLadder& page);
void EffacerCase(TPageLadder& page, int x, int y);
void EffacerStore(TProgLadder& store);
// The last page in use; 1 when none is.
int DernierePage(const TProgLadder& store);
inline bool DansGrille(int x, int y) { return x >= 1 && x <= NbColonnes && y >= 1 && y <= NbLignes; }

}  // namespace korvel
