// Estimate and model commands driven as command lines through CommandStuffer,
// with the recording window side.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <unistd.h>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "command/keywords.h"
#include "command/modelfile.h"
#include "command_fixture.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"

namespace {

// The name, ID and comment fields are padded with blanks and carry no length, so the caller passes
// the field's full width. A larger n would read past the field.
std::string Trim(const char* field, int n)
{
    return StripTrailingBlanks(std::string(field, static_cast<std::size_t>(n)));
}

// "Estimate1,E2*": the estimate list in order, "*" after the current one.
std::string RenderEstimates()
{
    // Walks the list in its own order, so a test string checks order, names and the current
    // estimate together. The comma is added before each name except the first.
    std::string out;
    for (const TEstimate* e = EstimateList; e; e = e->Next) {
        if (!out.empty()) out += ",";
        out += Trim(e->Name, kNameLength);
        if (e == CurrentEstimate) out += "*";
    }
    return out;
}

// Same form as the estimate list, but the star marks the default model, which need not be the one
// the current estimate uses.
std::string RenderModels()
{
    std::string out;
    for (const TCalcModel* m = ModelList; m; m = m->Next) {
        if (!out.empty()) out += ",";
        out += Trim(m->Name, kModelNameLength);
        if (m == DefaultModel) out += "*";
    }
    return out;
}

// Builds the expected text of an error box. Each line starts with a blank, and the newline is
// there even when no second line follows, so Error("Invalid ID.") gives a blank, the words and a
// newline.
std::string Error(const char* first, const char* second = "")
{
    return std::string(" ") + first + "\n" + (*second ? std::string(" ") + second : std::string());
}

// Question boxes have the leading blank but no newline at the end, so this text cannot be built
// with Error.
const std::string kQuestionDeleteEstimate = " Estimate modified but not saved -- OK to delete?";

// Adds a private directory for model files to the command fixture. The process number in its name
// keeps test programs that run at the same time apart.
class EstimateCommands : public TCommandFixture<> {
protected:
    void SetUp() override
    {
        // The base part has to come first, since the Run call below works on the state it
        // prepares.
        TCommandFixture::SetUp();
        Run("set auto off");
        // Short: the file names must fit a command line.
        dir = std::filesystem::temp_directory_path() / ("qxe" + std::to_string(::getpid()));
        // A process number can be used again, so files left by an earlier run are removed before
        // the directory is created.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        TCommandFixture::TearDown();
        std::filesystem::remove_all(dir);
    }

    // Clears the flags of all loaded estimates and not just the current one, because a script may
    // select another estimate and then check its flags.
    void ClearFlags()
    {
        for (TEstimate* e = EstimateList; e; e = e->Next) {
            e->Modified = 0;
            e->ResultsStale = 0;
        }
    }
    std::string WriteModel(const std::string& builtIn, const std::string& newName, const std::string& file)
    {
        // Works on a copy, so the model in the list keeps its name. The built-in name must exist,
        // as the result of the lookup is dereferenced unchecked.
        TCalcModel m = *FindCalcModel(builtIn);
        StrToFixed(newName, kModelNameLength - 1, m.Name);
        const std::string path = (dir / file).string();
        EXPECT_TRUE(WriteCalcModelFile(m, path));
        return path;
    }

