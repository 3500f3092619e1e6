// The Cost Driver Editor: the command its OK composes from what changed, the
// ratings and groups a model allows, the schedule acceleration, a refused
// command keeping the dialog open, Cancel, Esc and Enter, its help topics,
// and a picture of it.
#include "estimate_window_fixture.h"

#include "command/dispatcher.h"
#include "core/state.h"
#include "core/store.h"
#include "ui/controls/bevel_speed_button.h"
#include "ui/component_window.h"
#include "ui/cost_driver_editor.h"
#include "ui/controls/spin_button.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Checks how an edit of one cost driver turns into a single command line, first on plain functions
// and then through the dialog. The plain tests feed tables to the functions that compose the line,
// choose the help topic and judge a multiplier. The dialog tests select a model by command, call
// Open for a slot, work the buttons as a user would and then read sent.lines, ModalResult and the
// current estimate. Open clears the recorded lines as its last step, so a test has to send its
// set-up commands before it.
TEST(ComposeDriverCommand, SendsOnlyWhatChangedSinceTheActivation)
{
    // The five texts of a state are, in order, the development choice, its multiplier, the
    // acceleration, the maintenance choice and its multiplier. The first state is the one at
    // activation, the second the one at OK.
    struct Case {
        const char* keyword;
        bool sced;
        TDriverEditorState start, now;
        const char* line;
    };
    // At activation the multiplier texts are kept only when the multiplier was the choice.
    const TDriverEditorState nominal{"Nominal", "", "---", "Same as Development", ""};
    // Same choices as in the state above, but with both multiplier texts filled. The first case
    // expects the bare keyword for this pair: a changed multiplier text counts only while Effort
    // Multiplier is the choice beside it.
    const TDriverEditorState shown{"Nominal", "1.00", "---", "Same as Development", "1.00"};
    // The development part comes first and the maintenance part stands in parentheses, each left
    // out when unchanged. From Nominal to High and from Same as Development to Very Low gives
    // "ACAP h (vl)". Both inherit captions become *, and going back to Same as Development becomes
    // (=). A keyword alone means that nothing changed.
    const Case cases[] = {
        {"ACAP", false, nominal, shown, "ACAP"},
        {"ACAP", false, nominal, {"Nominal", "1.00", "---", "Low", "1.00"}, "ACAP (l)"},
        {"ACAP", false, nominal, {"Effort Multiplier", "1.00", "---", "Same as Development", "1.00"}, "ACAP 1.00"},
        {"ACAP", false, nominal, {"High", "1.00", "---", "Very Low", "1.00"}, "ACAP h (vl)"},
        {"ACAP", false, nominal, {"Inherit from Parent", "1.00", "---", "Inherit from Parent", "1.00"}, "ACAP * (*)"},
        {"ACAP", false, nominal, {"Inherit Model Default", "1.00", "---", "Extra High", "1.00"}, "ACAP * (xh)"},
        {"ACAP", false, {"Nominal", "1.00", "---", "Low", ""}, {"Nominal", "1.00", "---", "Same as Development", "1.00"},
         "ACAP (=)"},
        {"ACAP", false, {"Nominal", "", "---", "Effort Multiplier", "1.20"},
         {"Nominal", "1.00", "---", "Effort Multiplier", "1.25"}, "ACAP (1.25)"},
        {"ACAP", false, {"Effort Multiplier", "1.20", "---", "Low", ""},
         {"Effort Multiplier", "1.20", "---", "Low", "1.00"}, "ACAP"},
        // SCED with a multiplier sends the acceleration with it, also when only that changed.
        {"SCED", true, {"Effort Multiplier", "1.10", "110", "", ""}, {"Effort Multiplier", "1.10", "111", "", ""},
         "SCED 1.10 111"},
        {"SCED", true, {"Effort Multiplier", "1.10", "110", "", ""}, {"Effort Multiplier", "1.15", "110", "", ""},
         "SCED 1.15 110"},
        {"SCED", true, {"Effort Multiplier", "1.10", "110", "", ""}, {"Effort Multiplier", "1.10", "110", "", ""},
         "SCED"},
        {"SCED", true, {"Effort Multiplier", "1.10", "110", "", ""}, {"Very Low", "1.00", "130", "", ""}, "SCED vl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ComposeDriverCommand(c.keyword, c.sced, c.start, c.now), c.line);
    }
}

TEST(CostDriverHelp, EachSlotHasItsTopic)
{
    // The two arrays run in step, so a new slot needs its topic at the same position. Slots can
    // share a topic: 25, 28 and 34 all lead to 1050, although 33 and 35 beside the last have
    // others.
    const int driverSlots[] = {0, 9, 18, 19, 20, 24, 25, 28, 29, 33, 34, 35, 43};
    const int contexts[] = {1001, 1010, 1019, 1051, 1053, 1061, 1050, 1050, 1052, 1060, 1050, 1090, 1090};
    for (size_t i = 0; i < std::size(driverSlots); ++i) EXPECT_EQ(CostDriverHelpContext(driverSlots[i]), contexts[i]) << driverSlots[i];
    // Both ends of the range, 0.01 and 9.99, are accepted, and 0.00 and 9.991 fall just outside. A
    // missing leading digit is allowed, as in ".5", but a point needs at least one digit.
    for (const char* text : {"0.01", "9.99", "1", ".5"}) EXPECT_TRUE(ValidDriverMultiplier(text)) << text;
    for (const char* text : {"0.00", "9.991", ".", "", "x"}) EXPECT_FALSE(ValidDriverMultiplier(text)) << text;
}

class CostDriverEditorTest : public EstimateWindowTest {
protected:
    void SetUp() override
    {
        EstimateWindowTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so it has to be asked
        // for here before a window is built on a half-made fixture.
        if (HasFatalFailure()) return;
        Create();
        ShowActive(form.get());
    }
    void TearDown() override
    {
        // The dialog was made over the form, so it goes first; the base's TearDown resets the
        // form.
        dialog.reset();
        EstimateWindowTest::TearDown();
    }

    // The editor of the slot, shown and filled as its activation fills it.
    void Open(int slot)
    {
        // The new dialog is built before the assignment destroys the previous one, so a second
        // Open in a test has both alive for a moment.
        dialog = std::make_unique<TCDEditDialog>(form.get());
        // The slot has to be set before the dialog is shown, because the activation fills the
        // controls for it.
        dialog->DriverSlot = static_cast<uint8_t>(slot);
        ShowActive(dialog.get());
        QApplication::processEvents();
        sent.lines.clear();
    }

    std::unique_ptr<TCDEditDialog> dialog;
};

TEST_F(CostDriverEditorTest, OKWithoutAChangeSendsNothing)
{
    Command("dbselect COCOMO_85");
    Open(kSlotACAP);
    EXPECT_EQ(S(dialog->CDLabel->text()), "ACAP");
    EXPECT_TRUE(dialog->InheritedButton->isChecked());  // a new top component takes the model's defaults
    dialog->Button1->click();
    // No change is not an error: OK still closes the dialog with mrOk, and only the empty list of
    // lines tells the two outcomes apart.
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    EXPECT_TRUE(sent.lines.empty());
}

TEST_F(CostDriverEditorTest, AMaintenanceRatingAloneSendsOnlyItsPart)
{
    Command("dbselect COCOMO_85");
    Open(kSlotACAP);
    dialog->MNRatingButtons[2]->click();  // Low
    dialog->Button1->click();
    EXPECT_EQ(sent.lines, std::vector<std::string>{"ACAP (l)"});
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    // The buttons and the stored ratings share one index: button 2 is Low and 2 is stored. The
    // development rating stays at 3, Nominal, because the line held no part for it.
    EXPECT_EQ(CurrentEstimate->Current->DriverSettings.MaintenanceRating[kSlotACAP], 2);
    EXPECT_EQ(CurrentEstimate->Current->DriverSettings.DevelopmentRating[kSlotACAP], 3);
}

TEST_F(CostDriverEditorTest, TheEffortMultiplierAfterARatingSendsItsValueEvenUnchanged)
{
    Command("dbselect COCOMO_85");
    Open(kSlotACAP);
    EXPECT_FALSE(dialog->Multiplier->isEnabled());
    // Choosing the multiplier enables its field and moves the focus there, so the value can be
    // typed at once.
    dialog->MultiplierButton->click();
    EXPECT_TRUE(dialog->Multiplier->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), dialog->Multiplier);
    // A maintenance rating click leaves the development multiplier alone.
    dialog->MNRatingButtons[4]->click();
    EXPECT_EQ(dialog->Multiplier->Text(), "1.00");
    EXPECT_TRUE(dialog->Multiplier->isEnabled());
    dialog->Button1->click();
    // The value is still the 1.00 that was shown, yet it is sent, because the choice changed from
    // a rating to a multiplier. The (h) comes from maintenance button 4.
    EXPECT_EQ(sent.lines, std::vector<std::string>{"ACAP 1.00 (h)"});
    // Opened again on the entered multiplier, that choice and value show, the field focused.
    Open(kSlotACAP);
    EXPECT_TRUE(dialog->MultiplierButton->isChecked());
    EXPECT_EQ(dialog->Multiplier->Text(), "1.00");
    EXPECT_EQ(QApplication::focusWidget(), dialog->Multiplier);
    EXPECT_TRUE(dialog->MNRatingButtons[4]->isChecked());
}

