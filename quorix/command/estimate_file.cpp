// Estimate files: the record layout in both directions, the checksum, SAVE
// and LOAD.
#include "command/estimate_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "command/dispatcher.h"
#include "command/handlers.h"
#include "command/keywords.h"
#include "command/modelfile.h"
#include "core/regular_file.h"
#include "command/startup.h"
#include "core/checked.h"
#include "core/replacing_file.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"

namespace {

// ---- Field access --------------------------------------------------------------
// Offsets are the layout's constants; a field that would pass the end of the
// record is a fault of this file, caught by CheckedAt.

class TRecordWriter {
public:
    explicit TRecordWriter(TFileRecord& r) : r_(r) {}
    void U8(int at, uint8_t v) { CheckedAt(r_, at) = v; }
    void I16(int at, int16_t v)
    {
        const auto u = static_cast<uint16_t>(v);
        U8(at, static_cast<uint8_t>(u & 0xFF));
        U8(at + 1, static_cast<uint8_t>(u >> 8));
    }
    void I32(int at, int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) U8(at + i, static_cast<uint8_t>((u >> (8 * i)) & 0xFF));
    }
    void Real(int at, float v)
    {
        uint32_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        I32(at, static_cast<int32_t>(u));
    }
    // A text field: exactly n characters.
    void Text(int at, const char* field, int n)
    {
        for (int i = 0; i < n; ++i) U8(at + i, static_cast<uint8_t>(field[i]));
    }
    // A string field: a length byte and the characters; the bytes behind them
    // keep what the record held.
    void String(int at, const std::string& s, int maxLength)
    {
        const int n = static_cast<int>(std::min<std::size_t>(s.size(), static_cast<std::size_t>(maxLength)));
        U8(at, static_cast<uint8_t>(n));
        for (int i = 0; i < n; ++i) U8(at + 1 + i, static_cast<uint8_t>(s[static_cast<std::size_t>(i)]));
    }

private:
    TFileRecord& r_;
};

// Every getter checks its range and remembers a failure, so that an unpack
// reads on and answers once at the end. A field's bytes are checked against
// the record once, as a whole, and then read from it directly.
class TRecordReader {
public:
    explicit TRecordReader(const TFileRecord& r) : r_(r) {}
    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }

    const uint8_t* Bytes(int at, int n) const
    {
        if (at < 0 || n < 0 || n > static_cast<int>(r_.size()) - at) RaiseRangeError();
        return r_.data() + at;
    }
    uint8_t U8(int at) const { return *Bytes(at, 1); }
    uint8_t Byte(int at, int lo, int hi)
    {
        const uint8_t v = U8(at);
        if (v < lo || v > hi) ok_ = false;
        return v;
    }
    uint8_t Flag(int at) { return Byte(at, 0, 1); }
    int16_t I16(int at, int lo, int hi)
    {
        const int16_t v = I16At(Bytes(at, 2));
        if (v < lo || v > hi) ok_ = false;
        return v;
    }
    int32_t I32(int at, int64_t lo = INT32_MIN, int64_t hi = INT32_MAX)
    {
        const int32_t v = I32At(Bytes(at, 4));
        if (v < lo || v > hi) ok_ = false;
        return v;
    }
    float Real(int at, float lo = -HUGE_VALF, float hi = HUGE_VALF) { return RealAt(Bytes(at, 4), lo, hi); }

    // The fields of an array that the record holds as a run of equal fields,
    // each with the same range: read in one pass over the run, then checked
    // in another (a component record is mostly such runs, the cost-driver
    // slots above all).
    template <std::size_t N>
    void ByteRun(int at, uint8_t (&fields)[N], uint8_t lo, uint8_t hi)
    {
        std::memcpy(fields, Bytes(at, static_cast<int>(N)), N);
        CheckRun(fields, lo, hi);
    }
    template <std::size_t N>
    void FlagRun(int at, uint8_t (&fields)[N]) { ByteRun(at, fields, 0, 1); }
    template <std::size_t N>
    void I16Run(int at, int16_t (&fields)[N], int16_t lo, int16_t hi)
    {
        const uint8_t* b = Bytes(at, static_cast<int>(2 * N));
        for (std::size_t i = 0; i < N; ++i) fields[i] = I16At(b + 2 * i);
        CheckRun(fields, lo, hi);
    }
    template <std::size_t N>
    void I32Run(int at, int32_t (&fields)[N], int32_t lo, int32_t hi)
    {
        const uint8_t* b = Bytes(at, static_cast<int>(4 * N));
        for (std::size_t i = 0; i < N; ++i) fields[i] = I32At(b + 4 * i);
        CheckRun(fields, lo, hi);
    }
    template <std::size_t N>
    void RealRun(int at, float (&fields)[N], float lo, float hi)
    {
        const uint8_t* b = Bytes(at, static_cast<int>(4 * N));
        for (std::size_t i = 0; i < N; ++i) fields[i] = RealBits(I32At(b + 4 * i));
        unsigned outside = 0;
        for (float& v : fields) {
            // As RealAt: a real outside lo..hi, or no finite number, reads as 0.
            const bool bad = !std::isfinite(v) | (v < lo) | (v > hi);
            outside |= bad;
            v = bad ? 0.0f : v;
        }
        if (outside) ok_ = false;
    }

    void Text(int at, char* field, int n) const { std::memcpy(field, Bytes(at, n), static_cast<std::size_t>(n)); }
    std::string String(int at, int maxLength)
    {
        const int n = U8(at);
        if (n > maxLength) {
            ok_ = false;
            return std::string();
        }
        const uint8_t* b = Bytes(at + 1, n);
        return std::string(b, b + n);
    }

