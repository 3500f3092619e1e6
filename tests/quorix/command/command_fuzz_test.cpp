// Random command lines made of keywords, numbers, symbols and junk: every
// line must end in OK, a numbered error or the exception box, and leave the
// store in one piece with every stored setting within its range.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "command/keywords.h"
#include "command/program_state.h"
#include "core/checked.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"

namespace {

namespace fs = std::filesystem;

// The commands of this group come up more often than the rest.
const char* const kGroupWords[] = {
    "ACAP", "CPLX", "RELY", "RUSE", "MODP", "USR1", "CD00", "SCED", "MODE", "CALCMODEL",
    "PREC", "PMAT", "RQCOST", "CUTCOST", "MNCOST", "DSI", "NDSI", "ADSI", "PACT", "AMCF",
    "BRAK", "ASSESSMENT", "SWUNDERSTAND", "UNFAMILIAR", "MNUNDERSTAND", "MNUNFAMILIAR",
    "INCREMENT", "CPI", "CM", "DM", "IM", "APM", "MNAPM", "WSAPM", "WSNAME", "WSCOST",
    "WSLANGUAGE", "WSDSIPFP", "WSFP", "WSPCAF", "WSCA", "WSDISTRIB", "WSMILESTONE",
    "WSDELAY", "WSSTARTPOINT", "WSBREAKAGE", "SUBCOMPONENT", "GOTO", "DBSELECT",
};

// Commands that would leave the test's sandbox or end the program.
bool Avoided(const std::string& word)
{
    // The match is exact and in capitals, so callers pass whole keywords. The one call is in
    // LineMaker's constructor, which makes the keyword list the single place where these commands
    // are kept out.
    for (const char* w : {"QUIT", "EXIT", "SAVE", "WRITE", "READ", "LOAD", "ESTLOAD", "PRINT", "DBLOAD", "PARAMETER"})
        if (word == w) return true;
    return false;
}

// Makes the random lines from one seeded generator. Every choice draws from the same sequence, so
// adding or removing a draw anywhere changes all the lines that follow it for a given seed.
class LineMaker {
public:
    explicit LineMaker(uint32_t seed) : rng_(seed)
    {
        // Keyword codes start at 1 and KeywordCount is itself a valid code, hence the inclusive
        // bound. The list serves both as command words and as arguments, so an avoided word is
        // never drawn whole from it in either place.
        for (int16_t i = 1; i <= KeywordCount; ++i) {
            const std::string name = KeywordName(i);
            if (!Avoided(name)) keywords_.push_back(name);
        }
    }

    std::string Line()
    {
        std::string line;
        // Half of the lines start with a word of the favoured group, four tenths with a keyword
        // from the full list and one tenth with junk.
        const int pick = Int(0, 9);
        if (pick < 5)
            line = kGroupWords[Int(0, std::size(kGroupWords) - 1)];
        else if (pick < 9)
            line = keywords_[static_cast<size_t>(Int(0, keywords_.size() - 1))];
        else
            line = Junk();
        // A quarter of the first words are cut to a prefix, which tries the abbreviation lookup
        // with unique, ambiguous and unknown beginnings.
        if (Int(0, 3) == 0) line = Prefix(line);
        const int shape = Int(0, 9);
        // Four lines in ten get one argument and one in ten gets none. The longest shape adds 13
        // words, 14 with the command word.
        const int words = shape == 0 ? 0 : shape <= 4 ? 1 : shape <= 6 ? 2 : shape == 7 ? 3 : shape == 8 ? Int(4, 6) : Int(7, 13);
        for (int i = 0; i < words; ++i) line += (Int(0, 7) == 0 ? "  " : " ") + Word();
        return line;
    }

private:
    // Both ends are inclusive, so index draws pass size - 1; lo must not exceed hi.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // Takes the size_t bounds of containers. The inner call has two plain ints and so picks the
    // non-template overload instead of calling itself.
    template <class T>
    int Int(int lo, T hi) { return Int(lo, static_cast<int>(hi)); }

