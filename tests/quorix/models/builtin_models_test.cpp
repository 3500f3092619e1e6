// The six built-in models: invariants that catch a mistyped table, how each
// derived model differs from its parent, and spot checks of every table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "models/builtin_models.h"

namespace {

// Builds the model chain once and reads it through a shared wrapper that owns the records, so
// tests copy a record before changing it. Table checks walk the chain or look a model up by its
// padded name. A derived model is checked by running its builder on a copy of its parent, naming
// the fields that changed and matching these against a listed set. The enumerators here and the
// positions in the keyword array serve as indices into the model tables, so their order must
// follow the tables.
enum Rating { XL, VL, L, N, H, VH, XH };
// Development modes in the order of the first index of the distribution tables and the second
// index of EquationCoefficients: EquationCoefficients[0][EMB][0] is the embedded effort
// coefficient.
enum Mode { ORG, SEMI, EMB };
// Phases count from RQ = 0 to MAINT = 5 and index the effort, schedule and activity tables.
// PhaseMultipliers is not indexed this way: RQ and PD share its column 0, so DD, CT and IT are
// columns 1, 2 and 3 there.
enum Phase { RQ, PD, DD, CT, IT, MAINT };

// The position of a keyword is its slot number, the k of the slot tables. The order therefore has
// to follow the kSlot constants and the models' DriverKeywords, which a test below compares with
// it. A further slot needs its keyword here at the same place, because S passes the entries to
// strcmp one after the other until one matches.
const char* const kKeywords[kDriverSlotCount] = {
    "ACAP", "AEXP", "CPLX", "DATA", "LEXP", "MODP", "PCAP", "RELY", "RUSE", "SCED", "SECU",
    "STOR", "TIME", "TOOL", "TURN", "VEXP", "VIRT", "VMVH", "VMVT",
    "CD00", "CD01", "CD02", "CD03", "CD04", "CD05", "CD06", "CD07", "CD08", "CD09",
    "CD90", "CD91", "CD92", "CD93", "CD94", "CD95",
    "USR1", "USR2", "USR3", "USR4", "USR5", "USR6", "USR7", "USR8", "USR9"};

// Turns a keyword into its slot number by a linear search, so that the spot checks need no numeric
// slots. An unknown keyword marks the running test as failed but still returns 0, a valid index,
// so the test runs on with the ACAP slot and its later messages may mislead.
int S(const char* keyword) {
  for (int k = 0; k < kDriverSlotCount; ++k)
    if (std::strcmp(kKeywords[k], keyword) == 0) return k;
  ADD_FAILURE() << "no slot " << keyword;
  return 0;
}

// Chain order of start-up.
const char* const kChainNames[6] = {"COCOMO_II.97", "Early_Design", "COCOMO_85", "COCOMO_87", "ADA_87", "APM_88"};

// Takes exactly n bytes and does not look for a terminator, as the text fields of a model are
// filled with blanks to their full width. The field must hold at least n bytes, and the result
// keeps the trailing blanks.
std::string Fixed(const char* field, size_t n) { return std::string(field, n); }
// ADA_87 at width 12 gets six blanks. The min keeps the unsigned subtraction from wrapping when
// the text is already longer than n; then nothing is added and the text comes back uncut, so a
// comparison with a field of n bytes fails.
std::string Pad(std::string s, size_t n) { return s.append(n - std::min(n, s.size()), ' '); }

// Owns one chain of models as BuildBuiltInModels returns it. The records live as long as this
// object, so pointers and references from head, Get and All must not be kept beyond it.
class Models {
 public:
  Models() : head_(BuildBuiltInModels()) {}
  ~Models() {
    while (head_) {
      // The link is read before the record that holds it is deleted.
      TCalcModel* next = head_->Next;
      delete head_;
      head_ = next;
    }
  }
  const TCalcModel* head() const { return head_; }
  // Compares over the full name width with the wanted name padded, so a name that is merely the
  // start of another does not match. A name that is not in the chain fails the test and gives the
  // first record, so the caller can go on with a valid reference as long as the chain is not
  // empty.
  const TCalcModel& Get(const std::string& name) const {
    for (const TCalcModel* m = head_; m; m = m->Next)
      if (Fixed(m->Name, kModelNameLength) == Pad(name, kModelNameLength)) return *m;
    ADD_FAILURE() << "no model " << name;
    return *head_;
  }
  std::vector<const TCalcModel*> All() const {
    std::vector<const TCalcModel*> v;
    for (const TCalcModel* m = head_; m; m = m->Next) v.push_back(m);
    return v;
  }

 private:
  TCalcModel* head_;
};

// The chain is built at the first call and shared by the tests of the process. It is handed out as
// const; a test that needs to change a model copies the record, and one that needs separate
// records builds its own Models.
const Models& Built() {
  static Models models;
  return models;
}

// A table entry counts as a multiplier from kUndefinedMultiplier upwards, the bound included.
// Ratings without a multiplier hold 0 in the tables, as the spot checks of DATA very low show.
bool Defined(float v) { return v >= kUndefinedMultiplier; }

// ---------------------------------------------------------------------------

struct ChainCase {
  const char* Name;
  const char* Id;
  const char* FileName;
  int Family;
  int Mode;
  int CalcMode;
  const char* Comment;
};

// Pins the order as well as the contents: record i of the chain is compared with case i, so moving
// a model in the chain fails here even when its own fields are right.
TEST(BuiltInModels, ChainedInStartUpOrderWithTheirHeaders) {
  const ChainCase cases[] = {
      {"COCOMO_II.97", "1997", ":cocomo_II.97", 2, 1, 0,
       "COCOMO II Post Architecture Model.  1997 equations, based on SLOC. New drivers."},
      {"Early_Design", "1997", ":early_design", 2, 1, 0,
       "COCOMO II Early Design Model.  Has new (1997) equations.  Uses 7 cost drivers. "},
      {"COCOMO_85", "5.00", ":cocomo_85", 0, 0, 1,
       "Minor update of the standard COCOMO 81. It has textbook CDs + TURN VL, TOOL XH."},
      {"COCOMO_87", "5.00", ":cocomo_87", 0, 0, 1,
       "1987 version of the standard COCOMO 81. Changes: VMVH,VMVT,SECU,RUSE,SCED,TOOL."},
      {"ADA_87", "5.00", ":ada_87", 0, 0, 1,
       "1987 Ada Language COCOMO model.  Using Ada changes RELY, CPLX, and LEXP CDs.   "},
      {"APM_88", "5.00", ":apm_88", 1, 0, 1,
       "Experimental 1988 ADA Process Model.  New equations, MODP, ACAP, PCAP, etc.    "},
  };
  std::vector<const TCalcModel*> all = Built().All();
  // Must stop here on a mismatch, since the loop below indexes cases by the position in the chain.
  ASSERT_EQ(all.size(), std::size(cases));
  for (size_t i = 0; i < all.size(); ++i) {
    const TCalcModel& m = *all[i];
    const ChainCase& c = cases[i];
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Fixed(m.FileTag, 12), ".QUORIX 5.00");
    EXPECT_EQ(Fixed(m.Name, kModelNameLength), Pad(c.Name, kModelNameLength));
    // No padding here: both ids in use, 1997 and 5.00, fill the field.
    EXPECT_EQ(Fixed(m.ID, kModelIdLength), c.Id);
    EXPECT_EQ(Fixed(m.Comment, kModelCommentLength), Pad(c.Comment, kModelCommentLength));
    // Checks the case itself. Pad would otherwise fill a text that was typed too short, and the
    // comparison above would hide the slip.
    EXPECT_EQ(std::strlen(c.Comment), static_cast<size_t>(kModelCommentLength));
    EXPECT_EQ(m.FileName, c.FileName);
    EXPECT_EQ(m.EquationFamily, c.Family);
    EXPECT_EQ(m.DefaultDevelopmentMode, c.Mode);
    EXPECT_EQ(m.DefaultCalcMode, c.CalcMode);
  }
  EXPECT_EQ(all.back()->Next, nullptr);
}