    std::filesystem::path dir;
};

// One scenario in two stages: setup runs first and its flags are cleared, then lines run and are
// judged. This lets estselect expect unmodified estimates although the setup has just created
// some.
struct Script {
    const char* title;
    std::vector<std::string> setup;
    std::vector<std::string> lines;
    int16_t error;
    std::vector<std::string> boxes;
    std::string estimates;            // the list afterwards, "*" the current one
    bool modified;                    // flags of the current estimate afterwards
    bool stale;
    // Answers for the question boxes in order, false meaning Cancel. Rows that leave it empty
    // expect the outcome of OK, as the one titled estid alone answered OK shows.
    std::deque<bool> answers = {};
};

TEST_F(EstimateCommands, ScriptsGiveTheirOutcomeBoxesAndEstimates)
{
    // Names are matched without regard to case, but a new spelling is stored, so estname ESTIMATE1
    // is a rename and no duplicate. Names have at most 12 characters: the 13 letters given to
    // estselect make it invalid, error 4, before any search could give 6. Deleting the current
    // first estimate makes the next one current. Name, ID and comment changes raise only Modified;
    // a new estimate or model also makes the results stale.
    const std::vector<Script> scripts = {
        {"estcreate", {}, {"estcreate E2"}, -1, {}, "Estimate1,E2*", true, true},
        {"estcreate of a loaded name in another case", {"estcreate E2"}, {"estcreate e2"}, 5,
         {Error("Estimate name already defined.")}, "Estimate1,E2*", false, false},
        {"estcreate of an invalid name", {}, {"estcreate 2x"}, 4, {Error("Invalid estimate name.")}, "Estimate1*",
         false, false},
        {"estcreate with two names", {}, {"estcreate a b"}, 12, {Error("Too many arguments.")}, "Estimate1*", false,
         false},
        {"estcreate alone does nothing", {}, {"estcreate"}, -1, {}, "Estimate1*", false, false},

        {"estselect keeps the flags", {"estcreate E2", "estcreate E3"}, {"estselect estimate1"}, -1, {},
         "Estimate1*,E2,E3", false, false},
        {"estselect of a long word", {}, {"estselect abcdefghijklm"}, 4, {Error("Invalid estimate name.")},
         "Estimate1*", false, false},
        {"estselect of an unknown name", {}, {"estselect nosuch"}, 6,
         {Error("Can't find estimate with specified name.")}, "Estimate1*", false, false},

        {"estdelete of a modified estimate asks", {"estcreate E2"}, {"estcomment x", "estdelete E2"}, -1,
         {kQuestionDeleteEstimate}, "Estimate1*", false, false},
        {"estdelete of a new estimate asks: it starts modified", {}, {"estcreate E2", "estdelete E2"}, -1,
         {kQuestionDeleteEstimate}, "Estimate1*", false, false},
        {"estdelete answered Cancel", {"estcreate E2"}, {"estcomment x", "estdelete E2"}, -1,
         {kQuestionDeleteEstimate}, "Estimate1,E2*", true, false, {false}},
        {"estdelete of the current first of three", {"estcreate E2", "estcreate E3", "estselect Estimate1"},
         {"estdelete Estimate1"}, -1, {}, "E2*,E3", false, false},
        {"estdelete of one that is not current", {"estcreate E2", "estcreate E3"}, {"estdelete E2"}, -1, {},
         "Estimate1,E3*", false, false},
        {"estdelete of an unknown name", {}, {"estdelete nosuch"}, 6,
         {Error("Can't find estimate with specified name.")}, "Estimate1*", false, false},

        {"estname", {}, {"estname Project"}, -1, {}, "Project*", true, false},
        {"estname to its own name in upper case", {}, {"estname ESTIMATE1"}, -1, {}, "ESTIMATE1*", true, false},
        {"estname to another loaded name", {"estcreate E2"}, {"estname estimate1"}, 5,
         {Error("Estimate name already defined.")}, "Estimate1,E2*", false, false},
        {"estname to an invalid name", {}, {"estname a/b"}, 4, {Error("Invalid estimate name.")}, "Estimate1*",
         false, false},

        {"estid", {}, {"estid E1"}, -1, {}, "Estimate1*", true, false},
        {"estid of five characters", {}, {"estid ABCDE"}, 3, {Error("Invalid ID.")}, "Estimate1*", false, false},
        {"estid alone answered OK", {"estid X"}, {"estid"}, -1, {" OK to delete current estimate's ID?"},
         "Estimate1*", true, false},
        {"estid alone answered Cancel", {"estid X"}, {"estid"}, -1, {" OK to delete current estimate's ID?"},
         "Estimate1*", false, false, {false}},
        {"estcomment", {}, {"estcomment a  comment"}, -1, {}, "Estimate1*", true, false},
        {"estcomment alone answered Cancel", {"estcomment old"}, {"estcomment"}, -1,
         {" OK to delete current estimate's comment?"}, "Estimate1*", false, false, {false}},
        {"estcomment and one blank", {"estcomment old"}, {"estcomment "}, -1, {}, "Estimate1*", true, false},

        {"dbselect", {}, {"dbselect cocomo_85"}, -1, {}, "Estimate1*", true, true},
        {"dbselect of an invalid name", {}, {"dbselect 85"}, 64, {Error("Invalid model name.")}, "Estimate1*", false,
         false},
        {"dbselect of an unknown model", {}, {"dbselect nosuch"}, 65,
         {Error("Can't find model with specified name.")}, "Estimate1*", false, false},
        {"dbdelete of the model in use", {}, {"dbdelete COCOMO_II.97"}, 63,
         {Error("Can't delete the model because it is in use", "by an estimate.  Check the \"Names\" report.")},
         "Estimate1*", false, false},
        {"dbdelete of a model no estimate uses", {}, {"dbdelete ada_87"}, -1, {}, "Estimate1*", false, false},
        {"dbload of a missing file", {}, {"dbload nosuchfile.mdl"}, 24,
         {Error("Can't open file.", "File not found.")}, "Estimate1*", false, false},
    };

    for (const Script& s : scripts) {
        SCOPED_TRACE(s.title);
        // ClearFlags is passed as a callback because it has to run between the setup lines and the
        // lines under test.
        RunScript(s.setup, [&] { ClearFlags(); }, s.answers, s.lines);
        EXPECT_EQ(LastError, s.error);
        EXPECT_EQ(BoxTexts(), s.boxes);
        EXPECT_EQ(RenderEstimates(), s.estimates);
        EXPECT_EQ(CurrentEstimate->Modified != 0, s.modified);
        EXPECT_EQ(CurrentEstimate->ResultsStale != 0, s.stale);
        // Whatever the outcome, the current estimate must keep a top component and a current
        // component; later commands work on both.
        ASSERT_NE(CurrentEstimate->Root, nullptr);
        EXPECT_EQ(CurrentEstimate->Current != nullptr, true);
    }
}

TEST_F(EstimateCommands, NewEstimatesStartWithATopComponentAndTheDefaultModel)
{
    // The order matters: dbselect also makes its model the default, and estcreate then takes the
    // default for E2.
    RunAll({"dbselect cocomo_85", "estcreate E2"});
    EXPECT_EQ(RenderTree(CurrentEstimate), "Component1*");
    EXPECT_EQ(CurrentEstimate->Model, FindCalcModel("COCOMO_85"));
    // A built-in model has a source text of a colon and its name in lower case, in place of a file
    // path.
    EXPECT_EQ(CurrentEstimate->ModelSource, ":cocomo_85");
    EXPECT_TRUE(side.Called("ShowEstimateName(E2)"));
    EXPECT_TRUE(CurrentEstimate->Modified);
    EXPECT_TRUE(CurrentEstimate->ResultsStale);
}

TEST_F(EstimateCommands, DeletingTheLastEstimateLeavesAFreshEstimate1)
{
    // Leaves a name, an ID, a comment and a subcomponent behind, so anything carried over into the
    // replacement would show.
    RunAll({"estname Old", "estid OLD", "estcomment gone", "subcomp A"});
    side.Clear();
    Run("estdelete old");
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kQuestionDeleteEstimate});
    EXPECT_EQ(RenderEstimates(), "Estimate1*");
    // The list never becomes empty: deleting its last member puts a new Estimate1 there. Unlike an
    // estimate made by estcreate, this one starts unmodified.
    EXPECT_FALSE(CurrentEstimate->Modified);
    EXPECT_EQ(Trim(CurrentEstimate->ID, kIdLength), "");
    EXPECT_EQ(Trim(CurrentEstimate->Comment, kCommentLength), "");
    EXPECT_EQ(RenderTree(CurrentEstimate), "Component1*");
}

