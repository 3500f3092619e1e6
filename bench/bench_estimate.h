// What the file and report benchmarks share: a scratch folder to work in, an
// estimate of a given size built the way a user builds one (command lines
// through CommandStuffer), and a counter of time per component.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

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
// removed when the program ends. Its name is never destroyed: the removal,
// registered while the name is made, would run after its destructor.
inline void EnterScratchDirectory()
{
    static const std::filesystem::path* const dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorix-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        const auto* made = new std::filesystem::path(pattern);
        ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
        std::filesystem::current_path(*made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
            std::filesystem::remove_all(*dir, ignored);
        });
        return made;
    }();
}

// A started program holding only the estimate "Bench" of the given number of
// components that build makes by command lines, calculated. The first build
// of a name is saved under it, and later benchmarks of that name load it,
// which gives the same estimate in a fraction of the time.
template <class Build>
void BuildSavedEstimate(const std::string& saved, int components, Build build)
{
    EnterScratchDirectory();
    ResetProgramState();
    if (std::filesystem::exists(saved + ".qes")) {
        Run("load " + saved);
        Run("estdelete Estimate1");
    } else {
        build();
        Run("set auto on");
        Run("save " + saved);
    }
    if (EstimateList != CurrentEstimate || CurrentEstimate->Next || CountComponents() != components ||
        CurrentEstimate->ResultsStale) {
        std::fprintf(stderr, "bench: the estimate %s of %d components was not built and calculated\n",
                     saved.c_str(), components);
        std::exit(1);
    }
}

// The estimate every benchmark has measured from the start (10 components
// or more): the top one and groups of up to 100 leaves, the leaves spread
// over four increments with sizes, costs and some ratings of their own, all
// alike. Built with automatic re-calculation off, then calculated by
// switching it on again, as a command file would.
inline void BuildEstimateByCommands(int components)
{
    BuildSavedEstimate("built-" + std::to_string(components), components, [components] {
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
    });
}

// Estimates shaped as a user's are, against the uniform one above: every
// leaf different, built from a fixed seed so that every run builds the same.
class TSequence {
public:
    // 0 .. n - 1.
    int Below(int n)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(n));
    }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    bool OneIn(int n) { return Below(n) == 0; }

private:
    uint64_t state_ = 20270104;
};

// A cost driver and the ratings its model's tables define for it (1 very
// low .. 6 extra high); maintenance says whether a maintenance rating of it
// counts in the calculation (those of RELY and RUSE are refused).
struct TDriverRange {
    const char* Keyword;
    int Lowest;
    int Highest;
    bool Maintenance;
};

struct TShapeModel {
    const char* Name;
    const char* Tag;  // for file names, which the model's name may not suit
    std::vector<TDriverRange> Drivers;
};

// The models of the shaped estimates: the first two differ in their
// equations and drivers, the third in its tables. SCED is left out, being
// the top component's alone.
inline const std::vector<TShapeModel>& ShapeModels()
{
    static const std::vector<TShapeModel> models = {
        {"COCOMO_85",
         "c85",
         {{"acap", 1, 5, true}, {"aexp", 1, 5, true}, {"cplx", 1, 6, true}, {"data", 2, 5, true},
          {"lexp", 1, 4, true}, {"modp", 1, 5, true}, {"pcap", 1, 5, true}, {"rely", 1, 5, false},
          {"stor", 3, 6, true}, {"time", 3, 6, true}, {"tool", 1, 6, true}, {"turn", 1, 5, true},
          {"vexp", 1, 4, true}, {"virt", 2, 5, true}}},
        {"COCOMO_II.97",
         "c2",
         {{"acap", 1, 5, true}, {"aexp", 1, 5, true}, {"cplx", 1, 6, true}, {"data", 2, 5, true},
          {"pcap", 1, 5, true}, {"rely", 1, 5, false}, {"ruse", 2, 6, false}, {"stor", 3, 6, true},
          {"time", 3, 6, true}, {"tool", 1, 5, true}, {"cd00", 1, 5, true}, {"cd01", 1, 5, true},
          {"cd02", 1, 5, true}, {"cd03", 1, 6, true}, {"cd04", 2, 5, true}, {"cd05", 1, 5, true}}},
        {"ADA_87",
         "ada87",
         {{"acap", 1, 5, true}, {"aexp", 1, 5, true}, {"cplx", 1, 6, true}, {"data", 2, 5, true},
          {"lexp", 1, 5, true}, {"modp", 1, 5, true}, {"pcap", 1, 5, true}, {"rely", 1, 5, false},
          {"ruse", 3, 6, false}, {"secu", 3, 4, true}, {"stor", 3, 6, true}, {"time", 3, 6, true},
          {"tool", 1, 6, true}, {"turn", 1, 5, true}, {"vexp", 1, 4, true}, {"vmvh", 2, 5, true},
          {"vmvt", 2, 5, true}}},
    };
    return models;
}

