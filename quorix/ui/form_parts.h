// Small pieces that the forms build themselves from: labels, frames, the
// house font at other sizes, label colours, the tab set under a notebook,
// and radio buttons of which none or one is selected.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string>
#include <vector>

class QFrame;
class QLabel;
class QRadioButton;
class QTabBar;
class QWidget;
class TMyEdit;

// A label at (x, y); a width below 0 fits the text.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w = -1, int h = 16);
// A sunken box frame.
QFrame* MakeFrame(QWidget* parent, const char* name, int x, int y, int w, int h);
// The house font at another pixel size.
QFont SizedFont(int pixels, bool bold = true);
void SetLabelColor(QLabel* label, const QColor& color);

// The tab set below a notebook: regular type, tight tabs, no focus.
QTabBar* MakeTabSet(QWidget* parent, const char* name, const QRect& place);

// A data-entry field with its command word, format and length, bound to the
// shared input routines, in the fields' type.
TMyEdit* MakeInputField(QWidget* parent, const char* name, const std::string& command, const char* format,
                        int maxLength);

// F1: the help topic of the focused control or the nearest parent that has
// one, else the help file's contents.
void ShowFocusedHelp(QWidget* form);

// UM_REFOCUS arrived at the owner: the edit takes the focus again when the
// owner is visible and the edit shows (the trace lines follow the window).
void RefocusPostedEdit(QWidget* owner, QObject* edit, const char* arrivedTrace, bool traceOwnerVisible);

// Selects `chosen` among the buttons (nullptr: none of them), even where
// the buttons would otherwise keep one selected, and without their clicks.
void SelectRadio(const std::vector<QRadioButton*>& buttons, QRadioButton* chosen);
