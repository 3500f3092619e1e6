// Set-up of the tests of the estimate window: besides the fakes of every
// window test, its file dialogs, help, debug output and resource meter are
// fakes too, the settings file lives in a folder of its own, and every
// command line is recorded and run.
#pragma once

#include "gui_fixture.h"

#include "command/program_state.h"
#include "command/startup.h"
#include "platform/debug_window.h"
#include "platform/file_dialogs.h"
#include "platform/free_resources.h"
#include "platform/help_viewer.h"
#include "ui/estimate_window.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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
        form.reset();
        InstallWindowSide(nullptr);
        ClearStartupState();
        ClearProgramState();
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
    }

    QTemporaryDir config;
    TFakeFileDialogs dialogs;
    TFakeHelpEngine help;
    TFakeDebugOutput debug;
    TFakeResourceMeter meter;
    std::unique_ptr<TMainQuorixForm> form;
};
