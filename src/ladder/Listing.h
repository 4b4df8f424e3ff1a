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
// The page header and every row that holds something, between the rails.
std::vector<std::string> ListerPage(const Memoire& memoire, const TableLabels& labels, const TPageLadder& page);
// A text centred in seven characters: blanks on the left for half the missing width, then cut.
std::string Centrer7(std::string_view texte);

}  // namespace korvel
