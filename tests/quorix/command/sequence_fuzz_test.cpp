// Random but plausible sequences of command lines of every family (estimates,
// models, the tree, drivers, sizes, worksheets, files, replays, reports, QUIT)
// on one program state: after every line the store is whole, LastError is -1
// or a numbered error, and results marked fresh are what a new calculation
// gives. Now and then a written estimate is replayed in a fresh program state
// and must calculate the same results, and a saved one must load back with
// the same inputs. The same lines check what a replay keeps (the tree
// sizes, where a new component goes) against a whole roll-up and walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <cstdio>
#include <vector>

#include "command/command_file.h"
#include "command/handlers.h"
#include "command/keywords.h"
#include "command/modelfile.h"
#include "command/program_state.h"
#include "command_fixture.h"
#include "core/checked.h"
#include "core/messages.h"
#include "engine/calculate.h"

namespace {

// Folds a name to upper case so that names can be compared without regard to case: CheckStore
// counts "E1" and "e1" as the same name.
std::string Upper(std::string s)
{
    // toupper is only defined for values that fit an unsigned char (or EOF), and a plain char
    // above 127 may be negative, hence the inner cast.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Makes one random command line at a time. It looks at the live program state (EstimateList,
// CurrentEstimate) while it does so, so the lines depend on what earlier lines did as well as on
// the seed.
class SequenceMaker {
public:
    // Gathers the words once, from the keyword table and the models listed at this moment, so the
    // program must be set up before a maker is built. Models loaded or deleted later do not change
    // models_.
    explicit SequenceMaker(uint32_t seed) : rng_(seed)
    {
        // Entries are numbered from 1 to KeywordCount inclusive; index 0 is skipped.
        for (int16_t i = 1; i <= KeywordCount; ++i) {
            const TKeywordEntry& e = KeywordTable[static_cast<size_t>(i)];
            const std::string name = KeywordName(i);
            if (KeywordInClass(e, 0)) drivers_.push_back(name);
            if (KeywordInClass(e, 8)) reports_.push_back(name);
            // Takes four-character names that start with CD or USR as drivers too. A name that is
            // also in class 0 is then held twice and picked twice as often.
            if (name.size() == 4 && (name.rfind("CD", 0) == 0 || name.rfind("USR", 0) == 0)) drivers_.push_back(name);
        }
        for (const TCalcModel* m = ModelList; m; m = m->Next) models_.push_back(FixedToStr(m->Name));
        // LOCALMDL is the name inside local.mdl, so selecting it can succeed only after a dbload
        // of that file. No model file written by the fixture is called NOSUCH.
        models_.push_back("LOCALMDL");
        models_.push_back("NOSUCH");
    }

    // Both ends are included, and lo must not exceed hi. The standard does not fix how the
    // distribution draws, so a seed repeats its lines only with the same standard library.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // True once in n calls on average; n must be at least 1, and Chance(1) is always true.
    bool Chance(int n) { return Int(0, n - 1) == 0; }
    // The vector must not be empty, since that would ask Int for the range 0 to -1. An entry
    // listed several times is picked more often, which the lists below use as weights.
    template <class T>
    const T& Pick(const std::vector<T>& v) { return v[static_cast<size_t>(Int(0, static_cast<int>(v.size()) - 1))]; }
    std::string PickS(std::initializer_list<const char*> l)
    {
        // The words are copied into a local vector, so the result has to be returned by value; a
        // reference from Pick would dangle.
        std::vector<std::string> v(l.begin(), l.end());
        return Pick(v);
    }

    std::string Est()
    {
        // Half the time the name comes from the list, so that select, copy and delete often hit an
        // estimate that exists. Otherwise a fixed name is used, which may or may not exist.
        if (EstimateList && Chance(2)) {
            int n = 0;
            for (TEstimate* e = EstimateList; e; e = e->Next) ++n;
            TEstimate* e = EstimateList;
            // Starts at most n - 1 steps from the head, so the walk cannot run off the end.
            for (int k = Int(0, n - 1); k > 0; --k) e = e->Next;
            return FixedToStr(e->Name);
        }
        return AnyEst();
    }
    std::string AnyEst() { return PickS({"E1", "E2", "E3", "Estimate1", "e2", "Estimate2", "Big", "TWELVECHARSX"}); }
    // Mostly a name that the current estimate holds, so that tree commands find their component.
    std::string Comp()
    {
        if (CurrentEstimate && CurrentEstimate->Root && Chance(2)) {
            // Lists the tree anew before it is read, since earlier lines may have changed it. The
            // listing ends with a null entry, which is what the count below relies on.
            ListComponents();
            int n = 0;
            while (ComponentOrder.Tree[n]) ++n;
            if (n > 0) return FixedToStr(ComponentOrder.Tree[Int(0, n - 1)]->Name);
        }
        if (Chance(5)) return PickS({".c", ".d", ".n", ".p", ".t", ".u"});
        // Overlaps the names N1 to N40 that Line gives to new components, so these may hit a
        // component or miss.
        if (Chance(4)) return "N" + std::to_string(Int(1, 30));
        return PickS({"A", "B", "C", "D", "a", "Sub1", "Sub2", "Component1", "X.y", "Leaf", "ABCDEFGHIJKL", "abcdefghijklm"});
    }
    std::string File()
    {
        // One time in four the name belongs to something else: "sub" is a folder the fixture
        // makes, "nofolder" is one it does not make, and others carry the extension of another
        // kind of file.
        if (Chance(4)) return PickS({"sub", "rt.cmd", "c1.cmd", "r_0.rep", "m1.cmd", "nofolder/x", "copy.mdl"});
        return PickS({"f1", "f2", "E1", "E2", "Estimate1", "f1.qes", "sub/f3"});
    }
    std::string Num(int lo, int hi) { return std::to_string(Int(lo, hi)); }
    std::string Real()
    {
        // The second number is put after the point without padding, so 1 and 5 give "1.5", not
        // "1.05".
        return std::to_string(Int(0, 3)) + "." + std::to_string(Int(0, 99));
    }
    std::string Rating()
    {
        // Cases 0 to 7 each come once in 13 and include ratings of two words, some of them
        // contradictory such as "HIGH LOW". The other five in 13 are single words.
        switch (Int(0, 12)) {
        case 0: return "*";
        case 1: return "=";
        case 2: return Real();
        case 3: return "VERY HIGH";
        case 4: return "EXTRA LOW";
        case 5: return "HIGH LOW";
        case 6: return "NOMINAL =";
        case 7: return "* HIGH";
        default: return PickS({"VLOW", "LOW", "NOMINAL", "HIGH", "VHIGH", "XHIGH", "ELOW", "EHIGH", "N", "H"});
        }
    }

    // Makes a line of any family, valid or not. It can also write m1.cmd or m2.cmd to the current
    // folder, and it calls itself for the lines of such a file. That recursion dies out: about one
    // call in 95 writes a file, and a file holds at most eight lines.
    std::string Line()
    {
        // Cases 0 to 29 are all named, so default is reached only by 30, once in 31 lines.
        switch (Int(0, 30)) {
        case 0: return PickS({"estcreate ", "estcopy ", "estselect ", "estdelete ", "estname "}) + Est();
        case 1: return PickS({"estselect ", "estselect ", "estcopy "}) + Est();
        case 2: return "dbselect " + Pick(models_);
        // Four of the ten dbload entries name the model files the fixture wrote; the rest name
        // files that may be missing or of another kind, or a folder.
        case 3: return Chance(3) ? "dbdelete " + Pick(models_) : "dbload " + PickS({"local.mdl", "other.mdl", "missing.mdl", "local.mdl", "other.mdl", "rt2.qes", "c1.cmd", "sub", "r_1.rep", "copy.mdl"});
        case 4:
        case 5:
            // Makes the tree grow. The numbers repeat over a long run, so names already taken come
            // up too.
            if (Chance(2)) return PickS({"component N", "subcomponent N", "subcomponent N"}) + std::to_string(Int(1, 40));
            if (Chance(4)) return PickS({"goto .u", "goto .t", "goto .d", "goto .p"});
            return PickS({"component ", "subcomponent ", "goto "}) + Comp();
        case 6: return "move " + Comp();
        case 7: return PickS({"move ", "copy ", "rename ", "delete ", "goto "}) + Comp();
        case 8:
        case 9:
        case 10: return Pick(drivers_) + " " + Rating();
        case 11: return "sced " + Rating();
        case 12: return PickS({"mode ", "calcmodel "}) + PickS({"organic", "semidetached", "embedded", "detailed", "intermediate", "o", "e"});
        case 13: return PickS({"prec ", "flex ", "resl ", "team ", "pmat "}) + Num(-1, 8);
        case 14:
        case 15: return PickS({"dsi ", "dsi ", "ndsi ", "adsi "}) + PickS({"0", "1000", "25000", "5", "999999", "*"});
        case 16: return PickS({"assessment ", "swunderstand ", "mnunderstand ", "unfamiliar ", "mnunfamiliar "}) +
                        PickS({"*", "=", "a", "c", "f", "30", "0.5", "2"});
        case 17: return PickS({"cm ", "dm ", "im ", "brak ", "pact ", "amcf ", "cpi ", "apm ", "mnapm "}) +
                        PickS({"*", "0", "10", "45", "0.2", "3", "100"});
        case 18: return "wsfp " + Num(0, 4) + " " + Num(0, 2) + " " + Num(0, 50);
        case 19: return PickS({"wspcaf ", "wsdsipfp ", "wslanguage "}) + PickS({"*", "1.1", "10", "3", "64", "0"});
        case 20: return "wsca " + Num(0, 4) + " " + Num(0, 2) + " " + Num(0, 5);
        case 21: {
            // Twelve percentages that add up to 100: each takes a random part of what is left and
            // the last takes the remainder. With 60 and then 40 drawn, the other ten are 0. Since
            // v never exceeds left, the range given to Int stays valid.
            std::string s = "wsdistrib " + Num(0, 5);
            int left = 100;
            for (int i = 0; i < 12; ++i) {
                int v = i == 11 ? left : Int(0, left);
                s += " " + std::to_string(v);
                left -= v;
            }
            return s;
        }
        case 22: return Chance(2) ? "wscost " + Num(0, 11) + " " + Num(0, 9) + " " + Num(0, 9000)
                                  : "wsname " + Num(1, 12) + " " + PickS({"Boss", "*", "Tester"});
        // Milestones and breakage start at increment 2, while delays below start at increment 1.
        case 23: return "wsmilestone " + Num(2, 20) + " " + Num(0, 6);
        case 24: {
            const int k = Int(0, 2);
            if (k == 0) return "wsdelay " + Num(1, 20) + " " + Num(0, 4) + " " + PickS({"1.5", "-0.5", "0", "3"});
            if (k == 1) return "wsstartpoint " + Num(0, 3);
            return "wsbreakage " + Num(2, 20) + " " + Num(0, 99);
        }
        case 25: return "increment " + Num(1, 20);
        case 26: return PickS({"set auto on", "set auto off", "set automatic on"});
        // One time in four no file name follows, so the command arrives without its argument.
        case 27: return PickS({"save ", "save ", "load ", "estload "}) + (Chance(4) ? std::string() : File());
        case 28:
            if (Chance(4)) return PickS({"write ", "read "}) + PickS({"rt2.qes", "r_0.rep", "copy.mdl", "sub", "f1.qes", "nofolder/x"});
            return PickS({"write ", "read "}) + PickS({"c1", "c2", "c1.cmd"});
        case 29:
            if (Chance(2)) return "estcompare " + Est() + " " + Est() + (Chance(2) ? " " + Est() : std::string());
            // Half of these lines name a report file r_0.rep to r_3.rep, one in 16 gets any name
            // from File, and the others name no file.
            return PickS({"print ", "print ", "display "}) + Pick(reports_) + (Chance(2) ? " r_" + std::to_string(Int(0, 3)) + ".rep" : Chance(8) ? " " + File() : "");
        default:
            // Once in 40 of the default lines, so about once in 1240 lines, or two or three times
            // in a run of 3000.
            if (Chance(40)) return "quit";
            if (Chance(3)) {
                // A command file of its own: random lines, maybe reading another.
                std::string text;
                const int n = Int(1, 8);
                // The whole text is built before the file is opened, because a nested Line may
                // write the same m1.cmd; the outer text then replaces it. Line ends are mixed
                // between CR LF and LF within one file.
                for (int k = 0; k < n; ++k) text += (Chance(6) ? "read " + PickS({"m1", "m2", "c1"}) : Line()) + (Chance(2) ? "\r\n" : "\n");
                const std::string name = PickS({"m1", "m2"});
                // If the file cannot be opened, the read is still sent and meets an older file or
                // none.
                if (std::FILE* f = std::fopen((name + ".cmd").c_str(), "wb")) {
                    std::fwrite(text.data(), 1, text.size(), f);
                    std::fclose(f);
                }
                return "read " + name;
            }
            // A \x escape takes in every hex digit that follows it, so the character after \x7f
            // must not be 0 to 9 or a to f.
            return PickS({"id X1", "comment hello there", "estid Q", "estcomment c", "goto .c", "id", "comment",
                          "estcomment a\x7f b  c", "wsname 3 two\x7fwords", "comment \x7f\x7f", "rename Q\x7fR"});
        }
    }

    std::mt19937 rng_;
    std::vector<std::string> drivers_, reports_, models_;
};

bool InModelList(const TCalcModel* m)
{
    // Compares addresses, not names, and never follows m. A pointer to a deleted model is
    // therefore reported rather than read, and null is simply not found.
    for (const TCalcModel* p = ModelList; p; p = p->Next)
        if (p == m) return true;
    return false;
}

// Empty when whole; else what is broken.
std::string CheckStore()
{
    std::ostringstream out;
    if (!CurrentEstimate) return "no current estimate";
    bool currentListed = false;
    std::set<std::string> estNames;
    int estCount = 0;
    if (!InModelList(DefaultModel)) out << "DefaultModel not in list; ";
    for (TEstimate* e = EstimateList; e; e = e->Next) {
        // Stops a list whose links run in a circle, which would otherwise never end.
        if (++estCount > 1000) return "estimate list loops";
        if (e == CurrentEstimate) currentListed = true;
        const std::string en = Upper(FixedToStr(e->Name));
        if (!estNames.insert(en).second) out << "estimate name twice " << en << "; ";
        if (!InModelList(e->Model)) out << en << ": model not in list; ";
        // Only the current estimate must have a tree; any other may be without one and has nothing
        // more to check.
        if (!e->Root) {
            if (e == CurrentEstimate) out << en << ": no root; ";
            continue;
        }
        if (e->Root->Links.Parent || e->Root->Links.NextSibling || e->Root->Links.PreviousSibling)
            out << en << ": root has links; ";
        // Made anew for each estimate: a component name must be unique within its tree, but two
        // estimates may share it.
        std::set<std::string> names;
        int count = 0;
        bool currentFound = false;
        std::function<void(TComponentNode*, int)> walk = [&](TComponentNode* n, int depth) {
            // Bounds the recursion if the links form a loop. The margin of 5 lets the count pass
            // kMaxComponents, so that the message after the walk still reports it.
            if (++count > kMaxComponents + 5) return;
            if (n == e->Current) currentFound = true;
            const std::string nn = Upper(FixedToStr(n->Name));
            if (!names.insert(nn).second) out << en << ": name twice " << nn << "; ";
            if (n->Level != depth) out << en << ": " << nn << " level " << n->Level << " depth " << depth << "; ";
            if (n->Increment < 1 || n->Increment > 20) out << en << ": " << nn << " increment " << n->Increment << "; ";
            TComponentNode* prev = nullptr;
            for (TComponentNode* c = n->Links.FirstSubcomponent; c; c = c->Links.NextSibling) {
                if (c->Links.Parent != n) out << en << ": " << nn << " child's parent wrong; ";
                if (c->Links.PreviousSibling != prev) out << en << ": " << nn << " previous link wrong; ";
                prev = c;
                walk(c, depth + 1);
                // Needed besides the check on entry: in a loop of siblings each walk would return
                // at once, but this for loop would go round forever.
                if (count > kMaxComponents + 5) return;
            }
        };
        walk(e->Root, 1);
        if (count > kMaxComponents) out << en << ": " << count << " components; ";
        // Also catches a null Current, since the walk never visits a null node.
        if (!currentFound) out << en << ": Current not in tree; ";
    }
    if (!currentListed) out << "CurrentEstimate not in list; ";
    return out.str();
}

// The results of the current estimate as bytes.
std::string Results()
{
    std::string s;
    const TEstimate& e = *CurrentEstimate;
    // Collects raw bytes, so two results are equal only when every float has the same bits; no
    // tolerance is applied.
    auto put = [&](const void* p, size_t n) { s.append(static_cast<const char*>(p), n); };
    put(&e.IncrementCount, sizeof e.IncrementCount);
    put(&e.NominalEffortTotal, sizeof e.NominalEffortTotal);
    // Columns past the increment count hold what an earlier calculation left; nothing reads them.
    const int n = e.IncrementCount;
    // Column 0 is included. Starts have no column 0 and breakage begins at increment 2, hence the
    // shifted indexes: with 3 increments this takes effort columns 0 to 3, starts 0 to 2 and
    // breakage 0 to 1.
    for (int i = 0; i <= n && i <= kMaxIncrement; ++i) {
        for (int p = 0; p < kPhaseCount; ++p) put(&e.EffortByPhase[p][i], sizeof(float));
        for (int p = 0; p < kDevelopmentPhaseCount; ++p) {
            put(&e.MonthsByPhase[p][i], sizeof(float));
            put(&e.CostByPhase[p][i], sizeof(float));
            if (i >= 1) put(&e.StartByPhase[p][i - 1], sizeof(float));
            if (i >= 2) put(&e.BreakageEffortByPhase[p][i - 2], sizeof(float));
        }
    }
    put(&e.ProjectMonths, sizeof e.ProjectMonths);
    // Component results follow in display order, so a changed order shows as a difference too.
    // Names are left out, which lets an estimate be compared with its replay under another name.
    ListComponents();
    for (int i = 0; ComponentOrder.Tree[i]; ++i) {
        const TComponentNode& n = *ComponentOrder.Tree[i];
        put(n.EffortByPhase, sizeof n.EffortByPhase);
        put(n.CostByPhase, sizeof n.CostByPhase);
        put(&n.Dsi, sizeof n.Dsi);
        put(&n.IncrementDsi, sizeof n.IncrementDsi);
    }
    return s;
}

// With results not stale, a fresh calculation gives the same results.
std::string CheckResultsFresh()
{
    TEstimate& e = *CurrentEstimate;
    // Stale results promise nothing, so there is nothing to compare.
    if (e.ResultsStale) return {};
    const std::string before = Results();
    const uint8_t modified = e.Modified;
    const int16_t lastError = LastError;
    const bool autoCalc = AutoCalcIsOn;  // a calculation switches it on; the check must not
    // Marked stale so that the calculation cannot take the results as already done. Error,
    // automatic calculation and modified flag are put back afterwards, so the check does not
    // influence the lines that follow.
    e.ResultsStale = 1;
    bool failed = false;
    CalculateEstimate(failed);
    LastError = lastError;
    AutoCalcIsOn = autoCalc;
    e.Modified = modified;
    if (failed) return "results marked fresh but the calculation fails";
    const std::string after = Results();
    e.ResultsStale = 0;
    if (before != after) return "results marked fresh differ from a new calculation";
    return {};
}


class SequenceFuzz : public TFileCommandFixture<> {
protected:
    SequenceFuzz() : TFileCommandFixture("qx-seqfuzz-") {}

    void SetUp() override
    {
        TFileCommandFixture::SetUp();
        oldSpooler_ = PrintQueueSpooler;
        PrintQueueSpooler = [](const std::string&, const std::string&) { return true; };
        WriteModelFiles();
        std::filesystem::create_directories(dir / "sub");
    }
    void TearDown() override
    {
        // An exception during a replay can leave the command file open; this state is global and
        // would carry over into the next test.
        CommandFileActive = false;
        CloseCommandFile();
        PrintQueueSpooler = oldSpooler_;
        TFileCommandFixture::TearDown();
    }

    // Two model files beside the estimates, copies of built-in models under names of their own.
    static void WriteModelFiles()
    {
        // Copies the built-in model, so the listed one keeps its name. Clearing Next detaches the
        // copy from the model list.
        TCalcModel local = *FindCalcModel("COCOMO_85");
        StrToFixed("LOCALMDL", kModelNameLength - 1, local.Name);
        local.Next = nullptr;
        ASSERT_TRUE(WriteCalcModelFile(local, "local.mdl"));
        TCalcModel other = *FindCalcModel("COCOMO_II.97");
        StrToFixed("OTHERMDL", kModelNameLength - 1, other.Name);
        other.Next = nullptr;
        ASSERT_TRUE(WriteCalcModelFile(other, "other.mdl"));
    }

    // A program as just started, on the same window side.
    void FreshProgram()
    {
        // The window side is installed after the reset, so the reset cannot undo it. Files in the
        // folder stay, and later lines can still read what an earlier program wrote.
        ResetProgramState();
        InstallWindowSide(&side);
    }

    // A line as the windows send it, with the replay that File Import runs
    // after a READ.
    void Send(const std::string& line)
    {
        // Noted before it is sent, so that a line that throws is already on the trail. Only the
        // last 40 entries are kept.
        trail_.push_back(line);
        if (trail_.size() > 40) trail_.erase(trail_.begin());
        CommandStuffer(line);
        if (CommandFileActive) PlayCommandFile();
    }

    std::string Trail() const
    {
        std::string s;
        for (const std::string& l : trail_) s += "\n  " + l;
        return s;
    }

    // WRITE, then the file replayed in a fresh program: the estimate comes
    // back with the same results.
    void ReplayInFreshProgram()
    {
        // The caller must make sure that the results are not stale. A failed ASSERT leaves only
        // this method, so the test loop looks at HasFailure as well.
        side.answers.clear();
        Send("write rt");
        ASSERT_EQ(LastError, -1) << Trail();
        // Taken before FreshProgram, which discards the estimate.
        const std::string results = Results();
        // The fresh program's own estimate must not bear the name of the written one, whatever its
        // case: a written ZFRESH gives Zfresh2, and anything else gives Zfresh.
        const std::string freshName = Upper(FixedToStr(CurrentEstimate->Name)) == "ZFRESH" ? "Zfresh2" : "Zfresh";
        FreshProgram();
        trail_.push_back("(fresh program)");
        Send("estname " + freshName);
        Send("read rt");
        ASSERT_EQ(LastError, -1) << Trail();
        ASSERT_EQ(CheckStore(), "") << Trail();
        bool failed = false;
        CurrentEstimate->ResultsStale = 1;
        CalculateEstimate(failed);
        ASSERT_FALSE(failed) << Trail();
        // Compared inside EXPECT_TRUE so that a failure does not print the raw bytes.
        EXPECT_TRUE(Results() == results) << "the replayed estimate calculates other results" << Trail();
    }

    // SAVE, then LOAD of the same file: the same inputs.
    void SaveAndLoad()
    {
        side.answers.clear();
        Send("save rt2");
        // A save may be refused with a numbered error; then there is no file to compare.
        if (LastError != -1) return;
        const std::vector<std::string> inputs = EstimateCommandLines();
        Send("load rt2");
        ASSERT_EQ(LastError, -1) << Trail();
        EXPECT_EQ(EstimateCommandLines(), inputs) << Trail();
    }

    std::vector<std::string> trail_;
    std::function<bool(const std::string&, const std::string&)> oldSpooler_;
};

TEST_F(SequenceFuzz, MixedFamiliesKeepTheStoreWholeAndTheResultsTrue)
{
    // Comes before the maker, whose constructor reads the model list.
    FreshProgram();
    SequenceMaker maker(20261226);
    for (int i = 0; i < 3000 && !HasFailure(); ++i) {
        std::string line;
        // Values 0, 1 and 2 each come once in 61 turns, about 49 times in the run; all others send
        // a random line.
        const int special = maker.Int(0, 60);
        // Empties the boxes of the last turn, so that the error check below sees only this turn's.
        // The three random answers are for questions the line may raise.
        side.Clear();
        side.answers = {maker.Chance(2), maker.Chance(2), maker.Chance(2)};
        try {
            if (special == 0 && CurrentEstimate && !CurrentEstimate->ResultsStale) {
                ReplayInFreshProgram();
                continue;
            }
            if (special == 1 && CurrentEstimate) {
                SaveAndLoad();
                continue;
            }
            if (special == 2) {
                // Writes and reads back within the same program, where the estimate still exists.
                // The variable line stays empty, so the freshness check below applies to this turn
                // too.
                Send("write c1");
                Send("read c1");
            } else {
                line = maker.Line();
                Send(line);
            }
        } catch (const QuorixError&) {
            // shown by the application's exception handler
        } catch (const std::exception& x) {
            ADD_FAILURE() << "threw " << x.what() << Trail();
        }
        // QUIT may also come from inside a command file. The state is replaced, so the checks
        // below are skipped for this turn.
        if (QuitRequested) {
            FreshProgram();
            trail_.push_back("(quit, fresh program)");
            continue;
        }
        EXPECT_TRUE(LastError == -1 || (LastError >= 1 && LastError <= kErrorCount)) << LastError << Trail();
        // An error shown is an error reported, and the other way round.
        bool errorShown = false;
        for (const TShownBox& b : side.boxes) errorShown = errorShown || b.kind == TShownBox::Error;
        EXPECT_EQ(errorShown, LastError != -1) << Trail();
        // With automatic calculation on, a line that went through leaves fresh
        // results (a new estimate waits for the next line).
        if (AutoCalcIsOn && LastError == -1 && side.boxes.empty() && line.rfind("estcreate", 0) != 0) {
            EXPECT_EQ(CurrentEstimate->ResultsStale, 0) << Trail();
        }
        // The store is checked first, because the calculation in the next check works on that
        // tree.
        ASSERT_EQ(CheckStore(), "") << Trail();
        ASSERT_EQ(CheckResultsFresh(), "") << Trail();
    }
}

// What the store keeps of the current estimate's tree against walks of it:
// the count, the component of each name (the first in display order), and
// NewSubcomponentPlaceAgainstWalks of every component. Empty when all agree.
// A leaf's increment outside 1..20 (a damaged file) may leave the increment
// to a walk.
std::string TreeFactsAgainstWalks()
{
    if (!CurrentEstimate || !CurrentEstimate->Root) return {};
    ListComponents();
    // A copy, so that a call below that lists the components again cannot change what is being
    // compared.
    const std::vector<TComponentNode*> nodes(ComponentOrder.Tree, ComponentOrder.Tree + ComponentCount);
    if (CountComponents() != static_cast<int16_t>(nodes.size())) return "the count";
    for (TComponentNode* n : nodes) {
        // The search always finds something, since n itself matches its own name. For a name held
        // twice, the lookup must give the one that comes first in display order.
        const TComponentNode* first = *std::find_if(nodes.begin(), nodes.end(),
                                                    [n](const TComponentNode* m) { return SameName(m->Name, n->Name); });
        if (FindComponentNodeIn(CurrentEstimate, n->Name) != first) return FixedToStr(n->Name) + ": the name";
        const std::string found = NewSubcomponentPlaceAgainstWalks(n);
        // The store may say that it does not know a place; only an answer that differs from the
        // walk counts as a failure.
        if (!found.empty() && found.find("not known") == std::string::npos) return found;
    }
    return {};
}

TEST_F(SequenceFuzz, WhatTheStoreKeepsAnswersAsAWalk)
{
    // Checked after every line, and after every few lines so that changes
    // pile up between two checks.
    for (const int every : {1, 5}) {
        SCOPED_TRACE(every);
        FreshProgram();
        trail_.clear();
        // Each pass has its own seed, 20261228 and 20261232, and so its own lines.
        SequenceMaker maker(20261227 + static_cast<uint32_t>(every));
        for (int i = 0; i < 3000 && !HasFailure(); ++i) {
            side.Clear();
            side.answers = {maker.Chance(2), maker.Chance(2), maker.Chance(2)};
            try {
                Send(maker.Line());
            } catch (const QuorixError&) {
                // shown by the application's exception handler
            }
            if (QuitRequested) {
                FreshProgram();
                trail_.push_back("(quit, fresh program)");
                continue;
            }
            // With 5, turns 0, 5, 10 and so on are checked, at most 600 of the 3000; a turn that
            // quits is skipped.
            if (i % every == 0) {
                ASSERT_EQ(TreeFactsAgainstWalks(), "") << Trail();
            }
        }
    }
}

}  // namespace
