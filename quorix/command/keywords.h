// The command language: its keyword table, the current command line and its
// words, and the lookup of words by unique prefix.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/keyword_codes.h"
#include "core/text.h"

// Word classes; bit n of TKeywordEntry::Classes marks class n.
enum KeywordClass : int16_t {
    CostDriverClass = 0,     // marker only
    RatingPrefixClass = 1,   // EXTRA, VERY, X (followed by HIGH or LOW)
    RatingWordClass = 2,
    CommandClass = 3,
    SwitchNameClass = 4,
    SwitchValueClass = 5,
    DevelopmentModeClass = 6,
    HelpTopicClass = 7,
    ReportClass = 8,
    CmDmImClass = 9,         // marker only
    PhaseCostClass = 10,     // marker only
    PrefixFollowerClass = 12,  // HIGH, LOW after a rating prefix
};

// Follower value of a word that no other word must follow.
inline constexpr uint8_t NoFollower = 14;

inline constexpr int16_t KeywordCount = 172;
inline constexpr int32_t KeywordNameLength = kNameFieldLength;

struct TKeywordEntry {
    char Name[KeywordNameLength];  // upper case, blank padded
    uint16_t Classes;              // bit n: member of class n
    uint8_t Follower;              // class of the word that must follow, or NoFollower
    uint8_t Code;
};

// Entries 1..172; entry 0 is not used.
extern const std::array<TKeywordEntry, KeywordCount + 1> KeywordTable;
// For each letter a..z the entry of its first name (172 past the last name).
extern const std::array<uint8_t, 26> FirstLetterIndex;

bool KeywordInClass(const TKeywordEntry& entry, int16_t keywordClass);
// The entry's name up to its first blank.
std::string KeywordName(int16_t entry);

// --- The command being executed ----------------------------------------------------
inline constexpr int32_t MaxCommandLength = 78;
inline constexpr int16_t MaxCommandTokens = 14;

// The line as stored: 79 characters, blank padded (the 79th always a blank).
extern std::string CommandText;
extern int16_t CommandLength;

// Words 1..14 of the line. Each carries exactly one trailing blank, except a
// word of 78 characters, which carries none. An index outside 1..14 is a
// range fault; words above TokenCount hold what an earlier line left there.
class TCommandTokens {
public:
    TCommandTokens();
    std::string& operator[](int32_t index);
    const std::string& operator[](int32_t index) const;

private:
    std::array<std::string, MaxCommandTokens> words_;
};

extern TCommandTokens CommandTokens;
extern int16_t TokenCount;

// Start-up: TokenCount := 0 and the tables ready. The tables are constant
// data, so nothing can fail here.
void InitKeywordTable();

// Keeps the first 78 characters of the line in CommandText; returns the length kept.
int16_t StoreCommandText(std::string_view line);
// Splits text (CommandText) into CommandTokens; may rewrite the text after
// the first word and change length. False when the line cannot be a command.
bool TokenizeCommand(std::string& text, int16_t& length);

// Entry number of the word at the cursor in the class: >0 unique (cursor moves
// on), -1 ambiguous, 0 no match or no word (cursor stays).
int16_t MatchKeyword(int16_t& cursor, int16_t keywordClass);
// Count: 1 one word (code1), 2 a prefix and its follower (code1, code2),
// 0 no match, -1 ambiguous. Codes are left unchanged where nothing matched.
int16_t MatchKeywordPhrase(int16_t& cursor, int16_t keywordClass, int16_t& code1, int16_t& code2);

// Makes the text word 2 and TokenCount 2 (the program's command-line argument).
void SetArgumentToken(std::string_view text);


// Keyword code of a cost driver to its slot 0..43; any other code gives 0.
int16_t CostDriverIndex(int16_t code);
// Rating keyword code to rating 0..6; any other code gives 0.
int16_t RatingIndex(int16_t code);
