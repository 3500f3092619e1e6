/*
 * Shows modal message boxes through whichever TMessageBoxes is installed, the Qt ones at the
 * start. Callers pass a set of mb bits; TQtMessageBoxes turns them into Qt buttons, runs the box
 * and turns Qt's answer back into one mb value. TFakeMessageBoxes records the call and takes its
 * answer from a queue instead. FirstButton supplies the result where neither has a definite
 * answer.
 */
#include "platform/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <stdexcept>

namespace {
TQtMessageBoxes qtBoxes;
TMessageBoxes* installed = &qtBoxes;

// The order of this list counts, not the value of the bits: mbYes | mbNo | mbCancel gives mbYes,
// although mbCancel is the lower number.
int FirstButton(int buttons)
{
    for (int b : {mbOK, mbYes, mbNo, mbCancel})
        if (buttons & b) return b;
    return mbOK;
}
}  // namespace

TMessageBoxes& MessageBoxes() { return *installed; }
void InstallMessageBoxes(TMessageBoxes* boxes) { installed = boxes ? boxes : &qtBoxes; }

const char* MsgDlgCaption(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::Warning: return "Warning";
    case TMsgDlgType::Error: return "Error";
    case TMsgDlgType::Information: return "Information";
    case TMsgDlgType::Confirmation: return "Confirm";
    case TMsgDlgType::Plain: return "";
    }
    return "";
}

int TQtMessageBoxes::MessageDlg(const std::string& text, TMsgDlgType type, int buttons)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type) {
    case TMsgDlgType::Warning: icon = QMessageBox::Warning; break;
    case TMsgDlgType::Error: icon = QMessageBox::Critical; break;
    case TMsgDlgType::Information: icon = QMessageBox::Information; break;
    case TMsgDlgType::Confirmation: icon = QMessageBox::Question; break;
    case TMsgDlgType::Plain: break;
    }
    const QString caption =
        type == TMsgDlgType::Plain ? QApplication::applicationDisplayName() : QString::fromLatin1(MsgDlgCaption(type));
    QMessageBox box(icon, caption, QString::fromLatin1(text.c_str()),
                    QMessageBox::NoButton, QApplication::activeWindow());
    struct {
        int ours;
        QMessageBox::StandardButton qt;
    } const map[] = {{mbOK, QMessageBox::Ok},
                     {mbYes, QMessageBox::Yes},
                     {mbNo, QMessageBox::No},
                     {mbCancel, QMessageBox::Cancel}};
    // Done before the buttons are added, so that the default button and the fallback result also
    // see mbOK.
    if (buttons == mbNone) buttons = mbOK;
    for (const auto& m : map)
        if (buttons & m.ours) box.addButton(m.qt);
    box.setDefaultButton(static_cast<QMessageBox::StandardButton>(
        [&] {
            for (const auto& m : map)
                if (m.ours == FirstButton(buttons)) return m.qt;
            return QMessageBox::Ok;
        }()));
    const int chosen = box.exec();
    for (const auto& m : map)
        if (chosen == m.qt) return m.ours;
    // Reached when exec returned none of the buttons in the table.
    return (buttons & mbCancel) ? mbCancel : FirstButton(buttons);
}

int TFakeMessageBoxes::MessageDlg(const std::string& text, TMsgDlgType type, int buttons)
{
    // Thrown before the box is recorded, so a failed box doesn't appear in shown.
    if (throwOnShow) throw std::runtime_error("cannot show a box");
    shown.push_back({text, type, buttons});
    if (answers.empty()) return FirstButton(buttons);
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}