// Two builds must share no record, since every Models object deletes its whole chain when it goes.
// Differing addresses at each position, with equal names, show that the second build made fresh
// records in the same order rather than handing back the first ones.
TEST(BuiltInModels, EachBuildGivesRecordsOfItsOwn) {
  Models other;
  std::vector<const TCalcModel*> a = Built().All(), b = other.All();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NE(a[i], b[i]);
    EXPECT_EQ(Fixed(a[i]->Name, 12), Fixed(b[i]->Name, 12));
  }
}

// ---- invariants -------------------------------------------------------------

// PD..IT of every mode and band make 100; RQ comes on top.
template <int Phases>
void ExpectPhaseRowsMakeHundred(const float (&t)[kModeCount][Phases][kSizeBandCount], const char* table) {
  // Works on one table of percentages by mode, phase and size band. The number of phases is
  // deduced from the argument, so tables with or without rows beyond IT fit. For the embedded
  // schedule in band 4, RQ holds 40 and PD to IT add up to 100, so the five phases together reach
  // 140.
  for (int mode = 0; mode < kModeCount; ++mode)
    for (int b = 0; b < kSizeBandCount; ++b) {
      double sum = 0;
      for (int p = PD; p <= IT; ++p) sum += t[mode][p][b];
      EXPECT_NEAR(sum, 100, 1e-3) << table << " mode " << mode << " band " << b;
      // A row for RQ that was left out would stay 0 and escape the sum above, which starts at PD.
      EXPECT_GT(t[mode][RQ][b], 0) << table << " mode " << mode << " band " << b;
    }
}

TEST(BuiltInModels, EffortAndScheduleDistributionsMakeHundredPercent) {
  for (const TCalcModel* m : Built().All()) {
    SCOPED_TRACE(Fixed(m->Name, 12));
    ExpectPhaseRowsMakeHundred(m->EffortDistribution, "effort");
    ExpectPhaseRowsMakeHundred(m->ScheduleDistribution, "schedule");
    // The Ada tables are checked in all six models, not just in the Ada ones, since every model
    // record carries them.
    ExpectPhaseRowsMakeHundred(m->AdaDistributions.Effort, "Ada effort");
    ExpectPhaseRowsMakeHundred(m->AdaDistributions.Schedule, "Ada schedule");
  }
}

// The sum runs over the activities of one phase, so unlike in the phase tables RQ and MAINT must
// also make 100 by themselves. DD and CT use the same split; a change to one of the two must be
// made in the other too, or the exact comparison fails.
TEST(BuiltInModels, ActivityRowsMakeHundredPercentAndDesignEqualsCode) {
  for (const TCalcModel* m : Built().All()) {
    SCOPED_TRACE(Fixed(m->Name, 12));
    for (int mode = 0; mode < kModeCount; ++mode)
      for (int p = 0; p < kPhaseCount; ++p)
        for (int b = 0; b < kSizeBandCount; ++b) {
          double sum = 0;
          for (int a = 0; a < kActivityCount; ++a) sum += m->ActivityDistribution[mode][p][a][b];
          EXPECT_NEAR(sum, 100, 1e-3) << "mode " << mode << " phase " << p << " band " << b;
          for (int a = 0; a < kActivityCount; ++a)
            EXPECT_EQ(m->ActivityDistribution[mode][DD][a][b], m->ActivityDistribution[mode][CT][a][b])
                << "mode " << mode << " activity " << a << " band " << b;
        }
  }
}

// DevelopmentMultipliers sets the pattern: a rating defined there must be defined in all columns
// of PhaseMultipliers and in MaintenanceMultipliers, and one undefined there must be undefined in
// both. This catches a row shifted by one rating or a forgotten entry, though not a wrong value
// within a defined cell.
TEST(BuiltInModels, ASlotDefinesTheSameRatingsInEveryMultiplierTable) {
  for (const TCalcModel* m : Built().All()) {
    SCOPED_TRACE(Fixed(m->Name, 12));
    for (int k = 0; k < kDriverSlotCount; ++k) {
      // These three slots have no multiplier in the maintenance table, so their entries must be
      // exactly 0 rather than follow the development table. MODP has its maintenance values by
      // size band in ModpMaintenanceBySize.
      bool noMaintenance = k == kSlotMODP || k == kSlotRUSE || k == kSlotSCED;
      for (int r = 0; r < kRatingCount; ++r) {
        bool dev = Defined(m->DevelopmentMultipliers[k][r]);
        for (int p = 0; p < kDetailedPhaseCount; ++p)
          EXPECT_EQ(Defined(m->PhaseMultipliers[k][r][p]), dev) << kKeywords[k] << " rating " << r << " column " << p;
        if (noMaintenance) {
          EXPECT_EQ(m->MaintenanceMultipliers[k][r], 0) << kKeywords[k] << " rating " << r;
        } else {
          EXPECT_EQ(Defined(m->MaintenanceMultipliers[k][r]), dev) << kKeywords[k] << " rating " << r;
        }
        // Index 7 lies past XH, which is 6, so it stands for no named rating and no slot may
        // define it.
        if (r == 7) {
          EXPECT_FALSE(dev) << kKeywords[k];
        }
      }
      // A rated slot always has nominal.
      bool any = false;
      // Finds whether the slot has any rating at all. USR1 holds 0 even at N in the spot checks,
      // which is allowed only because the slot is empty throughout.
      for (int r = 0; r < kRatingCount; ++r) any = any || Defined(m->DevelopmentMultipliers[k][r]);
      if (any) {
        EXPECT_TRUE(Defined(m->DevelopmentMultipliers[k][N])) << kKeywords[k];
      }
    }
  }
}

// Row and group make the cell in which a driver is shown. Shown drivers need distinct cells, while
// a hidden one may lie on a cell that another uses, so only shown slots go into the set. With 10
// rows and 3 groups there are 30 cells, of which COCOMO_87 fills 22. Rows and groups must be in
// range for hidden slots too.
TEST(BuiltInModels, ScedIsShownAndShownSlotsHaveGridCellsOfTheirOwn) {
  for (const TCalcModel* m : Built().All()) {
    SCOPED_TRACE(Fixed(m->Name, 12));
    EXPECT_EQ(m->DriverShown[kSlotSCED], 1);
    std::set<std::pair<int, int>> cells;
    for (int k = 0; k < kDriverSlotCount; ++k) {
      EXPECT_EQ(m->DriverKeywords[k], kKeywords[k]);
      // Names have at most four characters, a limit that holds for renamed slots as well, such as
      // CD00 with the name PEXP.
      EXPECT_LE(m->DriverNames[k].size(), 4u);
      EXPECT_GE(m->DriverRow[k], 1);
      EXPECT_LE(m->DriverRow[k], 10);
      EXPECT_GE(m->DriverGroup[k], 1);
      EXPECT_LE(m->DriverGroup[k], 3);
      if (m->DriverShown[k]) {
        EXPECT_TRUE(cells.insert({m->DriverRow[k], m->DriverGroup[k]}).second)
            << kKeywords[k] << " shares row " << m->DriverRow[k] << " column " << m->DriverGroup[k];
      }
    }
  }
}

