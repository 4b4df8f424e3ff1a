// The cost of one step of the operative part: 20 objects of mixed kinds,
// each acting on every step.
#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>

#include "app/Application.h"
#include "base/Messages.h"
#include "base/Horloge.h"
#include "synoptic/Comportement.h"

namespace {

using namespace korvel;

// Says nothing and answers No: a step keeps allocating nothing.
class Muets final : public Messages {
public:
    void MessageErreur(std::string_view) override {}
    void MessageEtat(std::string_view) override {}
    void MessageStatut(std::string_view) override {}
    void Information(std::string_view) override {}
    void Avertissement(std::string_view) override {}
    bool Confirmer(std::string_view) override { return false; }
};

// O0,0 and O0,1 drive every two-way object one way or the other, O0,2 the
// one-way ones; inputs are shared, as they are never read here.
struct Modele {
    int type;
    int adresses[6];
    int taille;
};
constexpr Modele Modeles[] = {
    {objet::Porte, {0, 1, 0, 1, 0, 0}, 40},       {objet::Porte, {0, 1, 2, 3, 1, 1}, 40},
    {objet::Bac, {0, 1, 4, 5, 0, 0}, 60},         {objet::Chariot, {0, 1, 6, 7, 8, 9}, 150},
    {objet::Ascenseur, {0, 1, 10, 11, 0, 0}, 80}, {objet::Moteur1s, {2, 0, 0, 0, 0, 0}, 0},
    {objet::Moteur2s, {0, 1, 0, 0, 0, 0}, 0},     {objet::Moteur1sVar, {0, 0, 2, 0, 0, 0}, 0},
    {objet::Moteur2sVar, {0, 1, 2, 3, 0, 0}, 0},  {objet::VerinVbSe, {0, 1, 12, 13, 12, 0}, 60},
    {objet::VerinHgSe, {0, 1, 14, 15, 0, 1}, 60}, {objet::VerinVbDe, {0, 1, 12, 13, 0, 1}, 60},
    {objet::VerinHgDe, {0, 1, 14, 15, 0, 0}, 60}, {objet::Thermometre, {0, 0, 16, 0, 0, 0}, 80},
    {objet::ThermometreAlea, {1, 0, 17, 0, 0, 0}, 80}, {objet::SeptSegments, {4, 0, 0, 0, 0, 0}, 0},
    {objet::Tirage, {2, 5, 10, 18, 19, 9}, 0},    {objet::AxeIncrement, {0, 1, 20, 0, 200, 0}, 10},
    {objet::AxeGray, {0, 1, 0, 0, 200, 0}, 10},   {objet::AxeNaturel, {0, 1, 0, 8, 200, 0}, 10},
};
static_assert(std::size(Modeles) == NbObjets);

void PasObjets20(benchmark::State& state) {
    HorlogeVirtuelle horloge;
    auto app = std::make_unique<Application>(horloge);
    Synoptique& s = app->synoptique;
    for (int i = 0; i < NbObjets; ++i) {
        const Modele& m = Modeles[i];
        TObjet& o = s.Objets[i];
        o.TypeObjet = m.type;
        o.Taille = m.taille;
        o.PosX = 20 + 30 * i;
        o.PosY = 300;
        std::int32_t* champs[] = {&o.Adresse1, &o.Adresse2, &o.Adresse3, &o.Adresse4, &o.Option5, &o.Option6};
        for (int k = 0; k < 6; ++k) *champs[k] = m.adresses[k];
    }
    s.DernierObjet = NbObjets - 1;
    Muets muets;
    InitialiserObjets(app->Objets(muets));
    Memoire& mem = app->automate.mem;
    mem.EnRun = true;
    mem.Sorties[2] = 1;
    mem.MotsSortie[0] = 60;
    std::int64_t n = 0;
    for (auto _ : state) {
        // The two-way objects turn round every 64 steps, so they keep moving.
        if ((n++ & 63) == 0) {
            const bool sens = (n >> 6) & 1;
            mem.Sorties[0] = sens;
            mem.Sorties[1] = !sens;
            mem.MotsSortie[0] = sens ? 70 : 10;
        }
        PasObjets(app->Objets(muets));
    }
    benchmark::DoNotOptimize(mem.Entrees.data());
    state.counters["objets/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * NbObjets, benchmark::Counter::kIsRate);
}
BENCHMARK(PasObjets20)->Unit(benchmark::kNanosecond);

}  // namespace
