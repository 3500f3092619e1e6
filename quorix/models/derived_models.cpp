// The five built-in models made from another one: each builder changes only
// what its model does differently from the copy it is given.
#include "models/builtin_models.h"
#include "models/model_notation.h"

namespace {
using namespace models_detail;

void ShowSlot(TCalcModel& m, int slot, bool shown, bool givenAsRating) {
  // Only these two flags change; the slot's grid place, default rating and multipliers stay as
  // they were in the copy.
  m.DriverShown[slot] = shown ? 1 : 0;
  m.DriverDefaults.GivenAsRating[slot] = givenAsRating ? 1 : 0;
}

// The array reference fixes all three dimensions, so a table of another shape does not compile.
// Every coefficient is overwritten, and nothing from the copied model's equations survives a call.
void SetCoefficients(TCalcModel& m, const float (&c)[kEquationCount][kModeCount][kTermCount]) {
  for (int e = 0; e < kEquationCount; ++e)
    for (int mode = 0; mode < kModeCount; ++mode)
      for (int t = 0; t < kTermCount; ++t) m.EquationCoefficients[e][mode][t] = c[e][mode][t];
}

// ---- COCOMO_87 ---------------------------------------------------------------

const MultiplierRow kCocomo87Multipliers[] = {
    {kSlotRUSE, kFromVL, {NA, NA, V(1, M(0)), V(1.1, M(0)), V(1.3, M(0)), V(1.5, M(0))}},
    {kSlotSCED, kFromVL, {V(1.23, D(1.1, 1.25, 1.25, 1.25), M(0)), V(1.08, D(1, 1.1, 1.1, 1.1), M(0)), V(1, M(0)),
                          V(1, D(1.02, 1.02, 0.98, 0.98), M(0)), V(1, D(1.05, 1.05, 0.95, 0.95), M(0)), NA}},
    {kSlotSECU, kFromVL, {NA, NA, V(1), V(1.1), NA, NA}},
    {kSlotTOOL, kFromVL, {V(1.24, D(1.1, 1.15, 1.25, 1.4)), V(1.1, D(1.05, 1.08, 1.1, 1.15)), V(1),
                          V(0.91, D(0.95, 0.93, 0.9, 0.86)), V(0.83, D(0.9, 0.86, 0.81, 0.76)),
                          V(0.73, D(0.8, 0.76, 0.71, 0.66))}},
    {kSlotVMVH, kFromVL, {NA, V(0.92, D(0.9, 0.9, 0.9, 0.97)), V(1), V(1.09, D(1.1, 1.1, 1.1, 1.05)),
                          V(1.17, D(1.2, 1.2, 1.2, 1.1)), NA}},
    {kSlotVMVT, kFromVL, {NA, V(0.93, D(0.98, 0.98, 0.95, 0.8)), V(1), V(1.07, D(1.02, 1.02, 1.05, 1.2)),
                          V(1.16, D(1.05, 1.05, 1.12, 1.4)), NA}},
};

// ---- ADA_87 ------------------------------------------------------------------

const MultiplierRow kAda87Multipliers[] = {
    {kSlotCPLX, kFromVL, {V(0.73), V(0.85), V(0.97), V(1.08), V(1.22), V(1.43)}},
    {kSlotLEXP, kFromVL, {V(1.26, D(1.1, 1.2, 1.32, 1.35), M(1.34)), V(1.14, D(1.05, 1.1, 1.18, 1.2), M(1.17)),
                          V(1.04, D(1.02, 1.04, 1.04, 1.06)), V(0.95, D(0.98, 0.96, 0.93, 0.93)),
                          V(0.86, D(0.95, 0.89, 0.82, 0.8)), NA}},
    {kSlotRELY, kFromVL, {V(0.75, D(0.8, 0.8, 0.8, 0.6), M(1.3)), V(0.88, D(0.9, 0.9, 0.9, 0.8), M(1.1)),
                          V(0.96, D(0.97, 0.97, 0.97, 0.93)), V(1.07, D(1.05, 1.05, 1.05, 1.13), M(0.94)),
                          V(1.24, D(1.2, 1.2, 1.2, 1.35), M(1.05)), NA}},
};

// ---- APM_88 ------------------------------------------------------------------

// [equation][mode]: coefficient, exponent base, slope (times APM, MNAPM for maintenance).
const float kApm88Coefficients[kEquationCount][kModeCount][kTermCount] = {
    //  organic            semidetached        embedded
    {{1.9, 1.01, 0.25}, {2.35, 1.02, 0.625}, {2.8, 1.04, 1}},  // effort
    {{3, 0.38, 0.2}, {3, 0.35, 0.2}, {3, 0.32, 0.2}},          // schedule
    {{1.9, 1.01, 0.25}, {2.35, 1.02, 0.625}, {2.8, 1.04, 1}},  // maintenance
};

// Each defined cell carries M(0), so the MODP maintenance multiplier is 0 at every rating. The
// first cell is rating 1: 1.24 for development, 1.05, 1.1, 1.25 and 1.5 for the four detailed
// phases, 0 for maintenance.
const MultiplierRow kApm88Multipliers[] = {
    {kSlotMODP, kFromVL, {V(1.24, D(1.05, 1.1, 1.25, 1.5), M(0)), V(1.1, D(1, 1.05, 1.1, 1.2), M(0)),
                          V(0.98, D(1, 1, 0.98, 0.95), M(0)), V(0.86, D(1, 0.93, 0.83, 0.74), M(0)),
                          V(0.78, D(1, 0.87, 0.74, 0.6), M(0)), NA}},
};

// ---- COCOMO_II.97 ------------------------------------------------------------

// [equation][mode]: coefficient, exponent base, slope (times the scale-factor sum / 100).
const float kCocomoII97Coefficients[kEquationCount][kModeCount][kTermCount] = {
    {{2.45, 1.01, 1}, {2.45, 1.01, 1}, {2.45, 1.01, 1}},     // effort
    {{2.66, 0.33, 0.2}, {2.66, 0.33, 0.2}, {2.66, 0.33, 0.2}},  // schedule
    {{2.45, 1.01, 1}, {2.45, 1.01, 1}, {2.45, 1.01, 1}},     // maintenance
};

// Only the shown flag of these slots is cleared; their defaults and multipliers stay as copied.
const int kCocomoII97Hidden[] = {kSlotLEXP, kSlotMODP, kSlotSECU, kSlotTURN, kSlotVEXP, kSlotVMVH, kSlotVMVT};

// Each of these slots also needs a row in the multiplier table below, because ApplyNamedDriver
// writes names, place and defaults but no multipliers. Its default rating is 3, which is the third
// cell of a row starting at VL, and that cell is 1 for all six drivers.
const NamedDriver kCocomoII97Drivers[] = {
    {19, "CD00", "PEXP", true, 4, 1, true, "Platform Experience"},
    {20, "CD01", "LTEX", true, 5, 1, true, "Language and Tool Experience"},
    {21, "CD02", "PCON", true, 6, 1, true, "Personnel Continuity"},
    {22, "CD03", "SITE", true, 8, 1, true, "Multisite Development"},
    {23, "CD04", "PVOL", true, 3, 2, true, "Platform Volatility"},
    {24, "CD05", "DOCU", true, 5, 3, true, "Documentation match to life-cycle needs"},
};

// Detailed multipliers equal the intermediate ones throughout.
const MultiplierRow kCocomoII97Multipliers[] = {
    {kSlotACAP, kFromVL, {V(1.5), V(1.22), V(1), V(0.83), V(0.67), NA}},
    {kSlotAEXP, kFromVL, {V(1.22), V(1.1), V(1), V(0.89), V(0.81), NA}},
    {kSlotCPLX, kFromVL, {V(0.75), V(0.88), V(1), V(1.15), V(1.3), V(1.66)}},
    {kSlotDATA, kFromVL, {NA, V(0.93), V(1), V(1.09), V(1.19), NA}},
    {kSlotPCAP, kFromVL, {V(1.37), V(1.16), V(1), V(0.87), V(0.74), NA}},
    {kSlotRELY, kFromVL, {V(0.75, M(1.35)), V(0.88, M(1.15)), V(1), V(1.15, M(0.98)), V(1.39, M(1.1)), NA}},
    {kSlotRUSE, kFromVL, {NA, V(0.91, M(0)), V(1, M(0)), V(1.14, M(0)), V(1.29, M(0)), V(1.49, M(0))}},
    {kSlotSCED, kFromVL, {V(1.29, M(0)), V(1.1, M(0)), V(1, M(0)), V(1, M(0)), V(1, M(0)), NA}},
    {kSlotSTOR, kFromVL, {NA, NA, V(1), V(1.06), V(1.21), V(1.57)}},
    {kSlotTIME, kFromVL, {NA, NA, V(1), V(1.11), V(1.31), V(1.67)}},
    {kSlotTOOL, kFromVL, {V(1.24), V(1.12), V(1), V(0.86), V(0.72), NA}},
    {19 /* PEXP */, kFromVL, {V(1.25), V(1.12), V(1), V(0.88), V(0.81), NA}},
    {20 /* LTEX */, kFromVL, {V(1.22), V(1.1), V(1), V(0.91), V(0.84), NA}},
    {21 /* PCON */, kFromVL, {V(1.24), V(1.1), V(1), V(0.92), V(0.84), NA}},
    {22 /* SITE */, kFromVL, {V(1.25), V(1.1), V(1), V(0.92), V(0.84), V(0.78)}},
    {23 /* PVOL */, kFromVL, {NA, V(0.87), V(1), V(1.15), V(1.3), NA}},
    {24 /* DOCU */, kFromVL, {V(0.89), V(0.95), V(1), V(1.06), V(1.13), NA}},
};

// ---- Early_Design ------------------------------------------------------------

const NamedDriver kEarlyDesignDrivers[] = {
    {29, "CD90", "RCPX", true, 1, 3, true, "Product Reliability and Complexity"},
    {30, "CD91", "PDIF", true, 1, 2, true, "Platform Difficulty"},
    {31, "CD92", "PERS", true, 1, 1, true, "Personnel Capability"},
    {32, "CD93", "PREX", true, 2, 1, true, "Personnel Experience"},
    {33, "CD94", "FCIL", true, 7, 1, true, "Facilities"},
};

// These rows start at XL.
const MultiplierRow kEarlyDesignMultipliers[] = {
    {29 /* RCPX */, kFromXL, {V(0.5, M(0.89)), V(0.62, M(0.96)), V(0.82, M(1)), V(1), V(1.28, M(1.26)),
                              V(1.78, M(1.6)), V(2.43, M(2.06))}},
    {30 /* PDIF */, kFromXL, {NA, NA, V(0.87), V(1), V(1.33), V(1.87), V(2.84)}},
    {31 /* PERS */, kFromXL, {V(2.21), V(1.69), V(1.26), V(1), V(0.81), V(0.62), V(0.47)}},
    {32 /* PREX */, kFromXL, {V(1.68), V(1.38), V(1.15), V(1), V(0.87), V(0.72), V(0.6)}},
    {33 /* FCIL */, kFromXL, {V(1.55), V(1.38), V(1.14), V(1), V(0.86), V(0.67), V(0.56)}},
};

}  // namespace

