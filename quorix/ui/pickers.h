// What the three pickers share: their list and buttons, and
// the one sort of their lists.
#pragma once

#include <QRect>

#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;
class QWidget;
class TModalForm;

QListWidget* MakePickerList(QWidget* dialog, const char* name, QRect place, const char* hint);
QPushButton* MakePickerButton(QWidget* dialog, const char* name, const char* text, QRect place);
// OK is the default; OK and a double click choose, Cancel ends with mrCancel.
void ConnectPicker(TModalForm* dialog, QListWidget* list, QPushButton* ok, QPushButton* cancel,
                   std::function<void()> choose);
// Adds the texts to the list in alphabetical order, without regard to case.
void AddSorted(QListWidget* list, std::vector<std::string> texts);
