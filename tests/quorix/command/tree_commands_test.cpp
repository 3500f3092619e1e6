// Component tree commands driven as command lines through CommandStuffer,
// with the recording window side: each script's outcome, the boxes it showed,
// the resulting tree and the estimate's flags.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "command/keywords.h"
#include "command_fixture.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"

namespace {

std::string NameOf(const TComponentNode* c)
{
    return FixedToStr(c->Name);
}

// Links, levels and names as every command must leave them.
void ExpectSoundTree()
{
    // Called after a command, whatever its outcome, since a refused command must leave a sound
    // tree too.
    const TComponentNode* root = CurrentEstimate->Root;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Links.Parent, nullptr);
    EXPECT_EQ(root->Links.NextSibling, nullptr);
    EXPECT_EQ(root->Links.PreviousSibling, nullptr);
    bool currentFound = false;
    std::set<std::string> names;
    // Held in a std::function so that it can call itself. Each call runs along one row of siblings
    // and goes one level deeper for each component's subcomponents.
    std::function<void(const TComponentNode*, int)> walk = [&](const TComponentNode* c, int depth) {
        const TComponentNode* previous = nullptr;
        for (; c; previous = c, c = c->Links.NextSibling) {
            EXPECT_EQ(c->Level, depth) << NameOf(c);
            // Checks the backward links against the forward walk: a command that unhooks or
            // inserts a component but updates one direction only fails here.
            EXPECT_EQ(c->Links.PreviousSibling, previous) << NameOf(c);
            if (c == CurrentEstimate->Current) currentFound = true;
            // Names are compared in lower case because the commands find them in any case: "A" and
            // "a" in one tree would be ambiguous.
            std::string folded = NameOf(c);
            for (char& ch : folded) ch = LowerLetter(ch);
            EXPECT_TRUE(names.insert(folded).second) << "name twice: " << NameOf(c);
            // Parent links are checked from the parent's side, for each subcomponent in the row
            // and not just the first.
            for (const TComponentNode* s = c->Links.FirstSubcomponent; s; s = s->Links.NextSibling)
                EXPECT_EQ(s->Links.Parent, c) << NameOf(s);
            walk(c->Links.FirstSubcomponent, depth + 1);
        }
    };
    walk(root, 1);
    EXPECT_TRUE(currentFound) << "the current component is not in the tree";
}

