// The settings file "quorix.ini": a profile file of [sections] and
// key=value lines, and the program's eight settings in it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Values written to a profile file, in order: ((section, key), value).
using TProfileWrites = std::vector<std::pair<std::pair<std::string, std::string>, std::string>>;

// One profile file. Sections and keys match without regard to case; values
// are read with their surrounding blanks cut. Reads look at the file as it
// stands; writes are kept until UpdateFile, which puts them into the file as
// it then stands (every other line stays as it was) and replaces the file
// whole, through a temporary file in the same folder, so that it is never
// left half-written.
class TProfileFile {
public:
    explicit TProfileFile(std::string path);

    const std::string& Path() const { return path_; }

    // The value, or the default when the file, the section or the key is missing.
    std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback) const;
    // A whole number: nonzero reads as true; the default when missing or no number.
    bool ReadBool(const std::string& section, const std::string& key, bool fallback) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteBool(const std::string& section, const std::string& key, bool value);  // "1" or "0"

    // Writes the kept values; the folder is made when missing. On failure
    // the file stays as it was and error tells why.
    bool UpdateFile(std::string& error);

private:
    std::string path_;
    TProfileWrites writes_;
};

// The text of a profile file with the values put in: an existing key keeps
// its place and spelling, a new key goes to the end of its section, a new
// section to the end of the text. Lines end with a line feed.
std::string ApplyProfileWrites(const std::string& text, const TProfileWrites& writes);
// The value of the key in the text of a profile file; false when missing.
bool FindProfileValue(const std::string& text, const std::string& section, const std::string& key,
                      std::string& value);

// Where "quorix.ini" lives: $XDG_CONFIG_HOME (an absolute path), else
// ~/.config. Empty when no home folder is known.
std::string SettingsFilePath();

// Exists from OpenSettingsFile until CloseSettingsFile.
extern std::unique_ptr<TProfileFile> SettingsFile;

void OpenSettingsFile();
void CloseSettingsFile();
// Each value is read with the value in memory as its default (directories:
// empty), so a missing file or key keeps the start-up value.
void LoadSettings();
// Writes the eight settings; nothing when the settings file is not open.
// False when the file could not be written (error tells why).
bool SaveSettings(std::string& error);
