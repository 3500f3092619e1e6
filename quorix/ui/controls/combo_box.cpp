/*
 * Wraps a drop-down box in a panel and turns Qt's popup, key and focus events into the panel's
 * callbacks. Opening the list saves the current index; moving the highlight then changes the
 * current item and reports a click. Closing queues ClosedUp, which puts the saved index back
 * unless an item was chosen, and then reports the close-up. The flags for this live in the inner
 * box and are shared by both classes. Focus moves between box and panel count as staying inside,
 * so a form sees one enter and one exit.
 */
#include "ui/controls/combo_box.h"

#include "platform/exception_guard.h"
#include "ui/controls/edit_control.h"
#include "ui/controls/form_look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QWheelEvent>

#include <algorithm>

// ---- The inner list ---------------------------------------------------------------

TInnerComboBox::TInnerComboBox(TMyComboBox* owner) : QComboBox(owner), owner_(owner)
{
    // While the list is open its view gets the keys, not the box, so they are caught with a
    // filter. Installed last, it runs before Qt's own.
    view()->installEventFilter(this);
    connect(this, &QComboBox::highlighted, this, GuardedSlot([this](int index) {
                if (!dropped_ || index < 0 || index == currentIndex()) return;
                setCurrentIndex(index);
                owner_->InnerClick();
            }));
    // A mouse choice arrives after hidePopup has cleared dropped_, with chosen_ still false, so it
    // reports a click. For Enter, eventFilter has already set chosen_, and no second click is
    // reported.
    connect(this, &QComboBox::activated, this, GuardedSlot([this](int) {
                const bool wasChosen = chosen_;
                chosen_ = true;
                if (!dropped_ && !wasChosen) owner_->InnerClick();
            }));
}

void TInnerComboBox::showPopup()
{
    Guarded([&] {
        // Comes before the list opens, so the index is saved before a highlight can change it, and
        // a CB_OnDropDown handler can still fill the list.
        owner_->InnerDropDown();
        chosen_ = false;
        focusToPanel_ = false;
        dropped_ = true;
        QComboBox::showPopup();
    });
}

void TInnerComboBox::hidePopup()
{
    Guarded([&] {
        QComboBox::hidePopup();
        // Without this test a repeated hidePopup would queue a second close-up.
        if (!dropped_) return;
        dropped_ = false;
        // The list tells its choice after it has closed; the close-up comes
        // once that is known.
        QMetaObject::invokeMethod(
            owner_, [o = QPointer<TMyComboBox>(owner_)] { Guarded([&] { if (o) o->ClosedUp(); }); },
            Qt::QueuedConnection);
    });
}

bool TInnerComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view() || event->type() != QEvent::KeyPress) return QComboBox::eventFilter(watched, event);
    return GuardedValue(true, [&] {
        auto* key = static_cast<QKeyEvent*>(event);
        char c = 0;
        if (!CharOfKeyEvent(*key, c)) return false;  // arrows move the highlight
        // A letter comes back as 0 and is swallowed, so typing does not search the list. Enter and
        // Esc return false and go on to Qt, which closes the list; only Enter counts as a choice.
        owner_->InnerKeyPress(c);
        if (c == 0) return true;
        focusToPanel_ = true;
        if (c == EnterChar) chosen_ = true;
        return false;
    });
}

void TInnerComboBox::keyPressEvent(QKeyEvent* event)
{
    Guarded([&] {
        char c = 0;
        if (CharOfKeyEvent(*event, c)) {
            owner_->InnerKeyPress(c);
            if (c == 0) {
                event->accept();
                return;
            }
            QComboBox::keyPressEvent(event);
            owner_->MoveFocusToPanel();
            return;
        }
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // A closed list does not change: its choice would reach no form.
            if (!(event->modifiers() & Qt::AltModifier)) {
                event->accept();
                return;
            }
            break;
        default: break;
        }
        QComboBox::keyPressEvent(event);
    });
}

void TInnerComboBox::wheelEvent(QWheelEvent* event)
{
    // The wheel never changes a closed list; the window behind may scroll.
    event->ignore();
}

void TInnerComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    Guarded([&] {
        // Opening or closing a popup moves the focus with this reason. It is ignored here and in
        // the other focus handlers, so that dropping the list does not look like leaving the
        // control.
        if (event->reason() != Qt::PopupFocusReason) owner_->FocusEntered();
    });
}

void TInnerComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    Guarded([&] {
        if (event->reason() != Qt::PopupFocusReason) owner_->FocusMaybeLeft();
    });
}

// ---- The panel -------------------------------------------------------------------------

