// Estimate files (SAVE, LOAD) and command files (WRITE, and the replay of
// what WRITE wrote), each a command line through CommandStuffer with what
// follows it, on estimates of 10 to 10000 components.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>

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

// What BM_Save is measured against: the saved file copied beside itself as
// cp copies a file (over an existing copy, in the kernel with
// copy_file_range), and synced to disk as SAVE syncs its file.
void BM_CopySavedFile(benchmark::State& state)
{
    bench::BuildEstimateByCommands(static_cast<int>(state.range(0)));
    Run("save bench");
    const auto size = static_cast<int64_t>(std::filesystem::file_size("bench.qes"));
    const auto copy = [&state, size] {
        const int from = ::open("bench.qes", O_RDONLY);
        const int to = ::open("bench-copy.qes", O_WRONLY | O_CREAT | O_TRUNC, 0666);
        bool ok = from >= 0 && to >= 0;
        int64_t copied = 0;
        for (ssize_t n = 1; ok && n > 0; copied += n) {
            n = ::copy_file_range(from, nullptr, to, nullptr, SSIZE_MAX, 0);
            ok = n >= 0;
        }
        ok = ok && ::fsync(to) == 0;
        if (from >= 0) ::close(from);
        if (to >= 0) ok = ::close(to) == 0 && ok;
        if (!ok || copied != size) state.SkipWithError("the copy failed");
    };
    copy();  // later copies overwrite, as later saves do
    for (auto _ : state) copy();
    bench::CountPerComponent(state);
    ClearProgramState();
}
BENCHMARK(BM_CopySavedFile)->Apply(bench::ComponentSizes)->UseRealTime()->Unit(benchmark::kMillisecond);

// LOAD into a program that does not hold the estimate, with the calculation
// and totals that follow it.
void TimeLoad(benchmark::State& state)
{
    Run("save bench");
    for (auto _ : state) {
        state.PauseTiming();
        Run("estdelete Bench");
        state.ResumeTiming();
        Run("load bench");
        if (CurrentEstimate->ResultsStale) state.SkipWithError("the loaded estimate was not calculated");
    }
}

void BM_Load(benchmark::State& state)
{
    bench::BuildEstimateByCommands(static_cast<int>(state.range(0)));
    TimeLoad(state);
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
void TimeReplay(benchmark::State& state)
{
    const int components = CountComponents();
    Run("write bench");
    for (auto _ : state) {
        state.PauseTiming();
        Run("estdelete Bench");
        state.ResumeTiming();
        Run("read bench");
        PlayCommandFile();
        if (LastError != -1) state.SkipWithError("the replay failed");
    }
    if (CountComponents() != components || CurrentEstimate->ResultsStale)
        state.SkipWithError("the replay did not rebuild and calculate the estimate");
}

void BM_ReplayCommands(benchmark::State& state)
{
    bench::BuildEstimateByCommands(static_cast<int>(state.range(0)));
    TimeReplay(state);
    bench::CountPerComponent(state);
    ClearProgramState();
}
BENCHMARK(BM_ReplayCommands)->Apply(bench::ComponentSizes)->UseRealTime()->Unit(benchmark::kMillisecond);

// LOAD and the replay on the mixed estimates of each model.
[[maybe_unused]] const bool registered =
    bench::RegisterOnMixed("BM_LoadMixed", {10000}, TimeLoad, true) &&
    bench::RegisterOnMixed("BM_ReplayCommandsMixed", {10, 100, 1000, 10000}, TimeReplay, true);

}  // namespace
