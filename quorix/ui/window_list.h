// The window list: the windows showing on screen, the application's own
// first, then those of the estimate window; OK (or a double click) brings
// the chosen one to the front, restored.
#pragma once

#include "ui/modal_dialog.h"

class QListWidget;
class QPushButton;

class TWindowListForm : public TModalForm {
    Q_OBJECT
public:
    // owner: the estimate window, whose windows are listed after the
    // application's (the estimate window itself and the console).
    explicit TWindowListForm(QWidget* owner = nullptr);

    QListWidget* WindowListBox;
    QPushButton* OKButton;
    QPushButton* Button1;

    // The window an item stands for (nullptr once it is gone).
    QWidget* ItemWindow(int index) const;

private:
    void FormCreate();
    void FillWindowList();
    void OKButtonClick();
};

// Creates the list owned by the estimate window, runs it modally and frees it.
void RunWindowList(QWidget* owner);
