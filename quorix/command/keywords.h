// The command language: its keyword table, the current command line and its
// words, and the lookup of words by unique prefix.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// Keyword codes 0..158; synonyms share a code ("?" is kwHELP).
enum KeywordCode : int16_t {
    kwACAP = 0,
    kwACTIVITY = 1,
    kwADSI = 2,
    kwAEXP = 3,
    kwAMCF = 4,
    kwAPM = 5,
    kwARCHIVE = 6,
    kwASSESSMENT = 7,
    kwAUTOMATIC = 8,
    kwBRAK = 9,
    kwCALCMODEL = 10,
    kwCD00 = 11,
    kwCD01 = 12,
    kwCD02 = 13,
    kwCD03 = 14,
    kwCD04 = 15,
    kwCD05 = 16,
    kwCD06 = 17,
    kwCD07 = 18,
    kwCD08 = 19,
    kwCD09 = 20,
    kwCD90 = 21,
    kwCD91 = 22,
    kwCD92 = 23,
    kwCD93 = 24,
    kwCD94 = 25,
    kwCD95 = 26,
    kwCDS = 27,
    kwMILESTONES = 28,
    kwCLEF = 29,
    kwCM = 30,
    kwCOMMANDS = 31,
    kwCOMMENT = 32,
    kwCOMPARISON = 33,
    kwESTCOMPARE = 33,
    kwCOMPONENT = 34,
    kwCOPY = 35,
    kwCOST = 36,
    kwCBREAKAGE = 37,
    kwCPI = 38,
    kwCPLX = 39,
    kwCTCOST = 40,
    kwCUTCOST = 40,
    kwDATA = 41,
    kwDBDELETE = 42,
    kwDBLOAD = 43,
    kwPARAMETER = 43,
    kwDBSELECT = 44,
    kwDDCOST = 45,
    kwDELETE = 46,
    kwDISPLAY = 47,
    kwDM = 48,
    kwDRIVERS = 49,
    kwDSI = 50,
    kwEDSI = 50,
    kwEHIGH = 51,
    kwXHIGH = 51,
    kwELOW = 52,
    kwXLOW = 52,
    kwEBREAKAGE = 53,
    kwEMBEDDED = 54,
    kwESTCOMMENT = 55,
    kwESTCOPY = 56,
    kwESTCREATE = 57,
    kwESTDELETE = 58,
    kwESTID = 59,
    kwESTIMATE = 60,
    kwESTNAME = 61,
    kwESTSELECT = 62,
    kwEXTRA = 63,
    kwX = 63,
    kwFLEX = 64,
    kwGOTO = 65,
    kwGCOST = 66,
    kwGSTAFF = 67,
    kwGMILESTONES = 68,
    kwHELP = 69,
    kwHIGH = 70,
    kwID = 71,
    kwIM = 72,
    kwINCREMENT = 73,
    kwINCDETAILS = 74,
    kwINCSUMMARY = 75,
    kwITCOST = 76,
    kwLEXP = 77,
    kwESTLOAD = 78,
    kwLOAD = 78,
    kwLOW = 79,
    kwMNCOST = 80,
    kwMODE = 81,
    kwMODP = 82,
    kwMOVE = 83,
    kwMNAPM = 84,
    kwMNUNDERSTAND = 85,
    kwMNUNFAMILIAR = 86,
    kwRENAME = 87,
    kwNAMES = 88,
    kwNDSI = 89,
    kwNOMINAL = 90,
    kwON = 91,
    kwOFF = 92,
    kwORGANIC = 93,
    kwPACT = 94,
    kwPCAP = 95,
    kwPDCOST = 96,
    kwPHASES = 97,
    kwPMAT = 98,
    kwPREC = 99,
    kwPRINT = 100,
    kwEXIT = 101,
    kwQUIT = 101,
    kwREAD = 102,
    kwREDRAW = 103,
    kwRELY = 104,
    kwREPORTS = 105,
    kwRESL = 106,
    kwDETAILS = 107,
    kwRESULTS = 107,
    kwRQCOST = 108,
    kwRUSE = 109,
    kwSAMPLE = 110,
    kwSAVE = 111,
    kwSCED = 112,
    kwSCHEDULE = 113,
    kwSECU = 114,
    kwSEMIDETACHED = 115,
    kwSET = 116,
    kwSIZING = 117,
    kwSTAFF = 118,
    kwSTOR = 119,
    kwSUBCOMPONENT = 120,
    kwSHOW = 121,
    kwSTRUCTURE = 121,
    kwSUMMARY = 121,
    kwSWUNDERSTAND = 122,
    kwTEAM = 123,
    kwTIME = 124,
    kwTOOL = 125,
    kwTURN = 126,
    kwUNFAMILIAR = 127,
    kwUSR1 = 128,
    kwUSR2 = 129,
    kwUSR3 = 130,
    kwUSR4 = 131,
    kwUSR5 = 132,
    kwUSR6 = 133,
    kwUSR7 = 134,
    kwUSR8 = 135,
    kwUSR9 = 136,
    kwVERY = 137,
    kwVEXP = 138,
    kwVIRT = 139,
    kwVHIGH = 140,
    kwVLOW = 141,
    kwVMVH = 142,
    kwVMVT = 143,
    kwWRITE = 144,
    kwPROFILE = 145,
    kwWSBREAKAGE = 146,
    kwWSFP = 147,
    kwWSMILESTONE = 148,
    kwWSDELAY = 149,
    kwWSSTARTPOINT = 150,
    kwWSPCAF = 151,
    kwWSCA = 152,
    kwWSDSIPFP = 153,
    kwWSLANGUAGE = 154,
    kwWSNAME = 155,
    kwWSCOST = 156,
    kwWSDISTRIB = 157,
    kwWSAPM = 158,
};

inline constexpr int16_t KeywordCount = 172;
inline constexpr int16_t MaxKeywordCode = 158;
inline constexpr int32_t KeywordNameLength = 12;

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

// The first word of the text is an acceptable estimate, component or model name.
bool IsValidName(std::string_view text);
// Characters before the first blank (the whole length when there is none).
int32_t WordLength(std::string_view text);
char LowerLetter(char c);
// The word's first WordLength characters equal the text's, without regard to case.
bool WordIsPrefixOf(std::string_view word, std::string_view text);
// Two 12-character blank-padded name fields, without regard to case, up to the first blank.
bool SameName(const char* a, const char* b);

// Keyword code of a cost driver to its slot 0..43; any other code gives 0.
int16_t CostDriverIndex(int16_t code);
// Rating keyword code to rating 0..6; any other code gives 0.
int16_t RatingIndex(int16_t code);
