#pragma once
// The Grafcet chart: 5 pages of 8 columns x 14 rows of 7-byte cells, stored
// page by page, column by column, row by row (the file keeps this order).
#include <array>
#include <cstdint>

namespace korvel {

inline constexpr int GrafNbPages = 5, GrafNbColonnes = 8, GrafNbLignes = 14;
inline constexpr std::uint8_t SansPageReseau = 255;

struct TCaseGrafcet {
    std::uint8_t Nature = 0;
    std::uint8_t Numero = 0;
    std::uint8_t LiaisonGauche = 0;
    std::uint8_t LiaisonDroite = 0;
    std::uint8_t Convergence = 0;
    std::uint8_t Double = 0;
    std::uint8_t PageReseau = SansPageReseau;
};

struct Grafcet {
    std::array<std::array<std::array<TCaseGrafcet, GrafNbLignes>, GrafNbColonnes>, GrafNbPages> GrafcetTab{};

    TCaseGrafcet& Case(int page, int c, int r) { return GrafcetTab[page - 1][c - 1][r - 1]; }
    const TCaseGrafcet& Case(int page, int c, int r) const { return GrafcetTab[page - 1][c - 1][r - 1]; }
    void Effacer() {
        for (auto& page : GrafcetTab)
            for (auto& colonne : page) colonne.fill(TCaseGrafcet{});
    }
};

}  // namespace korvel