// Works on a filled model: whatever is not assigned here, the equation coefficients among it,
// keeps the copied value.
void DefineCocomo87Model(TCalcModel& m) {
  SetFixed(m.Name, kModelNameLength, "COCOMO_87");
  // SetFixed pads with blanks to the given width, cuts longer text and adds no terminating zero,
  // so these fields have to be read by width.
  SetFixed(m.Comment, kModelCommentLength,
           "1987 version of the standard COCOMO 81. Changes: VMVH,VMVT,SECU,RUSE,SCED,TOOL.");
  m.FileName = ":cocomo_87";
  for (int slot : {kSlotRUSE, kSlotSECU, kSlotVMVH, kSlotVMVT}) ShowSlot(m, slot, true, true);
  // VIRT leaves the grid while VMVH and VMVT above enter it. Its multipliers are emptied
  // separately at the end.
  ShowSlot(m, kSlotVIRT, false, false);
  // Each row overwrites ratings 0 to 7 in all three tables. SCED at rating 4 becomes 1 for
  // development, 1.02, 1.02, 0.98 and 0.98 by phase, and 0 for maintenance. SECU at rating 4 gives
  // only 1.1, which therefore also serves for the phases and for maintenance.
  for (const MultiplierRow& row : kCocomo87Multipliers) ApplyRow(m, row);
  // The table has no VIRT row, so without this the hidden slot would keep the multipliers of the
  // copied model.
  ClearRow(m, kSlotVIRT);
}

