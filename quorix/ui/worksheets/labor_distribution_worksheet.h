// The Labor Distribution worksheet of the component window's Costs page:
// for each phase, which labour classes do its work, as percentages. A
// column totalling 100 gives its phase a cost per staff-month from the
// labour classes' costs; a column of zeros leaves the phase as it was; any
// other total is refused. Apply and OK write the component themselves and
// send "goto .c".
#pragma once

#include <QTableWidget>

#include "command/worksheet_edits.h"
#include "ui/modal_dialog.h"

class QPushButton;

// The percentage grid: digits, Backspace, Tab and Enter pass; any other
// character beeps and is dropped, whether a cell is being edited or not.
class TLaborGrid : public QTableWidget {
    Q_OBJECT
public:
    TLaborGrid(int rows, int columns, QWidget* parent);
    // Ends an edit in progress, keeping what was typed.
    void CommitEdit();
    // The filter of the grid's keys.
    static bool KeyPasses(char key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TLaborDistributionForm : public TModalForm {
    Q_OBJECT
public:
    explicit TLaborDistributionForm(QWidget* owner = nullptr);

    // The class names, the component's percentages and their totals.
    void FormActivate();
    void ApplyClick();
    void OKClick();
    void CancelClick();

    // A cell read: its digits as a number, 0 when they give none.
    int16_t CellValue(int phase, int classRow) const;
    // The grid as read now.
    TLaborPercentages Distribution() const;

    bool CloseAllowed() const { return closeAllowed_; }

    QTableWidget* LaborTitlesGrid;
    QTableWidget* LaborNamesGrid;
    TLaborGrid* LaborGrid;
    QTableWidget* LaborTotalsGrid;
    QPushButton *OK, *Cancel, *Apply;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LaborGridSelectCell(int row, int column);
    // The remembered cell shown as its number, 3 wide.
    void NormaliseCell();
    void ShowTotals();
    // Apply's steps; true when the grid was valid and written.
    bool ApplyGrid();

    int cellColumn_ = -1, cellRow_ = -1;
    bool closeAllowed_ = true;
    bool activated_ = false;
};

// Runs the worksheet modally over the owner (the component window's button).
int RunLaborDistributionForm(QWidget* owner);