private:
    static int16_t I16At(const uint8_t* b) { return static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8))); }
    static int32_t I32At(const uint8_t* b)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                    static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
    }
    static float RealBits(int32_t bits)
    {
        const auto u = static_cast<uint32_t>(bits);
        float v = 0.0f;
        std::memcpy(&v, &u, sizeof v);
        return v;
    }
    // A real outside lo..hi, or no finite number, fails and reads as 0.
    float RealAt(const uint8_t* b, float lo, float hi)
    {
        float v = RealBits(I32At(b));
        if (!std::isfinite(v) || v < lo || v > hi) {
            ok_ = false;
            v = 0.0f;
        }
        return v;
    }

    // A run is in range when its least and its greatest field are.
    template <class T, std::size_t N>
    void CheckRun(const T (&fields)[N], T lo, T hi)
    {
        T least = fields[0];
        T greatest = fields[0];
        for (const T v : fields) {
            least = std::min(least, v);
            greatest = std::max(greatest, v);
        }
        if (least < lo || greatest > hi) ok_ = false;
    }

    const TFileRecord& r_;
    bool ok_ = true;
};

// A name field as the commands leave it: a valid name, then blanks.
bool IsNameField(const char* field)
{
    const std::string_view f(field, kNameLength);
    if (!IsValidName(f)) return false;
    const int32_t n = WordLength(f);
    return f.find_first_not_of(' ', static_cast<std::size_t>(n)) == std::string_view::npos;
}

// A field that a command line can give back: no line feed inside (a command
// file would split the line there), and for a one-word field no blank before
// its end.
bool IsLineText(std::string_view text)
{
    return text.find('\n') == std::string_view::npos;
}

bool IsOneWord(std::string_view text)
{
    const std::size_t blank = text.find(' ');
    return text.find('\n') == std::string_view::npos &&
           (blank == std::string_view::npos || text.find_first_not_of(' ', blank) == std::string_view::npos);
}

// ---- Estimate record ---------------------------------------------------------------

enum : int {
    kEstName = 13,
    kEstId = 25,
    kEstComment = 29,
    kEstModelSource = 108,
    kEstMode = 187,
    kEstCalcMode = 188,
    kEstReserved = 189,
    kEstScaleFactors = 190,
    kEstApmFlag = 195,
    kEstApmRatings = 196,
    kEstApm = 202,
    kEstMnapmFlag = 206,
    kEstLaborFromModel = 207,
    kEstMnapm = 208,
    kEstStretch = 212,
    kEstStyle = 216,
    kEstLaborNames = 217,
    kLaborNameField = 18,
    kEstLaborRates = 433,
    kEstStartPoint = 913,
    kEstBreakage = 914,
    kEstMilestones = 933,
    kEstDelays = 952,
    kEstNominalTotal = 1352,
    kEstSpareTotal = 1356,
};

// ---- Component record ---------------------------------------------------------------

enum : int {
    kCmpName = 13,
    kCmpId = 25,
    kCmpLevel = 29,
    kCmpIncrement = 31,
    kCmpComment = 33,
    kCmpDevInherit = 112,
    kCmpDevRatingGiven = 156,
    kCmpDevRating = 200,
    kCmpDevMultiplier = 244,
    kCmpMntInherit = 420,
    kCmpMntSame = 464,
    kCmpMntRatingGiven = 508,
    kCmpMntRating = 552,
    kCmpMntMultiplier = 596,
    kCmpBreakageInherit = 772,
    kCmpBreakage = 773,
    kCmpAaCode = 775,
    kCmpAa = 776,
    kCmpSuCode = 778,
    kCmpSu = 779,
    kCmpUnfmCode = 781,
    kCmpUnfm = 782,
    kCmpMnsuCode = 786,
    kCmpMnsu = 787,
    kCmpMnunfmCode = 789,
    kCmpMnunfm = 790,
    kCmpPactInherit = 794,
    kCmpPact = 795,
    kCmpAmcfInherit = 797,
    kCmpAmcf = 798,
    kCmpModInherit = 800,
    kCmpModPercent = 803,
    kCmpCpiInherit = 809,
    kCmpCpi = 810,
    kCmpCafInherit = 811,
    kCmpCafFromFactors = 812,
    kCmpCaf = 813,
    kCmpDegrees = 817,
    kCmpDsiPfpInherit = 877,
    kCmpDsiPfpByLanguage = 878,
    kCmpDsiPfp = 879,
    kCmpLanguage = 881,
    kCmpFpFlag = 882,
    kCmpFpCounts = 883,
    kCmpAdaptationFlag = 913,
    kCmpAdsi = 914,
    kCmpNdsi = 918,
    kCmpEdsi = 922,
    kCmpCostInherit = 926,
    kCmpCost = 932,
    kCmpCostFromDistribution = 956,
    kCmpLaborPercent = 962,
};

// A reuse setting code that the command of the setting can give.
bool ReuseCodeAllowed(uint8_t code, bool sameAllowed, uint8_t firstLetter, uint8_t lastLetter)
{
    return code == kReuseInherit || code == kReuseValue || (sameAllowed && code == kReuseSameAsDev) ||
           (code >= firstLetter && code <= lastLetter);
}