TEST_F(EstimateCommands, EstcopyCopiesTheWholeEstimateAndStartsAtTheTop)
{
    // subcomp adds below the current component, comp adds beside it, and both make the new one
    // current. So A1 and A2 land under A, and Deep under A2; goto .t returns to the top, and B
    // becomes a sibling of A.
    RunAll({"dbselect cocomo_87", "estid SRC", "estcomment the source", "subcomp A", "subcomp A1", "comp A2",
            "subcomp Deep", "goto .t", "subcomp B"});
    TEstimate* source = CurrentEstimate;
    // These values differ from the defaults in several parts of the estimate, so a part left out
    // of the copy shows up. The file name is the exception: the copy must not take it.
    source->FileName = "/tmp/source.qes";
    source->LaborRates[3][0] = 9876;
    source->Phasing.Delays[2][5] = 1.5f;
    FindComponentNode("Deep")->EnteredDsi = 4321;
    FindComponentNode("A2")->DriverSettings.DevelopmentRating[kSlotCPLX] = 6;
    // Puts the source's current component deep in the tree, so that the copy starting at its top
    // is a visible difference.
    Run("goto Deep");
    const std::string sourceTree = RenderTree(source);
    ClearFlags();

    Run("estcopy Copy");
    ASSERT_EQ(LastError, -1);
    TEstimate* copy = CurrentEstimate;
    // Stops here if no new estimate was made; the checks below would otherwise compare the source
    // with itself.
    ASSERT_NE(copy, source);
    EXPECT_EQ(RenderEstimates(), "Estimate1,Copy*");
    EXPECT_EQ(RenderTree(copy), "Component1*{A{A1,A2{Deep}},B}");
    EXPECT_EQ(RenderTree(source), sourceTree) << "the source keeps its tree and current component";
    // The copy has not been saved anywhere, so its file name is 78 blanks.
    EXPECT_EQ(copy->FileName, std::string(78, ' '));
    EXPECT_TRUE(copy->Modified);
    EXPECT_TRUE(copy->ResultsStale);
    EXPECT_FALSE(source->Modified);
    EXPECT_EQ(copy->Model, source->Model);
    EXPECT_EQ(std::string(copy->ID, 4), "SRC ");
    EXPECT_EQ(Trim(copy->Comment, kCommentLength), "the source");
    EXPECT_EQ(copy->LaborRates[3][0], 9876);
    EXPECT_EQ(copy->Phasing.Delays[2][5], 1.5f);

    // Every component is its own copy, with the same settings and levels.
    ListComponents();
    // ListComponents fills one shared array for the current estimate. The pointers are copied out
    // before the second call overwrites them.
    std::vector<TComponentNode*> copied(ComponentOrder.Tree, ComponentOrder.Tree + ComponentCount);
    // Switches the current estimate directly, without a command, just long enough to list the
    // source. It is set back below, because the following commands act on the copy.
    CurrentEstimate = source;
    ListComponents();
    std::vector<TComponentNode*> original(ComponentOrder.Tree, ComponentOrder.Tree + ComponentCount);
    CurrentEstimate = copy;
    // The loop indexes both lists with one counter, so unequal sizes must end the test.
    ASSERT_EQ(copied.size(), original.size());
    for (std::size_t i = 0; i < copied.size(); ++i) {
        // Different addresses with equal contents: sharing a node would let an edit in one
        // estimate change the other.
        EXPECT_NE(copied[i], original[i]);
        EXPECT_EQ(FixedToStr(copied[i]->Name), FixedToStr(original[i]->Name));
        EXPECT_EQ(copied[i]->Level, original[i]->Level);
        EXPECT_EQ(copied[i]->EnteredDsi, original[i]->EnteredDsi);
        EXPECT_EQ(copied[i]->DriverSettings.DevelopmentRating[kSlotCPLX],
                  original[i]->DriverSettings.DevelopmentRating[kSlotCPLX]);
    }

    // Deleting the source leaves the copy whole.
    Run("estselect estimate1");
    side.answers = {true};
    // The source is current at this point, so the copy has to become current. A pointer from the
    // copy into the source's tree would be left dangling by this command.
    Run("estdelete estimate1");
    EXPECT_EQ(RenderEstimates(), "Copy*");
    EXPECT_EQ(RenderTree(CurrentEstimate), "Component1*{A{A1,A2{Deep}},B}");
}

