// Opening a file that the program reads.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>

// Opens the file for reading when it is a regular file (a link to one is
// followed); nullptr for a folder, a pipe, a device, or a file that cannot
// be opened. Opening never waits: a pipe without a writer is refused at once,
// even when it took the place of a file since the caller last looked.
// status, when given, receives what the open file is.
std::FILE* OpenRegularFile(const std::string& nativeName, struct stat* status = nullptr);

// The whole of a regular file (as OpenRegularFile opens it); false when it
// cannot be opened or read.
bool ReadRegularFile(const std::string& nativeName, std::string& text);
