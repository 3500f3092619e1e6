// Estimate and model commands: ESTCREATE, ESTCOPY, ESTDELETE, ESTSELECT,
// ESTNAME, ESTID, ESTCOMMENT, DBSELECT, DBLOAD (PARAMETER) and DBDELETE.
//
// Every handler either reports one error and leaves the estimate list, the
// current estimate and the model list as they were, or succeeds.

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "command/handlers.h"
#include "command/keywords.h"
#include "command/messages.h"
#include "command/state.h"
#include "command/store.h"
#include "command/text.h"
#include "command/window_side.h"

namespace {

void AppendEstimateToList(TEstimate* estimate)
{
    estimate->Next = nullptr;
    if (!EstimateList) {
        EstimateList = estimate;
        return;
    }
    TEstimate* last = EstimateList;
    while (last->Next) last = last->Next;
    last->Next = estimate;
}

void CreateEstimate(const std::string& name)
{
    TEstimate* estimate = nullptr;
    bool allocated = false;
    NewEstimate(estimate, allocated);
    if (!allocated) {
        ReportError(37);
        return;
    }
    TEstimate* previous = CurrentEstimate;
    CurrentEstimate = estimate;
    bool rooted = false;
    NewRootComponent(rooted);
    if (!rooted) {
        CurrentEstimate = previous;
        QxDelete(estimate);
        ReportError(37);
        return;
    }
    AppendEstimateToList(estimate);
    StrToFixed(name, kNameLength - 1, estimate->Name);
    WindowSide->ShowEstimateName(estimate->Name);
    WindowSide->FillInComponent();
    WindowSide->FillInEstimate();
    estimate->ResultsStale = 1;
    estimate->Modified = 1;
}

// Copies the current estimate's tree below target's top component. The limit
// of components counts against the source, which stays current meanwhile and
// does not grow, so one test before the copy stands for every allocation.
// Copy nodes are found through a map from source node to copy node: names are
// unique, so this is the node of the same name, found without a search.
void CopyComponentTree(TEstimate* target, bool& ok)
{
    ok = false;
    TEstimate* source = CurrentEstimate;
    std::unordered_map<const TComponentNode*, TComponentNode*> copyOf;
    std::unordered_map<const TComponentNode*, TComponentNode*> lastChildOf;
    copyOf[source->Root] = target->Root;

    ListComponents();
    const int16_t count = ComponentCount;
    // The walk below allocates; keep our own copy of the display list.
    std::vector<TComponentNode*> order(ComponentOrder.Tree, ComponentOrder.Tree + count);
    for (int16_t i = 1; i < count; ++i) {
        const TComponentNode* from = order[static_cast<std::size_t>(i)];
        TComponentNode* node = QxNew<TComponentNode>();
        if (!node || OutOfMemory) return;
        *node = *from;
        TComponentNode* parent = copyOf.at(from->Links.Parent);
        node->Links = TComponentLinks{};
        node->Links.Parent = parent;
        TComponentNode*& last = lastChildOf[parent];
        if (last) {
            last->Links.NextSibling = node;
            node->Links.PreviousSibling = last;
        } else {
            parent->Links.FirstSubcomponent = node;
        }
        last = node;
        copyOf[from] = node;
    }
    ok = true;
}

void CopyEstimate(const std::string& name)
{
    TEstimate* source = CurrentEstimate;
    TEstimate* copy = nullptr;
    bool allocated = false;
    NewEstimate(copy, allocated);
    if (!allocated) {
        ReportError(37);
        return;
    }
    *copy = *source;
    copy->Next = nullptr;
    copy->FileName = std::string(kMaxTextLength, ' ');
    StrToFixed(name, kNameLength - 1, copy->Name);
    copy->Modified = 1;
    copy->ResultsStale = 1;
    copy->Root = nullptr;
    copy->Current = nullptr;

    bool copied = false;
    TComponentNode* top = CanAddComponent() ? QxNew<TComponentNode>() : nullptr;
    if (top && !OutOfMemory) {
        *top = *source->Root;
        top->Links = TComponentLinks{};
        copy->Root = top;
        copy->Current = top;
        CopyComponentTree(copy, copied);
    }
    if (!copied) {
        bool currentFreed = false;
        FreeComponentTree(copy->Root, currentFreed);
        QxDelete(copy);
        ReportError(37);
        return;
    }
    AppendEstimateToList(copy);
    CurrentEstimate = copy;
    WindowSide->ShowEstimateName(copy->Name);
    WindowSide->FillInEstimate();
    WindowSide->FillInComponent();
}

bool ModelInUse(const TCalcModel* model)
{
    for (TEstimate* e = EstimateList; e; e = e->Next)
        if (e->Model == model) return true;
    return false;
}

// DBSELECT and DBLOAD: the current estimate takes the model; its settings stay.
void UseModel(TCalcModel* model)
{
    DefaultModel = model;
    CurrentEstimate->Model = model;
    CurrentEstimate->ModelSource = model->FileName;
    CurrentEstimate->ResultsStale = 1;
    CurrentEstimate->Modified = 1;
    WindowSide->FillInEstimate();
    WindowSide->FillInComponent();
}

// The text after the blank that ends the command word, for ESTCOMMENT and
// COMMENT: false when the line ends with the command word.
bool CommentTextOfLine(std::string& text)
{
    const int32_t length = CommandLength;
    int32_t p = 0;
    while (p < length && CommandText[static_cast<std::size_t>(p)] == ' ') ++p;
    while (p < length && CommandText[static_cast<std::size_t>(p)] != ' ') ++p;
    if (p >= length) return false;
    text = CommandText.substr(static_cast<std::size_t>(p + 1), static_cast<std::size_t>(length - p - 1));
    return true;
}

void SetCommentField(char* field, const std::string& text)
{
    std::memset(field, ' ', kCommentLength);
    std::memcpy(field, text.data(), std::min<std::size_t>(text.size(), kCommentLength));
}

}  // namespace

