#pragma once
// The object catalogue ("Liste des objets") and "Nouveau" as model
// operations: adding and deleting records, the list lines.
#include <string>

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
// "Nouveau" of the synoptic menu: no background, no object, no label; the
// current Ladder store relinked and the window open.
void NouveauSynoptique(const ContexteObjets& x, TableLabels& labels, EditeurLadder& editeur);

// A line of the object list, "0 Objet Porte", and of the kinds' drop-down,
// "1 Porte" (the names are the record's bytes, then the kind's name).
std::string LigneObjet(const Synoptique& s, int i);
std::string LigneType(int code);

}  // namespace korvel
