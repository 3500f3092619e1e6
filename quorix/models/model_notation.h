// Notation in which the built-in model tables are written, so that each table
// reads like its published form: a multiplier cell is the intermediate value,
// optionally the four detailed values (RQ+PD, DD, CT, IT) where they differ,
// optionally the maintenance value where it differs; NA marks an undefined
// rating. A distribution cell holds one value for all five size bands or five.
#pragma once

#include <cstring>

#include "core/calcmodel.h"

namespace models_detail {

struct Bands {
  float v[kSizeBandCount];
};
constexpr Bands B(float all) { return {{all, all, all, all, all}}; }
constexpr Bands B(float b0, float b1, float b2, float b3, float b4) { return {{b0, b1, b2, b3, b4}}; }

struct Detailed {
  float v[kDetailedPhaseCount];
};
constexpr Detailed D(float rqpd, float dd, float ct, float it) { return {{rqpd, dd, ct, it}}; }

struct Maint {
  float v;
};
constexpr Maint M(float v) { return {v}; }

struct MultiplierCell {
  bool Defined = false;
  float Intermediate = 0;
  bool HasDetailed = false;
  Detailed Phases{};
  bool HasMaintenance = false;
  float Maintenance = 0;
};
inline constexpr MultiplierCell NA{};
constexpr MultiplierCell V(float im) { return {true, im, false, {}, false, 0}; }
constexpr MultiplierCell V(float im, Detailed d) { return {true, im, true, d, false, 0}; }
constexpr MultiplierCell V(float im, Maint m) { return {true, im, false, {}, true, m.v}; }
constexpr MultiplierCell V(float im, Detailed d, Maint m) { return {true, im, true, d, true, m.v}; }

// Ratings FirstRating.. onwards; ratings outside the cells are undefined.
struct MultiplierRow {
  int Slot;
  int FirstRating;  // 1 (VL) for rows written VL..XH, 0 for rows that start at XL
  MultiplierCell Cells[7];
};
inline constexpr int kFromXL = 0;
inline constexpr int kFromVL = 1;

inline const MultiplierCell* CellAt(const MultiplierRow& row, int rating) {
  int i = rating - row.FirstRating;
  if (i < 0 || i >= 7 || rating > 6) return nullptr;
  return &row.Cells[i];
}

// Writes the slot's detailed multipliers for every rating 0..7.
inline void ApplyDetailed(TCalcModel& m, const MultiplierRow& row) {
  for (int r = 0; r < kRatingCount; ++r) {
    const MultiplierCell* c = CellAt(row, r);
    for (int p = 0; p < kDetailedPhaseCount; ++p) {
      float v = 0;
      if (c && c->Defined) v = c->HasDetailed ? c->Phases.v[p] : c->Intermediate;
      m.PhaseMultipliers[row.Slot][r][p] = v;
    }
  }
}

// Writes the slot's intermediate and maintenance multipliers for every rating 0..7.
inline void ApplyIntermediate(TCalcModel& m, const MultiplierRow& row) {
  for (int r = 0; r < kRatingCount; ++r) {
    const MultiplierCell* c = CellAt(row, r);
    float im = 0, mn = 0;
    if (c && c->Defined) {
      im = c->Intermediate;
      mn = c->HasMaintenance ? c->Maintenance : c->Intermediate;
    }
    m.DevelopmentMultipliers[row.Slot][r] = im;
    m.MaintenanceMultipliers[row.Slot][r] = mn;
  }
}

// A row replaces the slot's whole row in all three tables.
inline void ApplyRow(TCalcModel& m, const MultiplierRow& row) {
  ApplyDetailed(m, row);
  ApplyIntermediate(m, row);
}

inline void ClearRow(TCalcModel& m, int slot) {
  for (int r = 0; r < kRatingCount; ++r) {
    for (int p = 0; p < kDetailedPhaseCount; ++p) m.PhaseMultipliers[slot][r][p] = 0;
    m.DevelopmentMultipliers[slot][r] = 0;
    m.MaintenanceMultipliers[slot][r] = 0;
  }
}

// Blank-padded fixed field.
inline void SetFixed(char* field, int width, const char* text) {
  std::memset(field, ' ', static_cast<size_t>(width));
  size_t n = std::strlen(text);
  if (n > static_cast<size_t>(width)) n = static_cast<size_t>(width);
  std::memcpy(field, text, n);
}

inline std::string Padded(const char* text, size_t width) {
  std::string s(text);
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// Place and defaults of a run of slots in the cost-driver grid.
struct SlotPlace {
  int First;
  int Last;
  bool Shown;
  int16_t Row;
  int16_t Column;
  bool GivenAsRating;
  const char* Description;
};

// A slot that becomes a driver of its own under a new name.
struct NamedDriver {
  int Slot;
  const char* Keyword;
  const char* Name;
  bool Shown;
  int16_t Row;
  int16_t Column;
  bool GivenAsRating;
  const char* Description;
};

inline void ApplyNamedDriver(TCalcModel& m, const NamedDriver& d) {
  m.DriverKeywords[d.Slot] = d.Keyword;
  m.DriverNames[d.Slot] = d.Name;
  m.DriverShown[d.Slot] = d.Shown ? 1 : 0;
  m.DriverRow[d.Slot] = d.Row;
  m.DriverGroup[d.Slot] = d.Column;
  m.DriverDefaults.GivenAsRating[d.Slot] = d.GivenAsRating ? 1 : 0;
  m.DriverDefaults.Rating[d.Slot] = 3;
  m.DriverDefaults.Multiplier[d.Slot] = 0;
  m.DriverDescriptions[d.Slot] = d.Description;
}

}  // namespace models_detail
