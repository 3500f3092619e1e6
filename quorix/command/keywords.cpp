/*
 * Turns a typed line into words and words into keyword codes. StoreCommandText keeps the line,
 * TokenizeCommand cuts it into CommandTokens, and the match functions look those words up by
 * prefix among the table entries of one class. The line, its words and TokenCount are globals that
 * each new line overwrites, so results must be used before the next line is stored. Tokenizing
 * itself looks up the first word, because the command decides how the rest of the line is split.
 * The last two functions map codes to the slots and ratings used for cost drivers.
 */
#include "command/keywords.h"

#include <algorithm>
#include <initializer_list>

#include "core/checked.h"
#include "core/text.h"

namespace {

// Builds one table entry at compile time. The name is padded with blanks to KeywordNameLength and
// has no terminating zero; a longer name would be cut. Each class number sets one bit: {0, 3, 7}
// gives 1 + 8 + 128 = 137.
constexpr TKeywordEntry Kw(std::string_view name, std::initializer_list<int> classes,
                           uint8_t follower, uint8_t code)
{
    TKeywordEntry e{};
    for (int32_t i = 0; i < KeywordNameLength; ++i)
        e.Name[i] = i < static_cast<int32_t>(name.size()) ? name[i] : ' ';
    e.Classes = 0;
    for (int c : classes) e.Classes = static_cast<uint16_t>(e.Classes | (1u << c));
    e.Follower = follower;
    e.Code = code;
    return e;
}

// The letter must be given in lower case; its capital is computed from it, as table names are
// upper case. The entry "?" matches no letter.
constexpr bool StartsWithLetter(const TKeywordEntry& e, char lower)
{
    return e.Name[0] == lower || e.Name[0] == static_cast<char>(lower - 'a' + 'A');
}

// The vocabulary of the command language: name, classes, follower, code.
// Names of one initial letter stand together; FirstLetterIndex relies on it.
constexpr std::array<TKeywordEntry, KeywordCount + 1> Table = {{
    Kw("", {}, NoFollower, 0),  // 0, not used
    Kw("?", {3, 7}, 14, 69),  // 1
    Kw("ACAP", {0, 3, 7}, 14, 0),  // 2
    Kw("ACTIVITY", {3, 7, 8}, 14, 1),  // 3
    Kw("ADSI", {3, 7}, 14, 2),  // 4
    Kw("AEXP", {0, 3, 7}, 14, 3),  // 5
    Kw("AMCF", {3, 7}, 14, 4),  // 6
    Kw("APM", {3, 7}, 14, 5),  // 7
    Kw("ARCHIVE", {3, 7, 8}, 14, 6),  // 8
    Kw("ASSESSMENT", {3, 7}, 14, 7),  // 9
    Kw("AUTOMATIC", {4}, 14, 8),  // 10
    Kw("BRAK", {3, 7}, 14, 9),  // 11
    Kw("CALCMODEL", {3, 7}, 14, 10),  // 12
    Kw("CBREAKAGE", {3, 7, 8}, 14, 37),  // 13
    Kw("CD00", {3, 7, 8}, 14, 11),  // 14
    Kw("CD01", {3, 7, 8}, 14, 12),  // 15
    Kw("CD02", {3, 7, 8}, 14, 13),  // 16
    Kw("CD03", {3, 7, 8}, 14, 14),  // 17
    Kw("CD04", {3, 7, 8}, 14, 15),  // 18
    Kw("CD05", {3, 7, 8}, 14, 16),  // 19
    Kw("CD06", {3, 7, 8}, 14, 17),  // 20
    Kw("CD07", {3, 7, 8}, 14, 18),  // 21
    Kw("CD08", {3, 7, 8}, 14, 19),  // 22
    Kw("CD09", {3, 7, 8}, 14, 20),  // 23
    Kw("CD90", {3, 7, 8}, 14, 21),  // 24
    Kw("CD91", {3, 7, 8}, 14, 22),  // 25
    Kw("CD92", {3, 7, 8}, 14, 23),  // 26
    Kw("CD93", {3, 7, 8}, 14, 24),  // 27
    Kw("CD94", {3, 7, 8}, 14, 25),  // 28
    Kw("CD95", {3, 7, 8}, 14, 26),  // 29
    Kw("CDS", {7}, 14, 27),  // 30
    Kw("CLEF", {3, 7, 8}, 14, 29),  // 31
    Kw("CM", {3, 7, 9}, 14, 30),  // 32
    Kw("COMMANDS", {7}, 14, 31),  // 33
    Kw("COMMENT", {3, 7}, 14, 32),  // 34
    Kw("COMPARISON", {8}, 14, 33),  // 35
    Kw("COMPONENT", {3, 7, 8}, 14, 34),  // 36
    Kw("COPY", {3, 7}, 14, 35),  // 37
    Kw("COST", {3, 7, 8}, 14, 36),  // 38
    Kw("CPI", {3, 7}, 14, 38),  // 39
    Kw("CPLX", {0, 3, 7}, 14, 39),  // 40
    Kw("CTCOST", {3, 7, 10}, 14, 40),  // 41
    Kw("CUTCOST", {3, 7, 10}, 14, 40),  // 42
    Kw("DATA", {0, 3, 7}, 14, 41),  // 43
    Kw("DBDELETE", {3, 7}, 14, 42),  // 44
    Kw("DBLOAD", {3, 7}, 14, 43),  // 45
    Kw("DBSELECT", {3, 7}, 14, 44),  // 46
    Kw("DDCOST", {3, 7, 10}, 14, 45),  // 47
    Kw("DELETE", {3, 7}, 14, 46),  // 48
    Kw("DETAILS", {3, 7, 8}, 14, 107),  // 49
    Kw("DISPLAY", {3, 7}, 14, 47),  // 50
    Kw("DM", {3, 7, 9}, 14, 48),  // 51
    Kw("DRIVERS", {7}, 14, 49),  // 52
    Kw("DSI", {3, 7}, 14, 50),  // 53
    Kw("EBREAKAGE", {3, 7, 8}, 14, 53),  // 54
    Kw("EDSI", {3, 7}, 14, 50),  // 55
    Kw("EHIGH", {2}, 14, 51),  // 56
    Kw("ELOW", {2}, 14, 52),  // 57
    Kw("EMBEDDED", {6}, 14, 54),  // 58
    Kw("ESTCOMMENT", {3, 7}, 14, 55),  // 59
    Kw("ESTCOMPARE", {3, 7, 8}, 14, 33),  // 60
    Kw("ESTCOPY", {3, 7}, 14, 56),  // 61
    Kw("ESTCREATE", {3, 7}, 14, 57),  // 62
    Kw("ESTDELETE", {3, 7}, 14, 58),  // 63
    Kw("ESTID", {3, 7}, 14, 59),  // 64
    Kw("ESTIMATE", {3, 7}, 14, 60),  // 65
    Kw("ESTLOAD", {3, 7}, 14, 78),  // 66
    Kw("ESTNAME", {3, 7}, 14, 61),  // 67
    Kw("ESTSELECT", {3, 7}, 14, 62),  // 68
    Kw("EXIT", {3, 7}, 14, 101),  // 69
    Kw("EXTRA", {1}, 12, 63),  // 70
    Kw("FLEX", {3, 7}, 14, 64),  // 71
    Kw("GOTO", {3, 7}, 14, 65),  // 72
    Kw("GCOST", {3, 7, 8}, 14, 66),  // 73
    Kw("GMILESTONES", {3, 7, 8}, 14, 68),  // 74
    Kw("GSTAFF", {3, 7, 8}, 14, 67),  // 75
    Kw("HELP", {3, 7}, 14, 69),  // 76
    Kw("HIGH", {2, 12}, 14, 70),  // 77
    Kw("ID", {3, 7}, 14, 71),  // 78
    Kw("IM", {3, 7, 9}, 14, 72),  // 79
    Kw("INCDETAILS", {3, 7, 8}, 14, 74),  // 80
    Kw("INCREMENT", {3, 7}, 14, 73),  // 81
    Kw("INCSUMMARY", {3, 7, 8}, 14, 75),  // 82
    Kw("ITCOST", {3, 7, 10}, 14, 76),  // 83
    Kw("LEXP", {0, 3, 7}, 14, 77),  // 84
    Kw("LOAD", {3, 7}, 14, 78),  // 85
    Kw("LOW", {2, 12}, 14, 79),  // 86
    Kw("MILESTONES", {3, 7, 8}, 14, 28),  // 87
    Kw("MNCOST", {3, 7, 10}, 14, 80),  // 88
    Kw("MODE", {3, 7}, 14, 81),  // 89
    Kw("MODP", {0, 3, 7}, 14, 82),  // 90
    Kw("MOVE", {3, 7}, 14, 83),  // 91
    Kw("MNAPM", {3, 7}, 14, 84),  // 92
    Kw("MNUNDERSTAND", {3, 7}, 14, 85),  // 93
    Kw("MNUNFAMILIAR", {3, 7}, 14, 86),  // 94
    Kw("NAMES", {3, 7, 8}, 14, 88),  // 95
    Kw("NDSI", {3, 7}, 14, 89),  // 96
    Kw("NOMINAL", {2}, 14, 90),  // 97
    Kw("ON", {5}, 14, 91),  // 98
    Kw("OFF", {5}, 14, 92),  // 99
    Kw("ORGANIC", {6}, 14, 93),  // 100
    Kw("PACT", {3, 7}, 14, 94),  // 101
    Kw("PARAMETER", {3, 7}, 14, 43),  // 102
    Kw("PCAP", {0, 3, 7}, 14, 95),  // 103
    Kw("PDCOST", {3, 7, 10}, 14, 96),  // 104
    Kw("PHASES", {7}, 14, 97),  // 105
    Kw("PMAT", {3, 7}, 14, 98),  // 106
    Kw("PREC", {3, 7}, 14, 99),  // 107
    Kw("PRINT", {3, 7}, 14, 100),  // 108
    Kw("PROFILE", {3, 7}, 14, 145),  // 109
    Kw("QUIT", {3, 7}, 14, 101),  // 110
    Kw("READ", {3, 7}, 14, 102),  // 111
    Kw("REDRAW", {3, 7}, 14, 103),  // 112
    Kw("RELY", {0, 3, 7}, 14, 104),  // 113
    Kw("RENAME", {3, 7}, 14, 87),  // 114
    Kw("REPORTS", {7}, 14, 105),  // 115
    Kw("RESL", {3, 7}, 14, 106),  // 116
    Kw("RESULTS", {3, 7, 8}, 14, 107),  // 117
    Kw("RQCOST", {3, 7, 10}, 14, 108),  // 118
    Kw("RUSE", {0, 3, 7}, 14, 109),  // 119
    Kw("SAMPLE", {7}, 14, 110),  // 120
    Kw("SAVE", {3, 7}, 14, 111),  // 121
    Kw("SCED", {0, 3, 7}, 14, 112),  // 122
    Kw("SECU", {0, 3, 7}, 14, 114),  // 123
    Kw("STOR", {0, 3, 7}, 14, 119),  // 124
    Kw("SCHEDULE", {3, 7, 8}, 14, 113),  // 125
    Kw("SEMIDETACHED", {6}, 14, 115),  // 126
    Kw("SET", {3, 7}, 14, 116),  // 127
    Kw("SHOW", {3, 7}, 14, 121),  // 128
    Kw("SIZING", {3, 7, 8}, 14, 117),  // 129
    Kw("STAFF", {3, 7, 8}, 14, 118),  // 130
    Kw("STRUCTURE", {3, 7, 8}, 14, 121),  // 131
    Kw("SUBCOMPONENT", {3, 7}, 14, 120),  // 132
    Kw("SUMMARY", {3, 7, 8}, 14, 121),  // 133
    Kw("SWUNDERSTAND", {3, 7}, 14, 122),  // 134
    Kw("TEAM", {3, 7}, 14, 123),  // 135
    Kw("TIME", {0, 3, 7}, 14, 124),  // 136
    Kw("TOOL", {0, 3, 7}, 14, 125),  // 137
    Kw("TURN", {0, 3, 7}, 14, 126),  // 138
    Kw("UNFAMILIAR", {3, 7}, 14, 127),  // 139
    Kw("USR1", {0, 3, 7}, 14, 128),  // 140
    Kw("USR2", {0, 3, 7}, 14, 129),  // 141
    Kw("USR3", {0, 3, 7}, 14, 130),  // 142
    Kw("USR4", {0, 3, 7}, 14, 131),  // 143
    Kw("USR5", {0, 3, 7}, 14, 132),  // 144
    Kw("USR6", {0, 3, 7}, 14, 133),  // 145
    Kw("USR7", {0, 3, 7}, 14, 134),  // 146
    Kw("USR8", {0, 3, 7}, 14, 135),  // 147
    Kw("USR9", {0, 3, 7}, 14, 136),  // 148
    Kw("VERY", {1}, 12, 137),  // 149
    Kw("VEXP", {0, 3, 7}, 14, 138),  // 150
    Kw("VIRT", {0, 3, 7}, 14, 139),  // 151
    Kw("VHIGH", {2}, 14, 140),  // 152
    Kw("VLOW", {2}, 14, 141),  // 153
    Kw("VMVH", {0, 3, 7}, 14, 142),  // 154
    Kw("VMVT", {0, 3, 7}, 14, 143),  // 155
    Kw("WRITE", {3, 7}, 14, 144),  // 156
    Kw("WSAPM", {3, 7}, 14, 158),  // 157
    Kw("WSBREAKAGE", {3, 7}, 14, 146),  // 158
    Kw("WSCA", {3, 7}, 14, 152),  // 159
    Kw("WSCOST", {3, 7}, 14, 156),  // 160
    Kw("WSDELAY", {3, 7}, 14, 149),  // 161
    Kw("WSDISTRIB", {3, 7}, 14, 157),  // 162
    Kw("WSDSIPFP", {3, 7}, 14, 153),  // 163
    Kw("WSFP", {3, 7}, 14, 147),  // 164
    Kw("WSLANGUAGE", {3, 7}, 14, 154),  // 165
    Kw("WSMILESTONE", {3, 7}, 14, 148),  // 166
    Kw("WSNAME", {3, 7}, 14, 155),  // 167
    Kw("WSPCAF", {3, 7}, 14, 151),  // 168
    Kw("WSSTARTPOINT", {3, 7}, 14, 150),  // 169
    Kw("X", {1}, 12, 63),  // 170
    Kw("XHIGH", {2}, 14, 51),  // 171
    Kw("XLOW", {2}, 14, 52),  // 172
}};

// Runs from z back to a, so that a letter without names takes over the value of the letter after
// it. No name begins with z or y, so both keep 172; x gives 170; k has no names and gets 84, the
// first entry of l. LetterRange needs these inherited values to find where a letter's entries end.
constexpr std::array<uint8_t, 26> BuildFirstLetterIndex(const std::array<TKeywordEntry, KeywordCount + 1>& t)
{
    std::array<uint8_t, 26> index{};
    uint8_t next = KeywordCount;
    for (int letter = 25; letter >= 0; --letter) {
        // Stops at the first hit, so only the grouping by initial letter counts; within a letter
        // the order is free, as with GOTO before GCOST.
        for (int e = 1; e <= KeywordCount; ++e) {
            if (StartsWithLetter(t[e], static_cast<char>('a' + letter))) {
                next = static_cast<uint8_t>(e);
                break;
            }
        }
        index[letter] = next;
    }
    return index;
}

}  // namespace

