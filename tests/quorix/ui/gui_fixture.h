// Shared set-up of the window tests: every platform service is a fake, the
// command lines are captured, and a small form holds three fields and a
// button, shown and active on the offscreen platform.
#pragma once

#include "platform/beep.h"
#include "platform/exception_guard.h"
#include "platform/message_boxes.h"
#include "platform/posted_messages.h"
#include "platform/printer.h"
#include "platform/system_colors.h"
#include "ui/controls/command_link.h"
#include "ui/controls/edit_control.h"
#include "ui/controls/form_look.h"
#include "ui/controls/repeat_speed_button.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TTestForm : public TQuorixForm {
public:
    TTestForm()
    {
        setWindowTitle(QStringLiteral("Test Form"));
        resize(300, 160);
        Above = MakeEdit("Above", 10);
        Field = MakeEdit("Field", 40);
        Below = MakeEdit("Below", 70);
        Field->QuorixAbove = Above;
        Field->QuorixBelow = Below;
        Button = new QPushButton(QStringLiteral("OK"), this);
        Button->setObjectName(QStringLiteral("Button"));
        Button->setGeometry(10, 110, 80, 25);
    }

    TMyEdit* MakeEdit(const char* name, int top)
    {
        auto* e = new TMyEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(10, top, 200, 24);
        e->QuorixFormat = "I";
        e->QuorixCommand = std::string(name).substr(0, 3);
        e->SetText("1");
        BindInputRoutines(e);
        return e;
    }

    TMyEdit* Above;
    TMyEdit* Field;
    TMyEdit* Below;
    QPushButton* Button;
    int refocusMessages = 0;

protected:
    void WindowMessage(const TWindowMessageEvent& m) override
    {
        if (m.Message() != UM_REFOCUS) return;
        ++refocusMessages;
        auto* e = qobject_cast<TMyEdit*>(m.LParam());
        if (e && isVisible() && e->isVisible()) e->setFocus(Qt::OtherFocusReason);
    }
};

// Presses the key in the widget that has the focus and releases it in the
// one that has it afterwards, as a keyboard does when the press moves the
// focus (Tab, Enter, an arrow).
inline void PressAndRelease(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* pressed = QApplication::focusWidget();
    ASSERT_NE(pressed, nullptr);
    QTest::keyPress(pressed, key, modifiers);
    QApplication::processEvents();
    QWidget* now = QApplication::focusWidget();
    QTest::keyRelease(now ? now : pressed, key, modifiers);
    QApplication::processEvents();
}

// The part of a control of the form that shows in the form's scroll box.
inline QRect ShownPart(TQuorixForm* form, const QWidget* control)
{
    QWidget* viewport = form->ScrollBox()->viewport();
    return QRect(control->mapTo(viewport, QPoint(0, 0)), control->size()).intersected(viewport->rect());
}

// A form made smaller than designed shows both scroll bars, and scrolled to
// their ends the far corner of its controls; at the designed size it shows
// no bar and every control whole.
inline void ExpectScrollBarsOnlyBelowTheDesignedSize(TQuorixForm* form)
{
    ASSERT_NE(form->ScrollBox(), nullptr);
    QScrollArea* box = form->ScrollBox();
    QWidget* area = box->widget();
    auto farCornerShows = [&] {
        QApplication::processEvents();
        const QPoint corner = area->mapTo(box->viewport(), QPoint(area->width() - 1, area->height() - 1));
        return box->viewport()->rect().contains(corner);
    };
    const QSize designed = form->size();
    EXPECT_TRUE(farCornerShows());
    EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(box->verticalScrollBar()->isVisible());
    form->resize(designed.width() - 90, designed.height() - 60);
    EXPECT_FALSE(farCornerShows());
    EXPECT_TRUE(box->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(box->verticalScrollBar()->isVisible());
    box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum());
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    EXPECT_TRUE(farCornerShows());
    form->resize(designed);
    EXPECT_TRUE(farCornerShows());
    EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(box->verticalScrollBar()->isVisible());
}

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallBeeper(&beeper);
        InstallMessageBoxes(&boxes);
        InstallCommandSender(&sent);
        InstallPrinter(&printer);
        InstallSystemColors(&colors);
        InstallRepeatTimer(&timer);
        InstallAppException();
    }
    void TearDown() override
    {
        InstallBeeper(nullptr);
        InstallMessageBoxes(nullptr);
        InstallCommandSender(nullptr);
        InstallPrinter(nullptr);
        InstallSystemColors(nullptr);
        InstallRepeatTimer(nullptr);
        InstallExceptionHandler(nullptr);
    }

    // Shows the window and waits until it is the active one.
    static void ShowActive(QWidget* w)
    {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    TFakeBeeper beeper;
    TFakeMessageBoxes boxes;
    TRecordingCommandSender sent;
    TFakePrinter printer;
    TFakeSystemColors colors;
    TFakeRepeatTimer timer;
};
