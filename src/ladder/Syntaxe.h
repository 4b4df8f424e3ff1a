#pragma once
// Which texts a Ladder element accepts, and what the store keeps of them:
// bit operands of contacts and coils, timer and counter numbers, and the
// equations of compare and operate blocks.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ladder/Magasin.h"
#include "runtime/Memoire.h"

namespace korvel {

struct AdresseVerifiee {
    bool acceptee = false;
    FamilleOperande famille = FamilleOperande::Interne;
};
// A contact or coil operand; the cursor column matters for inputs and key letters.
AdresseVerifiee VerifierAdresse(std::string_view texte, int curseurX);

// A timer ('T') or counter ('C') number from the typed text: its digits.
struct NumeroBloc {
    int numero = 100;      // 100 when the text holds no digit
    std::string texte;     // the letter and the number, as stored in the cells
};
NumeroBloc LireNumeroBloc(char lettre, std::string_view saisi);

// An operand of an equation, as a source or as a destination.
bool VerifierOperandeEquation(std::string_view texte, bool destination);

// The four texts of an equation before they take a record.
struct EquationAnalysee {
    std::string operande1, operateur, operande2, destination;
};
// Compare "W1<=W2"; nullopt when refused.
std::optional<EquationAnalysee> AnalyserComparaison(std::string_view texte);
// Operate "W1+W2>W3"; shifts are typed "SLC n" / "SRC n" before the operand.
std::optional<EquationAnalysee> AnalyserOperation(std::string_view texte);

// The lowest free record (both source texts empty); -1 when all are used.
int EquationLibre(const std::array<TEquation, NbEquations>& equations);
// Stores the texts, each cut to 9 characters.
void EcrireEquation(TEquation& e, const EquationAnalysee& q);
void LibererEquation(TEquation& e);
// The text of a block's equation as typed: "W1 < W2", "W1 + 1 > W1"; the
// compact form drops the blanks the analysis does not need.
std::string TexteEquation(const TEquation& e, bool operation, bool compact = false);

}  // namespace korvel
