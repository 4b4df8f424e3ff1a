#pragma once
// Operands the user names outside the Ladder cells (the bench's commands,
// the chronogram): their written form checked once, their value read
// afterwards without changing anything.
#include <cstdint>
#include <string>

namespace korvel {

struct Automate;

enum class Genre {
    Entree, Sortie, Bit, Etape, Recept, BitMot, BitConstante, BitCompteur, BitTempo, BitSysteme, Run,
    Mot, MotConstant, MotEntree, MotSortie, Valeur
};

struct Operande {
    Genre genre = Genre::Valeur;
    std::string texte;
    int n = 0, j = 0;
    char suffixe = 0;
};

std::string Majuscules(std::string s);
// Reads the operand's form (upper-cased) and its numbers; false when the
// form is unknown or a number out of its table.
bool AnalyserOperande(const std::string& brut, Operande& o);
// Its value now, the clock as the last scan sampled it.
std::int64_t Lire(const Automate& a, const Operande& o);
// A bit (0 or 1) rather than a word or a value.
inline bool EstBit(const Operande& o) { return o.genre <= Genre::Run; }

}  // namespace korvel