    // The word must not be empty, or the range 1 to 0 would be invalid. The draw may give the full
    // length, so "GOTO" can come out as "g", "GOT" or "goto".
    std::string Prefix(const std::string& word)
    {
        const int n = Int(1, static_cast<int>(word.size()));
        std::string s = word.substr(0, static_cast<size_t>(n));
        if (Int(0, 1)) for (char& c : s) c = LowerLetter(c);
        return s;
    }

    std::string Junk()
    {
        // Besides letters and digits this holds a tab, a backslash and a control character. A hex
        // escape swallows any hex digits after it, so \x7f has to stay last or be followed by
        // something else.
        static const std::string chars = "abcxyzABCQ019.+-*=()_,/\\\t\x7f";
        std::string s;
        const int n = Int(1, 8);
        for (int i = 0; i < n; ++i) s += chars[static_cast<size_t>(Int(0, chars.size() - 1))];
        return s;
    }

    std::string Number()
    {
        // Three draws in ten give a small number from -3 to 25, near the limits of many settings;
        // the rest spread over large, fractional and negative values.
        switch (Int(0, 9)) {
        case 8:
        case 9:
        case 0: return std::to_string(Int(-3, 25));
        case 1: return std::to_string(Int(0, 1000));
        case 2: return std::to_string(Int(-200000, 200000));
        // The fraction is not padded: 12 and 5 give "12.5", not "12.005".
        case 3: return std::to_string(Int(0, 99)) + "." + std::to_string(Int(0, 999));
        case 4: return "-" + std::to_string(Int(0, 20)) + "." + std::to_string(Int(0, 99));
        case 5: return "." + std::to_string(Int(0, 9999));
        // The first is the largest signed 32-bit value, the second lies far beyond it.
        case 6: return Int(0, 1) ? "2147483647" : "99999999999999";
        default: return std::to_string(Int(0, 5));
        }
    }

    std::string Word()
    {
        switch (Int(0, 19)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5: return Number();
        case 6:
        case 7:
        case 8:
        case 9: {
            static const char* const words[] = {"HIGH", "LOW", "VERY", "X", "EXTRA", "NOMINAL", "VH", "V", "E",
                                                "xh", "vlow", "h", "lo", "(", ")", "*", "=", "a", "b", "c", "f",
                                                "g", "C", "organic", "emb", "s", "i", "Detailed", "q"};
            return words[Int(0, std::size(words) - 1)];
        }
        case 10:
        case 11: return keywords_[static_cast<size_t>(Int(0, keywords_.size() - 1))];
        case 12: return Prefix(keywords_[static_cast<size_t>(Int(0, keywords_.size() - 1))]);
        case 13: return Int(0, 1) ? ".c" : Int(0, 1) ? ".u" : ".d";
        case 14:
        // Only four names exist, so over a long run the same component name keeps coming back in
        // different commands.
        case 15: return std::string("Comp") + std::to_string(Int(1, 4));
        default: return Junk();
        }
    }

