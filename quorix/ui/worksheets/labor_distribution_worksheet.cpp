/*
 * Edits the percentage of work that each labor class does in each phase, with a total under every
 * phase column. Unlike a worksheet that sends a command per click, it collects the edits in the
 * grid and writes them together when Apply or OK calls ApplyGrid. Grid rows are classes and
 * columns are phases, while TLaborPercentages is indexed by phase first. Leaving a cell tidies its
 * text and refreshes the totals, and ApplyGrid does the same once more before it checks them. A
 * refused distribution leaves the form open with the edits in place.
 */
#include "ui/worksheets/labor_distribution_worksheet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <memory>

#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/maintenance.h"
#include "platform/beep.h"
#include "platform/exception_guard.h"
#include "platform/message_boxes.h"
#include "ui/form_parts.h"
#include "ui/qt_text.h"
#include "ui/worksheets/worksheet_form.h"

namespace {

const char* const kPhaseTitles[kPhaseCount] = {"RQ", "PD", "DD", "CT", "IT", "MN"};
const char* const kRefused = "Each column must either total 0 or 100.";
constexpr int kNameWidth = 125, kCellWidth = 32, kRowHeight = 15;

// A grid of fixed cells: no headers, no scroll bars, no focus unless it is
// edited.
QTableWidget* MakeGrid(QTableWidget* grid, QWidget* parent, const char* name, int rows, int columns, int x, int y,
                       int firstWidth)
{
    grid->setParent(parent);
    grid->setObjectName(name);
    grid->setRowCount(rows);
    grid->setColumnCount(columns);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Lowered because Qt does not make a section smaller than the minimum, and the style's own
    // minimum may exceed the 15-pixel rows.
    grid->horizontalHeader()->setMinimumSectionSize(4);
    grid->verticalHeader()->setMinimumSectionSize(4);
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setStyleSheet("QTableWidget::item { padding-right: 4px; padding-left: 2px; }");
    int width = 0;
    for (int c = 0; c < columns; ++c) {
        const int w = c == 0 ? firstWidth : kCellWidth;
        grid->setColumnWidth(c, w);
        width += w;
    }
    // Two extra pixels leave room for the border: six phase columns of 32 make a grid 194 wide.
    grid->setGeometry(x, y, width + 2, rows * kRowHeight + 2);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Every cell gets an item here, because SetCell and CellValue use item() without
            // testing it for null.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setFlags(Qt::ItemIsEnabled);
            grid->setItem(r, c, item);
        }
    return grid;
}

// The cell must lie inside the grid and already have its item, as MakeGrid provides.
void SetCell(QTableWidget* grid, int row, int column, const std::string& text)
{
    grid->item(row, column)->setText(Q(text));
}

// The editor of a percentage: three characters, its keys filtered by the grid.
class TPercentDelegate : public QStyledItemDelegate {
public:
    explicit TPercentDelegate(TLaborGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // Three characters are enough for "100" and keep a typed value at 999 or less.
            line->setMaxLength(3);
            line->setAlignment(Qt::AlignRight);
            // While a cell is edited the keys go to the line edit and not to the grid, so the grid
            // must watch the editor to filter them.
            line->installEventFilter(grid_);
        }
        return editor;
    }

private:
    TLaborGrid* grid_;
};

}  // namespace

// ---- The grid ---------------------------------------------------------------------------------------

TLaborGrid::TLaborGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent)
{
    // The view does not own its delegate; the grid is passed as parent so that the delegate is
    // deleted with it.
    setItemDelegate(new TPercentDelegate(this));
}

// Passes the digits and the ASCII codes for backspace, tab and carriage return. There is no minus
// sign or decimal point, so percentages are whole and not negative.
bool TLaborGrid::KeyPasses(char key)
{
    return (key >= '0' && key <= '9') || key == 8 || key == 9 || key == 13;
}

// A character the grid refuses: true when the key was dropped. Esc is the
// worksheet's Cancel.
static bool Refused(QWidget* grid, QKeyEvent* event)
{
    char key = 0;
    // Keys that give no character are not refused and go on to normal handling.
    if (!CharOfKeyEvent(*event, key)) return false;
    if (key == 27) {
        if (auto* form = qobject_cast<TModalForm*>(grid->window())) form->SetModalResult(mrCancel);
        return true;
    }
    if (TLaborGrid::KeyPasses(key) || key == 16) return false;
    MessageBeep(-1);
    return true;
}

void TLaborGrid::keyPressEvent(QKeyEvent* event)
{
    if (Refused(this, event)) return;
    QTableWidget::keyPressEvent(event);
}

bool TLaborGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because the cast is valid only for a key event. Returning true
    // stops the key before the editor sees it.
    if (event->type() == QEvent::KeyPress && Refused(this, static_cast<QKeyEvent*>(event))) return true;
    return QTableWidget::eventFilter(watched, event);
}

