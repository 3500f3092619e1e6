/*
 * Prints the archive report as framed text: two pages about the current estimate, then one page
 * for each component in display order. WriteArchiveReport sets up the state and passes one
 * TTextWriter through the page routines. Each routine starts its page, then builds every table row
 * from small pieces appended to a report line that all the piece helpers share, and closes the row
 * with EndLine before the next begins. A false from NewPage, Line or EndLine goes straight up
 * through the page routine and ends the report. The functions after the unnamed namespace work out
 * the figures, marks and names that the pages print.
 */
#include "reports/archive_report.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/checked.h"
#include "core/fixed_texts.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/equations.h"
#include "engine/inherit.h"
#include "engine/maintenance.h"
#include "engine/results.h"
#include "engine/sizing.h"
#include "reports/component_data_report.h"
#include "reports/report_output.h"
#include "reports/text_reports.h"
#include "reports/writer_frame.h"

namespace {

// Pieces of a line: Box<"..."> drawn as WriteBoxLine draws frame letters
// (the pieces are fixed, so they are drawn when compiled), Txt as it is.
// A page holds some 450 pieces: each is written in place, where fixed
// pieces and widths become plain stores.
template <TDrawnFrame piece>
[[gnu::always_inline]] inline void Box()
{
    // The room is claimed by this call and nothing later advances the line, so exactly
    // piece.length bytes must be filled. The length is that of the drawn form, not of the frame
    // letters. With no room for the whole piece, the letters go through WriteBoxLine instead.
    if (char* const place = TakeReportLineRoom(static_cast<int32_t>(piece.length)))
        std::memcpy(place, piece.drawn, piece.length);
    else
        WriteBoxLine(piece.Letters());
}
[[gnu::always_inline]] inline void Txt(std::string_view text) { AddToReportLine(text); }
// A literal: its length is known where it stands (the page is too long for
// the compiler to count each one).
template <std::size_t N>
[[gnu::always_inline]] inline void Txt(const char (&literal)[N])
{
    // N counts the terminating zero of the literal, which must not reach the line: "INCR:" has N =
    // 6 and adds 5 characters.
    AddToReportLine(std::string_view(literal, N - 1));
}
// One character: a mark such as "<" or "*".
[[gnu::always_inline]] inline void Txt(char c) { AddToReportLine(std::string_view(&c, 1)); }
[[gnu::always_inline]] inline void Real(float x, int16_t width, int16_t decimals) { AddRealToReportLine(x, width, decimals); }
[[gnu::always_inline]] inline void Int(int32_t n, int16_t width) { AddIntToReportLine(n, width); }
[[gnu::always_inline]] inline void Blanks(int16_t n) { AddBlanksToReportLine(n); }
// A frame piece and the number after it, as the tables write them cell
// after cell: taken as one piece where both fit whole, else one by one.
template <TDrawnFrame piece>
[[gnu::always_inline]] inline void BoxInt(int32_t n, int16_t width)
{
    const auto size = static_cast<int32_t>(piece.length);
    // The direct path takes only numbers from 0 up and widths from 1 to MaxNumberText; a negative
    // number or any other width goes to the general routines below.
    if (n >= 0 && width >= 1 && width <= static_cast<int16_t>(MaxNumberText)) {
        // One request covers frame and number, so either both are placed here or neither is. For
        // BoxInt<"|">(25, 3) that is the bytes of the drawn bar plus 3.
        if (char* const place = TakeReportLineRoom(size + width)) {
            std::memcpy(place, piece.drawn, piece.length);
            PutWholeNumber(place + size, n, width);
            return;
        }
    }
    Box<piece>(), Int(n, width);
}

bool IsAdaProcess(const TEstimate& e) { return e.Model->EquationFamily == 1; }

// The labour class names of the estimate, padded, the same on every page:
// looked up once for the report, and of one length, so each is copied as a
// fixed piece.
struct TLaborClassNames {
    // Fixed cells with no terminating zero, so an entry may be read only through operator[], which
    // supplies the length.
    char padded[kLaborClassCount][kLaborClassNameLength];
    TLaborClassNames()
    {
        // Labour classes are numbered from 1 and the array from 0. Padding comes before the copy
        // so that short names leave no unset characters in a cell.
        for (int a = 1; a <= kLaborClassCount; ++a)
            Padded(GetLaborClassName(a), kLaborClassNameLength).copy(padded[a - 1], kLaborClassNameLength);
    }
    // Takes the class number from 1 to kLaborClassCount, without a check. The view points into
    // this object, which therefore has to outlive every use of it.
    std::string_view operator[](int a) const { return {padded[a - 1], kLaborClassNameLength}; }
};

// An entry of a table whose entries all have N characters (checked where
// the table stands), copied as a fixed piece of N.
template <std::size_t N>
[[gnu::always_inline]] inline void TxtOf(std::string_view entry)
{
    // The entry's own size is ignored and N characters are read. A shorter entry would be read
    // past its end and a longer one cut, so each table used here needs a length check at compile
    // time.
    AddToReportLine(std::string_view(entry.data(), N));
}
template <std::size_t N, std::size_t Count>
constexpr bool AllOfLength(const std::string_view (&table)[Count])
{
    for (const std::string_view entry : table)
        if (entry.size() != N) return false;
    return true;
}

// Writes the first page: heading lines, the labour cost table, the Ada process box and the
// conformance worksheet. False means a page or line could not be written, and the caller must then
// stop.
bool WriteEstimatePage(TTextWriter& w, const TLaborClassNames& laborClasses)
{
    const TEstimate& e = *CurrentEstimate;
    const TCalcModel& m = *e.Model;
    if (!w.NewPage()) return false;
    // The || chain writes the lines in order and stops at the first that fails. A modified
    // estimate reads "Not saved." even when it has a file name, and a model file name that starts
    // with ":" is shown as "Built in.".
    if (!w.Line(" Calculation Model:" + CalcModeName(e.CalcMode)) ||
        !w.Line(" File: " + (e.Modified ? std::string("Not saved.") : e.FileName)) ||
        !w.Line(" Database file: " + (m.FileName.starts_with(":") ? std::string("Built in.") : m.FileName)) ||
        !w.Line(" Comment:" + CommentText(e.Comment, 69)) || !w.Line(ReportRuleText + ReportRuleText))
        return false;

    // Labor Cost Worksheet.
    Box<"  I====================================">(), Box<"=====================================;">();
    if (!w.EndLine()) return false;
    // The comma operator runs the pieces strictly from left to right, which the row depends on; as
    // arguments of one call their order would not be guaranteed.
    Box<"  !                       ">(), Txt("--  Labor Cost Worksheet  --                      "), Box<"!">();
    if (!w.EndLine()) return false;
    Box<"  G-------------B-----B-----B-----B-----B--">(), Box<"---B-----B-----B-----B-----B-----6">();
    if (!w.EndLine()) return false;
    // An asterisk in the corner cell marks labour tables taken from the model. Mark and blank
    // complete the 13 columns of the class column: 11 + 1 + 1.
    Box<"  !           ">(), Txt(e.ApmSettings.LaborTablesFromModel ? '*' : ' '), Blanks(1);
    for (int y = 1; y <= 10; ++y) Box<"|">(), Txt(" Year");
    Box<"!">();
    if (!w.EndLine()) return false;
    Box<"  !            ">();
    // Each piece begins with the blank that closes the cell before it, so a cell is 4 columns of
    // number and 1 blank, the 5 dashes of the rule. The piece after the loop closes the tenth cell
    // in the same way.
    for (int y = 1; y <= 10; ++y) BoxInt<" |">(y, 4);
    Box<" !">();
    if (!w.EndLine()) return false;
    Box<"  G-------------A-----A-----A-----A-----A--">(), Box<"---A-----A-----A-----A-----A-----6">();
    if (!w.EndLine()) return false;
    for (int c = 1; c <= kLaborClassCount; ++c) {
        Box<"  ! ">(), Txt(laborClasses[c]), Blanks(55), Box<"!">();
        if (!w.EndLine()) return false;
        Box<"  !">(), Blanks(13);
        // The estimate holds one cost for a class here, so it is read once and repeated under all
        // ten years. A blank and 5 digits make 6 columns a year, and 13 + 10 * 6 = 73 fills the
        // frame.
        const int32_t cost = GetLaborClassCost(c);
        for (int y = 1; y <= 10; ++y) Txt(" "), Int(cost, 5);
        Box<"!">();
        if (!w.EndLine()) return false;
    }
    Box<"  H====================================">(), Box<"=====================================<">();
    if (!w.EndLine() || !w.Line("")) return false;

    // Ada process box.
    auto apmValue = [&](bool fromWorksheet, float value) {
        // Six blanks stand in for a text such as "<1.20>", so the box keeps its width when the
        // model does not use the Ada equations. Only the display depends on that: the values
        // passed in are computed in either case.
        return IsAdaProcess(e) ? ArchiveApmText(fromWorksheet, value) : std::string(6, ' ');
    };
    const std::string apm = apmValue(e.ApmSettings.ApmFromWorksheet, GetApm());
    const std::string mnapm = apmValue(e.ApmSettings.MnapmFromWorksheet, GetMaintenanceApm());
    Blanks(30), Box<"I===============;">();
    if (!w.EndLine()) return false;
    Blanks(30), Box<"!">(), Txt(" -Ada Process- "), Box<"!">();
    if (!w.EndLine()) return false;
    Blanks(30), Box<"!">(), Txt(" APM:    " + apm), Box<"!">();
    if (!w.EndLine()) return false;
    Blanks(30), Box<"!">(), Txt(" MNAPM:  " + mnapm), Box<"!">();
    if (!w.EndLine()) return false;
    Blanks(30), Box<"H===============<">();
    if (!w.EndLine() || !w.Line("")) return false;

    // Ada Process Model Conformance Worksheet.
    static constexpr std::string_view kFactorLabels[kApmFactorCount] = {
        "Experience with Ada Process Model ", "Design Thoroughness at PDR        ", "Risks Eliminated at PDR           ",
        "Requirements Volatility           ", "MPP in Development & Maintenance  ", "Maintenance APM Conformance       "};
    Box<"        I==============================">(), Box<"=============================;">();
    if (!w.EndLine()) return false;
    Box<"        !       ">(), Txt("-- Ada Process Model Conformance Worksheet --"), Box<"       !">();
    if (!w.EndLine()) return false;
    Box<"        G------------------------------">(), Box<"-----B-----------------------6">();
    if (!w.EndLine()) return false;
    for (int f = 0; f < kApmFactorCount; ++f) {
        // Two settings govern the one table: factors 0 to 3 follow ApmFromWorksheet, those from 4
        // on follow MnapmFromWorksheet. One half can thus show ratings while the other is blank.
        const bool fromWorksheet = f <= 3 ? e.ApmSettings.ApmFromWorksheet : e.ApmSettings.MnapmFromWorksheet;
        // The rating name is looked up only when it will be shown. Both branches give
        // kApmRatingNameLength characters, which keeps the right border in line.
        const std::string rating = IsAdaProcess(e) && fromWorksheet
                                       ? Padded(ApmRatingName(f, e.ApmSettings.ApmRatings[f]), kApmRatingNameLength)
                                       : std::string(kApmRatingNameLength, ' ');
        Box<"        ! ">(), Txt(kFactorLabels[f]), Box<"| ">(), Txt(rating), Box<" !">();
        if (!w.EndLine()) return false;
    }
    Box<"        H==============================">(), Box<"=====O=======================<">();
    return w.EndLine();
}

// Draws one equation in a box with its exponent on the row above the formula, so that it reads as
// a raised power. The inside is 42 columns wide and nothing is padded here: title must have 39
// characters (3 + 39) and formula 38 (38 + 4), or the right border shifts.
bool WriteEquationBox(TTextWriter& w, const char* title, float exponent, const std::string& formula)
{
    Blanks(16), Box<"  I==========================================;">();
    if (!w.EndLine()) return false;
    Blanks(16), Box<"  !   ">(), Txt(title), Box<"!">();
    if (!w.EndLine()) return false;
    Blanks(16), Box<"  !">(), Blanks(35), Real(exponent, 6, 3), Box<" !">();
    if (!w.EndLine()) return false;
    Blanks(16), Box<"  !">(), Txt(formula), Box<"    !">();
    if (!w.EndLine()) return false;
    Blanks(16), Box<"  H==========================================<">();
    return w.EndLine() && w.Line("");
}

// Writes the second page: the three equations, then one row for each increment with its breakage,
// milestone and five phase delays. As on the first page, false means stop.
bool WriteEquationsPage(TTextWriter& w)
{
    const TEstimate& e = *CurrentEstimate;
    if (!w.NewPage()) return false;
    if (!WriteEquationBox(w, "           Effort Equation             ", GetEffortExponent(),
                          " Staff-Months = EAF *" + FormatReal(GetEffortCoefficient(), 8, 3) + " * (KDSI)") ||
        !WriteEquationBox(w, "          Schedule Equation            ", GetScheduleExponent(),
                          " TDEV      = " + FormatReal(GetScheduleCoefficient(), 8, 3) + " * (Staff-Months)") ||
        !WriteEquationBox(w, "   Effort Equation for Maintenance     ", GetMaintenanceExponent(),
                          " Staff-Months = EAF *" + FormatReal(GetMaintenanceCoefficient(), 8, 3) + " * (KDSI)"))
        return false;

    Box<"  I==================================">(), Box<"=====================================;">();
    if (!w.EndLine()) return false;
    Box<"  !       ">(), Txt("--  Increment Phasing & Increment Breakage Worksheets  --       "), Box<"!">();
    if (!w.EndLine()) return false;
    Box<"  L==================================">(), Box<"=====================================9">();
    if (!w.EndLine()) return false;
    Box<"  !">(), Blanks(17), Txt("Starting point for each increment: ");
    Txt(StartPointNames[CheckRange(static_cast<int>(e.StartPoint), 0, 3)]), Blanks(16), Box<"!">();
    if (!w.EndLine()) return false;
    Box<"  G----------B--------B-----------B-------B-------">(), Box<"B-------B-------B-------6">();
    if (!w.EndLine()) return false;
    Box<"  !          |        |">(), Txt(" Milestone ");
    for (int p = 0; p < 5; ++p) Box<"|">(), Txt(" Delay ");
    Box<"!">();
    if (!w.EndLine()) return false;
    Box<"  !          |        |">(), Txt("in previous");
    for (int p = 0; p < 5; ++p) Box<"|">(), Txt(" before");
    Box<"!">();
    if (!w.EndLine()) return false;
    Box<"  !">(), Txt(" Increment"), Box<"|">(), Txt("Breakage"), Box<"|">(), Txt(" Increment "), Box<"|">(), Txt("   RQ  "),
        Box<"|">(), Txt("   PD  "), Box<"|">(), Txt("   DD  "), Box<"|">(), Txt("   CT  "), Box<"|">(), Txt("   IT "), Box<" !">();
    if (!w.EndLine()) return false;
    Box<"  G----------E--------E-----------E-------E-------E-------">(), Box<"E-------E-------6">();
    if (!w.EndLine()) return false;
    // Increments are numbered from 1, but the arrays differ in where they start. Breakage and
    // Milestones describe the relation to the previous increment and so begin with increment 2, at
    // index 0.
    for (int i = 1; i <= kMaxIncrement; ++i) {
        Box<"  !">(), Int(i, 9), Box<" |">();
        // The test also guards the index: for increment 1, i - 2 would be -1. The dash text has 7
        // characters, as many as a 6 column number and its percent sign.
        if (i > 1)
            Int(e.Phasing.Breakage[i - 2], 6), Txt("%");
        else
            Txt("     - ");
        Box<" |">(), Blanks(7);
        Txt(i > 1 ? MilestoneNames[CheckRange(static_cast<int>(e.Phasing.Milestones[i - 2]), 0, 6)] : "  -");
        // Delays exist for the first increment too, hence i - 1 here against i - 2 above. For
        // increment 3 the row reads Delays[p][2] but Breakage[1].
        for (int p = 0; p < 5; ++p) Box<" |">(), Real(e.Phasing.Delays[p][i - 1], 6, 1);
        Box<" !">();
        if (!w.EndLine()) return false;
    }
    Box<"  H==========O========O===========O=======">(), Box<"O=======O=======O=======O=======<">();
    return w.EndLine();
}

// The cost of one person-month of phase p, with its marks.
[[gnu::always_inline]] inline void CostCell(TComponentNode* c, int p, char currency,
                                            TInheritedInDisplayOrder& inherited)
{
    // A cost derived from the labour distribution is put in angle brackets; otherwise blanks take
    // their places, so the columns hold either way. The inheritance mark is independent of this
    // and comes first.
    const bool derived = c->PhaseCosts.FromDistribution[p] != 0;
    Txt(InheritMark(c->PhaseCosts.Inherit[p])), Txt(derived ? '<' : ' '), Txt(currency);
    Int(inherited.PhaseCostPerMonth(c, p), 5), Txt(derived ? '>' : ' ');
}

[[gnu::always_inline]] inline void ModificationCell(TComponentNode* c, int index, TInheritedInDisplayOrder& inherited)
{
    Txt(InheritMark(c->Modification.Inherit[index])), Int(inherited.ModificationPercent(c, index), 4), Txt("%");
}

// The order is that of the index of DegreeOfInfluence, 0 to 13. Moving a label without its value
// would print a degree under the wrong name.
constexpr std::string_view kInfluenceLabels[14] = {
    "Data Communication ", "Distributed Functn ", "Performance        ", "Heavily Used Confg ", "Transaction Rate   ",
    "Online Update      ", "Complex Processing ", "Reusability        ", "Installation Ease  ", "Operational Ease   ",
    "Online Data Entry  ", "End User Efficncy  ", "Multiple Sites     ", "Facilitate Change  "};
static_assert(AllOfLength<19>(kInfluenceLabels));

// Fills one row of the right-hand box: 19 characters of label and 4 of number are the 23 columns
// inside its frame.
[[gnu::always_inline]] inline void Influence(const TComponentNode* c, int i)
{
    TxtOf<19>(kInfluenceLabels[i]);
    Real(DegreeOfInfluence(c, i), 4, 2);
}

// Writes the full page of one component. order and inherited are the caller's and are shared by
// all component pages, so the pages should be written in display order, the order both are named
// for.
bool WriteComponentPage(TTextWriter& w, TComponentNode* c, const TLaborClassNames& laborClasses, TDisplayOrder& order,
                        TInheritedInDisplayOrder& inherited)
{
    const char cur = CurrencySymbol()[0];  // one character
    auto cell = [c](int k) { AddCostDriverCell(c, k); };
    auto costCell = [&](int p) { CostCell(c, p, cur, inherited); };
    if (!w.NewPage()) return false;

    Box<" I=====================================">(), Box<"======================================;">();
    if (!w.EndLine()) return false;
    // Name is taken at its full kNameLength without looking for a terminating zero. The parent's
    // name is treated alike, and a component without a parent gets as many blanks.
    Box<" !">(), Txt("Name/ID:"), Txt(std::string_view(c->Name, kNameLength)), Txt("  "), Txt(GetComponentId(c)), Blanks(9);
    Txt("Level: "), Int(c->Level, 3), Txt("           Parent:");
    if (c->Links.Parent)
        Txt(std::string_view(c->Links.Parent->Name, kNameLength));
    else
        Blanks(kNameLength);
    Box<"!">();
    if (!w.EndLine()) return false;
    Box<" !">(), Txt("Comment:"), AddCommentToReportLine(c->Comment, 67), Box<"!">();
    if (!w.EndLine()) return false;
    Box<" G-------------------------------------">(), Box<"--------------------------------------6">();
    if (!w.EndLine()) return false;
    Box<" !  ">(), Txt("-Personnel-           -Computer-   "), Txt("       -User Defined-     -Adaptation-"), Box<"!">();
    if (!w.EndLine()) return false;

    // One row of the table that pairs three cost drivers with one modification percentage. The
    // texts are written by fixed length, and the k fields are slots for AddCostDriverCell.
    struct TDriverRow {
        std::string_view first;
        int k1;
        std::string_view second;
        int k2;
        std::string_view third;
        int k3;
        std::string_view modification;
        int index;
    };
    // The modification indexes run 1, 0, 2 because the page shows DM, CM, IM while the stored
    // order has CM before DM.
    static constexpr TDriverRow kRows[3] = {{"ACAP:", kSlotACAP, " TIME:", kSlotTIME, " USR1:", kSlotUSR1, " DM:", 1},
                                            {"AEXP:", kSlotAEXP, " STOR:", kSlotSTOR, " USR2:", kSlotUSR1 + 1, " CM:", 0},
                                            {"PCAP:", kSlotPCAP, " TURN:", kSlotTURN, " USR3:", kSlotUSR1 + 2, " IM:", 2}};
    // TxtOf below reads 5, 6, 6 and 4 characters whatever the entry holds, so a label of another
    // length has to stop the build here.
    static_assert(std::ranges::all_of(kRows, [](const TDriverRow& r) {
        return r.first.size() == 5 && r.second.size() == 6 && r.third.size() == 6 && r.modification.size() == 4;
    }));
    for (const TDriverRow& r : kRows) {
        Box<" !">(), TxtOf<5>(r.first), cell(r.k1), TxtOf<6>(r.second), cell(r.k2), TxtOf<6>(r.third), cell(r.k3);
        TxtOf<4>(r.modification);
        ModificationCell(c, r.index, inherited), Box<"!">();
        if (!w.EndLine()) return false;
    }
    Box<" !">(), Txt("VEXP:"), cell(kSlotVEXP), Txt(" VMVH:"), cell(kSlotVMVH), Blanks(23);
    Txt("CPI:"), Txt(InheritMark(c->Cpi.Inherit)), Int(inherited.Cpi(c), 4), Box<"!">();
    if (!w.EndLine()) return false;
    Box<" !">(), Txt("LEXP:"), cell(kSlotLEXP), Txt(" VMVT:"), cell(kSlotVMVT), Blanks(20);
    Txt("ADSI:"), Int(c->Adaptation.Adsi, 7), Box<"!">();
    if (!w.EndLine()) return false;
    Box<" !">(), Blanks(21), Txt(" VIRT:"), cell(kSlotVIRT), Txt("    -Cost/SM-       NDSI:"), Int(c->Adaptation.Ndsi, 7);
    Box<"!">();
    if (!w.EndLine()) return false;
    // From here the left and middle columns hold unrelated data on the same rows: costCell(0) to
    // costCell(5) go down the middle, one a row, beside the remaining cost drivers.
    Box<" !">(), Blanks(42), Txt("  RQCOST:"), costCell(0), Blanks(15), Box<"!">();
    if (!w.EndLine()) return false;
    Box<" !   ">(), Txt("-Product-             -Project-          PDCOST:"), costCell(1), Txt("  -Maintenance-");
    Box<"!">();
    if (!w.EndLine()) return false;
    Box<" !">(), Txt("RELY:"), cell(kSlotRELY), Txt(" MODP:"), cell(kSlotMODP), Txt(" DDCOST:"), costCell(2);
    Txt("  PACT:"), Txt(InheritMark(c->Pact.Inherit)), Int(inherited.Pact(c), 6), Txt("%"), Box<"!">();
    if (!w.EndLine()) return false;
    Box<" !">(), Txt("DATA:"), cell(kSlotDATA), Txt(" TOOL:"), cell(kSlotTOOL), Txt(" CTCOST:"), costCell(3);
    Blanks(15);
    Box<"!">();
    if (!w.EndLine()) return false;
    Box<" !">(), Txt("CPLX:"), cell(kSlotCPLX), Txt(" SCED:"), cell(kSlotSCED), Txt(" ITCOST:"), costCell(4);
    Txt("  -Size & Incr-"), Box<"!">();
    if (!w.EndLine()) return false;
    // Angle brackets mark a size that comes from a worksheet and was not entered directly;
    // SizeFromWorksheet decides only the mark, while the number comes from order.
    const bool derivedSize = SizeFromWorksheet(c);
    Box<" !">(), Txt("RUSE:"), cell(kSlotRUSE), Txt(" SECU:"), cell(kSlotSECU), Txt(" MNCOST:"), costCell(5);
    Txt("  DSI:"), Txt(derivedSize ? '<' : ' '), Int(order.ComponentDsi(c), 7), Txt(derivedSize ? '>' : ' '), Box<"!">();
    if (!w.EndLine()) return false;
    const int16_t first = order.FirstIncrement(c);
    const int16_t last = order.LastIncrement(c);
    Box<" !">(), Blanks(62), Txt("INCR:");
    // Both forms take 8 columns: one number of width 8, or 2 + 4 + 2 for a range such as
    // increments 2 to 5.
    if (first == last)
        Int(first, 8);
    else
        Int(first, 2), Txt(" to "), Int(last, 2);
    Box<"!">();
    if (!w.EndLine()) return false;
    Box<" H=====================================">(), Box<"======================================<">();
    if (!w.EndLine()) return false;

    // Function Point Worksheet and Complexity Adjustment Factor Worksheet.
    Box<" I=====================================">(), Box<"============; I=======================;">();
    if (!w.EndLine()) return false;
    Box<" !          ">(), Txt("-- Function Point Worksheet --         "), Box<"! ! ">(), Txt("Complexity Adjustment "), Box<"!">();
    if (!w.EndLine()) return false;
    Box<" G-------------------------B-------B---">(), Box<"----B-------6 !   ">(), Txt("Factor Worksheet    "), Box<"!">();
    if (!w.EndLine()) return false;
    Box<" !                         | ">(), Txt("Simple"), Box<"|">(), Txt("Average"), Box<"|">(), Txt("Complex");
    Box<"! G-----------------------6">();
    if (!w.EndLine()) return false;
    // The right-hand box has no separate rows of its own: its 14 influences are spread over
    // whatever the left side prints, rules included. Adding or removing a row on the left
    // therefore means shifting the Influence indexes below.
    Box<" G-------------------------E-------E---">(), Box<"----E-------6 !">(), Influence(c, 0), Box<"!">();
    if (!w.EndLine()) return false;
    static constexpr std::string_view kFunctionTypes[kFunctionTypeCount] = {"External Input          ", "External Output         ",
                                                                   "Logical Internal File   ", "External Interface File ",
                                                                   "External Inquiry        "};
    static_assert(AllOfLength<24>(kFunctionTypes));
    for (int t = 0; t < kFunctionTypeCount; ++t) {
        Box<" ! ">(), TxtOf<24>(kFunctionTypes[t]);
        for (int x = 0; x < kComplexityCount; ++x) BoxInt<"|    ">(c->FunctionPoints.Counts[t][x], 3);
        // Index 0 was used on the rule above, so the function type rows carry influences 1 to 5,
        // and 6 follows on the closing rule.
        Box<"! !">(), Influence(c, t + 1), Box<"!">();
        if (!w.EndLine()) return false;
    }
    Box<" G-------------------------A-------A---">(), Box<"----A-------6 !">(), Influence(c, 6), Box<"!">();
    if (!w.EndLine()) return false;
    const bool fromFactors = c->Complexity.FromFactors != 0;
    const float factor = inherited.ComplexityAdjustmentFactor(c);
    Box<" ! ">(), Txt("Processing Complexity Adjustment Factor  "), Txt(InheritMark(c->Complexity.Inherit));
    Txt(fromFactors ? '<' : ' '), Real(factor, 4, 2), Txt(fromFactors ? '>' : ' '), Box<"! !">(), Influence(c, 7), Box<"!">();
    if (!w.EndLine()) return false;
    Box<" ! ">(), Txt("Total Adjusted Function Points           ");
    // The product is formed in double and rounded to float once, then printed without decimals.
    // With 120 unadjusted points and a factor of 1.25 the row shows 150.
    Real(static_cast<float>(GetUnadjustedFunctionPoints(c) * static_cast<double>(factor)), 6, 0);
    Box<" ! !">(), Influence(c, 8), Box<"!">();
    if (!w.EndLine()) return false;
    const bool byLanguage = c->DsiPerFp.ByLanguage != 0;
    const std::string language = ComponentLanguageName(c);
    const std::string languageText =
        language.empty() ? std::string(16, ' ') : "<" + Padded(language, kLanguageNameLength) + ">";
    // The row must add up to 49 columns, of which the language text has 16. The bracketed name and
    // the blanks used when there is no language therefore have to be equally long.
    Box<" ! ">(), Txt("DSI per Function Point "), Txt(languageText), Blanks(3), Txt(InheritMark(c->DsiPerFp.Inherit));
    Txt(byLanguage ? '<' : ' '), Int(inherited.DsiPerFunctionPoint(c), 3), Txt(byLanguage ? '>' : ' '), Box<"! !">();
    Influence(c, 9), Box<"!">();
    if (!w.EndLine()) return false;
    Box<" H=====================================">(), Box<"============< !">(), Influence(c, 10), Box<"!">();
    if (!w.EndLine()) return false;
    // The function point box has ended but the influences go on, so blanks bring the line to the
    // column of the right-hand frame.
    Blanks(53), Box<"!">(), Influence(c, 11), Box<"!">();
    if (!w.EndLine()) return false;
    Box<" I=====================================">(), Box<"====;         !">(), Influence(c, 12), Box<"!">();
    if (!w.EndLine()) return false;
    Box<" !   ">(), Txt("--  Labor Distribution Worksheet  --  "), Box<"!         !">(), Influence(c, 13), Box<"!">();
    if (!w.EndLine()) return false;
    Box<" G-----------------B---B---B---B---B---">(), Box<"B---6         H=======================<">();
    if (!w.EndLine()) return false;
    static constexpr std::string_view kPhases[kPhaseCount] = {" RQ", " PD", " DD", " CT", " IT", " MN"};
    Box<" !">(), Txt("Labor Class      ");
    for (const std::string_view p : kPhases) Box<"|">(), Txt(p);
    Box<"!">();
    if (!w.EndLine()) return false;
    Box<" G-----------------E---E---E---E---E---E---6">();
    if (!w.EndLine()) return false;

    // Labour distribution rows, with the results box at their right.
    const TArchiveResults r = ArchiveComponentResults(c);
    // Each pass writes a labour class row and, from row 3 on, one row of the results box beside
    // it. The two share lines only by row number.
    for (int a = 1; a <= kLaborClassCount; ++a) {
        Box<" !">(), Txt(laborClasses[a]);
        for (int p = 0; p < kPhaseCount; ++p) BoxInt<"|">(c->PhaseCosts.Percent[a - 1][p], 3);
        // Row 3 opens the results box, 4 holds its headings, 5 and 8 are rules and the others up
        // to 12 hold figures. Rows 1 and 2 fall to the default, which just closes the left table.
        // The box is closed by the line after the loop, so it fits only while class 12 is the
        // last.
        switch (a) {
        case 3:
            Box<"! I=========Q===========Q=========;">();
            break;
        case 4:
            Box<"! !">(), Txt("Results  "), Box<"|">(), Txt("PD+DD+CT+IT"), Box<"|">(), Txt("    Maint"), Box<"!">();
            break;
        case 5:
        case 8:
            Box<"! G---------E-----------E---------6">();
            break;
        case 6:
            Box<"! !">(), Txt("EAF"), Box<"      |   ">(), Real(r.eaf, 8, 2), Box<"|  ">(), Real(r.maintenanceEaf, 7, 2);
            Box<"!">();
            break;
        case 7:
            Box<"! !">(), Txt("Nom. SM  "), Box<"|   ">(), Real(r.nominal, 8, 1), Box<"|  ">(), Real(r.nominalMaintenance, 7, 1);
            Box<"!">();
            break;
        case 9:
            Box<"! !">(), Txt("Actual SM"), Box<"|   ">(), Real(r.effort, 8, 1), Box<"|  ">(), Real(r.maintenance, 7, 1), Box<"!">();
            break;
        case 10:
            Box<"! !">(), Txt("Cost (K"), Txt(cur), Txt(")"), Box<"|   ">(), Real(r.costK, 8, 1), Box<"|  ">(), Real(r.maintenanceCostK, 7, 1);
            Box<"!">();
            break;
        // Productivity and, in the next row, cost per line are given for development only; the
        // maintenance cell stays blank.
        case 11:
            Box<"! !">(), Txt("DSI/SM   "), Box<"|   ">(), Real(r.linesPerPm, 8, 1), Box<"|         !">();
            break;
        case 12:
            Box<"! !">(), Txt(cur), Txt("/DSI    "), Box<"|   ">();
            Real(r.costPerLine, 8, 2), Box<"|         !">();
            break;
        default:
            Box<"!">();
            break;
        }
        if (!w.EndLine()) return false;
    }
    Box<" H=================O===O===O===O===O===">(), Box<"O===< H=========O===========O=========<">();
    return w.EndLine();
}

}  // namespace

