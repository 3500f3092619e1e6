// A panel around a drop-down list, so that a form learns when the list
// closes (CB_OnCloseUp) and can undo a choice with Esc.
#pragma once

#include <QComboBox>
#include <QFrame>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TMyComboBox;

// The inner list. Its current item follows the highlight while the list is
// open, as the forms read it in CB_OnClick.
class TInnerComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TInnerComboBox(TMyComboBox* owner);
    void showPopup() override;
    void hidePopup() override;
    bool Dropped() const { return dropped_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TMyComboBox;
    TMyComboBox* owner_;
    bool dropped_ = false;
    bool chosen_ = false;        // an item was chosen since the list dropped down
    bool focusToPanel_ = false;  // Enter or Esc ended the list
};

class TMyComboBox : public QFrame {
    Q_OBJECT
public:
    explicit TMyComboBox(QWidget* parent = nullptr);

    TInnerComboBox* ComboBox;
    std::function<void(QObject* sender)> CB_OnCloseUp;
    std::function<void(QObject* sender)> CB_OnDropDown;
    std::function<void(QObject* sender)> CB_OnClick;
    std::function<void(QObject* sender)> OnEnter;
    std::function<void(QObject* sender)> OnExit;
    std::string QuorixCommand;  // at most 20 characters
    int16_t SavedItemIndex = 0;

    enum TComboStyle { csDropDown, csDropDownList };

    int CB_DropDownCount() const;
    void SetCB_DropDownCount(int count);
    bool CB_Enabled() const;
    void SetCB_Enabled(bool enabled);
    TComboStyle CB_Style() const;
    void SetCB_Style(TComboStyle style);
    std::vector<std::string> CB_Items() const;
    void SetCB_Items(const std::vector<std::string>& items);
    int CB_ItemIndex() const;
    void SetCB_ItemIndex(int index);
    std::string CB_Text() const;
    void SetCB_Text(const std::string& text);
    bool CB_Sorted() const { return sorted_; }
    void SetCB_Sorted(bool sorted);

    virtual void CloseUp();
    virtual void DropDown();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class TInnerComboBox;
    void InnerDropDown();
    void InnerClick();
    // Enter and Esc pass (Esc first restores the index); others are dropped.
    void InnerKeyPress(char& key);
    void ClosedUp();
    void FocusEntered();
    void FocusMaybeLeft();
    void MoveFocusToPanel();
    void SortItems();

    bool sorted_ = false;
    bool focusWithin_ = false;
};
