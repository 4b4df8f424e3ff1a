// The cost of one scan of an application with a chart filling its five
// pages, its 49 step pages and 49 receptivity pages, and the dense main program.
#include <benchmark/benchmark.h>

#include <memory>

#include "GrafcetDense.h"
#include "runtime/Scan.h"
#include "app/Session.h"

namespace {

using namespace korvel;

void CycleGrafcet(benchmark::State& state) {
    HorlogeVirtuelle horloge;
    auto app = std::make_unique<Application>(horloge);
    bench::ConstruireProgrammeDense(*app);
    bench::ConstruireGrafcetDense(*app);
    EntrerRun(*app, nullptr);
    Automate& a = app->automate;
    long actives = 0;
    for (auto _ : state) {
        horloge.Avancer(1);
        korvel::CycleGrafcet(a);
        for (const TBitGrafcet& e : a.mem.Etapes) actives += e.Actif;
    }
    // The chart does move: about one step active at a time, sometimes two.
    state.counters["etapes actives"] = static_cast<double>(actives) / static_cast<double>(state.iterations());
}
BENCHMARK(CycleGrafcet)->Unit(benchmark::kNanosecond);

}  // namespace
