// Steps shared by the increment, comparison, chart, component data and
// archive text writers: bringing the results up to date, the page step and
// the status of one report, and a keeper of the current estimate.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_output.h"

struct TEstimate;
struct TComponentNode;

// Recalculates a stale current estimate, then shows the status and stamps
// the date and time. False when there is nothing to write (no estimate, or
// the calculation failed and has reported its error).
bool PrepareTextReport();

// The status and page number of one report. Every step does nothing once
// the status is stop.
class TTextWriter {
public:
    explicit TTextWriter(uint8_t code) : code_(code) {}

    bool GoOn() const { return status_ == kReportGoOn; }
    int16_t Page() const { return page_; }
    // Start or page-break control text, then the five header lines.
    bool NewPage();
    // Ends the line being built. Inline: pages end lines by the hundred thousand.
    [[gnu::always_inline]] bool EndLine()
    {
        if (!GoOn()) return false;
        status_ = EndReportLine(false);
        return GoOn();
    }
    // Appends the text and ends the line.
    bool Line(std::string_view text);
    // End control text, then the stop that ends the report.
    void Finish();

private:
    uint8_t code_;
    uint8_t status_ = kReportGoOn;
    int16_t page_ = 0;
};

// Keeps CurrentEstimate and the current component of the kept estimate and
// of every estimate handed to Keep, and puts them back, with the component
// lists of the kept estimate, however the report ends.
class TCurrentEstimateKeeper {
public:
    TCurrentEstimateKeeper();
    ~TCurrentEstimateKeeper();
    TCurrentEstimateKeeper(const TCurrentEstimateKeeper&) = delete;
    TCurrentEstimateKeeper& operator=(const TCurrentEstimateKeeper&) = delete;

    void Keep(TEstimate* estimate);

private:
    static constexpr int kKept = 4;
    TEstimate* current_;
    TEstimate* estimates_[kKept]{};
    TComponentNode* components_[kKept]{};
    int count_ = 0;
};

// The components of the current estimate in display order, listed once for
// a report (a copy: a query may rebuild the shared lists), with what the
// lines show of each one's subtree found in one pass over the list instead
// of a walk of the subtree for each line. Asked in display order, each
// answer is the query's, which the tree does not change while a report runs.
class TDisplayOrder {
public:
    TDisplayOrder();

    const std::vector<TComponentNode*>& Components() const { return components_; }
    // GetFirstIncrement and GetLastIncrement.
    int16_t FirstIncrement(TComponentNode* c) { return Increments(c).first; }
    int16_t LastIncrement(TComponentNode* c) { return Increments(c).last; }
    // GetComponentDsi and GetSizeMaintained: the top component's, asked first,
    // rolls up the whole tree, which leaves every component's in its fields.
    int32_t ComponentDsi(TComponentNode* c);
    int32_t SizeMaintained(TComponentNode* c, int style);

private:
    struct TIncrements {
        int16_t first, last;
    };
    TIncrements Increments(TComponentNode* c);

    std::vector<TComponentNode*> components_;
    std::vector<TIncrements> increments_;  // by place in components_
    std::size_t asked_ = 0;                // the place of the component asked last
    bool dsiRolledUp_ = false;
    int maintainedRolledUp_ = -1;  // the style rolled up, -1 none
};

// The text right-aligned in the width (cut to its last `width` characters).
std::string RightAligned(std::string_view text, std::size_t width);
// The characters of a fixed field before its first blank (a view of them).
std::string_view FieldWord(const char* field, int length);
// A text of exactly `width` characters: cut, or padded with blanks.
std::string Padded(std::string_view text, std::size_t width);
// The currency symbol of the current estimate's model, one character (a
// blank when the model has none, so that columns keep their places).
std::string CurrencySymbol();
// Characters 1..n of a comment field, each BlankSubstitute shown as a blank.
std::string CommentText(const char* comment, int n);
// CommentText appended to the line being built, without a string of its own.
void AddCommentToReportLine(const char* comment, int n);