const std::array<TKeywordEntry, KeywordCount + 1> KeywordTable = Table;
// Computed from the constexpr Table, not from KeywordTable, so both arrays are
// constant-initialized and ready before any constructor of a global runs.
const std::array<uint8_t, 26> FirstLetterIndex = BuildFirstLetterIndex(Table);

std::string CommandText(MaxCommandLength + 1, ' ');
int16_t CommandLength = 0;
TCommandTokens CommandTokens;
int16_t TokenCount = 0;

// The range test comes first because a shift by a negative or too large count is undefined. Class
// 14, the NoFollower value, passes the test but no entry has that bit, so it matches nothing.
bool KeywordInClass(const TKeywordEntry& entry, int16_t keywordClass)
{
    return keywordClass >= 0 && keywordClass < 16 && (entry.Classes >> keywordClass) & 1u;
}

std::string KeywordName(int16_t entry)
{
    const TKeywordEntry& e = CheckedAt(KeywordTable, entry);
    // The length is passed explicitly since a name that fills the whole field has neither a blank
    // nor a zero after it.
    return std::string(e.Name, static_cast<size_t>(WordLength(std::string_view(e.Name, KeywordNameLength))));
}

// Reserves room for the longest stored word and its blank, so storing words of a normal line does
// not allocate again.
TCommandTokens::TCommandTokens()
{
    for (auto& w : words_) w.reserve(MaxCommandLength + 1);
}

