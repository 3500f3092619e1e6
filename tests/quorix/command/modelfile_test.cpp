// The model file: every field of a model survives a write and a read, and a
// damaged file is refused without loading anything.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "command/modelfile.h"
#include "tests/quorix/core/fifo_writer.h"
#include "command/program_state.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "models/builtin_models.h"

namespace {

// Byte-for-byte equality of an array member (arrays of numbers have no padding).
template <class T>
bool SameArray(const T& a, const T& b)
{
    // T is deduced as the whole array type, so sizeof(T) spans every element and both sides must
    // have the same length. Comparing bytes is stricter than == for reals: -0.0 and 0.0 are equal
    // to == but differ here, and a NaN matches itself when its bits match.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Both macros work only inside a function whose two models are called a and b. #field puts the
// member's name in the failure message, and EXPECT rather than ASSERT lets one run report every
// field that differs.
#define EXPECT_SAME_ARRAY(field) EXPECT_TRUE(SameArray(a.field, b.field)) << #field
#define EXPECT_SAME(field) EXPECT_EQ(a.field, b.field) << #field

// Every field of the record but FileName and Next, which the file does not hold.
void ExpectSameModel(const TCalcModel& a, const TCalcModel& b)
{
    EXPECT_SAME_ARRAY(FileTag);
    EXPECT_SAME_ARRAY(Name);
    EXPECT_SAME_ARRAY(ID);
    EXPECT_SAME_ARRAY(Comment);
    EXPECT_SAME(DefaultDevelopmentMode);
    EXPECT_SAME(DefaultCalcMode);
    EXPECT_SAME(EquationFamily);
    EXPECT_SAME_ARRAY(DefaultScaleFactors);
    EXPECT_SAME_ARRAY(ScaleFactorValues);
    EXPECT_SAME(Currency);
    EXPECT_SAME(ApmDefaults.ApmFromWorksheet);
    EXPECT_SAME_ARRAY(ApmDefaults.ApmItemRatings);
    EXPECT_SAME(ApmDefaults.Apm);
    EXPECT_SAME(ApmDefaults.MnapmFromWorksheet);
    EXPECT_SAME(ApmDefaults.Mnapm);
    EXPECT_SAME(HoursPerPersonMonth);
    EXPECT_SAME_ARRAY(DriverDefaults.GivenAsRating);
    EXPECT_SAME_ARRAY(DriverDefaults.Rating);
    EXPECT_SAME_ARRAY(DriverDefaults.Multiplier);
    EXPECT_SAME(ParameterDefaults.Brak);
    EXPECT_SAME(ParameterDefaults.AaForm);
    EXPECT_SAME(ParameterDefaults.AaValue);
    EXPECT_SAME(ParameterDefaults.SuForm);
    EXPECT_SAME(ParameterDefaults.SuValue);
    EXPECT_SAME(ParameterDefaults.UnfmForm);
    EXPECT_SAME(ParameterDefaults.UnfmValue);
    EXPECT_SAME(ParameterDefaults.MnsuForm);
    EXPECT_SAME(ParameterDefaults.MnsuValue);
    EXPECT_SAME(ParameterDefaults.MnunfmForm);
    EXPECT_SAME(ParameterDefaults.MnunfmValue);
    EXPECT_SAME(ParameterDefaults.Pact);
    EXPECT_SAME(ParameterDefaults.Amcf);
    EXPECT_SAME(ParameterDefaults.Cm);
    EXPECT_SAME(ParameterDefaults.Dm);
    EXPECT_SAME(ParameterDefaults.Im);
    EXPECT_SAME(ParameterDefaults.Cpi);
    EXPECT_SAME_ARRAY(ParameterDefaults.PhaseCost);
    EXPECT_SAME_ARRAY(SizeBandBounds);
    // These elements are assigned from string literals of different lengths, so they are not plain
    // character arrays. memcmp would compare the objects rather than their text, hence the loop
    // with ==.
    for (int i = 0; i < kLaborClassCount; ++i) EXPECT_SAME(LaborClassNames[i]);
    EXPECT_SAME_ARRAY(LaborRates);
    EXPECT_SAME_ARRAY(LaborDistribution.FromDistribution);
    EXPECT_SAME_ARRAY(LaborDistribution.Percent);
    EXPECT_SAME_ARRAY(FunctionPointWeights);
    EXPECT_SAME(ComplexityDefaults.FromFactors);
    EXPECT_SAME(ComplexityDefaults.Factor);
    EXPECT_SAME_ARRAY(ComplexityDefaults.DegreesOfInfluence);
    EXPECT_SAME(Languages.SizeByLanguage);
    EXPECT_SAME(Languages.DsiPerFp);
    EXPECT_SAME(Languages.Language);
    EXPECT_SAME_ARRAY(Languages.LanguageDsiPerFp);
    for (int i = 0; i < kLanguageCount; ++i) EXPECT_SAME(Languages.LanguageNames[i]);
    EXPECT_SAME_ARRAY(ActivityDistribution);
    EXPECT_SAME_ARRAY(EffortDistribution);
    EXPECT_SAME_ARRAY(EquationCoefficients);
    EXPECT_SAME_ARRAY(ScheduleDistribution);
    EXPECT_SAME_ARRAY(PhaseMultipliers);
    EXPECT_SAME_ARRAY(MaintenanceMultipliers);
    EXPECT_SAME_ARRAY(DevelopmentMultipliers);
    EXPECT_SAME_ARRAY(AdaDistributions.Effort);
    EXPECT_SAME_ARRAY(AdaDistributions.Schedule);
    EXPECT_SAME_ARRAY(AdaCapabilityMultipliers.Acap);
    EXPECT_SAME_ARRAY(AdaCapabilityMultipliers.Pcap);
    EXPECT_SAME_ARRAY(AdaCapabilityMultipliers.AcapMaintenance);
    EXPECT_SAME_ARRAY(AdaCapabilityMultipliers.PcapMaintenance);
    EXPECT_SAME_ARRAY(AdaCapabilityMultipliers.AcapIntermediate);
    EXPECT_SAME_ARRAY(AdaCapabilityMultipliers.PcapIntermediate);
    EXPECT_SAME_ARRAY(ModpMaintenanceBySize);
    EXPECT_SAME_ARRAY(ScedSchedulePercent);
    for (int k = 0; k < kDriverSlotCount; ++k) {
        EXPECT_SAME(DriverKeywords[k]);
        EXPECT_SAME(DriverNames[k]);
        EXPECT_SAME(DriverDescriptions[k]);
    }
    EXPECT_SAME_ARRAY(DriverShown);
    EXPECT_SAME_ARRAY(DriverRow);
    EXPECT_SAME_ARRAY(DriverGroup);
}

// Gives each test a freshly reset program state and an empty folder of its own. The model list is
// shared global state, so a model that one test loads must not be there when the next test walks
// the list.
class ModelFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests use ModelList and FindCalcModel with no set-up of their own, and dereference
        // what FindCalcModel returns without checking it, so the state has to be ready before a
        // test body runs.
        ResetProgramState();
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Ids are reused, so a folder left by a run that was killed may still be there; it is
        // removed before the new one is created.
        dir = std::filesystem::temp_directory_path() / ("qxm" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        ClearProgramState();
        std::filesystem::remove_all(dir);
    }
    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    void WriteText(const std::string& name, const std::string& text) const
    {
        // Binary mode writes the text unchanged, including the zero byte of the binary junk case.
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a reader opens it.
        std::ofstream(PathOf(name), std::ios::binary) << text;
    }

    std::filesystem::path dir;
};

TEST_F(ModelFile, EveryBuiltInModelRoundTripsFieldByField)
{
    for (const TCalcModel* m = ModelList; m; m = m->Next) {
        // Name is a fixed field padded with blanks, so its length is passed instead of relying on
        // a terminating zero.
        SCOPED_TRACE(std::string(m->Name, kModelNameLength));
        // Each model is written to the same path, so from the second model on the writer must also
        // replace an existing file completely.
        const std::string path = PathOf("model.mdl");
        ASSERT_TRUE(WriteCalcModelFile(*m, path));
        // Declared inside the loop, so that a field the loader failed to set cannot pass by still
        // holding the value of the model before.
        TCalcModel back;
        std::string why;
        ASSERT_EQ(LoadCalcModelFile(path, back, &why), 0) << why;
        ExpectSameModel(*m, back);
    }
}

TEST_F(ModelFile, PlacesNothingReadsRoundTripToo)
{
    // Values where the built-in models hold zeros or plain texts. (A phase
    // cost that comes from the labour distribution is not read.)
    TCalcModel m = *FindCalcModel("APM_88");
    // Flags 4 and 5 belong to the two phase costs set next. They let extreme costs through a load
    // that otherwise checks the range: the test of refused values expects error 32 for a
    // PhaseCost[5] of only 150000.
    m.LaborDistribution.FromDistribution[4] = 1;
    m.LaborDistribution.FromDistribution[5] = 1;
    // The smallest 32-bit integer is written as a subtraction because 2147483648 does not fit an
    // int, so its negation would not be an int constant.
    m.ParameterDefaults.PhaseCost[4] = -2147483647 - 1;
    m.ParameterDefaults.PhaseCost[5] = 2147483647;
    m.ComplexityDefaults.DegreesOfInfluence[2][4] = 1e-30f;
    // Negative zero compares equal to zero, so only the byte comparison and the signbit check at
    // the end of this test notice a lost sign.
    m.EffortDistribution[2][5][4] = -0.0f;
    // The nearest float is 123456.7890625. Six significant digits would bring back 123457; nine,
    // as in 123456.789, are enough to restore any float exactly.
    m.AdaDistributions.Effort[0][5][0] = 123456.789f;
    // This value is just below the largest float, about 3.4028e38, and the next one is the
    // smallest normal float. Together they test both ends of the exponent range.
    m.DevelopmentMultipliers[43][7] = 3.4e38f;
    m.PhaseMultipliers[10][7][3] = 1.17549435e-38f;
    m.ParameterDefaults.Cpi = 5;
    m.ParameterDefaults.AaValue = -32768;
    // Inside quotes a # must stay part of the text, although outside them it starts a comment. The
    // space after \xE9 matters to the compiler: a hex digit directly behind it would be read as
    // part of the escape.
    m.DriverDescriptions[0] = "quote \" backslash \\ tab\t and byte \xE9 # not a comment";
    // An empty text still has to be written as a value, since a key without one would not read
    // back.
    m.LaborClassNames[0] = "";
    StrToFixed("x\"y\\z", kModelIdLength - 1, m.ID);
    // A control byte in a fixed field has to survive as well, not just the ones in free texts.
    m.Comment[78] = '\x01';
    const std::string path = PathOf("odd.mdl");
    ASSERT_TRUE(WriteCalcModelFile(m, path));
    TCalcModel back;
    std::string why;
    ASSERT_EQ(LoadCalcModelFile(path, back, &why), 0) << why;
    ExpectSameModel(m, back);
    EXPECT_TRUE(std::signbit(back.EffortDistribution[2][5][4]));
}

TEST_F(ModelFile, TheWrittenFileIsPlainTextWithAHeaderAndAnEnd)
{
    const std::string text = FormatCalcModel(*FindCalcModel("COCOMO_85"));
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> meaningful;
    while (std::getline(lines, line))
        if (!line.empty() && line[0] != '#') meaningful.push_back(line);
    // This has to be an ASSERT: front() and back() on an empty vector are undefined, so the test
    // must stop here if no lines were collected.
    ASSERT_GT(meaningful.size(), 2u);
    EXPECT_EQ(meaningful.front(), "QUORIX-MODEL 1");
    EXPECT_EQ(meaningful.back(), "End");
    // The line feeds on both sides pin the whole line: the key starts it, and the value ends it
    // with its three padding blanks, which fill the name to 12 characters.
    EXPECT_NE(text.find("\nName \"COCOMO_85   \"\n"), std::string::npos);
    EXPECT_NE(text.find("\nHoursPerPersonMonth 152\n"), std::string::npos);
    // The bounds admit 0x20 to 0x7e. A byte of 0x80 or more fails whether char is signed or not:
    // it is either negative, so below 0x20, or above 0x7e. The cast prints the code instead of the
    // raw character.
    for (char c : text) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
}

TEST_F(ModelFile, AHandWrittenFileMayReorderKeysAndShortenFixedFields)
{
    std::string text = FormatCalcModel(*FindCalcModel("COCOMO_85"));
    // Move the name to the end and give it without its padding.
    const std::string nameLine = "Name \"COCOMO_85   \"\n";
    // If the formatter stopped writing exactly this line, find would return npos and erase would
    // throw, so the test fails instead of going on with the name given twice.
    text.erase(text.find(nameLine), nameLine.size());
    // rfind picks the closing line even if the letters "End" occur earlier in the text. The new
    // line also carries a comment behind its value, which the parser has to skip.
    text.insert(text.rfind("End"), "Name \"Mine\"  # my own copy\n");
    TCalcModel back;
    std::string why;
    ASSERT_TRUE(ParseCalcModel(text, back, &why)) << why;
    // Four letters come back followed by eight blanks: the parser pads a short value to the full
    // 12 characters.
    EXPECT_EQ(std::string(back.Name, kModelNameLength), "Mine        ");
    EXPECT_EQ(back.HoursPerPersonMonth, 152);
}

TEST_F(ModelFile, ADamagedFileIsRefused)
{
    const std::string good = FormatCalcModel(*FindCalcModel("COCOMO_87"));
    // Each call starts again from the good text and changes the first match only, so a case holds
    // a single kind of damage. Without the check, a pattern that no longer occurs would yield an
    // undamaged file and a misleading failure further down.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const std::size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    struct Damage {
        const char* title;
        std::string text;
    };
    // Several values lie just past a limit: 256 for a byte, 32768 for a signed 16-bit integer,
    // 1e39 for a float. The binary junk passes its length, 15 characters of header line plus 3
    // bytes, because the string would otherwise stop at the zero byte. The last case puts "0 #" in
    // front of the old language number, which turns that number into a comment and leaves 0 as the
    // value.
    const std::vector<Damage> damaged = {
        {"empty", ""},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"cut before End", good.substr(0, good.rfind("End"))},
        {"another magic", replaced("QUORIX-MODEL 1", "QUORIX-MODELS 1")},
        {"a later version", replaced("QUORIX-MODEL 1", "QUORIX-MODEL 2")},
        {"an unknown key", replaced("HoursPerPersonMonth 152", "HoursPerMonth 152")},
        {"a key twice", replaced("HoursPerPersonMonth 152", "HoursPerPersonMonth 152\nHoursPerPersonMonth 152")},
        {"a missing key", replaced("HoursPerPersonMonth 152", "")},
        {"a value short", replaced("\nDefaultScaleFactors\n  3 3 3 3 3", "\nDefaultScaleFactors\n  3 3 3 3")},
        {"a value too many", replaced("HoursPerPersonMonth 152", "HoursPerPersonMonth 152 152")},
        {"a malformed real", replaced("ApmDefaults.Apm 0.16", "ApmDefaults.Apm 0.1.6")},
        {"a real that is not finite", replaced("ApmDefaults.Apm 0.16", "ApmDefaults.Apm nan")},
        {"a real out of range", replaced("ApmDefaults.Apm 0.16", "ApmDefaults.Apm 1e39")},
        {"an integer for a byte out of range", replaced("EquationFamily 0", "EquationFamily 256")},
        {"a real for an integer", replaced("HoursPerPersonMonth 152", "HoursPerPersonMonth 152.5")},
        {"a 16-bit overflow", replaced("HoursPerPersonMonth 152", "HoursPerPersonMonth 32768")},
        {"a number for a text", replaced("Currency \"$\"", "Currency 4")},
        {"a text for a number", replaced("HoursPerPersonMonth 152", "HoursPerPersonMonth \"152\"")},
        {"a text too long", replaced("Currency \"$\"", "Currency \"$$\"")},
        {"a fixed field too long", replaced("Name \"COCOMO_87   \"", "Name \"COCOMO_87_LONG\"")},
        {"an unterminated text", replaced("Currency \"$\"", "Currency \"$")},
        {"a bad escape", replaced("Currency \"$\"", "Currency \"\\q\"")},
        {"words after End", good + "HoursPerPersonMonth 152\n"},
        {"binary junk", std::string("QUORIX-MODEL 1\n\0\x01\x02", 18)},
        {"0 hours per person-month", replaced("HoursPerPersonMonth 152", "HoursPerPersonMonth 0")},
        {"a language out of range", replaced("Languages.Language ", "Languages.Language 0 #")},
    };
    // The list is kept as pointers in order, so the comparison after each load notices a model
    // added, removed or moved.
    std::vector<const TCalcModel*> models;
    for (const TCalcModel* m = ModelList; m; m = m->Next) models.push_back(m);
    for (const Damage& d : damaged) {
        SCOPED_TRACE(d.title);
        WriteText("bad.mdl", d.text);
        TCalcModel back;
        // Error 32 stands for a file that was opened but whose contents are refused; a file that
        // cannot be opened gives 24 in the tests below.
        EXPECT_EQ(LoadCalcModelFile(PathOf("bad.mdl"), back), 32);
        // Through the reader behind DBLOAD: nothing joins the model list.
        TCalcModel* loaded = nullptr;
        int16_t error = 0;
        // This reader is given the path with a blank behind it, unlike LoadCalcModelFile, which
        // takes the bare path.
        ReadCalcModelFile(PathOf("bad.mdl") + " ", loaded, error);
        EXPECT_EQ(error, 32);
        EXPECT_EQ(loaded, nullptr);
        std::vector<const TCalcModel*> after;
        for (const TCalcModel* m = ModelList; m; m = m->Next) after.push_back(m);
        EXPECT_EQ(after, models);
    }
}

