/*
 * Decides which texts Ladder elements accept and converts them to the form the store keeps.
 * VerifierAdresse checks a contact or coil operand by its first letter and reports its family, and
 * LireNumeroBloc reduces a typed timer or counter name to its number. AnalyserComparaison and
 * AnalyserOperation split an equation text into operands, operator and destination, and each part
 * then goes through VerifierOperandeEquation. EquationLibre, EcrireEquation and LibererEquation
 * manage the TEquation records. TexteEquation rebuilds a record's text with the blanks the
 * operation parser needs to read it back the same way.
 */
#include "ladder/Syntaxe.h"

#include <cctype>

#include "runtime/Automate.h"

namespace korvel {

namespace {

bool Chiffre(char c) { return c >= '0' && c <= '9'; }

// An empty text passes, and Nombre then reads it as 0.
bool QueDesChiffres(std::string_view s) {
    for (char c : s)
        if (!Chiffre(c)) return false;
    return true;
}

// A digit part and its value; an empty part reads 0.
bool Nombre(std::string_view s, std::int64_t& n) {
    if (!QueDesChiffres(s)) return false;
    n = ValeurDecimale(s);
    return true;
}

bool NombreInferieur(std::string_view s, std::int64_t borne) {
    std::int64_t n;
    return Nombre(s, n) && n < borne;
}

// "n,L" endings of counter and timer bits: digits between the letter and ",L".
bool BitDeBloc(std::string_view s, std::string_view lettres) {
    // For "T5,D" with lettres "DR", l is 4, s[2] is ',', 'D' is listed and the part s[1..1] is
    // "5", which is below 32, so the text is accepted.
    const std::size_t l = s.size();
    return l >= 3 && s[l - 2] == ',' && lettres.find(s[l - 1]) != std::string_view::npos &&
           NombreInferieur(s.substr(1, l - 3), 32);
}

// "a,b" after a prefix: both digit parts, a below maxA, b below 16.
bool BitDeMot(std::string_view reste, std::int64_t maxA, bool sauterVirgules) {
    // With "12,3" and maxA 51, 12 is below 51 and 3 is below 16. A text without a comma is
    // refused.
    const auto virgule = reste.find(',');
    if (virgule == std::string_view::npos) return false;
    std::string b(reste.substr(virgule + 1));
    // Later commas are dropped, so "1,2,3" leaves b as "23", which fails the bound of 16.
    if (sauterVirgules) std::erase(b, ',');
    return NombreInferieur(reste.substr(0, virgule), maxA) && NombreInferieur(b, 16);
}

}  // namespace

AdresseVerifiee VerifierAdresse(std::string_view s, int curseurX) {
    const std::size_t l = s.size();
    // A lone capital letter is taken as an input and returned at once, before the comma and length
    // checks below. From column NbColonnes on, it goes through the letter checks below instead.
    if (l == 1 && s[0] >= 'A' && s[0] <= 'Z' && curseurX < NbColonnes) return {true, FamilleOperande::Entree};
    AdresseVerifiee r;
    if (l >= 1) {
        switch (s[0]) {
            case 'B':
            case 'X': r.acceptee = NombreInferieur(s.substr(1), 51); break;
            case 'C':
                r.acceptee = BitDeBloc(s, "DEF") || (l >= 2 && s[1] == 'W' && BitDeMot(s.substr(2), 50, true));
                break;
            case 'I':
                // Inputs read "I0," followed by a digit part below 26, e.g. "I0,25". The cursor
                // must be before column NbColonnes, as for key letters.
                r.acceptee = l >= 2 && s[1] == '0' && NombreInferieur(l > 3 ? s.substr(3) : "", 26) &&
                             curseurX < NbColonnes;
                r.famille = FamilleOperande::Entree;
                break;
            case 'O':
                r.acceptee = l >= 2 && s[1] == '0' && NombreInferieur(l > 3 ? s.substr(3) : "", 21);
                r.famille = FamilleOperande::Sortie;
                break;
            case 'T': r.acceptee = BitDeBloc(s, "DR"); break;
            case 'W': r.acceptee = BitDeMot(s.substr(1), 51, false); break;
            default: break;
        }
        // SY operands are tried only when no letter case above accepted the text. They keep the
        // Interne family, so the comma rule below does not apply to them.
        if (!r.acceptee && l >= 2 && s[0] == 'S' && s[1] == 'Y') {
            r.acceptee = NombreInferieur(s.substr(2), 24);
            r.famille = FamilleOperande::Interne;
        }
    }
    // Only the Entree and Sortie families must have ',' as the third character. "I0,5" stays
    // accepted, while "I05", whose empty digit part read 0 above, is refused here.
    if (r.acceptee && r.famille != FamilleOperande::Interne && (l < 3 || s[2] != ',')) r.acceptee = false;
    if (l < 1 || l > 7) r.acceptee = false;
    return r;
}

NumeroBloc LireNumeroBloc(char lettre, std::string_view saisi) {
    std::string chiffres;
    // Digits are collected from anywhere in the text, so "T0,5" gives "05".
    for (char c : saisi)
        if (Chiffre(c)) chiffres += c;
    NumeroBloc r;
    if (chiffres.empty()) return r;
    const std::int64_t n = ValeurDecimale(chiffres);
    // Values above 100 are clamped: "C250" gives number 100 and text "C100".
    r.numero = n > 100 ? 100 : static_cast<int>(n);
    // The number without leading zeros, so "T05" and "T5" name the same timer.
    r.texte.assign(1, lettre);
    r.texte += std::to_string(n > 100 ? 100 : n);
    return r;
}

bool VerifierOperandeEquation(std::string_view s, bool destination) {
    // An empty part passes, so callers that need an operand test for emptiness themselves.
    if (s.empty()) return true;
    const std::size_t l = s.size();
    const char c1 = l > 1 ? s[1] : '\0';
    // Checks a bit chain through the fields DecouperChaineBits fills: digits only, first part and
    // length present, length below 17, and the second part below maxSecond when secondRequis is
    // set.
    const auto chaine = [&](std::int64_t maxSecond, bool secondRequis) {
        const ChaineBits c = DecouperChaineBits(s);
        return c.chiffres && c.avecPremier && (c.avecSecond || !secondRequis) && c.avecLongueur &&
               c.longueur < 17 && (!secondRequis || c.second < maxSecond);
    };
    if (Chiffre(s[0])) return !destination && QueDesChiffres(s);
    switch (s[0]) {
        case 'H':
            if (destination) return false;
            for (char c : s.substr(1))
                if (!Chiffre(c) && (c < 'A' || c > 'F')) return false;
            return true;
        case 'W': return l >= 2 && NombreInferieur(s.substr(1), 51);
        case 'C':
        case 'T':
            if (destination) return false;
            // CW and TW forms are source only and need a value below 128 after the two letters.
            // The other forms need the "n,V" ending with n below 32, e.g. "T5,V".
            if (c1 == 'W') return l >= 3 && ValeurDecimale(s.substr(2)) < 128;
            return l >= 3 && s.substr(l - 2) == ",V" && NombreInferieur(s.substr(1, l - 3), 32);
        case 'X': return l >= 3 && s.substr(l - 2) == ",V" && NombreInferieur(s.substr(1, l - 3), 51);
        case 'I':
            if (destination) return false;
            // Input words must be exactly five characters: "IW2," followed by a digit from 0 to 3.
            if (c1 == 'W') return l == 5 && s.substr(1, 3) == "W2," && Chiffre(s[4]) && s[4] < '4';
            return l >= 4 && chaine(26, true) && DecouperChaineBits(s).premier < 4;
        case 'O':
            if (c1 == 'W') return l == 5 && s.substr(1, 3) == "W1," && Chiffre(s[4]) && s[4] < '4';
            // Output bit chains are accepted only as destinations, while output words are accepted
            // in both roles.
            return destination && l >= 4 && chaine(21, true) && DecouperChaineBits(s).premier < 4;
        case 'B':
            // B chains take no comma and no second part, and are destination only.
            return destination && l >= 5 && s.find(',') == std::string_view::npos && chaine(0, false) &&
                   DecouperChaineBits(s).premier < 51;
        default: return false;
    }
}

std::optional<EquationAnalysee> AnalyserComparaison(std::string_view texte) {
    if (texte.empty() || texte.size() > 15) return std::nullopt;
    EquationAnalysee q;
    bool inf = false, sup = false, egal = false, operateurVu = false;
    // Blanks are dropped, and every '<', '>' or '=' anywhere sets its flag, so "W1 => W2" reads as
    // ">=" just as "W1>=W2" does.
    for (char c : texte) {
        if (c == ' ') continue;
        if (c == '<' || c == '>' || c == '=') {
            operateurVu = true;
            (c == '<' ? inf : c == '>' ? sup : egal) = true;
            continue;
        }
        // Characters go to operande1 until the first operator character and to operande2 after it,
        // each capped at 10.
        std::string& o = operateurVu ? q.operande2 : q.operande1;
        if (o.size() < 10) o += c;
    }
    if (inf && sup && egal) return std::nullopt;  // no operator reads all three
    q.operateur = inf && sup ? "<>" : inf && egal ? "<=" : sup && egal ? ">=" : inf ? "<" : sup ? ">" : "=";
    if (q.operande1.empty() || q.operande2.empty() || !VerifierOperandeEquation(q.operande1, false) ||
        !VerifierOperandeEquation(q.operande2, false))
        return std::nullopt;
    return q;
}

std::optional<EquationAnalysee> AnalyserOperation(std::string_view texte) {
    if (texte.empty() || texte.size() > 30) return std::nullopt;
    EquationAnalysee q;
    bool hexa = false, destinationVue = false, apresX = false;
    // Returns the part a character joins: operande1 until an operator is set, operande2 after
    // that, and the destination after '>'.
    const auto courant = [&]() -> std::string& {
        return destinationVue ? q.destination : q.operateur.empty() ? q.operande1 : q.operande2;
    };
    const auto ajouter = [&](char c) {
        std::string& o = courant();
        if (o.size() < 10) o += c;
    };
    const auto maj = [&](std::size_t i) {
        return i < texte.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(texte[i]))) : '\0';
    };
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = maj(i);
        switch (c) {
            case ' ': hexa = false; break;
            case '+':
            case '-':
            case '*':
            case '/': q.operateur = std::string(1, c); break;
            // Outside a hexadecimal constant, an A starts AND, and its N and D are then skipped as
            // silent letters.
            case 'A':
                if (hexa) ajouter(c);
                else q.operateur = "AND";
                break;
            // An O is an operand letter unless R follows it. In XOR the X has already set the
            // operator, so its O and R change nothing.
            case 'O':
                if (maj(i + 1) != 'R') ajouter(c);
                else if (!apresX) q.operateur = "OR";
                apresX = false;
                break;
            case 'X':
                q.operateur = "XOR";
                apresX = true;
                break;
            case 'C':
                if (maj(i + 1) == 'P') q.operateur = "CPL";
                else ajouter(c);
                break;
            case 'D':
                if (hexa) ajouter(c);
                break;
            // These letters only spell operator names and are never stored in operands.
            case 'L':
            case 'N':
            case 'P':
            case 'R': break;
            // H opens a hexadecimal constant that lasts up to the next blank; within it, A and D
            // count as digits.
            case 'H':
                hexa = true;
                ajouter(c);
                break;
            case '>': destinationVue = true; break;
            case 'S': {
                // "SLC n" or "SRC n": the direction letter, an optional C, then a
                // count of one digit, or two when the first is 0 or 1.
                const char sens = maj(i + 1);
                if (sens != 'L' && sens != 'R') return std::nullopt;
                i += 1;
                if (maj(i + 1) == 'C') ++i;
                while (maj(i + 1) == ' ') ++i;
                std::string compte;
                if (Chiffre(maj(i + 1))) {
                    compte += maj(++i);
                    if ((compte[0] == '0' || compte[0] == '1') && Chiffre(maj(i + 1))) compte += maj(++i);
                }
                if (compte.size() < 2) compte.insert(0, 2 - compte.size(), '0');
                // Traced on "SLC 3 W1>W2": i moves past L, skips the blanks, reads "3", pads it to
                // "03" and sets "SLC03". W1 then lands in operande2, because the operator is
                // already set.
                q.operateur = std::string("S") + sens + "C" + compte;
                break;
            }
            default: ajouter(c); break;
        }
    }
    const bool decalage = q.operateur.starts_with("SLC") || q.operateur.starts_with("SRC");
    // A destination is required. operande1 may be empty only for CPL and shifts, whose operand
    // lands in operande2. operande2 may be empty only when there is no operator, as in the copy
    // "W1>W2".
    const bool valide = destinationVue && VerifierOperandeEquation(q.operande1, false) &&
                        VerifierOperandeEquation(q.operande2, false) &&
                        VerifierOperandeEquation(q.destination, true) &&
                        (!q.operande1.empty() || q.operateur == "CPL" || decalage) &&
                        (!q.operande2.empty() || q.operateur.empty()) && !q.destination.empty();
    if (!valide) return std::nullopt;
    return q;
}