TEST_F(EstimateCommands, AFailedCopyOrCreateChangesNothing)
{
    // Gives four components: A below the top, then B and C side by side below A, with C current.
    RunAll({"subcomp A", "subcomp B", "comp C"});
    ClearFlags();
    // 1: the estimate record; 2: the top component; 4: the third component.
    for (int failing : {1, 2, 4}) {
        SCOPED_TRACE(failing);
        side.Clear();
        FailAllocationAfter(failing);
        Run("estcopy Copy");
        // Zero switches the failure off again before anything else allocates.
        FailAllocationAfter(0);
        EXPECT_EQ(LastError, 37);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{Error("Out of Windows resources -- command aborted")});
        EXPECT_EQ(RenderEstimates(), "Estimate1*");
        EXPECT_EQ(RenderTree(CurrentEstimate), "Component1{A{B,C*}}");
        // The source must come through untouched too: same tree, same current component C, no
        // flag.
        EXPECT_FALSE(CurrentEstimate->Modified);
    }
    // For estcreate the two failing points are the estimate record and its top component.
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        FailAllocationAfter(failing);
        Run("estcreate New");
        FailAllocationAfter(0);
        EXPECT_EQ(LastError, 37);
        EXPECT_EQ(RenderEstimates(), "Estimate1*");
        EXPECT_EQ(RenderTree(CurrentEstimate), "Component1{A{B,C*}}");
    }
}

