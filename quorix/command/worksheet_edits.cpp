/*
 * Changes the current component's worksheet fields directly, with no typed command. A keep object
 * copies a worksheet's fields and two estimate flags when it opens, and can later compare and
 * restore them, so Keep has to run before PutBack. The derive functions only switch where a value
 * comes from and mark the estimate changed. The labour functions read the percentages into a table
 * by phase, check it as a whole and write it back, ending with a command that triggers the
 * recalculation.
 */
#include "command/worksheet_edits.h"

#include "command/dispatcher.h"
#include "command/handler_args.h"
#include "core/text.h"
#include "core/window_side.h"
#include "engine/calculate.h"

namespace {

// Null when no estimate is open, so callers test one pointer for both cases.
TComponentNode* CurrentComponent() { return CurrentEstimate ? CurrentEstimate->Current : nullptr; }

bool Same(const TReuseSetting16& a, const TReuseSetting16& b) { return a.Code == b.Code && a.Value == b.Value; }
// Exact comparison of floats is right here, because the kept value is a plain copy and not a
// recomputed one.
bool Same(const TReuseSettingReal& a, const TReuseSettingReal& b) { return a.Code == b.Code && a.Value == b.Value; }

bool Same(const TComplexity& a, const TComplexity& b)
{
    if (a.Inherit != b.Inherit || a.FromFactors != b.FromFactors || a.Factor != b.Factor) return false;
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 5; ++col)
            if (a.DegreesOfInfluence[r][col] != b.DegreesOfInfluence[r][col]) return false;
    return true;
}

bool Same(const TDsiPerFp& a, const TDsiPerFp& b)
{
    return a.Inherit == b.Inherit && a.ByLanguage == b.ByLanguage && a.Value == b.Value && a.Language == b.Language;
}

// The kind's reuse setting of a component (const or not).
template <class Node>
auto& Reuse16(Node& c, TWorksheetKind kind)
{
    // Returns a reference, so the same function serves for reading, comparing and restoring. The
    // default stands for Assessment; callers ask IsReuse16 first.
    switch (kind) {
    case TWorksheetKind::Understanding: return c.UnderstandingSetting;
    case TWorksheetKind::MaintenanceUnderstanding: return c.MaintenanceUnderstandingSetting;
    default: return c.AssessmentSetting;
    }
}

template <class Node>
auto& ReuseReal(Node& c, TWorksheetKind kind)
{
    return kind == TWorksheetKind::MaintenanceUnfamiliarity ? c.MaintenanceUnfamiliaritySetting
                                                            : c.UnfamiliaritySetting;
}

bool IsReuse16(TWorksheetKind kind)
{
    return kind == TWorksheetKind::Assessment || kind == TWorksheetKind::Understanding ||
           kind == TWorksheetKind::MaintenanceUnderstanding;
}

bool IsReuseReal(TWorksheetKind kind)
{
    return kind == TWorksheetKind::Unfamiliarity || kind == TWorksheetKind::MaintenanceUnfamiliarity;
}

void FillInWorksheet(TWorksheetKind kind)
{
    switch (kind) {
    case TWorksheetKind::Assessment: WindowSide->FillInAA(); break;
    case TWorksheetKind::Understanding: WindowSide->FillInSU(); break;
    case TWorksheetKind::Unfamiliarity: WindowSide->FillInUNFM(); break;
    case TWorksheetKind::MaintenanceUnderstanding: WindowSide->FillInSUMN(); break;
    case TWorksheetKind::MaintenanceUnfamiliarity: WindowSide->FillInMNUNFM(); break;
    case TWorksheetKind::ComplexityAdjustment:
    case TWorksheetKind::LinesPerFunctionPoint: WindowSide->FillInFunctionPoints(); break;
    }
}

}  // namespace

void TWorksheetKeep::Keep(TWorksheetKind kind)
{
    kind_ = kind;
    estimate_ = CurrentEstimate;
    component_ = CurrentComponent();
    // Leaves Kept() false, and PutBack then does nothing.
    if (!component_) return;
    TComponentNode& c = *component_;
    if (IsReuse16(kind)) reuse16_ = Reuse16(c, kind);
    if (IsReuseReal(kind)) reuseReal_ = ReuseReal(c, kind);
    // Copied for every kind, though PutBack restores only the fields of the kept kind.
    complexity_ = c.Complexity;
    dsiPerFp_ = c.DsiPerFp;
    resultsStale_ = estimate_->ResultsStale;
    modified_ = estimate_->Modified;
}

bool TWorksheetKeep::Changed(const TComponentNode& c) const
{
    if (IsReuse16(kind_)) return !Same(Reuse16(c, kind_), reuse16_);
    if (IsReuseReal(kind_)) return !Same(ReuseReal(c, kind_), reuseReal_);
    if (kind_ == TWorksheetKind::ComplexityAdjustment) return !Same(c.Complexity, complexity_);
    // The only kind left here is LinesPerFunctionPoint.
    return !Same(c.DsiPerFp, dsiPerFp_);
}