std::string& TCommandTokens::operator[](int32_t index)
{
    // Words count from 1, so the lower bound 1 is passed and word 1 is the first element of the
    // array.
    return CheckedAtFrom(words_, index, 1);
}

const std::string& TCommandTokens::operator[](int32_t index) const
{
    return CheckedAtFrom(words_, index, 1);
}

void InitKeywordTable()
{
    TokenCount = 0;
}

int16_t StoreCommandText(std::string_view line)
{
    const size_t kept = std::min(line.size(), static_cast<size_t>(MaxCommandLength));
    CommandText.assign(line.substr(0, kept));
    // Padding comes after the cut: a line of 100 characters keeps 78 and gets a blank as its 79th,
    // while CommandLength stays 78. Blanks typed at the end of the line count in the length; the
    // padding does not.
    CommandText.resize(MaxCommandLength + 1, ' ');
    CommandLength = static_cast<int16_t>(kept);
    return CommandLength;
}

namespace {

// Word s..e (1-based, inclusive) of the text as token number `index`.
void StoreToken(int32_t index, const std::string& text, int32_t s, int32_t e)
{
    std::string& token = CommandTokens[index];
    const int32_t n = e - s + 1;
    token.assign(text, static_cast<size_t>(s - 1), static_cast<size_t>(n));
    // A word of 77 characters is stored as 78 with its blank; one of 78 is stored bare.
    if (n < MaxCommandLength) token.push_back(' ');
}

// From `start` on: runs of blanks and tabs become one blank, and each
// parenthesis becomes a word of its own.
bool NormalizeArguments(std::string& text, int16_t& length, int32_t start)
{
    constexpr size_t room = MaxCommandLength + 1;
    // The new text is built aside, because it can be longer than the old one: a parenthesis can
    // add a blank on both sides. Writing in place would overwrite characters not yet read.
    std::array<char, room> work{};
    size_t put = 0;
    bool lastBlank = false;
    bool fits = true;
    // The only writer of the buffer. Past 79 characters it drops the character and clears fits, so
    // the loops below can run on without a bounds check of their own.
    auto emit = [&](char c) {
        if (put >= room) {
            fits = false;
            return;
        }
        work[put++] = c;
        lastBlank = c == ' ';
    };
    // The command word, with any blanks before it, is copied unchanged, so the caller's position
    // just after it stays right.
    for (int32_t i = 1; i < start; ++i) emit(text[static_cast<size_t>(i - 1)]);
    lastBlank = false;
    for (int32_t i = start; i <= length; ++i) {
        const char c = text[static_cast<size_t>(i - 1)];
        if (c == ' ' || c == '\t') {
            if (!lastBlank) emit(' ');
        } else if (c == '(' || c == ')') {
            // A blank goes in front only if none is there yet, and the one behind makes a
            // following blank be skipped. "COPY (A  B)" of 11 characters becomes "COPY ( A B ) "
            // of 13.
            if (!lastBlank) emit(' ');
            emit(c);
            emit(' ');
        } else {
            emit(c);
        }
    }
    // On overflow text and length are still as they were, as nothing is copied back before this
    // point.
    if (!fits) return false;
    text.assign(work.data(), put);
    if (text.size() < room) text.resize(room, ' ');
    length = static_cast<int16_t>(put);
    return true;
}

}  // namespace