// The code of a reuse setting; the record fails unless the setting's command
// could have given it.
uint8_t ReuseCode(TRecordReader& r, int at, bool sameAllowed, uint8_t firstLetter, uint8_t lastLetter)
{
    const uint8_t code = r.U8(at);
    if (!ReuseCodeAllowed(code, sameAllowed, firstLetter, lastLetter)) r.Fail();
    return code;
}

}  // namespace

void ClearFileRecord(TFileRecord& record)
{
    for (int i = kRecordBodyStart; i < kFileRecordSize; ++i) record[static_cast<std::size_t>(i)] = '*';
}

void SetRecordTag(TFileRecord& record, const char* tag)
{
    const std::size_t n = std::strlen(tag);
    for (int i = 0; i < kRecordTagLength; ++i)
        record[static_cast<std::size_t>(i)] = static_cast<uint8_t>(static_cast<std::size_t>(i) < n ? tag[i] : ' ');
    record[kRecordTagLength] = 0;
}

void PackEstimateRecord(const TEstimate& e, TFileRecord& record)
{
    TRecordWriter w(record);
    w.Text(kEstName, e.Name, kNameLength);
    w.Text(kEstId, e.ID, kIdLength);
    w.Text(kEstComment, e.Comment, kCommentLength);
    w.String(kEstModelSource, e.ModelSource, kMaxTextLength);
    w.U8(kEstMode, e.DevelopmentMode);
    w.U8(kEstCalcMode, e.CalcMode);
    w.U8(kEstReserved, e.Reserved);
    for (int i = 0; i < kScaleFactorCount; ++i) w.U8(kEstScaleFactors + i, e.ScaleFactors[i]);
    w.U8(kEstApmFlag, e.ApmSettings.ApmFromWorksheet);
    for (int i = 0; i < kApmItemCount; ++i) w.U8(kEstApmRatings + i, e.ApmSettings.ApmRatings[i]);
    w.Real(kEstApm, e.ApmSettings.Apm);
    w.U8(kEstMnapmFlag, e.ApmSettings.MnapmFromWorksheet);
    w.U8(kEstLaborFromModel, e.ApmSettings.LaborTablesFromModel);
    w.Real(kEstMnapm, e.ApmSettings.Mnapm);
    w.Real(kEstStretch, e.ScheduleStretch);
    w.U8(kEstStyle, e.MaintenanceStyle);
    for (int c = 0; c < kLaborClassCount; ++c)
        w.String(kEstLaborNames + kLaborNameField * c, e.LaborNames[c], kLaborClassNameLength);
    for (int c = 0; c < kLaborClassCount; ++c)
        for (int k = 0; k < kLaborColumnCount; ++k) w.I32(kEstLaborRates + 4 * (c * kLaborColumnCount + k), e.LaborRates[c][k]);
    w.U8(kEstStartPoint, e.StartPoint);
    for (int i = 0; i < kLaterIncrementCount; ++i) {
        w.U8(kEstBreakage + i, e.Phasing.Breakage[i]);
        w.U8(kEstMilestones + i, e.Phasing.Milestones[i]);
    }
    for (int p = 0; p < kDevelopmentPhaseCount; ++p)
        for (int i = 0; i < kMaxIncrement; ++i) w.Real(kEstDelays + 4 * (p * kMaxIncrement + i), e.Phasing.Delays[p][i]);
    w.Real(kEstNominalTotal, e.NominalEffortTotal);
    w.Real(kEstSpareTotal, e.SpareTotal);
}

bool UnpackEstimateRecord(const TFileRecord& record, TEstimate& e)
{
    TRecordReader r(record);
    r.Text(kEstName, e.Name, kNameLength);
    if (!IsNameField(e.Name)) r.Fail();
    r.Text(kEstId, e.ID, kIdLength);
    r.Text(kEstComment, e.Comment, kCommentLength);
    e.ModelSource = r.String(kEstModelSource, kMaxTextLength);
    if (!IsOneWord(std::string_view(e.ID, kIdLength)) || !IsLineText(std::string_view(e.Comment, kCommentLength)) ||
        !IsOneWord(e.ModelSource))
        r.Fail();
    e.DevelopmentMode = r.Byte(kEstMode, 0, 2);
    e.CalcMode = r.Byte(kEstCalcMode, 0, 1);
    e.Reserved = r.U8(kEstReserved);
    for (int i = 0; i < kScaleFactorCount; ++i) e.ScaleFactors[i] = r.Byte(kEstScaleFactors + i, 0, 7);
    e.ApmSettings.ApmFromWorksheet = r.Flag(kEstApmFlag);
    for (int i = 0; i < kApmItemCount; ++i) e.ApmSettings.ApmRatings[i] = r.Byte(kEstApmRatings + i, 0, 5);
    e.ApmSettings.Apm = r.Real(kEstApm);
    e.ApmSettings.MnapmFromWorksheet = r.Flag(kEstMnapmFlag);
    e.ApmSettings.LaborTablesFromModel = r.Flag(kEstLaborFromModel);
    e.ApmSettings.Mnapm = r.Real(kEstMnapm);
    // SCED percentages 10..999, divided by 100 as the command does.
    e.ScheduleStretch = r.Real(kEstStretch, static_cast<float>(10.0 / 100.0), static_cast<float>(999.0 / 100.0));
    e.MaintenanceStyle = r.Flag(kEstStyle);
    for (int c = 0; c < kLaborClassCount; ++c) {
        e.LaborNames[c] = r.String(kEstLaborNames + kLaborNameField * c, kLaborClassNameLength);
        if (!IsLineText(e.LaborNames[c])) r.Fail();
    }
    for (int c = 0; c < kLaborClassCount; ++c)
        for (int k = 0; k < kLaborColumnCount; ++k)
            e.LaborRates[c][k] = r.I32(kEstLaborRates + 4 * (c * kLaborColumnCount + k));
    e.StartPoint = r.Byte(kEstStartPoint, 0, 3);
    // The phasing page keeps every milestone at or after the start point.
    for (int i = 0; i < kLaterIncrementCount; ++i) {
        e.Phasing.Breakage[i] = r.Byte(kEstBreakage + i, 0, 99);
        e.Phasing.Milestones[i] = r.Byte(kEstMilestones + i, e.StartPoint, 6);
    }
    for (int p = 0; p < kDevelopmentPhaseCount; ++p)
        for (int i = 0; i < kMaxIncrement; ++i)
            e.Phasing.Delays[p][i] = r.Real(kEstDelays + 4 * (p * kMaxIncrement + i), -9.901f, 99.901f);
    e.NominalEffortTotal = r.Real(kEstNominalTotal);
    e.SpareTotal = r.Real(kEstSpareTotal);
    return r.Ok();
}