TMyComboBox::TMyComboBox(QWidget* parent) : QFrame(parent), ComboBox(new TInnerComboBox(this))
{
    setFrameStyle(QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    resize(147, 26);
    ComboBox->setEditable(false);
    // The box leaves a border of one pixel: in the panel of 147 by 26 it gets 145 by 24.
    ComboBox->setGeometry(1, 1, width() - 2, height() - 2);
    ComboBox->setVisible(true);
    ComboBox->setEnabled(true);
}

int TMyComboBox::CB_DropDownCount() const { return ComboBox->maxVisibleItems(); }
void TMyComboBox::SetCB_DropDownCount(int count) { ComboBox->setMaxVisibleItems(std::max(1, count)); }
bool TMyComboBox::CB_Enabled() const { return ComboBox->isEnabled(); }
void TMyComboBox::SetCB_Enabled(bool enabled) { ComboBox->setEnabled(enabled); }
TMyComboBox::TComboStyle TMyComboBox::CB_Style() const
{
    return ComboBox->isEditable() ? csDropDown : csDropDownList;
}
void TMyComboBox::SetCB_Style(TComboStyle style) { ComboBox->setEditable(style == csDropDown); }

std::vector<std::string> TMyComboBox::CB_Items() const
{
    std::vector<std::string> items;
    for (int i = 0; i < ComboBox->count(); ++i) items.push_back(ComboBox->itemText(i).toLatin1().toStdString());
    return items;
}

void TMyComboBox::SetCB_Items(const std::vector<std::string>& items)
{
    ComboBox->clear();
    for (const auto& s : items) ComboBox->addItem(QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())));
    // Qt selects the first item added to an empty box, so the choice is cleared again.
    ComboBox->setCurrentIndex(-1);
    SortItems();
}

int TMyComboBox::CB_ItemIndex() const { return ComboBox->currentIndex(); }
// An index past the end clears the choice: with 3 items, 3 becomes -1.
void TMyComboBox::SetCB_ItemIndex(int index) { ComboBox->setCurrentIndex(index < ComboBox->count() ? index : -1); }
std::string TMyComboBox::CB_Text() const { return ComboBox->currentText().toLatin1().toStdString(); }

void TMyComboBox::SetCB_Text(const std::string& text)
{
    const QString t = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    if (ComboBox->isEditable())
        ComboBox->setEditText(t);
    else
        ComboBox->setCurrentIndex(ComboBox->findText(t, Qt::MatchFixedString));
}

void TMyComboBox::SetCB_Sorted(bool sorted)
{
    sorted_ = sorted;
    SortItems();
}

// Sorting moves the rows, so the chosen item is found again by its text: with B chosen in B, A,
// the index goes from 0 to 1. Of equal texts the first is taken.
void TMyComboBox::SortItems()
{
    if (!sorted_ || ComboBox->count() < 2) return;
    const QString current = ComboBox->currentText();
    const int index = ComboBox->currentIndex();
    ComboBox->model()->sort(0, Qt::AscendingOrder);
    ComboBox->setCurrentIndex(index < 0 ? -1 : ComboBox->findText(current));
}

void TMyComboBox::CloseUp()
{
    if (CB_OnCloseUp) CB_OnCloseUp(this);
}

void TMyComboBox::DropDown()
{
    if (CB_OnDropDown) CB_OnDropDown(this);
}

void TMyComboBox::InnerDropDown()
{
    // Saved before DropDown runs the form's handler. No choice is kept as -1, so Esc can return to
    // it.
    SavedItemIndex = static_cast<int16_t>(ComboBox->currentIndex());
    update();
    DropDown();
}

void TMyComboBox::InnerClick()
{
    if (CB_OnClick) CB_OnClick(this);
}

// The key is also the answer: a caller that finds it set to 0 must drop the event.
void TMyComboBox::InnerKeyPress(char& key)
{
    if (key == EnterChar) return;
    if (key == EscChar) {
        ComboBox->setCurrentIndex(SavedItemIndex);
        return;
    }
    key = 0;
}

void TMyComboBox::ClosedUp()
{
    // Closed without a choice (Esc, a click elsewhere): the highlight that
    // moved through the list is no choice.
    if (!ComboBox->chosen_ && ComboBox->currentIndex() != SavedItemIndex) ComboBox->setCurrentIndex(SavedItemIndex);
    const bool toPanel = ComboBox->focusToPanel_;
    ComboBox->focusToPanel_ = false;
    CloseUp();
    // Comes after the handler, and MoveFocusToPanel acts only if the box still has the focus, so a
    // handler that sent it elsewhere is not overruled.
    if (toPanel) MoveFocusToPanel();
}

void TMyComboBox::MoveFocusToPanel()
{
    // Straight from the inner box to the panel: the focus stays within.
    if (ComboBox->hasFocus()) setFocus(Qt::OtherFocusReason);
}

void TMyComboBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // A height below 2 would turn negative, so it is cut to 0.
    if (ComboBox) ComboBox->setGeometry(1, 1, width() - 2, std::max(0, height() - 2));
}

void TMyComboBox::FocusEntered()
{
    if (focusWithin_) return;
    // Set before the callback, so a handler that moves the focus within the control does not cause
    // a second OnEnter.
    focusWithin_ = true;
    if (OnEnter) OnEnter(this);
}

void TMyComboBox::FocusMaybeLeft()
{
    QWidget* now = QApplication::focusWidget();
    // Qt has already recorded the new focus widget when the old one is told of its loss. No focus
    // widget at all counts as leaving.
    if (now && (now == this || isAncestorOf(now))) return;
    if (!focusWithin_) return;
    focusWithin_ = false;
    if (OnExit) OnExit(this);
}

void TMyComboBox::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    Guarded([&] {
        if (event->reason() != Qt::PopupFocusReason) FocusEntered();
    });
}

void TMyComboBox::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    Guarded([&] {
        if (event->reason() != Qt::PopupFocusReason) FocusMaybeLeft();
    });
}