TEST_F(EstimateCommands, CommentsAndIdsAreStoredAsTyped)
{
    Run("estcomment Two  blanks (kept) and case");
    // The comment keeps its double blank, parentheses and case. It has 27 characters, and the rest
    // of the 79-character field is filled with blanks.
    EXPECT_EQ(std::string(CurrentEstimate->Comment, kCommentLength),
              "Two  blanks (kept) and case" + std::string(kCommentLength - 27, ' '));
    Run("estcomment short");
    // A shorter comment must overwrite the whole field: 5 characters and 74 blanks, with no tail
    // of the longer one.
    EXPECT_EQ(std::string(CurrentEstimate->Comment, kCommentLength), "short" + std::string(74, ' '));
    Run("estid ab");
    EXPECT_EQ(std::string(CurrentEstimate->ID, kIdLength), "ab  ");
    Run("estname Est-1.b_2");
    // Dash, dot and underscore are allowed inside a name, while the slash is refused in the
    // scripts above. Nine characters leave three blanks of padding.
    EXPECT_EQ(std::string(CurrentEstimate->Name, kNameLength), "Est-1.b_2   ");
}

TEST_F(EstimateCommands, DbselectChangesOnlyTheCurrentEstimateAndTheDefault)
{
    // Estimate1 gets a mode of its own, then E2 becomes current with the same model. Both start
    // out sharing COCOMO_85, so a change that reached the model's other users would be seen in
    // Estimate1.
    RunAll({"dbselect cocomo_85", "mode embedded", "estcreate E2"});
    TEstimate* first = FindEstimate("Estimate1");
    const uint8_t mode = first->DevelopmentMode;
    // Selecting the model already in use is accepted and is no error.
    Run("dbselect COCOMO_85");
    EXPECT_EQ(LastError, -1);
    Run("dbselect ada_87");
    EXPECT_EQ(CurrentEstimate->Model, FindCalcModel("ADA_87"));
    EXPECT_EQ(CurrentEstimate->ModelSource, FindCalcModel("ADA_87")->FileName);
    EXPECT_EQ(DefaultModel, FindCalcModel("ADA_87"));
    // Only E2 and the default have moved; Estimate1 keeps both its model and its mode.
    EXPECT_EQ(first->Model, FindCalcModel("COCOMO_85"));
    EXPECT_EQ(first->DevelopmentMode, mode);
}

