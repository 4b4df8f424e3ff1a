// The cost of the undo history on the dense program (49 full pages): a note
// after an action that changed nothing (every repaint of an editor makes
// one), a note after a one-cell edit, and what one such step keeps.
#include <benchmark/benchmark.h>

#include <memory>

#include "ProgrammeDense.h"
#include "app/Historique.h"
#include "base/Horloge.h"

namespace {

using namespace korvel;

struct Dense {
    HorlogeVirtuelle horloge;
    std::unique_ptr<Application> app = std::make_unique<Application>(horloge);
    Dense() {
        bench::ConstruireProgrammeDense(*app);
        ViderHistorique(*app);
    }
};

// Bytes of the tables a step holds that the picture before it does not share.
std::size_t OctetsPropres(const ClicheEdition& c, const ClicheEdition& avant) {
    std::size_t n = 0;
    const auto compter = [&](const auto& a, const auto& b) {
        if (a != b) n += sizeof(*a);
    };
    for (std::size_t i = 0; i < c.Pages.size(); ++i) compter(c.Pages[i], avant.Pages[i]);
    compter(c.Equations, avant.Equations);
    compter(c.MotsConstants, avant.MotsConstants);
    compter(c.ParamTempos, avant.ParamTempos);
    compter(c.ParamCompteurs, avant.ParamCompteurs);
    compter(c.Chart, avant.Chart);
    compter(c.Labels, avant.Labels);
    compter(c.Objets, avant.Objets);
    compter(c.SeuilsChariot, avant.SeuilsChariot);
    compter(c.EntreeLibre, avant.EntreeLibre);
    return n;
}

void NoteSansChangement(benchmark::State& state) {
    Dense d;
    for (auto _ : state) NoterEdition(*d.app);
}
BENCHMARK(NoteSansChangement);

void NoteDUneCase(benchmark::State& state) {
    Dense d;
    TCaseLadder& c = d.app->automate.progs.ProgMaitre.Page(20).Case(3, 3);
    std::size_t octets = 0;
    for (auto _ : state) {
        c.Preset = c.Preset == 1 ? 2 : 1;
        NoterEdition(*d.app);
        const Historique& h = d.app->historique;
        octets = OctetsPropres(h.present, h.annulations.back());
    }
    state.counters["octets_par_pas"] = static_cast<double>(octets);
    state.counters["octets_du_programme"] = static_cast<double>(OctetsPropres(d.app->historique.present, ClicheEdition{}));
}
BENCHMARK(NoteDUneCase);

}  // namespace
