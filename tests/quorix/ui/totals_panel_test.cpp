// The totals panel and the painting of automatic re-calculation: the panel
// follows the commands while it is on and keeps its old numbers in grey
// while it is off.
#include "command/program_state.h"
#include "engine/calculate.h"
#include "gui_fixture.h"

#include "command/dispatcher.h"
#include "core/state.h"
#include "core/store.h"
#include "core/window_side.h"
#include "platform/debug_window.h"
#include "platform/free_resources.h"
#include "ui/console_side.h"
#include "ui/totals_panel.h"

#include <QDir>
#include <QLabel>
#include <QToolButton>

#include <cstring>
#include <memory>

namespace {

// The side the estimate window installs, with a panel and a button of its own.
class TPanelSide : public TConsoleWindowSide {
public:
    // Neither pointer is owned. The fixture fills them in before it installs the side and
    // withdraws the side before the widgets are deleted.
    TAutoEstPanel* panel = nullptr;
    QAbstractButton* button = nullptr;

protected:
    // UpdateTotals and the greying find their widgets through these two overrides, so the tests
    // need no estimate window.
    TAutoEstPanel* TotalsPanel() override { return panel; }
    QAbstractButton* AutoCalcButton() override { return button; }
};

// The number labels hold text padded with blanks to a fixed width, which most comparisons here do
// not care about.
QString Shown(const QLabel* label) { return label->text().trimmed(); }

// Builds a bare host form with a panel and a checkable button. Tests either lay results into the
// estimate and call FillTotals, or send commands and let the installed side update the panel.
class TotalsTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // A known grey, so that the colour checks do not depend on the desktop's palette.
        colors.grayText = QColor(160, 160, 160);
        ResetProgramState();
        host = std::make_unique<TQuorixForm>();
        host->resize(592, 150);
        // The host is the Qt parent of the panel and the button and deletes both.
        panel = new TAutoEstPanel(host.get());
        button = new QToolButton(host.get());
        button->setCheckable(true);
        // The side has to know its widgets before it is installed, as it may be asked for them
        // from then on.
        side.panel = panel;
        side.button = button;
        InstallWindowSide(&side);
        InstallResourceMeter(&meter);
        InstallDebugOutput(&debug);
        sent.forward = true;
    }
    void TearDown() override
    {
        // Withdrawn before the host goes, because the side still points to the panel and button
        // that the host deletes.
        InstallWindowSide(nullptr);
        InstallResourceMeter(nullptr);
        InstallDebugOutput(nullptr);
        ResetProgramState();
        host.reset();
        GuiTest::TearDown();
    }

    // The labels take their text colour from this palette role, so it tells grey from normal.
    QColor PanelColor(const QLabel* label) const { return label->palette().color(QPalette::WindowText); }

    // The current estimate holding results as a calculation would have left them.
    TEstimate& Results()
    {
        EXPECT_TRUE(EnsureCurrentEstimate());
        TEstimate& e = *CurrentEstimate;
        // Zero marks the results as fresh, so the numbers a test lays in count as calculated.
        e.ResultsStale = 0;
        e.IncrementCount = 1;
        return e;
    }

    std::unique_ptr<TQuorixForm> host;
    TAutoEstPanel* panel = nullptr;
    QToolButton* button = nullptr;
    TPanelSide side;
    TFakeResourceMeter meter;
    TFakeDebugOutput debug;
};

// ---- The fill, from results laid into the estimate ----

struct TFillCase {
    const char* what;
    int increments;
    // Anything but zero hides the two partial durations, even with a single increment.
    float delay;          // increment 1, phase 2
    float rqEffort, devEffort;
    // The total is an input of its own and not the sum of the other two: several cases have 1.0
    // and 2.0 months but 3.5 in all.
    float rqMonths, devMonths, projectMonths;
    // In whole currency units. The panel shows thousands, so 12345 appears as 12.3.
    float rqCost, devCost;
    const char* currency;
    int32_t dsi;
    // Expected texts, blanks around them left out.
    const char* incrementLabel;
    // Each column chooses its decimals by its total: 100 is shown as 100 beside a total of 1,000,
    // but 900 as 900.0 beside 999.9.
    const char* rqEffortText;
    const char* devEffortText;
    const char* totalEffortText;
    const char* rqDurationText;
    const char* devDurationText;
    const char* totalDurationText;
    const char* rqCostText;
    const char* devCostText;
    const char* totalCostText;
    const char* currencyText;
    const char* sizeText;
};

