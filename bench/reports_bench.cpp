// PRINT of every text report of the catalogue into a file, on calculated
// estimates of 10 to 10000 components, so that the writer itself is timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_estimate.h"
#include "command/keywords.h"
#include "command/program_state.h"
#include "core/state.h"
#include "reports/catalogue.h"

namespace {

using bench::Run;

// The estimate of the given size, current, and two more like it for the
// Estimate Comparison report, all three calculated. The others come from its
// file: a copy of a full estimate is refused.
void BuildCalculatedEstimates(int components)
{
    bench::BuildEstimateByCommands(components);
    Run("save bench");
    for (const char* other : {"Bench2", "Bench3"}) {
        Run(std::string("estname ") + other);
        Run("load bench");
    }
    for (TEstimate* e = EstimateList; e; e = e->Next) {
        if (e->ResultsStale) {
            std::fprintf(stderr, "bench: the estimate %.12s to report on was not calculated\n", e->Name);
            std::exit(1);
        }
    }
}

void PrintReport(benchmark::State& state, const std::string& word)
{
    BuildCalculatedEstimates(static_cast<int>(state.range(0)));
    const std::string line = "print " + word + " report";
    for (auto _ : state) {
        Run(line);
        if (CurrentEstimate->ResultsStale) state.SkipWithError("the report left the estimate stale");
    }
    bench::CountPerComponent(state);
    ClearProgramState();
}

// One benchmark per report code with a text form, named by its first word in
// the keyword table (synonyms share a code).
[[maybe_unused]] const bool registered = [] {
    std::vector<uint8_t> done;
    for (int16_t entry = 1; entry <= KeywordCount; ++entry) {
        const TKeywordEntry& e = KeywordTable[static_cast<std::size_t>(entry)];
        if (!KeywordInClass(e, ReportClass) || !HasTextWriter(e.Code)) continue;
        if (std::find(done.begin(), done.end(), e.Code) != done.end()) continue;
        done.push_back(e.Code);
        const std::string word = KeywordName(entry);
        benchmark::RegisterBenchmark(("BM_Print/" + word).c_str(),
                                     [word](benchmark::State& state) { PrintReport(state, word); })
            ->Apply(bench::ComponentSizes)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
