// The command console: a window in which a command line is typed straight
// into CommandStuffer, showing the last ten lines with their results, and
// holding the switch of the debug output.
#pragma once

#include "ui/controls/form_look.h"

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TCommandForm : public TQuorixForm {
    Q_OBJECT
public:
    explicit TCommandForm(QWidget* parent = nullptr);
    ~TCommandForm() override;

    // What CommandStuffer does to the console after a line: the first item
    // of each list goes, the line and its result ("OK" or the error number
    // in three characters) are appended, and the edit line is emptied.
    void ListCommandResult(const std::string& line, const std::string& result);

    QLabel* Label1;
    QLabel* Label2;
    QListWidget* CommandList;
    QListWidget* CommandErrorList;
    QLabel* Label6;
    QLineEdit* CommandLine;
    QPushButton* CloseButton;
    QLabel* Label3;
    QCheckBox* DebugCheckBox;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The edit line is the active control whenever the console shows.
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void CommandLineKeyPress(QKeyEvent* event);
    void CloseButtonClick();
    void DebugCheckBoxClick();
};

// The console from its creation at start-up to the end of the program.
extern TCommandForm* CommandForm;

// Ten items in each list, as the console keeps them.
inline constexpr int kConsoleListItems = 10;
