// The window parts that estimate and tree commands refill, driven as command
// lines through CommandStuffer with the recording window side.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "command_fixture.h"
#include "core/state.h"
#include "core/window_side.h"

namespace {

// Each line runs through RunScript, which leaves its window calls in side.calls; Refills then
// narrows that record to the calls these tests are about.
class FillIn : public TCommandFixture<> {
protected:
    // The fill-in and caption calls of the recorded calls, in order.
    std::vector<std::string> Refills() const
    {
        std::vector<std::string> out;
        // With position 0, rfind can match only at the start, so this is a prefix test:
        // FillInEstimate and FillInEstimateName both pass, and a call of another kind is dropped
        // without failing a test.
        for (const std::string& c : side.calls)
            if (c.rfind("FillIn", 0) == 0 || c.rfind("ShowEstimateName", 0) == 0) out.push_back(c);
        return out;
    }
};

// The expected refills belong to line alone. A line that asks a question takes its reply from
// answers, as the last row does with false for Cancel.
struct Case {
    std::vector<std::string> setup;
    std::string line;
    std::vector<std::string> refills;
    std::deque<bool> answers = {};
};

TEST_F(FillIn, CommandsRefillWhatTheyChanged)
{
    const std::vector<std::string> both = {"FillInEstimate", "FillInComponent"};
    // Order counts: estcreate refills the component before the estimate, and estcopy does the
    // reverse.
    const std::vector<Case> cases = {
        {{}, "estcreate E2", {"ShowEstimateName(E2)", "FillInComponent", "FillInEstimate"}},
        {{}, "estcopy E2", {"ShowEstimateName(E2)", "FillInEstimate", "FillInComponent"}},
        {{"estcreate E2"}, "estdelete E2", both},
        {{"estcreate E2"}, "estselect estimate1", both},
        {{}, "estname P", {"FillInEstimateName"}},
        // A refused name puts the shown one back.
        {{"estcreate E2"}, "estname estimate1", {"FillInEstimateName"}},
        {{}, "estid ab", {"FillInEstimateID"}},
        {{}, "estcomment x", {"FillInEstimateComment"}},
        {{}, "dbselect cocomo_85", both},
        {{}, "dbdelete ada_87", both},
        {{"subcomp A"}, "goto .t", {"FillInComponent"}},
        {{"subcomp A"}, "goto .u", {"FillInComponent"}},
        {{"subcomp A", "goto .t"}, "component A", {"FillInComponent"}},
        {{"subcomp A"}, "component B", {"FillInComponent"}},
        {{}, "subcomponent A", {"FillInComponent"}},
        {{"subcomp A", "comp B"}, "copy A", {"FillInComponent"}},
        {{"subcomp A", "comp B"}, "delete A", {"FillInComponent"}},
        {{"subcomp A", "comp B"}, "move A", {"FillInComponent"}},
        {{"subcomp A"}, "rename B", {"FillInComponentName"}},
        {{"subcomp A", "comp B"}, "rename A", {"FillInComponentName"}},
        {{}, "id ab", {"FillInComponentID"}},
        {{}, "comment x", {"FillInComponentComment"}},
        // Errors and a Cancel refill nothing.
        {{}, "goto nosuch", {}},
        {{}, "estselect nosuch", {}},
        {{"comment x"}, "comment", {}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Refills of the setup must not be counted: estcreate E2 as a setup would add
        // ShowEstimateName(E2), yet the estdelete row expects only the two calls in both.
        RunScript(c.setup, [] {}, c.answers, {c.line});
        EXPECT_EQ(Refills(), c.refills);
    }
}

}  // namespace