void DefineAda87Model(TCalcModel& m) {
  SetFixed(m.Name, kModelNameLength, "ADA_87");
  SetFixed(m.Comment, kModelCommentLength,
           "1987 Ada Language COCOMO model.  Using Ada changes RELY, CPLX, and LEXP CDs.   ");
  m.FileName = ":ada_87";
  // A value left out of a cell falls back to the intermediate one. RELY at rating 1 gets 0.75 for
  // development but 1.3 for maintenance; LEXP at rating 3 gets 1.04 for both; CPLX has the same
  // value in all four phases.
  for (const MultiplierRow& row : kAda87Multipliers) ApplyRow(m, row);
}

void DefineAPM88Model(TCalcModel& m) {
  SetFixed(m.Name, kModelNameLength, "APM_88");
  SetFixed(m.Comment, kModelCommentLength,
           "Experimental 1988 ADA Process Model.  New equations, MODP, ACAP, PCAP, etc.    ");
  m.FileName = ":apm_88";
  // The family number and the coefficient table belong together: the third term is a slope on APM
  // or MNAPM here, but on the scale-factor sum in family 2.
  m.EquationFamily = 1;
  // By the table's heading, an organic project with an APM of 0.4 has the effort exponent 1.01 +
  // 0.25 * 0.4 = 1.11.
  SetCoefficients(m, kApm88Coefficients);
  for (const MultiplierRow& row : kApm88Multipliers) ApplyRow(m, row);
}

