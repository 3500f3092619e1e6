/*
 * Pins the byte layout of the three record types, since the data files hold these images one after
 * another. Records are turned into bytes, compared with hand-written images and read back. A name
 * takes 26 bytes, a length and 25 characters, and each number after it takes six.
 */
#include "ecolevy/records.h"

#include <gtest/gtest.h>

#include <vector>

namespace ecolevy {
namespace {

// Takes ints so that characters and codes above 127 can be mixed in one list without casts.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> b) { return {b.begin(), b.end()}; }

template <std::size_t N>
std::vector<std::uint8_t> V(const std::array<std::uint8_t, N>& a) {
  return {a.begin(), a.end()};
}

TEST(EcolevyRecords, ResourceByteImage) {
  ResourceRecord r{"G\xC6ze", 0.5, 4};  // "Gāze"
  auto b = V(ToBytes(r));
  ASSERT_EQ(b.size(), 38u);
  std::vector<std::uint8_t> want = Bytes({4, 'G', 0xC6, 'z', 'e'});
  want.resize(26, 0);
  // The first byte is the exponent, with 0x81 for 1.0: 0.5 gives 0x80 and 4 gives 0x83.
  for (int x : {0x80, 0, 0, 0, 0, 0, 0x83, 0, 0, 0, 0, 0}) want.push_back(static_cast<std::uint8_t>(x));
  EXPECT_EQ(b, want);
  ResourceRecord back = ResourceFromBytes(b.data());
  EXPECT_EQ(back.Name, r.Name);
  EXPECT_EQ(back.Tax, 0.5);
  EXPECT_EQ(back.Quantity, 4.0);
}

TEST(EcolevyRecords, ByProductAndObservedByteImages) {
  auto b = V(ToBytes(ByProductRecord{"S", 1, 10, -1}));
  // 26 + 3 x 6 bytes; the four amounts below make it 50.
  ASSERT_EQ(b.size(), 44u);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1], 'S');
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 26, b.end()),
            Bytes({0x81, 0, 0, 0, 0, 0, 0x84, 0, 0, 0, 0, 0x20, 0x81, 0, 0, 0, 0, 0x80}));

  auto o = V(ToBytes(ObservedAmountRecord{"S", {1, 0.5, 0, 100}}));
  ASSERT_EQ(o.size(), 50u);
  EXPECT_EQ(std::vector<std::uint8_t>(o.begin() + 26, o.end()),
            Bytes({0x81, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x87, 0, 0, 0, 0, 0x48}));
  ObservedAmountRecord back = ObservedAmountFromBytes(o.data());
  EXPECT_EQ(back.Name, "S");
  EXPECT_EQ(back.Amount[3], 100.0);
}

TEST(EcolevyRecords, NameKeepsTwentyFiveCharacters) {
  std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
  auto b = ToBytes(ResourceRecord{thirty, 0, 0});
  EXPECT_EQ(b[0], 25);
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 26), thirty.substr(0, 25));
  EXPECT_EQ(ResourceFromBytes(b.data()).Name, thirty.substr(0, 25));
  // A length byte beyond the field reads as the whole field.
  b[0] = 200;
  EXPECT_EQ(ResourceFromBytes(b.data()).Name.size(), 25u);
}

}  // namespace
}  // namespace ecolevy
