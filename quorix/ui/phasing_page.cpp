/*
 * Shows the increment phasing picture, lets the user shift increments with arrows and edit delays
 * in one floating field, and keeps a backup for Reset. The paint box passes paints and mouse
 * events to the page, which reads CurrentEstimate and leaves positions and hit tests to the
 * geometry functions. A click on a cell sets SelectedIncrement and SelectedPhase, from which
 * DrawPhasing places and fills the field and asks for a repaint. Arrows and Reset write the
 * estimate directly and then send "GOTO .c". SavePhasing has to run before ResetPhasing, which
 * restores what it stored.
 */
#include "ui/phasing_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/fixed_texts.h"
#include "core/state.h"
#include "core/text.h"
#include "platform/exception_guard.h"
#include "platform/posted_messages.h"
#include "ui/controls/bevel_speed_button.h"
#include "ui/controls/command_link.h"
#include "ui/controls/edit_control.h"
#include "ui/estimate_window.h"
#include "ui/controls/form_look.h"
#include "ui/phasing_geometry.h"
#include "ui/qt_text.h"

namespace {

const QColor kSilver(192, 192, 192);

QFont LittleFont()
{
    QFont f = HouseFont();
    f.setPixelSize(11);
    return f;
}

// Text whose top-left corner stands at (x, y), as the canvas writes it.
void TextOut(QPainter& canvas, int x, int y, const std::string& text)
{
    // Qt places text by its baseline, so the ascent of the canvas's current font is added. Set the
    // font before calling, or the text lands at the wrong height.
    canvas.drawText(QPoint(x, y + canvas.fontMetrics().ascent()), Q(text));
}

void DrawTriangle(QPainter& canvas, const TPhasingTriangle& t)
{
    const QPoint points[3] = {{t[0].x, t[0].y}, {t[1].x, t[1].y}, {t[2].x, t[2].y}};
    canvas.drawPolygon(points, 3);
}

}  // namespace

// ---- The picture's widget ----------------------------------------------------------

TPhasingPaintBox::TPhasingPaintBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);  // a click leaves the focus where it is
}

void TPhasingPaintBox::paintEvent(QPaintEvent*)
{
    Guarded([&] {
        QPainter canvas(this);
        if (OnPaint) OnPaint(canvas);
    });
}

void TPhasingPaintBox::mousePressEvent(QMouseEvent* event)
{
    // The position is relative to the whole picture, not to the visible part of the scroll box, so
    // no scroll offset has to be added before hit testing.
    const QPoint p = event->position().toPoint();
    Guarded([&] {
        if (OnMouseDown) OnMouseDown(p.x(), p.y());
    });
}

void TPhasingPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Guarded([&] {
        if (OnMouseUp) OnMouseUp(p.x(), p.y());
    });
}

// ---- The page ---------------------------------------------------------------------------

