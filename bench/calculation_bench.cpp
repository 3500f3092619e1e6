// The whole road of a large estimate: the calculation alone, and a command
// line through CommandStuffer with the calculation and totals that follow it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "bench_estimate.h"
#include "command/dispatcher.h"
#include "command/program_state.h"
#include "core/state.h"
#include "core/store.h"
#include "engine/calculate.h"

namespace {

TComponentNode* AddChild(TComponentNode* parent, int number)
{
    TComponentNode* node = nullptr;
    bool ok = false;
    NewComponentNode(node, ok);
    if (!ok) std::abort();
    char name[kNameLength + 1];
    std::snprintf(name, sizeof name, "C%-11d", number);
    std::memcpy(node->Name, name, kNameLength);
    node->Level = static_cast<int16_t>(parent->Level + 1);
    node->Links.Parent = parent;
    TComponentNode* last = parent->Links.FirstSubcomponent;
    if (!last) {
        parent->Links.FirstSubcomponent = node;
    } else {
        while (last->Links.NextSibling) last = last->Links.NextSibling;
        last->Links.NextSibling = node;
        node->Links.PreviousSibling = last;
    }
    return node;
}

// 10,000 components: the top one, 99 groups of 100 leaves each, the leaves
// spread over the given number of increments, some with their own ratings,
// maintenance and costs.
void BuildLargeEstimate(int increments)
{
    ResetProgramState();
    bool ok = false;
    CreateDefaultEstimate(ok);
    NewRootComponent(ok);
    if (!ok) std::abort();
    TEstimate* e = CurrentEstimate;
    e->Model = FindCalcModel("COCOMO_85");
    e->MaintenanceStyle = 0;
    TComponentNode* top = e->Root;
    top->Pact.Inherit = 0;
    top->Pact.Value = 12;
    for (int i = 0; i < 19; ++i) e->Phasing.Breakage[i] = 5;
    int number = 1;
    for (int g = 0; g < 99; ++g) {
        TComponentNode* group = AddChild(top, number++);
        group->DriverSettings.DevelopmentInherit[kSlotCPLX] = 0;
        group->DriverSettings.DevelopmentRatingGiven[kSlotCPLX] = 1;
        group->DriverSettings.DevelopmentRating[kSlotCPLX] = static_cast<uint8_t>(1 + g % 5);
        for (int l = 0; l < 100; ++l) {
            TComponentNode* leaf = AddChild(group, number++);
            leaf->EnteredDsi = 500 + 37 * (l + g);
            leaf->Increment = static_cast<int16_t>(1 + (g * 100 + l) % increments);
            if (l % 3 == 0) {
                leaf->DriverSettings.DevelopmentInherit[kSlotMODP] = 0;
                leaf->DriverSettings.DevelopmentRatingGiven[kSlotMODP] = 1;
                leaf->DriverSettings.DevelopmentRating[kSlotMODP] = 4;
                leaf->DriverSettings.MaintenanceInherit[kSlotMODP] = 0;
                leaf->DriverSettings.MaintenanceRatingGiven[kSlotMODP] = 1;
                leaf->DriverSettings.MaintenanceRating[kSlotMODP] = 2;
            }
            leaf->PhaseCosts.Inherit[3] = 0;
            leaf->PhaseCosts.CostPerMonth[3] = 9000 + l;
        }
    }
    if (CountComponents() != kMaxComponents) std::abort();
}

void BM_CalculateEstimate(benchmark::State& state)
{
    BuildLargeEstimate(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bool failed = true;
        CalculateEstimate(failed);
        if (failed) state.SkipWithError("the calculation failed");
        benchmark::DoNotOptimize(CurrentEstimate->ProjectMonths);
    }
    ClearProgramState();
}
BENCHMARK(BM_CalculateEstimate)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// A command line on a stale estimate: dispatch, calculation and totals.
void TimeCommandRoad(benchmark::State& state)
{
    for (auto _ : state) {
        CurrentEstimate->ResultsStale = 1;
        CommandStuffer("goto .c");
        if (CurrentEstimate->ResultsStale) state.SkipWithError("the estimate was not calculated");
    }
}

void BM_CommandRoad(benchmark::State& state)
{
    BuildLargeEstimate(static_cast<int>(state.range(0)));
    TimeCommandRoad(state);
    ClearProgramState();
}
BENCHMARK(BM_CommandRoad)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// The same road on the estimates that the file and report benchmarks use,
// built by command lines, from 10 to 10000 components.
void BM_CommandRoadBySize(benchmark::State& state)
{
    bench::BuildEstimateByCommands(static_cast<int>(state.range(0)));
    TimeCommandRoad(state);
    bench::CountPerComponent(state);
    ClearProgramState();
}
BENCHMARK(BM_CommandRoadBySize)->Apply(bench::ComponentSizes)->Unit(benchmark::kMillisecond);

// And on the mixed estimates of each model.
[[maybe_unused]] const bool registered = bench::RegisterOnMixed("BM_CommandRoadMixed", {10000}, TimeCommandRoad, false);

}  // namespace

namespace {

// COMPONENT of a new name on estimates of 10 and 9999 components (the new
// one is the 10000th), with automatic re-calculation off so that the command
// itself is timed; the new component is deleted again outside the timing.
// The deletion changes the tree, so the untimed part walks it once: a fixed
// number of iterations keeps the run short.
void BM_AddComponent(benchmark::State& state)
{
    bench::BuildEstimateByCommands(static_cast<int>(state.range(0)));
    bench::Run("set auto off");
    bench::Run("goto Top");
    bench::Run("subcomp C1");
    for (auto _ : state) {
        bench::Run("comp Added");
        state.PauseTiming();
        bench::Run("delete Added");
        bench::Run("goto C1");
        state.ResumeTiming();
    }
    if (CountComponents() != state.range(0)) state.SkipWithError("the estimate did not keep its size");
    ClearProgramState();
}
BENCHMARK(BM_AddComponent)->Arg(10)->Arg(9999)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
