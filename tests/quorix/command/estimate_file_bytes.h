// Estimate files as bytes, for the tests that read them back by offset or
// damage them on purpose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

constexpr std::size_t kRecord = 1363;

using Bytes = std::vector<uint8_t>;

inline Bytes ReadBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& p, const Bytes& b)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline uint16_t Word(const Bytes& b, std::size_t at)
{
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// The checksum of the data records, worked out here on its own.
inline uint16_t Checksum(const Bytes& b, std::size_t dataRecords)
{
    uint32_t sum = 0;
    for (std::size_t r = 0; r < dataRecords; ++r)
        for (std::size_t at = 13; at <= 1361; at += 2) sum += Word(b, r * kRecord + at);
    return static_cast<uint16_t>(sum & 0xFFFF);
}

// Writes the right checksum into the last record.
inline void FixChecksum(Bytes& b)
{
    const std::size_t records = b.size() / kRecord;
    const uint16_t sum = Checksum(b, records - 1);
    const std::size_t at = (records - 1) * kRecord + 13;
    b[at] = static_cast<uint8_t>(sum & 0xFF);
    b[at + 1] = static_cast<uint8_t>(sum >> 8);
}