TPhasingPage::TPhasingPage(TMainQuorixForm* form, QWidget* page) : QObject(form), form_(form), page_(page)
{
    PhasingScrollBox = new QScrollArea(page);
    PhasingScrollBox->setObjectName("PhasingScrollBox");
    PhasingScrollBox->setGeometry(4, 4, 410, 160);
    PhasingScrollBox->setToolTip("Click on the grey arrows to synchronize the increments");
    PhasingScrollBox->setWidgetResizable(false);
    PhasingScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PhasingScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PhasingScrollBox->setFocusPolicy(Qt::NoFocus);
    QPalette white = PhasingScrollBox->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    PhasingScrollBox->viewport()->setPalette(white);
    PhasingScrollBox->viewport()->setAutoFillBackground(true);

    // Created without a parent: setWidget below makes the scroll area its owner. The fixed size
    // keeps the picture at full extent, and the 410 by 160 box scrolls over it.
    PhasingPaintBox = new TPhasingPaintBox;
    PhasingPaintBox->setObjectName("PhasingPaintBox");
    PhasingPaintBox->setFixedSize(kPhasingPictureWidth, kPhasingPictureHeight);
    PhasingPaintBox->setFont(HouseFont());
    PhasingPaintBox->setPalette(white);
    PhasingScrollBox->setWidget(PhasingPaintBox);
    PhasingPaintBox->OnPaint = [this](QPainter& canvas) { PhasingPaintBoxPaint(canvas); };
    PhasingPaintBox->OnMouseDown = [this](int x, int y) { PhasingPaintBoxMouseDown(x, y); };
    PhasingPaintBox->OnMouseUp = [this](int x, int y) { PhasingPaintBoxMouseUp(x, y); };

    // The field floats over the picture, so it scrolls with it.
    DELAYMyEdit = new TMyEdit(PhasingPaintBox);
    DELAYMyEdit->setObjectName("DELAYMyEdit");
    DELAYMyEdit->setGeometry(0, 0, 32, 18);
    DELAYMyEdit->hide();
    DELAYMyEdit->setFocusPolicy(Qt::ClickFocus);  // no tab stop
    DELAYMyEdit->setFont(HouseFont());
    QPalette field = DELAYMyEdit->palette();
    field.setColor(QPalette::Base, Qt::white);
    field.setColor(QPalette::Text, Qt::black);
    DELAYMyEdit->setPalette(field);
    DELAYMyEdit->setMaxLength(4);
    DELAYMyEdit->setTextMargins(0, 0, 0, 0);
    // Starting values for the command and format; DrawPhasing replaces both with those of the
    // selected cell before it shows the field.
    DELAYMyEdit->QuorixCommand = "WSDELAY";
    DELAYMyEdit->QuorixFormat = "PX.X";
    DELAYMyEdit->setToolTip("Enter a delay (in Months) before each phase.");
    SetHelpContext(DELAYMyEdit, 23001);
    BindInputRoutines(DELAYMyEdit);
    // Enter and Esc keep the field in edit for the next value.
    DELAYMyEdit->OnKeyPress = [this](QObject* sender, char& key) {
        // The key goes in by reference, so the test below sees what the input routine left in it,
        // not necessarily what was typed.
        GetInputKeyPress(sender, key);
        if (key == 0 || key == EscChar) SetActiveControl(form_, DELAYMyEdit);
    };
    // A value the command refused leaves the stored one on show.
    DELAYMyEdit->OnExit = [this](QObject* sender) {
        // The exit routine must come first, while the field still holds the typed text and the
        // command word of its cell. DrawPhasing overwrites both.
        GetInputExit(sender);
        DrawPhasing();
    };

    RadioGroup1 = new QGroupBox("Start Point, Increments 2-20", page);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setGeometry(418, 8, 172, 130);
    struct RadioDef {
        QRadioButton** field;
        const char* name;
        const char* caption;
        const char* hint;
    };
    // The order is significant: the index of a row is the start point value itself, 0 for SDR up
    // to 3 for PDR. It is what a click sends and how DrawPicture finds the button to check.
    const RadioDef radios[4] = {
        {&SDRRadioButton, "SDRRadioButton", "SDR", "Start increments 2 through 20 at the System Design Review"},
        {&SSRRadioButton, "SSRRadioButton", "SSR",
         "Start increments 2 through 20 at the Software Specification Review"},
        {&PDWRadioButton, "PDWRadioButton", "PDW",
         "Start increments 2 through 20 at the Preliminary Design Walkthrough"},
        {&PDRRadioButton, "PDRRadioButton", "PDR", "Start increments 2 through 20 at the Preliminary Design Review"},
    };
    for (int k = 0; k < 4; ++k) {
        auto* b = new QRadioButton(radios[k].caption, page);
        b->setObjectName(radios[k].name);
        // Positions are the page's, since the buttons are its children and not the group box's.
        // The tops come out at 28, 56, 84 and 112, and the help contexts run from 23002 to 23005.
        b->setGeometry(480, 28 + 28 * k, 60, 20);
        b->setToolTip(radios[k].hint);
        SetHelpContext(b, 23002 + k);
        // Connected to clicked, which setChecked does not emit, so the checking done while
        // painting sends no command.
        connect(b, &QRadioButton::clicked, this, GuardedSlot([this, k](bool) { StartPointRadioButtonClick(k); }));
        *radios[k].field = b;
        startPointButtons_[k] = b;
    }

    ResetPhasingButton = new TTwoBitSpeedButton(page);
    ResetPhasingButton->setObjectName("ResetPhasingButton");
    ResetPhasingButton->setGeometry(472, 140, 61, 25);
    ResetPhasingButton->setText("Reset");
    ResetPhasingButton->setToolTip("Reset the Increment Phasing settings to the previous values.");
    ResetPhasingButton->OnClick = [this](QObject*) { Guarded([&] { ResetPhasingButtonClick(); }); };

    // This label stays hidden here; DrawIncrementRow takes its font for the phase abbreviations.
    LittleLabel = new QLabel(page);
    LittleLabel->setObjectName("LittleLabel");
    LittleLabel->setFont(LittleFont());
    LittleLabel->hide();
}

