#pragma once
// Editing operations on a Ladder store page: placing elements and blocks,
// vertical links, free room, pages added and removed, label binding.
#include <cstdint>
#include <string_view>

#include "runtime/Programme.h"

namespace korvel {

class Messages;
class TableLabels;
struct Memoire;

// The object number stored with a contact or coil operand.
std::uint8_t NumeroOperande(std::string_view operande);
// Family of an accepted bit operand, telling PlacerElement how to store it.
enum class FamilleOperande : std::uint8_t { Entree, Sortie, Interne };

// Writes the element at cell (x, y); the text has passed the syntax checks.
void PlacerElement(TPageLadder& page, int x, int y, const TableLabels& labels, const Memoire& memoire,
                   std::uint8_t type, std::string_view texte, FamilleOperande famille);
// The link between row y and row y + 1 on the left of column x, set or removed (row y - 1 and y).
void PoserLiaisonVerticale(TPageLadder& page, int x, int y);
void OterLiaisonVerticale(TPageLadder& page, int x, int y);
void EffacerBlocVertical(TPageLadder& page, int x, int yHaut, int n);
void EffacerBlocHorizontal(TPageLadder& page, int x, int y, int n);
// Whether the cells from (x, y) over largeur x hauteur are in the grid and empty or links.
bool PlaceLibre(const TPageLadder& page, int x, int y, int largeur, int hauteur);
bool OperandeUtilise(const TProgLadder& store, std::string_view texte);
void RelierLabels(TProgLadder& store, const TableLabels& labels);
// The first free page takes its label and becomes the current one.
bool AjouterPage(TProgLadder& store, int& pageCourante, Messages& messages);
// After a Yes, the pages after the current one move down one place.
bool SupprimerPage(TProgLadder& store, int pageCourante, Messages& messages);

}  // namespace korvel
