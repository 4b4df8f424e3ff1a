#pragma once
// The Grafcet chart: 5 pages of 8 columns x 14 rows of 7-byte cells, stored
// page by page, column by column, row by row (the file keeps this order),
// with the tables of its evolution in RUN.
#include <array>
#include <cstdint>

namespace korvel {

inline constexpr int GrafNbPages = 5, GrafNbColonnes = 8, GrafNbLignes = 14;
inline constexpr std::uint8_t SansPageReseau = 255, SansEtapeCible = 255;
// Steps, transitions and the steps that jumps name are numbered 0 to 49.
inline constexpr int NumeroGrafcetMax = 49;

// Element kinds.
enum : std::uint8_t {
    GrafVide = 0,
    EtapeInitiale = 1,
    Etape = 2,
    Transition = 3,
    VientDe = 4,
    SautVers = 5,
    LienHaut = 6,
    LienBas = 16,
};

struct TCaseGrafcet {
    std::uint8_t Nature = 0;
    std::uint8_t Numero = 0;
    std::uint8_t LiaisonGauche = 0;
    std::uint8_t LiaisonDroite = 0;
    std::uint8_t Convergence = 0;
    std::uint8_t Double = 0;
    std::uint8_t PageReseau = SansPageReseau;
    bool operator==(const TCaseGrafcet&) const = default;
};

struct TJeton {
    std::uint8_t Jeton = 0, Franchi = 0, EtapeSource = 0;
};

struct TSaut {
    std::uint8_t SautPage = 0, SautColonne = 0, SautLigne = 0, EtapeCible = SansEtapeCible;
};

template <typename T>
using TableGrafcet = std::array<std::array<std::array<T, GrafNbLignes>, GrafNbColonnes>, GrafNbPages>;

struct Grafcet {
    TableGrafcet<TCaseGrafcet> GrafcetTab{};

    // Run-time tables.
    TableGrafcet<TJeton> JetonTab{};
    TableGrafcet<TSaut> SautTab{};
    std::array<std::uint8_t, GrafNbPages> PageUtilisee{};

    TCaseGrafcet& Case(int page, int c, int r) { return GrafcetTab[page - 1][c - 1][r - 1]; }
    const TCaseGrafcet& Case(int page, int c, int r) const { return GrafcetTab[page - 1][c - 1][r - 1]; }
    TJeton& Jeton(int page, int c, int r) { return JetonTab[page - 1][c - 1][r - 1]; }
    TSaut& Saut(int page, int c, int r) { return SautTab[page - 1][c - 1][r - 1]; }
    void Effacer() {
        for (auto& page : GrafcetTab)
            for (auto& colonne : page) colonne.fill(TCaseGrafcet{});
    }
};

inline bool DansGrafcet(int c, int r) { return c >= 1 && c <= GrafNbColonnes && r >= 1 && r <= GrafNbLignes; }

}  // namespace korvel