bool TPhasingPage::PageShown() const
{
    return form_->EWNotebook->currentWidget() == page_;
}

// ---- Drawing ------------------------------------------------------------------------------

void TPhasingPage::DrawPicture(QPainter& canvas)
{
    TraceLine("DrawPicture() called");
    TEstimate* e = CurrentEstimate;
    // A start point above 3 has no button and would index past the array, so the radio buttons are
    // then left as they are.
    if (e && e->StartPoint <= 3) startPointButtons_[e->StartPoint]->setChecked(true);
    canvas.fillRect(PhasingPaintBox->rect(), PhasingPaintBox->palette().color(QPalette::Window));
    if (!e) return;
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(Qt::black);
    canvas.setBrush(Qt::white);
    canvas.setFont(PhasingPaintBox->font());
    for (int i = 1; i <= kMaxIncrement; ++i) DrawIncrementRow(i, canvas);
}

// Needs a current estimate, which DrawPicture checks before the loop. Text is written first and
// the outline last.
void TPhasingPage::DrawIncrementRow(int i, QPainter& canvas)
{
    const TEstimate& e = *CurrentEstimate;
    const int top = IncrementRowTop(i), bottom = IncrementRowBottom(i);
    const int left = IncrementLeft(e, i), right = IncrementRight(e, i);

    TextOut(canvas, 5, top + 5, FormatInteger(i, 2));
    if (i >= 2) {
        // The connector up to the bar of the previous increment.
        const int x = StartPointX(e, i);
        canvas.drawLine(x, top, x, IncrementRowBottom(i - 1));
        // Silver is for the arrows alone; the previous brush is put back so that later drawing
        // does not inherit it.
        const QBrush kept = canvas.brush();
        canvas.setBrush(kSilver);
        if (LeftArrowShown(e, i)) DrawTriangle(canvas, LeftArrow(e, i));
        DrawTriangle(canvas, RightArrow(e, i));
        canvas.setBrush(kept);
    }
    int x = left;
    // Walks the cells from left to right. If the first shown phase is 2, phases 2, 3 and 4 are
    // written from left, left + 30 and left + 60, with dividers at left + 30 and left + 60. The
    // last cell gets no divider because the outline's right edge closes it. Delays are indexed by
    // phase first, then by the increment less one.
    for (int p = FirstShownPhase(e, i); p <= 4; ++p) {
        TextOut(canvas, x + 4, top + 2, FormatReal(e.Phasing.Delays[p][i - 1], 4, 1));
        const QFont kept = canvas.font();
        canvas.setFont(LittleLabel->font());
        TextOut(canvas, x + PhaseAbbreviationOffsets[p], top + 17, PhaseAbbreviations[p]);
        canvas.setFont(kept);
        if (p < 4) {
            x += kPhaseCellWidth;
            canvas.drawLine(x, top, x, bottom);
        }
    }
    // Four lines rather than a rectangle: drawRect would also fill with the canvas's white brush
    // and cover the texts just written.
    canvas.drawLine(left, top, left, bottom);
    canvas.drawLine(left, bottom, right, bottom);
    canvas.drawLine(right, bottom, right, top);
    canvas.drawLine(right, top, left, top);
}

