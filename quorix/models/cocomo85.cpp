// The base model COCOMO_85: COCOMO 81 intermediate and detailed, with TURN VL
// and TOOL XH added. Every other built-in model starts from a copy of it.
#include "models/builtin_models.h"
#include "models/model_notation.h"

namespace {
using namespace models_detail;

// The command words of the 44 slots, the same in every model.
const char* const kDriverKeywords[kDriverSlotCount] = {
    "ACAP", "AEXP", "CPLX", "DATA", "LEXP", "MODP", "PCAP", "RELY", "RUSE", "SCED", "SECU",
    "STOR", "TIME", "TOOL", "TURN", "VEXP", "VIRT", "VMVH", "VMVT",
    "CD00", "CD01", "CD02", "CD03", "CD04", "CD05", "CD06", "CD07", "CD08", "CD09",
    "CD90", "CD91", "CD92", "CD93", "CD94", "CD95",
    "USR1", "USR2", "USR3", "USR4", "USR5", "USR6", "USR7", "USR8", "USR9"};

// Slot(s), shown, row, column, default given as rating, description.
const SlotPlace kSlots[] = {
    {0, 0, true, 1, 1, true, "Analyst Capability Cost Driver"},                   // ACAP
    {1, 1, true, 2, 1, true, "Applications Experience Cost Driver"},              // AEXP
    {2, 2, true, 3, 3, true, "Product Complexity Cost Driver"},                   // CPLX
    {3, 3, true, 2, 3, true, "Database Size Cost Driver"},                        // DATA
    {4, 4, true, 5, 1, true, "Language Experience Cost Driver"},                  // LEXP
    {5, 5, true, 7, 1, true, "Use of Modern Programming Practices"},              // MODP
    {6, 6, true, 3, 1, true, "Programmer Capability Cost Driver"},                // PCAP
    {7, 7, true, 1, 3, true, "Required Reliability Cost Driver"},                 // RELY
    {8, 8, false, 4, 3, false, "Required Reuseability Cost Driver"},              // RUSE
    {9, 9, true, 9, 1, true, "Development Schedule Cost Driver"},                 // SCED
    {10, 10, false, 10, 1, false, "Classified Security Application"},             // SECU
    {11, 11, true, 2, 2, true, "Main Storage Constraint Cost Driver"},            // STOR
    {12, 12, true, 1, 2, true, "Execution Time Constraint Cost Driver"},          // TIME
    {13, 13, true, 8, 1, true, "Use of Software Tools Cost Driver"},              // TOOL
    {14, 14, true, 3, 2, true, "Turnaround Time Cost Driver"},                    // TURN
    {15, 15, true, 4, 1, true, "Virtual Machine Experience Cost Driver"},         // VEXP
    {16, 16, true, 4, 2, true, "Virtual Machine Volatility Cost Driver"},         // VIRT
    {17, 17, false, 4, 2, false, "Virtual Machine Volatility: Host"},             // VMVH
    {18, 18, false, 5, 2, false, "Virtual Machine Volatility: Target"},           // VMVT
    {19, 34, false, 10, 3, false, "User Defined Cost Driver"},                    // CD00..CD09, CD90..CD95
    {35, 35, true, 7, 3, false, "User Defined Cost Driver"},                      // USR1
    {36, 36, true, 8, 3, false, "User Defined Cost Driver"},                      // USR2
    {37, 37, true, 9, 3, false, "User Defined Cost Driver"},                      // USR3
    {38, 38, true, 10, 3, false, "User Defined Cost Driver"},                     // USR4
    {39, 43, false, 10, 3, false, "User Defined Cost Driver"},                    // USR5..USR9
};

// Eight named classes and four blank ones. An entry dropped from the end would become a null
// pointer, not an empty string, and would be handed to Padded as such, so spare classes are
// written out as "".
const char* const kLaborClassNames[kLaborClassCount] = {
    "Programmer", "Senior Programmer", "Analyst", "Supervisor", "Tech Writer", "Department Head",
    "Tester", "Reviewer", "", "", "", ""};

// Simple, average, complex.
const uint8_t kFunctionPointWeights[kFunctionTypeCount][kComplexityCount] = {
    {3, 4, 6},    // External Input
    {4, 5, 7},    // External Output
    {7, 10, 15},  // Logical Internal File
    {5, 7, 10},   // External Interface File
    {3, 4, 6},    // External Inquiry
};

// Keeps a language's name and its size figure in one row, so that the two arrays filled from it in
// DefineCocomo85Model agree index by index.
struct LanguageRow {
  const char* Name;
  // Delivered source instructions that one function point stands for; 0 in the unnamed rows.
  int16_t DsiPerFp;
};
// The last four rows are spare. They carry an explicit "" because a row left out would have a null
// Name, which the copy loop passes on to Padded.
const LanguageRow kLanguages[kLanguageCount] = {
    {"C", 125}, {"Fortran", 100}, {"COBOL", 100}, {"Basic", 90}, {"Pascal", 85}, {"PL/1", 75},
    {"Ada", 70}, {"", 0}, {"", 0}, {"", 0}, {"", 0}};

// VL, L, N, H, VH, XH.
const float kScaleFactorValues[kScaleFactorCount][6] = {
    {4.05, 3.24, 2.43, 1.62, 0.81, 0},  // PREC
    {6.07, 4.86, 3.64, 2.43, 1.21, 0},  // FLEX
    {4.22, 3.38, 2.53, 1.69, 0.84, 0},  // RESL
    {4.94, 3.95, 2.97, 1.98, 0.99, 0},  // TEAM
    {4.54, 3.64, 2.73, 1.82, 0.91, 0},  // PMAT
};

// [equation][mode]: coefficient, exponent base, exponent slope.
const float kEquationCoefficients[kEquationCount][kModeCount][kTermCount] = {
    //  organic          semidetached     embedded
    {{3.2, 1.05, 0}, {3, 1.12, 0}, {2.8, 1.2, 0}},   // effort
    {{2.5, 0.38, 0}, {2.5, 0.35, 0}, {2.5, 0.32, 0}},  // schedule
    {{3.2, 1.05, 0}, {3, 1.12, 0}, {2.8, 1.2, 0}},   // maintenance
};

// [mode][phase RQ PD DD CT IT].
const Bands kEffortDistribution[kModeCount][kDevelopmentPhaseCount] = {
    {B(6), B(16), B(26, 25, 24, 23, 22), B(42, 40, 38, 36, 34), B(16, 19, 22, 25, 28)},  // organic
    {B(7), B(17), B(27, 26, 25, 24, 23), B(37, 35, 33, 31, 29), B(19, 22, 25, 28, 31)},  // semidetached
    {B(8), B(18), B(28, 27, 26, 25, 24), B(32, 30, 28, 26, 24), B(22, 25, 28, 31, 34)},  // embedded
};

// Percent of the development schedule, indexed like kEffortDistribution. Product design through
// integration add up to 100 in each size band and requirements come on top: organic in the
// smallest band is 19 + 24 + 39 + 18 = 100, plus 10. Changing one phase therefore means changing
// another in the same band.
const Bands kScheduleDistribution[kModeCount][kDevelopmentPhaseCount] = {
    {B(10, 11, 12, 13, 14), B(19), B(24, 23, 21, 20, 18), B(39, 36, 34, 31, 29), B(18, 22, 26, 30, 34)},
    {B(16, 18, 20, 22, 24), B(24, 25, 26, 27, 28), B(24, 22, 21, 19, 18), B(32, 30, 27, 25, 22), B(20, 23, 26, 29, 32)},
    {B(24, 28, 32, 36, 40), B(30, 32, 34, 36, 38), B(22, 21, 19, 18, 16), B(26, 23, 21, 18, 16), B(22, 24, 26, 28, 30)},
};

// [mode][phase RQ PD DD CT IT maintenance][activity]: Requirements, Product Design,
// Programming, Test Plans, V & V, Project Office, CM/QA, Manuals.
const Bands kActivityDistribution[kModeCount][kPhaseCount][kActivityCount] = {
    {   // organic
        {B(46), B(20), B(3), B(3), B(6), B(15), B(2), B(5)},
        {B(15), B(40), B(14), B(5), B(6), B(11), B(2), B(7)},
        {B(5), B(10), B(58), B(4), B(6), B(6), B(6), B(5)},
        {B(5), B(10), B(58), B(4), B(6), B(6), B(6), B(5)},
        {B(3), B(6), B(34), B(2), B(34), B(7), B(7), B(7)},
        {B(7), B(13), B(45, 44, 43, 42, 42), B(3), B(10, 11, 12, 13, 13), B(7), B(5), B(10)},
    },
    {   // semidetached
        {B(48, 47, 46, 45, 44), B(16, 16.5, 17, 17.5, 18), B(2.5, 3.5, 4.5, 5.5, 6.5), B(2.5, 3, 3.5, 4, 4.5),
         B(6, 6.5, 7, 7.5, 8), B(15.5, 14.5, 13.5, 12.5, 11.5), B(3.5, 3, 3, 3, 2.5), B(6, 6, 5.5, 5, 5)},
        {B(12.5), B(41), B(12, 12.5, 13, 13.5, 14), B(4.5, 5, 5.5, 6, 6.5),
         B(6, 6.5, 7, 7.5, 8), B(13, 12, 11, 10, 9), B(3, 2.5, 2.5, 2.5, 2), B(8, 8, 7.5, 7, 7)},
        {B(4), B(8), B(56.5), B(4, 4.5, 5, 5.5, 6),
         B(7, 7.5, 8, 8.5, 9), B(7.5, 7, 6.5, 6, 5.5), B(7, 6.5, 6.5, 6.5, 6), B(6, 6, 5.5, 5, 5)},
        {B(4), B(8), B(56.5), B(4, 4.5, 5, 5.5, 6),
         B(7, 7.5, 8, 8.5, 9), B(7.5, 7, 6.5, 6, 5.5), B(7, 6.5, 6.5, 6.5, 6), B(6, 6, 5.5, 5, 5)},
        {B(2.5), B(5), B(33, 35, 37, 39, 41), B(2.5, 2.5, 3, 3, 3.5),
         B(32, 31, 29.5, 28.5, 27), B(8.5, 8, 7.5, 7, 6.5), B(8.5, 8, 8, 8, 7.5), B(8, 8, 7.5, 7, 7)},
        {B(6.5, 6.5, 6.5, 6, 6), B(12), B(41.5, 41.5, 41, 41, 41), B(3, 3, 3.5, 4, 4.5),
         B(11, 12, 13, 13.5, 14), B(8.5, 8, 7.5, 7, 6.5), B(6.5, 6, 6, 6, 5.5), B(11, 11, 10.5, 10.5, 10.5)},
    },
    {   // embedded
        {B(50, 48, 46, 44, 42), B(12, 13, 14, 15, 16), B(2, 4, 6, 8, 10), B(2, 3, 4, 5, 6),
         B(6, 7, 8, 9, 10), B(16, 14, 12, 10, 8), B(5, 4, 4, 4, 3), B(7, 7, 6, 5, 5)},
        {B(10), B(42), B(10, 11, 12, 13, 14), B(4, 5, 6, 7, 8),
         B(6, 7, 8, 9, 10), B(15, 13, 11, 9, 7), B(4, 3, 3, 3, 2), B(9, 9, 8, 7, 7)},
        {B(3), B(6), B(55), B(4, 5, 6, 7, 8),
         B(8, 9, 10, 11, 12), B(9, 8, 7, 6, 5), B(8, 7, 7, 7, 6), B(7, 7, 6, 5, 5)},
        {B(3), B(6), B(55), B(4, 5, 6, 7, 8),
         B(8, 9, 10, 11, 12), B(9, 8, 7, 6, 5), B(8, 7, 7, 7, 6), B(7, 7, 6, 5, 5)},
        {B(2), B(4), B(32, 36, 40, 44, 48), B(3, 3, 4, 4, 5),
         B(30, 28, 25, 23, 20), B(10, 9, 8, 7, 6), B(10, 9, 9, 9, 8), B(9, 9, 8, 7, 7)},
        {B(6, 6, 6, 5, 5), B(11), B(38, 39, 39, 40, 41), B(3, 3, 4, 5, 6),
         B(12, 13, 14, 14, 14), B(10, 9, 8, 7, 6), B(8, 7, 7, 7, 6), B(12, 12, 11, 11, 11)},
    },
};

// Effort multipliers of the rated slots, VL..XH. Every slot not listed is 0 throughout.
const MultiplierRow kMultipliers[] = {
    {kSlotACAP, kFromVL, {V(1.46, D(1.8, 1.35, 1.35, 1.5)), V(1.19, D(1.35, 1.15, 1.15, 1.2)), V(1),
                          V(0.86, D(0.75, 0.9, 0.9, 0.85)), V(0.71, D(0.55, 0.75, 0.75, 0.7)), NA}},
    {kSlotAEXP, kFromVL, {V(1.29, D(1.4, 1.3, 1.25, 1.25)), V(1.13, D(1.2, 1.15, 1.1, 1.1)), V(1),
                          V(0.91, D(0.87, 0.9, 0.92, 0.92)), V(0.82, D(0.75, 0.8, 0.85, 0.85)), NA}},
    {kSlotCPLX, kFromVL, {V(0.7), V(0.85), V(1), V(1.15), V(1.3), V(1.65)}},
    {kSlotDATA, kFromVL, {NA, V(0.94, D(0.95, 0.95, 0.95, 0.9)), V(1), V(1.08, D(1.1, 1.05, 1.05, 1.15)),
                          V(1.16, D(1.2, 1.1, 1.1, 1.3)), NA}},
    {kSlotLEXP, kFromVL, {V(1.14, D(1.02, 1.1, 1.2, 1.2)), V(1.07, D(1, 1.05, 1.1, 1.1)), V(1),
                          V(0.95, D(1, 0.98, 0.92, 0.92)), NA, NA}},
    {kSlotMODP, kFromVL, {V(1.24, D(1.05, 1.1, 1.25, 1.5), M(0)), V(1.1, D(1, 1.05, 1.1, 1.2), M(0)), V(1, M(0)),
                          V(0.91, D(1, 0.95, 0.9, 0.83), M(0)), V(0.82, D(1, 0.9, 0.8, 0.65), M(0)), NA}},
    {kSlotPCAP, kFromVL, {V(1.42, D(1, 1.5, 1.5, 1.5)), V(1.17, D(1, 1.2, 1.2, 1.2)), V(1),
                          V(0.86, D(1, 0.83, 0.83, 0.83)), V(0.7, D(1, 0.65, 0.65, 0.65)), NA}},
    {kSlotRELY, kFromVL, {V(0.75, D(0.8, 0.8, 0.8, 0.6), M(1.35)), V(0.88, D(0.9, 0.9, 0.9, 0.8), M(1.15)), V(1),
                          V(1.15, D(1.1, 1.1, 1.1, 1.3), M(0.98)), V(1.4, D(1.3, 1.3, 1.3, 1.7), M(1.1)), NA}},
    {kSlotSCED, kFromVL, {V(1.23, D(1.1, 1.25, 1.25, 1.25), M(0)), V(1.08, D(1, 1.15, 1.15, 1.1), M(0)), V(1, M(0)),
                          V(1.04, D(1.1, 1.1, 1, 1), M(0)), V(1.1, D(1.15, 1.15, 1.05, 1.05), M(0)), NA}},
    {kSlotSTOR, kFromVL, {NA, NA, V(1), V(1.06, D(1.05, 1.05, 1.05, 1.1)), V(1.21, D(1.2, 1.15, 1.15, 1.35)),
                          V(1.56, D(1.55, 1.45, 1.45, 1.85))}},
    {kSlotTIME, kFromVL, {NA, NA, V(1), V(1.11, D(1.1, 1.1, 1.1, 1.15)), V(1.3, D(1.3, 1.25, 1.25, 1.4)),
                          V(1.66, D(1.65, 1.55, 1.55, 1.95))}},
    {kSlotTOOL, kFromVL, {V(1.24, D(1.02, 1.05, 1.35, 1.45)), V(1.1, D(1, 1.02, 1.15, 1.2)), V(1),
                          V(0.91, D(0.98, 0.95, 0.9, 0.85)), V(0.83, D(0.95, 0.9, 0.8, 0.7)),
                          V(0.77, D(0.9, 0.85, 0.75, 0.67))}},
    {kSlotTURN, kFromVL, {V(0.79, D(0.85, 0.85, 0.65, 0.85)), V(0.87, D(0.98, 0.95, 0.7, 0.9)), V(1),
                          V(1.07, D(1, 1, 1.1, 1.15)), V(1.15, D(1.02, 1.05, 1.2, 1.3)), NA}},
    {kSlotVEXP, kFromVL, {V(1.21, D(1.1, 1.1, 1.3, 1.3)), V(1.1, D(1.05, 1.05, 1.15, 1.15)), V(1), V(0.9), NA, NA}},
    {kSlotVIRT, kFromVL, {NA, V(0.87, D(0.95, 0.9, 0.85, 0.8)), V(1), V(1.15, D(1.1, 1.12, 1.15, 1.2)),
                          V(1.3, D(1.2, 1.25, 1.3, 1.4)), NA}},
};

// Ada process model at APM 0: [mode][phase RQ PD DD CT IT].
const Bands kAdaEffortDistribution[kModeCount][kDevelopmentPhaseCount] = {
    {B(10), B(20), B(37, 36, 35, 34, 33), B(28, 27, 26, 25, 24), B(15, 17, 19, 21, 23)},
    {B(11), B(22), B(34, 33, 32, 31, 30), B(27, 26, 25, 24, 23), B(17, 19, 21, 23, 25)},
    {B(12), B(23), B(32, 31, 30, 29, 28), B(25, 24, 23, 22, 21), B(20, 22, 24, 26, 28)},
};

// Keeps the same rule as kScheduleDistribution: the four phases after requirements make 100 in
// each band. Embedded in the smallest band is 33 + 29 + 23 + 15 = 100, with 28 more for
// requirements.
const Bands kAdaScheduleDistribution[kModeCount][kDevelopmentPhaseCount] = {
    {B(12, 13, 14, 15, 16), B(21), B(38, 36, 34, 32, 30), B(30, 28, 26, 24, 22), B(11, 15, 19, 23, 27)},
    {B(19, 21, 23, 25, 27), B(26, 27, 28, 29, 30), B(34, 32, 30, 28, 26), B(27, 25, 23, 21, 19), B(13, 16, 19, 22, 25)},
    {B(28, 32, 36, 40, 44), B(33, 35, 37, 39, 41), B(29, 27, 25, 23, 21), B(23, 21, 19, 17, 15), B(15, 17, 19, 21, 23)},
};

// VL, L, N, H, VH; XL and XH are 0.
const Detailed kAdaAcapByPhase[5] = {D(2, 1.35, 1.5, 1.65), D(1.5, 1.17, 1.25, 1.35), D(1, 1, 1, 1),
                                     D(0.7, 0.88, 0.82, 0.75), D(0.5, 0.7, 0.64, 0.55)};
// The first phase column is 1 at all five ratings, so programmer capability changes nothing there;
// the three later phases share one value per rating.
const Detailed kAdaPcapByPhase[5] = {D(1, 1.35, 1.35, 1.35), D(1, 1.14, 1.14, 1.14), D(1, 1, 1, 1),
                                     D(1, 0.87, 0.87, 0.87), D(1, 0.76, 0.76, 0.76)};
// Holds the same numbers as kAdaAcapIntermediate but fills a separate field, so an edit to one
// does not reach the other. From VL to VH the multiplier drops from 1.57 to 0.61, a ratio of about
// 2.6.
const float kAdaAcapMaintenance[5] = {1.57, 1.29, 1, 0.8, 0.61};
// Equal to kAdaPcapIntermediate and, like the ACAP pair, independent of it. The range is narrower
// than for ACAP: 1.3 / 0.8 is about 1.6.
const float kAdaPcapMaintenance[5] = {1.3, 1.12, 1, 0.89, 0.8};
const float kAdaAcapIntermediate[5] = {1.57, 1.29, 1, 0.8, 0.61};
const float kAdaPcapIntermediate[5] = {1.3, 1.12, 1, 0.89, 0.8};

// [size band][VL, L, N, H, VH]; XL and XH are 0.
const float kModpMaintenanceBySize[kSizeBandCount][5] = {
    {1.25, 1.12, 1, 0.9, 0.81},   // 2,000
    {1.3, 1.14, 1, 0.88, 0.77},   // 8,000
    {1.35, 1.16, 1, 0.86, 0.74},  // 32,000
    {1.4, 1.18, 1, 0.85, 0.72},   // 128,000
    {1.45, 1.2, 1, 0.84, 0.7},    // 512,000
};

// XL..XH.
const float kScedSchedulePercent[7] = {0.75, 0.75, 0.85, 1, 1.3, 1.6, 1.6};

// Sizes in DSI, ascending, each four times the one before. Position b here belongs to position b
// in the Bands tables and to row b of kModpMaintenanceBySize, so reordering or inserting a bound
// means reworking all of those.
const float kSizeBandBounds[kSizeBandCount] = {2000, 8000, 32000, 128000, 512000};

// The destination is a reference to an array of exactly kSizeBandCount floats, so passing a table
// of another length fails to compile instead of overrunning.
void CopyBands(float (&dst)[kSizeBandCount], const Bands& src) {
  for (int b = 0; b < kSizeBandCount; ++b) dst[b] = src.v[b];
}

// VL..VH of a five-entry row into ratings 1..5 of an eight-entry one.
void FromVLtoVH(float (&dst)[kRatingCount], const float (&src)[5]) {
  // Rating 1 (VL) takes src[0] and rating 5 (VH) takes src[4]; ratings 0, 6 and 7 get 0. The range
  // test comes before the subscript, which keeps r - 1 from reaching -1 or 5. Writing the zeros
  // also wipes whatever the row held before.
  for (int r = 0; r < kRatingCount; ++r) dst[r] = (r >= 1 && r <= 5) ? src[r - 1] : 0;
}

// The same shift for a table with one value per phase. The shape of the arguments picks the
// overload, so both kinds of table are filled by calls that look alike.
void FromVLtoVH(float (&dst)[kRatingCount][kDetailedPhaseCount], const Detailed (&src)[5]) {
  // The rating test is the same for every phase, so a rating outside VL..VH becomes 0 in all
  // phases, never in just some.
  for (int r = 0; r < kRatingCount; ++r)
    for (int p = 0; p < kDetailedPhaseCount; ++p) dst[r][p] = (r >= 1 && r <= 5) ? src[r - 1].v[p] : 0;
}

}  // namespace

