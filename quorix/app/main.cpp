// quorix: the program body. Sets the title and the help file, shows the
// splash window while the estimate window is created (its creation runs the
// start-up), creates the console, frees the splash window and runs the
// message loop until QUIT ends the program.
#include <QApplication>
#include <QIcon>

#include <memory>
#include <string>
#include <vector>

#include "command/program_state.h"
#include "app/leak_suppressions.h"
#include "command/startup.h"
#include "core/state.h"
#include "core/window_side.h"
#include "platform/exception_guard.h"
#include "platform/help_viewer.h"
#include "ui/console_window.h"
#include "ui/desktop_services.h"
#include "ui/estimate_window.h"
#include "ui/program_icon.h"
#include "ui/controls/repeat_speed_button.h"
#include "ui/splash_window.h"


int main(int argc, char** argv)
{
    TQuorixApplication app(argc, argv);
    std::vector<std::string> parameters;
    for (int i = 1; i < argc; ++i) parameters.emplace_back(argv[i]);
    SetProgramParameters(parameters);

    // The one repeat timer of the auto-repeating buttons, before any form.
    CreateRepeatTimer();
    // No display name: the windows' captions are shown as they are set,
    // without the program's name appended.
    QApplication::setApplicationName("Quorix");
    QApplication::setWindowIcon(QIcon(ProgramIconPixmap(32)));
    QApplication::setQuitOnLastWindowClosed(false);
    // The help viewer, and the debug output window that the console's
    // "Show Debug Output Window" sends the trace to.
    TDesktopServices services;
    HelpEngine().SetHelpFile("quorix.HLP");

    std::unique_ptr<TMainQuorixForm> form;
    std::unique_ptr<TCommandForm> console;
    bool created = false;
    {
        std::unique_ptr<TSplashForm> splash;
        // Freed also when a step below raised.
        struct SplashRelease {
            std::unique_ptr<TSplashForm>& s;
            ~SplashRelease()
            {
                s.reset();
                SplashForm = nullptr;
            }
        } release{splash};
        Guarded([&] {
            splash = std::make_unique<TSplashForm>();
            SplashForm = splash.get();
            splash->ShowNow();
            form = std::make_unique<TMainQuorixForm>();
            console = std::make_unique<TCommandForm>();
            CommandForm = console.get();
            created = true;
        });
    }

    int status = 0;
    // A start-up that ended the program never reaches the message loop.
    if (created && !form->StartupFailed() && !QuitRequested) {
        form->show();
        status = app.exec();
    } else {
        status = QuitRequested ? ProgramExitStatus() : 1;
        if (status == 0 && (!created || form->StartupFailed())) status = 1;
    }

    CommandForm = nullptr;
    console.reset();
    form.reset();
    InstallWindowSide(nullptr);
    ClearProgramState();
    return status;
}
