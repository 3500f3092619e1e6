// Estimate files (SAVE, LOAD) and command files (WRITE, and the replay of
// what WRITE wrote), each a command line through CommandStuffer with what
// follows it, on estimates of 10 to 10000 components.
#include <benchmark/benchmark.h>

#include "bench_estimate.h"
#include "command/handlers.h"
#include "command/program_state.h"
#include "core/state.h"

namespace {

using bench::Run;

void BM_Save(benchmark::State& state)
{
    bench::BuildEstimateByCommands(static_cast<int>(state.range(0)));
    Run("save bench");  // later saves overwrite, as a user's do
    for (auto _ : state) Run("save bench");
    bench::CountPerComponent(state);
    ClearProgramState();
}
BENCHMARK(BM_Save)->Apply(bench::ComponentSizes)->UseRealTime()->Unit(benchmark::kMillisecond);

// LOAD into a program that does not hold the estimate, with the calculation
// and totals that follow it.
void BM_Load(benchmark::State& state)
{
    bench::BuildEstimateByCommands(static_cast<int>(state.range(0)));
    Run("save bench");
    for (auto _ : state) {
        state.PauseTiming();
        Run("estdelete Bench");
        state.ResumeTiming();
        Run("load bench");
        if (CurrentEstimate->ResultsStale) state.SkipWithError("the loaded estimate was not calculated");
    }
    bench::CountPerComponent(state);
    ClearProgramState();
}
BENCHMARK(BM_Load)->Apply(bench::ComponentSizes)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_WriteCommands(benchmark::State& state)
{
    bench::BuildEstimateByCommands(static_cast<int>(state.range(0)));
    for (auto _ : state) Run("write bench");
    bench::CountPerComponent(state);
    ClearProgramState();
}
BENCHMARK(BM_WriteCommands)->Apply(bench::ComponentSizes)->UseRealTime()->Unit(benchmark::kMillisecond);

// File Import of what WRITE wrote, into a program that does not hold the
// estimate: READ, then the replay, which ends by calculating.
void BM_ReplayCommands(benchmark::State& state)
{
    bench::BuildEstimateByCommands(static_cast<int>(state.range(0)));
    Run("write bench");
    for (auto _ : state) {
        state.PauseTiming();
        Run("estdelete Bench");
        state.ResumeTiming();
        Run("read bench");
        PlayCommandFile();
        if (LastError != -1) state.SkipWithError("the replay failed");
    }
    if (CountComponents() != state.range(0) || CurrentEstimate->ResultsStale)
        state.SkipWithError("the replay did not rebuild and calculate the estimate");
    bench::CountPerComponent(state);
    ClearProgramState();
}
BENCHMARK(BM_ReplayCommands)->Apply(bench::ComponentSizes)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
