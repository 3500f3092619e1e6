// Component tree commands: COMPONENT, SUBCOMPONENT, GOTO, COPY, DELETE, MOVE,
// RENAME, ID and COMMENT, all on the current estimate.
//
// Every failure is one error with the tree, the current component and the
// flags unchanged.

#include <cstring>

#include "command/handler_args.h"
#include "command/handlers.h"
#include "command/keywords.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"
#include "engine/sizing.h"

namespace {

TComponentNode*& Current()
{
    return CurrentEstimate->Current;
}

// A component with subcomponents takes its size from them.
void ClearOwnSizeInputs(TComponentNode* c)
{
    c->FunctionPoints.InUse = 0;
    for (auto& row : c->FunctionPoints.Counts)
        for (int16_t& n : row) n = 0;
    c->Adaptation.InUse = 0;
    c->Adaptation.Adsi = 0;
    c->Adaptation.Ndsi = 0;
    c->EnteredDsi = 0;
}

bool IsRelativeReference(const std::string& word)
{
    if (word.empty() || word[0] != '.' || WordLength(word) != 2) return false;
    const char letter = LowerLetter(word[1]);
    return std::strchr("cdnptu", letter) != nullptr;
}

void GotoRelative(const std::string& word)
{
    TComponentNode* c = Current();
    TComponentNode* target = nullptr;
    switch (LowerLetter(word[1])) {
    case 'c': target = c; break;
    case 'd': target = c->Links.FirstSubcomponent; break;
    case 'n': target = c->Links.NextSibling; break;
    case 'p': target = c->Links.PreviousSibling; break;
    case 't': target = CurrentEstimate->Root; break;
    case 'u': target = c->Links.Parent; break;
    default: break;
    }
    if (!target) {
        ReportError(38);
        return;
    }
    Current() = target;
    WindowSide->FillInComponent();
}

void AppendSubcomponent(TComponentNode* parent, TComponentNode* node)
{
    NoteComponentTreeChanged();
    node->Links.Parent = parent;
    node->Links.NextSibling = nullptr;
    TComponentNode* last = parent->Links.FirstSubcomponent;
    if (!last) {
        parent->Links.FirstSubcomponent = node;
        node->Links.PreviousSibling = nullptr;
        return;
    }
    while (last->Links.NextSibling) last = last->Links.NextSibling;
    last->Links.NextSibling = node;
    node->Links.PreviousSibling = last;
}

// Takes the node out of its sibling list (and out of the estimate when it is
// the top component); its own subtree stays below it.
void Unlink(TComponentNode* node)
{
    NoteComponentTreeChanged();
    TComponentNode* parent = node->Links.Parent;
    if (parent) {
        if (parent->Links.FirstSubcomponent == node) parent->Links.FirstSubcomponent = node->Links.NextSibling;
    } else {
        CurrentEstimate->Root = nullptr;
    }
    if (node->Links.PreviousSibling) node->Links.PreviousSibling->Links.NextSibling = node->Links.NextSibling;
    if (node->Links.NextSibling) node->Links.NextSibling->Links.PreviousSibling = node->Links.PreviousSibling;
    node->Links.NextSibling = nullptr;
    node->Links.PreviousSibling = nullptr;
}

// A new component of that name and level under the parent, after its last
// subcomponent, with the parent's last increment; it becomes current.
// False after error 37 (no node), with nothing changed.
bool AddComponent(const std::string& name, TComponentNode* parent, int16_t level)
{
    // Found from what the store knows of the tree, without walking the
    // parent's subcomponents, before the new node moves the tree on.
    TComponentNode* last = nullptr;
    int16_t increment = 0;
    const bool incrementKnown = FindNewSubcomponentPlace(parent, last, increment);
    const uint64_t unchangedSince = ComponentTreeChanges;
    TComponentNode* node = nullptr;
    bool ok = false;
    NewComponentNode(node, ok);
    if (!ok) {
        ReportError(37);
        return false;
    }
    StrToFixed(name, kNameLength - 1, node->Name);
    node->Level = level;
    node->Increment = incrementKnown ? increment : GetLastIncrement(parent);
    AppendSubcomponent(parent, node, last);
    NoteComponentAdded(node, unchangedSince);
    Current() = node;
    WindowSide->FillInComponent();
    MarkChanged();
    return true;
}

void AddSiblingComponent(const std::string& name)
{
    AddComponent(name, Current()->Links.Parent, Current()->Level);
}

void AddSubcomponent(const std::string& name)
{
    TComponentNode* parent = Current();
    if (AddComponent(name, parent, static_cast<int16_t>(parent->Level + 1))) ClearOwnSizeInputs(parent);
}

// Finds the component named by the argument for GOTO, COPY, DELETE and MOVE,
// reporting error 7 or 8 when there is none.
TComponentNode* NamedComponent()
{
    if (!ValidNameArgument(7)) return nullptr;
    TComponentNode* node = FindComponentNode(CommandTokens[2]);
    if (!node) ReportError(8);
    return node;
}

// COMPONENT and SUBCOMPONENT: a relative reference or the name of an
// existing component only goes there; an invalid name is error 7. False
// when the name is new and the caller adds it.
bool GoToReferenceOrExisting()
{
    const std::string& name = CommandTokens[2];
    if (IsRelativeReference(name)) {
        GotoRelative(name);
        return true;
    }
    if (!ValidNameArgument(7)) return true;
    if (TComponentNode* existing = FindComponentNode(name)) {
        Current() = existing;
        WindowSide->FillInComponent();
        return true;
    }
    return false;
}

void CopyComponentSettings(const TComponentNode* source)
{
    TComponentNode* c = Current();
    if (source != c) {
        TComponentNode kept = *c;
        *c = *source;
        std::memcpy(c->Name, kept.Name, kNameLength);
        std::memcpy(c->ID, kept.ID, kIdLength);
        std::memcpy(c->Comment, kept.Comment, kCommentLength);
        c->Level = kept.Level;
        c->Links = kept.Links;
        // SCED is the estimate's, held on the top component.
        TDriverSettings& d = c->DriverSettings;
        const TDriverSettings& k = kept.DriverSettings;
        d.DevelopmentInherit[kSlotSCED] = k.DevelopmentInherit[kSlotSCED];
        d.DevelopmentRatingGiven[kSlotSCED] = k.DevelopmentRatingGiven[kSlotSCED];
        d.DevelopmentRating[kSlotSCED] = k.DevelopmentRating[kSlotSCED];
        d.DevelopmentMultiplier[kSlotSCED] = k.DevelopmentMultiplier[kSlotSCED];
        d.MaintenanceInherit[kSlotSCED] = k.MaintenanceInherit[kSlotSCED];
        d.MaintenanceSameAsDevelopment[kSlotSCED] = k.MaintenanceSameAsDevelopment[kSlotSCED];
        d.MaintenanceRatingGiven[kSlotSCED] = k.MaintenanceRatingGiven[kSlotSCED];
        d.MaintenanceRating[kSlotSCED] = k.MaintenanceRating[kSlotSCED];
        d.MaintenanceMultiplier[kSlotSCED] = k.MaintenanceMultiplier[kSlotSCED];
    }
    // The top component has nothing to inherit maintenance settings from.
    if (c == CurrentEstimate->Root) {
        for (int k = 0; k < kDriverSlotCount; ++k) {
            if (c->DriverSettings.MaintenanceInherit[k]) {
                c->DriverSettings.MaintenanceInherit[k] = 0;
                c->DriverSettings.MaintenanceSameAsDevelopment[k] = 1;
            }
        }
    }
}

void RenumberLevels()
{
    ListComponents();
    for (int16_t i = 0; i < ComponentCount; ++i) {
        TComponentNode* c = ComponentOrder.Tree[i];
        c->Level = c->Links.Parent ? static_cast<int16_t>(c->Links.Parent->Level + 1) : int16_t{1};
    }
}

}  // namespace