TEST_F(ModelFile, TheReaderLinksTheModelUnderItsSource)
{
    TCalcModel m = *FindCalcModel("COCOMO_85");
    // The copy needs a name of its own; under COCOMO_85 the lookup below could find the built-in
    // model instead of the loaded one.
    StrToFixed("Read", kModelNameLength - 1, m.Name);
    ASSERT_TRUE(WriteCalcModelFile(m, PathOf("read.mdl")));
    const std::string source = PathOf("read.mdl") + " ";
    TCalcModel* loaded = nullptr;
    // Starts at a value that is not success, so the 0 expected below must have been set by the
    // call.
    int16_t error = -1;
    ReadCalcModelFile(source, loaded, error);
    ASSERT_EQ(error, 0);
    ASSERT_NE(loaded, nullptr);
    // The source is kept exactly as passed, with its blank at the end.
    EXPECT_EQ(loaded->FileName, source);
    // The lookup ignores case and padding: "read" finds the name stored as "Read" and filled up
    // with blanks.
    EXPECT_EQ(FindCalcModel("read"), loaded);
    const TCalcModel* last = ModelList;
    while (last->Next) last = last->Next;
    EXPECT_EQ(last, loaded);
    ExpectSameModel(m, *loaded);

    // The pointer still holds the model loaded above, so it is cleared to show that a failed read
    // leaves no model in it.
    loaded = nullptr;
    ReadCalcModelFile(PathOf("missing.mdl") + " ", loaded, error);
    EXPECT_EQ(error, 24);
    EXPECT_EQ(loaded, nullptr);
}