void DefineCocomoII97Model(TCalcModel& m) {
  SetFixed(m.Name, kModelNameLength, "COCOMO_II.97");
  // This builder alone replaces the ID; the others keep the one in their copy.
  SetFixed(m.ID, kModelIdLength, "1997");
  SetFixed(m.Comment, kModelCommentLength,
           "COCOMO II Post Architecture Model.  1997 equations, based on SLOC. New drivers.");
  m.FileName = ":cocomo_II.97";
  // The three modes have identical coefficients in this model, so the choice of mode does not
  // alter its equation terms.
  m.DefaultDevelopmentMode = 1;
  m.DefaultCalcMode = 0;
  m.EquationFamily = 2;
  // Only the bound at index 4 is replaced; the other size bands keep their copied limits.
  m.SizeBandBounds[4] = 5000000;
  // By the table's heading, a scale-factor sum of 16 gives the effort exponent 1.01 + 1 * 16 / 100
  // = 1.17.
  SetCoefficients(m, kCocomoII97Coefficients);
  for (int slot : kCocomoII97Hidden) m.DriverShown[slot] = 0;
  for (const NamedDriver& d : kCocomoII97Drivers) ApplyNamedDriver(m, d);
  // The new drivers of column 1 take rows 4, 5, 6 and 8. Only the row of TOOL changes here, not
  // its column.
  m.DriverRow[kSlotTOOL] = 7;
  // RELY at rating 1 becomes 0.75 for development and 1.35 for maintenance. Ratings whose cell is
  // NA, such as DATA at rating 1, are written as 0 and do not keep the copied value.
  for (const MultiplierRow& row : kCocomoII97Multipliers) ApplyRow(m, row);
}

void DefineEarlyDesignModel(TCalcModel& m) {
  SetFixed(m.Name, kModelNameLength, "Early_Design");
  SetFixed(m.Comment, kModelCommentLength,
           "COCOMO II Early Design Model.  Has new (1997) equations.  Uses 7 cost drivers. ");
  m.FileName = ":early_design";
  // Hides every slot outside the kept set and resets its default to rating 3, so a value entered
  // as a multiplier in the copied defaults does not linger. The multiplier tables of hidden slots
  // are not touched.
  for (int k = 0; k < kDriverSlotCount; ++k) {
    // RUSE and SCED stay and make up the seven drivers with the five named below. The four slots
    // from USR1 on keep whatever state they had in the copy.
    bool kept = k == kSlotRUSE || k == kSlotSCED || (k >= kSlotUSR1 && k <= kSlotUSR1 + 3);
    if (kept) continue;
    m.DriverShown[k] = 0;
    m.DriverDefaults.GivenAsRating[k] = 1;
    m.DriverDefaults.Rating[k] = 3;
    m.DriverDefaults.Multiplier[k] = 0;
  }
  // Has to follow the loop, which would otherwise hide these slots again.
  for (const NamedDriver& d : kEarlyDesignDrivers) ApplyNamedDriver(m, d);
  m.DriverRow[kSlotRUSE] = 2;
  m.DriverRow[kSlotSCED] = 8;
  // These rows start at XL, so the rating is the cell index itself: RCPX at rating 0 is 0.5, with
  // 0.89 for maintenance. The default rating 3 hits the fourth cell, which is 1 in all five rows.
  // Starting them at VL would shift every value by one rating.
  for (const MultiplierRow& row : kEarlyDesignMultipliers) ApplyRow(m, row);
}
