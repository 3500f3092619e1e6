/*
 * Provokes failures of RecordFile on real paths in a fresh temporary directory and checks both the
 * error's code and the start of its message. A table pairs each path and operation with the number
 * expected.
 */
#include "ecolevy/datafile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "script.h"

namespace ecolevy {
namespace {

// A file operation that fails carries the old system's run-time error number.
TEST(EcolevyDataFile, FailuresCarryTheirRunTimeErrorNumbers) {
  std::filesystem::path dir = testing::MakeTempDir("ecolevy-datafile");
  std::filesystem::create_directory(dir / "folder");
  std::ofstream(dir / "plain") << "x";
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  // Held open at both ends, so that opening the FIFO could not wait.
  const int peer = open((dir / "fifo").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(peer, 0);
  // As long as the record size given to RecordFile below, so the write has a full record to send.
  const std::uint8_t record[38] = {};
  // The expected codes are 2 for a missing file, 3 when the parent is missing or is a plain file,
  // and 5 when the name belongs to a folder or FIFO.
  struct Case {
    const char* what;
    std::filesystem::path path;
    int operation;  // 0 create, 1 read, 2 write, 3 count
    int code;
  } cases[] = {
      {"creating a folder's name", dir / "folder", 0, 5},
      {"reading a missing file", dir / "missing", 1, 2},
      {"writing a missing file", dir / "missing", 2, 2},
      {"counting a missing file", dir / "missing", 3, 2},
      {"creating in a missing folder", dir / "none" / "Res_f.dat", 0, 3},
      {"creating under a file", dir / "plain" / "Res_f.dat", 0, 3},
      {"creating a FIFO's name", dir / "fifo", 0, 5},
      {"writing a FIFO", dir / "fifo", 2, 5},
  };
  for (const Case& c : cases) {
    RecordFile f(c.path, 38);
    try {
      switch (c.operation) {
        case 0: f.CreateEmpty(); break;
        case 1: f.ReadAll(); break;
        case 2: f.Write(0, record); break;
        default: f.Count(); break;
      }
      // Reached only when nothing was thrown.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const FileError& e) {
      EXPECT_EQ(e.Code, c.code) << c.what << ": " << e.what();
      // Searching backwards from position 0 can match only at the start, making this a prefix
      // test.
      EXPECT_EQ(std::string(e.what()).rfind("Runtime error " + std::to_string(c.code) + ": ", 0), 0u) << e.what();
    }
  }
  close(peer);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ecolevy