// Scans with 1-based positions: s and e mark the first and last character of a word, p the place
// to go on from. The outer loop reads length anew on each pass, since NormalizeArguments may
// change it after the first word.
bool TokenizeCommand(std::string& text, int16_t& length)
{
    TokenCount = 0;
    bool valid = true;
    if (length < 0) length = 0;
    // The at lambda does not check its index, so a length beyond the text is cut here before it is
    // used.
    if (static_cast<size_t>(length) > text.size()) length = static_cast<int16_t>(text.size());
    int32_t p = 1;
    bool stopped = false;
    auto at = [&](int32_t i) { return text[static_cast<size_t>(i - 1)]; };
    while (p <= length && valid && !stopped) {
        while (p <= length && at(p) == ' ') ++p;
        const int32_t s = p;
        if (s > length) break;
        while (p <= length && at(p) != ' ') ++p;
        const int32_t e = p - 1;
        if (e - s + 1 > MaxCommandLength) {
            TokenCount = 1;
            valid = false;
            break;
        }
        if (TokenCount == 0) {
            // Both the count and word 1 must be set before the lookup, which reads them through
            // MatchKeyword.
            TokenCount = 1;
            StoreToken(1, text, s, e);
            // A local cursor, so the lookup leaves no trace but the codes. They start at -1 and
            // keep that value when the word is unknown or ambiguous.
            int16_t cursor = 1;
            int16_t code1 = -1;
            int16_t code2 = -1;
            const int16_t count = MatchKeywordPhrase(cursor, CommandClass, code1, code2);
            // The comment text is not split: it keeps its blanks and may have more than 14 words.
            // TokenCount stays 1 and SetCommentFromCommand takes the text from the line.
            // Abbreviations work too: "COMM" means COMMENT here, as COMMANDS is not in
            // CommandClass.
            if (count == 1 && (code1 == kwCOMMENT || code1 == kwESTCOMMENT)) {
                // The flag ends the loop with valid still true.
                stopped = true;
            } else if (count >= 1 && (code1 == kwID || code1 == kwESTID || code1 == kwWSNAME)) {
                // names and IDs are split as typed
            } else {
                // Everything else, an unknown first word included, is normalized, so "(A" arrives
                // as two words. After ID, ESTID or WSNAME it would stay one.
                valid = NormalizeArguments(text, length, p);
            }
        } else if (TokenCount < MaxCommandTokens) {
            ++TokenCount;
            StoreToken(TokenCount, text, s, e);
        } else {
            // A fifteenth word makes the line invalid; the fourteen before it stay stored.
            valid = false;
        }
    }
    return valid;
}

