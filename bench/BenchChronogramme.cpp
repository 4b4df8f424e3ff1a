// The chronogram's cost per scan: eight operands of every kind recorded
// after a scan, to set beside the cost of the dense program's scan.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Application.h"
#include "base/Horloge.h"

namespace {

using namespace korvel;

void EnregistrerHuitOperandes(benchmark::State& state) {
    HorlogeVirtuelle horloge;
    auto app = std::make_unique<Application>(horloge);
    std::vector<Operande> traces;
    AnalyserTraces({"I0,0", "O0,1", "B2", "T1,D", "SY6", "W1", "T1,V", "I0,0[4]"}, traces);
    app->chronogramme.Demarrer(traces);
    for (auto _ : state) {
        horloge.Avancer(1);
        app->automate.mem.RafraichirHorloge = true;
        app->chronogramme.Enregistrer(app->automate);
    }
    benchmark::DoNotOptimize(app->chronogramme.Taille());
}
BENCHMARK(EnregistrerHuitOperandes)->Unit(benchmark::kNanosecond);

}  // namespace