// Brings the delay field into line with the selection and the stored estimate. Whatever is typed
// in the field is replaced, so a pending entry has to be sent before this is called. Without an
// estimate nothing changes.
void TPhasingPage::DrawPhasing()
{
    TraceLine("DrawPhasing() called -- moves DME");
    TEstimate* e = CurrentEstimate;
    if (!e) return;
    const int first = FirstShownPhase(*e, SelectedIncrement);
    // A bar may begin after phase 0, so a selection left of its first cell moves to that cell:
    // phase 0 becomes 2 when the bar starts at phase 2. The new phase is stored, so the place,
    // command, text and format below all refer to the same cell.
    if (SelectedPhase < first) SelectedPhase = static_cast<uint8_t>(first);
    const TPhasingPoint place = DelayFieldPlace(*e, SelectedIncrement, SelectedPhase);
    DELAYMyEdit->move(place.x, place.y);
    DELAYMyEdit->QuorixCommand = DelayCommandWord(SelectedIncrement, SelectedPhase);
    DELAYMyEdit->SetText(FormatReal(e->Phasing.Delays[SelectedPhase][SelectedIncrement - 1], 4, 1));
    DELAYMyEdit->QuorixFormat = DelayFormat(*e, SelectedIncrement, SelectedPhase);
    DELAYMyEdit->show();
    // This only schedules a paint; the picture itself is drawn later, through
    // PhasingPaintBoxPaint.
    PhasingPaintBox->update();
}

// ---- Backup and Reset ---------------------------------------------------------------------

void TPhasingPage::SavePhasing()
{
    TraceLine("SavePhasing() called -- sets everything to init state -- sending UM_REFOCUS");
    // The refocus is posted only while this page is the notebook's current one, so saving from
    // elsewhere does not ask for the focus. It does not depend on there being an estimate.
    if (PageShown()) PostWindowMessage(form_, UM_REFOCUS, 0, DELAYMyEdit);
    if (const TEstimate* e = CurrentEstimate) {
        PhasingBackup.StartPoint = e->StartPoint;
        // Each copy, here and in ResetPhasing, is sized by its destination, so the backup arrays
        // must keep the same type and dimensions as the estimate's. Without an estimate the
        // earlier backup stays.
        std::memcpy(PhasingBackup.Milestones, e->Phasing.Milestones, sizeof PhasingBackup.Milestones);
        std::memcpy(PhasingBackup.Delays, e->Phasing.Delays, sizeof PhasingBackup.Delays);
    }
    // Increment 1 shows all five phases, so its phase 0 is a valid cell whatever the start point.
    // The field itself moves at the next DrawPhasing.
    SelectedIncrement = 1;
    SelectedPhase = 0;
}

void TPhasingPage::ResetPhasing()
{
    // Leaving the field first sends a pending delay, which the restored values then overwrite.
    // Done after the copies, it could change a value that had just been restored.
    SetActiveControl(form_, nullptr);
    TEstimate* e = CurrentEstimate;
    if (!e) return;
    e->StartPoint = PhasingBackup.StartPoint;
    std::memcpy(e->Phasing.Milestones, PhasingBackup.Milestones, sizeof PhasingBackup.Milestones);
    std::memcpy(e->Phasing.Delays, PhasingBackup.Delays, sizeof PhasingBackup.Delays);
    SelectedIncrement = 1;
    SelectedPhase = 0;
    DrawPhasing();
    // The values were written without a command, so the stale and modified marks are set by hand
    // before the recalculation is asked for.
    e->ResultsStale = 1;
    e->Modified = 1;
    SendCommand("GOTO .c");
    SetActiveControl(form_, DELAYMyEdit);
}

// ---- Clicks -------------------------------------------------------------------------------

