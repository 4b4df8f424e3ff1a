#pragma once
// The label table: 127 rows giving an address a short label and a comment.
// Rows count from 1; a cell's Info holds the row of its operand (127 = none).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ladder/Magasin.h"

namespace korvel {

struct LigneLabel {
    std::string Adresse, Label, Commentaire;
    bool operator==(const LigneLabel&) const = default;
};

class TableLabels {
public:
    static constexpr int NbLignes = 127;
    LigneLabel& Ligne(int r) { return lignes_[r - 1]; }
    const LigneLabel& Ligne(int r) const { return lignes_[r - 1]; }
    // First row 1..126 whose address is exactly the operand; 127 when none.
    std::uint8_t ChercherLabel(std::string_view operande) const {
        if (operande.empty()) return SansLabel;
        for (int r = 1; r < NbLignes; ++r)
            if (lignes_[r - 1].Adresse == operande) return static_cast<std::uint8_t>(r);
        return SansLabel;
    }
    void ViderLabels() { lignes_.fill({}); }
    // Moves a row to another place; the rows between shift by one.
    void DeplacerLigne(int de, int vers);
    // The first row with nothing in it; 0 when every row is used.
    int LigneLibre() const;
    bool operator==(const TableLabels&) const = default;

private:
    std::array<LigneLabel, NbLignes> lignes_{};
};

// The "Adresse" column: upper case, then the rules a contact obeys; an empty
// text is kept. nullopt when refused.
std::optional<std::string> AdresseLabel(std::string_view texte);
// The "Label" column keeps at most 5 characters.
std::string CouperLabel(std::string_view texte);

class Messages;
struct Memoire;
// The cells of the parameter window, as both front ends commit them. An
// address is taken by AdresseLabel; a refused one is told ("adrsse invalide")
// and leaves the row without an address. Each returns what the row keeps.
const std::string& SaisirAdresseLabel(TableLabels& t, Messages& m, int r, std::string_view texte);
const std::string& SaisirLabel(TableLabels& t, int r, std::string_view texte);
void SaisirCommentaire(TableLabels& t, int r, std::string_view texte);
// Constant word n takes a typed value when ValeurConstante keeps it, else
// says why and keeps its value; returns the word.
std::int32_t SaisirConstante(Memoire& m, Messages& messages, int n, std::string_view texte);

// A constant word typed in its grid cell: a whole number from -32768 to
// 65535, blanks around it allowed; nullopt for anything else.
std::optional<std::int32_t> ValeurConstante(std::string_view texte);
// The three readouts of a constant word: "$" four hex digits, "%" 16 bits.
std::string TexteHexa(std::int32_t v);
std::string TexteBinaire(std::int32_t v);

struct Automate;
struct EditeurLadder;
// Binds every contact and coil of the three stores to its label row, as
// closing the parameter window does; labels are shown when the table holds one.
void RelierTousLesLabels(Automate& a, EditeurLadder& editeur, const TableLabels& labels);

}  // namespace korvel
