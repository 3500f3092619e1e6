// The About box. Ctrl+C in it shows the command console.
#pragma once

#include "ui/modal_dialog.h"

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public TModalForm {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);

    QFrame* Panel1;
    QFrame* Bevel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QFrame* Bevel3;
    QFrame* Bevel2;
    QLabel* Copyright;
    QLabel* Comments;
    QLabel* Contact;
    QPushButton* Button1;

    // Ctrl+C shows the console (the key passes); Ctrl+P prints.
    void FormKeyPress(char& key) override;

private:
    void FormCreate();
    void ShowConsole();
};

// Creates the box owned by the window given, runs it modally and frees it.
void RunAboutBox(QWidget* owner);
