#pragma once
// The label table: 127 rows giving an address a short label and a comment.
// Rows count from 1; a cell's Info holds the row of its operand (127 = none).
#include <array>
#include <string>
#include <string_view>

#include "ladder/Magasin.h"

namespace korvel {

struct LigneLabel {
    std::string Adresse, Label, Commentaire;
};

class TableLabels {
public:
    static constexpr int NbLignes = 127;
    LigneLabel& Ligne(int r) { return lignes_[r - 1]; }
    const LigneLabel& Ligne(int r) const { return lignes_[r - 1]; }
    // First row 1..126 whose address is exactly the operand; 127 when none.
    std::uint8_t ChercherLabel(std::string_view operande) const {
        for (int r = 1; r < NbLignes; ++r)
            if (lignes_[r - 1].Adresse == operande) return static_cast<std::uint8_t>(r);
        return SansLabel;
    }
    void ViderLabels() { lignes_.fill({}); }

private:
    std::array<LigneLabel, NbLignes> lignes_{};
};

}  // namespace korvel
