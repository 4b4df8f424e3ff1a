#pragma once
// The object catalogue ("Liste des objets") and "Nouveau" as model
// operations: adding and deleting records, the list lines.
#include <string>
#include <string_view>

namespace korvel {

struct ContexteObjets;
struct EditeurLadder;
struct Synoptique;
class TableLabels;

// "Nouv. obj.": a record after the last one, of the kind at the drop-down
// position (0-based; -1 when none is chosen gives kind 0), named "Objet",
// made current, then every object initialised. With 20 objects already it is
// refused with a message. Returns the new index, or -1.
int NouvelObjet(const ContexteObjets& x, int position);
// "Eff Obj.": after a Yes, the records after the selected one (the first
// record when selection is -1) move down one place and the last record in
// use is dropped, its old content left beyond DernierObjet; no object is
// current, every object is initialised. False when nothing was deleted.
bool EffacerObjet(const ContexteObjets& x, int selection);
// NomSequence of a synoptic made with "Nouveau" and not saved yet.
inline constexpr const char* NomSequenceNouvelle = "(nouveau)";
// "Nouveau" of the synoptic menu: no background, no object, no label; the
// current Ladder store relinked and the window open.
void NouveauSynoptique(const ContexteObjets& x, TableLabels& labels, EditeurLadder& editeur);

// The object under the pointer in edit mode: one whose PosX and PosY are
// both less than 40 pixels away; the last such object wins; AucunObjet when
// there is none.
int ObjetSous(const Synoptique& s, int px, int py);
// A dragged object follows the pointer; every object is initialised again.
void DeplacerObjet(const ContexteObjets& x, int i, int px, int py);

// The fields of "Propriétés objet" that can be changed ("Type" is shown only).
enum class Champ { Nom, Vitesse, Couleur, PosX, PosY, Taille, Adresse1, Adresse2, Adresse3, Adresse4, Option5, Option6 };
// A field typed for object i: the name keeps its first 20 characters, a
// number is read as the synoptic's fields are, within -9999..99999 (what a
// sequence file reads back). True when the picture must be
// redrawn (and every object was initialised again): always, except a
// position typed while the object is being dragged. Nothing happens for an
// object not in use.
bool ChangerChamp(const ContexteObjets& x, int i, Champ c, std::string_view texte);

// A line of the object list, "0 Objet Porte", and of the kinds' drop-down,
// "1 Porte" (the names are the record's bytes, then the kind's name).
std::string LigneObjet(const Synoptique& s, int i);
std::string LigneType(int code);

}  // namespace korvel
