/*
 * Shared steps of the command handlers, working on the split words in CommandTokens and the raw
 * line in CommandText. Where a setter or check returns false, an error was reported or a question
 * declined, and the field or node is untouched. None of them calls MarkChanged; that is left to
 * the handler.
 */
#include "command/handler_args.h"

#include <algorithm>
#include <cstring>

#include "command/keywords.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"

namespace {

constexpr int16_t kErrInvalidId = 3;
constexpr int16_t kQuestionDeleteSubcomponents = 3;

}  // namespace

// The view points into CommandTokens, so it holds only until that word is stored again.
std::string_view TokenWord(int16_t index)
{
    const std::string& token = CommandTokens[index];
    return std::string_view(token).substr(0, static_cast<size_t>(WordLength(token)));
}

// The bounds lie just outside 0.01 and 9.99, so that these two values pass despite
// single-precision rounding.
bool MultiplierInRange(float value)
{
    return value >= 0.00999f && value <= 9.99001f;
}

void MarkChanged()
{
    CurrentEstimate->ResultsStale = 1;
    CurrentEstimate->Modified = 1;
}

bool ValidNameArgument(int16_t error)
{
    if (IsValidName(CommandTokens[2])) return true;
    ReportError(error);
    return false;
}

bool SetIdFromCommand(char* id, int16_t question)
{
    if (TokenCount == 1) {
        if (!AskQuestion(question)) return false;
        std::memset(id, ' ', kIdLength);
        return true;
    }
    const std::string& word = CommandTokens[2];
    if (WordLength(word) > kIdLength) {
        ReportError(kErrInvalidId);
        return false;
    }
    StrToFixed(word, kIdLength - 1, id);
    return true;
}

bool SetCommentFromCommand(char* comment, int16_t question)
{
    // The command word is the first word of the raw line; the text starts
    // after the one blank that ends it.
    const auto length = static_cast<size_t>(CommandLength);
    // For "COMMENT abc" the scans stop at p = 7, the blank, and the text is the 3 characters from
    // 8 on.
    size_t p = 0;
    while (p < length && CommandText[p] == ' ') ++p;
    while (p < length && CommandText[p] != ' ') ++p;
    std::string text;
    if (p >= length) {
        if (!AskQuestion(question)) return false;
    } else {
        text = CommandText.substr(p + 1, length - p - 1);
    }
    std::memset(comment, ' ', kCommentLength);
    std::memcpy(comment, text.data(), std::min<size_t>(text.size(), kCommentLength));
    return true;
}

bool MakeLeafForOwnSize(TComponentNode* node)
{
    if (!node->Links.FirstSubcomponent) return true;
    if (!AskQuestion(kQuestionDeleteSubcomponents)) return false;
    FreeSubcomponents(node);
    node->Links.FirstSubcomponent = nullptr;
    return true;
}
