/*
 * Turns a Ladder page into text lines for the listing. BlocCase draws one cell as seven lines of
 * seven characters from its type, operand, label row and timer or counter parameters; ListerPage
 * joins the blocks of each row that holds something, adds a link column after every cell but the
 * last, redraws compare and operate blocks as one frame, runs the wire across link columns and
 * closes each line with the rails. Stored Latin-1 texts become UTF-8 first, so columns count
 * characters, and Octet turns them into byte offsets before any replacement.
 */
#include "ladder/Listing.h"

#include "ladder/Labels.h"
#include "runtime/Memoire.h"
#include "ladder/Syntaxe.h"

namespace korvel {

namespace {

const char* TexteBase(char base) {
    switch (base) {
        // Short enough for "TB:" and the base to fit the cell.
        case 'A': return "1min";
        case 'C': return "0,1s";
        case 'D': return "10ms";
        // Any other base, including the 'B' that BlocCase falls back to, reads 1s.
        default: return "1s";
    }
}

const char* SymboleUnique(int type) {
    switch (type) {
        case ContactOuvert: return "--| |--";
        case ContactFerme: return "--|/|--";
        case Bobine: return "--( )--";
        case BobineInverse: return "--(/)--";
        case BobineSet: return "--(S)--";
        case BobineReset: return "--(R)--";
        case BobineJ: return "--(J)--";
        // Null marks a type drawn as a multi-line block rather than as one symbol on the wire.
        default: return nullptr;
    }
}

// Lines 3 to 5 of a compare or operate block drawn as one frame over its
// two or three cells and the link columns between them.
std::array<std::string, 3> CadreEquation(const Memoire& memoire, const TCaseLadder& tete, std::size_t largeur) {
    const bool operation = tete.Type == Operation;
    std::string eq;
    // An equation number out of range leaves the frame blank inside.
    if (tete.Numero < NbEquations) {
        const TEquation& e = memoire.Equations[tete.Numero];
        eq = Latin1EnUtf8(e.Operande1.vue()) + " " + Latin1EnUtf8(e.Operateur.vue()) + " " + Latin1EnUtf8(e.Operande2.vue());
        if (operation) eq += " -> " + Latin1EnUtf8(e.Destination.vue());
    }
    // A compare spans 15 characters (two cells and the link column between them), an operate 23;
    // four go to the corners and bars, leaving 11 or 19 inside.
    const std::size_t dedans = largeur - 4;
    const std::string titre = operation ? "OPERATION" : "COMPARE";
    std::string haut(dedans, '-');
    // The title is centred in the top bar: COMPARE in 11 starts at 2, giving --COMPARE--.
    haut.replace((dedans - titre.size()) / 2, titre.size(), titre);
    return {" +" + haut + "+ ", "-|" + Cadrer(eq, dedans) + "|-", " +" + std::string(dedans, '-') + "+ "};
}

std::size_t NbCaracteres(std::string_view utf8) {
    std::size_t n = 0;
    // UTF-8 continuation bytes (10xxxxxx) don't start a character.
    for (unsigned char o : utf8) n += (o & 0xC0) != 0x80;
    return n;
}

// The byte where character `colonne` of a UTF-8 line begins.
std::size_t Octet(const std::string& utf8, std::size_t colonne) {
    std::size_t i = 0;
    for (; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && colonne-- == 0) break;
    return i;
}

}  // namespace

std::string Latin1EnUtf8(std::string_view latin1) {
    std::string t;
    for (unsigned char o : latin1) {
        // Bytes below 0x20 and from 0x7F to 0x9F become '?'; 0xA0 and above take two bytes, so
        // 0xE9 gives C3 A9.
        if (o < 0x20 || (o >= 0x7F && o < 0xA0)) t += '?';
        else if (o < 0x80) t += static_cast<char>(o);
        else t += {static_cast<char>(0xC0 | (o >> 6)), static_cast<char>(0x80 | (o & 0x3F))};
    }
    return t;
}

std::string Cadrer(std::string_view utf8, std::size_t n) {
    std::string t;
    std::size_t vus = 0;
    for (char o : utf8) {
        // The cut comes at the lead byte of character n + 1, so a multi-byte character is never
        // split.
        if ((static_cast<unsigned char>(o) & 0xC0) != 0x80 && vus++ == n) break;
        t += o;
    }
    if (vus < n) t.append(n - vus, ' ');
    return t;
}

std::string Centrer7(std::string_view utf8) {
    const std::size_t n = NbCaracteres(utf8);
    // Three characters get (7 - 3) / 2 = 2 blanks and Cadrer pads them to "  abc  "; seven or more
    // get none and are cut.
    std::string t(n < 7 ? (7 - n) / 2 : 0, ' ');
    t += utf8;
    return Cadrer(t, 7);
}

std::array<std::string, 7> BlocCase(const Memoire& memoire, const TableLabels& labels, const TPageLadder& page, int x, int y) {
    std::array<std::string, 7> l;
    l.fill(std::string(7, ' '));
    const TCaseLadder& c = page.Case(x, y);
    const Memoire& m = memoire;
    const std::string operande = Centrer7(Latin1EnUtf8(c.Operande.vue()));
    const std::string cadre = " |   | ", bord = " +---+ ", fil = "-|   |-";
    const auto label = [&] {
        // Row 127 stands for "no label".
        if (c.Info < 1 || c.Info >= SansLabel) return std::string(7, ' ');
        return Centrer7(Latin1EnUtf8(labels.Ligne(c.Info).Label));
    };
    if (const char* s = SymboleUnique(c.Type)) {
        l[3] = operande;
        l[4] = s;
        l[5] = label();
        return l;
    }
    // Numbers out of the tables' range read preset 0 rather than index past them.
    const std::int32_t presetTempo = c.Numero < NbTempos ? m.ParamTempos[c.Numero].Preset : 0;
    const std::int32_t presetCompteur = c.Numero < NbCompteurs ? m.ParamCompteurs[c.Numero].Preset : 0;
    switch (c.Type) {
        case LiaisonH: l[4] = "-------"; break;
        case BobineTransition: l[4] = "--(#)--"; break;
        case TempoTete: l = {"", operande, bord, "E|   |D", fil, cadre, cadre}; break;
        case TempoMilieu: l = {"", cadre, cadre, "C|   |R", fil, cadre, cadre}; break;
        case TempoBas:
            l[1] = bord;
            // "TB:" and a four-character base fill exactly seven; an out-of-range number uses base
            // 'B'.
            l[2] = Cadrer(std::string("TB:") + TexteBase(c.Numero < NbTempos ? m.ParamTempos[c.Numero].Base : 'B'), 7);
            l[3] = Cadrer("TP:" + std::to_string(presetTempo), 7);
            break;
        case CompteurR: l = {"", operande, bord, "R|   |E", fil, cadre, cadre}; break;
        case CompteurP: l = {"", cadre, cadre, "P|   |D", fil, cadre, cadre}; break;
        case CompteurCU: l = {"", cadre, cadre, "U^   |F", fil, cadre, cadre}; break;
        case CompteurCD: l = {"", cadre, cadre, "D^   | ", cadre, bord, Cadrer("CP:" + std::to_string(presetCompteur), 7)}; break;
        case Comparaison: l[3] = " +-COMP", l[5] = " +-----"; break;
        case ComparaisonSuite: l[3] = "ARE--+ ", l[5] = "-----+ "; break;
        case Operation: l[3] = " +----O", l[5] = " +-----"; break;
        case OperationSuite1: l[3] = "PERATIO", l[5] = "-------"; break;
        case OperationSuite2: l[3] = "N----+ ", l[5] = "-----+ "; break;
        default: break;
    }
    for (std::string& s : l) s = Cadrer(s, 7);
    return l;
}

std::vector<std::string> ListerPage(const Memoire& memoire, const TableLabels& labels, const TPageLadder& page,
                                    bool cadres) {
    // Rails: with a wire, without; left then right.
    const char* const rails[2][4] = {{"|---", "|   ", "---|", "   |"},
                                     {"\u251C\u2500\u2500\u2500", "\u2502   ", "\u2500\u2500\u2500\u2524", "   \u2502"}};
    const auto& rail = rails[cadres ? 1 : 0];
    std::vector<std::string> lignes;
    lignes.push_back("** Label   " + Latin1EnUtf8(page.Label.vue()) + "  " + Latin1EnUtf8(page.Commentaire.vue()));
    for (int y = 1; y <= NbLignes; ++y) {
        bool occupee = false;
        for (int x = 1; x <= NbColonnes; ++x) {
            const TCaseLadder& c = page.Case(x, y);
            // A row holding only vertical links is still listed, so the links stay continuous.
            occupee = occupee || c.Type != CaseVide || c.LiaisonHaut || c.LiaisonBas;
        }
        if (!occupee) continue;
        std::array<std::string, 7> rangee;
        for (int x = 1; x <= NbColonnes; ++x) {
            const auto bloc = BlocCase(memoire, labels, page, x, y);
            const TCaseLadder& c = page.Case(x, y);
            for (int i = 0; i < 7; ++i) {
                rangee[i] += bloc[i];
                if (x == NbColonnes) continue;
                char lien = ' ';
                if ((c.LiaisonHaut && i >= 1 && i <= 3) || (c.LiaisonBas && i >= 5)) lien = '|';
                if ((c.LiaisonHaut || c.LiaisonBas) && i == 4) lien = '+';
                rangee[i] += lien;
            }
        }
        for (int x = 1; x <= NbColonnes; ++x) {
            const TCaseLadder& c = page.Case(x, y);
            const int n = c.Type == Comparaison ? 2 : c.Type == Operation ? 3 : 0;
            // A block running past the last column keeps its per-cell pieces.
            if (n == 0 || x + n - 1 > NbColonnes) continue;
            // A block at x starts at character 8(x - 1): a compare at x = 2 covers characters 8 to
            // 22.
            const std::size_t debut = (x - 1) * 8, largeur = n * 8 - 1;
            const auto cadre = CadreEquation(memoire, c, largeur);
            for (int i = 0; i < 3; ++i) {
                std::string& r = rangee[3 + i];
                // Character columns become byte offsets, since operands and labels may hold
                // multi-byte characters.
                const std::size_t de = Octet(r, debut);
                r.replace(de, Octet(r, debut + largeur) - de, cadre[i]);
            }
        }
        // The wire runs through a link column only between two wire ends.
        std::string& fil = rangee[4];
        // k visits each link column, 7, 15 and so on.
        for (std::size_t k = 7; k + 1 < 8 * NbColonnes; k += 8) {
            const std::size_t o = Octet(fil, k);
            if (fil[o] == ' ' && fil[Octet(fil, k - 1)] == '-' && fil[Octet(fil, k + 1)] == '-') fil[o] = '-';
        }
        for (int i = 1; i < 7; ++i) {
            const std::string& r = rangee[i];
            // A line's first and last byte choose a wired or a bare rail on each side.
            lignes.push_back(rail[r.front() == '-' ? 0 : 1] + r + rail[r.back() == '-' ? 2 : 3]);
        }
    }
    return lignes;
}

}  // namespace korvel