void TPhasingPage::PhasingMouseUp(int x, int y)
{
    TEstimate* e = CurrentEstimate;
    if (!e) return;
    const TPhasingHit hit = PhasingHitAt(*e, x, y);
    switch (hit.kind) {
    case TPhasingHit::Cell:
        // The selection can change before the field is left because the pending delay goes out
        // under the field's own QuorixCommand, which still names the old cell. DrawPhasing then
        // gives the field the new one.
        SelectedIncrement = static_cast<int16_t>(hit.increment);
        SelectedPhase = static_cast<uint8_t>(hit.phase);
        SetActiveControl(form_, nullptr);  // a pending delay is sent first
        DrawPhasing();
        SetActiveControl(form_, DELAYMyEdit);
        break;
    case TPhasingHit::LeftArrowHit: MoveMilestone(hit.increment, false); break;
    case TPhasingHit::RightArrowHit: MoveMilestone(hit.increment, true); break;
    case TPhasingHit::Nothing: break;
    }
}

void TPhasingPage::MoveMilestone(int i, bool later)
{
    TEstimate* e = CurrentEstimate;
    // Increment 1 has no milestone entry, so increment i uses index i - 2: increment 2 has index 0
    // and increment 20 has index 18. Being a reference, it changes the estimate directly.
    uint8_t& milestone = e->Phasing.Milestones[i - 2];
    if (later) {
        // The milestone moves one step per click, between the start point and 6. With start point
        // 2 and milestone 3, the left arrow gives 2, and a second click returns here without
        // marking the estimate modified.
        if (milestone >= 6) return;
        ++milestone;
    } else {
        if (e->StartPoint >= milestone) return;
        --milestone;
    }
    // The arrows change the estimate themselves; "GOTO .c" then refills the
    // windows and recalculates.
    e->ResultsStale = 1;
    e->Modified = 1;
    // A pending delay is sent before DrawPhasing replaces the field's text; the focus returns to
    // the field at the end.
    SetActiveControl(form_, nullptr);
    DrawPhasing();
    SendCommand("GOTO .c");
    SetActiveControl(form_, DELAYMyEdit);
}

// ---- Event handlers -----------------------------------------------------------------------

void TPhasingPage::StartPointRadioButtonClick(int startPoint)
{
    // Drawing checks the button of the stored start point: send only a change.
    if (CurrentEstimate && CurrentEstimate->StartPoint != startPoint)
        SendCommand("WSSTARTPOINT " + std::to_string(startPoint));
    // The field gets the focus back even when the start point was unchanged and nothing was sent.
    SetActiveControl(form_, DELAYMyEdit);
}

void TPhasingPage::ResetPhasingButtonClick()
{
    ResetPhasing();
}

// DrawPhasing asks for another paint, but it also shows the field, so the test fails the next time
// and painting settles. Without an estimate it returns early, the field stays hidden and
// DrawPicture fills just the background.
void TPhasingPage::PhasingPaintBoxPaint(QPainter& canvas)
{
    // The first paint places the field, which stays on show from then on.
    if (DELAYMyEdit->isHidden()) DrawPhasing();
    DrawPicture(canvas);
}

void TPhasingPage::PhasingPaintBoxMouseDown(int x, int y)
{
    // The press point is kept for the comparison at release. Sixteen bits are enough for a picture
    // 3035 pixels wide and 705 high.
    PhasingMouseDownX = static_cast<int16_t>(x);
    PhasingMouseDownY = static_cast<int16_t>(y);
}

// With a press at (100, 50), a release at (103, 47) counts as a click and one at (104, 50) does
// not. The hit is tested at the release point, not at the press.
void TPhasingPage::PhasingPaintBoxMouseUp(int x, int y)
{
    // A drag of more than 3 pixels either way is no click.
    if (std::abs(x - PhasingMouseDownX) <= 3 && std::abs(y - PhasingMouseDownY) <= 3) PhasingMouseUp(x, y);
}

// ---- The window side ------------------------------------------------------------------------

void TQuorixWindowSide::SavePhasing()
{
    // Does nothing while the estimate window or its phasing page does not exist, so callers need
    // not check; DrawPhasing below does the same.
    if (EW && EW->PhasingPage) EW->PhasingPage->SavePhasing();
}

void TQuorixWindowSide::DrawPhasing()
{
    if (EW && EW->PhasingPage) EW->PhasingPage->DrawPhasing();
}
