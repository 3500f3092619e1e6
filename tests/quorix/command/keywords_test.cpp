/*
 * Checks how a command line is cut into words and how those words are resolved to keyword entries,
 * codes and indexes. A line goes through StoreCommandText into the shared CommandText and
 * CommandLength, TokenizeCommand splits it into CommandTokens and TokenCount, and MatchKeyword or
 * MatchKeywordPhrase then reads the tokens from a cursor. These are globals, so a test must split
 * its line or place its token before it looks anything up. The table tests scan KeywordTable
 * directly, which gives the lookup tests an independent answer to compare with.
 */
#include "command/keywords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/checked.h"
#include "core/text.h"

namespace {

// The name field is a fixed width padded with blanks, so it is read by length and then trimmed.
std::string NameOf(const TKeywordEntry& e)
{
    return StripTrailingBlanks(std::string(e.Name, KeywordNameLength));
}

// Entry number of a keyword by its full name, searched without the lookup under test.
int EntryOf(const std::string& name)
{
    // Entries count from 1, which leaves 0 free to mean that no keyword has this name.
    for (int e = 1; e <= KeywordCount; ++e)
        if (NameOf(KeywordTable[e]) == name) return e;
    return 0;
}

// The name must be in the table: for an unknown one EntryOf gives 0, and the code would be read
// from entry 0, outside the range of keywords.
int CodeOf(const std::string& name) { return KeywordTable[EntryOf(name)].Code; }

std::string Upper(std::string s)
{
    // toupper is undefined for negative values other than EOF, so a char that may be signed goes
    // through unsigned char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool Split(const std::string& line)
{
    // The line must be stored first, because the tokenizer is handed the shared buffer and its
    // length, not the line itself.
    StoreCommandText(line);
    return TokenizeCommand(CommandText, CommandLength);
}

std::vector<std::string> Words()
{
    std::vector<std::string> w;
    // Tokens count from 1 and normally end in one blank, which is cut here so that the expected
    // words can be written plainly.
    for (int i = 1; i <= TokenCount; ++i) w.push_back(StripTrailingBlanks(CommandTokens[i]));
    return w;
}

// The word alone on a line, looked up at cursor 1.
int16_t Lookup(const std::string& word, int16_t keywordClass)
{
    // The token is written directly, without splitting, so the result depends on MatchKeyword
    // alone. The added blank is the end mark that a split word would carry.
    CommandTokens[1] = word + " ";
    TokenCount = 1;
    // A match advances the cursor, so each lookup starts with a fresh one and drops it afterwards.
    int16_t cursor = 1;
    return MatchKeyword(cursor, keywordClass);
}

class KeywordsTest : public ::testing::Test {
protected:
    void SetUp() override { InitKeywordTable(); }
};

// ---------------------------------------------------------------------------
// The table itself

TEST_F(KeywordsTest, TableHoldsTheLanguagesWordsWithTheirClassesAndCodes)
{
    // A set and a map gather what a single entry cannot show: insert reports a repeated name, and
    // perClass counts the members of each class.
    std::set<std::string> names;
    std::map<int, int> perClass;
    for (int e = 1; e <= KeywordCount; ++e) {
        const TKeywordEntry& k = KeywordTable[e];
        const std::string n = NameOf(k);
        ASSERT_FALSE(n.empty()) << "entry " << e;
        EXPECT_EQ(n, Upper(n)) << "names are stored in upper case";
        EXPECT_EQ(n.find(' '), std::string::npos);
        EXPECT_TRUE(names.insert(n).second) << n << " twice";
        EXPECT_LE(k.Code, MaxKeywordCode);
        EXPECT_TRUE(k.Follower == NoFollower || k.Follower == PrefixFollowerClass) << n;
        // Classes is a 16-bit mask, so all 16 possible class numbers are tried. A class gets a map
        // entry only when a word belongs to it, which is why count can later show that 11 and 13
        // are empty.
        for (int c = 0; c < 16; ++c)
            if (KeywordInClass(k, static_cast<int16_t>(c))) ++perClass[c];
    }
    EXPECT_EQ(names.size(), 172u);
    EXPECT_EQ(NameOf(KeywordTable[1]), "?");
    EXPECT_EQ(perClass[CommandClass], 147);
    EXPECT_EQ(perClass[HelpTopicClass], 153);
    EXPECT_EQ(perClass[CostDriverClass], 28);
    EXPECT_EQ(perClass.count(11), 0u);
    EXPECT_EQ(perClass.count(13), 0u);
}

// A keyword that began another of its own class could not be typed without being ambiguous, since
// lookup accepts prefixes.
TEST_F(KeywordsTest, NoKeywordBeginsAnotherKeywordOfAClassItShares)
{
    for (int a = 1; a <= KeywordCount; ++a)
        for (int b = 1; b <= KeywordCount; ++b) {
            // Words without a common class never compete. X begins XLOW, but X is in class 1 and
            // XLOW in class 2, so their masks 2 and 4 have no common bit and the pair is skipped.
            if (a == b || (KeywordTable[a].Classes & KeywordTable[b].Classes) == 0) continue;
            const std::string na = NameOf(KeywordTable[a]);
            const std::string nb = NameOf(KeywordTable[b]);
            EXPECT_NE(nb.rfind(na, 0), 0u) << na << " begins " << nb;
        }
}

TEST_F(KeywordsTest, EveryCodeIsUsedAndSynonymsShareOne)
{
    std::set<int> codes;
    for (int e = 1; e <= KeywordCount; ++e) codes.insert(KeywordTable[e].Code);
    // Codes run from 0, hence the added 1. The 12 synonym groups below hold 13 names beyond one
    // per code, so 172 names leave 159 codes, 0 to 158. With the upper limit checked in the table
    // test, this count rules out gaps.
    EXPECT_EQ(codes.size(), static_cast<size_t>(MaxKeywordCode + 1));

    const std::vector<std::vector<std::string>> synonyms = {
        {"?", "HELP"},         {"COMPARISON", "ESTCOMPARE"}, {"CTCOST", "CUTCOST"},
        {"DBLOAD", "PARAMETER"}, {"DETAILS", "RESULTS"},     {"DSI", "EDSI"},
        {"EHIGH", "XHIGH"},    {"ELOW", "XLOW"},             {"ESTLOAD", "LOAD"},
        {"EXIT", "QUIT"},      {"EXTRA", "X"},               {"SHOW", "STRUCTURE", "SUMMARY"}};
    // Inverting the table lets a whole group be compared at once, so an extra word on a shared
    // code fails as surely as a missing one.
    std::map<int, std::set<std::string>> byCode;
    for (int e = 1; e <= KeywordCount; ++e) byCode[KeywordTable[e].Code].insert(NameOf(KeywordTable[e]));
    for (const auto& group : synonyms)
        EXPECT_EQ(byCode[CodeOf(group[0])], std::set<std::string>(group.begin(), group.end())) << group[0];
    // Counting the codes with several words catches a shared code that belongs to none of the
    // listed groups.
    size_t shared = 0;
    for (const auto& [code, words] : byCode)
        if (words.size() > 1) ++shared;
    EXPECT_EQ(shared, synonyms.size()) << "no other words share a code";
}

TEST_F(KeywordsTest, ClassesFollowersAndCodesOfSampleWords)
{
    // Classes are listed as bit numbers. A follower names the class the next word must come from:
    // VERY has 12, a class of HIGH and LOW, while 14 means that no follower is wanted.
    struct Row {
        const char* name;
        std::vector<int> classes;
        int follower;
        int code;
    };
    const std::vector<Row> rows = {
        {"?", {3, 7}, 14, 69},          {"ACAP", {0, 3, 7}, 14, 0},     {"ACTIVITY", {3, 7, 8}, 14, 1},
        {"AUTOMATIC", {4}, 14, 8},      {"CM", {3, 7, 9}, 14, 30},      {"COMMANDS", {7}, 14, 31},
        {"COMPARISON", {8}, 14, 33},    {"CUTCOST", {3, 7, 10}, 14, 40}, {"EXTRA", {1}, 12, 63},
        {"VERY", {1}, 12, 137},         {"X", {1}, 12, 63},             {"HIGH", {2, 12}, 14, 70},
        {"LOW", {2, 12}, 14, 79},       {"NOMINAL", {2}, 14, 90},       {"OFF", {5}, 14, 92},
        {"SEMIDETACHED", {6}, 14, 115}, {"USR9", {0, 3, 7}, 14, 136},   {"WSAPM", {3, 7}, 14, 158},
        {"PROFILE", {3, 7}, 14, 145},   {"CD95", {3, 7, 8}, 14, 26},    {"XLOW", {2}, 14, 52},
    };
    for (const Row& r : rows) {
        const int e = EntryOf(r.name);
        // A name missing from the table gives 0, and the checks below would then read entry 0, so
        // the test stops here.
        ASSERT_GT(e, 0) << r.name;
        uint16_t bits = 0;
        // For ACAP the classes 0, 3 and 7 give 1 + 8 + 128 = 137.
        for (int c : r.classes) bits = static_cast<uint16_t>(bits | (1u << c));
        EXPECT_EQ(KeywordTable[e].Classes, bits) << r.name;
        EXPECT_EQ(KeywordTable[e].Follower, r.follower) << r.name;
        EXPECT_EQ(KeywordTable[e].Code, r.code) << r.name;
    }
}

TEST_F(KeywordsTest, FirstLetterIndexPointsAtEachLettersFirstName)
{
    // A letter without names takes the start of the next letter that has some: J and K both hold
    // 84, where L begins. Y and Z have no later names and hold 172, the last entry.
    const std::array<uint8_t, 26> expected = {2,  11, 12, 43, 54,  71,  72,  76,  78,  84,  84,  84,  87,
                                              95, 98, 101, 110, 111, 120, 135, 139, 149, 156, 170, 172, 172};
    EXPECT_EQ(FirstLetterIndex, expected);
    // Every name sits in the range of its initial letter.
    for (int e = 2; e <= KeywordCount; ++e) {
        // The loop starts at 2 because entry 1 is "?", which has no letter to index.
        const int letter = std::tolower(static_cast<unsigned char>(KeywordTable[e].Name[0])) - 'a';
        ASSERT_GE(letter, 0);
        EXPECT_GE(e, FirstLetterIndex[letter]) << NameOf(KeywordTable[e]);
        // The upper limit is not checked when the next letter holds KeywordCount. X starts at 170
        // and its three names fill 170 to 172, while Y also holds 172, so a strict comparison
        // would reject the last X name.
        if (letter < 25 && FirstLetterIndex[letter + 1] != KeywordCount) {
            EXPECT_LT(e, FirstLetterIndex[letter + 1]) << NameOf(KeywordTable[e]);
        }
    }
}

// ---------------------------------------------------------------------------
// Looking words up

// Every word of every class, at every prefix length and in both cases,
// against a plain scan of the whole table.
TEST_F(KeywordsTest, EveryWordMatchesByItsUniquePrefixesInEachOfItsClasses)
{
    for (int16_t cls = 0; cls <= 12; ++cls) {
        for (int e = 1; e <= KeywordCount; ++e) {
            if (!KeywordInClass(KeywordTable[e], cls)) continue;
            const std::string name = NameOf(KeywordTable[e]);
            for (size_t len = 1; len <= name.size(); ++len) {
                const std::string prefix = name.substr(0, len);
                // The expected answer comes from a scan of the whole table, which uses neither the
                // first-letter index nor the matching code.
                std::vector<int> hits;
                for (int o = 1; o <= KeywordCount; ++o)
                    if (KeywordInClass(KeywordTable[o], cls) && NameOf(KeywordTable[o]).rfind(prefix, 0) == 0)
                        hits.push_back(o);
                // The list is never empty, because the prefix was cut from a member of this class.
                // So the choice is between one hit and an ambiguous -1, and a result of 0 is never
                // expected here.
                const int expected = hits.size() == 1 ? hits[0] : -1;
                std::string lower = prefix;
                for (char& c : lower) c = LowerLetter(c);
                EXPECT_EQ(Lookup(prefix, cls), expected) << prefix << " in class " << cls;
                EXPECT_EQ(Lookup(lower, cls), expected) << lower << " in class " << cls;
            }
            // This relies on no keyword beginning another of its class, as tested above.
            EXPECT_EQ(Lookup(name, cls), e) << "a full keyword is always unique: " << name;
        }
    }
}

TEST_F(KeywordsTest, CommandWordsMatchRefuseOrAreAmbiguous)
{
    struct Row {
        const char* word;
        int16_t cls;
        const char* match;  // "" none, "*" ambiguous
    };
    // The same word can differ by class: "comm" finds COMMENT as a command but is ambiguous as a
    // help topic, where COMMANDS competes. "x" finds X as a rating prefix, but as a rating word it
    // fits both XHIGH and XLOW. Extra letters after a full keyword, as in "gotox", give no match.
    const std::vector<Row> rows = {
        {"go", CommandClass, "GOTO"},
        {"g", CommandClass, "*"},
        {"estc", CommandClass, "*"},
        {"estcr", CommandClass, "ESTCREATE"},
        {"comm", CommandClass, "COMMENT"},
        {"comm", HelpTopicClass, "*"},
        {"subcomp", CommandClass, "SUBCOMPONENT"},
        {"Goto", CommandClass, "GOTO"},
        {"GOTO", CommandClass, "GOTO"},
        {"goto", CommandClass, "GOTO"},
        {"?", CommandClass, "?"},
        {"?", ReportClass, ""},
        {"1abc", CommandClass, ""},
        {"z", CommandClass, ""},
        {"y", CommandClass, ""},
        {"yes", HelpTopicClass, ""},
        {"MNUNDERSTAND", CommandClass, "MNUNDERSTAND"},
        {"MNUNDERSTANDS", CommandClass, ""},
        {"acapx", CommandClass, ""},
        {"gotox", CommandClass, ""},
        {"o", SwitchValueClass, "*"},
        {"on", SwitchValueClass, "ON"},
        {"of", SwitchValueClass, "OFF"},
        {"comparison", CommandClass, ""},
        {"comparison", ReportClass, "COMPARISON"},
        {"commands", CommandClass, ""},
        {"x", RatingPrefixClass, "X"},
        {"x", RatingWordClass, "*"},
        {"xh", RatingWordClass, "XHIGH"},
        {"h", PrefixFollowerClass, "HIGH"},
        {"n", RatingWordClass, "NOMINAL"},
        {"e", DevelopmentModeClass, "EMBEDDED"},
        {"a", SwitchNameClass, "AUTOMATIC"},
        {"wsd", CommandClass, "*"},
        {"wsdi", CommandClass, "WSDISTRIB"},
        {"\tgoto", CommandClass, ""},
    };
    for (const Row& r : rows) {
        const int16_t got = Lookup(r.word, r.cls);
        const std::string m = r.match;
        // Lookup has three outcomes: 0 for no match, -1 for several, and otherwise the entry
        // number.
        if (m.empty())
            EXPECT_EQ(got, 0) << r.word;
        else if (m == "*")
            EXPECT_EQ(got, -1) << r.word;
        else
            EXPECT_EQ(got, EntryOf(m)) << r.word;
    }
    // "?" has an entry of its own but shares its code with HELP, so code that switches on codes
    // needs one case for both.
    EXPECT_EQ(KeywordTable[Lookup("?", CommandClass)].Code, kwHELP);
}

TEST_F(KeywordsTest, CursorMovesOnlyOnAUniqueMatch)
{
    ASSERT_TRUE(Split("set automatic o"));
    // Word 1 is "set", so the cursor starts at the argument. AUTOMATIC moves it to 3; there "o" is
    // ambiguous between ON and OFF and then unknown as a command, and neither result moves it.
    int16_t cursor = 2;
    EXPECT_EQ(MatchKeyword(cursor, SwitchNameClass), EntryOf("AUTOMATIC"));
    EXPECT_EQ(cursor, 3);
    EXPECT_EQ(MatchKeyword(cursor, SwitchValueClass), -1);
    EXPECT_EQ(cursor, 3);
    EXPECT_EQ(MatchKeyword(cursor, CommandClass), 0);
    EXPECT_EQ(cursor, 3);
    // A cursor beyond TokenCount gives the same 0 as an unknown word, so the result alone does not
    // tell a missing word from a wrong one.
    cursor = 4;  // past the last word
    EXPECT_EQ(MatchKeyword(cursor, CommandClass), 0);
    EXPECT_EQ(cursor, 4);
}

TEST_F(KeywordsTest, PhrasesOfARatingPrefixAndItsFollower)
{
    struct Row {
        const char* line;
        int16_t cls;
        int16_t count;
        int16_t code1;
        int16_t code2;
        int16_t cursorAfter;
    };
    // 999 lies above the highest keyword code, so a code that still holds it was not written.
    const int16_t kept = 999;
    // A count of 0 does not mean that nothing happened. For "acap VERY" the prefix is accepted, so
    // code1 is set and the cursor moves from 2 to 3, yet the phrase fails for want of HIGH or LOW.
    // For "acap HIGH" in the prefix class, the first word already fails and both stay as they
    // were.
    const std::vector<Row> rows = {
        {"acap VERY HIGH", RatingPrefixClass, 2, kwVERY, kwHIGH, 4},
        {"acap X LOW", RatingPrefixClass, 2, kwX, kwLOW, 4},
        {"acap extra h", RatingPrefixClass, 2, kwEXTRA, kwHIGH, 4},
        {"acap very l", RatingPrefixClass, 2, kwVERY, kwLOW, 4},
        {"acap VERY", RatingPrefixClass, 0, kwVERY, kept, 3},
        {"acap VERY NOMINAL", RatingPrefixClass, 0, kwVERY, kept, 3},
        {"acap very hi x", RatingPrefixClass, 2, kwVERY, kwHIGH, 4},
        {"acap HIGH", RatingPrefixClass, 0, kept, kept, 2},
        {"acap HIGH", RatingWordClass, 1, kwHIGH, kept, 3},
        {"acap v", RatingWordClass, -1, kept, kept, 2},
        {"acap vh", RatingWordClass, 1, kwVHIGH, kept, 3},
        {"acap e", RatingWordClass, -1, kept, kept, 2},
        {"mode sem", DevelopmentModeClass, 1, kwSEMIDETACHED, kept, 3},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(Split(r.line)) << r.line;
        // Word 1 is the driver or mode keyword, so the phrase starts at word 2.
        int16_t cursor = 2;
        int16_t code1 = kept;
        int16_t code2 = kept;
        EXPECT_EQ(MatchKeywordPhrase(cursor, r.cls, code1, code2), r.count) << r.line;
        EXPECT_EQ(code1, r.code1) << r.line;
        EXPECT_EQ(code2, r.code2) << r.line;
        EXPECT_EQ(cursor, r.cursorAfter) << r.line;
    }
}

// ---------------------------------------------------------------------------
// Splitting lines

TEST_F(KeywordsTest, LinesSplitIntoWords)
{
    struct Row {
        const char* line;
        bool valid;
        std::vector<std::string> words;
    };
    // The first word decides how the rest is split. ACAP and GOTO make each parenthesis a word of
    // its own, ID, estid and wsname keep it inside the argument, and comment commands yield no
    // further words. Inside the first word neither a parenthesis nor a tab separates, while a
    // later tab acts as a blank.
    const std::vector<Row> rows = {
        {"ACAP 1.2(1.1)", true, {"ACAP", "1.2", "(", "1.1", ")"}},
        {"ID a(b", true, {"ID", "a(b"}},
        {"estid  x(  y", true, {"estid", "x(", "y"}},
        {"wsname a(b) c", true, {"wsname", "a(b)", "c"}},
        {"GOTO a(b", true, {"GOTO", "a", "(", "b"}},
        {"GOTO\t.c", true, {"GOTO\t.c"}},
        {"GOTO .c\tx", true, {"GOTO", ".c", "x"}},
        {"x(y z", true, {"x(y", "z"}},
        {"   goto    .c   ", true, {"goto", ".c"}},
        {"acap ((high))", true, {"acap", "(", "(", "high", ")", ")"}},
        {"", true, {}},
        {"      ", true, {}},
        {"a 2 3 4 5 6 7 8 9 10 11 12 13 14", true, {"a", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"}},
        {"comm  two  blanks (kept)", true, {"comm"}},
        {"ESTCOMMENT a  (b)", true, {"ESTCOMMENT"}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Split(r.line), r.valid) << r.line;
        EXPECT_EQ(Words(), r.words) << r.line;
        for (int i = 1; i <= TokenCount; ++i) {
            const std::string& t = CommandTokens[i];
            EXPECT_EQ(t.back(), ' ') << "one trailing blank: " << r.line;
            // The index holds because a token has at least one character before its blank.
            EXPECT_NE(t[t.size() - 2], ' ') << "only one: " << r.line;
        }
    }
}

TEST_F(KeywordsTest, ArgumentsAreNormalisedInTheLineItself)
{
    ASSERT_TRUE(Split("ACAP 1.2(1.1)"));
    // The 13 characters typed grow by two blanks for each of the two parentheses, and 13 + 4 = 17.
    // The closing one also keeps a blank after it at the end of the line.
    EXPECT_EQ(CommandLength, 17);
    EXPECT_EQ(CommandText.substr(0, 17), "ACAP 1.2 ( 1.1 ) ");

    ASSERT_TRUE(Split("goto \t.c  \t x"));
    // Tabs become blanks and each run shrinks to one, so what follows the command can be read from
    // the line with single blanks.
    EXPECT_EQ(CommandText.substr(0, static_cast<size_t>(CommandLength)), "goto .c x");

    // A comment keeps its line as typed.
    const std::string comment = "COMMENT  two  blanks (kept)";
    ASSERT_TRUE(Split(comment));
    // The comment text is not a token; it can only be taken from the stored line, so its blanks
    // must survive splitting.
    EXPECT_EQ(TokenCount, 1);
    EXPECT_EQ(CommandLength, static_cast<int16_t>(comment.size()));
    EXPECT_EQ(CommandText.substr(0, comment.size()), comment);

    // Names and IDs are split but not rewritten.
    ASSERT_TRUE(Split("ID  a(b"));
    EXPECT_EQ(CommandText.substr(0, 7), "ID  a(b");
    // The buffer keeps its full 79 characters, 78 for the line and one closing blank, whatever the
    // length of the command.
    EXPECT_EQ(CommandText.size(), 79u);
}

TEST_F(KeywordsTest, LinesThatCannotBeACommand)
{
    // A fifteenth word.
    EXPECT_FALSE(Split("a 2 3 4 5 6 7 8 9 10 11 12 13 14 15"));
    // The first 14 words remain in place after the refusal, so TokenCount alone does not show that
    // the line failed.
    EXPECT_EQ(TokenCount, 14);

    // Parentheses that widen the line beyond the buffer.
    std::string parens = "GOTO ";
    while (parens.size() + 2 <= 78) parens += "()";
    // The loop stops at 77 characters with 72 parentheses. One blank for each already brings them
    // to 144 characters, far beyond the 79 of the buffer.
    EXPECT_FALSE(Split(parens));
    EXPECT_EQ(CommandText.substr(0, parens.size()), parens) << "the text is left unchanged";

    // Cut to 78 characters and then widened to 80.
    EXPECT_FALSE(Split("GOTO " + std::string(72, 'a') + "()"));
    // Widened to 78 and to exactly 79 characters still fits.
    std::string exact = "GOTO " + std::string(70, 'a') + "(";  // 5 + 70 + " ( " = 78 characters
    EXPECT_TRUE(Split(exact));
    EXPECT_EQ(CommandLength, 78);
    std::string full = "GOTO " + std::string(71, 'a') + "(";  // 5 + 71 + 3 = 79
    EXPECT_TRUE(Split(full));
    // The widened line may fill the buffer completely, including the place that the cut at 78
    // normally leaves for the closing blank.
    EXPECT_EQ(CommandLength, 79);
    EXPECT_EQ(Words(), (std::vector<std::string>{"GOTO", std::string(71, 'a'), "("}));
}

TEST_F(KeywordsTest, LongLinesAreCutAndLongWordsCarryNoBlank)
{
    const std::string word78(78, 'q');
    ASSERT_TRUE(Split(word78 + "tail that is ignored"));
    // The text beyond 78 characters is dropped without an error, and splitting still succeeds.
    EXPECT_EQ(CommandLength, 78);
    ASSERT_EQ(TokenCount, 1);
    // Code that reads a token must therefore also stop at its end and not rely on finding a blank.
    EXPECT_EQ(CommandTokens[1], word78) << "a word of 78 characters carries no blank";
    EXPECT_EQ(CommandText[78], ' ');

    const std::string word77(77, 'q');
    ASSERT_TRUE(Split(word77));
    // One character less leaves room for the blank again, which fixes the limit between 77 and 78.
    EXPECT_EQ(CommandTokens[1], word77 + " ");

    EXPECT_EQ(StoreCommandText(std::string(100, 'x')), 78);
    EXPECT_EQ(CommandText, std::string(78, 'x') + " ");
    // The result is the length of the text as stored, 7 here, while the buffer is padded with 72
    // blanks to 79.
    EXPECT_EQ(StoreCommandText("goto .c"), 7);
    EXPECT_EQ(CommandText, "goto .c" + std::string(72, ' '));
}

TEST_F(KeywordsTest, TokensOutsideTheirRangeAreARangeFault)
{
    // Only 1 to 14 are valid, so both neighbours of that range are tried, and then the last valid
    // index.
    EXPECT_THROW(CommandTokens[0], QuorixError);
    EXPECT_THROW(CommandTokens[15], QuorixError);
    EXPECT_NO_THROW(CommandTokens[14]);
}

TEST_F(KeywordsTest, ArgumentTokenIsWordTwo)
{
    SetArgumentToken("/home/me/My Projects/plan.qes");
    EXPECT_EQ(TokenCount, 2);
    // A blank would end the word, so those inside the path are held as \x7f. NativeFileName turns
    // them back and drops the closing blank.
    EXPECT_EQ(CommandTokens[2], "/home/me/My\x7fProjects/plan.qes ");
    EXPECT_EQ(NativeFileName(CommandTokens[2]), "/home/me/My Projects/plan.qes");
}

// ---------------------------------------------------------------------------
// Names and small word helpers

TEST_F(KeywordsTest, ValidNames)
{
    // A name starts with a letter and has at most 12 characters: the row ending in l has 12 and
    // passes, the one ending in m has 13 and fails. A blank may stand inside but not in front, and
    // a tab is refused even inside.
    const std::vector<std::pair<const char*, bool>> rows = {
        {"a", true},           {"Est-1.b_2", true},    {"1abc", false},        {"_x", false},
        {"abcdefghijklm", false}, {"abcdefghijkl", true}, {"ab cd", true},        {"", false},
        {" ab", false},        {"a$b", false},          {"Z9", true},           {"a\tb", false},
        {"-a", false},         {"a/b", false},
    };
    for (const auto& [text, ok] : rows) EXPECT_EQ(IsValidName(text), ok) << '"' << text << '"';
}

TEST_F(KeywordsTest, WordHelpers)
{
    // The length runs to the first blank or to the end of the text, so a leading blank gives 0.
    EXPECT_EQ(WordLength("abc def"), 3);
    EXPECT_EQ(WordLength("abc"), 3);
    EXPECT_EQ(WordLength(" abc"), 0);
    EXPECT_EQ(LowerLetter('Q'), 'q');
    EXPECT_EQ(LowerLetter('q'), 'q');
    EXPECT_EQ(LowerLetter('_'), '_');
    // A byte outside ASCII must come back unchanged, whatever the sign of char.
    EXPECT_EQ(LowerLetter('\xc4'), '\xc4');
    // Only the first argument's part before its blank is compared, here "GoT", and case is
    // ignored.
    EXPECT_TRUE(WordIsPrefixOf("GoT tail", "gotoxyz"));
    // An empty word is a prefix of anything, so a match says nothing unless the word has a length.
    EXPECT_TRUE(WordIsPrefixOf("", "anything"));
    EXPECT_TRUE(WordIsPrefixOf(" ", "anything"));
    EXPECT_FALSE(WordIsPrefixOf("gox", "goto"));
    EXPECT_FALSE(WordIsPrefixOf("gotoo", "goto"));
}

TEST_F(KeywordsTest, SameNameComparesUpToTheFirstBlank)
{
    // Names are blank-padded to 12 characters. Text after the first blank is ignored, so "EST1 xx"
    // equals "est1 yy", while a name of 12 letters has no blank and must be compared over its full
    // width.
    const std::vector<std::tuple<const char*, const char*, bool>> rows = {
        {"EST1        ", "est1        ", true},
        {"EST1 xx     ", "est1 yy     ", true},
        {"EST1        ", "EST12       ", false},
        {"abcdefghijkl", "ABCDEFGHIJKL", true},
        {"abcdefghijkl", "abcdefghijkm", false},
        {"            ", "            ", true},
        {"a           ", "b           ", false},
    };
    for (const auto& [a, b, same] : rows) EXPECT_EQ(SameName(a, b), same) << a << "|" << b;
}

// ---------------------------------------------------------------------------
// Keyword codes to indexes

TEST_F(KeywordsTest, CostDriverSlots)
{
    // Slot 0 belongs to ACAP but is also the answer for GOTO and other words that are not drivers,
    // so a caller must know that it has a driver before it uses the slot.
    const std::vector<std::pair<const char*, int16_t>> rows = {
        {"ACAP", 0}, {"AEXP", 1}, {"CPLX", 2}, {"DATA", 3}, {"LEXP", 4}, {"MODP", 5}, {"PCAP", 6},
        {"RELY", 7}, {"RUSE", 8}, {"SCED", 9}, {"SECU", 10}, {"STOR", 11}, {"TIME", 12}, {"TOOL", 13},
        {"TURN", 14}, {"VEXP", 15}, {"VIRT", 16}, {"VMVH", 17}, {"VMVT", 18}, {"CD00", 19}, {"CD05", 24},
        {"CD09", 28}, {"CD90", 29}, {"CD95", 34}, {"USR1", 35}, {"USR5", 39}, {"USR9", 43},
        {"GOTO", 0}, {"ACTIVITY", 0}, {"WSAPM", 0},
    };
    std::set<int16_t> slots;
    for (const auto& [name, slot] : rows) {
        EXPECT_EQ(CostDriverIndex(static_cast<int16_t>(CodeOf(name))), slot) << name;
    }
    for (int e = 1; e <= KeywordCount; ++e) {
        const TKeywordEntry& k = KeywordTable[e];
        // The CD keywords are outside CostDriverClass and have to be picked by name. CDS begins
        // the same way but has no slot, so it is excluded below.
        const bool driver = KeywordInClass(k, CostDriverClass) || NameOf(k).rfind("CD", 0) == 0;
        if (driver && NameOf(k) != "CDS") slots.insert(CostDriverIndex(k.Code));
    }
    // Slots 0 to 18 are the named drivers, 19 to 34 the 16 CD keywords and 35 to 43 the nine USR
    // ones, together 44. A repeated slot would make the set smaller.
    EXPECT_EQ(slots.size(), 44u) << "every slot has its own keyword";
    EXPECT_EQ(CostDriverIndex(-1), 0);
    EXPECT_EQ(CostDriverIndex(500), 0);
}

TEST_F(KeywordsTest, RatingNumbers)
{
    // 0 is both the lowest rating and the answer for a word that is no rating, such as VERY on its
    // own. Synonyms like ELOW and XLOW agree because they share a code.
    const std::vector<std::pair<const char*, int16_t>> rows = {
        {"ELOW", 0}, {"XLOW", 0}, {"VLOW", 1}, {"LOW", 2}, {"NOMINAL", 3}, {"HIGH", 4},
        {"VHIGH", 5}, {"EHIGH", 6}, {"XHIGH", 6}, {"GOTO", 0}, {"VERY", 0},
    };
    for (const auto& [name, rating] : rows)
        EXPECT_EQ(RatingIndex(static_cast<int16_t>(CodeOf(name))), rating) << name;
}

TEST_F(KeywordsTest, KeywordNames)
{
    EXPECT_EQ(KeywordName(EntryOf("MNUNDERSTAND")), "MNUNDERSTAND");
    EXPECT_EQ(KeywordName(1), "?");
    // The table ends at 172, so this is the first number beyond it.
    EXPECT_THROW(KeywordName(173), QuorixError);
}

}  // namespace
