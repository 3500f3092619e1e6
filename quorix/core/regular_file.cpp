#include "core/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

std::FILE* OpenRegularFile(const std::string& nativeName, struct stat* status)
{
    if (nativeName.empty()) return nullptr;
    // Without O_NONBLOCK opening a pipe waits for a writer, for ever if none
    // comes; the kind of file is judged on what was opened, not on a name
    // that may have changed in between.
    const int fd = ::open(nativeName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return nullptr;
    }
    if (status) *status = st;
    return f;
}

bool ReadRegularFile(const std::string& nativeName, std::string& text)
{
    text.clear();
    std::FILE* f = OpenRegularFile(nativeName);
    if (!f) return false;
    char buffer[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    const bool read = std::ferror(f) == 0;
    std::fclose(f);
    return read;
}