void EstCreateCommand()
{
    const std::string& name = CommandTokens[2];
    if (!IsValidName(name)) {
        ReportError(4);
        return;
    }
    if (FindEstimate(name)) {
        ReportError(5);
        return;
    }
    CreateEstimate(name);
}

void EstCopyCommand()
{
    const std::string& name = CommandTokens[2];
    if (!IsValidName(name)) {
        ReportError(4);
        return;
    }
    if (FindEstimate(name)) {
        ReportError(5);
        return;
    }
    CopyEstimate(name);
}

void EstDeleteCommand()
{
    const std::string& name = CommandTokens[2];
    if (!IsValidName(name)) {
        ReportError(4);
        return;
    }
    TEstimate* estimate = FindEstimate(name);
    if (!estimate) {
        ReportError(6);
        return;
    }
    if (estimate->Modified && !AskQuestion(6)) return;
    DeleteEstimate(estimate);
    WindowSide->FillInEstimate();
    WindowSide->FillInComponent();
}

void EstSelectCommand()
{
    const std::string& name = CommandTokens[2];
    if (!IsValidName(name)) {
        ReportError(4);
        return;
    }
    TEstimate* estimate = FindEstimate(name);
    if (!estimate) {
        ReportError(6);
        return;
    }
    CurrentEstimate = estimate;
    WindowSide->FillInEstimate();
    WindowSide->FillInComponent();
}

void EstNameCommand()
{
    const std::string& name = CommandTokens[2];
    if (!IsValidName(name)) {
        ReportError(4);
        return;
    }
    TEstimate* other = FindEstimate(name);
    if (other && other != CurrentEstimate) {
        ReportError(5);
        WindowSide->FillInEstimateName();
        return;
    }
    StrToFixed(name, kNameLength - 1, CurrentEstimate->Name);
    WindowSide->FillInEstimateName();
    CurrentEstimate->Modified = 1;
}

void EstIdCommand()
{
    if (TokenCount == 1) {
        if (!AskQuestion(4)) return;
        std::memset(CurrentEstimate->ID, ' ', kIdLength);
    } else {
        const std::string& id = CommandTokens[2];
        if (WordLength(id) > kIdLength) {
            ReportError(3);
            return;
        }
        StrToFixed(id, kIdLength - 1, CurrentEstimate->ID);
    }
    WindowSide->FillInEstimateID();
    CurrentEstimate->Modified = 1;
}

void EstCommentCommand()
{
    std::string text;
    if (!CommentTextOfLine(text)) {
        if (!AskQuestion(5)) return;
        text.clear();
    }
    SetCommentField(CurrentEstimate->Comment, text);
    WindowSide->FillInEstimateComment();
    CurrentEstimate->Modified = 1;
}

void DbSelectCommand()
{
    const std::string& name = CommandTokens[2];
    if (!IsValidName(name)) {
        ReportError(64);
        return;
    }
    TCalcModel* model = FindCalcModel(name);
    if (!model) {
        ReportError(65);
        return;
    }
    UseModel(model);
    RecalcPending = true;
}

void DbLoadCommand()
{
    FileOperationHook();
    TCalcModel* model = nullptr;
    int16_t error = 0;
    FindCalcModelBySource(CommandTokens[2], model, error);
    if (error != 0 || !model) {
        ReportError(error != 0 ? error : 32);
        return;
    }
    UseModel(model);
}

void DbDeleteCommand()
{
    const std::string& name = CommandTokens[2];
    if (!IsValidName(name)) {
        ReportError(64);
        return;
    }
    TCalcModel* model = FindCalcModel(name);
    if (!model) {
        ReportError(65);
        return;
    }
    if (ModelInUse(model)) {
        ReportError(63);
        return;
    }
    DeleteCalcModel(name);
    WindowSide->FillInEstimate();
    WindowSide->FillInComponent();
    RecalcPending = true;
}