// Every text the two analysers accept has a non-empty source, so a written record is not taken for
// a free one.
int EquationLibre(const std::array<TEquation, NbEquations>& equations) {
    for (int i = 0; i < NbEquations; ++i)
        if (equations[i].Operande1.vide() && equations[i].Operande2.vide()) return i;
    return -1;
}

void EcrireEquation(TEquation& e, const EquationAnalysee& q) {
    e.Operande1.affecter(q.operande1);
    e.Operateur.affecter(q.operateur);
    e.Operande2.affecter(q.operande2);
    e.Destination.affecter(q.destination);
}

// Emptying the source texts is what makes the record free again for EquationLibre.
void LibererEquation(TEquation& e) {
    e.Operande1.vider();
    e.Operateur.vider();
    e.Operande2.vider();
    e.Destination.vider();
}

std::string TexteEquation(const TEquation& e, bool operation, bool compact) {
    const std::string_view op = e.Operateur.vue();
    // Each part with whether the analysis needs a blank after it: a
    // hexadecimal constant would swallow a following A or D, a shift count
    // a following digit.
    const struct {
        std::string_view texte;
        bool blanc;
    } parties[] = {
        {e.Operande1.vue(), e.Operande1[0] == 'H'},
        {op, op.starts_with("SLC") || op.starts_with("SRC")},
        {e.Operande2.vue(), e.Operande2[0] == 'H'},
        {operation ? ">" : "", false},
        {operation ? e.Destination.vue() : "", false},
    };
    std::string t;
    bool blanc = false;
    for (const auto& p : parties) {
        if (p.texte.empty()) continue;
        // In compact form a shift's operator asks for a blank after it, so parts "SLC03", "W1",
        // ">", "W2" give "SLC03 W1>W2".
        if (!t.empty() && (!compact || blanc)) t += ' ';
        t += p.texte;
        blanc = p.blanc;
    }
    return t;
}

}  // namespace korvel
