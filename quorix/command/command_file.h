// Command files: WRITE of a file that rebuilds the current estimate, READ of
// one, and its replay line by line through CommandStuffer.
//
// Files are plain text, one command a line. Lines are written with carriage
// return and line feed; a line feed alone ends a line too when reading.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct TComponentNode;

// At most this many characters of a line are read; the rest is skipped.
inline constexpr int kCommandFileLineLength = 79;

// READ without its error box: opens the file that word 2 names as
// CommandFile and sets CommandFileActive; 0 then, else the error READ
// reports (23, 24, or 32 for a file that is being replayed already).
int16_t OpenCommandFile();

// Reads one line into buffer (at most 79 characters). length: -1 the end of
// the file was already reached, 0 an empty line, else the characters read.
// A read error reports error 25 and gives ok false.
void ReadTextLine(std::FILE* file, std::string& buffer, int16_t& length, bool& ok);

// The lines that WRITE writes for the current estimate, without line ends;
// none when the estimate's model source does not fit a command line.
std::vector<std::string> EstimateCommandLines();
// The lines of one component (of the current estimate), appended to lines.
void WriteComponentCommands(const TComponentNode& node, std::vector<std::string>& lines);
