#include "app/Listing.h"

#include "grafcet/Listing.h"
#include "ladder/Labels.h"
#include "ladder/Listing.h"
#include "runtime/Automate.h"

namespace korvel {

namespace {

// Where the three lines of the title block begin, and the author it names.
constexpr std::size_t PlaceCartouche = LignesParPage - 3;
constexpr const char* Auteur = "ENSEIGNANT";

// A file name kept as it is when it is valid UTF-8, else read as Latin-1;
// control characters become "?".
std::string NomLisible(std::string_view nom) {
    std::string t;
    for (std::size_t i = 0; i < nom.size();) {
        const auto o = static_cast<unsigned char>(nom[i]);
        const std::size_t n = o < 0x80 ? 1 : (o & 0xE0) == 0xC0 && o >= 0xC2 ? 2 : (o & 0xF0) == 0xE0 ? 3
                              : (o & 0xF8) == 0xF0 && o <= 0xF4 ? 4 : 0;
        bool bon = n > 0 && i + n <= nom.size();
        for (std::size_t k = 1; bon && k < n; ++k) bon = (static_cast<unsigned char>(nom[i + k]) & 0xC0) == 0x80;
        if (!bon) return Latin1EnUtf8(nom);
        t += n == 1 && (o < 0x20 || o == 0x7F) ? std::string("?") : std::string(nom.substr(i, n));
        i += n;
    }
    return t;
}

class Feuilles {
public:
    explicit Feuilles(const SourceListing& s) : source_(s), nom_(NomLisible(s.nomApplication)) {}

    void SectionLadder(const TProgLadder& prog, const char* titre) {
        titre_ = titre;
        for (const TPageLadder& page : prog.Pages) {
            if (!page.EnService()) continue;
            const auto lignes = ListerPage(source_.automate.mem, source_.labels, page, source_.cadres);
            // 3 lines and 6 for every row used: a blank line, the header and the rows.
            const std::size_t besoin = lignes.size() + 2;
            if (Sur() > 70 - besoin) Cartouche();
            Ligne("");
            for (const std::string& l : lignes) Ligne(l);
        }
        // The end of the section stays on one sheet.
        if (Sur() + 8 > PlaceCartouche) Cartouche();
        Ligne("");
        Ligne("");
        for (int i = 0; i < 5; ++i) Ligne("|" + std::string(76, ' ') + "|");
        Ligne("|                             FIN DE PROGRAMME                               |");
        Cartouche();
    }

    void SectionGrafcet() {
        for (int p = 1; p <= GrafNbPages; ++p) {
            const auto lignes = ListerPageGrafcet(source_.automate.graf, p);
            if (lignes.empty()) continue;
            titre_ = "GRAFCET  PAGE " + std::to_string(p);
            for (const std::string& l : lignes) Ligne(l);
            Cartouche();
        }
    }

    void SectionLabels() {
        titre_ = "Label";
        Ligne(Cadrer("N°", 6) + Cadrer("Adr.", 8) + Cadrer("Label", 8) + "Commentaire");
        for (int r = 1; r <= TableLabels::NbLignes; ++r) {
            const LigneLabel& l = source_.labels.Ligne(r);
            if (l.Adresse.empty() && l.Label.empty()) continue;
            Ligne(Cadrer(std::to_string(r), 6) + Cadrer(Latin1EnUtf8(l.Adresse), 8) + Cadrer(Latin1EnUtf8(l.Label), 8) +
                  Cadrer(Latin1EnUtf8(l.Commentaire), 30));
        }
        Cartouche();
    }

    std::vector<PageListing> Pages() && { return std::move(pages_); }

private:
    // Lines already on the sheet; none while a new sheet is pending.
    std::size_t Sur() const { return pendante_ ? 0 : pages_.back().size(); }

    void Ecrire(std::string t) {
        if (pendante_) pages_.emplace_back(), pendante_ = false;
        pages_.back().push_back(std::move(t));
    }

    // A line of the body: a full sheet is closed first, so the title block keeps its place.
    void Ligne(std::string t) {
        if (Sur() >= PlaceCartouche) Cartouche();
        Ecrire(std::move(t));
    }

    void Cartouche() {
        while (Sur() < PlaceCartouche) Ecrire("");
        const std::string n = numero_ < 10 ? "-" + std::to_string(numero_) : std::to_string(numero_);
        Ecrire("+-------application-------+------------------------+-rev-+---date---+--page--+");
        Ecrire("| " + Cadrer(nom_, 23) + " |" + Cadrer(" PROG:" + titre_, 24) + "|     |" + Cadrer(source_.date, 10) +
               "| 1 - 1  |");
        // A page number of three digits takes one dash, so the line keeps its width.
        Ecrire(std::string("+----") + Auteur + "/KORVEL----+------------------------+-----+----------+" +
               std::string(n.size() > 2 ? 2 : 3, '-') + n + "---+");
        pendante_ = true;
        ++numero_;
    }

    const SourceListing& source_;
    const std::string nom_;
    std::string titre_;
    std::vector<PageListing> pages_;
    bool pendante_ = true;
    int numero_ = 1;
};

}  // namespace

std::vector<PageListing> ListerApplication(const SourceListing& source, const SectionsListing& sections) {
    Feuilles f(source);
    const ProgrammesLadder& progs = source.automate.progs;
    if (sections.ladder) f.SectionLadder(progs.ProgMaitre, "MAITRE");
    if (sections.grafcet) f.SectionGrafcet();
    if (sections.etapes) f.SectionLadder(progs.ProgEtapes, "ETAPES");
    if (sections.receptivites) f.SectionLadder(progs.ProgRecept, "RECEPTIVITEES");
    if (sections.labels) f.SectionLabels();
    return std::move(f).Pages();
}

std::string TexteListing(const std::vector<PageListing>& pages) {
    std::string t;
    for (const PageListing& page : pages) {
        if (&page != &pages.front()) t += '\f';
        for (const std::string& l : page) t += l + '\n';
    }
    return t;
}

}  // namespace korvel