TEST_F(CostDriverEditorTest, RatingsTheModelLeavesUndefinedAreDisabledAndTheirMultipliersHidden)
{
    Command("dbselect COCOMO_85");
    Open(kSlotACAP);  // very low .. very high
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(r);
        // Of the seven ratings, 0 to 6, this model defines 1 to 5 for the driver. The first and
        // last buttons are therefore disabled and their multiplier labels hidden.
        const bool defined = r >= 1 && r <= 5;
        EXPECT_EQ(dialog->RatingButtons[r]->isEnabled(), defined);
        EXPECT_EQ(dialog->RatingLabels[r]->isVisibleTo(dialog.get()), defined);
    }
    EXPECT_EQ(S(dialog->RatingLabels[5]->text()), "0.71");
    EXPECT_EQ(S(dialog->RatingLabels[3]->text()), "1.00");
    // The top component inherits the model's default; below it, the parent's.
    EXPECT_EQ(S(dialog->InheritedButton->text()), "Inherit Model Default");
    EXPECT_FALSE(dialog->MNInheritedButton->isEnabled());
    // The new component has a parent, so both inherit buttons become usable, and both are chosen
    // from the start.
    Command("subcomp Part");
    Open(kSlotACAP);
    EXPECT_EQ(S(dialog->InheritedButton->text()), "Inherit from Parent");
    EXPECT_TRUE(dialog->MNInheritedButton->isEnabled());
    EXPECT_TRUE(dialog->InheritedButton->isChecked());
    EXPECT_TRUE(dialog->MNInheritedButton->isChecked());
}