// Text being typed lives in the editor until it is committed, so ApplyGrid calls this before it
// reads the cells. Without it, pressing Enter for OK could miss the last number.
void TLaborGrid::CommitEdit()
{
    if (state() != QAbstractItemView::EditingState) return;
    for (QLineEdit* editor : viewport()->findChildren<QLineEdit*>()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// ---- The worksheet ----------------------------------------------------------------------------------

TLaborDistributionForm::TLaborDistributionForm(QWidget* owner) : TModalForm(owner)
{
    setObjectName("LaborDistributionForm");
    setWindowTitle("Labor Distribution Worksheet");
    resize(366, 313);
    PrintScale = TPrintScale::Proportional;

    QFrame* frame = MakeFrame(this, "Bevel1", 8, 8, 350, 250);
    const int left = 12;
    const int gridLeft = left + kNameWidth;
    LaborTitlesGrid = MakeGrid(new QTableWidget(this), frame, "LaborTitlesGrid", 1, 7, left - 8, 6, kNameWidth);
    LaborTitlesGrid->setFont(SizedFont(13));
    SetCell(LaborTitlesGrid, 0, 0, "Labor Class");
    for (int p = 0; p < kPhaseCount; ++p) SetCell(LaborTitlesGrid, 0, p + 1, kPhaseTitles[p]);
    for (int c = 0; c < 7; ++c) LaborTitlesGrid->item(0, c)->setTextAlignment(Qt::AlignCenter);
    // MakeGrid sized this strip for a 15-pixel row; its row is 18 high, which with the border
    // makes 20.
    LaborTitlesGrid->setGeometry(LaborTitlesGrid->x(), 6, LaborTitlesGrid->width(), 20);
    LaborTitlesGrid->setRowHeight(0, 18);

    // Twelve class rows and a total row; the count must stay in step with kLaborClassCount.
    LaborNamesGrid = MakeGrid(new QTableWidget(this), frame, "LaborNamesGrid", 13, 1, left - 8, 30, kNameWidth);
    LaborNamesGrid->setToolTip("You can define your own Labor Classes on the Labor Cost tab of the main window.");
    SetCell(LaborNamesGrid, 12, 0, "Total %");
    for (int r = 0; r < 13; ++r) LaborNamesGrid->item(r, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    LaborGrid = new TLaborGrid(0, 0, this);
    MakeGrid(LaborGrid, frame, "LaborGrid", kLaborClassCount, kPhaseCount, gridLeft - 6, 30, kCellWidth);
    LaborGrid->setToolTip("Use this grid to describe what Labor Class does the work in each Phase.");
    // MakeGrid turned focus, selection and editing off, so they are turned on again after it for
    // this one grid.
    LaborGrid->setFocusPolicy(Qt::StrongFocus);
    LaborGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    LaborGrid->setTabKeyNavigation(true);
    LaborGrid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // The edit triggers alone are not enough: the items must also be flagged editable, as MakeGrid
    // left them merely enabled.
    for (int r = 0; r < kLaborClassCount; ++r)
        for (int p = 0; p < kPhaseCount; ++p)
            LaborGrid->item(r, p)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    connect(LaborGrid, &QTableWidget::currentCellChanged, this,
            GuardedSlot([this](int row, int column, int, int) { LaborGridSelectCell(row, column); }));

    // Placed directly under the labor grid: 30 + 12 * 15 + 2 puts it at y 212.
    LaborTotalsGrid = MakeGrid(new QTableWidget(this), frame, "LaborTotalsGrid", 1, kPhaseCount, gridLeft - 6,
                               30 + kLaborClassCount * kRowHeight + 2, kCellWidth);
    LaborTotalsGrid->setToolTip("Each column must total either 0% or 100%.");
    // The frame is fitted to its contents, 212 + 17 + 8 = 237 high, and the buttons are placed
    // from that height.
    frame->setFixedHeight(LaborTotalsGrid->y() + LaborTotalsGrid->height() + 8);

    const int buttonsTop = frame->y() + frame->height() + 12;
    OK = MakeWorksheetButton(this, "OK", "OK", 20, buttonsTop, 98);
    Cancel = MakeWorksheetButton(this, "Cancel", "Cancel", 134, buttonsTop, 98);
    Apply = MakeWorksheetButton(this, "Apply", "Apply", 248, buttonsTop, 98);
    SetDefaultButton(OK);
    connect(OK, &QPushButton::clicked, this, GuardedSlot([this](bool) { OKClick(); }));
    connect(Cancel, &QPushButton::clicked, this, GuardedSlot([this](bool) { CancelClick(); }));
    connect(Apply, &QPushButton::clicked, this, GuardedSlot([this](bool) { ApplyClick(); }));
    SetUpWorksheet(this, OK);
}

bool TLaborDistributionForm::event(QEvent* e)
{
    // Loads the grid on the first activation only. The window is activated again when the refusal
    // message closes, and a reload then would throw away the edits.
    if (e->type() == QEvent::WindowActivate && !activated_) Guarded([&] { FormActivate(); });
    return TModalForm::event(e);
}

void TLaborDistributionForm::FormActivate()
{
    activated_ = true;
    if (!CurrentEstimate || !CurrentEstimate->Current) return;
    // Labor classes are numbered from 1, grid rows from 0.
    for (int k = 0; k < kLaborClassCount; ++k) SetCell(LaborNamesGrid, k, 0, GetLaborClassName(k + 1));
    const TLaborPercentages d = ComponentLaborDistribution();
    {
        // Filling the cells is not an edit, so the grid's signals are held back meanwhile.
        const QSignalBlocker quiet(LaborGrid);
        for (int p = 0; p < kPhaseCount; ++p)
            for (int k = 0; k < kLaborClassCount; ++k) SetCell(LaborGrid, k, p, FormatInteger(d.Percent[p][k], 3));
    }
    ShowTotals();
    // No cell has been entered yet; -1 makes NormaliseCell do nothing on the first selection.
    cellColumn_ = cellRow_ = -1;
    closeAllowed_ = true;
}

// Reads a cell as a number; text that does not parse counts as 0, so an empty cell needs no
// special case.
int16_t TLaborDistributionForm::CellValue(int phase, int classRow) const
{
    std::string text = S(LaborGrid->item(classRow, phase)->text());
    DigitsOnly(text, 3);
    int16_t value = 0;
    if (!ParseInteger(text, value)) value = 0;
    return value;
}

TLaborPercentages TLaborDistributionForm::Distribution() const
{
    TLaborPercentages d;
    for (int p = 0; p < kPhaseCount; ++p)
        for (int k = 0; k < kLaborClassCount; ++k) d.Percent[p][k] = CellValue(p, k);
    return d;
}

// Rewrites the cell last entered in the three-character form, so a typed "7" becomes "  7".
void TLaborDistributionForm::NormaliseCell()
{
    if (cellColumn_ < 0 || cellRow_ < 0) return;
    SetCell(LaborGrid, cellRow_, cellColumn_, FormatInteger(CellValue(cellColumn_, cellRow_), 3));
}

// The totals are computed from the cells, not from the component, so they follow edits that are
// not applied yet. ApplyGrid compares their text, which makes the width of 3 part of its check.
void TLaborDistributionForm::ShowTotals()
{
    const TLaborPercentages d = Distribution();
    for (int p = 0; p < kPhaseCount; ++p) SetCell(LaborTotalsGrid, 0, p, FormatInteger(ColumnTotal(d, p), 3));
}

void TLaborDistributionForm::LaborGridSelectCell(int row, int column)
{
    // Must run before the new position is stored, because it works on the cell being left.
    NormaliseCell();
    ShowTotals();
    cellColumn_ = column;
    cellRow_ = row;
}

// Returns true only when the distribution was accepted. The order matters: commit the open editor,
// tidy the cell, refresh the totals, then test them.
bool TLaborDistributionForm::ApplyGrid()
{
    LaborGrid->CommitEdit();
    NormaliseCell();
    ShowTotals();
    closeAllowed_ = true;
    for (int p = 0; p < kPhaseCount; ++p) {
        const std::string total = S(LaborTotalsGrid->item(0, p)->text());
        // Compares padded text, so an unused column must read "  0" exactly. A column of 60 and 50
        // totals 110 and is refused.
        if (total != "100" && total != "  0") closeAllowed_ = false;
    }
    // The write is tried only after all columns pass; if it returns false, the user gets the same
    // message as for a bad total.
    if (closeAllowed_ && ApplyLaborDistribution(Distribution())) return true;
    closeAllowed_ = false;
    MessageBoxes().MessageDlg(kRefused, TMsgDlgType::Plain, mbOK);
    return false;
}

void TLaborDistributionForm::ApplyClick()
{
    // The result is not needed, since the form stays open either way.
    ApplyGrid();
}

void TLaborDistributionForm::OKClick()
{
    if (ApplyGrid()) SetModalResult(mrOk);
}

void TLaborDistributionForm::CancelClick()
{
    // Edits not yet applied are dropped with the form. An earlier Apply stands, because nothing is
    // put back here.
    closeAllowed_ = true;
    SetModalResult(mrCancel);
}

void TLaborDistributionForm::closeEvent(QCloseEvent* event)
{
    // The close box always closes, as Cancel: a refused OK wrote nothing.
    closeAllowed_ = true;
    TModalForm::closeEvent(event);
}

int RunLaborDistributionForm(QWidget* owner)
{
    // A new form for each run, so the first activation loads the current component; it is deleted
    // on return, even if an exception passes through.
    std::unique_ptr<TLaborDistributionForm> form(new TLaborDistributionForm(owner));
    return form->ShowModal();
}
