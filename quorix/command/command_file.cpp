// Command files: WRITE, READ, ReadTextLine and the replay.
#include "command/command_file.h"

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <utility>

#include "command/dispatcher.h"
#include "command/estimate_file.h"
#include "command/handler_args.h"
#include "command/handlers.h"
#include "command/keywords.h"
#include "core/regular_file.h"
#include "command/startup.h"
#include "core/messages.h"
#include "core/replacing_file.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"

namespace {

// Turns the current estimate into command lines, saves them as a text file, and opens such a file
// and plays it back. EstimateCommandLines emits the estimate-wide settings first and then lets
// ComponentLines add each component in tree order, because most lines act on whatever the earlier
// lines made current. On the way back OpenCommandFile sets CommandFile and CommandFileActive, and
// PlayCommandFile loops over ReadTextLine and CommandStuffer until the file ends, an error is
// reported or the program quits. The replaying flag and the replayedFiles list link the two, so
// that a READ met inside a replay switches files without looping.
constexpr int kScedSlot = 9;
// This slot loses its maintenance line only when the model's EquationFamily is 1; the SCED, RELY
// and RUSE slots lose theirs in each family.
constexpr int kModpSlot = 5;
constexpr int kRelySlot = 7;
constexpr int kRuseSlot = 8;
// A number word holds at most 12 characters.
constexpr std::size_t kNumberWordLength = 12;

// ---- Numbers as the file writes them ----------------------------------------------

// Right-aligned in the width, never cut.
std::string Int(int64_t value, std::size_t width = 0)
{
    std::string digits = std::to_string(value);
    // A minus sign counts towards the width. Int(42, 5) gives three blanks and 42, while
    // Int(123456, 5) comes back unpadded with all six digits.
    if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
    return digits;
}

// FormatReal with the width and decimals given, when replaying it gives the
// value back; otherwise with as many more decimals as that takes, so that a
// value typed with more decimals than shown survives the round trip.
std::string Real(float value, int width, int decimals,
                 const std::function<bool(float)>& same = nullptr)
{
    const std::string plain = FormatReal(value, static_cast<int16_t>(width), static_cast<int16_t>(decimals));
    // Width and decimals grow together, so the places before the point stay the same. With width 4
    // and decimals 2 the tries are 4/2, 5/3, 6/4 and so on; 1.155 fails at two decimals and
    // matches at three.
    for (int extra = 0; decimals + extra <= 12; ++extra) {
        const std::string text = extra == 0 ? plain
                                            : FormatReal(value, static_cast<int16_t>(width + extra),
                                                         static_cast<int16_t>(decimals + extra));
        // Text with an asterisk is no number that a replay could read, so the search ends with the
        // plain form.
        if (text.find('*') != std::string::npos) break;
        const std::string word = StripLeadingBlanks(text);
        // Further decimals only lengthen the word, so once it passes the limit no later try can
        // fit.
        if (word.size() > kNumberWordLength) break;
        float parsed = 0.0f;
        // Exact float equality is wanted here: the question is whether the replay ends with the
        // same stored value, not a close one. The caller's test replaces it where the stored value
        // is derived from the number written.
        if (ParseReal(word, parsed) && (same ? same(parsed) : parsed == value)) return text;
    }
    // Reached when no form within the limits gives the value back; the line then carries the value
    // rounded to the decimals first asked for.
    return plain;
}

// The name, ID and comment fields have a fixed length and are padded with blanks, so "empty" means
// blanks throughout. A zero byte counts as content, and a length of 0 gives true.
bool AllBlanks(const char* field, int n)
{
    for (int i = 0; i < n; ++i)
        if (field[i] != ' ') return false;
    return true;
}

// Copies exactly n characters without looking for a terminator, so trailing blanks stay in the
// line.
std::string Field(const char* field, int n)
{
    return std::string(field, static_cast<std::size_t>(n));
}

// SCED as two numbers: the effort multiplier and the schedule percentage.
std::string ScedNumbers(float multiplier, float stretch)
{
    // The product is formed in double and narrowed once; a stretch of 1.25 becomes 125.
    const float percent = static_cast<float>(static_cast<double>(stretch) * 100.0);
    // Undoes the percentage and compares stretches, because the stretch is what the estimate
    // stores. A percentage that looks rounded is good enough if dividing it by 100 lands on the
    // same float.
    const auto sameStretch = [stretch](float p) {
        return static_cast<float>(static_cast<double>(p) / 100.0) == stretch;
    };
    // No blank is added between the numbers; it comes from the padding of the second. A multiplier
    // of 1 and a stretch of 1.25 give "sced 1.00 125.00", where 125.00 fills six of the seven
    // places.
    return "sced " + Real(multiplier, 4, 2) + Real(percent, 7, 2, sameStretch);
}

// The maintenance style that the last "pact" or "amcf" line leaves.
struct TStyleTrack {
    // -1 until a line has chosen a style, then 0 after "pact" and 1 after "amcf", the same numbers
    // that MaintenanceStyle is compared with.
    int style = -1;
};

// Writes each reuse setting as an entered number, a letter or, for the two maintenance settings,
// "=" for the same as development. A code outside these cases adds no line, so the replay leaves
// that setting as the component was created with.
void ReuseLines(const TComponentNode& n, std::vector<std::string>& out)
{
    // Valid only for the code ranges tested below, which differ: assessment takes 3 to 7, the
    // understanding settings 4 to 8 and the unfamiliarity settings 3 to 8.
    const auto letter = [](uint8_t code) { return std::string(1, static_cast<char>('a' + (code - kReuseLetterA))); };
    const TReuseSetting16& aa = n.AssessmentSetting;
    if (aa.Code == kReuseValue) out.push_back("assessment " + FormatInteger(aa.Value, 4));
    else if (aa.Code >= 3 && aa.Code <= 7) out.push_back("assessment " + letter(aa.Code));
    const TReuseSetting16& su = n.UnderstandingSetting;
    if (su.Code == kReuseValue) out.push_back("swunderstand " + FormatInteger(su.Value, 4));
    else if (su.Code >= 4 && su.Code <= 8) out.push_back("swunderstand " + letter(su.Code));
    const TReuseSetting16& mnsu = n.MaintenanceUnderstandingSetting;
    if (mnsu.Code == kReuseSameAsDev) out.push_back("mnunderstand =");
    else if (mnsu.Code == kReuseValue) out.push_back("mnunderstand " + FormatInteger(mnsu.Value, 4));
    else if (mnsu.Code >= 4 && mnsu.Code <= 8) out.push_back("mnunderstand " + letter(mnsu.Code));
    const TReuseSettingReal& unfm = n.UnfamiliaritySetting;
    if (unfm.Code == kReuseValue) out.push_back("unfamiliar " + Real(unfm.Value, 4, 2));
    else if (unfm.Code >= 3 && unfm.Code <= 8) out.push_back("unfamiliar " + letter(unfm.Code));
    const TReuseSettingReal& mnunfm = n.MaintenanceUnfamiliaritySetting;
    if (mnunfm.Code == kReuseSameAsDev) out.push_back("mnunfamiliar =");
    else if (mnunfm.Code == kReuseValue) out.push_back("mnunfamiliar " + Real(mnunfm.Value, 4, 2));
    else if (mnunfm.Code >= 3 && mnunfm.Code <= 8) out.push_back("mnunfamiliar " + letter(mnunfm.Code));
}

// Appends the commands that recreate one component. The first lines make it the current component
// and the rest act on it, so they must stay first. CurrentEstimate must be set, and track carries
// the last style choice from one component to the next.
void ComponentLines(const TComponentNode& n, std::vector<std::string>& out, TStyleTrack& track)
{
    const TEstimate& e = *CurrentEstimate;
    const TCalcModel* m = e.Model;
    const bool top = n.Links.Parent == nullptr;
    if (top) {
        // The root is renamed rather than created, because EnsureCurrentEstimate has already given
        // the new estimate one by the time this line is replayed.
        out.push_back("rename " + Field(n.Name, kNameLength));
    } else {
        // The new component goes under the current one, so the parent is selected by name first.
        // This needs the parent's own lines to come earlier in the file.
        out.push_back("goto " + Field(n.Links.Parent->Name, kNameLength));
        out.push_back("subcomp " + Field(n.Name, kNameLength));
    }
    if (!AllBlanks(n.ID, kIdLength)) out.push_back("id " + Field(n.ID, kIdLength));
    // A command line keeps 78 characters: 73 of the comment after "comm ".
    if (!AllBlanks(n.Comment, kCommentLength)) out.push_back("comm " + Field(n.Comment, 73));

    const TDriverSettings& d = n.DriverSettings;
    // Without a model there are no keywords to write, so the loop does not run at all.
    for (int j = 0; m && j < kDriverSlotCount; ++j) {
        if (!m->DriverShown[j]) continue;
        const std::string& k = m->DriverKeywords[j];
        // SCED belongs to the whole estimate and is written by EstimateCommandLines from the
        // root's slot.
        if (!d.DevelopmentInherit[j] && j != kScedSlot) {
            out.push_back(k + " " +
                          (d.DevelopmentRatingGiven[j] ? RatingText(d.DevelopmentRating[j], true)
                                                       : Real(d.DevelopmentMultiplier[j], 4, 2)));
        }
        const bool noMaintenance =
            j == kRelySlot || j == kRuseSlot || j == kScedSlot || (j == kModpSlot && m->EquationFamily == 1);
        // Maintenance settings use the same keyword on a line of their own, told apart by
        // parentheses: a development multiplier of 1.15 is written as 1.15, a maintenance one as
        // (1.15).
        if (!d.MaintenanceInherit[j] && !noMaintenance) {
            if (d.MaintenanceSameAsDevelopment[j]) {
                if (!top) out.push_back(k + " (=)");
            } else {
                out.push_back(k + " " +
                              (d.MaintenanceRatingGiven[j] ? RatingText(d.MaintenanceRating[j], false)
                                                           : "(" + Real(d.MaintenanceMultiplier[j], 4, 2) + ")"));
            }
        }
    }
    // From here on an inherited setting writes no line, which relies on a newly created component
    // inheriting it.
    if (!n.Breakage.Inherit) out.push_back("brak " + Int(n.Breakage.Value));
    if (!n.Pact.Inherit) {
        out.push_back("pact " + Int(n.Pact.Value));
        track.style = 0;
    }
    // When a component has its own values for both, "amcf" is replayed last and its style wins, so
    // track ends at 1.
    if (!n.Amcf.Inherit) {
        out.push_back("amcf " + Int(n.Amcf.Value));
        track.style = 1;
    }
    ReuseLines(n, out);
    for (int j = 0; j < 3; ++j)
        if (!n.Modification.Inherit[j]) out.push_back(std::string(AdaptationLabels[j]) + " " + Int(n.Modification.Percent[j]));
    if (!n.Cpi.Inherit) out.push_back("cpi " + Int(n.Cpi.Value));
    if (n.EnteredDsi != 0) out.push_back("dsi " + Int(n.EnteredDsi, 8));
    if (n.Adaptation.Adsi != 0) out.push_back("adsi " + Int(n.Adaptation.Adsi, 8));
    if (n.Adaptation.Ndsi != 0) out.push_back("ndsi " + Int(n.Adaptation.Ndsi, 8));
    const TPhaseCosts& pc = n.PhaseCosts;
    for (int p = 0; p < kPhaseCount; ++p) {
        if (pc.Inherit[p]) continue;
        // The distribution line holds the phase and then one percentage for each labor class, four
        // places wide. Phase 2 with 10 and 25 as its first two percentages starts "wsdistrib  2
        // 10  25".
        if (pc.FromDistribution[p]) {
            std::string line = "wsdistrib " + FormatInteger(p, 2);
            for (int c = 0; c < kLaborClassCount; ++c) line += Int(pc.Percent[c][p], 4);
            out.push_back(line);
        } else {
            out.push_back(std::string(PhaseCostKeywords[p]) + " " + Int(pc.CostPerMonth[p], 5));
        }
    }
    const TComplexity& cx = n.Complexity;
    if (!cx.Inherit) {
        // Five rows of three cells without the cell at row 4, column 2 give 14 lines. The line
        // names row before column, whereas DegreesOfInfluence is indexed column first.
        if (cx.FromFactors) {
            for (int i = 0; i < 5; ++i)
                for (int j = 0; j < 3; ++j)
                    if (!(i == 4 && j == 2))
                        out.push_back("wsca " + Int(i, 2) + " " + Int(j, 2) + " " + Real(cx.DegreesOfInfluence[j][i], 5, 2));
        } else {
            out.push_back("wspcaf " + Real(cx.Factor, 5, 2));
        }
    }
    if (!n.DsiPerFp.Inherit) {
        // The command counts languages from 0 and the stored number from 1, so a stored 3 is
        // written as 2.
        if (n.DsiPerFp.ByLanguage)
            out.push_back("wslang " + Int(n.DsiPerFp.Language - 1, 3));
        else
            out.push_back("wsdsipfp " + Int(n.DsiPerFp.Value, 5));
    }
    // All cells are written, zero counts included, once function points are in use.
    if (n.FunctionPoints.InUse)
        for (int t = 0; t < kFunctionTypeCount; ++t)
            for (int c = 0; c < kComplexityCount; ++c)
                out.push_back("wsfp " + Int(t, 2) + " " + Int(c, 2) + " " + Int(n.FunctionPoints.Counts[t][c], 5));
    // Only a component without subcomponents writes its increment.
    if (!n.Links.FirstSubcomponent) out.push_back("increment " + Int(n.Increment));
}

// ---- READ and the replay ------------------------------------------------------------------

// A replay is running (PlayCommandFile); READ then moves on to another file.
bool replaying = false;
// The files opened since the replay began; a second READ of one would loop.
std::vector<std::pair<dev_t, ino_t>> replayedFiles;

}  // namespace

