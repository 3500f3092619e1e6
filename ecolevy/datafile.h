// A file of fixed-size records back to back, opened for each operation and
// closed after it, so nothing waits unwritten when the program ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace ecolevy {

// A failed file operation; Code is the run-time error number shown with it.
class FileError : public std::runtime_error {
 public:
  FileError(int code, const std::string& message) : std::runtime_error(message), Code(code) {}
  int Code;
};

class RecordFile {
 public:
  RecordFile(std::filesystem::path path, std::size_t recordSize);

  // Creates the file empty, replacing one of the same name.
  void CreateEmpty() const;
  // Whole records in the file.
  std::size_t Count() const;
  std::vector<std::vector<std::uint8_t>> ReadAll() const;
  // Replaces record index, or appends when index is Count().
  void Write(std::size_t index, const std::uint8_t* record) const;
  void Append(const std::uint8_t* record) const { Write(Count(), record); }

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::size_t size_;
};

}  // namespace ecolevy
