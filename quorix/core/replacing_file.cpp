#include "core/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

TReplacingFile::~TReplacingFile()
{
    Abandon();
}

bool TReplacingFile::Create(const std::string& nativeName, std::size_t bufferSize)
{
    Abandon();
    failed_ = false;
    if (nativeName.empty()) return false;
    target_ = nativeName;
    struct stat st {};
    if (::lstat(target_.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            // Write through the link: its target is replaced, the link stays.
            char* real = ::realpath(target_.c_str(), nullptr);
            if (!real) return false;
            target_ = real;
            std::free(real);
            if (::stat(target_.c_str(), &st) != 0) return false;
        }
        if (!S_ISREG(st.st_mode)) return false;
        // The rename below needs only the folder to be writable: a file its
        // user may not write to is refused, as opening it for writing would be.
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return false;
        mode_ = st.st_mode & 07777;
    } else {
        if (errno != ENOENT) return false;
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode_ = 0666u & ~static_cast<unsigned>(mask);
    }
    const std::size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::string pattern = folder + "." + base + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0) return false;
    temporary_ = buffer.data();
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    if (bufferSize == 0) {
        std::setvbuf(file_, nullptr, _IONBF, 0);
    } else {
        buffer_.resize(bufferSize);
        std::setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
    }
    return true;
}

bool TReplacingFile::Write(const void* data, std::size_t size)
{
    if (!file_ || failed_) return false;
    if (size > 0 && std::fwrite(data, 1, size, file_) != size) failed_ = true;
    return !failed_;
}

bool TReplacingFile::CloseFile(bool sync)
{
    bool ok = !failed_;
    ok = std::fflush(file_) == 0 && ok;
    ok = ::fchmod(::fileno(file_), static_cast<mode_t>(mode_)) == 0 && ok;
    if (sync) ok = ::fsync(::fileno(file_)) == 0 && ok;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}

bool TReplacingFile::PlaceTemporary()
{
    const bool placed = ::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!placed) ::unlink(temporary_.c_str());
    temporary_.clear();
    return placed;
}

bool TReplacingFile::Commit()
{
    if (!file_) return false;
    if (CloseFile(true)) return PlaceTemporary();
    Abandon();
    return false;
}

bool TReplacingFile::CommitAsWritten()
{
    if (!file_) return false;
    const bool ok = CloseFile(false);
    // The old file goes first: renamed over it, or rewritten after a
    // truncation, a new file is forced out to disk at once by some file
    // systems (ext4), which for a large report costs more than writing it.
    ::unlink(target_.c_str());
    return PlaceTemporary() && ok;
}

void TReplacingFile::Abandon()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