// The cases sit on both sides of the limits. In the first, the costs add up to 999.999 thousand,
// which is below 1000 and keeps its decimal, yet rounds to 1,000.0. Its 10.25 months become 10.3,
// so a half is rounded up.
const TFillCase kFillCases[] = {
    {"small estimate, one decimal everywhere", 1, 0.0f, 12.34f, 100.0f, 2.0f, 10.25f, 12.25f, 12345.0f, 987654.0f,
     "$", 10000, "Totals for entire Project", "12.3", "100.0", "112.3", "2.0", "10.3", "12.3", "12.3", "987.7",
     "1,000.0", "Cost (K$)", "10,000"},
    {"effort total of exactly 1000 drops the decimal", 1, 0.0f, 100.0f, 900.0f, 3.0f, 30.0f, 33.0f, 100000.0f,
     900000.0f, "$", 1234567, "Totals for entire Project", "100", "900", "1,000", "3.0", "30.0", "33.0", "100",
     "900", "1,000", "Cost (K$)", "1,234,567"},
    {"effort total just below 1000 keeps it", 1, 0.0f, 99.9f, 900.0f, 3.0f, 30.0f, 33.0f, 1000.0f, 2000.0f, "E", 5,
     "Totals for entire Project", "99.9", "900.0", "999.9", "3.0", "30.0", "33.0", "1.0", "2.0", "3.0", "Cost (KE)",
     "5"},
    {"months of 1000 and more lose the decimal", 1, 0.0f, 10.0f, 20.0f, 100.0f, 950.0f, 1050.0f, 0.0f, 0.0f, "$", 0,
     "Totals for entire Project", "10.0", "20.0", "30.0", "100", "950", "1,050", "0.0", "0.0", "0.0", "Cost (K$)",
     "0"},
    {"two increments show only the total duration", 2, 0.0f, 1.0f, 2.0f, 1.0f, 2.0f, 3.5f, 0.0f, 0.0f, "$", 100,
     "Totals for both Increments", "1.0", "2.0", "3.0", "", "", "3.5", "0.0", "0.0", "0.0", "Cost (K$)", "100"},
    {"one increment with a delay shows only the total duration", 1, 0.5f, 1.0f, 2.0f, 1.0f, 2.0f, 3.5f, 0.0f, 0.0f,
     "$", 100, "Totals for entire Project", "1.0", "2.0", "3.0", "", "", "3.5", "0.0", "0.0", "0.0", "Cost (K$)",
     "100"},
    {"three increments", 3, 0.0f, 1.0f, 2.0f, 1.0f, 2.0f, 3.5f, 0.0f, 0.0f, "$", 100, "Totals for all 3 Increments",
     "1.0", "2.0", "3.0", "", "", "3.5", "0.0", "0.0", "0.0", "Cost (K$)", "100"},
    {"twelve increments", 12, 0.0f, 1.0f, 2.0f, 1.0f, 2.0f, 3.5f, 0.0f, 0.0f, "$", 100,
     "Totals for all 12 Increments", "1.0", "2.0", "3.0", "", "", "3.5", "0.0", "0.0", "0.0", "Cost (K$)", "100"},
};