// Writes nothing but ActivityDistribution, so it can be run alone to put the base table into a
// model. It runs over kPhaseCount, which includes maintenance, unlike the effort and schedule
// tables. The eight activities split a phase into percentages: organic requirements are 46 + 20 +
// 3 + 3 + 6 + 15 + 2 + 5 = 100.
void DefineActivityDistribution(TCalcModel& m) {
  for (int mode = 0; mode < kModeCount; ++mode)
    for (int ph = 0; ph < kPhaseCount; ++ph)
      for (int a = 0; a < kActivityCount; ++a)
        CopyBands(m.ActivityDistribution[mode][ph][a], kActivityDistribution[mode][ph][a]);
}

// Fills everything except the driver multipliers, which DefinePhaseMultipliers and
// DefineEffortMultipliers add, and the Next link, which BuildBuiltInModels sets last. The other
// models are copied from this one directly or through COCOMO_87, so a value changed here reaches
// each of them that does not override it.
void DefineCocomo85Model(TCalcModel& m) {
  // The tag takes up all 12 characters of the given width, so a longer version text would not fit
  // without changing that width.
  SetFixed(m.FileTag, 12, ".QUORIX 5.00");
  SetFixed(m.Name, kModelNameLength, "COCOMO_85");
  SetFixed(m.ID, kModelIdLength, "5.00");
  SetFixed(m.Comment, kModelCommentLength,
           "Minor update of the standard COCOMO 81. It has textbook CDs + TURN VL, TOOL XH.");
  m.FileName = ":cocomo_85";
  // Mode 0 is organic, the first entry of each table indexed by mode.
  m.DefaultDevelopmentMode = 0;
  m.DefaultCalcMode = 1;
  m.EquationFamily = 0;
  // Ratings count from 0 for XL, so 3 is nominal. For PREC that selects 2.43.
  for (auto& f : m.DefaultScaleFactors) f = 3;
  m.Currency = "$";
  m.ApmDefaults = TApmDefaults{0, {4, 4, 4, 4, 4, 4}, 0.16f, 0, 0.16f};
  // The usual COCOMO person-month: 19 working days of 8 hours.
  m.HoursPerPersonMonth = 152;

  // The rows of kSlots together cover slots 0 to 43 without a gap or an overlap, so every driver
  // slot gets its settings here. A new row has to keep it that way, or a slot stays unset or is
  // written twice.
  for (const SlotPlace& s : kSlots) {
    // Last is inclusive. The row {19, 34} gives sixteen user-defined slots the same place and
    // description, while the keyword is still looked up by k, so each keeps its own.
    for (int k = s.First; k <= s.Last; ++k) {
      m.DriverKeywords[k] = kDriverKeywords[k];
      m.DriverNames[k] = kDriverKeywords[k];
      m.DriverShown[k] = s.Shown ? 1 : 0;
      // Shown drivers each have a cell of their own, but hidden ones may share: VMVH has row 4,
      // column 2 like VIRT, and CD00 has the cell of USR4. A model that shows a hidden slot
      // without moving it can put two drivers in one place.
      m.DriverRow[k] = s.Row;
      m.DriverGroup[k] = s.Column;
      m.DriverDescriptions[k] = s.Description;
      m.DriverDefaults.GivenAsRating[k] = s.GivenAsRating ? 1 : 0;
      // Nominal. For the slots listed in kMultipliers the development multiplier at this rating is
      // 1, so an untouched driver leaves the effort as it is.
      m.DriverDefaults.Rating[k] = 3;
      m.DriverDefaults.Multiplier[k] = 0;
    }
  }

  TParameterDefaults& p = m.ParameterDefaults;
  // Resets the whole record first, so a field that is not assigned below does not keep a value
  // from an earlier use of m.
  p = TParameterDefaults{};
  p.Brak = 0;
  p.AaForm = 3;
  p.AaValue = 0;
  p.SuForm = 2;
  p.SuValue = 0;
  p.UnfmForm = 3;
  p.UnfmValue = 0;
  p.MnsuForm = 1;
  p.MnsuValue = 0;
  p.MnunfmForm = 1;
  p.MnunfmValue = 0;
  p.Pact = 0;
  p.Amcf = 0;
  p.Cm = 0;
  p.Dm = 0;
  p.Im = 0;
  p.Cpi = 0;
  for (auto& c : p.PhaseCost) c = 0;

  for (int b = 0; b < kSizeBandCount; ++b) m.SizeBandBounds[b] = kSizeBandBounds[b];

  for (int c = 0; c < kLaborClassCount; ++c) {
    m.LaborClassNames[c] = Padded(kLaborClassNames[c], kLaborClassNameLength);
    for (auto& rate : m.LaborRates[c]) rate = 0;
  }
  m.LaborDistribution = TLaborDistribution{};

  // The largest weight, 15, limits the counts: GetUnadjustedFunctionPoints multiplies in 16 bits,
  // so 2,184 complex internal files give 32,760 and still fit, while 2,185 give 32,775 and fault.
  for (int t = 0; t < kFunctionTypeCount; ++t)
    for (int x = 0; x < kComplexityCount; ++x) m.FunctionPointWeights[t][x] = kFunctionPointWeights[t][x];
  m.ComplexityDefaults.FromFactors = 0;
  m.ComplexityDefaults.Factor = 1;
  // 2.5 is the middle of the usual 0 to 5 scale. In the standard adjustment, 0.65 + 0.01 x sum,
  // fourteen characteristics at 2.5 add up to 35 and give 1.00, which matches the default Factor
  // above.
  for (auto& row : m.ComplexityDefaults.DegreesOfInfluence)
    for (auto& d : row) d = 2.5f;

  m.Languages.SizeByLanguage = 0;
  // A single figure kept beside the per-language ones; at 100, 40 function points correspond to
  // 4,000 DSI.
  m.Languages.DsiPerFp = 100;
  m.Languages.Language = 1;
  for (int l = 0; l < kLanguageCount; ++l) {
    m.Languages.LanguageNames[l] = Padded(kLanguages[l].Name, kLanguageNameLength);
    m.Languages.LanguageDsiPerFp[l] = kLanguages[l].DsiPerFp;
  }

  // Ratings 1 to 6 read columns 0 to 5; ratings 0 and 7 have no column and get 0. XH is also 0,
  // but as a real table value, so a zero alone does not show that a rating is missing.
  for (int f = 0; f < kScaleFactorCount; ++f)
    for (int r = 0; r < kRatingCount; ++r)
      m.ScaleFactorValues[f][r] = (r >= 1 && r <= 6) ? kScaleFactorValues[f][r - 1] : 0;

  // Sizes count in thousands. With all multipliers at 1, an organic 10,000 DSI gives 3.2 x
  // 10^1.05, about 35.9 person-months, and 2.5 x 35.9^0.38, about 9.7 months. The slope term is 0
  // throughout, so the exponents of this model do not vary with the scale factors.
  for (int e = 0; e < kEquationCount; ++e)
    for (int mode = 0; mode < kModeCount; ++mode)
      for (int t = 0; t < kTermCount; ++t) m.EquationCoefficients[e][mode][t] = kEquationCoefficients[e][mode][t];

  for (int mode = 0; mode < kModeCount; ++mode) {
    // Stops before maintenance: these four tables have rows only for the five development phases.
    for (int ph = 0; ph < kDevelopmentPhaseCount; ++ph) {
      // Requirements effort is extra here too: organic in the smallest band is 16 + 26 + 42 + 16 =
      // 100, plus 6.
      CopyBands(m.EffortDistribution[mode][ph], kEffortDistribution[mode][ph]);
      CopyBands(m.ScheduleDistribution[mode][ph], kScheduleDistribution[mode][ph]);
      CopyBands(m.AdaDistributions.Effort[mode][ph], kAdaEffortDistribution[mode][ph]);
      CopyBands(m.AdaDistributions.Schedule[mode][ph], kAdaScheduleDistribution[mode][ph]);
    }
  }

  TAdaCapabilityMultipliers& ada = m.AdaCapabilityMultipliers;
  // Acap and Pcap are stored by rating and phase and use the two-dimensional overload; the four
  // calls after them store one value per rating.
  FromVLtoVH(ada.Acap, kAdaAcapByPhase);
  FromVLtoVH(ada.Pcap, kAdaPcapByPhase);
  FromVLtoVH(ada.AcapMaintenance, kAdaAcapMaintenance);
  FromVLtoVH(ada.PcapMaintenance, kAdaPcapMaintenance);
  FromVLtoVH(ada.AcapIntermediate, kAdaAcapIntermediate);
  FromVLtoVH(ada.PcapIntermediate, kAdaPcapIntermediate);

  // BuildBuiltInModels does not call this itself, so without this line the base model and its
  // copies would lack the table.
  DefineActivityDistribution(m);
}