// Starts with a fresh style track and drops it afterwards, so a "pact" or "amcf" line among these
// may change the style on replay and no line sets it back. CurrentEstimate must not be null.
void WriteComponentCommands(const TComponentNode& node, std::vector<std::string>& lines)
{
    TStyleTrack track;
    ComponentLines(node, lines, track);
}

// An empty result marks a failure, since an estimate that can be written gives at least the
// opening and closing lines. Order matters throughout: the estimate and its model come before the
// settings that depend on the model, and the components come last.
std::vector<std::string> EstimateCommandLines()
{
    std::vector<std::string> out;
    if (!CurrentEstimate) return out;
    const TEstimate& e = *CurrentEstimate;
    const TCalcModel* m = e.Model;
    const int family = m ? m->EquationFamily : 0;
    // Automatic calculation stays off until the last line, whose "set auto on" also sets
    // RecalcPending, so the many lines between need not each recalculate.
    out.push_back("set auto off");
    out.push_back("estcreate " + Field(e.Name, kNameLength));
    // A leading colon selects the "dbselect" form, and the colon itself is dropped from the name.
    if (!e.ModelSource.empty() && e.ModelSource[0] == ':') {
        out.push_back("dbselect " + e.ModelSource.substr(1));
    } else {
        // A source that "dbload" leaves no room for takes the command's
        // shortest form; the line must never cut it into another name.
        const std::size_t length = StripTrailingBlanks(e.ModelSource).size();
        // The lengths 7 and 4 are those of "dbload " and "dbl ". At 78 characters a line, sources
        // of up to 71 characters take the long form, 72 to 74 the short one, and longer ones give
        // up the whole list.
        if (length + 7 <= static_cast<std::size_t>(MaxCommandLength))
            out.push_back("dbload " + e.ModelSource);
        else if (length + 4 <= static_cast<std::size_t>(MaxCommandLength))
            out.push_back("dbl " + e.ModelSource);
        else
            return {};
    }
    if (!AllBlanks(e.ID, kIdLength)) out.push_back("estid " + Field(e.ID, kIdLength));
    // A command line keeps 78 characters: 70 of the comment after "estcomm ".
    if (!AllBlanks(e.Comment, kCommentLength)) out.push_back("estcomm " + Field(e.Comment, 70));
    // A new estimate starts intermediate (the start-up model is of the
    // COCOMO II family), so a detailed one says so even where the model's
    // default is detailed.
    if (m && (e.CalcMode != m->DefaultCalcMode || e.CalcMode != 0))
        out.push_back(std::string("calcmodel ") + (e.CalcMode == 0 ? "intermediate" : "detailed"));
    if (family == 1) {
        const TApmSettings& a = e.ApmSettings;
        const auto apm = [](const char* word, float value) {
            // Five places leave a leading blank for 1.15 but none for 10.25, so the separating
            // blank is added only when the text does not bring its own.
            const std::string text = Real(value, 5, 2);
            return word + (text[0] == ' ' ? text : " " + text);
        };
        const auto wsapm = [&](int k) { return "wsapm " + Int(k, 2) + " " + Int(a.ApmRatings[k], 3); };
        // Worksheet ratings 0 to 3 belong to APM and 4 to 5 to MNAPM; each group is replaced by a
        // single entered number when it does not come from the worksheet.
        if (a.ApmFromWorksheet)
            for (int k = 0; k <= 3; ++k) out.push_back(wsapm(k));
        else
            out.push_back(apm("apm", a.Apm));
        if (a.MnapmFromWorksheet)
            for (int k = 4; k <= 5; ++k) out.push_back(wsapm(k));
        else
            out.push_back(apm("mnapm", a.Mnapm));
    }
    // Family 2 has scale factors in place of a mode. CommandStuffer forces its DevelopmentMode
    // after each command, so a "mode" line would have no lasting effect.
    if (family == 2) {
        static const char* const words[kScaleFactorCount] = {"prec ", "flex ", "resl ", "team ", "pmat "};
        for (int i = 0; i < kScaleFactorCount; ++i) out.push_back(words[i] + Int(e.ScaleFactors[i]));
    } else {
        out.push_back("mode " + ModeNameLeft(e.DevelopmentMode, false));
    }
    if (e.ApmSettings.LaborTablesFromModel) {
        out.push_back("wsname *");
    } else {
        // Without trailing blanks: WSNAME pads the name it reads itself.
        for (int c = 0; c < kLaborClassCount; ++c)
            out.push_back(StripTrailingBlanks("wsname " + Int(c, 2) + " " + e.LaborNames[c]));
        // The widths supply the separating blanks: class 1, column 2 and a rate of 5000 give
        // "wscost  1  2   5000".
        for (int c = 0; c < kLaborClassCount; ++c)
            for (int k = 0; k < kLaborColumnCount; ++k)
                out.push_back("wscost " + Int(c, 2) + Int(k, 3) + Int(e.LaborRates[c][k], 7));
    }
    if (e.Root) {
        const TDriverSettings& d = e.Root->DriverSettings;
        const bool inherited = d.DevelopmentInherit[kScedSlot] != 0;
        const bool asRating = !inherited && d.DevelopmentRatingGiven[kScedSlot];
        const float multiplier = d.DevelopmentMultiplier[kScedSlot];
        // The stretch outlives a rating or "*" given later; carry it first.
        if ((inherited || asRating) && e.ScheduleStretch != 1.0f)
            out.push_back(ScedNumbers(MultiplierInRange(multiplier) ? multiplier : 1.0f, e.ScheduleStretch));
        // Three cases remain: a rating, a multiplier that carries the stretch on the same line,
        // and an inherited slot. The last needs "sced *" only if a line carrying the stretch went
        // before it, which would otherwise leave the slot with its own multiplier.
        if (asRating)
            out.push_back("sced " + RatingText(d.DevelopmentRating[kScedSlot], true));
        else if (!inherited)
            out.push_back(ScedNumbers(multiplier, e.ScheduleStretch));
        else if (e.ScheduleStretch != 1.0f)
            out.push_back("sced *");
    }
    TStyleTrack track;
    // Sets the style while only the root exists, and the asterisk gives it no value of its own.
    // The track starts from this line.
    out.push_back(e.MaintenanceStyle == 1 ? "amcf *" : "pact *");
    track.style = e.MaintenanceStyle == 1 ? 1 : 0;
    out.push_back("wsstartpoint " + Int(e.StartPoint));
    for (int i = 1; i <= kMaxIncrement; ++i) {
        // Increment 1 has no milestone or breakage, so those arrays start at increment 2 (index
        // 0), while Delays starts at increment 1 (index 0).
        if (i >= 2) {
            const int milestone = e.Phasing.Milestones[i - 2];
            const int breakage = e.Phasing.Breakage[i - 2];
            if (milestone != 5) out.push_back("wsmilestone " + Int(i) + " " + Int(milestone));
            if (breakage > 0) out.push_back("wsbreakage " + Int(i) + Int(breakage, 3));
        }
        for (int p = 0; p < kDevelopmentPhaseCount; ++p) {
            const float delay = e.Phasing.Delays[p][i - 1];
            if (delay != 0.0f) out.push_back("wsdelay " + Int(i) + " " + Int(p) + " " + Real(delay, 7, 1));
        }
    }
    ListComponents();
    // Copied out of the shared table, so the loop does not depend on ComponentOrder staying
    // unchanged.
    const std::vector<TComponentNode*> order(ComponentOrder.Tree, ComponentOrder.Tree + ComponentCount);
    for (const TComponentNode* n : order) ComponentLines(*n, out, track);
    // A component's own PACT or AMCF value chooses the style on replay; when
    // the last one written chose the other style, set it again on the last
    // component, which is current at that point, without changing its value.
    if (!order.empty() && track.style != e.MaintenanceStyle) {
        const TComponentNode& last = *order.back();
        // Repeats the value the last component already has. If the estimate uses AMCF and that
        // component has its own PACT of 15 but inherits AMCF, the line is "amcf *".
        const TInheritedInt16& v = e.MaintenanceStyle == 1 ? last.Amcf : last.Pact;
        out.push_back(std::string(e.MaintenanceStyle == 1 ? "amcf " : "pact ") + (v.Inherit ? "*" : Int(v.Value)));
    }
    out.push_back("set auto on");
    return out;
}

