/*
 * Supplies what text report writers share: a preparation step, a page and line writer that stops
 * for good on the first failure, a keeper that restores the selection, and fixed-width text
 * helpers. A writer prepares first, which brings stale results up to date and empties the shared
 * line buffer, and then sends its pages through TTextWriter. TDisplayOrder copies the component
 * list once and answers increment and size questions from what it has already worked out. These
 * pieces act on the global CurrentEstimate, component list and report line, so their order
 * matters.
 */
#include "reports/writer_frame.h"

#include <algorithm>
#include <cstring>

#include "core/checked.h"
#include "core/fixed_texts.h"
#include "core/state.h"
#include "core/store.h"
#include "engine/calculate.h"
#include "engine/sizing.h"

// On false neither the status text, the date stamp nor the line buffer has been touched, and the
// caller must write nothing.
bool PrepareTextReport()
{
    TEstimate* e = CurrentEstimate;
    if (!e || !e->Root || !e->Model) return false;
    if (e->ResultsStale) {
        bool failed = false;
        CalculateEstimate(failed);
        if (failed) return false;
    }
    if (ReportOutputOn) ShowStatus(ReportStatusText);
    StampReportDateTime();
    ClearReportLine();
    return true;
}

bool TTextWriter::NewPage()
{
    if (!GoOn()) return false;
    PrinterControlOk = SendPrinterControl(page_ == 0 ? kControlStart : kControlPageBreak);
    if (!PrinterControlOk) {
        status_ = kReportStop;
        return false;
    }
    // Raised after the control text was accepted, so a failed page break does not use up a number.
    page_ = CheckedAdd(page_, int16_t{1});
    status_ = WriteReportHeader(code_, page_);
    return GoOn();
}

bool TTextWriter::Line(std::string_view text)
{
    if (!GoOn()) return false;
    AddToReportLine(text);
    return EndLine();
}

void TTextWriter::Finish()
{
    if (!GoOn()) return;
    if (SendPrinterControl(kControlEnd)) EndReportLine(true);
    // Set whether or not the end text went out, so a second Finish() or a late Line() has no
    // effect.
    status_ = kReportStop;
}

TCurrentEstimateKeeper::TCurrentEstimateKeeper() : current_(CurrentEstimate)
{
    Keep(current_);
}

void TCurrentEstimateKeeper::Keep(TEstimate* estimate)
{
    if (!estimate) return;
    // An estimate already kept is skipped, so the selection noted first is the one restored, even
    // if it has changed since.
    for (int i = 0; i < count_; ++i)
        if (estimates_[i] == estimate) return;
    if (count_ == kKept) RaiseRangeError();
    estimates_[count_] = estimate;
    components_[count_] = estimate->Current;
    ++count_;
}

TCurrentEstimateKeeper::~TCurrentEstimateKeeper()
{
    // The kept estimates must still exist here. Their selections go back before the component list
    // is rebuilt.
    for (int i = 0; i < count_; ++i) estimates_[i]->Current = components_[i];
    const bool switched = CurrentEstimate != current_;
    CurrentEstimate = current_;
    // The lists may hold another estimate's components now.
    if (switched && CurrentEstimate && CurrentEstimate->Root) ListComponents();
}

TDisplayOrder::TDisplayOrder()
{
    ListComponents();
    for (TComponentNode** p = ComponentOrder.Tree; *p; ++p) components_.push_back(*p);
    // A leaf's increment is its own; a parent's the smallest and largest of
    // its leaves (from 21 and 0). Each component is merged into its parent
    // when the list leaves its subtree: the open ones are a line of parents.
    increments_.resize(components_.size());
    std::vector<std::size_t> open;
    // Ends the innermost open component and merges its range into its parent's. Leaves of
    // increments 2 and 4 turn a parent's {21, 0} into {2, 2} and then {2, 4}.
    auto close = [&] {
        const TIncrements done = increments_[open.back()];
        open.pop_back();
        if (open.empty()) return;
        TIncrements& parent = increments_[open.back()];
        parent.first = std::min(parent.first, done.first);
        parent.last = std::max(parent.last, done.last);
    };
    for (std::size_t i = 0; i < components_.size(); ++i) {
        const TComponentNode* c = components_[i];
        while (!open.empty() && components_[open.back()] != c->Links.Parent) close();
        increments_[i] = c->Links.FirstSubcomponent ? TIncrements{21, 0} : TIncrements{c->Increment, c->Increment};
        open.push_back(i);
    }
    while (!open.empty()) close();
}