// Uses the commands' own lookup, so any case matches. An unknown name is recorded as a failure,
// and the null pointer is still returned.
TComponentNode* Node(const char* name)
{
    TComponentNode* c = FindComponentNode(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Sets each of the inputs that HasOwnSize looks at, so a command that forgets to clear one of them
// is noticed. The two functions have to be kept in step.
void GiveOwnSize(TComponentNode* c)
{
    c->EnteredDsi = 1000;
    c->Adaptation.InUse = 1;
    c->Adaptation.Adsi = 200;
    c->Adaptation.Ndsi = 300;
    c->FunctionPoints.InUse = 1;
    c->FunctionPoints.Counts[2][1] = 7;
}

// True as soon as a single size input is left, including any one of the function point counts.
bool HasOwnSize(const TComponentNode* c)
{
    bool counts = false;
    for (const auto& row : c->FunctionPoints.Counts)
        for (int16_t n : row) counts = counts || n != 0;
    return c->EnteredDsi || c->Adaptation.InUse || c->Adaptation.Adsi || c->Adaptation.Ndsi ||
           c->FunctionPoints.InUse || counts;
}

class TreeCommands : public TCommandFixture<> {
protected:
    // The base class has to set up first, because the command below already needs a working
    // estimate.
    void SetUp() override
    {
        TCommandFixture::SetUp();
        // Keep results stale so that the flags the commands set stay visible.
        Run("set auto off");
    }

    // Used between preparation and the commands under test, since the preparing commands set these
    // flags themselves.
    void ClearFlags()
    {
        CurrentEstimate->Modified = 0;
        CurrentEstimate->ResultsStale = 0;
    }
};

// Box texts begin with a blank, which is part of what is compared.
const std::string kQuestionDeleteSubtree = " Component has subcomponents -- OK to delete?";

// Builds the text of an error box: a blank before each line and a line break after the first, even
// when there is no second. "Invalid ID." becomes " Invalid ID." followed by the break.
std::string Error(const char* first, const char* second = "")
{
    return std::string(" ") + first + "\n" + (*second ? std::string(" ") + second : std::string());
}

struct Script {
    const char* title;
    std::vector<std::string> setup;     // must succeed
    std::vector<std::string> lines;     // under test, flags cleared before
    // -1 means that the command succeeded.
    int16_t error;                      // LastError after the last line
    std::vector<std::string> boxes;     // shown while the lines ran
    // Braces hold subcomponents, commas separate siblings and the asterisk marks the current
    // component: "Component1{A{B*},C}" has A and C under the top and the current B under A.
    std::string tree;                   // afterwards
    bool modified;
    bool stale;
    // Last and with a default, so that only rows with a Cancel need to give it; false is Cancel.
    std::deque<bool> answers = {};      // answers to the questions, OK when empty
};

TEST_F(TreeCommands, ScriptsGiveTheirOutcomeBoxesTreeAndFlags)
{
    // Some results depend on where a command attaches. COMPONENT appends after the last sibling,
    // so D follows C although B is current. MOVE hangs the tree under the current component as its
    // last subcomponent: with A current and holding B and C, "move b" gives C,B. After deleting a
    // tree that held the current component, its parent becomes current, and deleting the top
    // leaves a new default one.
    const std::vector<Script> scripts = {
        // Adding and going to components.
        {"subcomponents nest", {}, {"subcomp A", "subcomp B"}, -1, {}, "Component1{A{B*}}", true, true},
        {"component adds a sibling after the last one", {"subcomp A", "subcomp B", "goto A", "subcomp C", "goto B"},
         {"component D"}, -1, {}, "Component1{A{B,C,D*}}", true, true},
        {"component at the top is refused", {}, {"component X"}, 9,
         {Error("Can't create a second component at the top", "level.")}, "Component1*", false, false},
        {"component of an existing name only goes there", {"subcomp A", "subcomp B", "goto .t", "subcomp C"},
         {"component b"}, -1, {}, "Component1{A{B*},C}", false, false},
        {"subcomponent of an existing name only goes there", {"subcomp A", "subcomp B", "goto .t"},
         {"subcomp A"}, -1, {}, "Component1{A*{B}}", false, false},
        {"an invalid name", {}, {"subcomp 1abc"}, 7, {Error("Invalid component name.")}, "Component1*", false,
         false},
        {"a relative reference after COMPONENT", {"subcomp A", "subcomp B"}, {"comp .u"}, -1, {},
         "Component1{A*{B}}", false, false},

        // GOTO and relative references.
        {"goto .u on the top", {}, {"goto .u"}, 38, {Error("Specified component doesn't exist.")},
         "Component1*", false, false},
        {"goto .d on a leaf", {"subcomp A"}, {"goto .d"}, 38, {Error("Specified component doesn't exist.")},
         "Component1{A*}", false, false},
        {"goto .n on the last sibling", {"subcomp A", "comp B"}, {"goto .n"}, 38,
         {Error("Specified component doesn't exist.")}, "Component1{A,B*}", false, false},
        {"goto .p on the first sibling", {"subcomp A", "comp B", "goto A"}, {"goto .p"}, 38,
         {Error("Specified component doesn't exist.")}, "Component1{A*,B}", false, false},
        {"goto .n .p .t .d .c in either case", {"subcomp A", "comp B", "subcomp C", "goto A"},
         {"goto .N", "goto .d", "goto .u", "goto .P", "goto .T", "goto .c"}, -1, {}, "Component1*{A,B{C}}", false,
         false},
        {"goto .x", {}, {"goto .x"}, 7, {Error("Invalid component name.")}, "Component1*", false, false},
        {"goto .cc", {}, {"goto .cc"}, 7, {Error("Invalid component name.")}, "Component1*", false, false},
        {"goto 1abc", {}, {"goto 1abc"}, 7, {Error("Invalid component name.")}, "Component1*", false, false},
        {"goto an unknown name", {}, {"goto nosuch"}, 8, {Error("Can't find component with specified name.")},
         "Component1*", false, false},
        {"goto finds names in any case", {"subcomp alpha", "goto .t"}, {"goto ALPHA"}, -1, {},
         "Component1{alpha*}", false, false},
        {"goto with two arguments", {"subcomp A"}, {"goto .u x"}, 12, {Error("Too many arguments.")},
         "Component1{A*}", false, false},

        // MOVE.
        {"move of a tree holding the current component", {"subcomp A", "subcomp B"}, {"move A"}, 34,
         {Error("Can't move tree containing current component.")}, "Component1{A{B*}}", false, false},
        {"move of the current component", {"subcomp A"}, {"move A"}, 34,
         {Error("Can't move tree containing current component.")}, "Component1{A*}", false, false},
        {"move of the top component", {"subcomp A"}, {"move Component1"}, 34,
         {Error("Can't move tree containing current component.")}, "Component1{A*}", false, false},
        {"move re-hangs a subtree and renumbers it",
         {"subcomp A", "subcomp A1", "subcomp A2", "goto .t", "subcomp B"}, {"move A"}, -1, {},
         "Component1{B*{A{A1{A2}}}}", true, true},
        {"move of a subcomponent sends it to the end", {"subcomp A", "subcomp B", "comp C", "goto A"},
         {"move b"}, -1, {}, "Component1{A*{C,B}}", true, true},
        {"move of an unknown name", {"subcomp A"}, {"move Z"}, 8,
         {Error("Can't find component with specified name.")}, "Component1{A*}", false, false},

        // DELETE.
        {"delete of a leaf that is not current", {"subcomp A", "comp B"}, {"delete A"}, -1, {},
         "Component1{B*}", true, true},
        {"delete of a tree holding the current component", {"subcomp A", "subcomp B", "subcomp C"},
         {"delete A"}, -1, {kQuestionDeleteSubtree}, "Component1*", true, true},
        {"delete of a first subcomponent keeps its siblings", {"subcomp A", "comp B", "comp C"}, {"delete A"},
         -1, {}, "Component1{B,C*}", true, true},
        {"delete of a middle subcomponent", {"subcomp A", "comp B", "comp C"}, {"delete b"}, -1, {},
         "Component1{A,C*}", true, true},
        {"delete answered Cancel", {"subcomp A", "subcomp B"}, {"delete A"}, -1, {kQuestionDeleteSubtree},
         "Component1{A{B*}}", false, false, {false}},
        {"delete of the top component leaves a fresh top", {"subcomp A", "subcomp B"}, {"delete component1"}, -1,
         {kQuestionDeleteSubtree}, "Component1*", true, true},
        {"delete of an invalid name", {}, {"delete _x"}, 7, {Error("Invalid component name.")}, "Component1*",
         false, false},

        // RENAME, ID, COMMENT set only Modified.
        {"rename", {"subcomp A"}, {"rename Alpha"}, -1, {}, "Component1{Alpha*}", true, false},
        {"rename to its own name in another case", {"subcomp A"}, {"rename a"}, -1, {}, "Component1{a*}", true,
         false},
        {"rename to another's name in another case", {"subcomp A", "comp B"}, {"rename a"}, 13,
         {Error("Component name already defined.")}, "Component1{A,B*}", false, false},
        {"rename to an invalid name", {"subcomp A"}, {"rename a%b"}, 7, {Error("Invalid component name.")},
         "Component1{A*}", false, false},
        {"id", {}, {"id ab"}, -1, {}, "Component1*", true, false},
        {"id of five characters", {}, {"id abcde"}, 3, {Error("Invalid ID.")}, "Component1*", false, false},
        {"id alone answered OK", {"id abcd"}, {"id"}, -1, {" OK to delete current component's ID?"},
         "Component1*", true, false},
        {"id alone answered Cancel", {"id abcd"}, {"id"}, -1, {" OK to delete current component's ID?"},
         "Component1*", false, false, {false}},
        {"comment", {}, {"comment some  text (kept)"}, -1, {}, "Component1*", true, false},
        {"comment alone answered Cancel", {"comment old"}, {"comment"}, -1,
         {" OK to delete current component's comment?"}, "Component1*", false, false, {false}},
        {"comment and one blank clears without a question", {"comment old"}, {"comment "}, -1, {},
         "Component1*", true, false},

        // COPY sets both flags, even onto itself.
        {"copy onto itself", {"subcomp A"}, {"copy a"}, -1, {}, "Component1{A*}", true, true},
        {"copy of an unknown name", {}, {"copy nosuch"}, 8, {Error("Can't find component with specified name.")},
         "Component1*", false, false},
    };

    for (const Script& s : scripts) {
        SCOPED_TRACE(s.title);
        // The flags are cleared after the setup lines and before those under test, so what is read
        // afterwards comes from the tested commands alone.
        RunScript(s.setup, [&] { ClearFlags(); }, s.answers, s.lines);
        // LastError reflects the last line only, so a row with several lines checks the earlier
        // ones through the boxes and the tree.
        EXPECT_EQ(LastError, s.error);
        EXPECT_EQ(BoxTexts(), s.boxes);
        EXPECT_EQ(RenderTree(), s.tree);
        EXPECT_EQ(CurrentEstimate->Modified != 0, s.modified);
        EXPECT_EQ(CurrentEstimate->ResultsStale != 0, s.stale);
        // Run for refused commands as well, since the drawn tree does not show levels or backward
        // links.
        ExpectSoundTree();
    }
}

TEST_F(TreeCommands, TextsAreStoredAsTyped)
{
    Run("comment some  text (kept)");
    // The typed text has 17 characters, with its double blank kept, and the rest of the fixed
    // field must be blank.
    EXPECT_EQ(std::string(CurrentEstimate->Current->Comment, kCommentLength),
              "some  text (kept)" + std::string(kCommentLength - 17, ' '));
    // A shorter comment leaves nothing of the longer one behind; so does the
    // shortest abbreviation.
    Run("comm x");
    EXPECT_EQ(std::string(CurrentEstimate->Current->Comment, kCommentLength), "x" + std::string(78, ' '));
    // Leading blanks are skipped, and the one blank after the word counts as an empty text, which
    // clears the comment without asking.
    Run("  comment ");
    EXPECT_EQ(std::string(CurrentEstimate->Current->Comment, kCommentLength), std::string(79, ' '));

    Run("id ab");
    EXPECT_EQ(std::string(CurrentEstimate->Current->ID, kIdLength), "ab  ");
    Run("id a(b");
    EXPECT_EQ(std::string(CurrentEstimate->Current->ID, kIdLength), "a(b ");
    // ID without an argument asks before clearing, so an answer has to be ready before the command
    // runs.
    side.answers = {true};
    Run("id");
    EXPECT_EQ(std::string(CurrentEstimate->Current->ID, kIdLength), "    ");

    Run("rename Main-part.1");
    EXPECT_EQ(std::string(CurrentEstimate->Current->Name, kNameLength), "Main-part.1 ");
    // Twelve characters fill the name field with no blank left; the thirteenth, tried next, is
    // refused as an invalid name and not cut.
    Run("rename ABCDEFGHIJKL");
    EXPECT_EQ(std::string(CurrentEstimate->Current->Name, kNameLength), "ABCDEFGHIJKL");
    Run("rename ABCDEFGHIJKLM");
    EXPECT_EQ(LastError, 7);
}

TEST_F(TreeCommands, ComponentsGetTheLastIncrementBelowTheirParent)
{
    // Increments set by command: the store keeps up with them.
    RunAll({"subcomp P", "subcomp L1", "comp L2", "comp L3", "goto L1", "increment 1", "goto L2", "increment 3",
            "goto L3", "increment 2"});
    // The siblings have increments 1, 3 and 2 and the last of them is current, so the expected 3
    // is the highest and not that of the neighbour.
    Run("comp L4");
    EXPECT_EQ(Node("L4")->Increment, 3);
    // A first subcomponent takes its parent's own increment.
    Run("increment 5");
    // L4 has no subcomponents yet, so its own increment, just set to 5, is what the new one takes.
    Run("subcomp L4a");
    EXPECT_EQ(Node("L4a")->Increment, 5);
    // A further one the highest among the parent's leaves.
    Run("increment 7");
    Run("goto L4");
    // L4 still has 5 itself, but its subcomponent L4a was raised to 7, and that value wins.
    Run("subcomp L4b");
    EXPECT_EQ(Node("L4b")->Increment, 7);
    ExpectSoundTree();
}

TEST_F(TreeCommands, GivingAComponentSubcomponentsClearsItsOwnSize)
{
    // SUBCOMPONENT clears the new parent's size inputs.
    GiveOwnSize(CurrentEstimate->Root);
    // The top can have no sibling, so this fails with error 9, and the size given just before must
    // survive it.
    Run("component X");
    EXPECT_EQ(LastError, 9);
    EXPECT_TRUE(HasOwnSize(CurrentEstimate->Root)) << "a refused command changes nothing";
    // The top now gets its size from below, so its own inputs have to go; otherwise the same code
    // could be counted twice.
    Run("subcomp X");
    EXPECT_EQ(LastError, -1);
    EXPECT_FALSE(HasOwnSize(CurrentEstimate->Root));

    // MOVE clears the size of the component that receives the subtree.
    RunAll({"goto .t", "subcomp Y"});
    // Y is current and about to receive X. Both are given a size, to tell the receiver, which is
    // cleared, from the moved component, which is not.
    GiveOwnSize(Node("Y"));
    GiveOwnSize(Node("X"));
    Run("move X");
    EXPECT_EQ(LastError, -1);
    EXPECT_FALSE(HasOwnSize(Node("Y")));
    EXPECT_TRUE(HasOwnSize(Node("X"))) << "the moved subtree keeps its settings";

    // COPY onto a component with subcomponents keeps the size cleared.
    RunAll({"goto .t", "subcomp Z"});
    // Z has a size worth copying, but Y already holds X, so the copy must not bring that size into
    // Y.
    GiveOwnSize(Node("Z"));
    Run("goto Y");
    Run("copy Z");
    EXPECT_FALSE(HasOwnSize(Node("Y")));
}

TEST_F(TreeCommands, CopyTakesEverySettingButIdentityAndSced)
{
    RunAll({"subcomp Src", "id SRC", "comment source", "goto .t", "subcomp Dst", "id DST", "comment target",
            "subcomp Child"});
    // Both pointers are used again after the copy: COPY fills the existing component and does not
    // replace it.
    TComponentNode* src = Node("Src");
    TComponentNode* dst = Node("Dst");
    // The settings are written straight into the component, each different from what the target
    // holds, so that a field left out of the copy shows.
    src->Increment = 4;
    src->Breakage = {0, 25};
    src->DriverSettings.DevelopmentInherit[kSlotACAP] = 0;
    src->DriverSettings.DevelopmentRating[kSlotACAP] = 5;
    src->DriverSettings.DevelopmentInherit[kSlotSCED] = 0;
    src->DriverSettings.DevelopmentRating[kSlotSCED] = 1;
    src->DriverSettings.MaintenanceMultiplier[kSlotSCED] = 1.5f;
    src->NominalEffort = 12.5f;
    src->EnteredDsi = 4000;
    // A copy by value taken before the command, to compare the SCED settings with later.
    const TDriverSettings dstDrivers = dst->DriverSettings;

    Run("goto Dst");
    Run("copy src");
    ASSERT_EQ(LastError, -1);
    // Name, ID, comment, level and links make up the target's identity and stay as they were.
    EXPECT_EQ(NameOf(dst), "Dst");
    EXPECT_EQ(std::string(dst->ID, 4), "DST ");
    EXPECT_EQ(std::string(dst->Comment, 6), "target");
    EXPECT_EQ(dst->Level, 2);
    EXPECT_EQ(NameOf(dst->Links.FirstSubcomponent), "Child");
    EXPECT_EQ(dst->Increment, 4);
    EXPECT_EQ(dst->Breakage.Value, 25);
    EXPECT_EQ(dst->DriverSettings.DevelopmentInherit[kSlotACAP], 0);
    EXPECT_EQ(dst->DriverSettings.DevelopmentRating[kSlotACAP], 5);
    EXPECT_EQ(dst->NominalEffort, 12.5f) << "results are copied too";
    // The SCED slot keeps the target's own values in each of the arrays changed above, while its
    // neighbours in the same arrays are copied.
    EXPECT_EQ(dst->DriverSettings.DevelopmentInherit[kSlotSCED], dstDrivers.DevelopmentInherit[kSlotSCED]);
    EXPECT_EQ(dst->DriverSettings.DevelopmentRating[kSlotSCED], dstDrivers.DevelopmentRating[kSlotSCED]);
    EXPECT_EQ(dst->DriverSettings.MaintenanceMultiplier[kSlotSCED],
              dstDrivers.MaintenanceMultiplier[kSlotSCED]);
    // The source's entered size of 4000 is not taken over, because the target has Child below it.
    EXPECT_FALSE(HasOwnSize(dst)) << "it has a subcomponent";
    ExpectSoundTree();

    // Onto the top component an inherited maintenance setting becomes "=".
    Run("goto .t");
    Run("copy src");
    TComponentNode* top = CurrentEstimate->Root;
    EXPECT_EQ(NameOf(top), "Component1");
    for (int k = 0; k < kDriverSlotCount; ++k) {
        // Skipped because the copy leaves this slot alone on the top component as well.
        if (k == kSlotSCED) continue;
        // The top has no parent to inherit from, so an inherited maintenance setting is turned
        // into "same as development".
        EXPECT_EQ(top->DriverSettings.MaintenanceInherit[k], 0) << k;
        EXPECT_EQ(top->DriverSettings.MaintenanceSameAsDevelopment[k], 1) << k;
    }
    EXPECT_EQ(top->DriverSettings.DevelopmentRating[kSlotACAP], 5);
}

TEST_F(TreeCommands, DeletingTheTopGivesADefaultTopComponent)
{
    // The top gets its own name and ID first, so that the checks can tell a fresh component from
    // the old one stripped of its subcomponents.
    RunAll({"subcomp A", "id AAAA", "subcomp B", "goto .t", "rename Main", "id TOP"});
    side.answers = {true};
    // Typed in another case than the name given, and asked about because subcomponents exist.
    Run("delete main");
    EXPECT_EQ(LastError, -1);
    const TComponentNode* top = CurrentEstimate->Root;
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(RenderTree(), "Component1*");
    EXPECT_EQ(std::string(top->ID, 4), "    ");
    EXPECT_EQ(top->Level, 1);
    // A new top starts with maintenance equal to development, the same state that a copy onto the
    // top has to reach.
    EXPECT_EQ(top->DriverSettings.MaintenanceSameAsDevelopment[kSlotACAP], 1);
}

TEST_F(TreeCommands, NoComponentBeyondTheLimit)
{
    // Hang 9998 leaves under the top directly: adding them by command would
    // count the tree at every step.
    TComponentNode* top = CurrentEstimate->Root;
    TComponentNode* last = nullptr;
    // Together with the top this makes one less than the limit, so a single further component is
    // still allowed.
    for (int i = 0; i < kMaxComponents - 2; ++i) {
        TComponentNode* node = nullptr;
        bool ok = false;
        NewComponentNode(node, ok);
        ASSERT_TRUE(ok);
        // The names must differ, since the commands look components up by name. StrToFixed takes
        // the highest index, hence the length less one.
        StrToFixed("n" + std::to_string(i), kNameLength - 1, node->Name);
        node->Level = 2;
        node->Links.Parent = top;
        // Both directions are linked by hand, since no command does it here; the first leaf hangs
        // from the parent, and each later one from the leaf before it.
        if (last) {
            last->Links.NextSibling = node;
            node->Links.PreviousSibling = last;
        } else {
            top->Links.FirstSubcomponent = node;
        }
        last = node;
    }
    Run("goto n5");
    Run("comp Last");  // the 10000th
    EXPECT_EQ(LastError, -1);
    // The successful command just before set the flags, so they are cleared along with the boxes
    // to show that the refused one leaves neither flag nor a new current component behind.
    ClearFlags();
    side.Clear();
    Run("comp Over");
    EXPECT_EQ(LastError, 37);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Error("Out of Windows resources -- command aborted")});
    EXPECT_EQ(FindComponentNode("Over"), nullptr);
    EXPECT_EQ(NameOf(CurrentEstimate->Current), "Last");
    EXPECT_FALSE(CurrentEstimate->Modified);
    // The limit applies to both ways of adding a component.
    Run("subcomp Over");
    EXPECT_EQ(LastError, 37);
    // A copy of a full estimate would pass the limit while the source is current.
    Run("estcopy Copy");
    // The copy would need as many components again as the full estimate holds. It is refused with
    // the same error, and no second estimate is left in the list.
    EXPECT_EQ(LastError, 37);
    EXPECT_EQ(EstimateList->Next, nullptr);
    EXPECT_EQ(NameOf(CurrentEstimate->Current), "Last");
}