// Lists what is shown by driver name, not by keyword: COCOMO_II.97 shows slot CD00 as PEXP and
// CD03 as SITE. The sets are compared as wholes, so a driver shown too many fails like one
// missing, and the order of the list is free.
TEST(BuiltInModels, ShownSlotsAreThoseOfEachModel) {
  struct Case {
    const char* Model;
    std::vector<std::string> Shown;  // names shown
  };
  const Case cases[] = {
      {"COCOMO_85", {"ACAP", "AEXP", "CPLX", "DATA", "LEXP", "MODP", "PCAP", "RELY", "SCED", "STOR", "TIME", "TOOL",
                     "TURN", "VEXP", "VIRT", "USR1", "USR2", "USR3", "USR4"}},
      {"COCOMO_87", {"ACAP", "AEXP", "CPLX", "DATA", "LEXP", "MODP", "PCAP", "RELY", "RUSE", "SCED", "SECU", "STOR",
                     "TIME", "TOOL", "TURN", "VEXP", "VMVH", "VMVT", "USR1", "USR2", "USR3", "USR4"}},
      {"ADA_87", {"ACAP", "AEXP", "CPLX", "DATA", "LEXP", "MODP", "PCAP", "RELY", "RUSE", "SCED", "SECU", "STOR",
                  "TIME", "TOOL", "TURN", "VEXP", "VMVH", "VMVT", "USR1", "USR2", "USR3", "USR4"}},
      {"APM_88", {"ACAP", "AEXP", "CPLX", "DATA", "LEXP", "MODP", "PCAP", "RELY", "RUSE", "SCED", "SECU", "STOR",
                  "TIME", "TOOL", "TURN", "VEXP", "VMVH", "VMVT", "USR1", "USR2", "USR3", "USR4"}},
      {"COCOMO_II.97", {"ACAP", "AEXP", "CPLX", "DATA", "PCAP", "RELY", "RUSE", "SCED", "STOR", "TIME", "TOOL", "PEXP",
                        "LTEX", "PCON", "SITE", "PVOL", "DOCU", "USR1", "USR2", "USR3", "USR4"}},
      {"Early_Design", {"RUSE", "SCED", "RCPX", "PDIF", "PERS", "PREX", "FCIL", "USR1", "USR2", "USR3", "USR4"}},
  };
  for (const Case& c : cases) {
    const TCalcModel& m = Built().Get(c.Model);
    std::set<std::string> shown;
    for (int k = 0; k < kDriverSlotCount; ++k)
      if (m.DriverShown[k]) shown.insert(m.DriverNames[k]);
    EXPECT_EQ(shown, std::set<std::string>(c.Shown.begin(), c.Shown.end())) << c.Model;
  }
}

// ---- derived models against their parents ------------------------------------