void TWorksheetKeep::PutBack()
{
    // The kept pointers are compared before anything is read through them, as the selection may
    // have moved since Keep.
    if (!component_ || estimate_ != CurrentEstimate || component_ != CurrentComponent()) return;
    TComponentNode& c = *component_;
    // Has to be worked out before the fields are restored, since afterwards they would compare
    // equal. The stale flag counts as well: if it was 1 at opening and a calculation cleared it to
    // 0, the results may rest on a discarded setting.
    const bool changed = Changed(c) || estimate_->ResultsStale != resultsStale_;
    if (IsReuse16(kind_)) Reuse16(c, kind_) = reuse16_;
    if (IsReuseReal(kind_)) ReuseReal(c, kind_) = reuseReal_;
    if (kind_ == TWorksheetKind::ComplexityAdjustment) c.Complexity = complexity_;
    if (kind_ == TWorksheetKind::LinesPerFunctionPoint) c.DsiPerFp = dsiPerFp_;
    estimate_->Modified = modified_;
    // Example: an edit was calculated at once, so the flag is 0 both then and now; the fields
    // differ, and the flag still becomes 1.
    estimate_->ResultsStale = changed ? 1 : resultsStale_;
    FillInWorksheet(kind_);
    if (changed) UpdateTotals();
}

void DeriveComplexityFromFactors()
{
    TComponentNode* c = CurrentComponent();
    if (!c) return;
    // The degrees of influence stay as they are; only the source of the factor changes.
    c->Complexity.Inherit = 0;
    c->Complexity.FromFactors = 1;
    MarkChanged();
    WindowSide->FillInFPAdjust();
    WindowSide->FillInFPAdjustForm();
}

void DeriveDsiPerFpFromLanguage()
{
    TComponentNode* c = CurrentComponent();
    if (!c) return;
    c->DsiPerFp.Inherit = 0;
    c->DsiPerFp.ByLanguage = 1;
    // A factor taken from "no language" would have no value at all.
    if (c->DsiPerFp.Language < 1 || c->DsiPerFp.Language > kLanguageCount) c->DsiPerFp.Language = 1;
    MarkChanged();
    WindowSide->FillInDSIperFPForm();
    WindowSide->FillInFunctionPoints();
}

std::vector<std::string> ModelLanguageNames(const TCalcModel& model)
{
    std::vector<std::string> names;
    for (const std::string& name : model.Languages.LanguageNames) {
        // Stopping at the first blank, not skipping it, keeps positions aligned: entry i is
        // language i + 1, and i is the number WsLanguageCommand takes.
        if (StripTrailingBlanks(name).empty()) break;
        names.push_back(name);
    }
    return names;
}

TLaborPercentages ComponentLaborDistribution()
{
    TLaborPercentages d;
    // Swaps the indexes, as the component stores class first and the table phase first. Without a
    // component the table stays all zeros.
    if (TComponentNode* c = CurrentComponent())
        for (int p = 0; p < kPhaseCount; ++p)
            for (int k = 0; k < kLaborClassCount; ++k) d.Percent[p][k] = c->PhaseCosts.Percent[k][p];
    return d;
}

int32_t ColumnTotal(const TLaborPercentages& d, int phase)
{
    // Summed in 32 bits, because twelve 16-bit cells can exceed the 16-bit range.
    int32_t total = 0;
    for (int16_t percent : d.Percent[phase]) total += percent;
    return total;
}

bool DistributionValid(const TLaborPercentages& d)
{
    for (int p = 0; p < kPhaseCount; ++p) {
        // Totals alone are not enough: cells of 150 and -50 add up to 100 and are caught by the
        // cell test below.
        const int32_t total = ColumnTotal(d, p);
        if (total != 0 && total != 100) return false;
    }
    // Each cell of a valid column lies in 0..100; a negative cell could
    // still make a sum of 100.
    for (const auto& column : d.Percent)
        for (int16_t percent : column)
            if (percent < 0 || percent > 100) return false;
    return true;
}

bool ApplyLaborDistribution(const TLaborPercentages& d)
{
    TComponentNode* c = CurrentComponent();
    // The whole table is checked before the first write, so a bad column in one phase cannot leave
    // others half applied.
    if (!c || !DistributionValid(d)) return false;
    bool written = false;
    for (int p = 0; p < kPhaseCount; ++p) {
        if (ColumnTotal(d, p) != 100) continue;
        // Cells are known to be 0 to 100 here, so the narrowing loses nothing.
        for (int k = 0; k < kLaborClassCount; ++k) c->PhaseCosts.Percent[k][p] = static_cast<uint8_t>(d.Percent[p][k]);
        c->PhaseCosts.FromDistribution[p] = 1;
        c->PhaseCosts.Inherit[p] = 0;
        c->PhaseCosts.CostPerMonth[p] = 0;
        written = true;
    }
    // With nothing but zero columns the result is still true, yet the estimate is neither marked
    // nor recalculated.
    if (written) {
        MarkChanged();
        // Once for all the phases, so that the estimate is calculated with
        // the whole distribution in place.
        CommandStuffer("goto .c");
    }
    for (int p = 0; p < kPhaseCount; ++p) WindowSide->FillInPhaseCost(p);
    return true;
}
