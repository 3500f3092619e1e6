// The low-resources warning window, shown modally after a command when the
// machine's free resources fall below 10 percent.
#pragma once

#include "ui/modal_dialog.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

class TWarningForm : public TModalForm {
    Q_OBJECT
public:
    explicit TWarningForm(QWidget* owner = nullptr);
    ~TWarningForm() override;

    QFrame* Bevel1;
    QLabel* Label4;
    QLabel* WarningLabel;
    QLabel* Label2;
    QLabel* Label3;
    QCheckBox* CheckBox1;
    QPushButton* OKButton;

private:
    void FormCreate();
    void CheckBox1Click();
};

// The form while it is shown, else nullptr.
extern TWarningForm* WarningForm;

// Creates the warning owned by the window given, runs it modally and frees
// it when the run ends (also when the run raised).
void RunResourceWarning(QWidget* owner);