TEST_F(CostDriverEditorTest, SomeDriversHaveNoMaintenanceSetting)
{
    struct Case {
        const char* model;
        int slot;
        bool maintenance;
    };
    // The answer depends on the model as well as on the driver: MODP has a maintenance setting
    // under COCOMO_85 and none under APM_88.
    const Case cases[] = {
        {"COCOMO_85", kSlotRELY, false}, {"COCOMO_85", kSlotSCED, false}, {"COCOMO_II.97", kSlotRUSE, false},
        {"COCOMO_85", kSlotMODP, true},  {"APM_88", kSlotMODP, false},    {"COCOMO_85", kSlotACAP, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << " " << c.slot);
        Command(std::string("dbselect ") + c.model);
        Open(c.slot);
        EXPECT_EQ(dialog->MNEqualButton->isEnabled(), c.maintenance);
        EXPECT_EQ(dialog->MNMultiplierButton->isEnabled(), c.maintenance);
        // The value field is disabled in every case here, even where its button is enabled,
        // because the multiplier has not been chosen yet.
        EXPECT_FALSE(dialog->MNMultiplier->isEnabled());
        bool anyRating = false;
        // One enabled rating is enough, since ratings that the model leaves undefined stay
        // disabled even where maintenance can be set.
        for (QRadioButton* b : dialog->MNRatingButtons) anyRating = anyRating || b->isEnabled();
        EXPECT_EQ(anyRating, c.maintenance);
    }
}

