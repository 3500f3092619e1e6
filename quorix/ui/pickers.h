// What the three pickers share: their list and buttons, and
// the one sort of their lists.
#pragma once

#include <QRect>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;
class QWidget;

QListWidget* MakePickerList(QWidget* dialog, const char* name, QRect place, const char* hint);
QPushButton* MakePickerButton(QWidget* dialog, const char* name, const char* text, QRect place);
// Adds the texts to the list in alphabetical order, without regard to case.
void AddSorted(QListWidget* list, std::vector<std::string> texts);
