// The settings file: a small profile reader and writer, and the eight
// settings that the program keeps in it.
#include "core/settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/fixed_texts.h"
#include "core/regular_file.h"
#include "core/window_side.h"

std::unique_ptr<TProfileFile> SettingsFile;

namespace {

constexpr const char* kSettingsFileName = "quorix.ini";

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool SameWord(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

// A line break at the end adds no empty last line, and the "\r" of a Windows line end is dropped:
// "a\r\nb\n" gives "a" and "b".
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    // An editor may have put a byte-order mark in front.
    size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// "[name]" gives true and the name.
bool IsSectionLine(const std::string& line, std::string& name)
{
    const std::string t = Trimmed(line);
    if (t.empty() || t[0] != '[') return false;
    const size_t close = t.find(']');
    // A missing "]" is tolerated: the rest of the line is the name, so "[Hints" names Hints. Text
    // after the "]" is ignored.
    name = Trimmed(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

// "key=value" (not a comment) gives true, the key and the value.
bool IsKeyLine(const std::string& line, std::string& key, std::string& value)
{
    const std::string t = Trimmed(line);
    if (t.empty() || t[0] == ';' || t[0] == '#' || t[0] == '[') return false;
    // Only the first "=" divides, so a value may contain more of them: "Models=/a=b" gives the
    // value "/a=b". An empty value is accepted, an empty key isn't.
    const size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = Trimmed(t.substr(0, eq));
    value = Trimmed(t.substr(eq + 1));
    return !key.empty();
}

// The whole file; false when it does not exist. unreadable: it exists but
// cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text, bool& unreadable)
{
    unreadable = false;
    text.clear();
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return false;
    // A pipe of the name is refused rather than waited on for ever.
    unreadable = !ReadRegularFile(path, text);
    return !unreadable;
}

// One write call may take fewer bytes than offered, so the loop goes on from what was taken. A
// failure leaves errno for the caller's message.
bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// ---- Profile text ----

bool FindProfileValue(const std::string& text, const std::string& section, const std::string& key,
                      std::string& value)
{
    // Keys above the first section line are never matched, because this starts false.
    bool inSection = false;
    for (const std::string& line : SplitLines(text)) {
        std::string name;
        std::string k;
        std::string v;
        if (IsSectionLine(line, name)) {
            inSection = SameWord(name, section);
        } else if (inSection && IsKeyLine(line, k, v) && SameWord(k, key)) {
            value = v;
            return true;
        }
    }
    return false;
}

// Each write works on the lines that the one before it left, so a later write to the same key
// wins, and the second key of a new section finds the section already added. An empty text with
// Hints/StandardHints set to "1" becomes "[Hints]" and "StandardHints=1".
std::string ApplyProfileWrites(const std::string& text, const TProfileWrites& writes)
{
    std::vector<std::string> lines = SplitLines(text);
    for (const auto& [where, value] : writes) {
        const std::string& section = where.first;
        const std::string& key = where.second;
        bool inSection = false;
        bool sectionFound = false;
        bool done = false;
        size_t insertAt = 0;  // after the last non-blank line of the section
        for (size_t i = 0; i < lines.size() && !done; ++i) {
            std::string name;
            std::string k;
            std::string v;
            if (IsSectionLine(lines[i], name)) {
                // A second section of the same name isn't looked at. A key added to the first one
                // still counts, because FindProfileValue takes the first match.
                if (inSection) break;  // the section ended without the key
                inSection = SameWord(name, section);
                if (inSection) {
                    sectionFound = true;
                    insertAt = i + 1;
                }
            } else if (inSection) {
                if (IsKeyLine(lines[i], k, v) && SameWord(k, key)) {
                    // The key keeps the file's spelling, while blanks around "=" go:
                    // "standardhints = 0" becomes "standardhints=1".
                    lines[i] = k + "=" + value;
                    done = true;
                } else if (!Trimmed(lines[i]).empty()) {
                    // Comments count here, blank lines don't: with "[Hints]", "A=1", "" and
                    // "[Directories]", a new key goes in at index 2, ahead of the blank line
                    // before the next section.
                    insertAt = i + 1;
                }
            }
        }
        if (done) continue;
        if (sectionFound) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), key + "=" + value);
        } else {
            if (!lines.empty() && !Trimmed(lines.back()).empty()) lines.push_back(std::string());
            lines.push_back("[" + section + "]");
            lines.push_back(key + "=" + value);
        }
    }
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// ---- Profile file ----

TProfileFile::TProfileFile(std::string path) : path_(std::move(path)) {}

// Reads the file anew on each call and doesn't see writes still queued in writes_. A key with an
// empty value gives that empty value, not the fallback.
std::string TProfileFile::ReadString(const std::string& section, const std::string& key,
                                     const std::string& fallback) const
{
    std::string text;
    bool unreadable = false;
    if (!ReadWholeFile(path_, text, unreadable)) return fallback;
    std::string value;
    return FindProfileValue(text, section, key, value) ? value : fallback;
}

// Accepts digits with an optional sign, true unless all are zero: "-2" and "007" give true, "+0"
// false. "yes", "+" and an empty or missing value give the fallback. Going digit by digit, it
// can't overflow on a long number.
bool TProfileFile::ReadBool(const std::string& section, const std::string& key, bool fallback) const
{
    const std::string value = ReadString(section, key, std::string());
    size_t i = 0;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
    if (i == value.size()) return fallback;
    bool nonzero = false;
    for (; i < value.size(); ++i) {
        if (value[i] < '0' || value[i] > '9') return fallback;
        if (value[i] != '0') nonzero = true;
    }
    return nonzero;
}

void TProfileFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    writes_.push_back({{section, key}, value});
}

void TProfileFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

// Merges the queued writes into the file as it is now, so other edits made since the last read
// survive, then renames a finished temporary file over it. On failure writes_ is kept, so a
// further call tries the same writes again.
bool TProfileFile::UpdateFile(std::string& error)
{
    namespace fs = std::filesystem;
    if (path_.empty()) {
        error = "no home folder is known";
        return false;
    }
    // A linked settings file stays linked: its target is replaced.
    std::error_code ec;
    std::string target = path_;
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved.string();
    }
    std::string text;
    bool unreadable = false;
    const bool existed = ReadWholeFile(target, text, unreadable);
    if (unreadable) {
        error = "cannot read " + target;  // its other contents would be lost
        return false;
    }
    const std::string updated = ApplyProfileWrites(text, writes_);