void PackComponentRecord(const TComponentNode& n, TFileRecord& record)
{
    TRecordWriter w(record);
    w.Text(kCmpName, n.Name, kNameLength);
    w.Text(kCmpId, n.ID, kIdLength);
    w.I16(kCmpLevel, n.Level);
    w.I16(kCmpIncrement, n.Increment);
    w.Text(kCmpComment, n.Comment, kCommentLength);
    const TDriverSettings& d = n.DriverSettings;
    for (int k = 0; k < kDriverSlotCount; ++k) {
        w.U8(kCmpDevInherit + k, d.DevelopmentInherit[k]);
        w.U8(kCmpDevRatingGiven + k, d.DevelopmentRatingGiven[k]);
        w.U8(kCmpDevRating + k, d.DevelopmentRating[k]);
        w.Real(kCmpDevMultiplier + 4 * k, d.DevelopmentMultiplier[k]);
        w.U8(kCmpMntInherit + k, d.MaintenanceInherit[k]);
        w.U8(kCmpMntSame + k, d.MaintenanceSameAsDevelopment[k]);
        w.U8(kCmpMntRatingGiven + k, d.MaintenanceRatingGiven[k]);
        w.U8(kCmpMntRating + k, d.MaintenanceRating[k]);
        w.Real(kCmpMntMultiplier + 4 * k, d.MaintenanceMultiplier[k]);
    }
    w.U8(kCmpBreakageInherit, n.Breakage.Inherit);
    w.I16(kCmpBreakage, n.Breakage.Value);
    w.U8(kCmpAaCode, n.AssessmentSetting.Code);
    w.I16(kCmpAa, n.AssessmentSetting.Value);
    w.U8(kCmpSuCode, n.UnderstandingSetting.Code);
    w.I16(kCmpSu, n.UnderstandingSetting.Value);
    w.U8(kCmpUnfmCode, n.UnfamiliaritySetting.Code);
    w.Real(kCmpUnfm, n.UnfamiliaritySetting.Value);
    w.U8(kCmpMnsuCode, n.MaintenanceUnderstandingSetting.Code);
    w.I16(kCmpMnsu, n.MaintenanceUnderstandingSetting.Value);
    w.U8(kCmpMnunfmCode, n.MaintenanceUnfamiliaritySetting.Code);
    w.Real(kCmpMnunfm, n.MaintenanceUnfamiliaritySetting.Value);
    w.U8(kCmpPactInherit, n.Pact.Inherit);
    w.I16(kCmpPact, n.Pact.Value);
    w.U8(kCmpAmcfInherit, n.Amcf.Inherit);
    w.I16(kCmpAmcf, n.Amcf.Value);
    for (int j = 0; j < 3; ++j) {
        w.U8(kCmpModInherit + j, n.Modification.Inherit[j]);
        w.I16(kCmpModPercent + 2 * j, n.Modification.Percent[j]);
    }
    w.U8(kCmpCpiInherit, n.Cpi.Inherit);
    w.U8(kCmpCpi, n.Cpi.Value);
    w.U8(kCmpCafInherit, n.Complexity.Inherit);
    w.U8(kCmpCafFromFactors, n.Complexity.FromFactors);
    w.Real(kCmpCaf, n.Complexity.Factor);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col) w.Real(kCmpDegrees + 4 * (row * 5 + col), n.Complexity.DegreesOfInfluence[row][col]);
    w.U8(kCmpDsiPfpInherit, n.DsiPerFp.Inherit);
    w.U8(kCmpDsiPfpByLanguage, n.DsiPerFp.ByLanguage);
    w.I16(kCmpDsiPfp, n.DsiPerFp.Value);
    w.U8(kCmpLanguage, n.DsiPerFp.Language);
    w.U8(kCmpFpFlag, n.FunctionPoints.InUse);
    for (int t = 0; t < kFunctionTypeCount; ++t)
        for (int c = 0; c < kComplexityCount; ++c)
            w.I16(kCmpFpCounts + 2 * (t * kComplexityCount + c), n.FunctionPoints.Counts[t][c]);
    w.U8(kCmpAdaptationFlag, n.Adaptation.InUse);
    w.I32(kCmpAdsi, n.Adaptation.Adsi);
    w.I32(kCmpNdsi, n.Adaptation.Ndsi);
    w.I32(kCmpEdsi, n.EnteredDsi);
    const TPhaseCosts& pc = n.PhaseCosts;
    for (int p = 0; p < kPhaseCount; ++p) {
        w.U8(kCmpCostInherit + p, pc.Inherit[p]);
        w.I32(kCmpCost + 4 * p, pc.CostPerMonth[p]);
        w.U8(kCmpCostFromDistribution + p, pc.FromDistribution[p]);
    }
    for (int c = 0; c < kLaborClassCount; ++c)
        for (int p = 0; p < kPhaseCount; ++p) w.U8(kCmpLaborPercent + c * kPhaseCount + p, pc.Percent[c][p]);
}