TEST_F(TotalsTest, FillShowsTheResultsOfTheCurrentEstimate)
{
    for (const TFillCase& c : kFillCases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a new estimate, so nothing is left over from the case before. The
        // reference has to be fetched again after it.
        ResetProgramState();
        TEstimate& e = Results();
        e.IncrementCount = static_cast<uint8_t>(c.increments);
        // Increments count from 0 in this array but from 1 in the arrays below: [2][0] is phase 2
        // of increment 1, and so is [2][1] there.
        e.Phasing.Delays[2][0] = c.delay;
        // Everything in increment 1: phase 0 requirements, the development
        // split over phases 1 and 3.
        e.EffortByPhase[0][1] = c.rqEffort;
        e.EffortByPhase[1][1] = c.devEffort / 4;
        // Together with the quarter in phase 1 this gives the whole, 100 as 25 and 75, so the
        // panel is right only if it adds up the phases.
        e.EffortByPhase[3][1] = c.devEffort * 3 / 4;
        e.MonthsByPhase[0][1] = c.rqMonths;
        e.MonthsByPhase[2][1] = c.devMonths;
        e.ProjectMonths = c.projectMonths;
        e.CostByPhase[0][1] = c.rqCost;
        // The development cost sits in another phase than the effort and the months, so each sum
        // has to cover the later phases.
        e.CostByPhase[4][1] = c.devCost;
        e.Root->Dsi = c.dsi;
        e.Model->Currency = c.currency;

        // Called directly and not through a command, which would calculate and overwrite the
        // numbers laid in above.
        panel->FillTotals();

        EXPECT_EQ(panel->IncrementLabel->text(), c.incrementLabel);
        EXPECT_EQ(Shown(panel->RQEffort), c.rqEffortText);
        EXPECT_EQ(Shown(panel->DevEffort), c.devEffortText);
        EXPECT_EQ(Shown(panel->TotalEffort), c.totalEffortText);
        EXPECT_EQ(Shown(panel->RQDuration), c.rqDurationText);
        EXPECT_EQ(Shown(panel->DevDuration), c.devDurationText);
        EXPECT_EQ(Shown(panel->TotalDuration), c.totalDurationText);
        EXPECT_EQ(Shown(panel->RQCost), c.rqCostText);
        EXPECT_EQ(Shown(panel->DevCost), c.devCostText);
        EXPECT_EQ(Shown(panel->TotalCost), c.totalCostText);
        // The captions and the size are compared without trimming, since they carry no padding.
        EXPECT_EQ(panel->CurrencyLabel->text(), c.currencyText);
        EXPECT_EQ(panel->TotalSize->text(), c.sizeText);
    }
}

TEST_F(TotalsTest, NumbersStayRightAlignedInTheirFormattedWidth)
{
    TEstimate& e = Results();
    e.EffortByPhase[0][1] = 5.0f;
    e.CostByPhase[0][1] = 5000.0f;
    panel->FillTotals();
    // Width 10 for effort, 11 for cost (digits without the commas).
    EXPECT_EQ(panel->RQEffort->text(), "       5.0");
    // 5000 is 5.0 thousand: eight blanks and three characters make the width of 11.
    EXPECT_EQ(panel->RQCost->text(), "        5.0");
    EXPECT_TRUE(panel->RQEffort->alignment() & Qt::AlignRight);
    // A panel too narrow for its number shows stars.
    e.EffortByPhase[0][1] = 2.0e10f;
    // 2.0e10 has eleven digits even without a decimal, one more than the ten places of the column.
    panel->FillTotals();
    EXPECT_EQ(Shown(panel->TotalEffort), "**********");
}

TEST_F(TotalsTest, PlaceholdersAndHintsBeforeTheFirstRefill)
{
    // These are the texts the panel is built with. No command has run yet, and installing the side
    // does not fill the panel.
    EXPECT_EQ(panel->IncrementLabel->text(), "Totals for XX Increment:");
    EXPECT_EQ(panel->CurrencyLabel->text(), "Cost (KX)");
    EXPECT_EQ(panel->toolTip(), "Summary for overall estimate");
    EXPECT_EQ(panel->TotalSize->toolTip(),
              "Total size of the project, including every component, and every increment.");
    // The panel ends at 576 across and 136 down, inside the 592 by 150 of the host.
    EXPECT_EQ(panel->geometry(), QRect(16, 42, 560, 94));
    // Every label of the panel lies inside it.
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        // Names the label in the message, as the loop would otherwise not tell which one sticks
        // out.
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_TRUE(panel->rect().contains(label->geometry()));
    }
}

// ---- The road of commands ----

TEST_F(TotalsTest, EachCommandRefillsWhileAutoRecalculationIsOn)
{
    CommandStuffer("DSI 10000");
    ASSERT_EQ(LastError, -1);
    EXPECT_EQ(panel->TotalSize->text(), "10,000");
    EXPECT_EQ(panel->IncrementLabel->text(), "Totals for entire Project");
    const QString small = Shown(panel->TotalEffort);
    EXPECT_NE(small, "99,999,999");
    // The button is down while re-calculation is off, so it is up here. Its hint is the one for
    // switching off.
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(button->toolTip(), AutoCalcOffHint);
    EXPECT_EQ(PanelColor(panel->TotalEffort), colors.windowText);

    CommandStuffer("DSI 40000");
    EXPECT_EQ(panel->TotalSize->text(), "40,000");
    EXPECT_GT(Shown(panel->TotalEffort).remove(',').toDouble(), QString(small).remove(',').toDouble());
}

