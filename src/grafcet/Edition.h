#pragma once
// Editing the chart under its rules: placing and removing elements and line
// segments, step and transition numbering, the Ladder pages the elements own,
// and the chart editor's command flow (cursor, entry text, dragging).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Grafcet.h"

namespace korvel {

struct Automate;
struct CouleursEditeur;
struct EditeurLadder;
class Messages;
class TableLabels;

// Command codes of the chart editor.
enum : int {
    GrafEtapeInitiale = 1, GrafEtape = 2, GrafTransition = 3, GrafVientDe = 4, GrafSautVers = 5, GrafLiaison = 6,
    GrafDivergenceEt = 7, GrafConvergenceEt = 8, GrafConvergenceOu = 9, GrafDivergenceOu = 10,
    GrafEffacerSegment = 17, GrafEffacer = 100, GrafLever = 101,
};

// The chart editor's state: its page, the next step and transition
// numbers it proposes, the cursor and the element being dragged.
struct EditeurGrafcetEtat {
    int PageGrafcet = 1;
    std::uint8_t EtapeSuivante = 0, ReceptSuivante = 0;
    int curseurC = 1, curseurR = 1;
    int sauveC = 1, sauveR = 1;
    bool arme = false, leve = false;
    TCaseGrafcet leveCase{};
    int leveC = 1, leveR = 1;
};

// Places or removes an element at (c, r) of the current chart page; texte is
// the entry dialog's text for codes 1, 2, 4 and 5. False on failure, after
// the messages and status text.
bool PlacerElementGrafcet(Automate& a, EditeurGrafcetEtat& e, Messages& m, int code, int c, int r, std::string_view texte = "");
// Codes 1 and 2 on an existing step: new number or initial/plain toggle.
enum class Renumerotation { NonApplicable, Fait, Refuse, ErreurSaisie };
Renumerotation RenumeroterEtape(Automate& a, EditeurGrafcetEtat& e, Messages& m, int code, int c, int r, std::string_view texte);
void ReconstruireNumeros(Automate& a, EditeurGrafcetEtat& e);
// The proposed numbers rise above every step and transition shown on a page.
void ReleverNumeros(const Automate& a, EditeurGrafcetEtat& e, int page);
// Whether an element may stand at (c, r) of a page given the lines above and below it.
bool CapacitePlacement(Automate& a, Messages& m, int page, int c, int r);

// Whether the toolbar and popup offer a command on a chart row.
bool CommandeGrafcetDisponible(int code, int ligne);

class EditeurGrafcet {
public:
    // modifiee is the application's "changed" mark, which every command sets.
    EditeurGrafcet(Automate& automate, EditeurGrafcetEtat& etat, EditeurLadder& ladder, const TableLabels& labels,
                   bool& modifiee, Messages& messages)
        : a_(automate), e_(etat), ladder_(ladder), labels_(labels), modifiee_(modifiee), msg_(messages) {}

    // Entering the chart editor: context 2, page 1, numbers rebuilt, cursor home.
    void Entrer();
    void PlacerCurseur(int c, int r);
    // The command flow of a toolbar or popup command with the entry dialog's text.
    bool Commande(int code, std::string_view texte = "");
    // The number the entry dialog starts with for codes 1 and 2.
    std::string TexteInitial() const;
    void PagePrecedente();
    void PageSuivante();

    void Presser(int c, int r);
    void Deplacer(int c, int r);
    void Relacher();
    // Double click: opens a step's or transition's Ladder page; false elsewhere.
    bool Ouvrir(int c, int r);

    EditeurGrafcetEtat& etat();

private:
    Automate& a_;
    EditeurGrafcetEtat& e_;
    EditeurLadder& ladder_;
    const TableLabels& labels_;
    bool& modifiee_;
    Messages& msg_;
};

// What the chart windows work on; their edits go through Editer().
struct ContexteGrafcet {
    Automate& automate;
    EditeurGrafcetEtat& etat;
    EditeurLadder& ladder;
    const TableLabels& labels;
    const CouleursEditeur& couleurs;
    bool& modifiee;

    EditeurGrafcet Editer(Messages& m) const { return EditeurGrafcet(automate, etat, ladder, labels, modifiee, m); }
};

}  // namespace korvel
