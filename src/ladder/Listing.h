#pragma once
// Ladder pages as the listing prints them: every cell a block of seven
// lines of seven characters, with a column for vertical links on its right.
#include <array>
#include <string>
#include <vector>

#include "ladder/Magasin.h"

namespace korvel {

struct Memoire;
class TableLabels;

// The seven lines of one cell; a block's equation spans its cells' line 4.
std::array<std::string, 7> BlocCase(const Memoire& memoire, const TableLabels& labels, const TPageLadder& page, int x, int y);
// The page header and every row that holds something, between the rails:
// ASCII rails, or box-drawing ones when `cadres` is set.
std::vector<std::string> ListerPage(const Memoire& memoire, const TableLabels& labels, const TPageLadder& page,
                                    bool cadres = false);
// The listing's lines are UTF-8; the stored texts (operands, labels, page
// labels and comments) are Latin-1 bytes. A control byte becomes "?", so a
// text never breaks a line or a page.
std::string Latin1EnUtf8(std::string_view latin1);
// A UTF-8 text padded with blanks or cut to n characters.
std::string Cadrer(std::string_view utf8, std::size_t n);
// A text centred in seven characters: blanks on the left for half the missing width, then cut.
std::string Centrer7(std::string_view utf8);

}  // namespace korvel
