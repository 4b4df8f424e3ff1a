/*
 * Holds the checks and readers that the bench's command files share. Analysers first bound the
 * word count with Forme, then read each word with Nombre, Entier, Duree or Heure. These store the
 * value or set a French error message. Mots splits a line into the words held in Commande::mots,
 * while Reste reads ligneBrute so that inner blanks survive. Forcable vets a value before Forcer
 * writes it into the controller's memory.
 */
#include <regex>

#include "banc/BancInterne.h"
#include "base/Nombres.h"
#include "runtime/Automate.h"

namespace korvel::banc {

// Bit-like kinds take only 0 or 1, while the four word kinds take any value. Every other kind is
// refused, and the message quotes the operand's text.
bool Forcable(const Operande& o, std::int64_t valeur, std::string& erreur) {
    switch (o.genre) {
        case Genre::Entree:
        case Genre::Sortie:
        case Genre::Bit:
        case Genre::Etape:
        case Genre::Recept:
            if (valeur == 0 || valeur == 1) return true;
            erreur = "un bit vaut 0 ou 1";
            return false;
        case Genre::Mot:
        case Genre::MotConstant:
        case Genre::MotEntree:
        case Genre::MotSortie: return true;
        default: erreur = "on ne peut pas forcer « " + o.texte + " »"; return false;
    }
}

// No check is made here, so Forcable should be called first. o.n must index the array of its kind.
// Bits take any nonzero value as true, and words keep the low 32 bits of v.
void Forcer(Automate& a, const Operande& o, std::int64_t v) {
    Memoire& m = a.mem;
    const auto v32 = static_cast<std::int32_t>(v);
    switch (o.genre) {
        case Genre::Entree: m.Entrees[o.n].Etat = v != 0; break;
        case Genre::Sortie: m.Sorties[o.n] = v != 0; break;
        case Genre::Bit: m.BitsInternes[o.n] = v != 0; break;
        case Genre::Etape: m.Etapes[o.n].Actif = v != 0; break;
        case Genre::Recept: m.Receptivites[o.n].Actif = v != 0; break;
        case Genre::Mot: m.Mots[o.n] = v32; break;
        case Genre::MotConstant: m.MotsConstants[o.n] = v32; break;
        case Genre::MotEntree: m.MotsEntree[o.n] = v32; break;
        case Genre::MotSortie: m.MotsSortie[o.n] = v32; break;
        default: break;
    }
}

// EntierSaisi allows blanks around the number and a sign, so " +12 " reads as 12. A value outside
// 32 bits, such as 3000000000, is refused, and v is then left untouched.
bool Entier(const std::string& s, std::int64_t& v) {
    const auto lu = EntierSaisi(s);
    if (!lu || *lu < INT32_MIN || *lu > INT32_MAX) return false;
    v = *lu;
    return true;
}

// The form is one to seven digits glued to a unit, with no sign or blank. For example, 90s gives
// 90000 ms and 2h gives 7200000 ms. The regex is compiled once, on the first call.
bool Duree(const std::string& s, std::int64_t& ms) {
    static const std::regex forme(R"((\d{1,7})(ms|s|min|h))");
    std::smatch m;
    if (!std::regex_match(s, m, forme)) return false;
    const std::int64_t n = std::stoll(m[1]);
    const std::string u = m[2];
    ms = u == "ms" ? n : u == "s" ? n * 1000 : u == "min" ? n * 60'000 : n * 3'600'000;
    return true;
}

bool Heure(const std::string& s, std::int64_t& ms) {
    // The form is H:MM:SS with optional hundredths. For example, 9:05:30.25 gives
    // ((9·60+5)·60+30)·1000 + 25·10 = 32730250 ms. An hour above 23 or minutes or seconds above 59
    // are refused.
    static const std::regex forme(R"((\d{1,2}):(\d{2}):(\d{2})(?:\.(\d{2}))?)");
    std::smatch m;
    if (!std::regex_match(s, m, forme)) return false;
    const int h = std::stoi(m[1]), mi = std::stoi(m[2]), se = std::stoi(m[3]);
    const int c = m[4].matched ? std::stoi(m[4]) : 0;
    if (h > 23 || mi > 59 || se > 59) return false;
    ms = ((h * 60LL + mi) * 60 + se) * 1000 + c * 10;
    return true;
}

bool Nombre(const std::string& mot, std::int64_t min, std::int64_t max, std::int64_t& v, const char* quoi,
            std::string& erreur) {
    // Entier may store the number in v even when it is out of range; only the true return means v
    // is valid.
    if (Entier(mot, v) && v >= min && v <= max) return true;
    erreur = std::string(quoi) + " invalide « " + mot + " » (de " + std::to_string(min) + " à " + std::to_string(max) + ")";
    return false;
}

// The bounds are inclusive and count the command's own word.
bool Forme(Commande& c, std::size_t mini, std::size_t maxi, const char* forme, std::string& erreur) {
    if (c.mots.size() >= mini && c.mots.size() <= maxi) return true;
    erreur = std::string("forme attendue : ") + forme;
    return false;
}

bool SansArgument(Commande& c, std::string& erreur) {
    if (c.mots.size() == 1) return true;
    erreur = "« " + c.mots[0] + " » ne prend pas d'argument";
    return false;
}

bool NomDeFichier(Commande& c, std::string& erreur) {
    // The name is everything after the command word, so inner blanks stay and trailing blanks are
    // dropped.
    c.texte = c.Reste(1);
    if (!c.texte.empty()) return true;
    erreur = "nom de fichier attendu";
    return false;
}

std::string Commande::Reste(std::size_t n) const {
    std::size_t i = 0;
    // Each pass skips blanks and then lands on the blank after a word. Once the words run out, i
    // stays at npos, because both find calls return npos from npos.
    for (std::size_t mot = 0; mot < n; ++mot) i = ligneBrute.find_first_of(Blancs, ligneBrute.find_first_not_of(Blancs, i));
    const auto debut = ligneBrute.find_first_not_of(Blancs, i);
    if (debut == std::string::npos) return "";
    // For example, "grafcet 3 2 5 Mise en marche " with n = 4 gives "Mise en marche".
    return ligneBrute.substr(debut, ligneBrute.find_last_not_of(Blancs) - debut + 1);
}

std::vector<std::string> Mots(const std::string& ligne) {
    std::vector<std::string> mots;
    for (auto debut = ligne.find_first_not_of(Blancs); debut != std::string::npos;) {
        const auto fin = ligne.find_first_of(Blancs, debut);
        // For the last word fin is npos, and substr then takes the text up to the end.
        mots.push_back(ligne.substr(debut, fin - debut));
        debut = ligne.find_first_not_of(Blancs, fin);
    }
    // Only a first word that starts with # makes the line a comment; a # later in the line stays
    // an ordinary word.
    if (!mots.empty() && mots[0][0] == '#') mots.clear();
    return mots;
}

}  // namespace korvel::banc