// Clears every slot before applying the table, because kMultipliers lists only 15 of the 44 and
// the rest must end up 0. DefineEffortMultipliers clears nothing itself, so keep this call ahead
// of it, as BuildBuiltInModels does.
void DefinePhaseMultipliers(TCalcModel& m) {
  for (int k = 0; k < kDriverSlotCount; ++k) ClearRow(m, k);
  for (const MultiplierRow& row : kMultipliers) ApplyDetailed(m, row);
}

// Walks the same rows as DefinePhaseMultipliers, so a driver's detailed and intermediate figures
// are edited in one place: ACAP at VL has 1.46 beside 1.8, 1.35, 1.35 and 1.5 by phase.
// Maintenance can go the other way: RELY at VL is 0.75 in development but 1.35 in maintenance.
void DefineEffortMultipliers(TCalcModel& m) {
  for (const MultiplierRow& row : kMultipliers) ApplyIntermediate(m, row);
  // The MODP rows above give M(0) for maintenance because that multiplier depends on size and is
  // held here instead. The effect grows with the product: VL costs 1.25 in the 2,000 band and 1.45
  // in the 512,000 band.
  for (int b = 0; b < kSizeBandCount; ++b) FromVLtoVH(m.ModpMaintenanceBySize[b], kModpMaintenanceBySize[b]);
  // The source has seven entries, XL to XH, and the test keeps index 7 from reading past them. XL
  // repeats VL and XH repeats VH. At VL, a nominal 10 months shrinks to 7.5, while the SCED row
  // raises the effort by 1.23.
  for (int r = 0; r < kRatingCount; ++r) m.ScedSchedulePercent[r] = r <= 6 ? kScedSchedulePercent[r] : 0;
}
