#pragma once
// Charts built through the chart editor's own commands, and what the
// evolution tests look at: step and receptivity bits, tokens, owned pages.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Fixture.h"
#include "grafcet/Edition.h"
#include "runtime/Evolution.h"
#include "runtime/OutilsRuntime.h"

namespace korvel::test {

using Msg = MessagesEnregistres::Message;

// A fresh application with Grafcet, the chart editor entered on page 1.
struct BancGrafcet : Banc {
    EditeurGrafcet ed{app->EditeurGrafcetDe(messages)};

    BancGrafcet() {
        mem().AvecGrafcet = true;
        ed.Entrer();
    }

    Grafcet& g() { return a().graf; }
    TCaseGrafcet& k(int c, int r, int page = 0) { return g().Case(page ? page : app->editeurGrafcet.PageGrafcet, c, r); }
    TJeton& jeton(int c, int r, int page = 1) { return g().Jeton(page, c, r); }

    // A command at (c, r) of the current page through the editor's flow; the
    // placement must succeed.
    void placer(int code, int c, int r, std::string_view texte = "") {
        ed.PlacerCurseur(c, r);
        ASSERT_TRUE(ed.Commande(code, texte)) << "code " << code << " en (" << c << ", " << r << ")";
    }
    void etape(int c, int r, int n) { placer(GrafEtape, c, r, std::to_string(n)); }
    void initiale(int c, int r, int n) { placer(GrafEtapeInitiale, c, r, std::to_string(n)); }
    void transition(int c, int r) { placer(GrafTransition, c, r); }
    // A line of row r from column c1 to c2, one segment per click.
    void ligne(int code, int c1, int c2, int r) {
        ed.PlacerCurseur(c1, r);
        for (int c = c1; c < c2; ++c) ASSERT_TRUE(ed.Commande(code)) << "segment " << c << " ligne " << r;
    }

    // The Ladder page a step or transition owns.
    TPageLadder& pageDe(int c, int r, int page = 0) {
        const TCaseGrafcet& e = k(c, r, page);
        return progs().Store(e.Nature == Transition ? Magasin::Recept : Magasin::Etapes).Page(e.PageReseau);
    }
    // The receptivity of the transition at (c, r) true at every scan: a
    // normally closed contact on a bit nothing writes.
    void toujoursVraie(int c, int r) {
        const int p = k(c, r).PageReseau;
        poser(1, 1, ContactFerme, "B50", p, Magasin::Recept);
        Rangee(*this, 2, 9, 1, p, Magasin::Recept);
    }
    // The action of the step at (c, r): output O0,sortie while it is active.
    void action(int c, int r, int sortie) {
        const int p = k(c, r).PageReseau;
        Rangee(*this, 1, 9, 1, p, Magasin::Etapes);
        poser(10, 1, Bobine, "O0," + std::to_string(sortie), p, Magasin::Etapes);
    }

    bool X(int n) { return mem().Etapes[n].Actif; }
    bool R(int n) { return mem().Receptivites[n].Actif; }
    // One scan with the receptivity bits of the given transitions set before
    // it; their pages write them back to 0 at the end of the scan.
    void cycleAvec(std::initializer_list<int> recepts) {
        for (int n : recepts) mem().Receptivites[n].Actif = 1;
        cycles(1);
    }
    int jetons() {
        int n = 0;
        for (const auto& page : g().JetonTab)
            for (const auto& colonne : page)
                for (const TJeton& j : colonne) n += j.Jeton;
        return n;
    }
    // The messages since the last call, as "Genre:texte".
    std::vector<std::string> journal() {
        static const char* const genres[] = {"Erreur", "Etat", "Statut", "Info", "Alerte", "Question"};
        std::vector<std::string> l;
        for (const Msg& m : messages.liste) l.push_back(std::string(genres[m.genre]) + ":" + m.texte);
        messages.liste.clear();
        return l;
    }
};

inline bool MemeGrafcet(const TableGrafcet<TCaseGrafcet>& x, const TableGrafcet<TCaseGrafcet>& y) {
    static_assert(sizeof(TCaseGrafcet) == 7);
    return std::memcmp(&x, &y, sizeof x) == 0;
}

}  // namespace korvel::test