bool UnpackComponentRecord(const TFileRecord& record, TComponentNode& n)
{
    TRecordReader r(record);
    r.Text(kCmpName, n.Name, kNameLength);
    if (!IsNameField(n.Name)) r.Fail();
    r.Text(kCmpId, n.ID, kIdLength);
    n.Level = r.I16(kCmpLevel, 1, kMaxComponents);
    n.Increment = r.I16(kCmpIncrement, 1, kMaxIncrement);
    r.Text(kCmpComment, n.Comment, kCommentLength);
    if (!IsOneWord(std::string_view(n.ID, kIdLength)) || !IsLineText(std::string_view(n.Comment, kCommentLength)))
        r.Fail();
    TDriverSettings& d = n.DriverSettings;
    r.FlagRun(kCmpDevInherit, d.DevelopmentInherit);
    r.FlagRun(kCmpDevRatingGiven, d.DevelopmentRatingGiven);
    r.ByteRun(kCmpDevRating, d.DevelopmentRating, 0, 6);
    r.RealRun(kCmpDevMultiplier, d.DevelopmentMultiplier, 0.0f, kMultiplierMax);
    r.FlagRun(kCmpMntInherit, d.MaintenanceInherit);
    r.FlagRun(kCmpMntSame, d.MaintenanceSameAsDevelopment);
    r.FlagRun(kCmpMntRatingGiven, d.MaintenanceRatingGiven);
    r.ByteRun(kCmpMntRating, d.MaintenanceRating, 0, 6);
    r.RealRun(kCmpMntMultiplier, d.MaintenanceMultiplier, 0.0f, kMultiplierMax);
    n.Breakage.Inherit = r.Flag(kCmpBreakageInherit);
    n.Breakage.Value = r.I16(kCmpBreakage, 0, 999);
    n.AssessmentSetting.Code = ReuseCode(r, kCmpAaCode, false, 3, 7);
    n.AssessmentSetting.Value = r.I16(kCmpAa, 0, 999);
    n.UnderstandingSetting.Code = ReuseCode(r, kCmpSuCode, false, 4, 8);
    n.UnderstandingSetting.Value = r.I16(kCmpSu, 0, 999);
    n.UnfamiliaritySetting.Code = ReuseCode(r, kCmpUnfmCode, false, 3, 8);
    n.UnfamiliaritySetting.Value = r.Real(kCmpUnfm, 0.0f, 1.001f);
    n.MaintenanceUnderstandingSetting.Code = ReuseCode(r, kCmpMnsuCode, true, 4, 8);
    n.MaintenanceUnderstandingSetting.Value = r.I16(kCmpMnsu, 0, 999);
    n.MaintenanceUnfamiliaritySetting.Code = ReuseCode(r, kCmpMnunfmCode, true, 3, 8);
    n.MaintenanceUnfamiliaritySetting.Value = r.Real(kCmpMnunfm, 0.0f, 1.001f);
    n.Pact.Inherit = r.Flag(kCmpPactInherit);
    n.Pact.Value = r.I16(kCmpPact, 0, 999);
    n.Amcf.Inherit = r.Flag(kCmpAmcfInherit);
    n.Amcf.Value = r.I16(kCmpAmcf, 0, 999);
    r.FlagRun(kCmpModInherit, n.Modification.Inherit);
    r.I16Run(kCmpModPercent, n.Modification.Percent, 0, 999);
    n.Cpi.Inherit = r.Flag(kCmpCpiInherit);
    n.Cpi.Value = r.Byte(kCmpCpi, 0, 5);
    n.Complexity.Inherit = r.Flag(kCmpCafInherit);
    n.Complexity.FromFactors = r.Flag(kCmpCafFromFactors);
    n.Complexity.Factor = r.Real(kCmpCaf, 0.0f, kMultiplierMax);
    for (int row = 0; row < 3; ++row) r.RealRun(kCmpDegrees + 4 * 5 * row, n.Complexity.DegreesOfInfluence[row], 0.0f, 5.0f);
    n.DsiPerFp.Inherit = r.Flag(kCmpDsiPfpInherit);
    n.DsiPerFp.ByLanguage = r.Flag(kCmpDsiPfpByLanguage);
    n.DsiPerFp.Value = r.I16(kCmpDsiPfp, 0, 999);
    n.DsiPerFp.Language = r.Byte(kCmpLanguage, n.DsiPerFp.ByLanguage ? 1 : 0, kLanguageCount);
    n.FunctionPoints.InUse = r.Flag(kCmpFpFlag);
    for (int t = 0; t < kFunctionTypeCount; ++t)
        r.I16Run(kCmpFpCounts + 2 * kComplexityCount * t, n.FunctionPoints.Counts[t], 0, 999);
    n.Adaptation.InUse = r.Flag(kCmpAdaptationFlag);
    n.Adaptation.Adsi = r.I32(kCmpAdsi, 0);
    n.Adaptation.Ndsi = r.I32(kCmpNdsi, 0);
    n.EnteredDsi = r.I32(kCmpEdsi, 0);
    TPhaseCosts& pc = n.PhaseCosts;
    r.FlagRun(kCmpCostInherit, pc.Inherit);
    r.I32Run(kCmpCost, pc.CostPerMonth, 0, 99999);
    r.FlagRun(kCmpCostFromDistribution, pc.FromDistribution);
    for (int c = 0; c < kLaborClassCount; ++c) r.ByteRun(kCmpLaborPercent + kPhaseCount * c, pc.Percent[c], 0, 100);
    return r.Ok();
}

