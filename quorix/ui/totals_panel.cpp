// The totals panel and the painting of the automatic re-calculation state.
#include "ui/totals_panel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPalette>

#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/results.h"
#include "platform/system_colors.h"
#include "ui/controls/form_look.h"

namespace {

// Columns of the panel: row heads, row tags, then effort, duration and cost
// right-aligned in cells of these lefts and widths.
constexpr int kRowHeadLeft = 8;
// The columns must not overlap: tags end at 104 + 130 = 234, before effort at 236; effort ends at
// 326, before duration at 336; duration ends at 436, before cost at 444; and cost ends at 552,
// inside the panel's 560.
constexpr int kRowTagLeft = 104;
constexpr int kRowTagWidth = 130;
constexpr int kEffortLeft = 236, kEffortWidth = 90;
constexpr int kDurationLeft = 336, kDurationWidth = 100;
constexpr int kCostLeft = 444, kCostWidth = 108;
constexpr int kHeadTop = 4;
// Rows are 17 pixels apart and 16 high, which leaves one pixel between them. The last one ends at
// 72, above the size row, which runs from 74 to 90 in a panel 94 high.
constexpr int kRowTop[3] = {22, 39, 56};
constexpr int kSizeTop = 74;
constexpr int kRowHeight = 16;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(align);
    label->setGeometry(left, top, width, kRowHeight);
    return label;
}

// Column heads and figures both go through here with the same left and width, so a head lines up
// with the right edge of its numbers.
QLabel* MakeNumber(QWidget* parent, const char* name, const QString& text, int left, int top, int width)
{
    return MakeLabel(parent, name, text, left, top, width, Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

TAutoEstPanel::TAutoEstPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName("AutoEstPanel");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setGeometry(16, 42, 560, 94);
    setToolTip("Summary for overall estimate");

    // The captions of the form until the first refill.
    IncrementLabel = MakeLabel(this, "IncrementLabel", "Totals for XX Increment:", kRowHeadLeft, kHeadTop, 210);
    Label1 = MakeNumber(this, "Label1", "Effort (PM)", kEffortLeft, kHeadTop, kEffortWidth);
    Label32 = MakeNumber(this, "Label32", "Duration (Mo)", kDurationLeft, kHeadTop, kDurationWidth);
    CurrencyLabel = MakeNumber(this, "CurrencyLabel", "Cost (KX)", kCostLeft, kHeadTop, kCostWidth);

    Label34 = MakeLabel(this, "Label34", "Requirements", kRowHeadLeft, kRowTop[0], 96);
    Label35 = MakeLabel(this, "Label35", "Development", kRowHeadLeft, kRowTop[1], 96);
    Label36 = MakeLabel(this, "Label36", "Total", kRowHeadLeft, kRowTop[2], 96);
    Label37 = MakeLabel(this, "Label37", "RQ:", kRowTagLeft, kRowTop[0], kRowTagWidth);
    Label38 = MakeLabel(this, "Label38", "PD+DD+CT+IT:", kRowTagLeft, kRowTop[1], kRowTagWidth);
    Label39 = MakeLabel(this, "Label39", "RQ+PD+DD+CT+IT:", kRowTagLeft, kRowTop[2], kRowTagWidth);

    // The three tables hold the addresses of the label members, so the loop below can store each
    // new label in its member. Their order (requirements, development, total) must match kRowTop
    // and the name tables.
    QLabel** effort[3] = {&RQEffort, &DevEffort, &TotalEffort};
    QLabel** duration[3] = {&RQDuration, &DevDuration, &TotalDuration};
    QLabel** cost[3] = {&RQCost, &DevCost, &TotalCost};
    const char* effortNames[3] = {"RQEffort", "DevEffort", "TotalEffort"};
    const char* durationNames[3] = {"RQDuration", "DevDuration", "TotalDuration"};
    const char* costNames[3] = {"RQCost", "DevCost", "TotalCost"};
    // The figures set here are only placeholders; they stay until the first FillTotals that finds
    // an estimate with a top component.
    for (int row = 0; row < 3; ++row) {
        *effort[row] = MakeNumber(this, effortNames[row], "99,999,999", kEffortLeft, kRowTop[row], kEffortWidth);
        *duration[row] = MakeNumber(this, durationNames[row], "9,999.9", kDurationLeft, kRowTop[row], kDurationWidth);
        *cost[row] = MakeNumber(this, costNames[row], "9,999,999,999", kCostLeft, kRowTop[row], kCostWidth);
    }

    Label10 = MakeLabel(this, "Label10", "Total Size:", kRowHeadLeft, kSizeTop, 80);
    TotalSize = MakeLabel(this, "TotalSize", "99,999,999", kRowHeadLeft + 76, kSizeTop, 140);
    TotalSize->setToolTip("Total size of the project, including every component, and every increment.");

    // Comes after the last label is made, because SetFontColor reaches only the labels that exist
    // when it runs.
    SetFontColor(SystemColors().WindowText());
}

// Records the colour for FontColor and applies it to the panel and its labels. PaintAutoCalcOff
// and PaintTotals use it to show whether the numbers are old (grey) or current (window text).
void TAutoEstPanel::SetFontColor(const QColor& color)
{
    fontColor_ = color;
    // Every label takes the panel's colour, also one that the form colouring
    // gave a colour of its own.
    QPalette own = palette();
    own.setColor(QPalette::WindowText, color);
    setPalette(own);
    for (QLabel* label : findChildren<QLabel*>()) {
        // Starts from the label's own palette so that only the text colour changes and its other
        // colours stay.
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, color);
        label->setPalette(p);
    }
}