// Gathers the figures of the results box. Development is phases 1 to 4 (PD, DD, CT, IT) and
// maintenance is phase 5; phase 0, RQ, is left out of both, as the column heading says.
TArchiveResults ArchiveComponentResults(TComponentNode* c)
{
    // A zero divisor gives 0 rather than an infinity or NaN on the page, for example for a
    // component without nominal effort. The division is done in double and rounded to float once.
    auto ratio = [](float a, float b) { return b == 0 ? 0.0f : static_cast<float>(static_cast<double>(a) / b); };
    TArchiveResults r;
    r.effort = ComponentEffort(c, 1, 4);
    r.maintenance = ComponentEffort(c, 5, 5);
    r.nominal = ComponentNominalEffort(c);
    r.nominalMaintenance = ComponentNominalMaintenanceEffort(c);
    // The adjustment factor is worked back from the two efforts and not multiplied up from the
    // cost drivers: 120 actual over 100 nominal staff-months gives 1.20.
    r.eaf = ratio(r.effort, r.nominal);
    r.maintenanceEaf = ratio(r.maintenance, r.nominalMaintenance);
    const float cost = ComponentCost(c, 1, 4);
    r.costK = static_cast<float>(cost / 1000.0);
    r.maintenanceCostK = static_cast<float>(ComponentCost(c, 5, 5) / 1000.0);
    r.linesPerPm = SafeRatio(c->Dsi, r.effort);
    // Uses the full cost, not the thousands of costK: 45,600 over 2,000 lines is 22.80 a line,
    // beside a costK of 45.6. A component of size 0 gets 0.
    r.costPerLine = c->Dsi == 0 ? 0.0f : static_cast<float>(cost / static_cast<double>(c->Dsi));
    return r;
}