uint16_t AddRecordChecksum(uint16_t sum, const TFileRecord& record)
{
    // Added in 16 bits, which wrap modulo 65536 as they go: the compiler then
    // adds eight words at a time.
    uint16_t s = sum;
    for (int at = kRecordBodyStart; at + 1 < kFileRecordSize; at += 2)
        s = static_cast<uint16_t>(s + (record[static_cast<std::size_t>(at)] | (record[static_cast<std::size_t>(at + 1)] << 8)));
    return s;
}

std::string ReadVersionString(std::FILE* file)
{
    std::string version = kBadVersion;
    for (std::size_t i = 0; i < version.size(); ++i) {
        const int c = std::fgetc(file);
        if (c == EOF) break;
        version[i] = static_cast<char>(c);
    }
    return version;
}

std::string ReadVersionString(const std::string& fileName)
{
    std::FILE* f = OpenRegularFile(fileName);
    if (!f) return kBadVersion;
    const std::string version = ReadVersionString(f);
    std::fclose(f);
    return version;
}

// ---- SAVE ------------------------------------------------------------------------------

namespace {

void WriteFileRecord(TReplacingFile& file, const TFileRecord& record, bool& ok)
{
    ok = file.Write(record.data(), record.size());
    if (!ok) ReportError(29);
}

void WriteComponentRecord(TReplacingFile& file, const TComponentNode& node, uint16_t& sum, bool& ok)
{
    TFileRecord record{};
    ClearFileRecord(record);
    PackComponentRecord(node, record);
    if (node.Links.Parent) {
        for (int i = 0; i < kRecordTagLength; ++i)
            record[static_cast<std::size_t>(i)] = static_cast<uint8_t>(node.Links.Parent->Name[i]);
        record[kRecordTagLength] = 0;
    } else {
        SetRecordTag(record, kRootNodeTag);
    }
    sum = AddRecordChecksum(sum, record);
    WriteFileRecord(file, record, ok);
}

void WriteComponentRecords(TReplacingFile& file, uint16_t& sum, bool& ok)
{
    // Writing a record does not touch the shared list.
    ListComponents();
    ok = true;
    for (int i = 0; i < ComponentCount && ComponentOrder.Tree[i]; ++i) {
        WriteComponentRecord(file, *ComponentOrder.Tree[i], sum, ok);
        if (!ok) return;
    }
}

// The file-name word of token 2: its first word, or nothing when too long.
bool FileNameWord(std::string& word)
{
    const std::string& token = CommandTokens[2];
    if (WordLength(token) > kMaxTextLength) {
        ReportError(23);
        return false;
    }
    word = token.substr(0, static_cast<std::size_t>(WordLength(token)));
    return true;
}

void TraceFileName(const char* prefix, const std::string& fullName, int32_t tail)
{
    if (DebugOutputOn)
        WindowSide->DebugOutput(prefix + NativeFileName(WordTail(FoldFileName(FullFileName(fullName)), tail)));
}

}  // namespace

void SaveCommand()
{
    if (!CurrentEstimate) return;
    std::string word;
    if (!FileNameWord(word)) return;
    const std::string fullName = AddDefaultExt(word, FileExtensions[EstimateExtension]);
    const std::string native = NativeFileName(fullName);
    if (FileFound(fullName) && !AskQuestion(11, native)) return;

    TReplacingFile file;
    if (!file.Create(native, kFileBufferSize)) {
        ReportError(24);
        return;
    }
    ShowProgressText("Saving estimate to file...              ");
    TEstimate& e = *CurrentEstimate;
    TFileRecord record{};
    ClearFileRecord(record);
    PackEstimateRecord(e, record);
    SetRecordTag(record, kEstimateFileVersion);
    uint16_t sum = AddRecordChecksum(0, record);
    bool ok = false;
    WriteFileRecord(file, record, ok);
    if (ok) WriteComponentRecords(file, sum, ok);
    if (ok) {
        ClearFileRecord(record);
        SetRecordTag(record, kChecksumTag);
        record[kRecordBodyStart] = static_cast<uint8_t>(sum & 0xFF);
        record[kRecordBodyStart + 1] = static_cast<uint8_t>(sum >> 8);
        WriteFileRecord(file, record, ok);
    }
    if (ok && !file.Commit()) {
        ok = false;
        ReportError(29);
    }
    if (ok) {
        e.FileName = word;
        e.Modified = 0;
    }
    ClearProgressText();
    FileOperationHook();
    TraceFileName("Wrote: ", fullName, 40);
}

// ---- LOAD ------------------------------------------------------------------------------