    std::mt19937 rng_;
    std::vector<std::string> keywords_;
};

// The answers the windows may show only hold values from their lists.
void ExpectStoredValuesInRange(const std::string& line)
{
    SCOPED_TRACE(line);
    // A failed ASSERT leaves only this function; the loop in the test stops through its own
    // HasFailure check.
    ASSERT_NE(CurrentEstimate, nullptr);
    const TEstimate& e = *CurrentEstimate;
    ASSERT_NE(e.Root, nullptr);
    ASSERT_NE(e.Current, nullptr);
    EXPECT_LE(e.DevelopmentMode, 2);
    EXPECT_LE(e.CalcMode, 1);
    for (uint8_t f : e.ScaleFactors) EXPECT_LE(f, 7);
    for (uint8_t r : e.ApmSettings.ApmRatings) EXPECT_LE(r, 5);
    EXPECT_LE(e.MaintenanceStyle, 1);
    EXPECT_LE(e.StartPoint, 3);
    // The first increment has no entry, so increment i is stored at index i - 2: increment 2 at 0.
    // A milestone may not lie before the start point, even after a command has moved that point.
    for (int i = 2; i <= kMaxIncrement; ++i) {
        EXPECT_GE(e.Phasing.Milestones[i - 2], e.StartPoint);
        EXPECT_LE(e.Phasing.Milestones[i - 2], 6);
        EXPECT_LE(e.Phasing.Breakage[i - 2], 99);
    }
    for (const auto& row : e.Phasing.Delays)
        for (float d : row) {
            // The limits are -9.9 and 99.9; the extra thousandth allows for float rounding.
            EXPECT_GE(d, -9.901f);
            EXPECT_LE(d, 99.901f);
        }
    for (const auto& name : e.LaborNames) EXPECT_LE(name.size(), 17u);
    // Refreshes ComponentOrder.Tree for the estimate as it is now. The loop below relies on the
    // null pointer that ends the list.
    ListComponents();
    for (int i = 0; ComponentOrder.Tree[i]; ++i) {
        const TComponentNode& n = *ComponentOrder.Tree[i];
        for (int k = 0; k < kDriverSlotCount; ++k) {
            EXPECT_LE(n.DriverSettings.DevelopmentRating[k], 6);
            EXPECT_LE(n.DriverSettings.MaintenanceRating[k], 6);
        }
        EXPECT_GE(n.Increment, 1);
        EXPECT_LE(n.Increment, 20);
        EXPECT_LE(n.Cpi.Value, 5);
        EXPECT_GE(n.EnteredDsi, 0);
        for (int p = 0; p < kPhaseCount; ++p) {
            // Adds up one phase across all the rows. A partial sum such as 60 would mean that a
            // command stored some of its percentages and not the rest.
            int sum = 0;
            for (const auto& percent : n.PhaseCosts.Percent) sum += percent[p];
            EXPECT_TRUE(sum == 0 || sum == 100) << "phase " << p;
            EXPECT_GE(n.PhaseCosts.CostPerMonth[p], 0);
            EXPECT_LE(n.PhaseCosts.CostPerMonth[p], 99999);
        }
        EXPECT_LE(n.DsiPerFp.Language, 11);
    }
}

TEST(CommandFuzz, RandomLinesEndInOkAnErrorOrTheExceptionBox)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path sandbox = fs::temp_directory_path() / ("qx-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(sandbox / "config");
    const fs::path oldCwd = fs::current_path();
    fs::current_path(sandbox);
    ::setenv("XDG_CONFIG_HOME", (sandbox / "config").c_str(), 1);
    auto oldSpooler = PrintQueueSpooler;
    // A line that gets as far as printing is told it succeeded, and nothing reaches the real print
    // queue.
    PrintQueueSpooler = [](const std::string&, const std::string&) { return true; };

    ResetProgramState();
    TRecordingWindowSide side;
    InstallWindowSide(&side);
    // The answers have a generator of their own, so drawing more or fewer of them leaves the lines
    // unchanged.
    std::mt19937 answers(7);

    LineMaker maker(20261226);
    int exceptions = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string line = maker.Line();
        side.Clear();
        side.answers = {answers() % 2 == 0, answers() % 2 == 0};
        try {
            CommandStuffer(line);
            // -1 stands for OK; the numbered errors run from 1 to 73.
            EXPECT_TRUE(LastError == -1 || (LastError >= 1 && LastError <= 73)) << line << " gave " << LastError;
        } catch (const QuorixError&) {
            ++exceptions;  // shown by the application's exception handler
        } catch (const std::exception& x) {
            ADD_FAILURE() << line << " threw " << x.what();
        }
        // This runs after an exception too: a command broken off halfway must still leave valid
        // values.
        ExpectStoredValuesInRange(line);
        // Later lines would run on a store already known to be damaged, so the first failing line
        // ends the run.
        if (HasFailure()) break;
        // Auto re-calculation off now and then, so stale estimates pile up too.
        if (i % 500 == 250) AutoCalcOff();
    }
    RecordProperty("exceptions", exceptions);

    // The side is a local object, so it is taken out before it goes out of scope.
    InstallWindowSide(nullptr);
    ClearProgramState();
    PrintQueueSpooler = oldSpooler;
    // The old working folder comes back before the sandbox that was the current one is deleted.
    fs::current_path(oldCwd);
    fs::remove_all(sandbox);
}

}  // namespace
