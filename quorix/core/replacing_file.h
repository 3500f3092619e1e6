// Writing a file beside its target and renaming it into place.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// A file written beside its target and renamed into place when complete, so
// that an interrupted or failed write keeps the old file whole. Refuses a
// target that exists and is not a regular file (a link to one is followed),
// or that its user may not write to.
class TReplacingFile {
public:
    TReplacingFile() = default;
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;
    ~TReplacingFile();

    // nativeName: the target as the system opens it. bufferSize: the file's
    // stdio buffer; 0 for a caller that writes in large blocks of its own.
    bool Create(const std::string& nativeName, std::size_t bufferSize);
    bool IsOpen() const { return file_ != nullptr; }
    bool Write(const void* data, std::size_t size);
    // Flushes, syncs, closes and renames into place; false (the target
    // untouched) when any write or this step failed.
    bool Commit();
    // For a text output, which is not synced: flushes, closes and puts what
    // was written in place, even after a failed write (a report keeps the
    // lines it got). False when a write or this step failed.
    bool CommitAsWritten();
    // Drops the temporary file.
    void Abandon();

private:
    // Flushes, sets the mode, syncs if asked and closes; false when a write
    // or this step failed.
    bool CloseFile(bool sync);
    // Renames the temporary file onto the target, or drops it.
    bool PlaceTemporary();
    std::vector<char> buffer_;  // file_'s, larger than stdio's own
    std::FILE* file_ = nullptr;
    std::string target_;
    std::string temporary_;
    bool failed_ = false;
    unsigned mode_ = 0;
};
