// PRINT of every text report of the catalogue into a file, on calculated
// estimates of 10 to 10000 components, so that the writer itself is timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench_estimate.h"
#include "command/keywords.h"
#include "command/program_state.h"
#include "core/state.h"
#include "reports/catalogue.h"

namespace {

using bench::Run;

// Makes the estimate "Bench" of the given number of components, current
// and calculated.
using TBuild = std::function<void(int components)>;

// That estimate, and two more like it for the Estimate Comparison report, all
// three calculated. The others come from its file: a copy of a full estimate
// is refused.
void BuildCalculatedEstimates(const TBuild& build, int components)
{
    build(components);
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

void PrintReport(benchmark::State& state, const std::string& word, const TBuild& build)
{
    BuildCalculatedEstimates(build, static_cast<int>(state.range(0)));
    const std::string line = "print " + word + " report";
    for (auto _ : state) {
        Run(line);
        if (CurrentEstimate->ResultsStale) state.SkipWithError("the report left the estimate stale");
    }
    bench::CountPerComponent(state);
    ClearProgramState();
}

benchmark::internal::Benchmark* RegisterPrint(const std::string& name, const std::string& word, TBuild build)
{
    return benchmark::RegisterBenchmark((name + "/" + word).c_str(),
                                        [word, build](benchmark::State& state) { PrintReport(state, word, build); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

// The shaped estimates the reports are also printed on, of the first model:
// mixed in 20 increments, the chain and the wide tree in one.
struct TReportShape {
    const char* Name;
    bench::TTree Tree;
    int Increments;
};
const TReportShape kReportShapes[] = {
    {"BM_PrintMixed", bench::TTree::Mixed, 20},
    {"BM_PrintChain", bench::TTree::Chain, 1},
    {"BM_PrintWide", bench::TTree::Wide, 1},
};

// One benchmark per report code with a text form, named by its first word in
// the keyword table (synonyms share a code): on the uniform estimates of
// every size, and on the shaped ones of 10000 components.
[[maybe_unused]] const bool registered = [] {
    std::vector<uint8_t> done;
    for (int16_t entry = 1; entry <= KeywordCount; ++entry) {
        const TKeywordEntry& e = KeywordTable[static_cast<std::size_t>(entry)];
        if (!KeywordInClass(e, ReportClass) || !HasTextWriter(e.Code)) continue;
        if (std::find(done.begin(), done.end(), e.Code) != done.end()) continue;
        done.push_back(e.Code);
        const std::string word = KeywordName(entry);
        RegisterPrint("BM_Print", word, bench::BuildEstimateByCommands)->Apply(bench::ComponentSizes);
        for (const TReportShape& shape : kReportShapes) {
            RegisterPrint(shape.Name, word, [shape](int components) {
                bench::BuildShapedEstimate({shape.Tree, components, 0, shape.Increments});
            })->Arg(10000);
        }
    }
    return true;
}();

}  // namespace
