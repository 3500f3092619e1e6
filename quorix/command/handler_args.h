// What the command handlers share in reading their words and in marking the
// estimate changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TComponentNode;

// The word of token `index`: its characters before the first blank.
std::string_view TokenWord(int16_t index);

// A cost-driver multiplier that the commands take (0.01 to 9.99).
bool MultiplierInRange(float value);

// Sets the current estimate's ResultsStale and Modified flags.
void MarkChanged();

// Token 2 as the name of an estimate, a component or a model: true when it
// is a valid name, else reports `error` (the caller's number) and is false.
bool ValidNameArgument(int16_t error);

// ID and ESTID on a 4-character field: alone, asks `question` and blanks the
// field on OK; else token 2, at most 4 characters (error 3), blank padded.
// True when the field was set.
bool SetIdFromCommand(char* id, int16_t question);

// COMMENT and ESTCOMMENT on a 79-character field, from the raw line: the
// characters after the blank that ends the command word, blank padded; a
// line that ends with the command word asks `question` and blanks the field
// on OK. True when the field was set.
bool SetCommentFromCommand(char* comment, int16_t question);

// Before a component takes a size of its own: when it has subcomponents,
// asks question 3 and on OK frees them, so that it becomes a leaf. False on
// Cancel (nothing changed).
bool MakeLeafForOwnSize(TComponentNode* node);