// The trees of the shaped estimates: about one parent to a hundred
// components, 3 to 7 levels deep; each component the only subcomponent of
// the one before; every other component under the top one.
enum class TTree { Mixed, Chain, Wide };

struct TShape {
    TTree Tree;
    int Components;  // 10 .. 10000
    int Model;       // into ShapeModels()
    int Increments;  // 1 .. 20
};

// One component's own inputs, after it was made current: up to four cost
// drivers (a parent up to two) at ratings its model defines, now and then
// with a maintenance rating; a leaf's size, 100 to 50000 instructions, a
// tenth of them adapted code; its increment; and a few own PACT, BRAK and
// phase costs.
inline void SetShapedInputs(TSequence& random, const TShapeModel& model, bool leaf, int increments)
{
    static const char* const kRatings[] = {"xlow", "vlow", "low", "nominal", "high", "vhigh", "xhigh"};
    static const char* const kPhaseCosts[] = {"rqcost", "pdcost", "ddcost", "ctcost", "itcost", "mncost"};
    const int drivers = random.Below(leaf ? 5 : 3);
    std::vector<int> chosen;
    while (static_cast<int>(chosen.size()) < drivers) {
        const int d = random.Below(static_cast<int>(model.Drivers.size()));
        if (std::find(chosen.begin(), chosen.end(), d) != chosen.end()) continue;
        chosen.push_back(d);
        const TDriverRange& r = model.Drivers[d];
        std::string line = std::string(r.Keyword) + " " + kRatings[random.Between(r.Lowest, r.Highest)];
        if (r.Maintenance && random.OneIn(4))
            line += std::string(" (") + kRatings[random.Between(r.Lowest, r.Highest)] + ")";
        Run(line);
    }
    if (leaf) {
        // Sizes spread over the size bands: as many below 500 as above 12500.
        static const int kBands[] = {100, 500, 2500, 12500, 50000};
        const int band = random.Below(4);
        const int size = random.Between(kBands[band], kBands[band + 1]);
        if (random.OneIn(10)) {
            Run("adsi " + std::to_string(size));
            Run("ndsi " + std::to_string(random.Between(0, size / 4)));
            Run("dm " + std::to_string(random.Between(0, 40)));
            Run("cm " + std::to_string(random.Between(10, 60)));
            Run("im " + std::to_string(random.Between(20, 100)));
        } else {
            Run("dsi " + std::to_string(size));
        }
        if (increments > 1) Run("increment " + std::to_string(random.Between(1, increments)));
    }
    if (random.OneIn(20)) Run("pact " + std::to_string(random.Between(5, 25)));
    if (random.OneIn(20)) Run("brak " + std::to_string(random.Between(0, 30)));
    if (random.OneIn(20))
        Run(std::string(kPhaseCosts[random.Below(6)]) + " " + std::to_string(random.Between(7000, 15000)));
}

// The parent of each component of a mixed tree, in the order they are
// made (the top component's is -1): the parents first, each under an
// earlier one, then the leaves, each parent given at least one.
inline std::vector<int> PlanMixedTree(TSequence& random, int components)
{
    const int parents = std::max(3, components / 100);
    std::vector<int> parentOf(components, -1);
    std::vector<int> level(parents, 1);
    std::vector<int> children(parents, 0);
    // A tenth of the parents lie under the top component; the rest under
    // one of the parents already made, never below the sixth level, so
    // that the leaves lie 3 to 7 deep.
    const int branches = std::max(1, parents / 10);
    for (int p = 1; p < parents; ++p) {
        int under = 0;
        if (p > branches) {
            do under = random.Between(1, p - 1);
            while (level[under] >= 6);
        }
        parentOf[p] = under;
        level[p] = level[under] + 1;
        ++children[under];
    }
    // Parents draw leaves by weights of 1 to 4, so that some hold four
    // times as many as others.
    std::vector<int> weighted;
    for (int p = 1; p < parents; ++p)
        for (int w = random.Between(1, 4); w > 0; --w) weighted.push_back(p);
    int leaf = parents;
    for (int p = 1; p < parents && leaf < components; ++p)
        if (children[p] == 0) parentOf[leaf++] = p;
    for (; leaf < components; ++leaf)
        parentOf[leaf] = weighted[random.Below(static_cast<int>(weighted.size()))];
    return parentOf;
}

