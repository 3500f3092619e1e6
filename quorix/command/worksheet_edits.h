// What the component worksheets do to the current component without a
// command line of their own: the values a worksheet keeps from its opening
// and puts back on Cancel, the two "derive" choices of the function-point
// worksheets, the model's language list, and the labour distribution that
// the labour worksheet writes itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/store.h"

// The fields of one worksheet.
enum class TWorksheetKind : uint8_t {
    Assessment,                 // AA choice and value
    Understanding,              // SU
    Unfamiliarity,              // UNFM
    MaintenanceUnderstanding,   // SU for maintenance
    MaintenanceUnfamiliarity,   // UNFM for maintenance
    ComplexityAdjustment,       // the factor's source, value and the degrees of influence
    LinesPerFunctionPoint       // the DSI per function point's source, value and language
};

// What a worksheet kept when it opened: its fields of the current component
// and the estimate's results-stale and modified flags.
class TWorksheetKeep {
public:
    void Keep(TWorksheetKind kind);

    // Cancel: the kept fields and the modified flag go back into the
    // component and the estimate, without a command, and the worksheet's
    // fill-in shows them. When the worksheet had changed anything, results
    // computed meanwhile belong to the discarded setting: they are marked
    // stale and the totals refreshed (calculated again while automatic
    // re-calculation is on). Otherwise the results-stale flag goes back too.
    // Nothing happens when the component is no longer the current one.
    void PutBack();

    bool Kept() const { return component_ != nullptr; }

private:
    // The kind's fields of the component differ from the kept ones.
    bool Changed(const TComponentNode& c) const;

    TWorksheetKind kind_ = TWorksheetKind::Assessment;
    TEstimate* estimate_ = nullptr;
    TComponentNode* component_ = nullptr;
    TReuseSetting16 reuse16_{};
    TReuseSettingReal reuseReal_{};
    TComplexity complexity_{};
    TDsiPerFp dsiPerFp_{};
    uint8_t resultsStale_ = 0;
    uint8_t modified_ = 0;
};

// "Derive from Processing Complexity Factors": the factor of the current
// component is no longer inherited and comes from its degrees of influence;
// the estimate is marked stale and modified; the worksheet and the
// function-point fields are refilled. No calculation follows.
void DeriveComplexityFromFactors();

// "Select Language from List": the current component's DSI per function
// point is no longer inherited and comes from its language (the first of
// the list when it has none yet); stale and modified; refilled, no
// calculation.
void DeriveDsiPerFpFromLanguage();

// The names of the model's languages 1..11 up to the first blank one.
std::vector<std::string> ModelLanguageNames(const TCalcModel& model);

// ---- Labour distribution --------------------------------------------------------

// Percentages by phase 0..5 (RQ, PD, DD, CT, IT, MN) and labour class 1..12.
struct TLaborPercentages {
    int16_t Percent[kPhaseCount][kLaborClassCount]{};  // [phase][class - 1]
};

// The current component's percentages.
TLaborPercentages ComponentLaborDistribution();
int32_t ColumnTotal(const TLaborPercentages& d, int phase);
// Every column totals 0 or 100.
bool DistributionValid(const TLaborPercentages& d);

// Apply and OK of the labour worksheet. An invalid distribution writes
// nothing and is false. Otherwise every phase whose column totals 100 takes
// the column: its cost comes from the distribution (not inherited, no
// entered cost); a column of zeros leaves the phase as it was. When a
// phase was written the estimate is marked stale and modified and "goto .c"
// refills the windows and recalculates; every phase's cost is refilled.
bool ApplyLaborDistribution(const TLaborPercentages& d);