// Resolves the name, builds all lines in memory and writes them in one call. The length check and
// the default extension work on word 2 of the command, not on the whole line.
void WriteCommandFile()
{
    const std::string& token = CommandTokens[2];
    if (WordLength(token) > kMaxTextLength) {
        ReportError(23);
        return;
    }
    const std::string fullName = AddDefaultExt(token.substr(0, static_cast<std::size_t>(WordLength(token))),
                                               FileExtensions[CommandExtension]);
    TReplacingFile file;
    if (!file.Create(NativeFileName(fullName), kFileBufferSize)) {
        ReportError(24);
        return;
    }
    const std::vector<std::string> lines = EstimateCommandLines();
    if (lines.empty()) {
        // The model's source is too long for a command line.
        ReportError(23);
        return;
    }
    ShowProgressText("Writing Quorix commands to file...      ");
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    // A failed Write stops the expression before Commit, so a partly written file does not replace
    // the old one.
    const bool written = file.Write(text.data(), text.size()) && file.Commit();
    ClearProgressText();
    FileOperationHook();
    // The old file stays whole when the new one could not be written.
    if (!written) ReportError(29);
    if (DebugOutputOn)
        WindowSide->DebugOutput("Wrote: " + NativeFileName(WordTail(FoldFileName(FullFileName(fullName)), 40)));
}

