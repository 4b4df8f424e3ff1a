// Reading an application file from its bytes: an empty application, the
// dense program and a three-record chart.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "GrafcetDense.h"
#include "ProgrammeDense.h"
#include "app/Session.h"
#include "base/Horloge.h"
#include "files/FichierApplication.h"

namespace {

using namespace korvel;

// The three contents are benchmark arguments 0, 1 and 2, so their order must match the
// DenseRange(Vide, Chart) below.
enum Contenu { Vide, Dense, Chart };

// Builds a fresh application on its own virtual clock and encodes it; Vide encodes it untouched,
// the other two fill it first.
std::vector<std::uint8_t> Fichier(Contenu c) {
    HorlogeVirtuelle horloge;
    auto app = std::make_unique<Application>(horloge);
    if (c == Dense) bench::ConstruireProgrammeDense(*app);
    if (c == Chart) bench::ConstruireGrafcetDense(*app);
    return CoderApplication(app->automate, app->entete);
}

void LectureApplication(benchmark::State& state) {
    // The bytes are built once, before the timed loop, so only decoding is measured.
    const std::vector<std::uint8_t> octets = Fichier(static_cast<Contenu>(state.range(0)));
    HorlogeVirtuelle horloge;
    auto app = std::make_unique<Application>(horloge);
    // Every iteration decodes into the same application; a failed decode aborts the run.
    for (auto _ : state)
        if (!DecoderApplication(app->automate, app->entete, octets).ok) std::abort();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * octets.size()));
}
// DenseRange(Vide, Chart) runs the benchmark once per content.
BENCHMARK(LectureApplication)->ArgName("vide/dense/chart")->DenseRange(Vide, Chart)->Unit(benchmark::kMicrosecond);

}  // namespace
