// The component picker: a sorted list of the current estimate's components;
// OK (or a double click) sends "GOTO " with the chosen name.
#pragma once

#include "ui/modal_dialog.h"

class QListWidget;
class QPushButton;

class TComponentListForm : public TModalForm {
    Q_OBJECT
public:
    explicit TComponentListForm(QWidget* owner = nullptr);

    QListWidget* ComponentListBox;
    QPushButton* OKButton;
    QPushButton* CancelButton;

private:
    void FormCreate();
    void OKButtonClick();
};

// Creates the picker owned by the window given, runs it modally and frees it.
void RunComponentList(QWidget* owner);
