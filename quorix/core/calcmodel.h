// One calculation model: everything the calculation needs besides the estimate.
//
// Layout notes for readers of the record:
// - Fixed fields (FileTag, Name, ID, Comment) are blank-padded char arrays
//   without a terminator.
// - Texts of at most N characters are std::string; built-in models store the
//   labour class names padded to 17 and the language names padded to 14.
// - Every table is indexed from 0. Where a range starts at 1 (labour class
//   1..12, language 1..11, detailed phase column 1..4), entry i - 1 holds i.
// - Ratings index 0..7 (0 extra low .. 6 extra high, 3 nominal); entry 7 is
//   never read. A multiplier below kUndefinedMultiplier marks a rating the slot
//   does not define.
// - The record owns nothing but its strings; copying it copies every field,
//   Next included.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kDriverSlotCount = 44;
inline constexpr int kRatingCount = 8;
inline constexpr int kPhaseCount = 6;          // RQ PD DD CT IT, 5 annual maintenance
inline constexpr int kDevelopmentPhaseCount = 5;
inline constexpr int kDetailedPhaseCount = 4;  // columns: RQ+PD, DD, CT, IT
inline constexpr int kModeCount = 3;           // organic, semidetached, embedded
inline constexpr int kSizeBandCount = 5;
inline constexpr int kActivityCount = 8;
inline constexpr int kEquationCount = 3;       // effort, schedule, annual maintenance
inline constexpr int kTermCount = 3;           // coefficient, exponent base, exponent slope
inline constexpr int kScaleFactorCount = 5;    // PREC FLEX RESL TEAM PMAT
inline constexpr int kLaborClassCount = 12;
inline constexpr int kLaborColumnCount = 10;
inline constexpr int kFunctionTypeCount = 5;
inline constexpr int kComplexityCount = 3;
inline constexpr int kLanguageCount = 11;
inline constexpr int kApmItemCount = 6;

inline constexpr float kUndefinedMultiplier = 0.001f;

inline constexpr int kModelNameLength = 12;
inline constexpr int kModelIdLength = 4;
inline constexpr int kModelCommentLength = 79;
inline constexpr int kLaborClassNameLength = 17;
inline constexpr int kLanguageNameLength = 14;

// Cost-driver slots, the same for every model.
enum CostDriverSlotIndex : int {
  kSlotACAP = 0, kSlotAEXP, kSlotCPLX, kSlotDATA, kSlotLEXP, kSlotMODP, kSlotPCAP,
  kSlotRELY, kSlotRUSE, kSlotSCED, kSlotSECU, kSlotSTOR, kSlotTIME, kSlotTOOL,
  kSlotTURN, kSlotVEXP, kSlotVIRT, kSlotVMVH, kSlotVMVT,
  kSlotCD00 = 19,  // CD00..CD09 are 19..28
  kSlotCD90 = 29,  // CD90..CD95 are 29..34
  kSlotUSR1 = 35   // USR1..USR9 are 35..43
};

struct TApmDefaults {
  uint8_t ApmFromWorksheet{};
  uint8_t ApmItemRatings[kApmItemCount]{};  // four development items, two maintenance items
  float Apm{};
  uint8_t MnapmFromWorksheet{};
  float Mnapm{};
};

struct TDriverDefaults {
  uint8_t GivenAsRating[kDriverSlotCount]{};  // 1 set by rating, 0 by entered multiplier
  uint8_t Rating[kDriverSlotCount]{};         // 0..6
  float Multiplier[kDriverSlotCount]{};
};

// Form bytes: 2 the stored value, 3..8 rating letters "a".."f",
// 1 (MNSU, MNUNFM only) same as development.
struct TParameterDefaults {
  int16_t Brak{};
  uint8_t AaForm{};
  int16_t AaValue{};
  uint8_t SuForm{};
  int16_t SuValue{};
  uint8_t UnfmForm{};
  float UnfmValue{};
  uint8_t MnsuForm{};
  int16_t MnsuValue{};
  uint8_t MnunfmForm{};
  float MnunfmValue{};
  int16_t Pact{};
  int16_t Amcf{};
  int16_t Cm{};
  int16_t Dm{};
  int16_t Im{};
  int8_t Cpi{};
  int32_t PhaseCost[kPhaseCount]{};  // cost of one person-month in each phase
};

