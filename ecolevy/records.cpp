/*
 * Turns the records into fixed-size byte arrays and back, one field at a time at fixed offsets.
 * The name takes 26 bytes, then each number takes 6 as a Real48, so the offsets in ToBytes and in
 * the matching FromBytes function must change together.
 */
#include "ecolevy/records.h"

#include <algorithm>

#include "ecolevy/real48.h"

namespace ecolevy {
namespace {

// Length byte, then the characters; the unused bytes stay 0.
void PutName(std::uint8_t* out, const std::string& name) {
  // Cut to 25 bytes first, so that the length fits its byte and the copy stays inside the field.
  std::string n = CutName(name);
  out[0] = static_cast<std::uint8_t>(n.size());
  std::fill(out + 1, out + kNameFieldSize, 0);
  std::copy(n.begin(), n.end(), out + 1);
}

std::string GetName(const std::uint8_t* in) {
  // A length byte above 25 is cut to 25, which keeps the read inside the name field.
  std::size_t len = std::min<std::size_t>(in[0], kNameLength);
  return std::string(reinterpret_cast<const char*>(in + 1), len);
}

void PutReal(std::uint8_t* out, double v) {
  // EncodeReal48 throws std::range_error for a number out of range, so ToBytes throws too and
  // gives no array.
  Real48 r = EncodeReal48(v);
  std::copy(r.begin(), r.end(), out);
}

}  // namespace

std::string CutName(const std::string& name) { return name.substr(0, kNameLength); }

std::array<std::uint8_t, ResourceRecord::kSize> ToBytes(const ResourceRecord& r) {
  std::array<std::uint8_t, ResourceRecord::kSize> b{};
  PutName(b.data(), r.Name);
  PutReal(b.data() + 26, r.Tax);
  PutReal(b.data() + 32, r.Quantity);
  return b;
}

std::array<std::uint8_t, ByProductRecord::kSize> ToBytes(const ByProductRecord& r) {
  std::array<std::uint8_t, ByProductRecord::kSize> b{};
  PutName(b.data(), r.Name);
  PutReal(b.data() + 26, r.Tax);
  PutReal(b.data() + 32, r.Norm);
  PutReal(b.data() + 38, r.Penalty);
  return b;
}

std::array<std::uint8_t, ObservedAmountRecord::kSize> ToBytes(const ObservedAmountRecord& r) {
  std::array<std::uint8_t, ObservedAmountRecord::kSize> b{};
  PutName(b.data(), r.Name);
  // The four amounts start at bytes 26, 32, 38 and 44, and the last one ends the 50-byte record.
  for (int k = 0; k < 4; ++k) PutReal(b.data() + 26 + 6 * k, r.Amount[k]);
  return b;
}

ResourceRecord ResourceFromBytes(const std::uint8_t* b) {
  return ResourceRecord{GetName(b), DecodeReal48(b + 26), DecodeReal48(b + 32)};
}

ByProductRecord ByProductFromBytes(const std::uint8_t* b) {
  return ByProductRecord{GetName(b), DecodeReal48(b + 26), DecodeReal48(b + 32), DecodeReal48(b + 38)};
}

ObservedAmountRecord ObservedAmountFromBytes(const std::uint8_t* b) {
  ObservedAmountRecord r;
  r.Name = GetName(b);
  for (int k = 0; k < 4; ++k) r.Amount[k] = DecodeReal48(b + 26 + 6 * k);
  return r;
}

}  // namespace ecolevy