namespace {

// Entries whose names begin with the word's first character.
void LetterRange(char first, int32_t& lo, int32_t& hi)
{
    const char c = LowerLetter(first);
    // The test ends at y because the end of a range is read from the next letter, and z has none.
    // No name begins with z, so it shares entry 1, the "?", with all characters that are not
    // letters.
    if (c < 'a' || c > 'y') {
        lo = hi = 1;
        return;
    }
    const int letter = c - 'a';
    lo = FirstLetterIndex[static_cast<size_t>(letter)];
    const int32_t next = FirstLetterIndex[static_cast<size_t>(letter + 1)];
    // The range ends just before the next letter's first entry: w gives 156..169. The value 172
    // means that no names follow, so x gives 170..172, not 170..171. For k, lo is 84 and hi 83, an
    // empty range that the search loop skips.
    hi = next == KeywordCount ? KeywordCount : next - 1;
}

}  // namespace

// Counts the entries of the class that the word is a prefix of and accepts exactly one. A full
// name gets no preference: if a name were the beginning of another in the same class, typing it in
// full would be ambiguous.
int16_t MatchKeyword(int16_t& cursor, int16_t keywordClass)
{
    if (cursor < 1 || cursor > TokenCount) return 0;
    const std::string& word = CommandTokens[cursor];
    const int32_t n = WordLength(word);
    if (n == 0 || n > KeywordNameLength) return 0;
    int32_t lo = 0;
    int32_t hi = 0;
    LetterRange(word[0], lo, hi);
    int16_t found = 0;
    int32_t candidates = 0;
    for (int32_t e = lo; e <= hi; ++e) {
        const TKeywordEntry& entry = KeywordTable[static_cast<size_t>(e)];
        // The class is tested before counting, so names of other classes cannot make a word
        // ambiguous: "EX" as a command finds EXIT alone, since EXTRA belongs to class 1.
        if (!KeywordInClass(entry, keywordClass)) continue;
        if (WordIsPrefixOf(word, std::string_view(entry.Name, KeywordNameLength))) {
            ++candidates;
            found = static_cast<int16_t>(e);
        }
    }
    if (candidates == 1) {
        ++cursor;
        return found;
    }
    return candidates > 1 ? -1 : 0;
}