TEST_F(EstimateCommands, DbdeleteRemovesAModelAndMovesTheDefault)
{
    EXPECT_EQ(RenderModels(), "COCOMO_II.97*,Early_Design,COCOMO_85,COCOMO_87,ADA_87,APM_88");
    // Moves the estimate and the default to COCOMO_85, which leaves APM_88 unused. A model that an
    // estimate still uses is refused with 63.
    RunAll({"dbselect APM_88", "dbselect cocomo_85"});
    Run("dbdelete apm_88");
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(RenderModels(), "COCOMO_II.97,Early_Design,COCOMO_85*,COCOMO_87,ADA_87");

    // The default model, once no estimate uses it, goes and the head follows.
    RunAll({"estcreate E2", "dbselect ada_87"});
    // E2 is new and counts as modified, so its deletion asks first.
    side.answers = {true};
    RunAll({"estdelete e2"});
    EXPECT_EQ(RenderModels(), "COCOMO_II.97,Early_Design,COCOMO_85,COCOMO_87,ADA_87*");
    Run("dbdelete ADA_87");
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(RenderModels(), "COCOMO_II.97*,Early_Design,COCOMO_85,COCOMO_87");

    side.Clear();
    // Estimate1 still uses this model, so it stays even though it is not the default.
    Run("dbdelete cocomo_85");
    EXPECT_EQ(LastError, 63);
    EXPECT_EQ(RenderModels(), "COCOMO_II.97*,Early_Design,COCOMO_85,COCOMO_87");
    Run("dbdelete nosuch");
    EXPECT_EQ(LastError, 65);
}

TEST_F(EstimateCommands, DbloadReadsAModelFileOnceAndSelectsIt)
{
    const std::string path = WriteModel("COCOMO_87", "Local_87", "local.mdl");
    ClearFlags();
    Run("dbload " + path);
    ASSERT_EQ(LastError, -1);
    TCalcModel* loaded = FindCalcModel("local_87");
    ASSERT_NE(loaded, nullptr);
    // The stored source text includes the blank that follows the path in the command. Later
    // requests are compared with this text, so its exact form matters.
    EXPECT_EQ(loaded->FileName, path + " ") << "the source text as the command held it";
    EXPECT_EQ(CurrentEstimate->Model, loaded);
    EXPECT_EQ(CurrentEstimate->ModelSource, loaded->FileName);
    EXPECT_EQ(DefaultModel, loaded);
    EXPECT_TRUE(CurrentEstimate->Modified);
    EXPECT_TRUE(CurrentEstimate->ResultsStale);
    EXPECT_EQ(RenderModels(), "COCOMO_II.97,Early_Design,COCOMO_85,COCOMO_87,ADA_87,APM_88,Local_87*");

    // The same source again reads no file: the file may even be gone.
    std::filesystem::remove(path);
    // E2 is moved to another model first, so that the next command really has to switch it back.
    Run("estcreate E2");
    Run("dbselect cocomo_85");
    // The parameter command loads a model as dbload does. It finds the source already loaded and
    // selects that model, without adding a second Local_87 to the list.
    Run("parameter " + path);
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(CurrentEstimate->Model, loaded);
    EXPECT_EQ(RenderModels(), "COCOMO_II.97,Early_Design,COCOMO_85,COCOMO_87,ADA_87,APM_88,Local_87*");
}

TEST_F(EstimateCommands, DbloadOfABlankInTheFileName)
{
    const std::string path = WriteModel("COCOMO_85", "Spaced", "with blank.mdl");
    // A real blank would end the file name within the command line, so each one is replaced by
    // FileNameBlank. The command must turn it back to find the file.
    std::string word = path;
    for (char& c : word)
        if (c == ' ') c = FileNameBlank;
    Run("dbload " + word);
    EXPECT_EQ(LastError, -1);
    EXPECT_NE(FindCalcModel("spaced"), nullptr);
}