TDisplayOrder::TIncrements TDisplayOrder::Increments(TComponentNode* c)
{
    // Asked in display order, c is the one after the last asked, or that one.
    const std::size_t n = components_.size();
    // The search goes on from the last answer and wraps round, so asking in display order costs at
    // most one step. After a full round without a match, the range is worked out from the tree.
    for (std::size_t tried = 0; tried < n && components_[asked_] != c; ++tried)
        asked_ = asked_ + 1 < n ? asked_ + 1 : 0;
    if (n > 0 && components_[asked_] == c) return increments_[asked_];
    return {GetFirstIncrement(c), GetLastIncrement(c)};
}

int32_t TDisplayOrder::ComponentDsi(TComponentNode* c)
{
    if (dsiRolledUp_) return c->Dsi;
    const int32_t dsi = GetComponentDsi(c);
    // Once the root has been asked, the stored Dsi values are used for the rest of this object's
    // life, so sizes must not change meanwhile.
    dsiRolledUp_ = c == CurrentEstimate->Root;
    return dsi;
}

int32_t TDisplayOrder::SizeMaintained(TComponentNode* c, int style)
{
    // The stored sizes belong to one maintenance style; asking for another calculates again.
    if (maintainedRolledUp_ == style) return c->SizeMaintained;
    const int32_t size = GetSizeMaintained(c, style);
    if (c == CurrentEstimate->Root) maintainedRolledUp_ = style;
    return size;
}

std::string RightAligned(std::string_view text, std::size_t width)
{
    // Text that is too long loses its left end: "12345678" in width 7 becomes "2345678".
    if (text.size() >= width) return std::string(text.substr(text.size() - width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string_view FieldWord(const char* field, int length)
{
    int n = 0;
    while (n < length && field[n] != ' ' && field[n] != '\0') ++n;
    return {field, static_cast<std::size_t>(n)};
}

std::string Padded(std::string_view text, std::size_t width)
{
    std::string out(width, ' ');
    text.copy(out.data(), std::min(text.size(), width));
    return out;
}

std::string CurrencySymbol()
{
    const TCalcModel* m = CurrentEstimate ? CurrentEstimate->Model : nullptr;
    // Exactly one character, a blank without a model, so headings keep their width.
    return Padded(m ? std::string_view(m->Currency) : std::string_view(), 1);
}

namespace {

std::string_view CommentField(const char* comment, int n)
{
    return {comment, static_cast<std::size_t>(std::clamp(n, 0, kCommentLength))};
}

// Most comments hold no substitute at all: each is looked for at once.
void ShowBlanks(char* first, char* last)
{
    while (auto* at = static_cast<char*>(std::memchr(first, BlankSubstitute, static_cast<std::size_t>(last - first)))) {
        *at = ' ';
        first = at + 1;
    }
}

}  // namespace

std::string CommentText(const char* comment, int n)
{
    std::string text(CommentField(comment, n));
    ShowBlanks(text.data(), text.data() + text.size());
    return text;
}

void AddCommentToReportLine(const char* comment, int n)
{
    if (ReportLineLongWay()) {
        AddToReportLine(CommentText(comment, n));
        return;
    }
    // Noted before appending, so substitutes are replaced only in the comment and not in text
    // already on the line.
    const int16_t start = ReportLine.length;
    AddToReportLine(CommentField(comment, n));
    ShowBlanks(ReportLine.text + start, ReportLine.text + ReportLine.length);
}