namespace {

// Reads the next record. False with error 25 for a read error or a short
// record; false without an error at the end of the file (atEnd).
bool ReadEstimateRecord(std::FILE* f, TFileRecord& record, bool& atEnd)
{
    atEnd = false;
    const std::size_t n = std::fread(record.data(), 1, record.size(), f);
    if (n == record.size()) return true;
    if (n == 0 && !std::ferror(f)) {
        atEnd = true;
        return false;
    }
    ReportError(25);
    return false;
}

// A component name as a tag names a parent: the 12 characters up to the
// first blank, A..Z folded to a..z.
struct TNameKey {
    TNameKey() = default;
    explicit TNameKey(const char* field)
    {
        while (length < kNameLength && field[length] != ' ') {
            const char c = field[length];
            text[length++] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    bool operator==(const TNameKey&) const = default;  // the text past length is zero in both

    uint8_t length = 0;
    char text[kNameLength]{};
};

// The components read so far, by name, each with its last subcomponent so
// far. One flat table probed in place: a map node per name, spread over the
// heap among the components, made the lookups of a large file wait on
// memory far more often than the records themselves.
class TLoadedNames {
public:
    struct TEntry {
        TNameKey key;
        TComponentNode* node = nullptr;  // nullptr: a free entry
        TComponentNode* lastChild = nullptr;
    };

    TLoadedNames() : entries_(64) {}

    // The entry of the component of that name; nullptr when there is none.
    // It stays valid until the next Add.
    TEntry* Find(const TNameKey& key)
    {
        TEntry& e = Probe(entries_, key);
        return e.node ? &e : nullptr;
    }

    // node: a component whose name is not in the table yet.
    void Add(TComponentNode* node)
    {
        if (4 * (count_ + 1) > 3 * entries_.size()) Grow();
        const TNameKey key(node->Name);
        TEntry& e = Probe(entries_, key);
        e.key = key;
        e.node = node;
        ++count_;
    }

private:
    // The entry of key, or the free entry where it would go.
    static TEntry& Probe(std::vector<TEntry>& entries, const TNameKey& key)
    {
        // FNV-1a over the key's bytes.
        uint32_t hash = 2166136261u ^ key.length;
        for (int i = 0; i < key.length; ++i) hash = (hash ^ static_cast<uint8_t>(key.text[i])) * 16777619u;
        const std::size_t mask = entries.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask)
            if (!entries[i].node || entries[i].key == key) return entries[i];
    }

    void Grow()
    {
        std::vector<TEntry> bigger(2 * entries_.size());
        for (const TEntry& e : entries_)
            if (e.node) Probe(bigger, e.key) = e;
        entries_.swap(bigger);
    }

    std::vector<TEntry> entries_;  // a power of two, at most three quarters of them used
    std::size_t count_ = 0;
};

void FreeLoadedTree(TComponentNode*& root)
{
    bool currentFreed = false;
    FreeComponentTree(root, currentFreed);
    root = nullptr;
}

// The 16-bit word of a checksum record.
uint16_t StoredChecksum(const TFileRecord& record)
{
    return static_cast<uint16_t>(record[kRecordBodyStart] | (record[kRecordBodyStart + 1] << 8));
}

// What a record that breaks the layout is reported as: a damaged file is
// called damaged, so the reading goes on to the checksum record, summing
// (sum: the records up to the faulty one). 26 when the file holds a checksum
// record whose word differs, else 32.
int16_t LayoutFaultOrDamage(std::FILE* f, uint16_t sum)
{
    TFileRecord record{};
    while (std::fread(record.data(), 1, record.size(), f) == record.size()) {
        if (record[0] == '.') return StoredChecksum(record) != sum ? 26 : 32;
        sum = AddRecordChecksum(sum, record);
    }
    return 32;
}

// StoreComponentRecord: a top record becomes the top and current component,
// any other is linked as the last subcomponent of the parent its tag names.
// False after reporting 26, 32 or 37.
class TTreeBuilder {
public:
    TTreeBuilder(TEstimate& e, std::FILE* f) : e_(e), f_(f) {}

    // sum: the checksum up to this record.
    bool Store(const TFileRecord& record, uint16_t sum)
    {
        // A record that breaks the layout, unless the file is damaged.
        const auto refuse = [this, sum] { return Fail(LayoutFaultOrDamage(f_, sum)); };
        const bool top = record[0] == '+';
        TComponentNode* parent = nullptr;
        TLoadedNames::TEntry* parentEntry = nullptr;
        if (top) {
            if (e_.Root) return refuse();  // a second top component
        } else {
            if (!e_.Root) return refuse();  // a component before the top one
            char tag[kNameLength];
            for (int i = 0; i < kNameLength; ++i) tag[i] = static_cast<char>(record[static_cast<std::size_t>(i)]);
            parentEntry = names_.Find(TNameKey(tag));
            if (!parentEntry) return refuse();
            parent = parentEntry->node;
        }
        // An estimate holds no more components: the node is refused as
        // when memory runs out.
        if (count_ >= kMaxComponents) return Fail(37);
        TComponentNode* node = QxNew<TComponentNode>();
        if (!node || OutOfMemory) return Fail(37);
        const bool unpacked = UnpackComponentRecord(record, *node);
        const int16_t level = parent ? static_cast<int16_t>(parent->Level + 1) : int16_t{1};
        if (!unpacked || node->Level != level || names_.Find(TNameKey(node->Name))) {
            FreeComponentNode(node);
            return refuse();
        }
        ++count_;
        if (!parent) {
            e_.Root = node;
            e_.Current = node;
        } else {
            AppendSubcomponent(parent, node, parentEntry->lastChild);
        }
        names_.Add(node);  // after the parent's entry is used: adding moves the entries
        return true;
    }

