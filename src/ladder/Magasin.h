#pragma once
// The Ladder stores: 50 pages of 10 columns x 5 rows of 20-byte cells each,
// and the editing state kept with them. Pages, columns and rows count from 1.
#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/Texte.h"

namespace korvel {

class Messages;
class TableLabels;

inline constexpr int NbPagesMax = 50;
inline constexpr int NbColonnes = 10;
inline constexpr int NbLignes = 5;

// Cell kinds.
enum : std::uint8_t {
    CaseVide = 0,
    ContactOuvert = 1,
    ContactFerme = 2,
    LiaisonH = 3,
    Bobine = 4,
    BobineInverse = 5,
    BobineSet = 6,
    BobineReset = 7,
    BobineJ = 8,
    TempoTete = 11,
    TempoMilieu = 12,
    TempoBas = 13,
    CompteurR = 14,
    CompteurP = 15,
    CompteurCU = 16,
    CompteurCD = 17,
    Comparaison = 20,
    Operation = 22,
    BobineTransition = 23,
    ComparaisonSuite = 51,
    OperationSuite1 = 52,
    OperationSuite2 = 53,
};

inline constexpr std::uint8_t SansLabel = 127;

struct TCaseLadder {
    std::uint8_t Type = 0;
    std::uint8_t Etat = 0;
    std::uint8_t LiaisonHaut = 0;
    std::uint8_t LiaisonBas = 0;
    TexteCourt<7> Operande;
    std::uint8_t Numero = 0;
    std::uint8_t Info = 0;
    std::array<std::uint8_t, 2> Reserve{};
    std::int32_t Preset = 0;
};

struct TPageLadder {
    TexteCourt<10> Label;
    TexteCourt<16> Commentaire;
    std::array<std::array<TCaseLadder, NbLignes>, NbColonnes> Cases{};

    bool EnService() const { return !Label.vide(); }
    TCaseLadder& Case(int x, int y) { return Cases[x - 1][y - 1]; }
    const TCaseLadder& Case(int x, int y) const { return Cases[x - 1][y - 1]; }
};

struct TProgLadder {
    std::array<TPageLadder, NbPagesMax> Pages{};
    TPageLadder& Page(int p) { return Pages[p - 1]; }
    const TPageLadder& Page(int p) const { return Pages[p - 1]; }
};

// Which store the editing operations work on.
enum class Magasin : std::uint8_t { Maitre, Etapes, Recept };

// The three stores with the editing state.
struct ProgrammesLadder {
    TProgLadder ProgMaitre, ProgEtapes, ProgRecept;
    Magasin ProgCourant = Magasin::Maitre;
    int SectionEdition = 1;                 // 1 main, 2 chart, 3 step actions, 4 receptivities
    std::array<int, 5> PageCourante{1, 1, 1, 1, 1};  // indexed by SectionEdition - 1
    int CurseurX = 1, CurseurY = 1;
    TCaseLadder PressePapierCase{};

    TProgLadder& Store(Magasin m) { return m == Magasin::Maitre ? ProgMaitre : m == Magasin::Etapes ? ProgEtapes : ProgRecept; }
    const TProgLadder& Store(Magasin m) const { return const_cast<ProgrammesLadder*>(this)->Store(m); }
    TProgLadder& Courant() { return Store(ProgCourant); }
    const TProgLadder& Courant() const { return Store(ProgCourant); }
    int& Page() { return PageCourante[SectionEdition - 1]; }
    int Page() const { return PageCourante[SectionEdition - 1]; }
    TPageLadder& PageEdition() { return Courant().Page(Page()); }
    TCaseLadder& CaseCurseur() { return PageEdition().Case(CurseurX, CurseurY); }
};

// The object number stored with a contact or coil operand.
std::uint8_t NumeroOperande(std::string_view operande);
// Family of an accepted bit operand, telling PlacerElement how to store it.
enum class FamilleOperande : std::uint8_t { Entree, Sortie, Interne };

void EffacerPage(TPageLadder& page);
void EffacerCase(TPageLadder& page, int x, int y);
void EffacerStore(TProgLadder& store);

struct Memoire;
// Writes the element at the cursor; the text has passed the syntax checks.
void PlacerElement(ProgrammesLadder& p, const TableLabels& labels, const Memoire& memoire, std::uint8_t type,
                   std::string_view texte, FamilleOperande famille);
void PoserLiaisonVerticale(ProgrammesLadder& p);
void OterLiaisonVerticale(ProgrammesLadder& p);
void EffacerBlocVertical(ProgrammesLadder& p, int x, int yHaut, int n);
void EffacerBlocHorizontal(ProgrammesLadder& p, int x, int y, int n);
bool PlaceLibre(const ProgrammesLadder& p, int largeur, int hauteur);
bool OperandeUtilise(const TProgLadder& store, std::string_view texte);
void RelierLabels(TProgLadder& store, const TableLabels& labels);
int DernierePage(const TProgLadder& store);
bool AjouterPage(ProgrammesLadder& p, Messages& messages);
bool SupprimerPage(ProgrammesLadder& p, Messages& messages);
// Entering the main Ladder editor: page 1 takes its label when the current page is not in use.
void EntrerEditeurMaitre(ProgrammesLadder& p);
void Copier(ProgrammesLadder& p);
void Couper(ProgrammesLadder& p);
void Coller(ProgrammesLadder& p);

}  // namespace korvel