// A pipe would keep the reader waiting in its open for ever, and a folder
// is no file: both are refused as a file that cannot be opened.
TEST_F(ModelFile, APipeOrAFolderIsRefusedAsAFileThatCannotBeOpened)
{
    std::vector<const TCalcModel*> models;
    for (const TCalcModel* m = ModelList; m; m = m->Next) models.push_back(m);
    const auto loadError = [&](const std::string& name) {
        TCalcModel back;
        return LoadCalcModelFile(PathOf(name), back);
    };
    // Through the reader behind DBLOAD: nothing joins the model list.
    const auto readerError = [&](const std::string& name) {
        TCalcModel* loaded = nullptr;
        int16_t error = 0;
        ReadCalcModelFile(PathOf(name) + " ", loaded, error);
        EXPECT_EQ(loaded, nullptr);
        std::vector<const TCalcModel*> after;
        for (const TCalcModel* m = ModelList; m; m = m->Next) after.push_back(m);
        EXPECT_EQ(after, models);
        return error;
    };
    // A pipe for each read: its writer lets one blocking open go.
    {
        // The block ends this pipe object's life before the next one is made at the same path.
        const TFifoWithWriter pipe(PathOf("pipe.mdl"));
        EXPECT_EQ(loadError("pipe.mdl"), 24);
    }
    {
        const TFifoWithWriter pipe(PathOf("pipe.mdl"));
        EXPECT_EQ(readerError("pipe.mdl"), 24);
    }
    std::filesystem::create_directory(PathOf("folder.mdl"));
    EXPECT_EQ(loadError("folder.mdl"), 24);
    EXPECT_EQ(readerError("folder.mdl"), 24);
}

