// What the file and report benchmarks share: a scratch folder to work in, an
// estimate of a given size built the way a user builds one (command lines
// through CommandStuffer), and a counter of time per component.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "command/dispatcher.h"
#include "command/program_state.h"
#include "core/state.h"
#include "core/store.h"

namespace bench {

// The sizes every file and report benchmark runs at.
inline void ComponentSizes(benchmark::internal::Benchmark* b)
{
    for (int n : {10, 100, 1000, 10000}) b->Arg(n);
}

// Runs one line; a line that fails ends the run, since every number after it
// would be meaningless.
inline void Run(const std::string& line)
{
    CommandStuffer(line);
    if (LastError != -1) {
        std::fprintf(stderr, "bench: \"%s\" failed with error %d\n", line.c_str(), LastError);
        std::exit(1);
    }
}

// A folder of our own for the files (and the settings file) of the run,
// removed when the program ends.
inline void EnterScratchDirectory()
{
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorix-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        const std::filesystem::path made(pattern);
        ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
        std::filesystem::current_path(made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
            std::filesystem::remove_all(dir, ignored);
        });
        return made;
    }();
}

// A started program holding only an estimate "Bench" of the given number of
// components (10 or more): the top one and groups of up to 100 leaves, the
// leaves spread over four increments with sizes, costs and some ratings of
// their own. Built with automatic re-calculation off, then calculated by
// switching it on again, as a command file would. The first build of a size
// is saved, and later benchmarks of that size load it, which gives the same
// estimate in a fraction of the time.
inline void BuildEstimateByCommands(int components)
{
    EnterScratchDirectory();
    ResetProgramState();
    const std::string saved = "built-" + std::to_string(components);
    if (std::filesystem::exists(saved + ".qes")) {
        Run("load " + saved);
        Run("estdelete Estimate1");
    } else {
        for (const char* line : {"set auto off", "estcreate Bench", "estdelete Estimate1", "dbselect cocomo_85",
                                 "rename Top", "pact 12", "wsbreakage 2 5", "wsbreakage 3 8", "wsbreakage 4 3"})
            Run(line);
        static const char* const kRatings[] = {"vl", "low", "high", "vh"};
        int made = 1;
        int number = 1;
        for (int g = 0; made < components; ++g) {
            Run("goto Top");
            Run("subcomp G" + std::to_string(g));
            Run(std::string("cplx ") + kRatings[g % 4]);
            ++made;
            for (int l = 0; l < 100 && made < components; ++l, ++made, ++number) {
                Run((l == 0 ? "subcomp C" : "comp C") + std::to_string(number));
                Run("dsi " + std::to_string(500 + 37 * (l + g)));
                Run("increment " + std::to_string(1 + number % 4));
                if (l % 3 == 0) {
                    Run("modp high");
                    Run("modp (low)");
                }
                Run("ctcost " + std::to_string(9000 + l));
            }
        }
        Run("set auto on");
        Run("save " + saved);
    }
    if (EstimateList != CurrentEstimate || CurrentEstimate->Next || CountComponents() != components ||
        CurrentEstimate->ResultsStale) {
        std::fprintf(stderr, "bench: the estimate of %d components was not built and calculated\n", components);
        std::exit(1);
    }
}

// Time per component: the iteration's time divided by the estimate's size.
inline void CountPerComponent(benchmark::State& state)
{
    state.counters["per_component"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace bench
