// The Component Data report (four components a page) and the Archive report
// (boxed worksheets), byte for byte, on estimates of the three model
// families.
#include "command/program_state.h"
#include "report_scripts.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/fixed_texts.h"
#include "core/store.h"
#include "engine/inherit.h"
#include "reports/component_data_report.h"
#include "reports/report_output.h"
#include "reports/text_reports.h"
#include "tests/quorix/engine/mixed_driver_settings.h"

namespace {

const TReportScript kScripts[] = {
    {"compdata.cmd", {"compdata.rep", "archive.rep"},
     "COCOMO_85: five components on two pages (the second with one filled column), a parent marked +, the top "
     "component's increments 1 to 3, SCED low as 85%, an own maintenance rating and its inherited copies, an "
     "entered multiplier, slots the model does not define, adapted and function-point sizes with their marks, "
     "and a component of DSI 0"},
    {"ada.cmd", {"ada.rep"},
     "APM_88: APM from the conformance worksheet in marks, MNAPM typed, the worksheet's rating texts, and MODP "
     "without a maintenance part although one was stored under another model"},
    {"cocomo2.cmd", {"cocomo2.rep"},
     "COCOMO_II.97: SCED very low as 75%, a maintenance rating of ACAP, a function-point component whose "
     "complexity factor comes from its degrees of influence"},
};

class ComponentReportScripts : public ReportScriptTest {};

TEST_P(ComponentReportScripts, WriteTheExpectedBytes) { RunAndCompare(); }

INSTANTIATE_TEST_SUITE_P(Reports, ComponentReportScripts, ::testing::ValuesIn(kScripts), ScriptTestName);

class ComponentReports : public ReportFixture {
protected:
    std::vector<TComponentNode*> MixedDriverTree(const std::string& model);
};

// Either report, on an estimate whose calculation fails, writes nothing.
TEST_F(ComponentReports, FailedCalculationWritesNothing)
{
    for (const char* word : {"clef", "component", "archive", "staff", "cost", "milestones"}) {
        SCOPED_TRACE(word);
        ResetProgramState();
        side.boxes.clear();
        RunAll({"set auto off", "dbselect cocomo_85", "mode embedded", "dsi 2000000000", "rely vhigh", "cplx xhigh"});
        EXPECT_EQ(Run(std::string("print ") + word + " failed.rep"), 45);
        EXPECT_EQ(Read(dir / "failed.rep"), "");
        EXPECT_EQ(side.boxes.size(), 1u);
    }
}

// A saved estimate shows its file name; the reports change neither the
// current component nor the estimate's flags.
TEST_F(ComponentReports, ArchiveOfASavedEstimateShowsItsFile)
{
    RunAll({"dbselect cocomo_85", "subcomponent A", "dsi 3000", "comp B", "dsi 4000", "save saved.qes"});
    TComponentNode* const current = CurrentEstimate->Current;
    ASSERT_EQ(CurrentEstimate->Modified, 0);
    ASSERT_EQ(Run("print archive archive.rep"), -1);
    ASSERT_EQ(Run("print clef"), -1);
    const std::string text = Read(dir / "archive.rep");
    EXPECT_NE(text.find("\r\n File: " + CurrentEstimate->FileName + "\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Not saved."), std::string::npos);
    EXPECT_EQ(CurrentEstimate->Current, current);
    EXPECT_EQ(CurrentEstimate->Modified, 0);
}

// A component's comment is shown with its blanks (kept as BlankSubstitute,
// as the windows keep them), cut to its 67 places in the frame.
TEST_F(ComponentReports, ArchiveShowsAComponentCommentWithItsBlanks)
{
    RunAll({"dbselect cocomo_85", "subcomponent A", "dsi 3000", "comment two words  and more",
            std::string("comp B"), "comment " + std::string(70, 'x')});
    TComponentNode* const a = CurrentEstimate->Root->Links.FirstSubcomponent;
    ASSERT_EQ(std::string(a->Name, 1), "A");
    std::replace(a->Comment, a->Comment + kCommentLength, ' ', BlankSubstitute);
    ASSERT_EQ(Run("print archive archive.rep"), -1);
    const std::string text = Read(dir / "archive.rep");
    const std::string shown = "two words  and more";
    EXPECT_NE(text.find(" |Comment:" + shown + std::string(67 - shown.size(), ' ') + "|\r\n"), std::string::npos);
    EXPECT_NE(text.find(" |Comment:" + std::string(67, 'x') + "|\r\n"), std::string::npos);
}

// A tree of nine components whose driver slots give, inherit or "=" in a
// different mix each, now and then with a maintenance multiplier within 0.001
// of the development one, or a multiplier that counts as undefined, and with
// every rating up to one beyond the rating texts. Returns the components in
// display order.
std::vector<TComponentNode*> ComponentReports::MixedDriverTree(const std::string& model)
{
    ResetProgramState();
    for (const std::string& line :
         {"dbselect " + model, std::string("subcomponent A"), std::string("subcomponent A1"), std::string("comp A2"),
          std::string("subcomponent A21"), std::string("goto .u"), std::string("goto .u"), std::string("comp B"),
          std::string("subcomponent B1"), std::string("goto .u"), std::string("comp C"), std::string("subcomponent C1")})
        EXPECT_EQ(Run(line), -1) << line;
    ListComponents();
    std::vector<TComponentNode*> order;
    for (TComponentNode** p = ComponentOrder.Tree; *p; ++p) order.push_back(*p);
    EXPECT_EQ(order.size(), 9u);
    MixDriverSettings(order, true);
    return order;
}

// The reports that walk the components in display order take each cost-driver
// cell from the parent's cell before it: on a tree whose components give,
// inherit or "=" each slot in a different mix, every cell shows, and every
// component's settings cache, exactly what resolving each cell on its own by
// walking up the tree gives.
TEST_F(ComponentReports, CellsInDisplayOrderMatchCellsOnTheirOwn)
{
    for (const char* model : {"cocomo_85", "apm_88", "cocomo_ii.97"}) {
        SCOPED_TRACE(model);
        const std::vector<TComponentNode*> order = MixedDriverTree(model);
        ASSERT_EQ(order.size(), 9u);
        std::vector<TDriverSettings> stored;
        for (TComponentNode* c : order) stored.push_back(c->DriverSettings);

        auto writeCells = [&](std::vector<std::string>& cells, std::vector<TDriverSettings>& cached) {
            for (std::size_t i = 0; i < order.size(); ++i) order[i]->DriverSettings = stored[i];
            for (TComponentNode* c : order)
                for (const int k : ComponentReportDriverOrder) {
                    ClearReportLine();
                    ReportColumn = 1;
                    AddCostDriverCell(c, k);
                    cells.emplace_back(ReportLine.View());
                }
            for (TComponentNode* c : order) cached.push_back(c->DriverSettings);
        };
        std::vector<std::string> alone, inOrder;
        std::vector<TDriverSettings> cachedAlone, cachedInOrder;
        writeCells(alone, cachedAlone);
        {
            const TDriverCellsInDisplayOrder scope;
            writeCells(inOrder, cachedInOrder);
        }
        ASSERT_EQ(alone.size(), inOrder.size());
        for (std::size_t i = 0; i < alone.size(); ++i)
            EXPECT_EQ(alone[i], inOrder[i]) << "component " << i / kComponentReportDriverCount << ", slot "
                                            << ComponentReportDriverOrder[i % kComponentReportDriverCount];
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(std::memcmp(&cachedAlone[i], &cachedInOrder[i], sizeof(TDriverSettings)), 0) << "component " << i;
    }
}

// Gives the components of a tree (in display order) a different mix of own
// and inherited flag-and-value parameters each, some of them derived (a
// phase cost from a labour distribution, the complexity factor from degrees
// of influence, lines per function point from a language), with value fields
// that hold stale caches.
// shift: another mix.
void MixInheritedValues(const std::vector<TComponentNode*>& order, int shift)
{
    for (std::size_t n = 0; n < order.size(); ++n) {
        TComponentNode& c = *order[n];
        const auto i = static_cast<int>(n) + shift;
        const auto flag = [i](int salt) { return static_cast<uint8_t>((i + salt) % 3 != 0); };
        c.Breakage = {flag(0), static_cast<int16_t>(40 + i)};
        c.Pact = {flag(1), static_cast<int16_t>(60 + i)};
        for (int m = 0; m < 3; ++m) {
            c.Modification.Inherit[m] = flag(m + 2);
            c.Modification.Percent[m] = static_cast<int16_t>(10 * m + i);
        }
        c.Cpi = {flag(2), static_cast<uint8_t>(i % 6)};
        c.Complexity.Inherit = flag(1);
        c.Complexity.FromFactors = static_cast<uint8_t>(i % 2);
        c.Complexity.Factor = 0.7f + 0.05f * static_cast<float>(i);
        c.Complexity.DegreesOfInfluence[i % 3][i % 5] = static_cast<float>(i % 6);
        c.DsiPerFp.Inherit = flag(0);
        c.DsiPerFp.ByLanguage = static_cast<uint8_t>(i % 2);
        c.DsiPerFp.Value = static_cast<int16_t>(50 + i);
        c.DsiPerFp.Language = static_cast<uint8_t>(1 + i % kLanguageCount);
        for (int p = 0; p < kPhaseCount; ++p) {
            c.PhaseCosts.Inherit[p] = flag(p);
            c.PhaseCosts.FromDistribution[p] = static_cast<uint8_t>((i + p) % 4 == 0);
            c.PhaseCosts.CostPerMonth[p] = 5000 + 100 * i + p;
            c.PhaseCosts.Percent[i % kLaborClassCount][p] = 60;
            c.PhaseCosts.Percent[(i + 5) % kLaborClassCount][p] = 40;
        }
    }
}

// The inherited values that the Component Data and Archive reports ask in
// display order are each its getter's, and every component caches what its
// getters cache, on trees where each component gives or inherits each
// parameter in a different mix.
TEST_F(ComponentReports, InheritedValuesInDisplayOrderMatchTheGetters)
{
    for (int shift = 0; shift < 6; ++shift) {
        SCOPED_TRACE(shift);
        const std::vector<TComponentNode*> order = MixedDriverTree("cocomo_85");
        ASSERT_EQ(order.size(), 9u);
        MixInheritedValues(order, shift);
        std::vector<TComponentNode> stored;
        for (TComponentNode* c : order) stored.push_back(*c);
        auto ask = [&](auto&& modification, auto&& cpi, auto&& pact, auto&& phaseCost, auto&& factor,
                       auto&& dsiPerFp) {
            for (std::size_t i = 0; i < order.size(); ++i) *order[i] = stored[i];
            std::vector<double> values;
            for (TComponentNode* c : order) {
                for (int m = 0; m < 3; ++m) values.push_back(modification(c, m));
                values.push_back(cpi(c));
                values.push_back(pact(c));
                for (int p = 0; p < kPhaseCount; ++p) values.push_back(phaseCost(c, p));
                values.push_back(factor(c));
                values.push_back(dsiPerFp(c));
            }
            return values;
        };
        const std::vector<double> alone = ask(GetModificationPercent, GetCpi, GetPact, GetPhaseCostPerMonth,
                                              GetComplexityAdjustmentFactor, GetDsiPerFunctionPoint);
        std::vector<TComponentNode> cachedAlone;
        for (TComponentNode* c : order) cachedAlone.push_back(*c);
        TInheritedInDisplayOrder in;
        const std::vector<double> inOrder = ask([&](TComponentNode* c, int m) { return in.ModificationPercent(c, m); },
                                                [&](TComponentNode* c) { return in.Cpi(c); },
                                                [&](TComponentNode* c) { return in.Pact(c); },
                                                [&](TComponentNode* c, int p) { return in.PhaseCostPerMonth(c, p); },
                                                [&](TComponentNode* c) { return in.ComplexityAdjustmentFactor(c); },
                                                [&](TComponentNode* c) { return in.DsiPerFunctionPoint(c); });
        EXPECT_EQ(alone, inOrder);
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(std::memcmp(&cachedAlone[i], order[i], sizeof(TComponentNode)), 0) << "component " << i;
    }
}

// Asked of the leaves only, passing over the parents as the Size report does
// with BRK, a value is still its getter's, and a parent caches nothing, on a
// chain of parents that each hold a leaf and the next parent.
TEST_F(ComponentReports, InheritedValuesOfLeavesOnlyMatchTheGetters)
{
    for (int shift = 0; shift < 6; ++shift) {
        SCOPED_TRACE(shift);
        ResetProgramState();
        RunAll({"dbselect cocomo_85", "subcomponent K1", "subcomponent L1", "comp L1b", "comp K2", "subcomponent L2",
                "comp K3", "subcomponent K4", "subcomponent L4", "comp L4b", "goto .u", "comp L3"});
        ListComponents();
        std::vector<TComponentNode*> order;
        for (TComponentNode** p = ComponentOrder.Tree; *p; ++p) order.push_back(*p);
        ASSERT_EQ(order.size(), 11u);
        MixInheritedValues(order, shift);
        std::vector<TComponentNode> stored;
        for (TComponentNode* c : order) stored.push_back(*c);
        auto leaf = [](const TComponentNode* c) { return c->Links.FirstSubcomponent == nullptr; };
        std::vector<int16_t> alone;
        for (TComponentNode* c : order)
            if (leaf(c)) alone.push_back(GetBreakagePercent(c));
        std::vector<TComponentNode> cachedAlone;
        for (TComponentNode* c : order) cachedAlone.push_back(*c);
        for (std::size_t i = 0; i < order.size(); ++i) *order[i] = stored[i];
        TInheritedDownTheTree<int16_t> breakage;
        std::vector<int16_t> inOrder;
        for (TComponentNode* c : order) {
            TInheritedInt16& b = c->Breakage;
            if (leaf(c))
                inOrder.push_back(breakage.Get(c, b.Inherit, b.Value, GetBreakagePercent));
            else
                breakage.Pass(c, b.Inherit, b.Value);
        }
        EXPECT_EQ(alone, inOrder);
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(std::memcmp(&cachedAlone[i], order[i], sizeof(TComponentNode)), 0) << "component " << i;
    }
}

// The SCED cells of a report show the schedule stretch as it stands when the
// report runs, report after report: the stretch, padded to the cell's last 6
// places.
TEST_F(ComponentReports, ScedCellsFollowTheStretchOfEachReport)
{
    RunAll({"dbselect cocomo_85", "subcomponent A", "dsi 3000"});
    TComponentNode* const leaf = CurrentEstimate->Current;
    ASSERT_EQ(Run("goto .u"), -1);
    std::vector<std::string> tails;
    for (const char* rating : {"low", "vlow", "nominal", "high", "low"}) {
        SCOPED_TRACE(rating);
        ASSERT_EQ(Run(std::string("sced ") + rating), -1);
        std::string stretch = ScedStretchText();
        stretch.resize(6, ' ');
        const TDriverCellsInDisplayOrder scope;
        for (TComponentNode* c : {CurrentEstimate->Root, leaf}) {
            ClearReportLine();
            ReportColumn = 1;
            AddCostDriverCell(c, kSlotSCED);
            EXPECT_EQ(ReportLine.View().substr(10), stretch);
        }
        tails.push_back(stretch);
    }
    // The stretch shows for low and very low, and differs between them.
    EXPECT_NE(tails[0], tails[1]);
    EXPECT_NE(tails[0], std::string(6, ' '));
    EXPECT_EQ(tails[2], std::string(6, ' '));
}

// A cell is written in place at once where the line has room for all of it,
// else piece by piece as the line takes them: near the line's end, with 0 to
// 16 places left, every cell of the mixed tree keeps the first places of the
// whole cell, and the column stops at the line's end.
TEST_F(ComponentReports, CellNearTheLineEndKeepsTheStartOfTheWholeCell)
{
    for (const char* model : {"cocomo_85", "apm_88", "cocomo_ii.97"}) {
        SCOPED_TRACE(model);
        const std::vector<TComponentNode*> order = MixedDriverTree(model);
        const TDriverCellsInDisplayOrder scope;
        const std::string before(kReportLineLength, '.');
        for (TComponentNode* c : order)
            for (const int k : ComponentReportDriverOrder) {
                ClearReportLine();
                ReportColumn = 1;
                AddCostDriverCell(c, k);
                const std::string whole(ReportLine.View());
                ASSERT_EQ(whole.size(), 16u);
                for (int16_t room = 0; room <= 16; ++room) {
                    const int16_t used = static_cast<int16_t>(kReportLineLength - room);
                    ClearReportLine();
                    ReportColumn = 1;
                    AddToReportLine(std::string_view(before).substr(0, static_cast<std::size_t>(used)));
                    AddCostDriverCell(c, k);
                    EXPECT_EQ(ReportLine.View(), before.substr(0, static_cast<std::size_t>(used)) +
                                                     whole.substr(0, static_cast<std::size_t>(room)))
                        << "slot " << k << ", room " << room;
                    EXPECT_EQ(ReportColumn, kReportLineLength) << "slot " << k << ", room " << room;
                }
            }
    }
}

}  // namespace
