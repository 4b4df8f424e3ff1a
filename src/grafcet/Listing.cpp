/*
 * Renders one chart page as text lines for the listing. Each cell becomes a block seven characters
 * wide, and a row's blocks are joined side by side. Even rows take six lines and odd rows three,
 * and the listing stops after the last row that holds an element or a line.
 */
#include "grafcet/Listing.h"

#include <array>

#include "ladder/Listing.h"

namespace korvel {

namespace {

// Lines a nature does not draw stay as seven spaces. Transitions and arrows draw only three lines,
// so on a six-line row the rest stay blank. Step numbers below 10 sit inside the box; larger ones
// go through Cadrer with width 3.
std::array<std::string, 6> Bloc(const TCaseGrafcet& k) {
    std::array<std::string, 6> l;
    l.fill(std::string(7, ' '));
    const std::string n = std::to_string(k.Numero);
    const std::string fil = "  |    ";
    switch (k.Nature) {
        case EtapeInitiale:
            l = {fil, "+-+-+  ", "|+-+|  ", k.Numero < 10 ? "||" + n + "||  " : "|" + Cadrer(n, 3) + "|  ",
                 "|+-+|  ", "+-+-+  "};
            break;
        case Etape:
            l = {fil, "+-+-+  ", "|   |  ", k.Numero < 10 ? "| " + n + " |  " : "|" + Cadrer(n, 3) + "|  ",
                 "|   |  ", "+-+-+  "};
            break;
        case Transition: l[0] = fil, l[1] = " -+-" + Cadrer(n, 3), l[2] = fil; break;
        case VientDe: l[0] = "  V    ", l[1] = "  | " + Cadrer(n, 3), l[2] = fil; break;
        case SautVers: l[0] = fil, l[1] = "  |  " + Cadrer(n, 2), l[2] = "  V    "; break;
        case LienHaut:
        case LienBas: l.fill(fil); break;
        default: break;
    }
    // A horizontal line takes the place of the first line.
    const char trait = k.Double ? '=' : '-';
    // An AND line uses '='. A cell linked both ways is filled across its width, one linked right
    // only starts at the third character, and one linked left only covers the first three.
    if (k.LiaisonGauche && k.LiaisonDroite) l[0] = std::string(7, trait);
    else if (k.LiaisonDroite) l[0] = "  " + std::string(5, trait);
    else if (k.LiaisonGauche) l[0] = std::string(3, trait) + "    ";
    return l;
}

}  // namespace

std::vector<std::string> ListerPageGrafcet(const Grafcet& g, int page) {
    int derniere = 0;
    for (int r = 1; r <= GrafNbLignes; ++r)
        for (int c = 1; c <= GrafNbColonnes; ++c) {
            const TCaseGrafcet& k = g.Case(page, c, r);
            if (k.Nature != GrafVide || k.LiaisonGauche || k.LiaisonDroite) derniere = r;
        }
    std::vector<std::string> lignes;
    for (int r = 1; r <= derniere; ++r) {
        // On an odd row only the top three lines of each block are used.
        const int hauteur = r % 2 == 0 ? 6 : 3;
        std::array<std::string, 6> rangee;
        for (int c = 1; c <= GrafNbColonnes; ++c) {
            const auto b = Bloc(g.Case(page, c, r));
            for (int i = 0; i < hauteur; ++i) rangee[i] += b[i];
        }
        for (int i = 0; i < hauteur; ++i) {
            std::string& l = rangee[i];
            // A line holding only spaces becomes empty, because find_last_not_of returns npos and
            // npos + 1 wraps to 0. An empty page gives no lines at all.
            l.erase(l.find_last_not_of(' ') + 1);
            lignes.push_back(l);
        }
    }
    return lignes;
}

}  // namespace korvel
