// Estimate files: SAVE and LOAD.
//
// A file is a sequence of records of exactly 1363 bytes: the estimate record
// (tag ".QUORIX 5.00"), one record per component in display order (tagged
// with the parent's name, the top component with "+ROOT NODE  "), and the
// checksum record (".CHECKSUM   "). Bytes 0..11 of a record are its tag,
// byte 12 is reserved, bytes 13..1362 the body, first filled with "*" and
// then overwritten by the fields. Integers are little-endian, reals 4-byte
// IEEE singles; fields are packed one by one, never by copying a struct.
//
// A file is outside input: LOAD checks every field it unpacks and refuses a
// file that breaks the layout, loading nothing.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct TEstimate;
struct TComponentNode;

inline constexpr int kFileRecordSize = 1363;
inline constexpr int kRecordBodyStart = 13;
inline constexpr int kRecordTagLength = 12;
inline constexpr const char* kEstimateFileVersion = ".QUORIX 5.00";
inline constexpr const char* kRootNodeTag = "+ROOT NODE  ";
inline constexpr const char* kChecksumTag = ".CHECKSUM   ";
// What ReadVersionString gives when it reads nothing.
inline constexpr const char* kBadVersion = "BAD VERSION!";
// The largest multiplier (and complexity factor) a component record holds.
inline constexpr float kMultiplierMax = 9.99001f;
// The buffer through which an estimate file is read or written: a file of
// thousands of records then takes a few hundred calls to the system instead
// of one per 4 KiB.
inline constexpr std::size_t kFileBufferSize = std::size_t{1} << 17;

using TFileRecord = std::array<uint8_t, kFileRecordSize>;

// Bytes 13..1362 := "*".
void ClearFileRecord(TFileRecord& record);
// Tag (12 characters, blank padded) into bytes 0..11; byte 12 := 0.
void SetRecordTag(TFileRecord& record, const char* tag);

void PackEstimateRecord(const TEstimate& estimate, TFileRecord& record);
void PackComponentRecord(const TComponentNode& node, TFileRecord& record);
// Fill the input fields of the estimate or node from the record; false (and
// the target partly filled) when a field breaks the layout or its range.
// Links, the model and the results but the two totals are left alone.
bool UnpackEstimateRecord(const TFileRecord& record, TEstimate& estimate);
bool UnpackComponentRecord(const TFileRecord& record, TComponentNode& node);

// The running checksum after one more record: its 675 little-endian words at
// 13, 15, ..., 1361 added modulo 65536.
uint16_t AddRecordChecksum(uint16_t sum, const TFileRecord& record);

// The first (at most) 12 characters of the file, over "BAD VERSION!"
// (also for what is not a regular file).
std::string ReadVersionString(const std::string& fileName);
// The same from an open file, read from where it stands.
std::string ReadVersionString(std::FILE* file);

