#include "synoptic/Catalogue.h"

#include "app/Application.h"
#include "app/Messages.h"
#include "synoptic/Comportement.h"

namespace korvel {

int NouvelObjet(Application& app, Messages& messages, int position) {
    Synoptique& s = app.synoptique;
    if (s.DernierObjet + 1 >= NbObjets) {
        messages.MessageErreur("le synoptique contient déjà 20 objets");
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
    InitialiserObjets(app, messages);
    return i;
}

bool EffacerObjet(Application& app, Messages& messages, int selection) {
    Synoptique& s = app.synoptique;
    // An empty table, or a line beyond the objects, has nothing to delete.
    const int premier = selection < 0 ? 0 : selection;
    if (s.DernierObjet < 0 || premier > s.DernierObjet) return false;
    if (!messages.Confirmer("Confirmez-vous l'effacement de l'objet ?")) return false;
    for (int i = premier; i < s.DernierObjet; ++i) s.Objets[i] = s.Objets[i + 1];
    --s.DernierObjet;
    s.ObjetCourant = AucunObjet;
    InitialiserObjets(app, messages);
    return true;
}

void NouveauSynoptique(Application& app, Messages& messages) {
    Synoptique& s = app.synoptique;
    s.FichierFond.clear();
    s.ImageFond = Image{};
    s.DernierObjet = -1;
    InitialiserObjets(app, messages);
    app.labels.ViderLabels();
    app.editeur.AfficherLabels = false;
    s.FenetreSynoptiqueOuverte = true;
    ProgrammesLadder& p = app.automate.progs;
    RelierLabels(p.Courant(), app.labels);
}

std::string LigneObjet(const Synoptique& s, int i) {
    const TObjet& o = s.Objets[i];
    return std::to_string(i) + " " + std::string(o.Nom.vue()) + " " + std::string(NomTypeObjet(o.TypeObjet));
}

std::string LigneType(int code) { return std::to_string(code) + " " + std::string(NomTypeObjet(code)); }

}  // namespace korvel