struct TLaborDistribution {
  uint8_t FromDistribution[kPhaseCount]{};              // 1: phase cost comes from the distribution
  uint8_t Percent[kLaborClassCount][kPhaseCount]{};     // [class - 1][phase]; each phase 0 or 100
};

struct TComplexityDefaults {
  uint8_t FromFactors{};
  float Factor{};
  float DegreesOfInfluence[3][5]{};  // first fourteen in row order; the fifteenth unused
};

struct TLanguageTable {
  uint8_t SizeByLanguage{};
  int16_t DsiPerFp{};
  uint8_t Language{};                           // 1..11
  int16_t LanguageDsiPerFp[kLanguageCount]{};   // [language - 1]
  std::string LanguageNames[kLanguageCount]{};  // [language - 1], at most 14 characters
};

struct TAdaDistributions {
  float Effort[kModeCount][kPhaseCount][kSizeBandCount]{};               // phase 5 unused
  float Schedule[kModeCount][kDevelopmentPhaseCount][kSizeBandCount]{};
};

struct TAdaCapabilityMultipliers {
  float Acap[kRatingCount][kDetailedPhaseCount]{};
  float Pcap[kRatingCount][kDetailedPhaseCount]{};
  float AcapMaintenance[kRatingCount]{};
  float PcapMaintenance[kRatingCount]{};
  float AcapIntermediate[kRatingCount]{};
  float PcapIntermediate[kRatingCount]{};
};

struct TCalcModel {
  char FileTag[12]{};
  char Name[kModelNameLength]{};
  char ID[kModelIdLength]{};
  char Comment[kModelCommentLength]{};
  std::string FileName{};  // ":" and a name for a built-in model
  TCalcModel* Next{};
  uint8_t DefaultDevelopmentMode{};  // 0 organic, 1 semidetached, 2 embedded
  uint8_t DefaultCalcMode{};         // 0 intermediate, 1 detailed
  uint8_t EquationFamily{};          // 0 COCOMO 81, 1 Ada process model, 2 COCOMO II
  uint8_t DefaultScaleFactors[kScaleFactorCount]{};
  float ScaleFactorValues[kScaleFactorCount][kRatingCount]{};
  std::string Currency{};  // at most 1 character
  TApmDefaults ApmDefaults{};
  int16_t HoursPerPersonMonth{};
  TDriverDefaults DriverDefaults{};
  TParameterDefaults ParameterDefaults{};
  float SizeBandBounds[kSizeBandCount]{};
  std::string LaborClassNames[kLaborClassCount]{};               // [class - 1]
  int32_t LaborRates[kLaborClassCount][kLaborColumnCount]{};     // [class - 1][column]
  TLaborDistribution LaborDistribution{};
  uint8_t FunctionPointWeights[kFunctionTypeCount][kComplexityCount]{};
  TComplexityDefaults ComplexityDefaults{};
  TLanguageTable Languages{};
  float ActivityDistribution[kModeCount][kPhaseCount][kActivityCount][kSizeBandCount]{};
  float EffortDistribution[kModeCount][kPhaseCount][kSizeBandCount]{};  // phase 5 unused
  float EquationCoefficients[kEquationCount][kModeCount][kTermCount]{};
  float ScheduleDistribution[kModeCount][kDevelopmentPhaseCount][kSizeBandCount]{};
  float PhaseMultipliers[kDriverSlotCount][kRatingCount][kDetailedPhaseCount]{};  // [..][column - 1]
  float MaintenanceMultipliers[kDriverSlotCount][kRatingCount]{};
  float DevelopmentMultipliers[kDriverSlotCount][kRatingCount]{};
  TAdaDistributions AdaDistributions{};
  TAdaCapabilityMultipliers AdaCapabilityMultipliers{};
  float ModpMaintenanceBySize[kSizeBandCount][kRatingCount]{};
  float ScedSchedulePercent[kRatingCount]{};  // fraction of the nominal schedule
  std::string DriverKeywords[kDriverSlotCount]{};      // at most 4 characters
  std::string DriverNames[kDriverSlotCount]{};         // at most 4 characters
  uint8_t DriverShown[kDriverSlotCount]{};
  int16_t DriverRow[kDriverSlotCount]{};               // 1..10
  int16_t DriverGroup[kDriverSlotCount]{};             // 1 Personnel, 2 Platform, 3 Product
  std::string DriverDescriptions[kDriverSlotCount]{};  // at most 78 characters
};
