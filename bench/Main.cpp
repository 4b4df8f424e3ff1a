// Runs the benchmarks, then prints how many store readings one scan costs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The console output, keeping each benchmark's CPU time per iteration (steadier
// than wall time on a shared machine): the median when repetitions were asked
// for, else the single run.
class Rapporteur final : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a redirected output stays plain text.
    Rapporteur() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string nom = r.run_name.function_name;
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") medianes_[nom] = r.GetAdjustedCPUTime();
            else if (r.run_type == Run::RT_Iteration) simples_[nom] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Time per iteration in ns (both benchmarks report in ns); < 0 when not run.
    double Temps(const std::string& nom) const {
        if (auto i = medianes_.find(nom); i != medianes_.end()) return i->second;
        if (auto i = simples_.find(nom); i != simples_.end()) return i->second;
        return -1;
    }

private:
    std::map<std::string, double> medianes_, simples_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Rapporteur rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    const double scan = rapporteur.Temps("CycleLadder"), base = rapporteur.Temps("LectureMagasin");
    if (scan > 0 && base > 0) {
        std::printf("temps CPU : scan %.0f ns, base (3 lectures du magasin) %.0f ns\n", scan, base);
        std::printf("ratio scan / base : %.2f\n", scan / base);
    }
    const double grafcet = rapporteur.Temps("CycleGrafcet");
    if (grafcet > 0 && base > 0) {
        std::printf("temps CPU : scan avec Grafcet %.0f ns\n", grafcet);
        std::printf("ratio scan avec Grafcet / base : %.2f\n", grafcet / base);
    }
    benchmark::Shutdown();
    return 0;
}
