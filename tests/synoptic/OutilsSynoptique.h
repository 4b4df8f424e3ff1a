#pragma once
// A synoptic on a fresh application: objects laid in with their bindings,
// outputs set by hand, steps of the objects.
#include <initializer_list>
#include <string>

#include "Fixture.h"
#include "synoptic/Comportement.h"

namespace korvel::test {

// Lays an object in after the last one; adresses are Adresse1..4, Option5,
// Option6 in order.
inline TObjet& PoserObjet(Synoptique& s, int type, int x, int y, int taille, std::initializer_list<int> adresses) {
    TObjet& n = s.Objets[++s.DernierObjet];
    n = TObjet{};
    n.Nom.affecter("Objet");
    n.TypeObjet = type;
    n.Taille = taille;
    n.PosX = x;
    n.PosY = y;
    std::int32_t* champs[] = {&n.Adresse1, &n.Adresse2, &n.Adresse3, &n.Adresse4, &n.Option5, &n.Option6};
    int k = 0;
    for (int a : adresses) *champs[k++] = a;
    return n;
}

struct Po : Banc {
    Synoptique& s() { return app->synoptique; }
    TObjet& o(int i = 0) { return s().Objets[i]; }

    // Adds an object that acts on every step (Vitesse 0); adresses are
    // Adresse1..4, Option5, Option6 in order.
    TObjet& ajouter(int type, std::initializer_list<int> adresses, int taille = 90, int x = 100, int y = 200) {
        return PoserObjet(s(), type, x, y, taille, adresses);
    }
    void init() { InitialiserObjets(app->Objets(messages)); }
    void pas(int n = 1) {
        for (int i = 0; i < n; ++i) PasObjets(app->Objets(messages));
    }
    void sortie(int n, bool v) { mem().Sorties[n] = v; }
    bool entree(int n) { return mem().Entrees[n].Etat != 0; }
    // The inputs from..to as a string of 0 and 1, lowest first.
    std::string entrees(int de, int a) {
        std::string t;
        for (int n = de; n <= a; ++n) t += entree(n) ? '1' : '0';
        return t;
    }
    // In RUN, as the scan would find it.
    void enRun() { mem().EnRun = true; }
};

}  // namespace korvel::test
