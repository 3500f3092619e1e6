/*
 * Tests the combo box panel and its inner QComboBox on a small form that sends a command when the
 * list closes. Opening the list notes the current index, moving the highlight changes the index at
 * once, and closing compares the two, so an unchanged index sends nothing. Escape and closing
 * without a choice bring the earlier index back before that comparison. The tests open the list
 * with Drop, act on its view and then read the index, the sent lines and the recorded callbacks.
 */
#include "gui_fixture.h"

#include "ui/controls/combo_box.h"

#include <QAbstractItemView>
#include <QWheelEvent>

namespace {

// A form that runs the close-up protocol as the windows do: remember the
// index on drop-down, send the command on close-up when it changed.
class ComboForm : public TQuorixForm {
public:
    ComboForm()
    {
        resize(220, 80);
        Combo = new TMyComboBox(this);
        Combo->setObjectName(QStringLiteral("ModeComboBox"));
        Combo->move(10, 10);
        Combo->QuorixCommand = "MODE";
        Combo->SetCB_Items({"Organic", "Semidetached", "Embedded"});
        Combo->SetCB_ItemIndex(0);
        // The handlers are attached after the items and the first index are set, so filling the
        // box leaves no entry in clicks.
        Combo->CB_OnDropDown = [this](QObject*) { tag = Combo->CB_ItemIndex(); };
        Combo->CB_OnClick = [this](QObject*) { clicks.push_back(Combo->CB_ItemIndex()); };
        Combo->CB_OnCloseUp = [this](QObject*) {
            ++closeUps;
            // An index of -1 means no item and is never sent. Opened at 0 and closed at 2, the box
            // sends "MODE Embedded"; opened again, the noted index is 2, and choosing the same
            // item sends nothing.
            if (Combo->CB_ItemIndex() >= 0 && Combo->CB_ItemIndex() != tag)
                SendCommand(Combo->QuorixCommand + " " + Combo->CB_Text());
            SetActiveControl(this, nullptr);
        };
    }
    TMyComboBox* Combo;
    int tag = -1;
    int closeUps = 0;
    std::vector<int> clicks;
};

class ComboTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ShowActive(&form);
    }
    QAbstractItemView* View() { return form.Combo->ComboBox->view(); }
    void Drop()
    {
        form.Combo->ComboBox->setFocus();
        form.Combo->ComboBox->showPopup();
        QApplication::processEvents();
        ASSERT_TRUE(View()->isVisible());
    }
    // The item's rectangle is in the viewport's coordinates, so the mouse events go to the
    // viewport and not to the view. The move comes first, as with a real mouse.
    void ClickItem(int row)
    {
        const QRect r = View()->visualRect(View()->model()->index(row, 0));
        QTest::mouseMove(View()->viewport(), r.center());
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }

    ComboForm form;
};

TEST_F(ComboTest, SendsOnceForANewItemAndNeverForTheSame)
{
    Drop();
    ClickItem(2);
    EXPECT_EQ(form.Combo->CB_ItemIndex(), 2);
    EXPECT_EQ(sent.lines, std::vector<std::string>{"MODE Embedded"});
    EXPECT_EQ(form.closeUps, 1);

    Drop();
    ClickItem(2);
    EXPECT_EQ(sent.lines.size(), 1u);
    // The close-up is reported even when nothing was changed; it is the form's comparison that
    // holds the command back.
    EXPECT_EQ(form.closeUps, 2);
}