// The saved file a shape is built into once.
inline std::string ShapeFileName(const TShape& shape)
{
    static const char* const kTrees[] = {"mixed", "chain", "wide"};
    return std::string(kTrees[static_cast<int>(shape.Tree)]) + "-" +
           ShapeModels()[shape.Model].Tag + "-" + std::to_string(shape.Components) +
           "-" + std::to_string(shape.Increments);
}

// A started program holding only the shaped estimate "Bench", built by
// command lines as a user adds components: each one made under its parent
// (going there first by name unless a sibling or the parent is current),
// then given its inputs. In a mixed tree each parent's subcomponents come in
// an order of their own, leaves and parents shuffled together.
inline void BuildShapedEstimate(const TShape& shape)
{
    BuildSavedEstimate(ShapeFileName(shape), shape.Components, [&shape] {
        const TShapeModel& model = ShapeModels()[shape.Model];
        TSequence random;
        for (const char* line : {"set auto off", "estcreate Bench", "estdelete Estimate1"}) Run(line);
        Run(std::string("dbselect ") + model.Name);
        Run("rename C0");
        Run("pact 12");
        for (int i = 2; i <= shape.Increments; ++i)
            Run("wsbreakage " + std::to_string(i) + " " + std::to_string(random.Between(0, 12)));
        const int n = shape.Components;
        std::vector<int> parentOf(n);
        switch (shape.Tree) {
        case TTree::Mixed: parentOf = PlanMixedTree(random, n); break;
        case TTree::Chain:
            for (int c = 0; c < n; ++c) parentOf[c] = c - 1;
            break;
        case TTree::Wide:
            for (int c = 0; c < n; ++c) parentOf[c] = c == 0 ? -1 : 0;
            break;
        }
        std::vector<std::vector<int>> subcomponents(n);
        for (int c = 1; c < n; ++c) subcomponents[parentOf[c]].push_back(c);
        if (shape.Tree == TTree::Mixed) {
            for (std::vector<int>& list : subcomponents)
                for (int i = static_cast<int>(list.size()); i > 1; --i) std::swap(list[i - 1], list[random.Below(i)]);
        }
        const auto name = [](int c) { return "C" + std::to_string(c); };
        SetShapedInputs(random, model, false, shape.Increments);
        // Display order, by a stack of components still to make.
        std::vector<int> pending(subcomponents[0].rbegin(), subcomponents[0].rend());
        int current = 0;
        while (!pending.empty()) {
            const int c = pending.back();
            pending.pop_back();
            const int parent = parentOf[c];
            const bool sibling = current != 0 && parentOf[current] == parent;
            if (!sibling && current != parent) Run("goto " + name(parent));
            Run((sibling ? "comp " : "subcomp ") + name(c));
            current = c;
            const std::vector<int>& below = subcomponents[c];
            SetShapedInputs(random, model, below.empty(), shape.Increments);
            pending.insert(pending.end(), below.rbegin(), below.rend());
        }
    });
}

// Time per component: the iteration's time divided by the estimate's size.
inline void CountPerComponent(benchmark::State& state)
{
    state.counters["per_component"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Registers name/<model>/<components>/<increments> for each model of the
// shaped estimates, each of the sizes, and one and 20 increments: time
// measures on the mixed estimate of those arguments, by the clock on the
// wall where files are written. True, for registering as a file starts.
inline bool RegisterOnMixed(const std::string& name, std::initializer_list<int> sizes,
                            void (*time)(benchmark::State&), bool wallClock)
{
    for (int m = 0; m < static_cast<int>(ShapeModels().size()); ++m) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(
            (name + "/" + ShapeModels()[m].Name).c_str(), [m, time](benchmark::State& state) {
                BuildShapedEstimate({TTree::Mixed, static_cast<int>(state.range(0)), m,
                                     static_cast<int>(state.range(1))});
                time(state);
                CountPerComponent(state);
                ClearProgramState();
            });
        for (int n : sizes)
            for (int increments : {1, 20}) b->Args({n, increments});
        b->Unit(benchmark::kMillisecond);
        if (wallClock) b->UseRealTime();
    }
    return true;
}

}  // namespace bench
