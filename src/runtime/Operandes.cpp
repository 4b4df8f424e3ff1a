/*
 * Recognises the text of an operand and reads its current value from the controller.
 * AnalyserOperande upper-cases the text, tries each pattern of the Formes table against the whole
 * text, takes the first that matches and checks its numbers against that form's limits. Lire then
 * switches on the kind found to read a table of Memoire, and hands each word or value kind to
 * LireValeurAffichee with the upper-cased text. Lire uses n and j as indexes, so it relies on a
 * successful AnalyserOperande.
 */
#include "runtime/Operandes.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "runtime/Automate.h"

namespace korvel {

namespace {

// One accepted form: its pattern, the kind it yields, and the largest object number n and bit
// index j it allows.
struct FormeOperande {
    FormeOperande(const char* m, Genre g, int n, int j) : motif(m), genre(g), maxN(n), maxJ(j) {}
    std::regex motif;  // compiled once: a script may name thousands of operands
    Genre genre;
    int maxN, maxJ;
};

// Each form with the largest object number it accepts.
const FormeOperande Formes[] = {
    {R"(I0,(\d+))", Genre::Entree, NbEntrees - 1, 0},
    {R"(O0,(\d+))", Genre::Sortie, NbSorties - 1, 0},
    {R"(B(\d+))", Genre::Bit, NbBitsInternes - 1, 0},
    {R"(X(\d+))", Genre::Etape, 50, 0},
    {R"(R(\d+))", Genre::Recept, NbEtapes - 1, 0},
    {R"(W(\d+),(\d+))", Genre::BitMot, NbMots - 1, 15},
    {R"(CW(\d+),(\d+))", Genre::BitConstante, NbMotsConstants - 1, 15},
    {R"(C(\d+),([DEF]))", Genre::BitCompteur, NbCompteurs - 1, 0},
    {R"(T(\d+),([DR]))", Genre::BitTempo, NbTempos - 1, 0},
    {R"(SY(\d+))", Genre::BitSysteme, NbBitsSysteme - 1, 0},
    {R"(RUN)", Genre::Run, 0, 0},
    {R"(W(\d+))", Genre::Mot, NbMots - 1, 0},
    {R"(CW(\d+))", Genre::MotConstant, NbMotsConstants - 1, 0},
    {R"(IW2,(\d))", Genre::MotEntree, NbMotsES - 1, 0},
    {R"(OW1,(\d))", Genre::MotSortie, NbMotsES - 1, 0},
    {R"(C(\d+),V)", Genre::Valeur, NbCompteurs - 1, 0},
    {R"(T(\d+),V)", Genre::Valeur, NbTempos - 1, 0},
    {R"(X(\d+),V)", Genre::Valeur, 50, 0},
    {R"(I0,(\d+)[\[(]\d{1,2}[\])])", Genre::Valeur, NbEntrees - 1, 0},
    {R"((\d{1,9}))", Genre::Valeur, 999'999'999, 0},
    {R"(H[0-9A-F]{1,4})", Genre::Valeur, 0, 0},
};

}  // namespace

std::string Majuscules(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Example: "w12,3" becomes "W12,3", matches W(\d+),(\d+) and gives BitMot with n 12 and j 3;
// "c2,d" gives BitCompteur with n 2 and suffix 'D'. On false, texte and possibly genre and n have
// already been overwritten.
bool AnalyserOperande(const std::string& brut, Operande& o) {
    o.texte = Majuscules(brut);
    for (const FormeOperande& f : Formes) {
        std::smatch m;
        if (!std::regex_match(o.texte, m, f.motif)) continue;
        o.genre = f.genre;
        // m.size() is the pattern's group count plus one, so forms without groups, such as RUN or
        // the hexadecimal one, set only the kind.
        if (m.size() > 1) {
            // At most nine digits, so stoi cannot go past the range of int.
            if (m[1].length() > 9) return false;
            o.n = std::stoi(m[1]);
            if (o.n > f.maxN) return false;
        }
        if (m.size() > 2) {
            const std::string s = m[2];
            // The second group is a bit index for the word forms and a letter for the counter and
            // timer forms.
            if (std::isdigit(static_cast<unsigned char>(s[0]))) {
                if (s.size() > 2 || std::stoi(s) > f.maxJ) return false;
                o.j = std::stoi(s);
            } else {
                o.suffixe = s[0];
            }
        }
        return true;
    }
    return false;
}

std::int64_t Lire(const Automate& a, const Operande& o) {
    const Memoire& m = a.mem;
    switch (o.genre) {
        case Genre::Entree: return m.Entrees[o.n].Etat;
        case Genre::Sortie: return m.Sorties[o.n];
        case Genre::Bit: return m.BitsInternes[o.n];
        case Genre::Etape: return m.Etapes[o.n].Actif;
        case Genre::Recept: return m.Receptivites[o.n].Actif;
        case Genre::BitMot: return (static_cast<std::uint32_t>(m.Mots[o.n]) >> o.j) & 1u;
        case Genre::BitConstante: return (static_cast<std::uint32_t>(m.MotsConstants[o.n]) >> o.j) & 1u;
        case Genre::BitCompteur: {
            const TCompteur& k = m.Compteurs[o.n];
            // D reads Fini, E reads Vide, and any other letter, F here, reads Plein.
            return o.suffixe == 'D' ? k.Fini : o.suffixe == 'E' ? k.Vide : k.Plein;
        }
        case Genre::BitTempo: return o.suffixe == 'D' ? m.Tempos[o.n].Fini : m.Tempos[o.n].Marche;
        case Genre::BitSysteme: return BitSysteme(m, EchantillonAffichage(a), o.n);
        case Genre::Run: return m.EnRun;
        default: return LireValeurAffichee(a, o.texte);
    }
}

}  // namespace korvel