    const fs::path folder = fs::path(target).parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            error = "cannot make " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    mode_t mode = 0;
    struct stat st {};
    if (existed && ::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        // The mask can be read only by setting it, so it is put back at once. With a mask of 022 a
        // new file gets 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // Placed in the target's folder because rename can't cross file systems. mkstemp overwrites
    // the X's, so temporary then holds the real name.
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = "cannot write in " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    // Contents and mode are complete and synced before the rename, so that an interruption doesn't
    // leave a half-written file under the target's name. The mode is set because mkstemp gives
    // access to the owner alone.
    bool ok = WriteAll(fd, updated) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // Taken before close, which may change errno.
    const int savedErrno = errno;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(temporary.c_str(), target.c_str()) == 0) {
        writes_.clear();
        return true;
    }
    error = "cannot write " + target + ": " + std::strerror(ok ? errno : savedErrno);
    ::unlink(temporary.c_str());
    return false;
}

// ---- The program's settings ----

std::string SettingsFilePath()
{
    // A relative path here is ignored. HOME comes next, then the user database. If all fail, the
    // empty result makes reads return their fallbacks and UpdateFile report an error.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return (std::filesystem::path(config) / kSettingsFileName).string();
    const char* home = std::getenv("HOME");
    std::string folder = home && home[0] ? home : "";
    if (folder.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) folder = pw->pw_dir;
    }
    if (folder.empty()) return std::string();
    return (std::filesystem::path(folder) / ".config" / kSettingsFileName).string();
}

void OpenSettingsFile()
{
    SettingsFile = std::make_unique<TProfileFile>(SettingsFilePath());
}

// Writes still queued are lost with the object, so SaveSettings has to come first.
void CloseSettingsFile()
{
    SettingsFile.reset();
}

void LoadSettings()
{
    if (!SettingsFile) return;
    for (int i = 0; i < kFileExtensionCount; ++i) {
        // The current extension is the fallback, so a missing key changes nothing. Longer values
        // are cut to 4 characters: ".html" becomes ".htm".
        FileExtensions[i] =
            SettingsFile->ReadString("Extensions", FileExtensionKeys[i], FileExtensions[i]).substr(0, kMaxExtensionLength);
    }
    WindowSide->SetModelDialogDirectory(SettingsFile->ReadString("Directories", "Models", std::string()));
    WindowSide->SetEstimateDialogDirectory(SettingsFile->ReadString("Directories", "Estimates", std::string()));
    WindowSide->SetShowHints(SettingsFile->ReadBool("Hints", "StandardHints", WindowSide->ShowHints()));
}

bool SaveSettings(std::string& error)
{
    // Without an open settings file nothing is saved, and that doesn't count as a failure.
    if (!SettingsFile) return true;
    // Settings are queued whether changed or not, so a successful save leaves the full set in the
    // file.
    for (int i = 0; i < kFileExtensionCount; ++i)
        SettingsFile->WriteString("Extensions", FileExtensionKeys[i], FileExtensions[i]);
    SettingsFile->WriteString("Directories", "Models", WindowSide->ModelDialogDirectory());
    SettingsFile->WriteString("Directories", "Estimates", WindowSide->EstimateDialogDirectory());
    SettingsFile->WriteBool("Hints", "StandardHints", WindowSide->ShowHints());
    return SettingsFile->UpdateFile(error);
}