TEST_F(TreeCommands, AFailedAllocationChangesNothing)
{
    RunAll({"subcomp A"});
    ClearFlags();
    // Set just before the command and reset right after it, so the setup and the checks are not
    // affected.
    FailAllocationAfter(1);
    Run("subcomp B");
    FailAllocationAfter(0);
    // A failed allocation reports the same error as the limit on components.
    EXPECT_EQ(LastError, 37);
    EXPECT_EQ(RenderTree(), "Component1{A*}");
    EXPECT_FALSE(CurrentEstimate->Modified);
    // The new component is needed before anything is linked or flagged, so a failure there must
    // leave both flags clear.
    EXPECT_FALSE(CurrentEstimate->ResultsStale);
}

TEST_F(TreeCommands, QuestionsAreAnsweredOkWhileACommandFilePlays)
{
    RunAll({"subcomp A", "subcomp B", "goto .t"});
    // While a command file plays, a question counts as answered OK and no box appears. The flag is
    // global, so it is reset before the checks.
    CommandFileActive = true;
    Run("delete A");
    CommandFileActive = false;
    EXPECT_EQ(LastError, -1);
    EXPECT_TRUE(side.boxes.empty());
    EXPECT_EQ(RenderTree(), "Component1*");
}

// The same commands as a user types them, through the headless driver.
TEST(TreeAndEstimateScripts, ThroughTheHeadlessDriver)
{
    // The folder of the built driver comes from the build as a macro.
    const std::filesystem::path driver = std::filesystem::path(QX_BIN_DIR) / "quorix-headless";
    ASSERT_TRUE(std::filesystem::exists(driver)) << "build quorix-headless first";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qxt" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct DriverScript {
        const char* title;
        const char* lines;
        const char* output;
    };
    // The driver echoes each command and prints a box's line break as the two characters \n.
    // Questions are printed and answered OK, so each one is followed by OK. In the first script
    // the top is renamed to "a", so "comp a" goes back there from C, and "rename c" then fails
    // because C still exists.
    const DriverScript scripts[] = {
        {"tree commands",
         "subcomp A\nsubcomp B\nmove A\ngoto .u\ngoto .u\ngoto .u\ncomponent X\ngoto .x\ngoto nosuch\n"
         "delete A\nid abcde\nrename a\nsubcomp C\ncomp a\nrename c\nid\ncomment\n",
         "> subcomp A\nOK\n> subcomp B\nOK\n"
         "> move A\nerror:  Can't move tree containing current component.\\n\nerror 34\n"
         "> goto .u\nOK\n> goto .u\nOK\n"
         "> goto .u\nerror:  Specified component doesn't exist.\\n\nerror 38\n"
         "> component X\nerror:  Can't create a second component at the top\\n level.\nerror 9\n"
         "> goto .x\nerror:  Invalid component name.\\n\nerror 7\n"
         "> goto nosuch\nerror:  Can't find component with specified name.\\n\nerror 8\n"
         "> delete A\nquestion:  Component has subcomponents -- OK to delete?\nOK\n"
         "> id abcde\nerror:  Invalid ID.\\n\nerror 3\n"
         "> rename a\nOK\n> subcomp C\nOK\n> comp a\nOK\n"
         "> rename c\nerror:  Component name already defined.\\n\nerror 13\n"
         "> id\nquestion:  OK to delete current component's ID?\nOK\n"
         "> comment\nquestion:  OK to delete current component's comment?\nOK\n"},
        {"estimate and model commands",
         "estcreate E2\nestcreate e2\nestselect nosuch\nestselect abcdefghijklm\nestname estimate1\n"
         "estdelete E2\ndbdelete cocomo_ii.97\ndbselect nosuch\ndbselect 85\ndbload nosuch.mdl\n"
         "estid\nestcomment\nestdelete estimate1\n",
         "> estcreate E2\nOK\n"
         "> estcreate e2\nerror:  Estimate name already defined.\\n\nerror 5\n"
         "> estselect nosuch\nerror:  Can't find estimate with specified name.\\n\nerror 6\n"
         "> estselect abcdefghijklm\nerror:  Invalid estimate name.\\n\nerror 4\n"
         "> estname estimate1\nerror:  Estimate name already defined.\\n\nerror 5\n"
         "> estdelete E2\nquestion:  Estimate modified but not saved -- OK to delete?\nOK\n"
         "> dbdelete cocomo_ii.97\nerror:  Can't delete the model because it is in use\\n"
         " by an estimate.  Check the \"Names\" report.\nerror 63\n"
         "> dbselect nosuch\nerror:  Can't find model with specified name.\\n\nerror 65\n"
         "> dbselect 85\nerror:  Invalid model name.\\n\nerror 64\n"
         "> dbload nosuch.mdl\nerror:  Can't open file.\\n File not found.\nerror 24\n"
         "> estid\nquestion:  OK to delete current estimate's ID?\nOK\n"
         "> estcomment\nquestion:  OK to delete current estimate's comment?\nOK\n"
         "> estdelete estimate1\nquestion:  Estimate modified but not saved -- OK to delete?\nOK\n"},
    };
    for (const DriverScript& s : scripts) {
        SCOPED_TRACE(s.title);
        // The temporary stream is closed at the end of the statement, so the script is complete
        // before the driver starts. Binary keeps the line ends as written.
        std::ofstream(dir / "script.cmd", std::ios::binary) << s.lines;
        // The paths are quoted so that blanks in them do not split the command. Error output is
        // joined to the normal output, so a stray message would show in the comparison.
        const std::string command = "cd '" + dir.string() + "' && '" + driver.string() +
                                    "' script.cmd > out.txt 2>&1";
        // The driver ends with 0 even though some commands in the scripts fail; those failures are
        // judged by the output alone.
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(dir / "out.txt", std::ios::binary);
        std::stringstream out;
        out << in.rdbuf();
        EXPECT_EQ(out.str(), s.output);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