// Every check comes before the current command file is closed, so a READ that fails leaves that
// file as it was. A successful READ inside a replay drops the rest of the earlier file; nothing
// returns to it.
int16_t OpenCommandFile()
{
    const std::string& token = CommandTokens[2];
    if (WordLength(token) > kMaxTextLength) return 23;
    std::string found;
    if (!LocateFile(token, FileExtensions[CommandExtension], found)) return 24;
    // A pipe or a device would make the replay wait for ever.
    struct stat st {};
    std::FILE* f = OpenRegularFile(NativeFileName(found), &st);
    if (!f) return 24;
    if (replaying) {
        for (const auto& id : replayedFiles) {
            // Device and inode together identify the file itself, so another path or a link to it
            // is recognized as well.
            if (id.first == st.st_dev && id.second == st.st_ino) {
                // Reading it again would start it over, and so on for ever.
                std::fclose(f);
                return 32;
            }
        }
    } else {
        // Outside a replay the list is stale, and the file about to be opened becomes its first
        // entry.
        replayedFiles.clear();
    }
    CloseCommandFile();
    replayedFiles.emplace_back(st.st_dev, st.st_ino);
    CommandFile = f;
    CommandFileActive = true;
    return 0;
}

void ReadCommand()
{
    // Only opens the file. Inside a replay the loop in PlayCommandFile picks up the new
    // CommandFile on its next pass.
    if (const int16_t error = OpenCommandFile()) ReportError(error);
}