    bool Fail(int16_t error)
    {
        FreeLoadedTree(e_.Root);
        e_.Current = nullptr;
        ReportError(error);
        return false;
    }

private:
    TEstimate& e_;
    std::FILE* f_;
    int count_ = 0;
    TLoadedNames names_;
};

// The component records up to the checksum record, each stored as it is
// read, so that the first fault in the file is the one reported. False after
// reporting 25, 26, 32 or 37.
bool ReadComponentRecords(std::FILE* f, uint16_t sum, TEstimate& e)
{
    TTreeBuilder tree(e, f);
    TFileRecord record{};
    for (;;) {
        bool atEnd = false;
        if (!ReadEstimateRecord(f, record, atEnd)) {
            if (atEnd) return tree.Fail(32);  // no checksum record
            FreeLoadedTree(e.Root);
            e.Current = nullptr;
            return false;
        }
        if (record[0] == '.') {
            if (StoredChecksum(record) != sum) return tree.Fail(26);
            break;
        }
        sum = AddRecordChecksum(sum, record);
        if (!tree.Store(record, sum)) return false;
    }
    if (!e.Root) return tree.Fail(32);
    return true;
}

// The model the estimate names; nullptr when the user declined the default.
TCalcModel* FindEstimateModel(const TEstimate& e)
{
    TCalcModel* model = nullptr;
    int16_t error = 0;
    FindCalcModelBySource(e.ModelSource, model, error);
    if (model && error == 0) return model;
    if (!AskQuestion(10)) return nullptr;
    return DefaultModel ? DefaultModel : ModelList;
}

void AppendEstimate(TEstimate* e, TEstimate* replaced)
{
    if (replaced) DeleteEstimate(replaced);
    e->Next = nullptr;
    if (!EstimateList) {
        EstimateList = e;
    } else {
        TEstimate* last = EstimateList;
        while (last->Next) last = last->Next;
        last->Next = e;
    }
    CurrentEstimate = e;
    e->Current = e->Root;
    e->ResultsStale = 1;
    e->Modified = 0;
    WindowSide->ShowEstimateName(e->Name);
    WindowSide->FillInEstimate();
    WindowSide->FillInComponent();
}

// The estimate being read until it joins the list; freed with its tree when
// the load ends otherwise, an exception included.
struct TPendingEstimate {
    TEstimate* e = nullptr;
    ~TPendingEstimate()
    {
        if (!e) return;
        FreeLoadedTree(e->Root);
        QxDelete(e);
    }
};

void ReadEstimateFile(std::FILE* f, bool& ok)
{
    ok = false;
    TPendingEstimate pending;
    bool allocated = false;
    NewEstimate(pending.e, allocated);
    if (!allocated || !pending.e) {
        pending.e = nullptr;
        ReportError(37);
        return;
    }
    TEstimate* e = pending.e;
    e->Root = nullptr;
    e->Current = nullptr;
    TFileRecord estimateRecord{};
    bool atEnd = false;
    if (!ReadEstimateRecord(f, estimateRecord, atEnd)) {
        if (atEnd) ReportError(25);
        return;
    }
    const uint16_t sum = AddRecordChecksum(0, estimateRecord);
    if (!UnpackEstimateRecord(estimateRecord, *e)) {
        ReportError(LayoutFaultOrDamage(f, sum));
        return;
    }
    // ConfirmReplaceEstimate
    TEstimate* replaced = FindEstimate(FixedToStr(e->Name));
    if (replaced && replaced->Modified && !AskQuestion(7)) return;
    if (!ReadComponentRecords(f, sum, *e)) return;
    TCalcModel* model = FindEstimateModel(*e);
    if (!model) return;
    e->Model = model;
    pending.e = nullptr;
    AppendEstimate(e, replaced);
    ok = true;
    if (model->FileName != e->ModelSource) {
        e->ModelSource = model->FileName.substr(0, kMaxTextLength);
        e->Modified = 1;
        ReportError(66);
    }
}

}  // namespace

void LoadCommand()
{
    FileOperationHook();
    std::string word;
    if (!FileNameWord(word)) return;
    std::string found;
    if (!LocateFile(word, FileExtensions[EstimateExtension], found)) {
        ReportError(24);
        return;
    }
    // A pipe or a device would make the reads below wait or never end.
    std::FILE* f = OpenRegularFile(NativeFileName(found));
    if (!f) {
        ReportError(24);
        return;
    }
    std::vector<char> buffer(kFileBufferSize);  // outlives f
    std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
    if (ReadVersionString(f) != kEstimateFileVersion) {
        std::fclose(f);
        if (!QuietLoad)
            ShowInfoMessage("The file is not a Quorix Version 5.00 file:\n" +
                            NativeFileName(WordTail(FoldFileName(found), 47)));
        return;
    }
    std::rewind(f);
    ShowProgressText("Loading Quorix estimate from file...    ");
    bool loaded = false;
    try {
        ReadEstimateFile(f, loaded);
    } catch (...) {
        std::fclose(f);
        ClearProgressText();
        throw;
    }
    std::fclose(f);
    ClearProgressText();
    if (loaded) {
        CurrentEstimate->FileName = word;
        TraceFileName("Loaded: ", found, 39);
    }
}
