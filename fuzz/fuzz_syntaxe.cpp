// Fuzz target of the Ladder syntax: the contact and coil address check in
// every cursor column, timer and counter numbers, equation operands and bit
// strings, compare and operate equations, and the label and constant-word
// cells, on any bytes in any case. Besides running clean under the
// sanitizers, the answers must agree with each other: an accepted address fits
// its length and column, an accepted equation holds valid operands, and a
// stored equation rebuilt as text analyses back to the same four texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "base/Nombres.h"
#include "ladder/Labels.h"
#include "ladder/Syntaxe.h"
#include "runtime/Automate.h"

namespace {

using namespace korvel;

void Exiger(bool condition) {
    if (!condition) std::abort();
}

bool Chiffre(char c) { return c >= '0' && c <= '9'; }

// ASCII case changes only, as the entry fields make them.
std::string Majuscules(std::string_view s) {
    std::string t(s);
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return t;
}
std::string Minuscules(std::string_view s) {
    std::string t(s);
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return t;
}

bool MemeEquation(const std::optional<EquationAnalysee>& a, const std::optional<EquationAnalysee>& b) {
    if (!a || !b) return !a && !b;
    return a->operande1 == b->operande1 && a->operateur == b->operateur && a->operande2 == b->operande2 &&
           a->destination == b->destination;
}

bool MemeTextes(const TEquation& e, const EquationAnalysee& q) {
    return e.Operande1.vue() == q.operande1 && e.Operateur.vue() == q.operateur && e.Operande2.vue() == q.operande2 &&
           e.Destination.vue() == q.destination;
}

// Nothing was cut when the equation took its record.
bool TenuEnNeuf(const EquationAnalysee& q) {
    return q.operande1.size() <= 9 && q.operande2.size() <= 9 && q.destination.size() <= 9;
}

// A constant word whose number is followed by other characters ("CW5DA")
// passes the operand check, but those characters may read as an operator
// once the text is rebuilt; every other valid operand is rebuilt unchanged.
bool SansQueue(std::string_view o) {
    if (o.size() < 2 || (o[0] != 'C' && o[0] != 'T') || o[1] != 'W') return true;
    for (char c : o.substr(2))
        if (!Chiffre(c)) return false;
    return true;
}

void EssaiAdresse(std::string_view texte) {
    const AdresseVerifiee premiere = VerifierAdresse(texte, 1);
    for (int colonne = 1; colonne <= NbColonnes; ++colonne) {
        const AdresseVerifiee r = VerifierAdresse(texte, colonne);
        if (colonne < NbColonnes) {
            // only the last column differs
            Exiger(r.acceptee == premiere.acceptee);
            Exiger(!r.acceptee || r.famille == premiere.famille);
        } else {
            Exiger(!r.acceptee || premiere.acceptee);
        }
        if (!r.acceptee) continue;
        Exiger(!texte.empty() && texte.size() <= 7);
        if (r.famille == FamilleOperande::Entree) {
            Exiger(colonne < NbColonnes);
            Exiger(texte.size() == 1 || texte.substr(0, 3) == "I0,");
        }
        if (r.famille == FamilleOperande::Sortie) Exiger(texte.substr(0, 3) == "O0,");
    }

    const std::optional<std::string> label = AdresseLabel(texte);
    const std::string majuscules = Majuscules(texte);
    if (label) {
        Exiger(*label == majuscules);
        Exiger(label->empty() || VerifierAdresse(*label, 1).acceptee);
    } else {
        Exiger(!majuscules.empty() && !VerifierAdresse(majuscules, 1).acceptee);
    }
    const std::string coupe = CouperLabel(texte);
    Exiger(coupe.size() <= 5 && texte.substr(0, coupe.size()) == coupe);
}

void EssaiNumeroBloc(std::string_view texte) {
    bool chiffres = false;
    for (char c : texte) chiffres = chiffres || Chiffre(c);
    for (char lettre : {'T', 'C'}) {
        const NumeroBloc n = LireNumeroBloc(lettre, texte);
        Exiger(n.numero >= 0 && n.numero <= 100);
        if (chiffres) Exiger(n.texte == std::string(1, lettre) + std::to_string(n.numero));
        else Exiger(n.numero == 100 && n.texte.empty());
    }
}

void EssaiOperande(std::string_view texte) {
    const bool source = VerifierOperandeEquation(texte, false);
    const bool destination = VerifierOperandeEquation(texte, true);
    // only words, step values and output words are valid on both sides
    if (source && destination && !texte.empty()) Exiger(texte[0] == 'W' || texte[0] == 'X' || texte[0] == 'O');
    if (source && !texte.empty() && Chiffre(texte[0]))
        for (char c : texte) Exiger(Chiffre(c));

    const ChaineBits b = DecouperChaineBits(texte);
    Exiger(b.premier >= 0 && b.second >= 0 && b.longueur >= 0);
    Exiger(b.avecLongueur || b.longueur == 16);
}

void EssaiComparaison(std::string_view texte) {
    const std::optional<EquationAnalysee> q = AnalyserComparaison(texte);
    if (!q) return;
    Exiger(!texte.empty() && texte.size() <= 15);
    Exiger(q->destination.empty());
    const std::string_view operateurs[] = {"=", "<", ">", "<=", ">=", "<>"};
    bool connu = false;
    for (std::string_view o : operateurs) connu = connu || q->operateur == o;
    Exiger(connu);
    for (const std::string& o : {q->operande1, q->operande2}) {
        Exiger(!o.empty() && o.size() <= 10 && VerifierOperandeEquation(o, false));
        Exiger(o.find_first_of(" <>=") == std::string::npos);
    }

    TEquation e;
    EcrireEquation(e, *q);
    if (!TenuEnNeuf(*q)) return;
    for (bool compact : {false, true}) {
        const std::string t = TexteEquation(e, false, compact);
        if (t.size() > 15) continue;
        const std::optional<EquationAnalysee> relue = AnalyserComparaison(t);
        Exiger(relue && MemeTextes(e, *relue));
    }
}

bool OperateurOperation(std::string_view o) {
    const std::string_view simples[] = {"", "+", "-", "*", "/", "AND", "OR", "XOR", "CPL"};
    for (std::string_view s : simples)
        if (o == s) return true;
    // a shift: one digit, or two when the first is 0 or 1
    return o.size() == 5 && o[0] == 'S' && (o[1] == 'L' || o[1] == 'R') && o[2] == 'C' && (o[3] == '0' || o[3] == '1') &&
           Chiffre(o[4]);
}

void EssaiOperation(std::string_view texte) {
    const std::optional<EquationAnalysee> q = AnalyserOperation(texte);
    // the analysis reads every letter in upper case
    Exiger(MemeEquation(q, AnalyserOperation(Majuscules(texte))));
    Exiger(MemeEquation(q, AnalyserOperation(Minuscules(texte))));
    if (!q) return;
    Exiger(!texte.empty() && texte.size() <= 30);
    Exiger(OperateurOperation(q->operateur));
    const bool decalage = q->operateur.size() == 5;
    Exiger(!q->operande1.empty() || q->operateur == "CPL" || decalage);
    Exiger(q->operande2.empty() == q->operateur.empty());
    Exiger(!q->destination.empty());
    for (const std::string* o : {&q->operande1, &q->operande2, &q->destination}) Exiger(o->size() <= 10);
    Exiger(VerifierOperandeEquation(q->operande1, false) && VerifierOperandeEquation(q->operande2, false) &&
           VerifierOperandeEquation(q->destination, true));

    TEquation e;
    EcrireEquation(e, *q);
    if (!TenuEnNeuf(*q) || !SansQueue(q->operande1) || !SansQueue(q->operande2)) return;
    for (bool compact : {false, true}) {
        const std::string t = TexteEquation(e, true, compact);
        if (t.size() > 30) continue;
        const std::optional<EquationAnalysee> relue = AnalyserOperation(t);
        Exiger(relue && MemeTextes(e, *relue));
    }
}

void EssaiConstante(std::string_view texte) {
    const std::optional<std::int32_t> v = ValeurConstante(texte);
    // Kept exactly when the text is a whole number of a 16-bit word, signed or not.
    const std::optional<std::int64_t> lu = EntierSaisi(texte);
    Exiger(v.has_value() == (lu && *lu >= -32768 && *lu <= 65535));
    if (v) {
        Exiger(*v == *lu);
        // the readouts show the low 16 bits
        const std::string hexa = TexteHexa(*v), binaire = TexteBinaire(*v);
        Exiger(hexa.size() == 4 && binaire.size() == 19);
        std::uint32_t h = 0, b = 0;
        for (char c : hexa) h = h * 16 + static_cast<std::uint32_t>(Chiffre(c) ? c - '0' : c - 'A' + 10);
        for (char c : binaire)
            if (c != ' ') b = b * 2 + static_cast<std::uint32_t>(c - '0');
        Exiger(h == (static_cast<std::uint32_t>(*v) & 0xFFFFu) && b == h);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    EssaiAdresse(texte);
    EssaiNumeroBloc(texte);
    EssaiOperande(texte);
    EssaiComparaison(texte);
    EssaiOperation(texte);
    EssaiConstante(texte);
    return 0;
}