void ReadTextLine(std::FILE* file, std::string& buffer, int16_t& length, bool& ok)
{
    buffer.clear();
    // Stays -1 with ok true for a null file and at the end of the file, and with ok false after a
    // read error.
    length = -1;
    ok = true;
    if (!file) return;
    int c = std::fgetc(file);
    if (c == EOF) {
        if (std::ferror(file)) {
            ok = false;
            ReportError(25);
        }
        return;
    }
    // The end of the file also ends a line, so a last line without a line feed is still returned.
    while (c != EOF && c != '\n') {
        // A carriage return ends the line only before a line feed or the end of the file: "ab",
        // carriage return, line feed gives length 2. Elsewhere it is kept as a character and the
        // one read after it is put back.
        if (c == '\r') {
            const int next = std::fgetc(file);
            if (next == '\n' || next == EOF) {
                c = next;
                break;
            }
            std::ungetc(next, file);
        }
        // Characters past the limit are still consumed, so the next call starts on the next line
        // and not in the middle of this one.
        if (buffer.size() < static_cast<std::size_t>(kCommandFileLineLength)) buffer.push_back(static_cast<char>(c));
        c = std::fgetc(file);
    }
    // The part read before the error is thrown away, so half a command cannot be run.
    if (c == EOF && std::ferror(file)) {
        ok = false;
        buffer.clear();
        ReportError(25);
        return;
    }
    length = static_cast<int16_t>(buffer.size());
}

