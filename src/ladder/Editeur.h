#pragma once
// The Ladder editor without its window: the cursor, the current tool, the
// typed text, the commit of an element under the editing rules, page and
// clipboard commands, and dragging. A window maps its events onto these
// operations and paints from the state they leave.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Reglages.h"
#include "runtime/Programme.h"

namespace korvel {

struct Automate;
class Messages;
class TableLabels;

// Tools beyond the cell kinds.
inline constexpr int OutilAucun = 0, OutilEffacer = 100, OutilLiaisonVerticale = 110, OutilEffaceLiaison = 111;

struct CurseurMemorise {
    int x = 1, y = 1, precX = 1, precY = 1;
};

struct EtatGlisser {
    bool arme = false, deplace = false;
    std::uint8_t type = 0;
    std::int32_t preset = 0;
    std::uint8_t info = 0;
};

struct EditeurLadder {
    Magasin ProgCourant = Magasin::Maitre;
    int SectionEdition = 1;                          // 1 main, 2 chart, 3 step actions, 4 receptivities
    std::array<int, 5> PageCourante{1, 1, 1, 1, 1};  // indexed by SectionEdition - 1
    int CurseurX = 1, CurseurY = 1;
    TCaseLadder PressePapierCase{};
    std::string PressePapierTexte;  // the clipboard element's operand or equation
    int CurseurPrecX = 1, CurseurPrecY = 1;
    int OutilCourant = OutilAucun;
    std::array<CurseurMemorise, 5> CurseurSauve{};  // by SectionEdition - 1
    EtatGlisser Glisser;
    std::string TexteSaisi;
    bool Annule = false;          // the pending entry was cancelled
    bool SaisieOuverte = false;   // the entry field is shown
    bool AfficherLabels = false;
    // The cells' states of the last RUN are shown, in RUN and after STOP
    // until the program changes.
    bool EtatsVisibles = false;

    int& Page() { return PageCourante[SectionEdition - 1]; }
    int Page() const { return PageCourante[SectionEdition - 1]; }
    TPageLadder& PageEdition(ProgrammesLadder& p) const { return p.Store(ProgCourant).Page(Page()); }
    const TPageLadder& PageEdition(const ProgrammesLadder& p) const { return p.Store(ProgCourant).Page(Page()); }
    TCaseLadder& CaseCurseur(ProgrammesLadder& p) const { return PageEdition(p).Case(CurseurX, CurseurY); }
    // Back to the first page of every section, every cursor home.
    void Reinitialiser() {
        PageCourante.fill(1);
        CurseurX = CurseurY = CurseurPrecX = CurseurPrecY = 1;
        CurseurSauve.fill({});
    }
};

class Editeur {
public:
    // modifiee is the application's "changed" mark, set by every change to the program.
    Editeur(Automate& automate, EditeurLadder& etat, const TableLabels& labels, bool& modifiee, Messages& messages)
        : a_(automate), e_(etat), labels_(labels), modifiee_(modifiee), msg_(messages) {}

    // Makes a section's editor current: 1 main, 3 step actions, 4 receptivities.
    void Activer(int section);

    // Whether the toolbar and popup offer a tool in the cursor's column.
    bool OutilDisponible(int outil) const;

    // Starts entering an element; true when the entry field opens.
    bool ChoisirOutil(int type);
    // Starts a compare (20) or operate (22) equation; true when the dialog opens.
    bool DialogueEquation(int type);
    void ModifierSaisie(std::string_view texte);
    // Enter in the entry field: the element is replaced by the entry's; an
    // empty entry closes without change. False when the entry was refused:
    // nothing changed and the entry stays open.
    bool ToucheEntree();
    // "Annuler" of the equation dialog.
    void AnnulerSaisie();
    // Commits the current tool at the cursor (the field lost the focus, or OK);
    // false when the element was refused.
    bool Valider();

    void LiaisonVerticale();
    void EffaceLiaisonVerticale();
    void LiaisonHorizontale();
    void LiaisonTotale();
    void Effacer();

    void Haut();
    void Bas();
    void Gauche();
    void Droite();
    // Puts the cursor on a cell directly (the bench's way of pointing).
    bool PlacerCurseur(int x, int y);

    void PagePrecedente();
    void PageSuivante();
    // Inserting or deleting a page: main pages only, the others belong to chart elements.
    void NouvellePage();
    void SupprimerPage();
    bool PagesFixes() const;
    void Debut();
    void Fin();

    void Copier();
    void Couper();
    void Coller();

    // Mouse, in cell coordinates.
    void Presser(int x, int y);
    void Deplacer(int x, int y);
    void Relacher();
    enum class Double { Rien, Saisie, Tempo, Compteur };
    Double DoubleCliquer(int x, int y);

    // OK of the timer and counter dialogs, for the block head under the cursor.
    bool ValiderTempo(std::string_view preset, char base);
    bool ValiderCompteur(std::string_view preset);

    EditeurLadder& etat();

private:
    bool PoserElement(int type);
    bool Placer(int type);
    void Modifier();
    // A preset typed in a timer or counter dialog; a refusal says why.
    bool PresetValide(const std::optional<std::int64_t>& v);
    // Places an element of a drag or the clipboard at the cursor with its preset and Info.
    bool Deposer(int type, std::string texte, std::int32_t preset, std::uint8_t info);
    std::string TexteElement(const TCaseLadder& c) const;
    bool Occupation(int type) const;
    bool Apercu(int type);
    void EffacerElement(bool commande);
    void MessageEtat(std::string_view texte);
    void SauverCurseur();
    void CurseurA(int x, int y);
    bool EnRun() const;
    bool PageEnService() const;
    void ApresChangementPage();
    TPageLadder& PageEdition();
    TCaseLadder& CaseCurseur();
    bool PlaceLibreCurseur(int largeur, int hauteur);

    Automate& a_;
    EditeurLadder& e_;
    const TableLabels& labels_;
    bool& modifiee_;
    Messages& msg_;
};

// What the Ladder windows show, read only: the controller, the editor's
// state, the labels and the editor colours.
struct VueLadder {
    const Automate& automate;
    const EditeurLadder& editeur;
    const TableLabels& labels;
    const CouleursEditeur& couleurs;
};

// What the Ladder windows work on; their edits go through Editer().
struct ContexteLadder {
    Automate& automate;
    EditeurLadder& editeur;
    TableLabels& labels;
    const CouleursEditeur& couleurs;
    bool& modifiee;

    Editeur Editer(Messages& m) const { return Editeur(automate, editeur, labels, modifiee, m); }
    VueLadder Vue() const { return {automate, editeur, labels, couleurs}; }
};

}  // namespace korvel
