// The records of the three data files, written and read field by field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace ecolevy {

constexpr std::size_t kNameLength = 25;  // characters a name keeps
constexpr std::size_t kNameFieldSize = 1 + kNameLength;

// Res_f.dat
struct ResourceRecord {
  std::string Name;     // code-page bytes
  double Tax = 0;       // levy per unit of the resource
  double Quantity = 0;  // units of the resource per produced unit
  static constexpr std::size_t kSize = 38;
};

// Rub_f.dat
struct ByProductRecord {
  std::string Name;
  double Tax = 0;      // tax per unit of the by-product
  double Norm = 0;     // amount allowed per quarter
  double Penalty = 0;  // per whole unit above the norm
  static constexpr std::size_t kSize = 44;
};

// R_amnt_f.dat
struct ObservedAmountRecord {
  std::string Name;  // of a by-product
  std::array<double, 4> Amount{};
  static constexpr std::size_t kSize = 50;
};

// A name as stored: its first 25 characters.
std::string CutName(const std::string& name);

std::array<std::uint8_t, ResourceRecord::kSize> ToBytes(const ResourceRecord& r);
std::array<std::uint8_t, ByProductRecord::kSize> ToBytes(const ByProductRecord& r);
std::array<std::uint8_t, ObservedAmountRecord::kSize> ToBytes(const ObservedAmountRecord& r);

ResourceRecord ResourceFromBytes(const std::uint8_t* bytes);
ByProductRecord ByProductFromBytes(const std::uint8_t* bytes);
ObservedAmountRecord ObservedAmountFromBytes(const std::uint8_t* bytes);

}  // namespace ecolevy
