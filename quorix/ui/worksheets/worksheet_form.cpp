/*
 * Carries a worksheet from construction to close. The constructor hooks the end of the modal run,
 * MakeButtons lays out the button row and finishes the window, and the first activation calls the
 * derived form's FormActivate. When the run ends with mrCancel, the derived form's
 * CancelButtonClick undoes the edits. A separate builder makes the source group, whose edit sends
 * its value on exit.
 */
#include "ui/worksheets/worksheet_form.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "platform/exception_guard.h"
#include "platform/help_viewer.h"
#include "ui/controls/edit_control.h"
#include "ui/form_parts.h"
#include "ui/qt_text.h"

QPushButton* MakeWorksheetButton(QWidget* form, const char* name, const char* caption, int x, int y, int w)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), form);
    button->setObjectName(name);
    button->setGeometry(x, y, w, 27);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void SetUpWorksheet(TModalForm* form, QWidget* okButton)
{
    FitClientHeight(form, okButton, 6);
    RecordMaxTrackSize(form);
    form->SetScrollRanges();
    SetFormColors(form);
    QObject::connect(form, &TModalForm::ModalEnded, form, GuardedSlot([] { HelpEngine().Quit(); }));
}

TWorksheetForm::TWorksheetForm(QWidget* owner, int helpContext) : TModalForm(owner), helpContext_(helpContext)
{
    // Hooked to the end of the run, not to the button's click, so every close that yields mrCancel
    // takes this one path.
    connect(this, &TModalForm::ModalEnded, this, GuardedSlot([this] {
                if (ModalResult() == mrCancel) CancelButtonClick();
            }));
}

void TWorksheetForm::MakeButtons(int y, const char* cancelHint)
{
    // Three 89-pixel buttons leave four gaps: at width 592 the gap is 81 and the buttons start at
    // 81, 251 and 421. The form's width must be set beforehand.
    const int gap = (width() - 3 * 89) / 4;
    OKButton = MakeWorksheetButton(this, "OKButton", "OK", gap, y);
    CancelButton = MakeWorksheetButton(this, "CancelButton", "Cancel", 2 * gap + 89, y);
    CancelButton->setToolTip(cancelHint);
    HelpButton = MakeWorksheetButton(this, "HelpButton", "Help", 3 * gap + 178, y);
    SetDefaultButton(OKButton);
    SetButtonModalResult(OKButton, mrOk);
    SetButtonModalResult(CancelButton, mrCancel);
    connect(HelpButton, &QPushButton::clicked, this, GuardedSlot([this](bool) { HelpButtonClick(); }));
    SetUpWorksheet(this, OKButton);
}

void TWorksheetForm::HelpButtonClick()
{
    HelpEngine().ShowContext(helpContext_);
}

void TWorksheetForm::Activate()
{
    if (activated_) return;
    // Set before the call, so a box opened inside FormActivate cannot start it again on
    // reactivation.
    activated_ = true;
    FormActivate();
}

bool TWorksheetForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) Guarded([&] { Activate(); });
    return TModalForm::event(e);
}

void TWorksheetForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        Guarded([&] { HelpButtonClick(); });
        return;
    }
    TModalForm::keyPressEvent(e);
}

TSourceGroup MakeSourceGroup(QWidget* form, const char* caption, const TSourceRadio (&radios)[3],
                             const TSourceEdit& edit, std::function<void()> refresh)
{
    auto* group = new QGroupBox(caption, form);
    group->setObjectName("GroupBox1");
    group->setGeometry(8, 6, form->width() - 16, 98);
    QRadioButton* made[3];
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(radios[i].caption, group);
        b->setObjectName(radios[i].name);
        b->setGeometry(12, 20 + 24 * i, group->width() - 24, 22);
        b->setToolTip(radios[i].hint);
        made[i] = b;
    }
    // Shrinks the radio to its text so that the edit, placed from its right edge below, fits
    // inside the group.
    made[1]->setFixedWidth(made[1]->fontMetrics().horizontalAdvance(made[1]->text()) + 28);
    TMyEdit* field = MakeInputField(group, edit.name, edit.command, edit.format, edit.length);
    field->setGeometry(made[1]->x() + made[1]->width() + 4, made[1]->y(), 52, 22);
    field->SetText(edit.text);
    field->setToolTip(edit.hint);
    field->setFocusPolicy(Qt::ClickFocus);  // no tab stop
    SetHelpContext(field, edit.helpContext);
    // Holds its own copy of refresh, as the handler outlives this call. The value is sent first,
    // so refresh shows the outcome.
    field->OnExit = [refresh](QObject* sender) {
        GetInputExit(sender);
        refresh();
    };
    return {made[0], made[1], made[2], field};
}
