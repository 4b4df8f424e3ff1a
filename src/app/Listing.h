#pragma once
// The application's printed listing as text: pages of 76 lines, each closed
// by a framed title block, with the main Ladder program, the chart, the
// step-action and receptivity pages and the label table.
#include <string>
#include <vector>

namespace korvel {

struct Automate;
class TableLabels;

inline constexpr int LignesParPage = 76;
// The widest line: a Ladder row of ten cells between its rails.
inline constexpr int ColonnesListing = 87;

// The sections chosen in the options dialog, in their printing order.
struct SectionsListing {
    bool ladder = true, grafcet = false, etapes = false, receptivites = false, labels = false;
};

struct SourceListing {
    const Automate& automate;
    const TableLabels& labels;
    std::string nomApplication;  // bytes; Latin-1 unless valid UTF-8
    std::string date;            // "JJ/MM/AAAA"
    bool cadres = false;         // box-drawing rails (settings flag of line 3)
};

// Every page holds 76 UTF-8 lines, the title block at the bottom.
using PageListing = std::vector<std::string>;
std::vector<PageListing> ListerApplication(const SourceListing& source, const SectionsListing& sections);

// The pages one after the other, a form feed opening every page after the first.
std::string TexteListing(const std::vector<PageListing>& pages);

}  // namespace korvel