TEST_F(EstimateCommands, DbloadRefusesAFileItCannotUse)
{
    // The copy is renamed so that it does not clash with the loaded COCOMO_85. What gets a file
    // refused is then the one field that its row spoils.
    TCalcModel base = *FindCalcModel("COCOMO_85");
    StrToFixed("Broken", kModelNameLength - 1, base.Name);
    // A plain function pointer is enough for the lambdas below, because they capture nothing.
    struct Bad {
        const char* title;
        void (*spoil)(TCalcModel&);
    };
    // The rows step just outside a limit or break a relation. Modes and families end at 2, so 3 is
    // out; size bands must rise strictly, so two equal bounds are refused.
    const std::vector<Bad> bad = {
        {"0 hours per person-month", [](TCalcModel& m) { m.HoursPerPersonMonth = 0; }},
        {"a 0 distribution cell", [](TCalcModel& m) { m.EffortDistribution[1][3][2] = 0; }},
        {"a 0 schedule cell", [](TCalcModel& m) { m.ScheduleDistribution[0][1][0] = 0; }},
        {"SCED hidden", [](TCalcModel& m) { m.DriverShown[kSlotSCED] = 0; }},
        {"a default rating out of range", [](TCalcModel& m) { m.DriverDefaults.Rating[kSlotACAP] = 7; }},
        {"a scale-factor rating out of range", [](TCalcModel& m) { m.DefaultScaleFactors[2] = 9; }},
        {"a mode out of range", [](TCalcModel& m) { m.DefaultDevelopmentMode = 3; }},
        {"a family out of range", [](TCalcModel& m) { m.EquationFamily = 3; }},
        {"a language out of range", [](TCalcModel& m) { m.Languages.Language = 12; }},
        {"size bands not ascending", [](TCalcModel& m) { m.SizeBandBounds[3] = m.SizeBandBounds[2]; }},
        {"an invalid model name", [](TCalcModel& m) { StrToFixed("9lives", kModelNameLength - 1, m.Name); }},
    };
    int n = 0;
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.title);
        // Each row spoils its own copy, so faults do not add up from one file to the next.
        TCalcModel m = base;
        b.spoil(m);
        const std::string path = (dir / ("bad" + std::to_string(n++) + ".mdl")).string();
        // The writer stores the bad values without complaint, which leaves the refusal to the
        // reader.
        ASSERT_TRUE(WriteCalcModelFile(m, path));
        const std::string models = RenderModels();
        TCalcModel* before = CurrentEstimate->Model;
        ClearFlags();
        side.Clear();
        Run("dbload " + path);
        EXPECT_EQ(LastError, 32);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{Error("Format error in file.")});
        // A refused file must leave no trace: same model list and default, same model in the
        // estimate, no flag.
        EXPECT_EQ(RenderModels(), models);
        EXPECT_EQ(CurrentEstimate->Model, before);
        EXPECT_FALSE(CurrentEstimate->Modified);
    }
}

TEST_F(EstimateCommands, DbloadOfTheStoredExampleModel)
{
    // Starting with a std::string lets the plus signs join the pieces, as two string literals
    // cannot be added.
    Run(std::string("dbload ") + QX_TEST_DATA + "/models/local_85.mdl");
    ASSERT_EQ(LastError, -1);
    const TCalcModel* m = CurrentEstimate->Model;
    EXPECT_EQ(Trim(m->Name, kModelNameLength), "Local_85");
    EXPECT_EQ(m->EquationFamily, 0);
    EXPECT_EQ(m->HoursPerPersonMonth, 152);
    EXPECT_EQ(m->DriverShown[kSlotSCED], 1);

    // A file that ends too early gives the same format error, 32, as one with a bad value.
    Run(std::string("dbload ") + QX_TEST_DATA + "/models/truncated.mdl");
    EXPECT_EQ(LastError, 32);
}

}  // namespace