// "VERY HIGH" matches VERY in class 1, whose follower class 12 holds HIGH, and gives codes 137 and
// 70 with count 2.
int16_t MatchKeywordPhrase(int16_t& cursor, int16_t keywordClass, int16_t& code1, int16_t& code2)
{
    const int16_t first = MatchKeyword(cursor, keywordClass);
    if (first <= 0) return first;
    const TKeywordEntry& entry = KeywordTable[static_cast<size_t>(first)];
    code1 = entry.Code;
    if (entry.Follower == NoFollower) return 1;
    const int16_t second = MatchKeyword(cursor, entry.Follower);
    // When the second word fails, the result is 0 or -1, yet code1 is already set and the cursor
    // stands after the first word. A caller that wants to try another reading must restore the
    // cursor itself.
    if (second <= 0) return second;
    code2 = KeywordTable[static_cast<size_t>(second)].Code;
    return 2;
}

// Writes word 2 directly, without TokenizeCommand, and leaves word 1 as it is. Blanks must be
// replaced because a word is taken to end at its first blank.
void SetArgumentToken(std::string_view text)
{
    std::string& token = CommandTokens[2];
    token.assign(text);
    // A file name from the program's command line is one word, blanks and all.
    std::replace(token.begin(), token.end(), ' ', FileNameBlank);
    if (token.size() < static_cast<size_t>(MaxCommandLength)) token.push_back(' ');
    TokenCount = 2;
}