void PlayCommandFile()
{
    // However the replay ends (an exception included), it is over afterwards:
    // no question stays answered OK.
    struct TReplayScope {
        bool outer;
        // The member is initialized before the body sets the flag, so only the outermost replay
        // sees outer as true, and only that one cleans up at the end.
        TReplayScope() : outer(!replaying) { replaying = true; }
        ~TReplayScope()
        {
            if (!outer) return;
            replaying = false;
            replayedFiles.clear();
            CommandFileActive = false;
            CloseCommandFile();
        }
    } scope;

    // An error already reported, for example by the READ itself, means that nothing is played.
    if (LastError != -1) {
        CommandFileActive = false;
        CloseCommandFile();
        return;
    }
    WindowSide->SavePhasing();
    // The replay may run inside a command, when CommandStuffer would drop calls. This permission
    // lasts as long as the object, so it must outlive the loop.
    CommandFileReplay allowCalls;
    std::string line;
    // CommandStuffer resets LastError for each line, so the first line that fails ends the replay.
    // QUIT ends it by clearing CommandFileActive.
    while (CommandFileActive && LastError == -1 && !QuitRequested) {
        int16_t length = -1;
        bool ok = false;
        ReadTextLine(CommandFile, line, length, ok);
        // An empty line stops the replay just as the end of the file does; the lines after it are
        // not read.
        if (ok && length >= 1) {
            CommandStuffer(line);
        } else {
            CommandFileActive = false;
            CloseCommandFile();
            if (CurrentEstimate && CurrentEstimate->Root) {
                // A replay that reaches its end leaves the root as the current component,
                // whichever one the last line selected.
                CurrentEstimate->Current = CurrentEstimate->Root;
                WindowSide->FillInComponent();
            }
        }
    }
    WindowSide->FillInEstimate();
    WindowSide->SetNoActiveControl();
    CommandFileActive = false;
}
