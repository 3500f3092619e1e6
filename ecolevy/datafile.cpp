#include "ecolevy/datafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace ecolevy {
namespace {

// The run-time error numbers of the old system.
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kReadError = 100;
constexpr int kWriteError = 101;

// The result of fclose is dropped here, so the writing methods release the handle and close it
// themselves to learn of a failed flush.
struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

[[noreturn]] void Fail(int code, const std::string& what, const std::filesystem::path& path, const std::string& why) {
  throw FileError(code, "Runtime error " + std::to_string(code) + ": " + what + " " + path.filename().string() +
                            ": " + why);
}

[[noreturn]] void Fail(int code, const std::string& what, const std::filesystem::path& path, int err) {
  Fail(code, what, path, std::strerror(err));
}

// The number the old system gave for a file that cannot be opened.
int OpenErrorCode(const std::filesystem::path& path, int err) {
  switch (err) {
    // ENOENT also covers a missing folder, so the parent is looked at: an existing or empty parent
    // gives 2, otherwise 3.
    case ENOENT: {
      std::error_code ec;
      std::filesystem::path folder = path.parent_path();
      return folder.empty() || std::filesystem::is_directory(folder, ec) ? kFileNotFound : kPathNotFound;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return kAccessDenied;
    default:
      return kFileNotFound;
  }
}

// mode is "rb", "r+b" or "wb". Only a regular file is used: the open does not
// wait, so a FIFO of the name (or a device) is refused instead of holding
// the program for ever.
File Open(const std::filesystem::path& path, const char* mode) {
  const int access = mode[0] == 'w' ? O_WRONLY | O_CREAT | O_TRUNC : mode[1] == '+' ? O_RDWR : O_RDONLY;
  const int fd = ::open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    int err = errno;
    if (err == ENXIO) Fail(kAccessDenied, "cannot open", path, "not a regular file");  // a FIFO nobody reads
    Fail(OpenErrorCode(path, err), "cannot open", path, err);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Fail(kAccessDenied, "cannot open", path, "not a regular file");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  File f(::fdopen(fd, mode));
  if (!f) {
    int err = errno;
    ::close(fd);
    Fail(OpenErrorCode(path, err), "cannot open", path, err);
  }
  return f;
}

}  // namespace

RecordFile::RecordFile(std::filesystem::path path, std::size_t recordSize)
    : path_(std::move(path)), size_(recordSize) {}

void RecordFile::CreateEmpty() const {
  File f = Open(path_, "wb");
  if (std::fclose(f.release()) != 0) Fail(kWriteError, "cannot write", path_, errno);
}

std::size_t RecordFile::Count() const {
  // The error_code form keeps file_size from throwing its own exception type, so callers get a
  // FileError.
  std::error_code ec;
  auto bytes = std::filesystem::file_size(path_, ec);
  if (ec) Fail(OpenErrorCode(path_, ec.value()), "cannot open", path_, ec.value());
  // The division drops a cut record: 50 bytes at size 20 give 2, and Append then writes at offset
  // 40, over the leftover 10 bytes.
  return static_cast<std::size_t>(bytes / size_);
}

std::vector<std::vector<std::uint8_t>> RecordFile::ReadAll() const {
  File f = Open(path_, "rb");
  std::vector<std::vector<std::uint8_t>> out;
  std::vector<std::uint8_t> rec(size_);
  for (;;) {
    std::size_t got = std::fread(rec.data(), 1, size_, f.get());
    if (got == size_) {
      out.push_back(rec);
      continue;
    }
    if (std::ferror(f.get())) Fail(kReadError, "cannot read", path_, errno);
    break;  // the end; a cut record at the end is no record
  }
  return out;
}

void RecordFile::Write(std::size_t index, const std::uint8_t* record) const {
  // Mode r+b keeps the existing records and fails if the file is missing; wb would empty it.
  File f = Open(path_, "r+b");
  if (std::fseek(f.get(), static_cast<long>(index * size_), SEEK_SET) != 0) Fail(kWriteError, "cannot write", path_, errno);
  if (std::fwrite(record, 1, size_, f.get()) != size_) Fail(kWriteError, "cannot write", path_, errno);
  if (std::fclose(f.release()) != 0) Fail(kWriteError, "cannot write", path_, errno);
}

}  // namespace ecolevy
