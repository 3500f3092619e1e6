// Estimate files: the record layout read back by offset, the checksum, LOAD
// of saved and of damaged files, and the file handling of SAVE.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "command/estimate_file.h"
#include "command/keywords.h"
#include "command/modelfile.h"
#include "command/program_state.h"
#include "command/startup.h"
#include "command_fixture.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"
#include "estimate_file_bytes.h"
#include "tests/quorix/core/fifo_writer.h"

namespace fs = std::filesystem;

namespace {

// Copies n bytes starting at offset at. The iterators are not range-checked, so a caller must know
// that at + n lies within the bytes; the tests check the file size first where they read many
// offsets. A std::string keeps zero and control bytes, so runs of '\0' or '\5' can be compared as
// well as letters.
std::string Text(const Bytes& b, std::size_t at, std::size_t n)
{
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
}

// Expected bytes of a field.
Bytes Le(int64_t v, int size)
{
    Bytes out;
    // The lowest byte goes out first, whatever the byte order of the machine. The cast to an
    // unsigned type makes a negative value wrap to two's complement: Le(1003, 4) gives EB 03 00 00
    // and Le(-1, 2) gives FF FF.
    for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
    return out;
}

Bytes F32(float f)
{
    // The bits are copied with memcpy, not converted, so the expected bytes match a stored float
    // exactly: 1.0f is 0x3F800000 and comes out as 00 00 80 3F. Tests that compare such bytes use
    // values like 0.25 or 0.375, which binary holds without rounding.
    uint32_t u = 0;
    std::memcpy(&u, &f, 4);
    return Le(u, 4);
}

Bytes Chars(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// A string field in the file is a length byte followed by its characters, with no terminator.
// ":cocomo_85" becomes 10 and then ten characters. One byte holds the length, so the text must
// stay under 256 characters.
Bytes PascalString(const std::string& s)
{
    Bytes out;
    out.reserve(s.size() + 1);
    out.push_back(static_cast<uint8_t>(s.size()));
    for (const char c : s) out.push_back(static_cast<uint8_t>(c));
    return out;
}

// Fills a fixed-width field the way the program holds it: blanks first, then the text over them,
// cut at n characters. No terminator is written, so "ID42" fills a four-character ID completely.
void SetField(char* field, int n, const std::string& text)
{
    std::memset(field, ' ', static_cast<std::size_t>(n));
    std::memcpy(field, text.data(), std::min<std::size_t>(text.size(), static_cast<std::size_t>(n)));
}

// "Name,Name*": the estimates in order, the current one marked, "+" after a modified one.
std::string Estimates()
{
    std::string out;
    for (const TEstimate* e = EstimateList; e; e = e->Next) {
        if (!out.empty()) out += ",";
        out += FixedToStr(e->Name);
        // The "+" is written before the "*", so a current estimate that has been modified reads
        // "Tree+*". The expected strings in the tests depend on this order.
        if (e->Modified) out += "+";
        if (e == CurrentEstimate) out += "*";
    }
    return out;
}

// Every input field of two estimates, and of their trees, compared; the
// result names the first difference.
std::string CompareNodes(const TComponentNode& a, const TComponentNode& b)
{
    // The prefix names the component of the first tree, so a failure message tells which node
    // differs as well as which field.
    const std::string at = FixedToStr(a.Name) + ": ";
// Returns from the function that uses it at the first difference, so that function must return a
// string and have a, b and at in scope. The do-while wrapper makes the macro one statement, so it
// can stand as the body of a loop or an if.
#define QX_SAME(f)                                        \
    do {                                                  \
        if (!((a.f) == (b.f))) return at + #f;            \
    } while (false)
// Compares n elements and reports the index of the first that differs. #f prints the argument as
// written, so in a loop over rows the message reads "Complexity.DegreesOfInfluence[r][3]": the
// letter r, not the row number. The loop variable has a trailing underscore to keep clear of the
// r, t, c and p of the callers.
#define QX_SAME_N(f, n)                                   \
    for (int i_ = 0; i_ < (n); ++i_)                      \
        if (!((a.f)[i_] == (b.f)[i_])) return at + #f + "[" + std::to_string(i_) + "]"
    // The text fields have a fixed width and no terminator, so the full width is compared,
    // trailing blanks included. A field filled with anything but the same bytes counts as a
    // difference.
    if (std::memcmp(a.Name, b.Name, kNameLength) != 0) return at + "Name";
    if (std::memcmp(a.ID, b.ID, kIdLength) != 0) return at + "ID";
    if (std::memcmp(a.Comment, b.Comment, kCommentLength) != 0) return at + "Comment";
    QX_SAME(Level);
    QX_SAME(Increment);
    QX_SAME_N(DriverSettings.DevelopmentInherit, kDriverSlotCount);
    QX_SAME_N(DriverSettings.DevelopmentRatingGiven, kDriverSlotCount);
    QX_SAME_N(DriverSettings.DevelopmentRating, kDriverSlotCount);
    QX_SAME_N(DriverSettings.DevelopmentMultiplier, kDriverSlotCount);
    QX_SAME_N(DriverSettings.MaintenanceInherit, kDriverSlotCount);
    QX_SAME_N(DriverSettings.MaintenanceSameAsDevelopment, kDriverSlotCount);
    QX_SAME_N(DriverSettings.MaintenanceRatingGiven, kDriverSlotCount);
    QX_SAME_N(DriverSettings.MaintenanceRating, kDriverSlotCount);
    QX_SAME_N(DriverSettings.MaintenanceMultiplier, kDriverSlotCount);
    QX_SAME(Breakage.Inherit);
    QX_SAME(Breakage.Value);
    QX_SAME(AssessmentSetting.Code);
    QX_SAME(AssessmentSetting.Value);
    QX_SAME(UnderstandingSetting.Code);
    QX_SAME(UnderstandingSetting.Value);
    QX_SAME(MaintenanceUnderstandingSetting.Code);
    QX_SAME(MaintenanceUnderstandingSetting.Value);
    QX_SAME(UnfamiliaritySetting.Code);
    QX_SAME(UnfamiliaritySetting.Value);
    QX_SAME(MaintenanceUnfamiliaritySetting.Code);
    QX_SAME(MaintenanceUnfamiliaritySetting.Value);
    QX_SAME(Pact.Inherit);
    QX_SAME(Pact.Value);
    QX_SAME(Amcf.Inherit);
    QX_SAME(Amcf.Value);
    QX_SAME_N(Modification.Inherit, 3);
    QX_SAME_N(Modification.Percent, 3);
    QX_SAME(Cpi.Inherit);
    QX_SAME(Cpi.Value);
    QX_SAME(Complexity.Inherit);
    QX_SAME(Complexity.FromFactors);
    QX_SAME(Complexity.Factor);
    for (int r = 0; r < 3; ++r) QX_SAME_N(Complexity.DegreesOfInfluence[r], 5);
    QX_SAME(DsiPerFp.Inherit);
    QX_SAME(DsiPerFp.ByLanguage);
    QX_SAME(DsiPerFp.Value);
    QX_SAME(DsiPerFp.Language);
    QX_SAME(FunctionPoints.InUse);
    for (int t = 0; t < kFunctionTypeCount; ++t) QX_SAME_N(FunctionPoints.Counts[t], kComplexityCount);
    QX_SAME(Adaptation.InUse);
    QX_SAME(Adaptation.Adsi);
    QX_SAME(Adaptation.Ndsi);
    QX_SAME(EnteredDsi);
    QX_SAME_N(PhaseCosts.Inherit, kPhaseCount);
    QX_SAME_N(PhaseCosts.CostPerMonth, kPhaseCount);
    QX_SAME_N(PhaseCosts.FromDistribution, kPhaseCount);
    for (int c = 0; c < kLaborClassCount; ++c) QX_SAME_N(PhaseCosts.Percent[c], kPhaseCount);
    // An empty result means the nodes are equal; the callers test for that and the tests expect
    // "".
    return {};
}

// Compares the settings of the estimate first, then the two trees. The file name, the modified
// flag, the current component and the results state are not looked at, so an estimate just loaded
// can equal a copy taken before it was saved.
std::string CompareEstimates(const TEstimate& a, const TEstimate& b)
{
    const std::string at = "estimate: ";
    if (std::memcmp(a.Name, b.Name, kNameLength) != 0) return at + "Name";
    if (std::memcmp(a.ID, b.ID, kIdLength) != 0) return at + "ID";
    if (std::memcmp(a.Comment, b.Comment, kCommentLength) != 0) return at + "Comment";
    QX_SAME(ModelSource);
    // Compares the model pointers, not the contents of the models. Both estimates must therefore
    // belong to the same program state; a copy kept across ResetProgramState could not be compared
    // this way.
    QX_SAME(Model);
    QX_SAME(DevelopmentMode);
    QX_SAME(CalcMode);
    QX_SAME(Reserved);
    QX_SAME_N(ScaleFactors, kScaleFactorCount);
    QX_SAME(ApmSettings.ApmFromWorksheet);
    QX_SAME_N(ApmSettings.ApmRatings, kApmItemCount);
    QX_SAME(ApmSettings.Apm);
    QX_SAME(ApmSettings.MnapmFromWorksheet);
    QX_SAME(ApmSettings.LaborTablesFromModel);
    QX_SAME(ApmSettings.Mnapm);
    QX_SAME(ScheduleStretch);
    QX_SAME(MaintenanceStyle);
    QX_SAME_N(LaborNames, kLaborClassCount);
    for (int c = 0; c < kLaborClassCount; ++c) QX_SAME_N(LaborRates[c], kLaborColumnCount);
    QX_SAME(StartPoint);
    QX_SAME_N(Phasing.Breakage, kLaterIncrementCount);
    QX_SAME_N(Phasing.Milestones, kLaterIncrementCount);
    for (int p = 0; p < kDevelopmentPhaseCount; ++p) QX_SAME_N(Phasing.Delays[p], kMaxIncrement);
    QX_SAME(NominalEffortTotal);
    QX_SAME(SpareTotal);
#undef QX_SAME
#undef QX_SAME_N
    // The trees, walked side by side in display order.
    std::vector<const TComponentNode*> x;
    std::vector<const TComponentNode*> y;
    // Lists a node, then its subcomponents, then its next sibling, so Top{A,B} gives Top, A, B.
    // The lambda is held in a std::function because it has to call itself, and it captures itself
    // by reference.
    const std::function<void(const TComponentNode*, std::vector<const TComponentNode*>&)> walk =
        [&walk](const TComponentNode* n, std::vector<const TComponentNode*>& out) {
            for (; n; n = n->Links.NextSibling) {
                out.push_back(n);
                walk(n->Links.FirstSubcomponent, out);
            }
        };
    walk(a.Root, x);
    walk(b.Root, y);
    // The counts must agree before the loop below, which uses one index for both lists.
    if (x.size() != y.size()) return "component count " + std::to_string(x.size()) + " vs " + std::to_string(y.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::string d = CompareNodes(*x[i], *y[i]);
        if (!d.empty()) return d;
        // The two trees are different objects, so parents are compared by name and not by address.
        // A match needs both parents missing or both present with the same name. Together with the
        // equal display order this shows that the trees have the same shape, which comparing the
        // nodes' own fields would not.
        const TComponentNode* px = x[i]->Links.Parent;
        const TComponentNode* py = y[i]->Links.Parent;
        if ((px == nullptr) != (py == nullptr) || (px && std::memcmp(px->Name, py->Name, kNameLength) != 0))
            return FixedToStr(x[i]->Name) + ": parent";
    }
    return {};
}

// A deep copy of an estimate's inputs, kept while the original is replaced.
struct TKeptEstimate {
    TEstimate estimate;
    // Holds the copied components in display order. The links of the copies and the root of the
    // estimate point into this vector, so it must not grow or be reordered after construction, and
    // the struct itself should not be copied: the links of such a copy would still lead to the
    // first one's nodes.
    std::vector<TComponentNode> nodes;
    explicit TKeptEstimate(const TEstimate& e) : estimate(e)
    {
        std::vector<const TComponentNode*> order;
        // Collects the original nodes in the same order as the walk in CompareEstimates, parents
        // before their subcomponents. The position in this list is also the position of the copy
        // in nodes, which the relinking relies on.
        const std::function<void(const TComponentNode*)> walk = [&](const TComponentNode* n) {
            for (; n; n = n->Links.NextSibling) {
                order.push_back(n);
                walk(n->Links.FirstSubcomponent);
            }
        };
        walk(e.Root);
        nodes.reserve(order.size());
        std::vector<std::pair<const TComponentNode*, TComponentNode*>> map;
        for (const TComponentNode* n : order) {
            nodes.push_back(*n);
            // The links are cleared because they still point into the original tree, which LOAD
            // may replace. A link that finds no match in the loops below then stays null and does
            // not lead back to the original.
            nodes.back().Links = TComponentLinks{};
        }
        // Relink the copies by the originals' shape.
        for (std::size_t i = 0; i < order.size(); ++i) {
            // For each original i, the node j that it links to is found by address, and copy i is
            // linked to copy j. With Top, A, B in places 0, 1, 2, A has Top as parent and B as
            // sibling, so nodes[1] gets &nodes[0] and &nodes[2]. The search is quadratic, which is
            // enough for the small trees kept here.
            for (std::size_t j = 0; j < order.size(); ++j) {
                if (order[i]->Links.Parent == order[j]) nodes[i].Links.Parent = &nodes[j];
                if (order[i]->Links.FirstSubcomponent == order[j]) nodes[i].Links.FirstSubcomponent = &nodes[j];
                if (order[i]->Links.NextSibling == order[j]) nodes[i].Links.NextSibling = &nodes[j];
            }
        }
        // The walk starts at the root, so the copy of the root is in place 0. An estimate without
        // components gets a null root.
        estimate.Root = nodes.empty() ? nullptr : &nodes[0];
        // Cuts the copy off from EstimateList, so that it does not refer to estimates that may be
        // deleted later.
        estimate.Next = nullptr;
    }
};

class EstimateFileTest : public TFileCommandFixture<> {
protected:
    EstimateFileTest() : TFileCommandFixture("qxf-") {}

    void SetUp() override
    {
        // The base set-up comes first, because the command after it acts on the state that it
        // leaves.
        TFileCommandFixture::SetUp();
        Run("set auto off");
    }

    // A saved estimate of a top component and two subcomponents, as bytes.
    Bytes SavedTree()
    {
        // A new subcomponent becomes the current component, so the size that follows goes to it;
        // "goto Top" is needed before "subcomp B" to make B a sibling of A and not its child. The
        // file has five records: the estimate, Top, A, B and the checksum. The tests address them
        // as 0 to 4. Tree stays in memory, current and unmodified, behind Estimate1.
        RunAll({"estcreate Tree", "rename Top", "subcomp A", "dsi 1000", "goto Top", "subcomp B", "dsi 2000",
                "save tree"});
        return ReadBytes("tree.qes");
    }
};

TEST_F(EstimateFileTest, FreshSaveWritesThreeRecordsWithTheirTagsFillAndChecksum)
{
    Run("save e1");
    ASSERT_EQ(LastError, -1);
    const Bytes b = ReadBytes("e1.qes");
    // One estimate record, one component record and the checksum record. The size is asserted
    // because the reads below would run past the end of a shorter file.
    ASSERT_EQ(b.size(), 3 * kRecord);
    EXPECT_EQ(Text(b, 0, 12), ".QUORIX 5.00");
    EXPECT_EQ(Text(b, kRecord, 12), "+ROOT NODE  ");
    EXPECT_EQ(Text(b, 2 * kRecord, 12), ".CHECKSUM   ");

    // The estimate record of a new "Estimate1" under the start-up model.
    EXPECT_EQ(Text(b, 13, 12), "Estimate1   ");
    EXPECT_EQ(Text(b, 25, 4), "    ");
    EXPECT_EQ(Text(b, 29, 79), std::string(79, ' '));
    // Byte 108 is the length of the model source and the characters follow it. The field has room
    // for 78, as 109 + 78 = 187 is where the next one starts; a name of 13 characters ends at 122
    // and leaves 65 bytes of fill.
    EXPECT_EQ(b[108], 13);
    EXPECT_EQ(Text(b, 109, 13), ":cocomo_II.97");
    EXPECT_EQ(Text(b, 122, 187 - 122), std::string(187 - 122, '*')) << "behind a string the body keeps its fill";
    EXPECT_EQ(b[187], 1) << "COCOMO II: semidetached";
    EXPECT_EQ(b[188], 0);
    EXPECT_EQ(b[189], 0);
    EXPECT_EQ(b[207], 1) << "labour tables from the model";
    EXPECT_EQ(Bytes(b.begin() + 212, b.begin() + 216), F32(1.0f));
    EXPECT_EQ(b[216], 1) << "AMCF under COCOMO II";
    EXPECT_EQ(b[913], 2) << "start point PDW";
    // The 19 bytes are the milestones of increments 2 to 20, one byte each; increment 1 has none.
    EXPECT_EQ(Text(b, 933, 19), std::string(19, '\5'));
    EXPECT_EQ(Text(b, 1360, 3), "***");

    // The top component's record.
    const std::size_t c = kRecord;
    EXPECT_EQ(Text(b, c + 13, 12), "Component1  ");
    EXPECT_EQ(Word(b, c + 29), 1) << "level";
    EXPECT_EQ(Word(b, c + 31), 1) << "increment";
    // 44 is the number of cost-driver slots. The settings are stored as parallel runs, one value
    // for each slot, and not as one group for each driver, so a whole run can be checked at once.
    EXPECT_EQ(Text(b, c + 112, 44), std::string(44, '\1')) << "development settings inherited";
    EXPECT_EQ(Text(b, c + 420, 44), std::string(44, '\0')) << "top: maintenance not inherited";
    EXPECT_EQ(Text(b, c + 464, 44), std::string(44, '\1')) << "top: maintenance same as development";
    EXPECT_EQ(Text(b, c + 1034, 329), std::string(329, '*'));

    // The checksum: the words of both data records; tags and byte 12 are not summed.
    EXPECT_EQ(Word(b, 2 * kRecord + 13), Checksum(b, 2));
    EXPECT_EQ(Text(b, 2 * kRecord + 15, kRecord - 15), std::string(kRecord - 15, '*'));

    EXPECT_EQ(CurrentEstimate->FileName, "e1") << "the name as typed";
    EXPECT_EQ(CurrentEstimate->Modified, 0);

    // The copy is taken before LOAD, because LOAD replaces the estimate of the same name and
    // CurrentEstimate then refers to a new one. The estimate was just saved and is unmodified, so
    // it is replaced without a question and the list still has a single entry.
    const TKeptEstimate kept(*CurrentEstimate);
    Run("load e1");
    ASSERT_EQ(LastError, -1);
    EXPECT_EQ(CompareEstimates(*CurrentEstimate, kept.estimate), "");
    EXPECT_EQ(Estimates(), "Estimate1*");
}

TEST_F(EstimateFileTest, EveryFieldSitsAtItsOffsetAndLoadsBackEqual)
{
    // The two extra components show how a subcomponent record follows its parent. The fields are
    // then set directly in memory and not by commands, so that nearly all of them can get values
    // that differ from their defaults and from their neighbours; a swapped pair of fields would
    // show up in the bytes.
    RunAll({"dbselect cocomo_85", "rename Top", "subcomp Kid", "goto Top"});
    TEstimate& e = *CurrentEstimate;
    SetField(e.Name, kNameLength, "Offsets");
    SetField(e.ID, kIdLength, "ID42");
    SetField(e.Comment, kCommentLength, "An estimate comment of some length");
    e.DevelopmentMode = 2;
    e.CalcMode = 1;
    e.Reserved = 0x5A;
    for (int i = 0; i < 5; ++i) e.ScaleFactors[i] = static_cast<uint8_t>(i + 1);
    e.ApmSettings.ApmFromWorksheet = 1;
    // Runs downwards, 5 4 3 2 1 0, while the scale factors before it run upwards, so that the two
    // neighbouring runs cannot be mistaken for each other.
    for (int i = 0; i < 6; ++i) e.ApmSettings.ApmRatings[i] = static_cast<uint8_t>(5 - i);
    e.ApmSettings.Apm = 0.25f;
    e.ApmSettings.MnapmFromWorksheet = 1;
    e.ApmSettings.LaborTablesFromModel = 0;
    e.ApmSettings.Mnapm = 0.125f;
    e.ScheduleStretch = 0.75f;
    e.MaintenanceStyle = 1;
    for (int c = 0; c < 12; ++c) {
        e.LaborNames[c] = "Class " + std::to_string(c);
        for (int k = 0; k < 10; ++k) e.LaborRates[c][k] = 1000 * c + k;
    }
    e.StartPoint = 3;
    for (int i = 0; i < 19; ++i) {
        e.Phasing.Breakage[i] = static_cast<uint8_t>(i + 1);
        // The milestones go 3, 4, 5, 6 and round again. None may lie before the start point, which
        // is 3 here, or LOAD would refuse the file. The last one, i = 18, is 3 + 18 % 4 = 5.
        e.Phasing.Milestones[i] = static_cast<uint8_t>(3 + i % 4);
    }
    // The delays rise by a quarter from -5.0 to 99 * 0.25 - 5 = 19.75. Quarters are exact in
    // binary, so the bytes can be compared, and each place has a value of its own, which shows a
    // mix-up of phases and increments.
    for (int p = 0; p < 5; ++p)
        for (int i = 0; i < 20; ++i) e.Phasing.Delays[p][i] = static_cast<float>(p * 20 + i) * 0.25f - 5.0f;
    e.NominalEffortTotal = 123.5f;
    e.SpareTotal = -2.25f;

    TComponentNode& n = *e.Root;
    SetField(n.ID, kIdLength, "T1");
    SetField(n.Comment, kCommentLength, "Top comment");
    n.Increment = 7;
    TDriverSettings& d = n.DriverSettings;
    // The flags of the runs follow different patterns (k % 2, k / 2 % 2, k % 3 == 0, k / 3 % 2),
    // so that runs written in the wrong order do not look alike. The ratings stay within 0 to 6,
    // the range LOAD accepts, and the multipliers go in steps of 1/64 and 1/32, which a float
    // holds exactly.
    for (int k = 0; k < 44; ++k) {
        d.DevelopmentInherit[k] = static_cast<uint8_t>(k % 2);
        d.DevelopmentRatingGiven[k] = static_cast<uint8_t>((k / 2) % 2);
        d.DevelopmentRating[k] = static_cast<uint8_t>(k % 7);
        d.DevelopmentMultiplier[k] = 0.5f + static_cast<float>(k) / 64.0f;
        d.MaintenanceInherit[k] = static_cast<uint8_t>((k + 1) % 2);
        d.MaintenanceSameAsDevelopment[k] = static_cast<uint8_t>(k % 3 == 0);
        d.MaintenanceRatingGiven[k] = static_cast<uint8_t>((k / 3) % 2);
        d.MaintenanceRating[k] = static_cast<uint8_t>((k + 3) % 7);
        d.MaintenanceMultiplier[k] = 1.0f + static_cast<float>(k) / 32.0f;
    }
    n.Breakage = {0, 17};
    // The braces give the code first and then the value. The values 33, 44, 0.375 and 0.625
    // differ, so that the settings for development and for maintenance cannot change places
    // unseen.
    n.AssessmentSetting = {2, 33};
    n.UnderstandingSetting = {4, 0};
    n.UnfamiliaritySetting = {2, 0.375f};
    n.MaintenanceUnderstandingSetting = {2, 44};
    n.MaintenanceUnfamiliaritySetting = {2, 0.625f};
    n.Pact = {0, 12};
    n.Amcf = {0, 13};
    n.Modification = {{0, 1, 0}, {30, 40, 50}};
    n.Cpi = {0, 4};
    n.Complexity.Inherit = 0;
    n.Complexity.FromFactors = 1;
    n.Complexity.Factor = 1.5f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) n.Complexity.DegreesOfInfluence[r][c] = static_cast<float>(r * 5 + c) / 4.0f;
    n.DsiPerFp = {0, 1, 25, 3};
    n.FunctionPoints.InUse = 1;
    // Numbers the counts 1 to 15 by function type and then complexity: [1][2] is 1 * 3 + 2 + 1 = 6
    // and is looked for at 883 + 2 * 5, the sixth word.
    for (int t = 0; t < 5; ++t)
        for (int c = 0; c < 3; ++c) n.FunctionPoints.Counts[t][c] = static_cast<int16_t>(t * 3 + c + 1);
    n.Adaptation = {1, 5000, 6000};
    n.EnteredDsi = 7000;
    for (int p = 0; p < 6; ++p) {
        n.PhaseCosts.Inherit[p] = static_cast<uint8_t>(p % 2);
        n.PhaseCosts.CostPerMonth[p] = 100 * p + 1;
        n.PhaseCosts.FromDistribution[p] = static_cast<uint8_t>(p == 0);
        // The value is the place in the file: class c, phase p gives c * 6 + p, from 0 to 71, all
        // within the 100 that LOAD allows. Written class by class, byte 962 + n therefore holds n,
        // which the two percentage checks below use.
        for (int c = 0; c < 12; ++c) n.PhaseCosts.Percent[c][p] = static_cast<uint8_t>(c * 6 + p);
    }
    // Has to be taken after the last change and before LOAD replaces the estimate that e refers
    // to.
    const TKeptEstimate kept(e);

    Run("save offsets.qes");
    ASSERT_EQ(LastError, -1);
    const Bytes b = ReadBytes("offsets.qes");
    // The estimate, Top, Kid and the checksum. The slices taken below rely on this size.
    ASSERT_EQ(b.size(), 4 * kRecord);

    struct Field {
        std::size_t at;
        Bytes bytes;
        const char* what;
    };
    // These offsets count from the start of the file, so they fall in the estimate record. A
    // labour name takes 18 bytes, a length byte and 17 characters, so twelve of them run from 217
    // to 433. The rates follow as 12 rows of 10 four-byte numbers: rate [1][3] is number 13, at
    // 433 + 4 * 13, and holds 1003; the last, [11][9], is number 119 and ends at 913.
    std::vector<Field> fields = {
        {13, Chars("Offsets     "), "name"},
        {25, Chars("ID42"), "ID"},
        {29, Chars(std::string("An estimate comment of some length") + std::string(79 - 34, ' ')), "comment"},
        {108, PascalString(":cocomo_85"), "model source"},
        {187, {2, 1, 0x5A, 1, 2, 3, 4, 5, 1, 5, 4, 3, 2, 1, 0}, "modes, reserved, scale factors, APM flag and ratings"},
        {202, F32(0.25f), "APM"},
        {206, {1, 0}, "MNAPM flag, labour tables flag"},
        {208, F32(0.125f), "MNAPM"},
        {212, F32(0.75f), "stretch"},
        {216, {1}, "maintenance style"},
        {217, PascalString("Class 0"), "labour name 0"},
        {217 + 18 * 11, PascalString("Class 11"), "labour name 11"},
        {433, Le(0, 4), "rate [0][0]"},
        {433 + 4 * 13, Le(1003, 4), "rate [1][3]"},
        {433 + 4 * 119, Le(11009, 4), "rate [11][9]"},
        {913, {3, 1, 2}, "start point, breakage of increments 2 and 3"},
        {932, {19, 3, 4}, "breakage of increment 20, milestones of increments 2 and 3"},
        {951, {3 + 18 % 4}, "milestone of increment 20"},
        {952, F32(-5.0f), "delay of phase 0, increment 1"},
        {952 + 4 * 21, F32(0.25f), "delay of phase 1, increment 2"},
        {952 + 4 * 99, F32(19.75f), "delay of phase 4, increment 20"},
        {1352, F32(123.5f), "nominal total"},
        {1356, F32(-2.25f), "spare total"},
        {1360, Chars("***"), "end fill"},
    };
    const std::size_t c = kRecord;
    // Takes an offset within the record of the top component and adds the start of that record, so
    // the offsets below can be read as places in a component record.
    const auto add = [&](std::size_t at, Bytes bytes, const char* what) { fields.push_back({c + at, std::move(bytes), what}); };
    add(0, Chars("+ROOT NODE  "), "top tag");
    add(13, Chars("Top         "), "name");
    add(25, Chars("T1  "), "ID");
    add(29, Le(1, 2), "level");
    add(31, Le(7, 2), "increment");
    add(33, Chars("Top comment" + std::string(79 - 11, ' ')), "comment");
    // The first place of a run shows where it starts, the second shows the step from one to the
    // next, and the last shows that all 44 are there before the next run begins: 244 + 4 * 44 =
    // 420 is the start of the maintenance flags.
    for (int k : {0, 1, 43}) {
        add(112 + k, {d.DevelopmentInherit[k]}, "dev inherit");
        add(156 + k, {d.DevelopmentRatingGiven[k]}, "dev rating given");
        add(200 + k, {d.DevelopmentRating[k]}, "dev rating");
        add(244 + 4 * k, F32(d.DevelopmentMultiplier[k]), "dev multiplier");
        add(420 + k, {d.MaintenanceInherit[k]}, "mnt inherit");
        add(464 + k, {d.MaintenanceSameAsDevelopment[k]}, "mnt same");
        add(508 + k, {d.MaintenanceRatingGiven[k]}, "mnt rating given");
        add(552 + k, {d.MaintenanceRating[k]}, "mnt rating");
        add(596 + 4 * k, F32(d.MaintenanceMultiplier[k]), "mnt multiplier");
    }
    add(772, {0, 17, 0, 2, 33, 0, 4, 0, 0}, "breakage, AA, SU");
    add(781, {2}, "UNFM code before MNSU");
    add(782, F32(0.375f), "UNFM value");
    add(786, {2, 44, 0, 2}, "MNSU, MNUNFM code");
    add(790, F32(0.625f), "MNUNFM value");
    add(794, {0, 12, 0, 0, 13, 0, 0, 1, 0, 30, 0, 40, 0, 50, 0, 0, 4, 0, 1}, "PACT, AMCF, CM DM IM, CPI, CAF flags");
    add(813, F32(1.5f), "CAF");
    add(817, F32(0.0f), "degree [0][0]");
    add(817 + 4 * 7, F32(7.0f / 4.0f), "degree [1][2]");
    add(817 + 4 * 14, F32(14.0f / 4.0f), "degree [2][4]");
    add(877, {0, 1, 25, 0, 3, 1}, "DSI per FP, language, FP flag");
    add(883, Le(1, 2), "FP count [0][0]");
    add(883 + 2 * 5, Le(6, 2), "FP count [1][2]");
    add(883 + 2 * 14, Le(15, 2), "FP count [4][2]");
    add(913, {1}, "adaptation flag");
    add(914, Le(5000, 4), "ADSI");
    add(918, Le(6000, 4), "NDSI");
    add(922, Le(7000, 4), "EDSI");
    add(926, {0, 1, 0, 1, 0, 1}, "cost inherit");
    add(932, Le(1, 4), "cost [0]");
    add(932 + 20, Le(501, 4), "cost [5]");
    add(956, {1, 0, 0, 0, 0, 0}, "from distribution");
    add(962, {0, 1, 2, 3, 4, 5, 6}, "labour percent class 1 phases 0..5, class 2 phase 0");
    add(962 + 71, {71}, "labour percent [12][5]");
    add(1034, Chars(std::string(329, '*')), "component fill");
    fields.push_back({2 * kRecord, Chars("Top         "), "subcomponent tagged with its parent's name"});
    fields.push_back({2 * kRecord + 29, Le(2, 2), "subcomponent level"});

    for (const Field& f : fields)
        EXPECT_EQ(Bytes(b.begin() + static_cast<std::ptrdiff_t>(f.at),
                        b.begin() + static_cast<std::ptrdiff_t>(f.at + f.bytes.size())),
                  f.bytes)
            << f.what << " at " << f.at;
    // Three data records come before the checksum record here, so both the place of the stored
    // word and the number of records summed go up by one from the fresh estimate's file.
    EXPECT_EQ(Word(b, 3 * kRecord + 13), Checksum(b, 3));

    // Back in, over the saved (unmodified) estimate of the same name: no question.
    side.Clear();
    Run("load offsets");
    ASSERT_EQ(LastError, -1);
    EXPECT_TRUE(side.boxes.empty());
    EXPECT_EQ(Estimates(), "Offsets*") << "the saved estimate replaced";
    EXPECT_EQ(CompareEstimates(*CurrentEstimate, kept.estimate), "");
    // Results are not part of the file, so a loaded estimate has to be marked as needing a
    // calculation, and its top component becomes the current one.
    EXPECT_EQ(CurrentEstimate->ResultsStale, 1);
    EXPECT_EQ(CurrentEstimate->Current, CurrentEstimate->Root);
    EXPECT_EQ(CurrentEstimate->FileName, "offsets");
}

// Damaged files are refused with their error; nothing is loaded and the
// estimates in memory stay as they were.
TEST_F(EstimateFileTest, DamagedFilesAreRefusedAndLeaveTheEstimatesAlone)
{
    const Bytes good = SavedTree();  // Tree: Top{A,B}
    // Makes another estimate current and modified, so that the loop can tell whether a refused
    // file touched it. Tree, whose name the files carry, stays unmodified; LOAD therefore has no
    // question to ask, and the single error box is the whole response.
    RunAll({"estselect Estimate1", "estcomment still here"});
    const std::size_t r1 = kRecord, r2 = 2 * kRecord, r3 = 3 * kRecord;
    const auto record = [&](const Bytes& b, std::size_t i) {
        return Bytes(b.begin() + static_cast<std::ptrdiff_t>(i * kRecord),
                     b.begin() + static_cast<std::ptrdiff_t>((i + 1) * kRecord));
    };
    // Builds a file from whole records in a chosen order. Moving a record does not change the sum
    // of the words, so a file with its records merely reordered still has a matching checksum and
    // is refused for its structure, with 32 and not 26. Files with a record left out or repeated
    // go through FixChecksum.
    const auto join = [](std::vector<Bytes> parts) {
        Bytes out;
        for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    struct Case {
        const char* what;
        std::function<Bytes()> make;
        int16_t error;  // -1: the information box
    };
    // The cases fall into groups. A file without the version tag gets the information box; one
    // whose bytes do not match the checksum gets 26; one cut off in the middle of a record gets
    // 25. To reach the checks behind the checksum, with error 32, a case changes a field and then
    // calls FixChecksum, as otherwise the change itself would be reported as 26.
    const std::vector<Case> cases = {
        {"no version tag", [&] { Bytes b = good; b[1] = 'q'; return b; }, -1},
        {"shorter than the tag", [] { return Bytes{'.', 'Q'}; }, -1},
        {"empty", [] { return Bytes{}; }, -1},
        {"a changed body byte", [&] { Bytes b = good; b[r1 + 400] ^= 0x01; return b; }, 26},
        {"a changed checksum", [&] { Bytes b = good; b[4 * kRecord + 13] ^= 0x80; return b; }, 26},
        // A damaged file is called damaged, even where the field would be refused too.
        {"a changed byte in a field with a range", [&] { Bytes b = good; b[187] = 3; return b; }, 26},
        {"a changed byte in a component's field with a range", [&] { Bytes b = good; b[r1 + 200 + 5] = 7; return b; }, 26},
        {"a changed component name", [&] { Bytes b = good; b[r2 + 13] = '9'; return b; }, 26},
        {"no checksum record", [&] { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(r3 + kRecord)); }, 32},
        {"the estimate record alone", [&] { return record(good, 0); }, 32},
        {"a truncated record", [&] { return Bytes(good.begin(), good.end() - 1); }, 25},
        {"a truncated estimate record", [&] { return Bytes(good.begin(), good.begin() + 100); }, 25},
        {"a child before its parent", [&] { return join({record(good, 0), record(good, 2), record(good, 1), record(good, 3), record(good, 4)}); }, 32},
        {"a parent name that is not there", [&] { Bytes b = good; b[r2 + 1] = 'x'; FixChecksum(b); return b; }, 32},
        {"a second top record", [&] { Bytes b = join({record(good, 0), record(good, 1), record(good, 1), record(good, 4)}); FixChecksum(b); return b; }, 32},
        {"no top record", [&] { Bytes b = join({record(good, 0), record(good, 4)}); FixChecksum(b); return b; }, 32},
        {"a duplicate component name", [&] { Bytes b = good; std::memcpy(&b[r3 + 13], "A  ", 3); FixChecksum(b); return b; }, 32},
        {"a duplicate component name in other letters", [&] { Bytes b = good; std::memcpy(&b[r3 + 13], "a  ", 3); FixChecksum(b); return b; }, 32},
        {"a level that is not the depth", [&] { Bytes b = good; b[r2 + 29] = 3; FixChecksum(b); return b; }, 32},
        {"a development mode out of range", [&] { Bytes b = good; b[187] = 3; FixChecksum(b); return b; }, 32},
        {"a model source longer than 78", [&] { Bytes b = good; b[108] = 79; FixChecksum(b); return b; }, 32},
        {"a labour name longer than 17", [&] { Bytes b = good; b[217 + 18 * 4] = 18; FixChecksum(b); return b; }, 32},
        {"a rating out of range", [&] { Bytes b = good; b[r1 + 200 + 5] = 7; FixChecksum(b); return b; }, 32},
        {"a reuse code the command cannot give", [&] { Bytes b = good; b[r1 + 775] = 8; FixChecksum(b); return b; }, 32},
        {"an increment of 21", [&] { Bytes b = good; b[r2 + 31] = 21; FixChecksum(b); return b; }, 32},
        {"a negative size", [&] { Bytes b = good; b[r2 + 922 + 3] = 0x80; FixChecksum(b); return b; }, 32},
        {"a real that is not a number", [&] { Bytes b = good; const Bytes nan = F32(std::nanf("")); std::copy(nan.begin(), nan.end(), b.begin() + r1 + 813); FixChecksum(b); return b; }, 32},
        {"an invalid estimate name", [&] { Bytes b = good; b[13] = '9'; FixChecksum(b); return b; }, 32},
        {"a milestone before the start point", [&] { Bytes b = good; b[913] = 3; b[933] = 2; FixChecksum(b); return b; }, 32},
        {"a delay the phasing cannot hold", [&] { Bytes b = good; const Bytes d = F32(100.0f); std::copy(d.begin(), d.end(), b.begin() + 952); FixChecksum(b); return b; }, 32},
        {"a schedule stretch no SCED gives", [&] { Bytes b = good; const Bytes d = F32(0.05f); std::copy(d.begin(), d.end(), b.begin() + 212); FixChecksum(b); return b; }, 32},
        {"an ID of two words", [&] { Bytes b = good; std::memcpy(&b[r2 + 25], "a b ", 4); FixChecksum(b); return b; }, 32},
        {"a line feed in a comment", [&] { Bytes b = good; b[29 + 5] = '\n'; FixChecksum(b); return b; }, 32},
        {"language 0 chosen by language", [&] { Bytes b = good; b[r1 + 878] = 1; b[r1 + 881] = 0; FixChecksum(b); return b; }, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("bad.qes", c.make());
        const std::string before = Estimates();
        // The address is kept as well as the list of names, so that an estimate replaced by
        // another of the same name would be noticed too.
        TEstimate* const current = CurrentEstimate;
        side.Clear();
        Run("load bad");
        EXPECT_EQ(Estimates(), before);
        EXPECT_EQ(CurrentEstimate, current);
        // The comment set before the loop must survive each refused file.
        EXPECT_EQ(FixedToStr(CurrentEstimate->Comment), "still");
        // A file of another kind is not a command error: LastError stays -1 and the user gets a
        // message in an information box. The other refusals set LastError and show one error box.
        if (c.error < 0) {
            EXPECT_EQ(LastError, -1);
            ASSERT_EQ(side.boxes.size(), 1u);
            EXPECT_EQ(side.boxes[0].kind, TShownBox::Information);
            EXPECT_EQ(side.boxes[0].text,
                      "The file is not a Quorix Version 5.00 file:\n" + WordTail(FoldFileName(FullFileName("bad.qes")), 47));
        } else {
            EXPECT_EQ(LastError, c.error);
            EXPECT_EQ(Boxes(TShownBox::Error).size(), 1u);
        }
    }
    // The good file itself loads.
    WriteBytes("bad.qes", good);
    side.Clear();
    Run("load bad");
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(Estimates(), "Estimate1+,Tree*");
}

// Each range of a component record's fields, at its ends: the last value
// allowed loads (and saves back to the same bytes), the first value beyond
// refuses the file. A field of a run (the cost-driver slots, the function
// point counts, the phase costs, the labour percentages) is tried at the
// run's first and last place.
TEST_F(EstimateFileTest, EveryComponentFieldRangeHoldsToItsEnds)
{
    const Bytes good = SavedTree();  // Tree: Top{A,B}; the fields are A's
    const std::size_t a = 2 * kRecord;
    // nextafter gives the very next float in the direction of 1000, so the refused value is the
    // smallest one above the limit and even a slightly loose comparison would fail the test.
    const auto above = [](float f) { return F32(std::nextafter(f, 1000.0f)); };
    // The negative float closest to zero, for fields that accept 0 but nothing below it.
    const Bytes belowZero = F32(std::nextafter(0.0f, -1.0f));
    struct Range {
        const char* field;
        std::size_t at;
        std::size_t step;  // from one place of the run to the next
        std::size_t places;
        Bytes allowed;
        Bytes refused;
    };
    const Bytes flag = {1}, notFlag = {2};
    // The offsets count within a component record. Places and step give the extent of a run: 15
    // degrees of influence of four bytes from 817 end at 877, where the next field starts, and 72
    // percentages from 962 end at 1034, where the fill starts. Some codes have gaps, so a code may
    // have two rows: AA accepts 7 but not 8, and 2 but not 1.
    const std::vector<Range> ranges = {
        {"development inherit", 112, 1, 44, flag, notFlag},
        {"development rating given", 156, 1, 44, flag, notFlag},
        {"development rating", 200, 1, 44, {6}, {7}},
        {"development multiplier", 244, 4, 44, F32(kMultiplierMax), above(kMultiplierMax)},
        {"development multiplier below 0", 244, 4, 44, F32(0.0f), belowZero},
        {"maintenance inherit", 420, 1, 44, flag, notFlag},
        {"maintenance same as development", 464, 1, 44, flag, notFlag},
        {"maintenance rating given", 508, 1, 44, flag, notFlag},
        {"maintenance rating", 552, 1, 44, {6}, {7}},
        {"maintenance multiplier", 596, 4, 44, F32(kMultiplierMax), above(kMultiplierMax)},
        {"breakage inherit", 772, 1, 1, flag, notFlag},
        {"breakage", 773, 2, 1, Le(999, 2), Le(1000, 2)},
        {"breakage below 0", 773, 2, 1, Le(0, 2), Le(-1, 2)},
        {"AA code", 775, 1, 1, {7}, {8}},
        {"AA code \"=\"", 775, 1, 1, {2}, {1}},
        {"AA", 776, 2, 1, Le(999, 2), Le(1000, 2)},
        {"SU code", 778, 1, 1, {8}, {9}},
        {"SU code below its letters", 778, 1, 1, {4}, {3}},
        {"SU", 779, 2, 1, Le(999, 2), Le(1000, 2)},
        {"UNFM code", 781, 1, 1, {8}, {1}},
        {"UNFM", 782, 4, 1, F32(1.001f), above(1.001f)},
        {"UNFM below 0", 782, 4, 1, F32(0.0f), belowZero},
        {"MNSU code", 786, 1, 1, {1}, {3}},
        {"MNSU", 787, 2, 1, Le(999, 2), Le(1000, 2)},
        {"MNUNFM code", 789, 1, 1, {1}, {9}},
        {"MNUNFM", 790, 4, 1, F32(1.001f), above(1.001f)},
        {"PACT inherit", 794, 1, 1, flag, notFlag},
        {"PACT", 795, 2, 1, Le(999, 2), Le(1000, 2)},
        {"AMCF inherit", 797, 1, 1, flag, notFlag},
        {"AMCF", 798, 2, 1, Le(999, 2), Le(-1, 2)},
        {"modification inherit", 800, 1, 3, flag, notFlag},
        {"modification percent", 803, 2, 3, Le(999, 2), Le(1000, 2)},
        {"modification percent below 0", 803, 2, 3, Le(0, 2), Le(-1, 2)},
        {"CPI inherit", 809, 1, 1, flag, notFlag},
        {"CPI", 810, 1, 1, {5}, {6}},
        {"CAF inherit", 811, 1, 1, flag, notFlag},
        {"CAF from factors", 812, 1, 1, flag, notFlag},
        {"CAF", 813, 4, 1, F32(kMultiplierMax), above(kMultiplierMax)},
        {"degree of influence", 817, 4, 15, F32(5.0f), above(5.0f)},
        {"degree of influence below 0", 817, 4, 15, F32(0.0f), belowZero},
        {"degree of influence, not a number", 817, 4, 15, F32(2.5f), F32(std::nanf(""))},
        {"DSI per FP inherit", 877, 1, 1, flag, notFlag},
        {"DSI per FP by language", 878, 1, 1, flag, notFlag},
        {"DSI per FP", 879, 2, 1, Le(999, 2), Le(1000, 2)},
        {"language", 881, 1, 1, {11}, {12}},
        {"FP flag", 882, 1, 1, flag, notFlag},
        {"FP count", 883, 2, 15, Le(999, 2), Le(1000, 2)},
        {"FP count below 0", 883, 2, 15, Le(0, 2), Le(-1, 2)},
        {"adaptation flag", 913, 1, 1, flag, notFlag},
        {"ADSI", 914, 4, 1, Le(INT32_MAX, 4), Le(-1, 4)},
        {"NDSI", 918, 4, 1, Le(0, 4), Le(INT32_MIN, 4)},
        {"EDSI", 922, 4, 1, Le(INT32_MAX, 4), Le(-1, 4)},
        {"cost inherit", 926, 1, 6, flag, notFlag},
        {"cost per month", 932, 4, 6, Le(99999, 4), Le(100000, 4)},
        {"cost per month below 0", 932, 4, 6, Le(0, 4), Le(-1, 4)},
        {"cost from distribution", 956, 1, 6, flag, notFlag},
        {"labour percent", 962, 1, 72, {100}, {101}},
        {"increment", 31, 2, 1, Le(20, 2), Le(21, 2)},
        {"increment below 1", 31, 2, 1, Le(1, 2), Le(0, 2)},
    };
    for (const Range& r : ranges) {
        // The first and the last place of the run. For a field with a single place both are 0, and
        // it is simply tried twice.
        for (const std::size_t place : {std::size_t{0}, r.places - 1}) {
            SCOPED_TRACE(std::string(r.field) + ", place " + std::to_string(place));
            const std::size_t at = a + r.at + r.step * place;
            // Starts from the good bytes each time, so that a file differs from them in one value
            // and the checksum, and a refusal can have no other cause.
            const auto with = [&](const Bytes& v) {
                Bytes b = good;
                std::copy(v.begin(), v.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
                FixChecksum(b);
                return b;
            };
            const Bytes allowed = with(r.allowed);
            WriteBytes("edge.qes", allowed);
            Run("load edge");
            ASSERT_EQ(LastError, -1);
            // Writing the loaded estimate out again shows where the value went. If LOAD had read
            // it into a neighbouring field, or had changed it to fit, the bytes would differ
            // although the load succeeded.
            Run("save again.qes");
            ASSERT_EQ(LastError, -1);
            EXPECT_EQ(ReadBytes("again.qes"), allowed) << "the value read into its own field";

            // Taken after the allowed file has loaded, as that load put a new estimate in place of
            // the old one.
            TEstimate* const current = CurrentEstimate;
            WriteBytes("edge.qes", with(r.refused));
            Run("load edge");
            EXPECT_EQ(LastError, 32);
            EXPECT_EQ(CurrentEstimate, current) << "nothing loaded";
        }
    }
}

// A file kept from an earlier build still loads, and saving it again gives
// the same bytes.
TEST_F(EstimateFileTest, AKeptFileLoadsAndSavesBackByteForByte)
{
    // Works on a copy in the test's own folder, so the stored test data stays as it is.
    fs::copy_file(fs::path(QX_TEST_DATA) / "files" / "fixture.qes", "kept.qes");
    Run("load kept");
    ASSERT_EQ(LastError, -1);
    const TEstimate& e = *CurrentEstimate;
    EXPECT_EQ(FixedToStr(e.Name), "Fixture");
    EXPECT_EQ(std::string(e.ID, 4), "FX1 ");
    EXPECT_EQ(StripTrailingBlanks(std::string(e.Comment, kCommentLength)), "Two parts");
    // The model is compared with the one already in memory, so this also shows that the source
    // named in the file led to that model and not to a second copy.
    EXPECT_EQ(e.Model, FindCalcModel("COCOMO_85"));
    const TComponentNode* part1 = FindComponentNode("Part1");
    const TComponentNode* part2 = FindComponentNode("Part2");
    // Both lookups must succeed before the links and sizes below are read through the pointers.
    ASSERT_TRUE(part1 && part2);
    EXPECT_EQ(part1->Links.Parent, e.Root);
    EXPECT_EQ(part1->Links.NextSibling, part2);
    EXPECT_EQ(part2->Level, 2);
    EXPECT_EQ(part1->EnteredDsi, 12000);
    EXPECT_EQ(part1->DriverSettings.DevelopmentInherit[0], 0);
    EXPECT_EQ(part1->DriverSettings.DevelopmentRating[0], 4) << "ACAP high";
    EXPECT_EQ(part2->Adaptation.InUse, 1);
    EXPECT_EQ(part2->Adaptation.Ndsi, 3000);
    EXPECT_EQ(part2->Adaptation.Adsi, 6000);
    EXPECT_EQ(part2->Modification.Percent[0], 20);
    Run("save again");
    ASSERT_EQ(LastError, -1);
    // Compares the whole file, so fill bytes and fields with no check of their own above are
    // covered too.
    EXPECT_EQ(ReadBytes("again.qes"), ReadBytes("kept.qes"));
}

TEST_F(EstimateFileTest, ATreeOfMoreThanTenThousandComponentsIsRefused)
{
    const Bytes good = SavedTree();
    const auto record = [&](std::size_t i) {
        return Bytes(good.begin() + static_cast<std::ptrdiff_t>(i * kRecord),
                     good.begin() + static_cast<std::ptrdiff_t>((i + 1) * kRecord));
    };
    // The top component and 10000 uniquely named children under it.
    Bytes b = record(0);
    const Bytes top = record(1);
    b.insert(b.end(), top.begin(), top.end());
    // Every child is made from the record of A, with the parent name Top and level 2 already
    // right, so that just the name has to change.
    Bytes child = record(2);
    for (int i = 0; i < 10000; ++i) {
        char name[kNameLength + 1];
        const int n = std::snprintf(name, sizeof name, "C%d", i);
        // The old name is blanked over its full width first, so that nothing is left behind a
        // shorter one. The names run from C0 to C9999; they have to differ, as a duplicate would
        // be refused with 32 before the limit is reached.
        std::memset(&child[13], ' ', kNameLength);
        std::memcpy(&child[13], name, static_cast<std::size_t>(n));
        b.insert(b.end(), child.begin(), child.end());
    }
    // The checksum record has to come last; its sum is still that of the small file until
    // FixChecksum sets it for the new records.
    b.insert(b.end(), good.end() - static_cast<std::ptrdiff_t>(kRecord), good.end());
    FixChecksum(b);
    WriteBytes("big.qes", b);
    side.Clear();
    Run("load big");
    // The component limit, as when a command cannot add a component.
    EXPECT_EQ(LastError, 37);
    EXPECT_EQ(Boxes(TShownBox::Error), std::vector<std::string>{ErrorText(37)});
    EXPECT_EQ(Estimates(), "Estimate1,Tree*");

    // 9999 children and the top component are exactly the limit.
    b.erase(b.end() - static_cast<std::ptrdiff_t>(2 * kRecord), b.end() - static_cast<std::ptrdiff_t>(kRecord));
    FixChecksum(b);
    WriteBytes("big.qes", b);
    Run("load big");
    EXPECT_EQ(LastError, -1);
    // The top component counts towards the limit: 9999 + 1 = 10000.
    EXPECT_EQ(CountComponents(), 10000);
}

TEST_F(EstimateFileTest, ReplacingAModifiedEstimateAsksAndCancelKeepsIt)
{
    SavedTree();
    Run("estcomment changed since");
    // LOAD asks its question just for an estimate with unsaved changes, so the test makes sure
    // that there are some.
    ASSERT_EQ(CurrentEstimate->Modified, 1);
    side.answers = {false};
    // Clear empties the list of boxes shown so far but must leave the scripted answer, which the
    // LOAD below uses.
    side.Clear();
    Run("load tree");
    EXPECT_EQ(LastError, -1);
    ASSERT_EQ(Boxes(TShownBox::Question),
              std::vector<std::string>{" OK to delete existing estimate with same name as estimate being read?"});
    EXPECT_EQ(FixedToStr(CurrentEstimate->Comment), "changed");
    EXPECT_EQ(Estimates(), "Estimate1,Tree+*");

    // The same load again with OK: the unsaved comment is gone and the modified mark with it, as
    // the estimate now matches its file.
    side.answers = {true};
    side.Clear();
    Run("load tree");
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(Boxes(TShownBox::Question).size(), 1u);
    EXPECT_EQ(FixedToStr(CurrentEstimate->Comment), "");
    EXPECT_EQ(Estimates(), "Estimate1,Tree*");
    EXPECT_TRUE(side.Called("CloseEstimateReports(Tree)")) << "the replaced estimate's report windows go first";
}

// A file is judged in the order it is read: the estimate record, then the
// question about the modified estimate it would replace, then the component
// records one by one up to the checksum, so the first fault found is the one
// reported. A record that breaks the layout of a file whose checksum is
// wrong too is reported as the damage it is.
TEST_F(EstimateFileTest, AFileIsJudgedInTheOrderItIsRead)
{
    const Bytes good = SavedTree();  // Tree: Top{A,B}
    // Leaves Tree with unsaved changes, so that a file naming Tree brings up the question once its
    // estimate record has been accepted. The place of the question among the boxes then shows how
    // far LOAD had read.
    Run("estcomment changed since");
    const auto record = [&](std::size_t i) {
        return Bytes(good.begin() + static_cast<std::ptrdiff_t>(i * kRecord),
                     good.begin() + static_cast<std::ptrdiff_t>((i + 1) * kRecord));
    };
    const auto join = [](std::vector<Bytes> parts) {
        Bytes out;
        for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const std::string question = " OK to delete existing estimate with same name as estimate being read?";
    struct Case {
        const char* what;
        std::function<Bytes()> make;
        bool asked;     // question 7 comes before the error
        int16_t error;
    };
    // The last two cases have their fault in the estimate record, so the question never comes up.
    // In the others the user has already said OK when the fault is found. The reordered file cut
    // short at its end is reported as 32, because the child without a parent comes before the cut.
    const std::vector<Case> cases = {
        {"a changed body byte", [&] { Bytes b = good; b[2 * kRecord + 400] ^= 0x01; return b; }, true, 26},
        {"a truncated record", [&] { return Bytes(good.begin(), good.end() - 1); }, true, 25},
        {"a child before its parent, checksum wrong too",
         [&] { Bytes b = join({record(0), record(2), record(1), record(3), record(4)}); b[2 * kRecord + 400] ^= 1; return b; },
         true, 26},
        {"a child before its parent", [&] { return join({record(0), record(2), record(1), record(3), record(4)}); }, true, 32},
        {"a child before its parent, then a truncated record",
         [&] { Bytes b = join({record(0), record(2), record(1), record(3)}); b.resize(b.size() - 10); return b; }, true, 32},
        {"a bad estimate record", [&] { Bytes b = good; b[187] = 3; FixChecksum(b); return b; }, false, 32},
        {"a bad estimate record, checksum wrong too", [&] { Bytes b = good; b[187] = 3; return b; }, false, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("bad.qes", c.make());
        // Answers OK, which is the harder case: agreeing to the replacement must not delete the
        // old estimate before the new one has been read completely. In the cases without a
        // question the answer is left over, and the next round sets it again.
        side.answers = {true};
        side.Clear();
        Run("load bad");
        EXPECT_EQ(LastError, c.error);
        std::vector<TShownBox::Kind> kinds;
        for (const TShownBox& b : side.boxes) kinds.push_back(b.kind);
        if (c.asked) {
            // Checks the order as well as the number of boxes.
            EXPECT_EQ(kinds, (std::vector<TShownBox::Kind>{TShownBox::Question, TShownBox::Error}));
            EXPECT_EQ(Boxes(TShownBox::Question), std::vector<std::string>{question});
        } else {
            EXPECT_EQ(kinds, std::vector<TShownBox::Kind>{TShownBox::Error});
        }
        EXPECT_EQ(Estimates(), "Estimate1,Tree+*") << "the modified estimate stays";
        EXPECT_EQ(FixedToStr(CurrentEstimate->Comment), "changed");
    }
}

TEST_F(EstimateFileTest, AnEstimateLoadsTheModelFileItNamesOrTakesTheDefaultModelWhenAllowed)
{
    const std::string model = (fs::path(QX_TEST_DATA) / "models" / "local_85.mdl").string();
    RunAll({"estcreate WithModel", "dbload " + model, "save withmodel"});
    // Copied out as strings, because resetting the program below does away with the estimate and
    // its model.
    const std::string source = CurrentEstimate->ModelSource;
    const std::string modelName = FixedToStr(CurrentEstimate->Model->Name);

    // A fresh program: the model is not loaded; LOAD reads it from its file.
    ResetProgramState();
    InstallWindowSide(&side);
    side.Clear();
    Run("load withmodel");
    ASSERT_EQ(LastError, -1);
    EXPECT_TRUE(side.boxes.empty());
    EXPECT_EQ(CurrentEstimate->ModelSource, source);
    EXPECT_EQ(FixedToStr(CurrentEstimate->Model->Name), modelName);
    EXPECT_EQ(CurrentEstimate->Modified, 0);

    // A model that cannot be found: Cancel loads nothing, OK takes the default with error 66.
    Bytes b = ReadBytes("withmodel.qes");
    const std::string missing = "gone/nowhere.mdl";
    // Replaces the model source in place: the new length of 16 at byte 108 and the characters from
    // 109. Whatever remains of a longer old name lies beyond that length and is not part of the
    // string.
    b[108] = static_cast<uint8_t>(missing.size());
    std::copy(missing.begin(), missing.end(), b.begin() + 109);
    FixChecksum(b);
    WriteBytes("nomodel.qes", b);
    ResetProgramState();
    InstallWindowSide(&side);
    Run("goto .c");
    side.Clear();
    side.answers = {false};
    Run("load nomodel");
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(Boxes(TShownBox::Question),
              std::vector<std::string>{" Can't load model required by estimate.  OK to continue with LOAD?"});
    EXPECT_EQ(Estimates(), "Estimate1*");

    side.Clear();
    // No new answer is scripted here, and the question then counts as OK: the estimate loads under
    // the default model and error 66 serves as the warning.
    Run("load nomodel");
    EXPECT_EQ(LastError, 66);
    EXPECT_EQ(Boxes(TShownBox::Error),
              std::vector<std::string>{" Assigned default model to new estimate.\n It may use different equations & CDs.  Beware!"});
    EXPECT_EQ(CurrentEstimate->Model, DefaultModel);
    // The estimate names the default model as its source from now on. It differs from its file in
    // that, which is why it is marked as modified although it has just been loaded.
    EXPECT_EQ(CurrentEstimate->ModelSource, DefaultModel->FileName);
    EXPECT_EQ(Estimates(), "Estimate1,WithModel+*");
}

// A model file swapped for a pipe or a folder is refused without waiting:
// DBLOAD reports that it cannot be opened, and LOAD of an estimate that names
// it asks to take the default model.
TEST_F(EstimateFileTest, AModelSourceThatIsAPipeOrAFolderIsRefusedWithoutWaiting)
{
    fs::copy_file(fs::path(QX_TEST_DATA) / "models" / "local_85.mdl", "swapped.mdl");
    RunAll({"estcreate WithModel", "dbload swapped.mdl", "save withmodel"});
    // The name has to be free before the pipe or the folder can take it.
    fs::remove("swapped.mdl");
    // Starts a new program state for each command, so that the model is not found in memory and
    // has to be looked for at its path.
    const auto fresh = [this] {
        ResetProgramState();
        InstallWindowSide(&side);
        Run("goto .c");
        side.Clear();
    };
    // The pipe has to come first: the folder made in the second round is not removed within the
    // loop.
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a folder");
        if (!pipe) fs::create_directory("swapped.mdl");
        // A pipe for each command: its writer lets one blocking open go.
        std::optional<TFifoWithWriter> fifo;
        fresh();
        if (pipe) fifo.emplace("swapped.mdl");
        Run("dbload swapped.mdl");
        // Ending the writer has to free the name again, as the next step makes a new pipe or the
        // folder under it. The object is held in an optional so that it can be ended here and not
        // at the end of the round.
        fifo.reset();
        EXPECT_EQ(LastError, 24);
        EXPECT_EQ(Boxes(TShownBox::Error), std::vector<std::string>{" Can't open file.\n File not found."});
        EXPECT_EQ(CurrentEstimate->Model, DefaultModel) << "the estimate keeps its model";

        fresh();
        if (pipe) fifo.emplace("swapped.mdl");
        Run("load withmodel");
        fifo.reset();
        // The unscripted question counts as OK, so the load goes through with the default model
        // and its warning.
        EXPECT_EQ(LastError, 66);
        EXPECT_EQ(Boxes(TShownBox::Question),
                  std::vector<std::string>{" Can't load model required by estimate.  OK to continue with LOAD?"});
        EXPECT_EQ(CurrentEstimate->Model, DefaultModel);
        EXPECT_EQ(Estimates(), "Estimate1,WithModel+*");
    }
}

// The components keep the defaults of their model that they inherit, so an
// estimate file holds them: with every default of a model file at either end
// of the range its command accepts, an estimate saved under the model loads
// again. A default beyond its range is refused when the model is read.
TEST_F(EstimateFileTest, AnEstimateUnderAModelWithDefaultsAtTheirRangesEndsLoadsAgain)
{
    for (const bool high : {false, true}) {
        SCOPED_TRACE(high ? "upper ends" : "lower ends");
        // Picks one end of a range for the whole round, so each assignment below states both of
        // its limits.
        const auto end = [high](double lo, double hi) { return high ? hi : lo; };
        // Changes a copy, so that the built-in model keeps its defaults for the second round and
        // for the cases further down.
        TCalcModel m = *FindCalcModel("COCOMO_85");
        StrToFixed("Ends", kModelNameLength - 1, m.Name);
        for (float& multiplier : m.DriverDefaults.Multiplier) multiplier = static_cast<float>(end(0, 9.99));
        m.ApmDefaults.Apm = m.ApmDefaults.Mnapm = static_cast<float>(end(0, 0.30));
        TParameterDefaults& p = m.ParameterDefaults;
        // Form 2 is the code that the range test of the component fields lists as "=", a form that
        // goes with a value.
        p.AaForm = p.SuForm = p.UnfmForm = p.MnsuForm = p.MnunfmForm = 2;
        for (int16_t* percent : {&p.Brak, &p.AaValue, &p.SuValue, &p.MnsuValue, &p.Pact, &p.Amcf, &p.Cm, &p.Dm, &p.Im})
            *percent = static_cast<int16_t>(end(0, 999));
        p.UnfmValue = p.MnunfmValue = static_cast<float>(end(0, 1.0));
        p.Cpi = static_cast<int8_t>(end(0, 5));
        for (int32_t& cost : p.PhaseCost) cost = static_cast<int32_t>(end(0, 99999));
        for (auto& rates : m.LaborRates)
            for (int32_t& rate : rates) rate = static_cast<int32_t>(end(0, 99999));
        m.ComplexityDefaults.Factor = static_cast<float>(end(0, 9.99));
        m.Languages.DsiPerFp = static_cast<int16_t>(end(0, 999));
        for (int16_t& dsiPerFp : m.Languages.LanguageDsiPerFp) dsiPerFp = static_cast<int16_t>(end(0, 999));
        ASSERT_TRUE(WriteCalcModelFile(m, "ends.mdl"));

        ResetProgramState();
        InstallWindowSide(&side);
        // Small leaves of entered, function-point and adapted size (whose
        // multipliers, percentages and costs are all at their tops); a report asks
        // every inherited value of every component.
        RunAll({"set auto off", "estcreate Ends", "dbload ends.mdl", "rename Top", "subcomp A", "dsi 10",
                "goto Top", "subcomp F", "wsfp 1 1 1", "wspcaf 0.01", "goto Top", "subcomp G", "wsfp 1 1 1", "wsdsipfp 1", "goto Top", "subcomp R", "adsi 20", "ndsi 1",
                "set auto on", "print clef out", "save ends"});
        const TComponentNode* a = FindComponentNode("A");
        ASSERT_NE(a, nullptr);
        // A inherits these, so the defaults of the model must have arrived in the component
        // itself; they are what gets written to the file and checked against the component ranges
        // on LOAD.
        EXPECT_EQ(a->Breakage.Value, end(0, 999));
        EXPECT_EQ(a->PhaseCosts.CostPerMonth[0], end(0, 99999));
        EXPECT_FLOAT_EQ(a->DriverSettings.DevelopmentMultiplier[kSlotUSR1], static_cast<float>(end(0, 9.99)));
        // F sets its own complexity factor and inherits the DSI per function point, while G does
        // the reverse. One of the two factors is thus small in each, and both inherited values are
        // still checked.
        EXPECT_EQ(FindComponentNode("F")->DsiPerFp.Value, end(0, 999));
        EXPECT_FLOAT_EQ(FindComponentNode("G")->Complexity.Factor, static_cast<float>(end(0, 9.99)));

        // A fresh program reads the model file again for it.
        ResetProgramState();
        InstallWindowSide(&side);
        side.Clear();
        EXPECT_EQ(Run("load ends"), -1);
        EXPECT_TRUE(side.boxes.empty());
        ASSERT_NE(FindComponentNode("A"), nullptr);
        EXPECT_EQ(FindComponentNode("A")->PhaseCosts.CostPerMonth[0], end(0, 99999));
    }

    // Beyond its range: error 32, the field named in the trace, no model read.
    struct Beyond {
        // The name of the field as it has to appear in the trace line.
        const char* field;
        std::function<void(TCalcModel&)> change;
    };
    // One value far above its range, one moderately above and one just below zero. Each case
    // changes a single field, so the trace must name that one.
    const std::vector<Beyond> beyond = {
        {"ParameterDefaults.PhaseCost", [](TCalcModel& m) { m.ParameterDefaults.PhaseCost[2] = 150000; }},
        {"ParameterDefaults.Brak", [](TCalcModel& m) { m.ParameterDefaults.Brak = 1500; }},
        {"ParameterDefaults.Pact", [](TCalcModel& m) { m.ParameterDefaults.Pact = -1; }},
    };
    for (const Beyond& b : beyond) {
        SCOPED_TRACE(b.field);
        TCalcModel m = *FindCalcModel("COCOMO_85");
        StrToFixed("Beyond", kModelNameLength - 1, m.Name);
        b.change(m);
        ASSERT_TRUE(WriteCalcModelFile(m, "beyond.mdl"));
        ResetProgramState();
        InstallWindowSide(&side);
        Run("goto .c");
        // The reason for the refusal goes to the debug output, which records nothing useful to the
        // test unless it is switched on; it is switched off again right after the command.
        DebugOutputOn = true;
        side.Clear();
        EXPECT_EQ(Run("dbload beyond.mdl"), 32);
        DebugOutputOn = false;
        // A refused model must not stay behind in the list, where a later DBSELECT could find it.
        EXPECT_EQ(FindCalcModel("Beyond"), nullptr);
        const std::string trace = std::string("Model not loaded: ") + b.field + " out of range";
        EXPECT_NE(std::find(side.debugLines.begin(), side.debugLines.end(), trace), side.debugLines.end()) << trace;
    }
}

TEST_F(EstimateFileTest, SaveAddsTheExtensionAsksBeforeOverwritingAndKeepsTheNameAsTyped)
{
    Run("save plan");
    ASSERT_EQ(LastError, -1);
    EXPECT_EQ(Files(), std::vector<std::string>{"plan.qes"});
    // Gives the estimate a change that can be seen in the file: the comment starts at byte 29,
    // blank in the first file and "v2" once the second save has gone through.
    Run("estcomment v2");
    side.Clear();
    side.answers = {false};
    Run("save plan");
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(Boxes(TShownBox::Question), std::vector<std::string>{" OK to overwrite plan.qes?"});
    EXPECT_EQ(Text(ReadBytes("plan.qes"), 29, 2), "  ") << "Cancel writes nothing";
    // Nothing was saved, so the unsaved change must still be flagged; otherwise it could be lost
    // later without a question.
    EXPECT_EQ(CurrentEstimate->Modified, 1);

    side.answers = {true};
    Run("save plan");
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(Text(ReadBytes("plan.qes"), 29, 2), "v2");
    EXPECT_EQ(CurrentEstimate->Modified, 0);
    EXPECT_EQ(CurrentEstimate->FileName, "plan");
    EXPECT_EQ(Files(), std::vector<std::string>{"plan.qes"}) << "no temporary file is left behind";

    // A name with an extension is taken as it is; a blank inside travels as character 127.
    Run(std::string("save my") + FileNameBlank + "plan.v1");
    EXPECT_EQ(LastError, -1);
    EXPECT_TRUE(fs::exists("my plan.v1"));
}

TEST_F(EstimateFileTest, SaveWritesNothingOverWhatIsNotARegularFileAndFollowsALink)
{
    fs::create_directory("folder.qes");
    Run("save folder");
    // The extension is added before the file is looked at, so "folder" leads to the directory
    // folder.qes.
    EXPECT_EQ(LastError, 24);
    EXPECT_TRUE(fs::is_directory("folder.qes"));

    Run("save real");
    ASSERT_EQ(LastError, -1);
    // The link has the name that SAVE will build from "link", and it points to a file that exists
    // already.
    fs::create_symlink("real.qes", "link.qes");
    Run("estcomment through the link");
    Run("save link");
    EXPECT_EQ(LastError, -1);
    EXPECT_TRUE(fs::is_symlink("link.qes")) << "the link stays a link";
    EXPECT_EQ(Text(ReadBytes("real.qes"), 29, 7), "through");

    // Opening a pipe for writing blocks until someone reads from it, and nobody does here. SAVE
    // has to recognise it beforehand, or the test would hang.
    ASSERT_EQ(::mkfifo("pipe.qes", 0600), 0);
    Run("save pipe");
    EXPECT_EQ(LastError, 24);
    // Checks that the refused saves left no extra file and that the pipe and the folder are still
    // there.
    std::vector<std::string> expected = {"folder.qes", "link.qes", "pipe.qes", "real.qes"};
    EXPECT_EQ(Files(), expected);
}

TEST_F(EstimateFileTest, AFailedWriteKeepsTheOldFileWholeAndTheEstimateModified)
{
    RunAll({"estcomment first", "save keep"});
    const Bytes old = ReadBytes("keep.qes");
    // Makes the estimate far larger than the two records that will fit, and modified, so that the
    // save has both a reason and no chance to finish.
    for (int i = 0; i < 30; ++i) RunAll({"subcomp s" + std::to_string(i)});
    // Files may not grow past two records now: the third record cannot be written.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead, which SAVE can report.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Lowers just the soft limit. The hard limit stays, so an ordinary user may raise the soft one
    // again afterwards.
    small.rlim_cur = 2 * kRecord;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    side.Clear();
    Run("save keep");
    // Kept aside so that the limit and the signal handler are restored before any check runs and
    // writes its output.
    const int16_t error = LastError;
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, 29);
    EXPECT_EQ(Boxes(TShownBox::Error), std::vector<std::string>{" I/O error while writing file.\n"});
    // The file of the first save must still be there byte for byte, so the new contents cannot
    // have been written over it directly.
    EXPECT_EQ(ReadBytes("keep.qes"), old);
    EXPECT_EQ(CurrentEstimate->Modified, 1);
    EXPECT_EQ(Files(), std::vector<std::string>{"keep.qes"});
}

TEST_F(EstimateFileTest, LoadFindsTheNameWithTheExtensionAndRefusesWhatIsNoFile)
{
    SavedTree();
    // The name is found whatever its letters, Tree or tree. With the estimate gone, the successful
    // load further down adds it anew and does not replace one.
    Run("estdelete tree");
    Run("load nosuch");
    EXPECT_EQ(LastError, 24);
    EXPECT_EQ(Boxes(TShownBox::Error).back(), " Can't open file.\n File not found.");
    // Opening a pipe for reading waits for a writer, so LOAD has to refuse it by its kind.
    ASSERT_EQ(::mkfifo("pipe.qes", 0600), 0);
    Run("load pipe.qes");
    EXPECT_EQ(LastError, 24) << "a pipe would never end";
    fs::create_directory("dir.qes");
    Run("load dir");
    EXPECT_EQ(LastError, 24);

    // The lines "Loaded:" and "Wrote:" go to the debug output, which has to be on for both
    // commands below.
    DebugOutputOn = true;
    side.Clear();
    Run("load tree");
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(Estimates(), "Estimate1,Tree*");
    EXPECT_EQ(CurrentEstimate->FileName, "tree");
    const std::string full = FoldFileName(FullFileName("tree.qes"));
    // The length given to WordTail allows for the prefix: "Loaded: " has 8 characters and "Wrote:
    // " has 7, so 8 + 39 and 7 + 40 both come to 47.
    EXPECT_NE(std::find(side.debugLines.begin(), side.debugLines.end(), "Loaded: " + WordTail(full, 39)),
              side.debugLines.end());
    side.Clear();
    Run("save tree");
    EXPECT_NE(std::find(side.debugLines.begin(), side.debugLines.end(), "Wrote: " + WordTail(full, 40)),
              side.debugLines.end());
}

TEST_F(EstimateFileTest, AnotherKindOfFileIsPassedOverQuietlyWhenLoadingQuietly)
{
    std::ofstream("setup.cmd") << "estcreate X\r\n";
    // With this flag off, the same file would bring up the information box saying that it is not a
    // Quorix file. The flag is global, so it is cleared again straight after the command.
    QuietLoad = true;
    Run("load setup.cmd");
    QuietLoad = false;
    EXPECT_EQ(LastError, -1);
    EXPECT_TRUE(side.boxes.empty());
    EXPECT_EQ(Estimates(), "Estimate1*");
}

TEST_F(EstimateFileTest, TheSettingsFileChoosesTheEstimateExtension)
{
    ClearProgramState();
    InstallWindowSide(&side);
    {
        // The stream lives in a block of its own so that the file is written out and closed before
        // InitEngine reads it.
        std::ofstream ini(dir / "cfg" / "quorix.ini");
        ini << "[Extensions]\nEstimate=.estimate\n";
    }
    SetProgramParameters({});
    ASSERT_TRUE(InitEngine());
    RunStartupCommands();
    // The setting is .estimate, but a dot and three letters are what is kept, and SAVE then adds
    // .est.
    EXPECT_EQ(FileExtensions[EstimateExtension], ".est");
    Run("save x");
    EXPECT_EQ(LastError, -1);
    EXPECT_TRUE(fs::exists("x.est"));
    // Gives up the state that was started with these settings and returns to the usual one, with
    // the test's window side in place.
    ResetProgramState();
    InstallWindowSide(&side);
}

TEST_F(EstimateFileTest, AnEstimateFileNamedOnTheCommandLineIsLoadedAndCalculated)
{
    // The size is needed so that a calculation gives an effort above zero, which is checked below.
    RunAll({"dbselect cocomo_85", "estcreate Named", "dbselect cocomo_85", "dsi 10000", "save named"});
    ClearProgramState();
    InstallWindowSide(&side);
    side.Clear();
    // Passes the name without its extension, as it could be typed after the program name; it is
    // resolved in the same way as for LOAD.
    SetProgramParameters({"named"});
    ASSERT_TRUE(InitEngine());
    // Stops here if nothing was loaded, as the checks below read through the pointer.
    ASSERT_NE(CurrentEstimate, nullptr);
    EXPECT_EQ(FixedToStr(CurrentEstimate->Name), "Named");
    EXPECT_EQ(CurrentEstimate->ResultsStale, 0) << "calculated before the window shows";
    EXPECT_GT(CurrentEstimate->EffortByPhase[3][0], 0.0f);
    // The message is evaluated only if the check fails, that is when there is at least one box, so
    // front() is not called on an empty list.
    EXPECT_TRUE(side.boxes.empty()) << side.boxes.front().text;
    ResetProgramState();
    InstallWindowSide(&side);
}

}  // namespace
