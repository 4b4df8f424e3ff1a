/*
 * Checks object records against the controller tables and names the catalogue kinds. ObjetValide
 * is the gate that drawing and lamp reading pass before a binding is used as an index into
 * Memoire, so each kind's case bounds the bindings that kind uses as indices. VoyantAllume
 * combines that check with the lamp's choice between an output and a step.
 */
#include "synoptic/Objets.h"

namespace korvel {

// The names are UTF-8 literals, which callers convert with fromUtf8, unlike stored object names;
// any code without a case gets "indefini".
std::string_view NomTypeObjet(std::int32_t code) {
    switch (code) {
        case objet::Porte: return "Porte";
        case objet::Voyant: return "Voyant";
        case objet::Bac: return "Bac";
        case objet::Chariot: return "Chariot";
        case objet::Ascenseur: return "Ascenseur";
        case objet::Moteur1s: return "Moteur 1s";
        case objet::Moteur2s: return "Moteur 2s";
        case objet::Moteur1sVar: return "Moteur 1s var";
        case objet::Moteur2sVar: return "Moteur 2S var";
        case objet::VerinVbSe: return "Vérin vb se";
        case objet::VerinHgSe: return "Vérin hg se";
        case objet::VerinVbDe: return "Vérin vb de";
        case objet::VerinHgDe: return "Vérin hg de";
        case objet::Thermometre: return "Thermomètre";
        case objet::ThermometreAlea: return "Thermomètre alea.";
        case objet::AffEntree: return "Aff. Entrée analog.";
        case objet::AffSortie: return "Aff. Sortie analog.";
        case objet::AffMot: return "Aff mot interne";
        case objet::SeptSegments: return "7 segments";
        case objet::AxeIncrement: return "Icrement.";
        case objet::AxeGray: return "Abs Gray";
        case objet::AxeNaturel: return "Abs nat.";
        default: return "indefini";
    }
}

namespace {

// Half-open ranges: a binding equal to the table size, such as Sortie(NbSorties), is rejected.
bool Sortie(std::int32_t n) { return n >= 0 && n < NbSorties; }
bool Entree(std::int32_t n) { return n >= 0 && n < NbEntrees; }
bool MotES(std::int32_t n) { return n >= 0 && n < NbMotsES; }

}  // namespace

// A binding outside its table makes the whole object inert rather than
// clamped: a clamped binding would drive an input the teacher never chose.
bool ObjetValide(const TObjet& o) {
    const std::int32_t a1 = o.Adresse1, a2 = o.Adresse2, a3 = o.Adresse3, a4 = o.Adresse4;
    switch (o.TypeObjet) {
        case objet::Porte:
            return (o.Option6 == 0 || o.Option6 == 1) && Sortie(a1) && Sortie(a2) && Entree(a3) && Entree(a4);
        // Option5 picks the lamp's source: 0 binds an output, 1 a step below NbEtapes; any other
        // value makes the lamp invalid even with a good address.
        case objet::Voyant: return o.Option5 == 0 ? Sortie(a1) : o.Option5 == 1 ? a1 >= 0 && a1 < NbEtapes : false;
        case objet::Bac:
        case objet::Ascenseur:
        case objet::VerinVbSe:
        case objet::VerinHgSe: return Sortie(a1) && Sortie(a2) && Entree(a3) && Entree(a4);
        case objet::Chariot:
            return Sortie(a1) && Sortie(a2) && Entree(a3) && Entree(a4) && Entree(o.Option5) && Entree(o.Option6);
        case objet::Moteur1s: return Sortie(a1);
        case objet::Moteur2s: return Sortie(a1) && Sortie(a2);
        case objet::Moteur1sVar: return Sortie(a1) && MotES(a2) && Sortie(a3);
        case objet::Moteur2sVar: return Sortie(a1) && Sortie(a2) && Sortie(a3) && Sortie(a4);
        // Adresse2 of a single-acting cylinder is not in its catalogue row: it
        // is read only when it names an output.
        case objet::VerinVbDe:
        case objet::VerinHgDe: return Sortie(a1) && Entree(a3) && Entree(a4);
        case objet::Thermometre:
        case objet::ThermometreAlea: return MotES(a1) && Entree(a3);
        case objet::AffEntree:
        case objet::AffSortie: return MotES(a1);
        case objet::AffMot: return a1 >= 0 && a1 < NbMots;
        // Seven consecutive outputs Adresse1..Adresse1+6 are read for the segments, so the start
        // is capped at NbSorties - 7; if NbSorties were 64, 57 would be the last start, covering
        // 57..63.
        case objet::SeptSegments: return a1 >= 0 && a1 <= NbSorties - 7;
        case objet::Tirage: return Sortie(a1) && a2 >= 0 && a2 < NbMots && Entree(a4) && Entree(o.Option5);
        case objet::AxeIncrement: return Sortie(a1) && Sortie(a2) && Entree(a3);
        case objet::AxeGray:
        // Adresse4 starts a run of eight inputs, so it may go only up to NbEntrees - 8, unlike the
        // single-input checks.
        case objet::AxeNaturel: return Sortie(a1) && Sortie(a2) && a4 >= 0 && a4 <= NbEntrees - 8;
        default: return false;
    }
}

bool VoyantAllume(const TObjet& o, const Memoire& m) {
    if (o.TypeObjet != objet::Voyant || !ObjetValide(o)) return false;
    // The indexing relies on the ObjetValide call above, which also leaves Option5 at 0 or 1 here.
    return o.Option5 == 0 ? m.Sorties[o.Adresse1] != 0 : m.Etapes[o.Adresse1].Actif != 0;
}

}  // namespace korvel