// Slots 0..18 are the named drivers in alphabetical order, 19..34 CD00 to CD95, and 35..43 USR1 to
// USR9. A code that is no cost driver gives 0, the slot of ACAP, so the caller has to know that
// the code is one.
int16_t CostDriverIndex(int16_t code)
{
    switch (code) {
    case kwACAP: return 0;
    case kwAEXP: return 1;
    case kwCPLX: return 2;
    case kwDATA: return 3;
    case kwLEXP: return 4;
    case kwMODP: return 5;
    case kwPCAP: return 6;
    case kwRELY: return 7;
    case kwRUSE: return 8;
    case kwSCED: return 9;
    case kwSECU: return 10;
    case kwSTOR: return 11;
    case kwTIME: return 12;
    case kwTOOL: return 13;
    case kwTURN: return 14;
    case kwVEXP: return 15;
    case kwVIRT: return 16;
    case kwVMVH: return 17;
    case kwVMVT: return 18;
    default: break;
    }
    // Relies on consecutive codes in table order, not on the digits of the name: CD90 follows
    // CD09, so with codes 21 and 11 for CD90 and CD00 its slot is 19 + 10 = 29.
    if (code >= kwCD00 && code <= kwCD95) return static_cast<int16_t>(19 + (code - kwCD00));
    if (code >= kwUSR1 && code <= kwUSR9) return static_cast<int16_t>(35 + (code - kwUSR1));
    return 0;
}

// ELOW and XLOW share one code, as do EHIGH and XHIGH, so one case serves both spellings. Unknown
// codes give 0, the same as ELOW, and so do the prefix codes of VERY and EXTRA; the result alone
// does not show an error.
int16_t RatingIndex(int16_t code)
{
    switch (code) {
    case kwELOW: return 0;  // also XLOW
    case kwVLOW: return 1;
    case kwLOW: return 2;
    case kwNOMINAL: return 3;
    case kwHIGH: return 4;
    case kwVHIGH: return 5;
    case kwEHIGH: return 6;  // also XHIGH
    default: return 0;
    }
}
