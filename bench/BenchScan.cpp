// The cost of one scan of a dense program, against the cost of reading the
// main store three times (the scan's three passes over it).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "ProgrammeDense.h"
#include "app/Session.h"
#include "base/Horloge.h"
#include "runtime/Scan.h"

namespace {

using namespace korvel;

static_assert(sizeof(TProgLadder) == 51400, "the store is read as its file bytes");

struct Dense {
    HorlogeVirtuelle horloge;
    std::unique_ptr<Application> app = std::make_unique<Application>(horloge);
    Dense() { bench::ConstruireProgrammeDense(*app); }
};

void CycleLadder(benchmark::State& state) {
    Dense d;
    EntrerRun(*d.app, nullptr);
    Automate& a = d.app->automate;
    for (auto _ : state) {
        d.horloge.Avancer(1);
        korvel::CycleLadder(a);
    }
    benchmark::DoNotOptimize(a.mem.Mots.data());
    state.counters["cellules/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * bench::NbPagesDenses * NbColonnes * NbLignes,
        benchmark::Counter::kIsRate);
}
BENCHMARK(CycleLadder)->Unit(benchmark::kNanosecond);

void LectureMagasin(benchmark::State& state) {
    Dense d;
    const auto* octets = reinterpret_cast<const unsigned char*>(&d.app->automate.progs.ProgMaitre);
    for (auto _ : state) {
        for (int passe = 0; passe < 3; ++passe) {
            std::uint32_t somme = 0;
            for (std::size_t i = 0; i < sizeof(TProgLadder); ++i) somme += octets[i];
            benchmark::DoNotOptimize(somme);
            benchmark::ClobberMemory();  // each pass reads the bytes again
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 3 * sizeof(TProgLadder));
}
BENCHMARK(LectureMagasin)->Unit(benchmark::kNanosecond);

}  // namespace
