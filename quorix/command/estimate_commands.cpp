// Estimate and model commands: ESTCREATE, ESTCOPY, ESTDELETE, ESTSELECT,
// ESTNAME, ESTID, ESTCOMMENT, DBSELECT, DBLOAD (PARAMETER) and DBDELETE.
//
// Every handler either reports one error and leaves the estimate list, the
// current estimate and the model list as they were, or succeeds.

#include <unordered_map>
#include <vector>

#include "command/handler_args.h"
#include "command/handlers.h"
#include "command/keywords.h"
#include "command/modelfile.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"

namespace {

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
    AppendEstimate(estimate);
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
        AppendSubcomponent(parent, node, lastChildOf[parent]);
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
    AppendEstimate(copy);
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
    MarkChanged();
    WindowSide->FillInEstimate();
    WindowSide->FillInComponent();
}

// Token 2 as a name for a new estimate: valid (error 4) and not loaded (error 5).
bool NewEstimateNameArgument()
{
    if (!ValidNameArgument(4)) return false;
    if (!FindEstimate(CommandTokens[2])) return true;
    ReportError(5);
    return false;
}

// The loaded estimate that token 2 names, or nil after error 4 or 6.
TEstimate* NamedEstimate()
{
    if (!ValidNameArgument(4)) return nullptr;
    TEstimate* estimate = FindEstimate(CommandTokens[2]);
    if (!estimate) ReportError(6);
    return estimate;
}

// The model that token 2 names, or nil after error 64 or 65.
TCalcModel* NamedModel()
{
    if (!ValidNameArgument(64)) return nullptr;
    TCalcModel* model = FindCalcModel(CommandTokens[2]);
    if (!model) ReportError(65);
    return model;
}

}  // namespace

void EstCreateCommand()
{
    if (NewEstimateNameArgument()) CreateEstimate(CommandTokens[2]);
}

void EstCopyCommand()
{
    if (NewEstimateNameArgument()) CopyEstimate(CommandTokens[2]);
}

void EstDeleteCommand()
{
    TEstimate* estimate = NamedEstimate();
    if (!estimate) return;
    if (estimate->Modified && !AskQuestion(6)) return;
    DeleteEstimate(estimate);
    WindowSide->FillInEstimate();
    WindowSide->FillInComponent();
}

void EstSelectCommand()
{
    TEstimate* estimate = NamedEstimate();
    if (!estimate) return;
    CurrentEstimate = estimate;
    WindowSide->FillInEstimate();
    WindowSide->FillInComponent();
}

void EstNameCommand()
{
    if (!ValidNameArgument(4)) return;
    const std::string& name = CommandTokens[2];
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
    if (!SetIdFromCommand(CurrentEstimate->ID, 4)) return;
    WindowSide->FillInEstimateID();
    CurrentEstimate->Modified = 1;
}

void EstCommentCommand()
{
    if (!SetCommentFromCommand(CurrentEstimate->Comment, 5)) return;
    WindowSide->FillInEstimateComment();
    CurrentEstimate->Modified = 1;
}

void DbSelectCommand()
{
    TCalcModel* model = NamedModel();
    if (!model) return;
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
    TCalcModel* model = NamedModel();
    if (!model) return;
    if (ModelInUse(model)) {
        ReportError(63);
        return;
    }
    DeleteCalcModel(CommandTokens[2]);
    WindowSide->FillInEstimate();
    WindowSide->FillInComponent();
    RecalcPending = true;
}