TEST_F(TotalsTest, OffKeepsTheOldNumbersInGreyAndOnRefills)
{
    CommandStuffer("DSI 10000");
    // The whole text with its padding, so a later comparison also notices a change of format.
    const QString before = panel->TotalEffort->text();

    CommandStuffer("SET AUTOMATIC OFF");
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(button->toolTip(), AutoCalcOnHint);
    // Numbers and captions turn grey together, so one label of each kind is checked.
    for (const QLabel* label : {panel->TotalEffort, panel->IncrementLabel, panel->Label1, panel->TotalSize})
        EXPECT_EQ(PanelColor(label), colors.grayText);

    CommandStuffer("DSI 50000");
    // The command itself succeeds. Only the calculation is left out, which the stale mark records.
    ASSERT_EQ(LastError, -1);
    EXPECT_EQ(panel->TotalEffort->text(), before);
    // The size is part of the frozen picture too, although it could be shown without calculating.
    EXPECT_EQ(panel->TotalSize->text(), "10,000");
    EXPECT_EQ(PanelColor(panel->TotalEffort), colors.grayText);
    EXPECT_EQ(CurrentEstimate->ResultsStale, 1);

    CommandStuffer("SET AUTOMATIC ON");
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(button->toolTip(), AutoCalcOffHint);
    // Switching on calculates and refills at once, with the size entered in the meantime.
    EXPECT_EQ(panel->TotalSize->text(), "50,000");
    EXPECT_NE(panel->TotalEffort->text(), before);
    EXPECT_EQ(PanelColor(panel->TotalEffort), colors.windowText);
}

TEST_F(TotalsTest, AFailedCalculationGreysTheOldNumbers)
{
    CommandStuffer("DSI 10000");
    const QString before = panel->TotalEffort->text();
    // The calculation fails: the core switches automatic re-calculation off.
    AutoCalcOff();
    // The failure is played by hand with stale results and re-calculation off, so the test needs
    // no input that really fails.
    CurrentEstimate->ResultsStale = 1;
    // No command runs after the failure, so the update has to be asked for directly.
    UpdateTotals();
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(button->toolTip(), AutoCalcOnHint);
    EXPECT_EQ(panel->TotalEffort->text(), before);
    EXPECT_EQ(PanelColor(panel->TotalEffort), colors.grayText);
}

TEST_F(TotalsTest, GreyIsTheFixedGreyWhenGreyTextWouldVanishOnTheButtonFace)
{
    // Grey text in the colour of the button face could not be seen, so the panel has to fall back
    // on 128, 128, 128.
    colors.grayText = colors.buttonFace;
    CommandStuffer("SET AUTOMATIC OFF");
    EXPECT_EQ(PanelColor(panel->TotalEffort), QColor(128, 128, 128));
}

TEST_F(TotalsTest, NothingPendingLeavesThePanelAlone)
{
    CommandStuffer("DSI 10000");
    UpdateTotals();  // the refill that the successful calculation asked for
    // A text no refill would produce, so it shows whether the next update wrote to the label.
    panel->TotalEffort->setText("untouched");
    // The update before has used up the request, so this one finds nothing to do.
    UpdateTotals();
    EXPECT_EQ(panel->TotalEffort->text(), "untouched");
    // The flag alone brings a refill, even though no input has changed.
    RecalcPending = true;
    UpdateTotals();
    EXPECT_NE(panel->TotalEffort->text(), "untouched");
}

TEST_F(TotalsTest, Screenshot)
{
    CommandStuffer("DSI 125000");
    // Sets the cost rates, so that the cost column of the picture has numbers in it.
    for (const char* line : {"RQCOST 9800", "PDCOST 9800", "DDCOST 9200", "CTCOST 8700", "ITCOST 9200"}) {
        CommandStuffer(line);
        EXPECT_EQ(LastError, -1) << line;
    }
    host->show();
    const QString dir = QStringLiteral(QX_BIN_DIR "/../screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(panel->grab().save(dir + "/totals.png"));
    // The second picture shows the same numbers as the first, in grey.
    CommandStuffer("SET AUTOMATIC OFF");
    EXPECT_TRUE(panel->grab().save(dir + "/totals-off.png"));
}

}  // namespace