TEST_F(CostDriverEditorTest, TheScheduleAccelerationGoesWithTheScedMultiplierWithinTenTo999)
{
    Command("dbselect COCOMO_85");
    Open(kSlotACAP);
    EXPECT_EQ(S(dialog->Acceleration->text()), "---");
    EXPECT_FALSE(dialog->AccelerateButton->UpEnabled());

    Open(kSlotSCED);
    EXPECT_EQ(S(dialog->Acceleration->text()), "100");
    EXPECT_FALSE(dialog->AccelerateButton->UpEnabled());  // a rating is chosen
    dialog->RatingButtons[1]->click();                     // very low: a stretched schedule
    // The expected text is worked out from the model's own fraction, times 100 and three
    // characters wide, so the test holds no percentage of its own.
    const std::string veryLow =
        FormatReal(static_cast<float>(CurrentEstimate->Model->ScedSchedulePercent[1] * 100.0), 3, 0);
    EXPECT_EQ(S(dialog->Acceleration->text()), veryLow);
    dialog->MultiplierButton->click();
    ASSERT_TRUE(dialog->AccelerateButton->UpEnabled());
    // Two clicks up from 998 stop at 999, and two down from 11 stop at 10: the second click of
    // each pair meets the limit.
    dialog->Acceleration->setText("998");
    dialog->AccelerateButton->UpButton->Click();
    dialog->AccelerateButton->UpButton->Click();
    EXPECT_EQ(S(dialog->Acceleration->text()), "999");
    dialog->Acceleration->setText(" 11");
    dialog->AccelerateButton->DownButton->Click();
    dialog->AccelerateButton->DownButton->Click();
    EXPECT_EQ(S(dialog->Acceleration->text()), " 10");
    dialog->AccelerateButton->UpButton->Click();
    dialog->Button1->click();
    // The acceleration is sent as it stands in its three-character field, so " 11" leaves two
    // blanks after the multiplier. The estimate keeps it as a fraction, 0.11.
    EXPECT_EQ(sent.lines, std::vector<std::string>{"SCED 1.00  11"});
    EXPECT_NEAR(CurrentEstimate->ScheduleStretch, 0.11f, 1e-6);

    // Opened on that multiplier, only the acceleration changed: both go.
    Open(kSlotSCED);
    EXPECT_TRUE(dialog->AccelerateButton->UpEnabled());
    EXPECT_EQ(S(dialog->Acceleration->text()), " 11");
    dialog->AccelerateButton->UpButton->Click();
    dialog->Button1->click();
    EXPECT_EQ(sent.lines, std::vector<std::string>{"SCED 1.00  12"});
}

TEST_F(CostDriverEditorTest, ARefusedCommandKeepsTheDialogOpenWithTheFocusOnTheBadValue)
{
    Command("dbselect COCOMO_85");
    Open(kSlotACAP);
    dialog->MultiplierButton->click();
    QTest::keyClicks(dialog->Multiplier, ".");
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    EXPECT_EQ(sent.lines, std::vector<std::string>{"ACAP ."});
    EXPECT_NE(LastError, -1);
    EXPECT_TRUE(ShownBox(""));
    // mrNone is what keeps the dialog open after the refusal, so the value can be corrected in
    // place.
    EXPECT_EQ(dialog->ModalResult(), mrNone);
    EXPECT_EQ(QApplication::focusWidget(), dialog->Multiplier);
    // Corrected, Enter presses OK.
    QTest::keyClicks(dialog->Multiplier, "1.2");
    QTest::keyClick(dialog->Multiplier, Qt::Key_Return);
    EXPECT_EQ(sent.lines.back(), "ACAP 1.2");
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    EXPECT_NEAR(CurrentEstimate->Current->DriverSettings.DevelopmentMultiplier[kSlotACAP], 1.2f, 1e-6);

    // The maintenance value refused: the focus goes there.
    Open(kSlotACAP);
    dialog->MNMultiplierButton->click();
    QTest::keyClicks(dialog->MNMultiplier, ".");
    // A valid development rating is changed along with the bad maintenance value, so the focus has
    // to follow the part that was refused and not simply the first one.
    dialog->RatingButtons[4]->click();
    dialog->Button1->click();
    EXPECT_EQ(dialog->ModalResult(), mrNone);
    EXPECT_EQ(QApplication::focusWidget(), dialog->MNMultiplier);
}

