// Model files: one calculation model (TCalcModel) per file, in plain text.
//
// Format, version 1
// -----------------
// The file is ASCII text made of words separated by blanks, tabs and line
// ends. "#" starts a comment that runs to the end of the line (outside a
// quoted text). The first two words are the magic "QUORIX-MODEL" and the
// version "1"; then come fields, each a key followed by its values, and the
// word "End" closes the model. Nothing but blanks and comments may follow End.
//
// - Keys are the field names of TCalcModel (calcmodel.h); members of the
//   composite fields are written "Field.Member", e.g. "ApmDefaults.Apm".
//   Every key appears exactly once, in any order. FileName and Next are not
//   stored: a model read from a file takes the source text that named the
//   file as its FileName, and Next is the place in the model list.
// - An array is written as all its values, the last index varying fastest
//   (the writer puts one innermost row on a line, with its leading indexes in
//   a comment). Its value count must be exact.
// - Integers are decimal with an optional "-"; each must fit the field's type
//   (byte 0..255, signed byte, 16-bit, 32-bit).
// - Reals are decimal numbers, optionally with an exponent ("1.5", "-0.25",
//   "3e-05"); the writer uses the shortest form that reads back bit for bit.
// - Texts are in double quotes. Inside, "\\" is a backslash, "\"" a double
//   quote and "\xHH" the byte of hex value HH; a text ends on its own line.
//   Fixed fields (FileTag 12, Name 12, ID 4, Comment 79 characters) shorter
//   than their width are padded with blanks; the other texts keep their
//   length, which must not exceed the field's (Currency 1, labour class names
//   17, language names 14, driver keywords and names 4, descriptions 78).
//
// The reader refuses a file that breaks this layout, and a model whose values
// the calculation or the windows could not use (see CheckCalcModel); nothing
// is loaded then.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/calcmodel.h"

inline constexpr const char* kModelFileMagic = "QUORIX-MODEL";
inline constexpr int kModelFileVersion = 1;
// A model file is some tens of kilobytes; anything far larger is not one.
inline constexpr std::size_t kModelFileMaxBytes = 1 << 20;

// The whole model in the format above (FileName and Next left out).
std::string FormatCalcModel(const TCalcModel& model);

// Reads the text into model (FileName and Next are left alone). Returns
// false for a text that breaks the layout; why then says what was wrong.
bool ParseCalcModel(std::string_view text, TCalcModel& model, std::string* why = nullptr);

// True when the calculation and the windows can use the model: a valid name,
// modes, family, ratings and form codes within their ranges, hours per
// person-month above 0, every real finite, size bands ascending, no 0 or
// negative cell in the PD..IT rows of the distribution tables (nor a
// negative RQ cell), labour distributions of 0 or 100 percent, SCED shown,
// the slots' fixed command words, grid places 1..10 and 1..3 for the shown
// slots, equation coefficients that keep the nominal effort of every size
// within a 4-byte real, and defaults of components and estimates within the
// ranges of the commands that set them (so that an estimate file keeps them).
// why says what was wrong, naming the field.
bool CheckCalcModel(const TCalcModel& model, std::string* why = nullptr);

// Writes the model to the file (through a temporary file beside it, so that
// no half-written model file is left). False when the file cannot be written.
bool WriteCalcModelFile(const TCalcModel& model, const std::string& fileName);

// Reads a model file without touching the model list: error 0 with model
// filled, else 24 (cannot open, or not a regular file), 25 (read error) or
// 32 (layout or values).
int16_t LoadCalcModelFile(const std::string& fileName, TCalcModel& model, std::string* why = nullptr);

// The model-file reader of DBLOAD: reads the model that the
// source names, links it into ModelList with TCalcModel.FileName = source and
// gives it with error 0; otherwise gives nullptr and the error to report,
// and with the debug trace on writes why ("Model not loaded: " and the reason).
void ReadCalcModelFile(const std::string& source, TCalcModel*& model, int16_t& error);

// The model already in ModelList under the source (its file name), else the
// one read from that file: error 0 with the model found or loaded; otherwise
// the error number to report.
void FindCalcModelBySource(const std::string& source, TCalcModel*& model, int16_t& error);
// DefaultModel := the model of that name in ModelList, else the one read
// from the file of that name, else nil.
void SelectCalcModel(const std::string& name);