void GotoCommand()
{
    const std::string& word = CommandTokens[2];
    if (IsRelativeReference(word)) {
        GotoRelative(word);
        return;
    }
    TComponentNode* node = NamedComponent();
    if (!node) return;
    Current() = node;
    WindowSide->FillInComponent();
}

void ComponentCommand()
{
    if (GoToReferenceOrExisting()) return;
    // The tree has exactly one top component.
    if (Current() == CurrentEstimate->Root) {
        ReportError(9);
        return;
    }
    AddSiblingComponent(CommandTokens[2]);
}

void SubcomponentCommand()
{
    if (!GoToReferenceOrExisting()) AddSubcomponent(CommandTokens[2]);
}

void CopyCommand()
{
    TComponentNode* source = NamedComponent();
    if (!source) return;
    const int16_t increment = Current()->Increment;
    CopyComponentSettings(source);
    NoteIncrementChanged(Current(), increment);
    MarkChanged();
    if (Current()->Links.FirstSubcomponent) ClearOwnSizeInputs(Current());
    WindowSide->FillInComponent();
}

void DeleteCommand()
{
    TComponentNode* node = NamedComponent();
    if (!node) return;
    if (node->Links.FirstSubcomponent && !AskQuestion(3)) return;
    TComponentNode* parent = node->Links.Parent;
    const bool leaf = !node->Links.FirstSubcomponent;
    const TLeafRemoval removal = leaf ? LeafRemoval(node) : TLeafRemoval{};
    const uint64_t unchangedSince = ComponentTreeChanges;
    Unlink(node);
    bool currentFreed = false;
    FreeComponentTree(node, currentFreed);
    if (leaf) NoteLeafRemoved(removal, unchangedSince);
    MarkChanged();
    // Empty when the top component went; the dispatcher then makes a new one.
    if (currentFreed) Current() = parent;
    WindowSide->FillInComponent();
}

void MoveCommand()
{
    TComponentNode* node = NamedComponent();
    if (!node) return;
    TComponentNode* c = Current();
    if (node == c) {
        ReportError(34);
        return;
    }
    for (TComponentNode* up = c->Links.Parent; up; up = up->Links.Parent) {
        if (up == node) {
            ReportError(34);
            return;
        }
    }
    ClearOwnSizeInputs(c);
    Unlink(node);
    AppendSubcomponent(c, node);
    RenumberLevels();
    MarkChanged();
    WindowSide->FillInComponent();
}

void RenameCommand()
{
    if (!ValidNameArgument(7)) return;
    const std::string& name = CommandTokens[2];
    TComponentNode* existing = FindComponentNode(name);
    if (existing && existing != Current()) {
        ReportError(13);
        WindowSide->FillInComponentName();
        return;
    }
    StrToFixed(name, kNameLength - 1, Current()->Name);
    NoteComponentTreeChanged();
    WindowSide->FillInComponentName();
    CurrentEstimate->Modified = 1;
}

void IdCommand()
{
    if (!SetIdFromCommand(Current()->ID, 1)) return;
    WindowSide->FillInComponentID();
    CurrentEstimate->Modified = 1;
}

void CommentCommand()
{
    if (!SetCommentFromCommand(Current()->Comment, 2)) return;
    WindowSide->FillInComponentComment();
    CurrentEstimate->Modified = 1;
}