TEST_F(ModelFile, WritingLeavesNoTemporaryFileBehind)
{
    ASSERT_TRUE(WriteCalcModelFile(*FindCalcModel("COCOMO_85"), PathOf("w.mdl")));
    EXPECT_TRUE(std::filesystem::exists(PathOf("w.mdl")));
    // The path with .tmp added is the name to look for: none may remain once the write has
    // succeeded.
    EXPECT_FALSE(std::filesystem::exists(PathOf("w.mdl.tmp")));
    // A folder that does not exist: false, and nothing written.
    EXPECT_FALSE(WriteCalcModelFile(*FindCalcModel("COCOMO_85"), PathOf("no/such/w.mdl")));
}

// A model file whose values the calculation or an estimate file could not
// keep is refused with error 32, and the reason names the field.
TEST_F(ModelFile, ValuesNoEstimateCouldUseAreRefusedByName)
{
    // A case names a built-in model, the one change that spoils it and the field that the reason
    // must mention.
    struct Case {
        const char* model;
        const char* what;
        std::function<void(TCalcModel&)> change;
        const char* field;
    };
    // In EquationCoefficients the last index picks the coefficient (0), the exponent (1) or the
    // exponent's slope (2). For the exponent of -14, size counts in thousands, so 1 DSI is 0.001,
    // and 0.001 to the power -14 is 1e42, far above the largest float of about 3.4e38. A small
    // size can therefore overflow as well as a large one.
    const std::vector<Case> cases = {
        // The nominal effort of a size the commands take would be infinite.
        {"COCOMO_85", "an effort coefficient of 1e38", [](TCalcModel& m) { m.EquationCoefficients[0][0][0] = 1.0e38f; },
         "EquationCoefficients"},
        {"COCOMO_85", "an embedded effort exponent of 7", [](TCalcModel& m) { m.EquationCoefficients[0][2][1] = 7.0f; },
         "EquationCoefficients"},
        {"COCOMO_85", "an exponent of -14, for 1 DSI", [](TCalcModel& m) { m.EquationCoefficients[0][0][1] = -14.0f; },
         "EquationCoefficients"},
        {"COCOMO_85", "a maintenance coefficient of 1e38",
         [](TCalcModel& m) { m.EquationCoefficients[2][1][0] = 1.0e38f; }, "EquationCoefficients"},
        {"APM_88", "an exponent slope the largest APM lifts too high",
         [](TCalcModel& m) { m.EquationCoefficients[0][0][2] = 20.0f; }, "EquationCoefficients"},
        {"COCOMO_II.97", "an exponent slope the largest scale factors lift too high",
         [](TCalcModel& m) { m.EquationCoefficients[0][1][2] = 30.0f; }, "EquationCoefficients"},
        // A default beyond the range of the command that sets the same value.
        {"COCOMO_85", "a phase cost of 150000", [](TCalcModel& m) { m.ParameterDefaults.PhaseCost[5] = 150000; },
         "ParameterDefaults.PhaseCost"},
        {"COCOMO_85", "a breakage of 1500", [](TCalcModel& m) { m.ParameterDefaults.Brak = 1500; },
         "ParameterDefaults.Brak"},
        {"COCOMO_85", "an IM of -1", [](TCalcModel& m) { m.ParameterDefaults.Im = -1; }, "ParameterDefaults.Im"},
        {"COCOMO_85", "a labour rate of 100000", [](TCalcModel& m) { m.LaborRates[3][7] = 100000; }, "LaborRates"},
        {"COCOMO_85", "a driver multiplier of 10", [](TCalcModel& m) { m.DriverDefaults.Multiplier[kSlotUSR1 + 1] = 10.0f; },
         "DriverDefaults.Multiplier"},
        {"APM_88", "an APM of 0.5", [](TCalcModel& m) { m.ApmDefaults.Apm = 0.5f; }, "ApmDefaults.Apm"},
        {"COCOMO_85", "a complexity factor of 10", [](TCalcModel& m) { m.ComplexityDefaults.Factor = 10.0f; },
         "ComplexityDefaults.Factor"},
        {"COCOMO_85", "a degree of influence of 6",
         [](TCalcModel& m) {
             // The flag is set along with the degree so that the degrees are in use; a degree of 6
             // is then out of range.
             m.ComplexityDefaults.FromFactors = 1;
             m.ComplexityDefaults.DegreesOfInfluence[2][3] = 6.0f;
         },
         "ComplexityDefaults.DegreesOfInfluence"},
        {"COCOMO_85", "a language's DSI per function point of 1000",
         [](TCalcModel& m) { m.Languages.LanguageDsiPerFp[10] = 1000; }, "Languages.LanguageDsiPerFp"},
        {"COCOMO_85", "an MNSU number of 1000",
         [](TCalcModel& m) {
             // Form 2 goes with a value given as a number, so the form is set first and the value
             // is judged by the range for numbers. The UNFM case does the same.
             m.ParameterDefaults.MnsuForm = 2;
             m.ParameterDefaults.MnsuValue = 1000;
         },
         "ParameterDefaults.MnsuValue"},
        {"COCOMO_85", "a UNFM number of 1.5",
         [](TCalcModel& m) {
             m.ParameterDefaults.UnfmForm = 2;
             m.ParameterDefaults.UnfmValue = 1.5f;
         },
         "ParameterDefaults.UnfmValue"},
        {"COCOMO_85", "a line feed in a labour class name", [](TCalcModel& m) { m.LaborClassNames[1] = "Lead\nHand"; },
         "LaborClassNames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy is changed, so the built-in model stays intact for later cases that start from
        // it.
        TCalcModel m = *FindCalcModel(c.model);
        c.change(m);
        // The writer accepts these values, and the refusal comes from the load. The ASSERT makes
        // sure that the file read next is this case's and not one left by the case before.
        ASSERT_TRUE(WriteCalcModelFile(m, PathOf("odd.mdl")));
        TCalcModel back;
        std::string why;
        EXPECT_EQ(LoadCalcModelFile(PathOf("odd.mdl"), back, &why), 32);
        EXPECT_NE(why.find(c.field), std::string::npos) << why;
    }
}

// The counterpart of the test above: limits strict enough to refuse those values must still admit
// every model in the list.
TEST_F(ModelFile, TheBuiltInModelsPassTheCheck)
{
    for (const TCalcModel* m = ModelList; m; m = m->Next) {
        std::string why;
        EXPECT_TRUE(CheckCalcModel(*m, &why)) << std::string(m->Name, kModelNameLength) << ": " << why;
    }
}

}  // namespace