template <class T>
bool Same(const T& a, const T& b) {
  // Arrays are taken apart element by element, down through all dimensions, because == on two
  // arrays would compare their addresses and call separate records different. For
  // PhaseMultipliers[k] this goes from ratings to columns to single floats. Values are compared
  // exactly, with no tolerance, so even a small change of a table cell counts.
  if constexpr (std::is_array_v<T>) {
    for (size_t i = 0; i < std::extent_v<T>; ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  } else {
    return a == b;
  }
}

// Names of the fields (per slot for the slot tables) in which two models differ.
std::set<std::string> Differences(const TCalcModel& a, const TCalcModel& b) {
  // The set holds names rather than values: a field with many changed cells appears once. A member
  // added to TCalcModel has to be added here too, since a field that is not listed can change
  // without being noticed.
  std::set<std::string> d;
  auto check = [&](bool same, const std::string& name) {
    if (!same) d.insert(name);
  };
// The stringised argument is the name that goes into the set, nested members with their dots, as
// in ApmDefaults.Mnapm. The expected lists below have to spell the names in exactly that way.
#define QX_FIELD(f) check(Same(a.f, b.f), #f)
  QX_FIELD(FileTag);
  QX_FIELD(Name);
  QX_FIELD(ID);
  QX_FIELD(Comment);
  QX_FIELD(FileName);
  // The chain link is a pointer and is compared as one, so two records with equal contents still
  // differ here unless they have the same successor.
  QX_FIELD(Next);
  QX_FIELD(DefaultDevelopmentMode);
  QX_FIELD(DefaultCalcMode);
  QX_FIELD(EquationFamily);
  QX_FIELD(DefaultScaleFactors);
  QX_FIELD(ScaleFactorValues);
  QX_FIELD(Currency);
  QX_FIELD(ApmDefaults.ApmFromWorksheet);
  QX_FIELD(ApmDefaults.ApmItemRatings);
  QX_FIELD(ApmDefaults.Apm);
  QX_FIELD(ApmDefaults.MnapmFromWorksheet);
  QX_FIELD(ApmDefaults.Mnapm);
  QX_FIELD(HoursPerPersonMonth);
  // These defaults are reported under the single name ParameterDefaults, whichever member differs.
  // None of the derived models has it in its list of changes.
  const TParameterDefaults &pa = a.ParameterDefaults, &pb = b.ParameterDefaults;
  check(pa.Brak == pb.Brak && pa.AaForm == pb.AaForm && pa.AaValue == pb.AaValue && pa.SuForm == pb.SuForm &&
            pa.SuValue == pb.SuValue && pa.UnfmForm == pb.UnfmForm && pa.UnfmValue == pb.UnfmValue &&
            pa.MnsuForm == pb.MnsuForm && pa.MnsuValue == pb.MnsuValue && pa.MnunfmForm == pb.MnunfmForm &&
            pa.MnunfmValue == pb.MnunfmValue && pa.Pact == pb.Pact && pa.Amcf == pb.Amcf && pa.Cm == pb.Cm &&
            pa.Dm == pb.Dm && pa.Im == pb.Im && pa.Cpi == pb.Cpi && Same(pa.PhaseCost, pb.PhaseCost),
        "ParameterDefaults");
  QX_FIELD(SizeBandBounds);
  QX_FIELD(LaborClassNames);
  QX_FIELD(LaborRates);
  QX_FIELD(LaborDistribution.FromDistribution);
  QX_FIELD(LaborDistribution.Percent);
  QX_FIELD(FunctionPointWeights);
  QX_FIELD(ComplexityDefaults.FromFactors);
  QX_FIELD(ComplexityDefaults.Factor);
  QX_FIELD(ComplexityDefaults.DegreesOfInfluence);
  QX_FIELD(Languages.SizeByLanguage);
  QX_FIELD(Languages.DsiPerFp);
  QX_FIELD(Languages.Language);
  QX_FIELD(Languages.LanguageDsiPerFp);
  QX_FIELD(Languages.LanguageNames);
  QX_FIELD(ActivityDistribution);
  QX_FIELD(EffortDistribution);
  QX_FIELD(EquationCoefficients);
  QX_FIELD(ScheduleDistribution);
  QX_FIELD(AdaDistributions.Effort);
  QX_FIELD(AdaDistributions.Schedule);
  QX_FIELD(AdaCapabilityMultipliers.Acap);
  QX_FIELD(AdaCapabilityMultipliers.Pcap);
  QX_FIELD(AdaCapabilityMultipliers.AcapMaintenance);
  QX_FIELD(AdaCapabilityMultipliers.PcapMaintenance);
  QX_FIELD(AdaCapabilityMultipliers.AcapIntermediate);
  QX_FIELD(AdaCapabilityMultipliers.PcapIntermediate);
  QX_FIELD(ModpMaintenanceBySize);
  QX_FIELD(ScedSchedulePercent);
#undef QX_FIELD
  // Slot tables are compared one slot at a time, so that the changed driver is named and not just
  // the table. A different RELY row gives DevelopmentMultipliers[RELY].
  for (int k = 0; k < kDriverSlotCount; ++k) {
    auto slot = [&](const char* f) { return std::string(f) + "[" + kKeywords[k] + "]"; };
// Works like QX_FIELD but appends the slot's keyword from kKeywords, not the model's own name for
// the slot: a change to PEXP is reported under CD00.
#define QX_SLOT(f) check(Same(a.f[k], b.f[k]), slot(#f))
    QX_SLOT(DriverDefaults.GivenAsRating);
    QX_SLOT(DriverDefaults.Rating);
    QX_SLOT(DriverDefaults.Multiplier);
    QX_SLOT(PhaseMultipliers);
    QX_SLOT(MaintenanceMultipliers);
    QX_SLOT(DevelopmentMultipliers);
    QX_SLOT(DriverKeywords);
    QX_SLOT(DriverNames);
    QX_SLOT(DriverShown);
    QX_SLOT(DriverRow);
    QX_SLOT(DriverGroup);
    QX_SLOT(DriverDescriptions);
#undef QX_SLOT
  }
  return d;
}

// "f[A]", "f[B]", ... for each field and each slot.
std::set<std::string> PerSlot(std::initializer_list<const char*> fields, std::initializer_list<const char*> slots) {
  // Gives all combinations of a field and a slot. The first call for COCOMO_87 has two fields and
  // five slots and so gives ten names, among them DriverShown[RUSE] and
  // DriverDefaults.GivenAsRating[VIRT].
  std::set<std::string> s;
  for (const char* f : fields)
    for (const char* k : slots) s.insert(std::string(f) + "[" + k + "]");
  return s;
}

// A union, so a name given in two parts counts once and the cases can group their changes without
// care for overlaps.
std::set<std::string> Join(std::initializer_list<std::set<std::string>> parts) {
  std::set<std::string> s;
  for (const auto& p : parts) s.insert(p.begin(), p.end());
  return s;
}

// These must match the member paths that QX_SLOT turns into text. A misspelt one would show up
// twice, as a change that is not listed and as a listed change that is missing.
const char* const kPhase = "PhaseMultipliers";
const char* const kDev = "DevelopmentMultipliers";
const char* const kMaint = "MaintenanceMultipliers";
const char* const kShown = "DriverShown";
const char* const kGiven = "DriverDefaults.GivenAsRating";

// Tests the comparison that the derived-model test rests on: it must find nothing between a record
// and its copy, and must see a change in one array cell and in one nested scalar. Changing a
// single cell of TURN, from 0.65 to 0.66, is reported for the slot as a whole.
TEST(BuiltInModels, RecordCopyIsIdenticalAndTheComparisonSeesOneChange) {
  const TCalcModel& base = Built().Get("COCOMO_87");
  TCalcModel copy = base;
  EXPECT_EQ(copy.Next, base.Next);
  EXPECT_TRUE(Differences(copy, base).empty());
  copy.PhaseMultipliers[kSlotTURN][VL][2] = 0.66f;
  copy.ApmDefaults.Mnapm = 0.2f;
  EXPECT_EQ(Differences(copy, base), (std::set<std::string>{"PhaseMultipliers[TURN]", "ApmDefaults.Mnapm"}));
}

struct DerivedCase {
  const char* Model;
  const char* Parent;
  // Turns a copy of the parent into the derived model in place. What it does not set stays as the
  // parent had it, which is why the parent has to be copied in first.
  void (*Builder)(TCalcModel&);
  // All names that Differences must give, no more and no fewer.
  std::set<std::string> Changed;
};

// Parents follow derivation, not the chain: COCOMO_II.97 stands first in the chain but is made
// from COCOMO_87, the fourth. This test compares a model with its direct parent alone, so a change
// that both share does not show here. When a builder is changed on purpose, its list has to change
// along.
TEST(BuiltInModels, EachDerivedModelDiffersFromItsParentInItsChangesOnly) {
  // A field belongs in the list if its value ends up different, not merely because the builder
  // assigns it. MODP is listed for APM_88 because its nominal multiplier, for one, goes from 1 to
  // 0.98.
  const DerivedCase cases[] = {
      {"COCOMO_87", "COCOMO_85", DefineCocomo87Model,
       Join({{"Name", "Comment", "FileName"},
             PerSlot({kShown, kGiven}, {"RUSE", "SECU", "VMVH", "VMVT", "VIRT"}),
             PerSlot({kPhase, kDev}, {"RUSE", "SCED"}),  // their maintenance entries stay 0
             PerSlot({kPhase, kDev, kMaint}, {"SECU", "TOOL", "VMVH", "VMVT", "VIRT"})})},
      {"ADA_87", "COCOMO_87", DefineAda87Model,
       Join({{"Name", "Comment", "FileName"}, PerSlot({kPhase, kDev, kMaint}, {"CPLX", "LEXP", "RELY"})})},
      {"APM_88", "ADA_87", DefineAPM88Model,
       Join({{"Name", "Comment", "FileName", "EquationFamily", "EquationCoefficients"},
             PerSlot({kPhase, kDev}, {"MODP"})})},
      {"COCOMO_II.97", "COCOMO_87", DefineCocomoII97Model,
       Join({{"Name", "ID", "Comment", "FileName", "DefaultDevelopmentMode", "DefaultCalcMode",
              "EquationFamily", "SizeBandBounds", "EquationCoefficients", "DriverRow[TOOL]"},
             PerSlot({kShown}, {"LEXP", "MODP", "SECU", "TURN", "VEXP", "VMVH", "VMVT"}),
             PerSlot({"DriverNames", kShown, "DriverRow", kGiven, "DriverDescriptions"},
                     {"CD00", "CD01", "CD02", "CD03", "CD04", "CD05"}),
             PerSlot({"DriverGroup"}, {"CD00", "CD01", "CD02", "CD03", "CD04"}),  // DOCU keeps column 3
             PerSlot({kPhase, kDev, kMaint},
                     {"ACAP", "AEXP", "CPLX", "DATA", "PCAP", "STOR", "TIME", "TOOL", "CD00", "CD01", "CD02", "CD03",
                      "CD04", "CD05"}),
             // RELY keeps its maintenance values; RUSE and SCED keep maintenance 0.
             PerSlot({kPhase, kDev}, {"RELY", "RUSE", "SCED"})})},
      {"Early_Design", "COCOMO_II.97", DefineEarlyDesignModel,
       Join({{"Name", "Comment", "FileName", "DriverRow[RUSE]", "DriverRow[SCED]"},
             PerSlot({kShown}, {"ACAP", "AEXP", "CPLX", "DATA", "PCAP", "RELY", "STOR", "TIME", "TOOL", "CD00",
                                "CD01", "CD02", "CD03", "CD04", "CD05"}),
             PerSlot({kGiven}, {"VIRT", "CD06", "CD07", "CD08", "CD09", "CD95", "USR5", "USR6", "USR7", "USR8",
                                "USR9"}),
             PerSlot({"DriverNames", kShown, "DriverRow", kGiven, "DriverDescriptions", kPhase, kDev, kMaint},
                     {"CD90", "CD91", "CD92", "CD93", "CD94"}),
             // RCPX keeps its column 3.
             PerSlot({"DriverGroup"}, {"CD91", "CD92", "CD93", "CD94"})})},
  };
  for (const DerivedCase& c : cases) {
    const TCalcModel& parent = Built().Get(c.Parent);
    // Parents come from the shared chain, so the builder works on a copy and the chain stays as
    // built.
    TCalcModel made = parent;
    c.Builder(made);
    // The chained model is that result, but for the link that start-up sets.
    EXPECT_TRUE(Differences(Built().Get(c.Model), made) == std::set<std::string>{"Next"}) << c.Model;
    std::set<std::string> got = Differences(made, parent);
    std::vector<std::string> unexpected, missing;
    // Both set differences need sorted input, which std::set gives. The first keeps what changed
    // without being listed, the second what was listed without changing.
    std::set_difference(got.begin(), got.end(), c.Changed.begin(), c.Changed.end(), std::back_inserter(unexpected));
    std::set_difference(c.Changed.begin(), c.Changed.end(), got.begin(), got.end(), std::back_inserter(missing));
    std::string u, mi;
    for (auto& s : unexpected) u += " " + s;
    for (auto& s : missing) mi += " " + s;
    EXPECT_TRUE(unexpected.empty() && missing.empty())
        << c.Model << " vs " << c.Parent << "\n  changed but not listed:" << u << "\n  listed but unchanged:" << mi;
  }
}

// ---- spot checks of every table -------------------------------------------------

struct NumberCell {
  const char* What;
  std::function<double(const TCalcModel&)> Get;
  double Value[6];  // in chain order: COCOMO_II.97, Early_Design, COCOMO_85, COCOMO_87, ADA_87, APM_88
};

// A row names one cell of a model table and its value in all six models. A 0 among the multipliers
// means that the rating is not defined, as with RUSE extra high in COCOMO_85. Hidden drivers keep
// their values: TURN very low is still 0.79 in COCOMO_II.97, although TURN is not shown there.
TEST(BuiltInModels, SpotChecksOfNumberTables) {
  // Slots are looked up once, and the lambdas copy the numbers with [=]. SITE, PVOL, RCPX, PDIF,
  // PERS and FCIL are driver names, not keywords, so they are looked up by the keyword of the slot
  // that carries the name in the 1997 models. FCIL and CD94 are the same slot under two names,
  // both used in the rows below.
  const int ACAP = S("ACAP"), CPLX = S("CPLX"), DATA = S("DATA"), SCED = S("SCED"), TURN = S("TURN"),
            VIRT = S("VIRT"), MODP = S("MODP"), RUSE = S("RUSE"), TOOL = S("TOOL"), LEXP = S("LEXP"),
            RELY = S("RELY"), SECU = S("SECU"), STOR = S("STOR"), VMVT = S("VMVT"), SITE = S("CD03"),
            PVOL = S("CD04"), RCPX = S("CD90"), PDIF = S("CD91"), PERS = S("CD92"), FCIL = S("CD94"),
            USR1 = S("USR1"), USR9 = S("USR9"), VMVH = S("VMVH"), CD00 = S("CD00"), CD94 = S("CD94");
  const NumberCell cells[] = {
      // intermediate multipliers
      {"Dev ACAP VL", [=](auto& m) { return m.DevelopmentMultipliers[ACAP][VL]; }, {1.5, 1.5, 1.46, 1.46, 1.46, 1.46}},
      {"Dev CPLX XH", [=](auto& m) { return m.DevelopmentMultipliers[CPLX][XH]; }, {1.66, 1.66, 1.65, 1.65, 1.43, 1.43}},
      {"Dev CPLX VL", [=](auto& m) { return m.DevelopmentMultipliers[CPLX][VL]; }, {0.75, 0.75, 0.7, 0.7, 0.73, 0.73}},
      {"Dev DATA VL", [=](auto& m) { return m.DevelopmentMultipliers[DATA][VL]; }, {0, 0, 0, 0, 0, 0}},
      {"Dev SCED H", [=](auto& m) { return m.DevelopmentMultipliers[SCED][H]; }, {1, 1, 1.04, 1, 1, 1}},
      {"Dev SCED VH", [=](auto& m) { return m.DevelopmentMultipliers[SCED][VH]; }, {1, 1, 1.1, 1, 1, 1}},
      {"Dev TURN VL", [=](auto& m) { return m.DevelopmentMultipliers[TURN][VL]; }, {0.79, 0.79, 0.79, 0.79, 0.79, 0.79}},
      {"Dev VIRT H", [=](auto& m) { return m.DevelopmentMultipliers[VIRT][H]; }, {0, 0, 1.15, 0, 0, 0}},
      {"Dev MODP N", [=](auto& m) { return m.DevelopmentMultipliers[MODP][N]; }, {1, 1, 1, 1, 1, 0.98}},
      {"Dev MODP VH", [=](auto& m) { return m.DevelopmentMultipliers[MODP][VH]; }, {0.82, 0.82, 0.82, 0.82, 0.82, 0.78}},
      {"Dev RUSE XH", [=](auto& m) { return m.DevelopmentMultipliers[RUSE][XH]; }, {1.49, 1.49, 0, 1.5, 1.5, 1.5}},
      {"Dev RUSE L", [=](auto& m) { return m.DevelopmentMultipliers[RUSE][L]; }, {0.91, 0.91, 0, 0, 0, 0}},
      {"Dev RUSE XL", [=](auto& m) { return m.DevelopmentMultipliers[RUSE][XL]; }, {0, 0, 0, 0, 0, 0}},
      {"Dev TOOL XH", [=](auto& m) { return m.DevelopmentMultipliers[TOOL][XH]; }, {0, 0, 0.77, 0.73, 0.73, 0.73}},
      {"Dev STOR XH", [=](auto& m) { return m.DevelopmentMultipliers[STOR][XH]; }, {1.57, 1.57, 1.56, 1.56, 1.56, 1.56}},
      {"Dev SITE XH", [=](auto& m) { return m.DevelopmentMultipliers[SITE][XH]; }, {0.78, 0.78, 0, 0, 0, 0}},
      {"Dev PVOL L", [=](auto& m) { return m.DevelopmentMultipliers[PVOL][L]; }, {0.87, 0.87, 0, 0, 0, 0}},
      {"Dev PERS XL", [=](auto& m) { return m.DevelopmentMultipliers[PERS][XL]; }, {0, 2.21, 0, 0, 0, 0}},
      {"Dev PDIF VL", [=](auto& m) { return m.DevelopmentMultipliers[PDIF][VL]; }, {0, 0, 0, 0, 0, 0}},
      {"Dev PDIF XH", [=](auto& m) { return m.DevelopmentMultipliers[PDIF][XH]; }, {0, 2.84, 0, 0, 0, 0}},
      {"Dev FCIL VH", [=](auto& m) { return m.DevelopmentMultipliers[FCIL][VH]; }, {0, 0.67, 0, 0, 0, 0}},
      {"Dev VMVT VH", [=](auto& m) { return m.DevelopmentMultipliers[VMVT][VH]; }, {1.16, 1.16, 0, 1.16, 1.16, 1.16}},
      {"Dev SECU H", [=](auto& m) { return m.DevelopmentMultipliers[SECU][H]; }, {1.1, 1.1, 0, 1.1, 1.1, 1.1}},
      {"Dev USR1 N", [=](auto& m) { return m.DevelopmentMultipliers[USR1][N]; }, {0, 0, 0, 0, 0, 0}},
      // detailed multipliers, column 0 is RQ and PD
      {"Phase ACAP VL RQPD", [=](auto& m) { return m.PhaseMultipliers[ACAP][VL][0]; }, {1.5, 1.5, 1.8, 1.8, 1.8, 1.8}},
      {"Phase TOOL XH IT", [=](auto& m) { return m.PhaseMultipliers[TOOL][XH][3]; }, {0, 0, 0.67, 0.66, 0.66, 0.66}},
      {"Phase LEXP N IT", [=](auto& m) { return m.PhaseMultipliers[LEXP][N][3]; }, {1, 1, 1, 1, 1.06, 1.06}},
      {"Phase MODP VH IT", [=](auto& m) { return m.PhaseMultipliers[MODP][VH][3]; }, {0.65, 0.65, 0.65, 0.65, 0.65, 0.6}},
      {"Phase TURN VL CT", [=](auto& m) { return m.PhaseMultipliers[TURN][VL][2]; }, {0.65, 0.65, 0.65, 0.65, 0.65, 0.65}},
      {"Phase SCED L DD", [=](auto& m) { return m.PhaseMultipliers[SCED][L][1]; }, {1.1, 1.1, 1.15, 1.1, 1.1, 1.1}},
      {"Phase VMVH L IT", [=](auto& m) { return m.PhaseMultipliers[VMVH][L][3]; }, {0.97, 0.97, 0, 0.97, 0.97, 0.97}},
      {"Phase RCPX XL DD", [=](auto& m) { return m.PhaseMultipliers[RCPX][XL][1]; }, {0, 0.5, 0, 0, 0, 0}},
      {"Phase CPLX XH CT", [=](auto& m) { return m.PhaseMultipliers[CPLX][XH][2]; }, {1.66, 1.66, 1.65, 1.65, 1.43, 1.43}},
      {"Phase DATA VH IT", [=](auto& m) { return m.PhaseMultipliers[DATA][VH][3]; }, {1.19, 1.19, 1.3, 1.3, 1.3, 1.3}},
      // maintenance multipliers
      {"Maint RELY VL", [=](auto& m) { return m.MaintenanceMultipliers[RELY][VL]; }, {1.35, 1.35, 1.35, 1.35, 1.3, 1.3}},
      {"Maint RELY N", [=](auto& m) { return m.MaintenanceMultipliers[RELY][N]; }, {1, 1, 1, 1, 0.96, 0.96}},
      {"Maint MODP N", [=](auto& m) { return m.MaintenanceMultipliers[MODP][N]; }, {0, 0, 0, 0, 0, 0}},
      {"Maint SCED VL", [=](auto& m) { return m.MaintenanceMultipliers[SCED][VL]; }, {0, 0, 0, 0, 0, 0}},
      {"Maint RCPX XH", [=](auto& m) { return m.MaintenanceMultipliers[RCPX][XH]; }, {0, 2.06, 0, 0, 0, 0}},
      {"Maint RCPX N", [=](auto& m) { return m.MaintenanceMultipliers[RCPX][N]; }, {0, 1, 0, 0, 0, 0}},
      {"Maint LEXP L", [=](auto& m) { return m.MaintenanceMultipliers[LEXP][L]; }, {1.07, 1.07, 1.07, 1.07, 1.17, 1.17}},
      {"Maint SECU H", [=](auto& m) { return m.MaintenanceMultipliers[SECU][H]; }, {1.1, 1.1, 0, 1.1, 1.1, 1.1}},
      {"Maint TOOL XH", [=](auto& m) { return m.MaintenanceMultipliers[TOOL][XH]; }, {0, 0, 0.77, 0.73, 0.73, 0.73}},
      // equations
      {"Eq effort emb coef", [](auto& m) { return m.EquationCoefficients[0][EMB][0]; }, {2.45, 2.45, 2.8, 2.8, 2.8, 2.8}},
      {"Eq effort org slope", [](auto& m) { return m.EquationCoefficients[0][ORG][2]; }, {1, 1, 0, 0, 0, 0.25}},
      {"Eq schedule org base", [](auto& m) { return m.EquationCoefficients[1][ORG][1]; }, {0.33, 0.33, 0.38, 0.38, 0.38, 0.38}},
      {"Eq schedule semi coef", [](auto& m) { return m.EquationCoefficients[1][SEMI][0]; }, {2.66, 2.66, 2.5, 2.5, 2.5, 3}},
      {"Eq maint semi slope", [](auto& m) { return m.EquationCoefficients[2][SEMI][2]; }, {1, 1, 0, 0, 0, 0.625}},
      {"Eq maint semi base", [](auto& m) { return m.EquationCoefficients[2][SEMI][1]; }, {1.01, 1.01, 1.12, 1.12, 1.12, 1.02}},
      // size bands
      {"Band 0", [](auto& m) { return m.SizeBandBounds[0]; }, {2000, 2000, 2000, 2000, 2000, 2000}},
      {"Band 3", [](auto& m) { return m.SizeBandBounds[3]; }, {128000, 128000, 128000, 128000, 128000, 128000}},
      {"Band 4", [](auto& m) { return m.SizeBandBounds[4]; }, {5000000, 5000000, 512000, 512000, 512000, 512000}},
      // scale factors
      {"SF FLEX VL", [](auto& m) { return m.ScaleFactorValues[1][VL]; }, {6.07, 6.07, 6.07, 6.07, 6.07, 6.07}},
      {"SF TEAM N", [](auto& m) { return m.ScaleFactorValues[3][N]; }, {2.97, 2.97, 2.97, 2.97, 2.97, 2.97}},
      {"SF PMAT XH", [](auto& m) { return m.ScaleFactorValues[4][XH]; }, {0, 0, 0, 0, 0, 0}},
      {"SF RESL XL", [](auto& m) { return m.ScaleFactorValues[2][XL]; }, {0, 0, 0, 0, 0, 0}},
      {"SF default RESL", [](auto& m) { return m.DefaultScaleFactors[2]; }, {3, 3, 3, 3, 3, 3}},
      // new-estimate defaults
      {"APM", [](auto& m) { return m.ApmDefaults.Apm; }, {0.16, 0.16, 0.16, 0.16, 0.16, 0.16}},
      {"MNAPM", [](auto& m) { return m.ApmDefaults.Mnapm; }, {0.16, 0.16, 0.16, 0.16, 0.16, 0.16}},
      {"APM item 6", [](auto& m) { return m.ApmDefaults.ApmItemRatings[5]; }, {4, 4, 4, 4, 4, 4}},
      {"APM from worksheet", [](auto& m) { return m.ApmDefaults.ApmFromWorksheet; }, {0, 0, 0, 0, 0, 0}},
      {"Hours", [](auto& m) { return m.HoursPerPersonMonth; }, {152, 152, 152, 152, 152, 152}},
      // driver defaults and places
      {"Given VIRT", [=](auto& m) { return m.DriverDefaults.GivenAsRating[VIRT]; }, {0, 1, 1, 0, 0, 0}},
      {"Given RUSE", [=](auto& m) { return m.DriverDefaults.GivenAsRating[RUSE]; }, {1, 1, 0, 1, 1, 1}},
      {"Given USR1", [=](auto& m) { return m.DriverDefaults.GivenAsRating[USR1]; }, {0, 0, 0, 0, 0, 0}},
      {"Given USR9", [=](auto& m) { return m.DriverDefaults.GivenAsRating[USR9]; }, {0, 1, 0, 0, 0, 0}},
      {"Given CD00", [=](auto& m) { return m.DriverDefaults.GivenAsRating[CD00]; }, {1, 1, 0, 0, 0, 0}},
      {"Rating SCED", [=](auto& m) { return m.DriverDefaults.Rating[SCED]; }, {3, 3, 3, 3, 3, 3}},
      {"Rating CD94", [=](auto& m) { return m.DriverDefaults.Rating[CD94]; }, {3, 3, 3, 3, 3, 3}},
      {"Multiplier ACAP", [=](auto& m) { return m.DriverDefaults.Multiplier[ACAP]; }, {0, 0, 0, 0, 0, 0}},
      {"Shown LEXP", [=](auto& m) { return m.DriverShown[LEXP]; }, {0, 0, 1, 1, 1, 1}},
      {"Shown VMVH", [=](auto& m) { return m.DriverShown[VMVH]; }, {0, 0, 0, 1, 1, 1}},
      {"Shown ACAP", [=](auto& m) { return m.DriverShown[ACAP]; }, {1, 0, 1, 1, 1, 1}},
      {"Shown CD00", [=](auto& m) { return m.DriverShown[CD00]; }, {1, 0, 0, 0, 0, 0}},
      {"Shown CD94", [=](auto& m) { return m.DriverShown[CD94]; }, {0, 1, 0, 0, 0, 0}},
      {"Row TOOL", [=](auto& m) { return m.DriverRow[TOOL]; }, {7, 7, 8, 8, 8, 8}},
      {"Row SCED", [=](auto& m) { return m.DriverRow[SCED]; }, {9, 8, 9, 9, 9, 9}},
      {"Row RUSE", [=](auto& m) { return m.DriverRow[RUSE]; }, {4, 2, 4, 4, 4, 4}},
      {"Row FCIL", [=](auto& m) { return m.DriverRow[FCIL]; }, {10, 7, 10, 10, 10, 10}},
      {"Row SECU", [=](auto& m) { return m.DriverRow[SECU]; }, {10, 10, 10, 10, 10, 10}},
      {"Column PVOL", [=](auto& m) { return m.DriverGroup[PVOL]; }, {2, 2, 3, 3, 3, 3}},
      {"Column PERS", [=](auto& m) { return m.DriverGroup[PERS]; }, {3, 1, 3, 3, 3, 3}},
      {"Column DATA", [=](auto& m) { return m.DriverGroup[DATA]; }, {3, 3, 3, 3, 3, 3}},
      // parameter defaults
      {"AA form", [](auto& m) { return m.ParameterDefaults.AaForm; }, {3, 3, 3, 3, 3, 3}},
      {"SU form", [](auto& m) { return m.ParameterDefaults.SuForm; }, {2, 2, 2, 2, 2, 2}},
      {"UNFM form", [](auto& m) { return m.ParameterDefaults.UnfmForm; }, {3, 3, 3, 3, 3, 3}},
      {"MNSU form", [](auto& m) { return m.ParameterDefaults.MnsuForm; }, {1, 1, 1, 1, 1, 1}},
      {"MNUNFM form", [](auto& m) { return m.ParameterDefaults.MnunfmForm; }, {1, 1, 1, 1, 1, 1}},
      {"BRAK", [](auto& m) { return m.ParameterDefaults.Brak; }, {0, 0, 0, 0, 0, 0}},
      {"Phase cost 5", [](auto& m) { return m.ParameterDefaults.PhaseCost[5]; }, {0, 0, 0, 0, 0, 0}},
      // labour and function points
      {"Rate class 1", [](auto& m) { return m.LaborRates[0][0]; }, {0, 0, 0, 0, 0, 0}},
      {"Labour flag IT", [](auto& m) { return m.LaborDistribution.FromDistribution[IT]; }, {0, 0, 0, 0, 0, 0}},
      {"Labour percent", [](auto& m) { return m.LaborDistribution.Percent[2][CT]; }, {0, 0, 0, 0, 0, 0}},
      {"FP ILF complex", [](auto& m) { return m.FunctionPointWeights[2][2]; }, {15, 15, 15, 15, 15, 15}},
      {"FP EO average", [](auto& m) { return m.FunctionPointWeights[1][1]; }, {5, 5, 5, 5, 5, 5}},
      {"FP EIF simple", [](auto& m) { return m.FunctionPointWeights[3][0]; }, {5, 5, 5, 5, 5, 5}},
      {"FP EQ complex", [](auto& m) { return m.FunctionPointWeights[4][2]; }, {6, 6, 6, 6, 6, 6}},
      {"CAF from factors", [](auto& m) { return m.ComplexityDefaults.FromFactors; }, {0, 0, 0, 0, 0, 0}},
      {"CAF", [](auto& m) { return m.ComplexityDefaults.Factor; }, {1, 1, 1, 1, 1, 1}},
      {"DI 15", [](auto& m) { return m.ComplexityDefaults.DegreesOfInfluence[2][4]; }, {2.5, 2.5, 2.5, 2.5, 2.5, 2.5}},
      {"DI 1", [](auto& m) { return m.ComplexityDefaults.DegreesOfInfluence[0][0]; }, {2.5, 2.5, 2.5, 2.5, 2.5, 2.5}},
      // languages
      {"By language", [](auto& m) { return m.Languages.SizeByLanguage; }, {0, 0, 0, 0, 0, 0}},
      {"DSI per FP", [](auto& m) { return m.Languages.DsiPerFp; }, {100, 100, 100, 100, 100, 100}},
      {"Language", [](auto& m) { return m.Languages.Language; }, {1, 1, 1, 1, 1, 1}},
      {"C DSI", [](auto& m) { return m.Languages.LanguageDsiPerFp[0]; }, {125, 125, 125, 125, 125, 125}},
      {"Pascal DSI", [](auto& m) { return m.Languages.LanguageDsiPerFp[4]; }, {85, 85, 85, 85, 85, 85}},
      {"Ada DSI", [](auto& m) { return m.Languages.LanguageDsiPerFp[6]; }, {70, 70, 70, 70, 70, 70}},
      {"Language 8 DSI", [](auto& m) { return m.Languages.LanguageDsiPerFp[7]; }, {0, 0, 0, 0, 0, 0}},
      // distributions
      {"Act semi RQ design b1", [](auto& m) { return m.ActivityDistribution[SEMI][RQ][1][1]; }, {16.5, 16.5, 16.5, 16.5, 16.5, 16.5}},
      {"Act emb IT V&V b4", [](auto& m) { return m.ActivityDistribution[EMB][IT][4][4]; }, {20, 20, 20, 20, 20, 20}},
      {"Act org maint prog b2", [](auto& m) { return m.ActivityDistribution[ORG][MAINT][2][2]; }, {43, 43, 43, 43, 43, 43}},
      {"Act semi maint manuals b4", [](auto& m) { return m.ActivityDistribution[SEMI][MAINT][7][4]; }, {10.5, 10.5, 10.5, 10.5, 10.5, 10.5}},
      {"Act org PD office b0", [](auto& m) { return m.ActivityDistribution[ORG][PD][5][0]; }, {11, 11, 11, 11, 11, 11}},
      {"Act emb CT CM/QA b3", [](auto& m) { return m.ActivityDistribution[EMB][CT][6][3]; }, {7, 7, 7, 7, 7, 7}},
      {"Effort org CT b0", [](auto& m) { return m.EffortDistribution[ORG][CT][0]; }, {42, 42, 42, 42, 42, 42}},
      {"Effort emb RQ b3", [](auto& m) { return m.EffortDistribution[EMB][RQ][3]; }, {8, 8, 8, 8, 8, 8}},
      {"Effort semi IT b4", [](auto& m) { return m.EffortDistribution[SEMI][IT][4]; }, {31, 31, 31, 31, 31, 31}},
      {"Schedule emb RQ b4", [](auto& m) { return m.ScheduleDistribution[EMB][RQ][4]; }, {40, 40, 40, 40, 40, 40}},
      {"Schedule org PD b2", [](auto& m) { return m.ScheduleDistribution[ORG][PD][2]; }, {19, 19, 19, 19, 19, 19}},
      {"Schedule semi CT b2", [](auto& m) { return m.ScheduleDistribution[SEMI][CT][2]; }, {27, 27, 27, 27, 27, 27}},
      {"Ada effort semi DD b1", [](auto& m) { return m.AdaDistributions.Effort[SEMI][DD][1]; }, {33, 33, 33, 33, 33, 33}},
      {"Ada effort emb PD b4", [](auto& m) { return m.AdaDistributions.Effort[EMB][PD][4]; }, {23, 23, 23, 23, 23, 23}},
      {"Ada schedule org IT b4", [](auto& m) { return m.AdaDistributions.Schedule[ORG][IT][4]; }, {27, 27, 27, 27, 27, 27}},
      {"Ada schedule emb RQ b0", [](auto& m) { return m.AdaDistributions.Schedule[EMB][RQ][0]; }, {28, 28, 28, 28, 28, 28}},
      // Ada capability tables
      {"Ada ACAP VL RQPD", [](auto& m) { return m.AdaCapabilityMultipliers.Acap[VL][0]; }, {2, 2, 2, 2, 2, 2}},
      {"Ada ACAP XH IT", [](auto& m) { return m.AdaCapabilityMultipliers.Acap[XH][3]; }, {0, 0, 0, 0, 0, 0}},
      {"Ada PCAP H IT", [](auto& m) { return m.AdaCapabilityMultipliers.Pcap[H][3]; }, {0.87, 0.87, 0.87, 0.87, 0.87, 0.87}},
      {"Ada ACAP maint VH", [](auto& m) { return m.AdaCapabilityMultipliers.AcapMaintenance[VH]; }, {0.61, 0.61, 0.61, 0.61, 0.61, 0.61}},
      {"Ada PCAP maint L", [](auto& m) { return m.AdaCapabilityMultipliers.PcapMaintenance[L]; }, {1.12, 1.12, 1.12, 1.12, 1.12, 1.12}},
      {"Ada ACAP int H", [](auto& m) { return m.AdaCapabilityMultipliers.AcapIntermediate[H]; }, {0.8, 0.8, 0.8, 0.8, 0.8, 0.8}},
      {"Ada PCAP int VL", [](auto& m) { return m.AdaCapabilityMultipliers.PcapIntermediate[VL]; }, {1.3, 1.3, 1.3, 1.3, 1.3, 1.3}},
      {"Ada PCAP int XL", [](auto& m) { return m.AdaCapabilityMultipliers.PcapIntermediate[XL]; }, {0, 0, 0, 0, 0, 0}},
      // MODP by size and SCED schedule
      {"MODP size b3 VL", [](auto& m) { return m.ModpMaintenanceBySize[3][VL]; }, {1.4, 1.4, 1.4, 1.4, 1.4, 1.4}},
      {"MODP size b0 VH", [](auto& m) { return m.ModpMaintenanceBySize[0][VH]; }, {0.81, 0.81, 0.81, 0.81, 0.81, 0.81}},
      {"MODP size b2 H", [](auto& m) { return m.ModpMaintenanceBySize[2][H]; }, {0.86, 0.86, 0.86, 0.86, 0.86, 0.86}},
      {"MODP size b4 XH", [](auto& m) { return m.ModpMaintenanceBySize[4][XH]; }, {0, 0, 0, 0, 0, 0}},
      {"SCED XL", [](auto& m) { return m.ScedSchedulePercent[XL]; }, {0.75, 0.75, 0.75, 0.75, 0.75, 0.75}},
      {"SCED L", [](auto& m) { return m.ScedSchedulePercent[L]; }, {0.85, 0.85, 0.85, 0.85, 0.85, 0.85}},
      {"SCED VH", [](auto& m) { return m.ScedSchedulePercent[VH]; }, {1.6, 1.6, 1.6, 1.6, 1.6, 1.6}},
      {"SCED XH", [](auto& m) { return m.ScedSchedulePercent[XH]; }, {1.6, 1.6, 1.6, 1.6, 1.6, 1.6}},
  };
  for (const NumberCell& c : cells)
    for (int i = 0; i < 6; ++i) {
      const TCalcModel& m = Built().Get(kChainNames[i]);
      // The expected values are written as doubles, but the multiplier tables hold floats. The
      // cast rounds 1.46 to the nearest float, the value the table cell holds, and widening both
      // to double leaves them equal; without it, 1.46 as a double would differ from the cell.
      // Whole numbers such as 5000000 are exact in a float and pass unchanged.
      EXPECT_EQ(c.Get(m), static_cast<float>(c.Value[i])) << c.What << " in " << kChainNames[i];
    }
}

struct TextCell {
  const char* What;
  std::function<std::string(const TCalcModel&)> Get;
  const char* Value[6];  // chain order as above
};

// Driver texts are compared without padding, while labour classes are filled to 17 characters and
// languages to 14. The rows also show that a slot's name may change with the model while its
// keyword stays: CD92 keeps its keyword in Early_Design, where its description becomes Personnel
// Capability.
TEST(BuiltInModels, SpotChecksOfTextTables) {
  const int RUSE = S("RUSE"), CD00 = S("CD00"), CD05 = S("CD05"), CD93 = S("CD93"), CD92 = S("CD92"),
            MODP = S("MODP"), USR3 = S("USR3");
  // Padded texts live in named strings because the rows store their c_str pointers; temporaries
  // would be gone before the loop below reads them. Senior Programmer has exactly 17 characters
  // and so needs no padding.
  const std::string senior = "Senior Programmer", tech = Pad("Tech Writer", 17), none = Pad("", 17);
  // PL/1 gets ten blanks, and a language without a name is 14 blanks rather than an empty string.
  const std::string pl1 = Pad("PL/1", 14), c = Pad("C", 14), empty = Pad("", 14);
  const TextCell cells[] = {
      {"Currency", [](auto& m) { return m.Currency; }, {"$", "$", "$", "$", "$", "$"}},
      {"Name CD00", [=](auto& m) { return m.DriverNames[CD00]; }, {"PEXP", "PEXP", "CD00", "CD00", "CD00", "CD00"}},
      {"Name CD93", [=](auto& m) { return m.DriverNames[CD93]; }, {"CD93", "PREX", "CD93", "CD93", "CD93", "CD93"}},
      {"Name RUSE", [=](auto& m) { return m.DriverNames[RUSE]; }, {"RUSE", "RUSE", "RUSE", "RUSE", "RUSE", "RUSE"}},
      {"Keyword CD92", [=](auto& m) { return m.DriverKeywords[CD92]; }, {"CD92", "CD92", "CD92", "CD92", "CD92", "CD92"}},
      {"Description CD05", [=](auto& m) { return m.DriverDescriptions[CD05]; },
       {"Documentation match to life-cycle needs", "Documentation match to life-cycle needs",
        "User Defined Cost Driver", "User Defined Cost Driver", "User Defined Cost Driver",
        "User Defined Cost Driver"}},
      {"Description CD92", [=](auto& m) { return m.DriverDescriptions[CD92]; },
       {"User Defined Cost Driver", "Personnel Capability", "User Defined Cost Driver", "User Defined Cost Driver",
        "User Defined Cost Driver", "User Defined Cost Driver"}},
      {"Description RUSE", [=](auto& m) { return m.DriverDescriptions[RUSE]; },
       {"Required Reuseability Cost Driver", "Required Reuseability Cost Driver", "Required Reuseability Cost Driver",
        "Required Reuseability Cost Driver", "Required Reuseability Cost Driver", "Required Reuseability Cost Driver"}},
      {"Description MODP", [=](auto& m) { return m.DriverDescriptions[MODP]; },
       {"Use of Modern Programming Practices", "Use of Modern Programming Practices",
        "Use of Modern Programming Practices", "Use of Modern Programming Practices",
        "Use of Modern Programming Practices", "Use of Modern Programming Practices"}},
      {"Description USR3", [=](auto& m) { return m.DriverDescriptions[USR3]; },
       {"User Defined Cost Driver", "User Defined Cost Driver", "User Defined Cost Driver",
        "User Defined Cost Driver", "User Defined Cost Driver", "User Defined Cost Driver"}},
      {"Labour class 2", [](auto& m) { return m.LaborClassNames[1]; },
       {senior.c_str(), senior.c_str(), senior.c_str(), senior.c_str(), senior.c_str(), senior.c_str()}},
      {"Labour class 5", [](auto& m) { return m.LaborClassNames[4]; },
       {tech.c_str(), tech.c_str(), tech.c_str(), tech.c_str(), tech.c_str(), tech.c_str()}},
      {"Labour class 12", [](auto& m) { return m.LaborClassNames[11]; },
       {none.c_str(), none.c_str(), none.c_str(), none.c_str(), none.c_str(), none.c_str()}},
      {"Language 1", [](auto& m) { return m.Languages.LanguageNames[0]; },
       {c.c_str(), c.c_str(), c.c_str(), c.c_str(), c.c_str(), c.c_str()}},
      {"Language 6", [](auto& m) { return m.Languages.LanguageNames[5]; },
       {pl1.c_str(), pl1.c_str(), pl1.c_str(), pl1.c_str(), pl1.c_str(), pl1.c_str()}},
      {"Language 11", [](auto& m) { return m.Languages.LanguageNames[10]; },
       {empty.c_str(), empty.c_str(), empty.c_str(), empty.c_str(), empty.c_str(), empty.c_str()}},
  };
  // Comparing a std::string with a char pointer compares the characters, so trailing blanks count.
  for (const TextCell& cell : cells)
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(cell.Get(Built().Get(kChainNames[i])), cell.Value[i]) << cell.What << " in " << kChainNames[i];
}

// Checks the class names of COCOMO_85 from first to last, which the text spot checks only sample.
// The other models inherit them, since no derived model lists LaborClassNames as changed.
TEST(BuiltInModels, BaseModelLabourClassesAreTheEightNamedOnes) {
  // The last four have no name and are compared as 17 blanks once Pad has filled them.
  const char* names[kLaborClassCount] = {"Programmer", "Senior Programmer", "Analyst", "Supervisor", "Tech Writer",
                                         "Department Head", "Tester", "Reviewer", "", "", "", ""};
  const TCalcModel& m = Built().Get("COCOMO_85");
  for (int i = 0; i < kLaborClassCount; ++i) EXPECT_EQ(m.LaborClassNames[i], Pad(names[i], 17)) << i + 1;
}

}  // namespace