std::string ArchiveApmText(bool fromWorksheet, float value)
{
    return (fromWorksheet ? "<" : " ") + FormatReal(value, 4, 2) + (fromWorksheet ? ">" : " ");
}

// The degrees are stored in rows of five, so the flat index is split: 7 is [1][2] and 13, the last
// one printed, is [2][3]. The index is not checked here.
float DegreeOfInfluence(const TComponentNode* c, int i) { return c->Complexity.DegreesOfInfluence[i / 5][i % 5]; }

// Only a component without subcomponents can take its size from a worksheet; for one that has them
// the answer is false even when its worksheets are marked in use.
bool SizeFromWorksheet(const TComponentNode* c)
{
    return !c->Links.FirstSubcomponent && (c->Adaptation.InUse || c->FunctionPoints.InUse);
}

// Empty when the lines per function point are not set by language, or when the number is outside 1
// to kLanguageCount. The test must precede the lookup, as language 0 would index -1. The names
// come from the current estimate's model, whichever estimate c belongs to.
std::string ComponentLanguageName(const TComponentNode* c)
{
    const int language = c->DsiPerFp.Language;
    if (!c->DsiPerFp.ByLanguage || language < 1 || language > kLanguageCount) return {};
    return CurrentEstimate->Model->Languages.LanguageNames[language - 1];
}

// Runs the whole report. It returns without output of its own when PrepareTextReport refuses, and
// quietly as soon as a page fails.
void WriteArchiveReport()
{
    // Declared first, so it is destroyed last and covers every way out, the early returns
    // included.
    TCurrentEstimateKeeper keeper;
    if (!PrepareTextReport()) return;
    // The tree does not change while the report runs.
    TModpSizeHold hold;
    TTextWriter w(6);
    const TLaborClassNames laborClasses;
    if (!WriteEstimatePage(w, laborClasses) || !WriteEquationsPage(w)) return;
    // Made once and kept across the loop, so that what they hold for one component is still there
    // for the next. They are set up only after the estimate pages have succeeded.
    TDisplayOrder order;
    TInheritedInDisplayOrder inherited;
    const TDriverCellsInDisplayOrder inOrder;
    for (TComponentNode* c : order.Components())
        if (!WriteComponentPage(w, c, laborClasses, order, inherited)) return;
    // Reached only when every page was written; each failure above returns before it.
    w.Finish();
}