TEST_F(CostDriverEditorTest, CancelAndEscSendNothing)
{
    Command("dbselect COCOMO_85");
    Open(kSlotACAP);
    dialog->RatingButtons[5]->click();
    dialog->CancelButton->click();
    EXPECT_EQ(dialog->ModalResult(), mrCancel);
    Open(kSlotACAP);
    dialog->MultiplierButton->click();
    QTest::keyClicks(dialog->Multiplier, "1.5");
    QTest::keyClick(dialog->Multiplier, Qt::Key_Escape);
    EXPECT_EQ(dialog->ModalResult(), mrCancel);
    EXPECT_TRUE(sent.lines.empty());
    // The estimate answers for both edits, since the second Open cleared the lines recorded during
    // the first.
    EXPECT_EQ(CurrentEstimate->Current->DriverSettings.DevelopmentRating[kSlotACAP], 3);
}

TEST_F(CostDriverEditorTest, HelpShowsTheTopicOfTheDriver)
{
    Command("dbselect COCOMO_II.97");
    Open(kSlotCD00 + 2);  // PCON
    dialog->HelpButton->click();
    ASSERT_FALSE(help.contexts.empty());
    EXPECT_EQ(help.contexts.back(), 1055);
    // F1 on the dialog itself has to lead to the same topic as its Help button.
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    EXPECT_EQ(help.contexts.back(), 1055);
}

TEST_F(CostDriverEditorTest, ARowButtonOfTheComponentWindowOpensTheEditorOnItsDriver)
{
    Command("dbselect COCOMO_85");
    Command("dsi 10000");
    std::string seen;
    QTimer poll;
    poll.setInterval(1);
    // The click on the row button below returns only when the editor has closed, so the editor has
    // to be worked from a timer that fires while it is open.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* editor = qobject_cast<TCDEditDialog*>(w);
            // Once OK has set a result the editor is passed over, so a later tick does not press
            // its buttons again.
            if (!editor || !editor->isVisible() || editor->ModalResult() != mrNone) continue;
            seen = S(editor->CDLabel->text());
            if (seen.empty()) continue;  // not yet activated
            editor->RatingButtons[4]->click();
            editor->Button1->click();
        }
    });
    poll.start();
    ComponentForm->CostDriverButtons[kSlotCPLX]->Click();
    poll.stop();
    EXPECT_EQ(seen, "CPLX");
    EXPECT_EQ(sent.lines.back(), "CPLX h");
    // The row of the component window shows the new rating without any further step of the test.
    EXPECT_EQ(S(ComponentForm->CostDriverSettings[kSlotCPLX]->text()), "High");
}

TEST_F(CostDriverEditorTest, PicturesOfTheEditor)
{
    const QString folder = QStringLiteral(QX_BIN_DIR "/../screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    Command("dbselect COCOMO_85");
    // A rating in each of the two groups gives the picture a chosen button on both sides.
    Command("acap h (vl)");
    Open(kSlotACAP);
    EXPECT_TRUE(dialog->grab().toImage().save(folder + "/cost_driver_editor.png"));
    Command("sced 1.10 120");
    Open(kSlotSCED);
    EXPECT_TRUE(dialog->grab().toImage().save(folder + "/cost_driver_editor_sced.png"));
}

}  // namespace
