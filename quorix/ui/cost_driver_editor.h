// The Cost Driver Editor: the modal dialog that sets one cost driver of the
// current component, for development (inherit, a rating or an effort
// multiplier) and for maintenance (inherit, same as development, a rating or
// a multiplier), and for SCED the schedule acceleration. It changes nothing
// itself: OK sends one command line made of what differs from the dialog's
// state at its activation, and stays open when that command is refused.
#pragma once

#include <cstdint>
#include <string>

#include "ui/modal_dialog.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TMyEdit;
class TMySpinButton;

// What the dialog shows, as OK compares it with its state at activation:
// the captions of the selected development and maintenance buttons (empty
// for none), the two multiplier texts and the acceleration.
struct TDriverEditorState {
    std::string devChoice;
    std::string devMultiplier;
    std::string acceleration;
    std::string maintChoice;
    std::string maintMultiplier;
};

// The command that OK sends (the keyword alone: nothing changed). The start
// state's multipliers are empty unless the multiplier was the choice at
// activation.
std::string ComposeDriverCommand(const std::string& keyword, bool sced, const TDriverEditorState& start,
                                 const TDriverEditorState& now);
// A text OK accepts as a multiplier: a number from 0.01 to 9.99.
bool ValidDriverMultiplier(const std::string& text);
// The help topic of a cost-driver slot.
int CostDriverHelpContext(int slot);

class TCDEditDialog : public TModalForm {
    Q_OBJECT
public:
    explicit TCDEditDialog(QWidget* owner = nullptr);

    // The slot being edited, set before the dialog is shown.
    uint8_t DriverSlot = 0;

    // Fills the dialog from the current component (at its first activation).
    void FormActivate();
    void OKButtonClick();
    void HelpButtonClick();
    // The dialog's state now, as OK reads it.
    TDriverEditorState State() const;
    const TDriverEditorState& StartState() const { return start_; }

    QLabel *CDLabel, *CDDescription;
    QGroupBox *CDs, *MNCDs;
    QRadioButton* InheritedButton;
    QRadioButton* RatingButtons[7];  // by rating 0 (Extra Low) .. 6 (Extra High)
    QLabel* RatingLabels[7];
    QRadioButton* MultiplierButton;
    TMyEdit* Multiplier;
    QFrame* AccelerationFrame;
    QLabel *AccelerationLabel, *Acceleration, *Percent;
    TMySpinButton* AccelerateButton;
    QRadioButton *MNInheritedButton, *MNEqualButton;
    QRadioButton* MNRatingButtons[7];
    QLabel* MNRatingLabels[7];
    QRadioButton* MNMultiplierButton;
    TMyEdit* MNMultiplier;
    QPushButton *Button1, *CancelButton, *HelpButton;

    void FormKeyPress(char& key) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void RadioButtonClick(QRadioButton* sender);
    void MultiplierButtonClick();
    void MNRadioButtonClick();
    void MNMultiplierButtonClick();
    void AccelerateButtonUpClick();
    void AccelerateButtonDownClick();
    // The acceleration greyed with its spin button off; or shown, and with
    // adjustable its spin button on and its caption in the text colour.
    void GreyAcceleration();
    void ShowAcceleration(bool adjustable);
    bool IsSced() const;

    TDriverEditorState start_;
    bool activated_ = false;
};
