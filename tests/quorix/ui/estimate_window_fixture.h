// Set-up of the tests of the estimate window: besides the fakes of every
// window test, its file dialogs, help, debug output and resource meter are
// fakes too, the settings file lives in a folder of its own, and every
// command line is recorded and run.
#pragma once

#include "gui_fixture.h"

#include "command/program_state.h"
#include "command/startup.h"
#include "core/store.h"
#include "platform/debug_window.h"
#include "platform/file_dialogs.h"
#include "platform/free_resources.h"
#include "platform/help_viewer.h"
#include "ui/component_window.h"
#include "ui/estimate_window.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// A box that takes the activation away from its owner window while it is
// open, as a real one does, and gives it back when answered.
class TActivatingBoxes : public TMessageBoxes {
public:
    QWidget* owner = nullptr;
    std::vector<std::string> texts;
    int MessageDlg(const std::string& text, TMsgDlgType, int buttons) override
    {
        texts.push_back(text);
        QWidget box;
        box.resize(200, 80);
        box.show();
        box.activateWindow();
        (void)QTest::qWaitForWindowActive(&box);
        QApplication::processEvents();
        box.hide();
        if (owner) {
            owner->activateWindow();
            (void)QTest::qWaitForWindowActive(owner);
        }
        QApplication::processEvents();
        return buttons & mbOK ? mbOK : mbCancel;
    }
};

inline std::string S(const QString& text) { return text.toLatin1().toStdString(); }
inline std::string Trimmed(const QLabel* label) { return S(label->text().trimmed()); }

class EstimateWindowTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(config.isValid());
        setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
        InstallFileDialogs(&dialogs);
        InstallHelpEngine(&help);
        InstallDebugOutput(&debug);
        InstallResourceMeter(&meter);
        sent.forward = true;
        ClearProgramState();
        SetProgramParameters({});
    }
    void TearDown() override
    {
        // A test that ended the program posted the end of the message loop,
        // which would end every later loop of this test program (a box's) at
        // once: it ends a loop of its own here instead.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        form.reset();
        InstallWindowSide(nullptr);
        ClearStartupState();
        ClearProgramState();
        EXPECT_EQ(ComponentNodesInUse(), 0u) << "a component node outlived the estimates";
        InstallFileDialogs(nullptr);
        InstallHelpEngine(nullptr);
        InstallDebugOutput(nullptr);
        InstallResourceMeter(nullptr);
        GuiTest::TearDown();
    }

    // The window, started as the program would be with these parameters.
    void Create(std::vector<std::string> parameters = {})
    {
        SetProgramParameters(std::move(parameters));
        form = std::make_unique<TMainQuorixForm>();
        // These tests are of the estimate window alone: its first activation
        // leaves the component window hidden (the offscreen platform would
        // make that window the active one as it showed).
        if (ComponentForm) ComponentForm->Tag = 0;
    }

    // Types the text into the field (replacing what entry selected) and leaves it with Tab.
    void TypeAndLeave(TMyEdit* edit, const char* text)
    {
        edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }

    bool Sent(const std::string& line) const
    {
        return std::find(sent.lines.begin(), sent.lines.end(), line) != sent.lines.end();
    }
    long Count(const std::string& line) const { return std::count(sent.lines.begin(), sent.lines.end(), line); }

    void Command(const std::string& line) { SendCommand(line); }

    bool ShownBox(const std::string& part) const
    {
        for (const auto& b : boxes.shown)
            if (b.text.find(part) != std::string::npos) return true;
        return false;
    }

    QTemporaryDir config;
    TFakeFileDialogs dialogs;
    TFakeHelpEngine help;
    TFakeDebugOutput debug;
    TFakeResourceMeter meter;
    std::unique_ptr<TMainQuorixForm> form;
};
