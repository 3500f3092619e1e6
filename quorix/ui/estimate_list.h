// The estimate picker: a sorted list of the loaded estimates; OK (or a
// double click) sends "ESTSELECT " with the chosen name.
#pragma once

#include "ui/modal_dialog.h"

class QListWidget;
class QPushButton;

class TEstimateListForm : public TModalForm {
    Q_OBJECT
public:
    explicit TEstimateListForm(QWidget* owner = nullptr);

    QListWidget* EstimateListBox;
    QPushButton* OKButton;
    QPushButton* CancelButton;

private:
    void FormCreate();
    void OKButtonClick();
};

// Creates the picker owned by the window given, runs it modally and frees it.
void RunEstimateList(QWidget* owner);