void TAutoEstPanel::FillTotals()
{
    TEstimate* e = CurrentEstimate;
    // Without an estimate or a top component the labels keep the text they had; nothing is
    // blanked.
    if (!e || !e->Root) return;

    // Adds up the first delay entry of each development phase. The sum is only compared with zero
    // below, to decide whether the phase durations are shown.
    float delaySum = 0.0f;
    for (int p = 0; p < kDevelopmentPhaseCount; ++p) delaySum += e->Phasing.Delays[p][0];

    // The increment number is formatted one character wide below 10 and two from 10 on, so no
    // padding blank gets into the sentence: 3 gives "Totals for all 3 Increments".
    const int count = e->IncrementCount;
    if (count == 1)
        IncrementLabel->setText("Totals for entire Project");
    else if (count == 2)
        IncrementLabel->setText("Totals for both Increments");
    else
        IncrementLabel->setText(QString::fromStdString("Totals for all " + FormatInteger(count, count < 10 ? 1 : 2) +
                                                       " Increments"));

    // An estimate without a model gets an empty currency, and the head then reads "Cost (K)".
    const std::string currency = e->Model ? e->Model->Currency : std::string();
    CurrencyLabel->setText(QString::fromStdString("Cost (K" + currency + ")"));

    // Phase 0 fills the Requirements row and phases 1 to 4 the Development row, in line with the
    // tags "RQ:" and "PD+DD+CT+IT:".
    const float rqEffort = PhaseEffort(0);
    const float rqMonths = PhaseMonths(0);
    const float rqCost = PhaseCost(0);
    const float devEffort = PhaseRangeEffort(1, 4);
    const float devMonths = PhaseMonths(1) + PhaseMonths(2) + PhaseMonths(3) + PhaseMonths(4);
    const float devCost = PhaseRangeCost(1, 4);
    const float totalEffort = rqEffort + devEffort;
    // Effort and cost totals are the sum of the two rows, but the total duration is the estimate's
    // ProjectMonths. It is therefore still shown when the phase durations are left blank.
    const float totalMonths = e->ProjectMonths;
    const float totalCost = rqCost + devCost;

    // One choice of decimals per column, taken from its total.
    const int16_t effortDecimals = totalEffort < 1000.0f ? 1 : 0;
    const int16_t monthDecimals = totalMonths < 1000.0f ? 1 : 0;
    // The limit is in whole currency units while the column shows thousands. A total of 250,000 is
    // below it and shows as 250.0; a total of 2,500,000 shows as 2,500, and the two rows above it
    // then have no decimals either.
    const int16_t costDecimals = totalCost < 1000000.0f ? 1 : 0;
    // Phase durations appear only for a single increment without delay. With two increments, or
    // one increment and a delay of 1.5, both cells are emptied, which also removes figures left
    // from an earlier fill.
    const bool phaseMonthsShown = count == 1 && delaySum == 0.0f;

    auto set = [](QLabel* label, const std::string& text) { label->setText(QString::fromStdString(text)); };
    set(RQEffort, FormatRealCommas(rqEffort, 10, effortDecimals));
    set(RQDuration, phaseMonthsShown ? FormatRealCommas(rqMonths, 10, monthDecimals) : std::string());
    set(RQCost, FormatRealCommas(rqCost / 1000.0f, 11, costDecimals));
    set(DevEffort, FormatRealCommas(devEffort, 10, effortDecimals));
    set(DevDuration, phaseMonthsShown ? FormatRealCommas(devMonths, 10, monthDecimals) : std::string());
    set(DevCost, FormatRealCommas(devCost / 1000.0f, 11, costDecimals));
    set(TotalEffort, FormatRealCommas(totalEffort, 10, effortDecimals));
    set(TotalDuration, FormatRealCommas(totalMonths, 10, monthDecimals));
    set(TotalCost, FormatRealCommas(totalCost / 1000.0f, 11, costDecimals));

    set(TotalSize, StripLeadingBlanks(FormatIntegerCommas(e->Root->Dsi, 8)));
}

// The panel keeps its colour here, since its numbers are still the old ones; it leaves grey when
// PaintTotals runs with refill.
void PaintAutoCalcOn(QAbstractButton* autoCalcButton)
{
    if (autoCalcButton) autoCalcButton->setChecked(false);
}

// Either pointer may be null, and that part is then skipped. The numbers stay readable in grey and
// are not recalculated or cleared.
void PaintAutoCalcOff(QAbstractButton* autoCalcButton, TAutoEstPanel* panel)
{
    if (autoCalcButton) autoCalcButton->setChecked(true);
    if (panel) panel->SetFontColor(GrayTextColor());
}

// The order of the steps settles the colour. With the switch off and no refill the panel ends
// grey; with the switch off and refill it is greyed first and then set to window text, because its
// numbers are new; with the switch on and no refill its colour is not touched.
void PaintTotals(QAbstractButton* autoCalcButton, TAutoEstPanel* panel, bool refill)
{
    // The button shows the core's switch; a calculation may just have turned it.
    const bool off = !AutoCalcIsOn;
    if (autoCalcButton) {
        // A pressed button means that re-calculation is off, so the checked state is the reverse
        // of AutoCalcIsOn, and the hint names what the next press will do.
        autoCalcButton->setChecked(off);
        autoCalcButton->setToolTip(off ? AutoCalcOnHint : AutoCalcOffHint);
    }
    if (off && panel) panel->SetFontColor(GrayTextColor());
    if (refill && panel) {
        panel->FillTotals();
        panel->SetFontColor(SystemColors().WindowText());
    }
}
