// The estimate window's "Increment Phasing" page: a picture of how the 20
// increments overlap in time, a floating field that edits the delay of the
// cell last clicked, grey arrows that move an increment's start one
// milestone against the previous increment, the start point of increments
// 2..20, and Reset to the phasing the page was last set up with.
#pragma once

#include <QObject>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "core/store.h"

class QGroupBox;
class QLabel;
class QPainter;
class QRadioButton;
class QScrollArea;
class TMainQuorixForm;
class TMyEdit;
class TTwoBitSpeedButton;

// The picture itself; the page paints it and reads its clicks.
class TPhasingPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPhasingPaintBox(QWidget* parent = nullptr);

    std::function<void(QPainter& canvas)> OnPaint;
    std::function<void(int x, int y)> OnMouseDown;
    std::function<void(int x, int y)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// What Reset puts back.
struct TPhasingBackup {
    uint8_t StartPoint = 0;
    uint8_t Milestones[kLaterIncrementCount]{};             // increments 2..20
    float Delays[kDevelopmentPhaseCount][kMaxIncrement]{};  // [phase][increment - 1]
};

class TPhasingPage : public QObject {
    Q_OBJECT
public:
    // Builds the page's controls on `page`, a page of the form's notebook.
    TPhasingPage(TMainQuorixForm* form, QWidget* page);

    // Places the delay field over the selected cell, fills it and has the
    // picture repainted.
    void DrawPhasing();
    // Keeps the current estimate's phasing for Reset and selects increment 1,
    // phase 0; on show, the field takes the focus once the event is handled.
    void SavePhasing();
    void ResetPhasing();
    void DrawPicture(QPainter& canvas);
    void DrawIncrementRow(int i, QPainter& canvas);
    // A click at (x, y) of the picture.
    void PhasingMouseUp(int x, int y);

    // Event handlers.
    void StartPointRadioButtonClick(int startPoint);  // SDR 0 .. PDR 3
    void ResetPhasingButtonClick();
    void PhasingPaintBoxPaint(QPainter& canvas);
    void PhasingPaintBoxMouseDown(int x, int y);
    void PhasingPaintBoxMouseUp(int x, int y);

    QScrollArea* PhasingScrollBox;
    TPhasingPaintBox* PhasingPaintBox;
    TMyEdit* DELAYMyEdit;
    QGroupBox* RadioGroup1;
    QRadioButton* SDRRadioButton;
    QRadioButton* SSRRadioButton;
    QRadioButton* PDWRadioButton;
    QRadioButton* PDRRadioButton;
    TTwoBitSpeedButton* ResetPhasingButton;
    QLabel* LittleLabel;

    int16_t SelectedIncrement = 1;
    uint8_t SelectedPhase = 0;
    TPhasingBackup PhasingBackup;
    int16_t PhasingMouseDownX = 0;
    int16_t PhasingMouseDownY = 0;

private:
    bool PageShown() const;
    // The arrow of increment i was clicked: its milestone one later or earlier.
    void MoveMilestone(int i, bool later);

    TMainQuorixForm* form_;
    QWidget* page_;
    QRadioButton* startPointButtons_[4];
};