TEST_F(ComboTest, KeyboardChoiceInTheOpenListSendsOnce)
{
    Drop();
    QTest::keyClick(View(), Qt::Key_Down);
    EXPECT_EQ(form.Combo->CB_ItemIndex(), 1);  // the index follows the highlight
    EXPECT_EQ(form.clicks, std::vector<int>{1});
    QTest::keyClick(View(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(sent.lines, std::vector<std::string>{"MODE Semidetached"});
    EXPECT_FALSE(form.Combo->ComboBox->hasFocus());
}

TEST_F(ComboTest, EscRestoresTheIndexOfTheDropDown)
{
    Drop();
    QTest::keyClick(View(), Qt::Key_Down);
    QTest::keyClick(View(), Qt::Key_Down);
    ASSERT_EQ(form.Combo->CB_ItemIndex(), 2);
    QTest::keyClick(View(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(View()->isVisible());
    // The highlight had already taken the index to 2. Had it not been restored before the close-up
    // handler ran, "MODE Embedded" would have been sent.
    EXPECT_EQ(form.Combo->CB_ItemIndex(), 0);
    EXPECT_EQ(form.Combo->SavedItemIndex, 0);
    EXPECT_EQ(form.closeUps, 1);
    EXPECT_TRUE(sent.lines.empty());
}

TEST_F(ComboTest, OtherCharacterKeysDoNothing)
{
    Drop();
    QTest::keyClick(View(), 'E');  // would jump to "Embedded"
    EXPECT_EQ(form.Combo->CB_ItemIndex(), 0);
    EXPECT_TRUE(View()->isVisible());
    // The key is tried again with the list closed, where it goes to the box itself instead of the
    // view.
    form.Combo->ComboBox->hidePopup();
    QApplication::processEvents();
    form.Combo->ComboBox->setFocus();
    QTest::keyClick(form.Combo->ComboBox, 'S');
    EXPECT_EQ(form.Combo->CB_ItemIndex(), 0);
    EXPECT_TRUE(sent.lines.empty());
}

TEST_F(ComboTest, ClosedListIsChangedNeitherByTheWheelNorByArrows)
{
    form.Combo->ComboBox->setFocus();
    const QPointF at(10, 10);
    // At index 0 a turn upwards could change nothing anyway, so downward turns, with a negative
    // delta, are the ones that would show a change. One notch is 120.
    for (int delta : {-120, 120, -120}) {
        QWheelEvent wheel(at, form.Combo->ComboBox->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.Combo->ComboBox, &wheel);
    }
    QTest::keyClick(form.Combo->ComboBox, Qt::Key_Down);
    QTest::keyClick(form.Combo->ComboBox, Qt::Key_End);
    EXPECT_EQ(form.Combo->CB_ItemIndex(), 0);
    EXPECT_TRUE(form.clicks.empty());
    EXPECT_TRUE(sent.lines.empty());
}

TEST_F(ComboTest, ClickOutsideTheListIsNoChoice)
{
    Drop();
    QTest::keyClick(View(), Qt::Key_Down);
    // The highlight is on item 1 at this moment, and closing the list without Return or a click on
    // an item gives it up.
    form.Combo->ComboBox->hidePopup();  // what a click elsewhere does
    QApplication::processEvents();
    EXPECT_EQ(form.Combo->CB_ItemIndex(), 0);
    EXPECT_TRUE(sent.lines.empty());
}

TEST_F(ComboTest, InnerBoxStaysTwoPixelsNarrowerThanThePanel)
{
    // One pixel stays free on either side: a panel of 147 holds a box of 145 starting at x 1. The
    // last width is smaller than the one before, so shrinking is covered too.
    for (int w : {147, 200, 90}) {
        form.Combo->resize(w, 26);
        EXPECT_EQ(form.Combo->ComboBox->width(), w - 2);
        EXPECT_EQ(form.Combo->ComboBox->x(), 1);
    }
}

TEST_F(ComboTest, PassThroughProperties)
{
    TMyComboBox combo;
    EXPECT_EQ(combo.width(), 147);
    EXPECT_EQ(combo.height(), 26);
    EXPECT_EQ(combo.CB_Style(), TMyComboBox::csDropDownList);
    // Sorting is switched on before the items are set, so "c", given second, ends up at index 2.
    // Filling the list selects nothing, hence the -1 until a text is set.
    combo.SetCB_Sorted(true);
    combo.SetCB_Items({"b", "c", "a"});
    EXPECT_EQ(combo.CB_Items(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(combo.CB_ItemIndex(), -1);
    combo.SetCB_Text("c");
    EXPECT_EQ(combo.CB_ItemIndex(), 2);
    combo.SetCB_Enabled(false);
    EXPECT_FALSE(combo.ComboBox->isEnabled());
    EXPECT_FALSE(combo.CB_Enabled());
}

}  // namespace
