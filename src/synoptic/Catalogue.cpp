#include "synoptic/Catalogue.h"

#include <algorithm>
#include <cstdlib>

#include "base/Messages.h"
#include "base/Nombres.h"
#include "ladder/Editeur.h"
#include "ladder/Labels.h"
#include "ladder/Magasin.h"
#include "synoptic/Comportement.h"

namespace korvel {

int NouvelObjet(const ContexteObjets& x, int position) {
    Synoptique& s = x.synoptique;
    if (s.DernierObjet + 1 >= NbObjets) {
        x.messages.MessageErreur("le synoptique contient déjà 20 objets");
        return -1;
    }
    const int i = ++s.DernierObjet;
    TObjet& o = s.Objets[i];
    o.Nom.affecter("Objet");
    o.TypeObjet = position + 1;
    o.Vitesse = 1;
    o.Couleur = 1;
    o.PosX = o.PosY = 100;
    o.Taille = 10;
    o.Adresse1 = o.Adresse2 = o.Adresse3 = o.Adresse4 = o.Option5 = o.Option6 = 0;
    s.ObjetCourant = i;
    InitialiserObjets(x);
    return i;
}

bool EffacerObjet(const ContexteObjets& x, int selection) {
    Synoptique& s = x.synoptique;
    // An empty table, or a line beyond the objects, has nothing to delete.
    const int premier = selection < 0 ? 0 : selection;
    if (s.DernierObjet < 0 || premier > s.DernierObjet) return false;
    if (!x.messages.Confirmer("Confirmez-vous l'effacement de l'objet ?")) return false;
    for (int i = premier; i < s.DernierObjet; ++i) s.Objets[i] = s.Objets[i + 1];
    --s.DernierObjet;
    s.ObjetCourant = AucunObjet;
    InitialiserObjets(x);
    return true;
}

void NouveauSynoptique(const ContexteObjets& x, TableLabels& labels, EditeurLadder& editeur) {
    Synoptique& s = x.synoptique;
    s.FichierFond.clear();
    s.ImageFond = Image{};
    // Built from scratch, the synoptic can be edited, run and saved at once:
    // it gets a name until "Enregistrer" gives it its file's, and no
    // background entry, so that the saved file reads back.
    s.NomSequence = NomSequenceNouvelle;
    s.NomAnimation.clear();
    s.NomFond = "/";
    s.DernierObjet = -1;
    InitialiserObjets(x);
    labels.ViderLabels();
    editeur.AfficherLabels = false;
    s.FenetreSynoptiqueOuverte = true;
    RelierLabels(x.automate.progs.Store(editeur.ProgCourant), labels);
}

int ObjetSous(const Synoptique& s, int px, int py) {
    int trouve = AucunObjet;
    for (int i = 0; i <= s.DernierObjet && i < NbObjets; ++i) {
        const TObjet& o = s.Objets[i];
        if (std::llabs(std::int64_t{o.PosX} - px) < 40 && std::llabs(std::int64_t{o.PosY} - py) < 40) trouve = i;
    }
    return trouve;
}

void DeplacerObjet(const ContexteObjets& x, int i, int px, int py) {
    Synoptique& s = x.synoptique;
    if (i < 0 || i > s.DernierObjet || i >= NbObjets) return;
    s.Objets[i].PosX = px;
    s.Objets[i].PosY = py;
    InitialiserObjets(x);
}

bool ChangerChamp(const ContexteObjets& x, int i, Champ c, std::string_view texte) {
    Synoptique& s = x.synoptique;
    if (i < 0 || i > s.DernierObjet || i >= NbObjets) return false;
    TObjet& o = s.Objets[i];
    if (c == Champ::Nom) {
        o.Nom.affecter(texte);
    } else {
        std::int32_t* champs[] = {&o.Vitesse,  &o.Couleur,  &o.PosX,     &o.PosY,    &o.Taille, &o.Adresse1,
                                  &o.Adresse2, &o.Adresse3, &o.Adresse4, &o.Option5, &o.Option6};
        // A sequence file keeps five characters of a number: what is typed
        // stays within what it can read back.
        *champs[static_cast<int>(c) - 1] = std::clamp(LireEntier(texte), -9999, 99999);
    }
    if ((c == Champ::PosX || c == Champ::PosY) && s.Deplacement) return false;
    InitialiserObjets(x);
    return true;
}

std::string LigneObjet(const Synoptique& s, int i) {
    const TObjet& o = s.Objets[i];
    return std::to_string(i) + " " + std::string(o.Nom.vue()) + " " + std::string(NomTypeObjet(o.TypeObjet));
}

std::string LigneType(int code) { return std::to_string(code) + " " + std::string(NomTypeObjet(code)); }

}  // namespace korvel
