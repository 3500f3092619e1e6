// The estimate window's notebook pages (Model, Equations, Increment Breakage,
// Labor Cost, APM, MN APM, Description), their handlers, the page change, and
// the fill-in routines that set them from CurrentEstimate.
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>

#include <algorithm>
#include <cctype>

#include "command/startup.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/equations.h"
#include "engine/inherit.h"
#include "engine/maintenance.h"
#include "platform/beep.h"
#include "platform/exception_guard.h"
#include "platform/system_colors.h"
#include "ui/controls/bevel_speed_button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_link.h"
#include "ui/controls/edit_control.h"
#include "ui/estimate_window.h"
#include "ui/form_parts.h"
#include "ui/qt_text.h"
#include "ui/controls/spin_button.h"

namespace {

// Reads the global afresh on each call, so a caller that sends a command and then asks again works
// on whatever estimate is current by then. It can be null, and callers test for that.
TEstimate* Est()
{
    return CurrentEstimate;
}

// Null comes through for a missing estimate as well as for an estimate without a model, so one
// test covers both.
TCalcModel* ModelOf(TEstimate* e)
{
    return e ? e->Model : nullptr;
}

// Gives -1 without an estimate or a model. The callers compare only with 1 (the APM pages apply)
// and 2 (scale factors apply), so -1 falls into the "neither" branch of both tests and needs no
// separate check.
int FamilyOf(TEstimate* e)
{
    TCalcModel* m = ModelOf(e);
    return m ? m->EquationFamily : -1;
}

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// characters go to tolower as unsigned char, since a negative char would be undefined behaviour
// there.
bool SameWithoutCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The picture of the "labour tables from the model" button.
QPixmap ModelTableGlyph()
{
    // Two pictures of 40 by 30 side by side, in colour on the left and in greys on the right. This
    // matches SetNumGlyphs(2) in BuildLaborCostPage. Each x below is shifted by i * w, so a change
    // of w moves both pictures together.
    const int w = 40, h = 30;
    QPixmap strip(w * 2, h);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int i = 0; i < 2; ++i) {
        const int x = i * w;
        const QColor ink = i == 0 ? QColor(0, 0, 0) : QColor(128, 128, 128);
        p.setPen(ink);
        p.setBrush(i == 0 ? QColor(255, 255, 224) : QColor(192, 192, 192));
        p.drawRect(x + 2, 4, 22, 22);  // the model's table
        for (int r = 1; r < 4; ++r) p.drawLine(x + 2, 4 + r * 5 + 1, x + 24, 4 + r * 5 + 1);
        p.drawLine(x + 12, 4, x + 12, 26);
        p.setBrush(i == 0 ? QColor(0, 0, 160) : QColor(128, 128, 128));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygon({QPoint(x + 27, 11), QPoint(x + 33, 11), QPoint(x + 33, 7), QPoint(x + 39, 15),
                                QPoint(x + 33, 23), QPoint(x + 33, 19), QPoint(x + 27, 19)}));
    }
    return strip;
}

// Declared ahead because MoveToNextEditableCell uses it before its definition further down.
bool CellEditable(QTableWidget* grid, int row, int column);

// Tab and Shift+Tab: the next (previous) cell that can be typed in, row by
// row, passing over fixed cells; false at the last (first) one.
bool MoveToNextEditableCell(QTableWidget* grid, bool forward)
{
    const int columns = grid->columnCount();
    const int cells = grid->rowCount() * columns;
    // Cells are numbered row by row. In the breakage grid, row 1 column 1 is 1 * 2 + 1 = 3; going
    // forward, 4 is row 2 column 0, which is fixed, and 5 is row 2 column 1, which becomes
    // current.
    int at = grid->currentRow() * columns + grid->currentColumn();
    for (at += forward ? 1 : -1; at >= 0 && at < cells; at += forward ? 1 : -1)
        if (CellEditable(grid, at / columns, at % columns)) {
            // Moving the current cell is all that is needed here: currentCellChanged leads to
            // GridSelectCell, which commits the cell being left and opens the editor on the new
            // one.
            grid->setCurrentCell(at / columns, at % columns);
            return true;
        }
    return false;
}

// Cell editor of the two grids: shown at once on the current cell, limited
// to the cell's mask length, handing every change to the cell so that leaving
// it commits what is shown.
class TGridDelegate : public QStyledItemDelegate {
public:
    // The parent has to be the QTableWidget itself, because eventFilter casts parent() to one.
    // keyFilter is the form, which thereby sees the keys and focus changes of each cell editor.
    // The lengths are for column 1 (numbers) and for the other column (text).
    TGridDelegate(QObject* parent, QObject* keyFilter, int numberLength, int textLength)
        : QStyledItemDelegate(parent), keyFilter_(keyFilter), numberLength_(numberLength), textLength_(textLength)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        // The length limit is what keeps a number within the width its command and grid cell use:
        // 2 digits allow up to 99 in the breakage grid, 5 digits up to 99999 in the labour grid.
        editor->setMaxLength(index.column() == 1 ? numberLength_ : textLength_);
        editor->setAlignment(index.column() == 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        editor->installEventFilter(keyFilter_);
        // createEditor is const but emitting commitData is not, hence the cast. textEdited fires
        // for typing only and not for setText, so filling the editor in setEditorData does not
        // write back to the cell. With the editor as context object, the connection ends when the
        // editor is destroyed.
        auto* self = const_cast<TGridDelegate*>(this);
        connect(editor, &QLineEdit::textEdited, editor, [self, editor] { emit self->commitData(editor); });
        return editor;
    }

    // Runs when the editor opens and again when the cell's data changes under it. The cell itself
    // keeps its padding; only the text in the editor is stripped, so "   12" is edited as "12".
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = static_cast<QLineEdit*>(editor);
        QString text = index.data(Qt::EditRole).toString();
        // Typing starts from the text without the blanks that pad or align it.
        if (index.column() == 1)
            text = text.trimmed();
        else
            while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        // Each keystroke writes to the cell, and that change can come straight back here. Without
        // this return the text would be set and selected again after the first digit, and the
        // second digit would replace it instead of following it.
        if (line->text() == text) return;
        line->setText(text);
        line->selectAll();
    }

    bool eventFilter(QObject* editor, QEvent* event) override
    {
        // Tab moves to the next cell that takes typing, not onto a fixed one.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            // Shift+Tab may arrive as Key_Backtab or as Key_Tab with the shift modifier; both
            // count as backward. Ctrl and Alt combinations are left alone by the test that
            // follows.
            const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                bool moved = false;
                // Moving commits the old cell and may send a command, so it runs under Guarded.
                // When there is no further cell to type in, moved stays false and the key goes on
                // to Qt's own handling below.
                Guarded([&] { moved = MoveToNextEditableCell(static_cast<QTableWidget*>(parent()), forward); });
                if (moved) return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    QObject* keyFilter_;
    int numberLength_;
    int textLength_;
};

// Row 0 holds the headings, so rows is the number of data rows plus one: 20 for 19 increments, 13
// for 12 labour classes. Every cell gets an item here, and the loaders rely on that because they
// use item(r, c) without a null test. Connect currentCellChanged only after this call, since it
// sets the current cell while the form's grid fields and remembered cell are not yet ready for the
// handler.
void SetupGrid(QTableWidget* grid, int rows, bool fixedColumn, int defaultWidth)
{
    grid->setRowCount(rows);
    grid->setColumnCount(2);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(17);
    grid->verticalHeader()->setMinimumSectionSize(17);
    grid->horizontalHeader()->setDefaultSectionSize(defaultWidth);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->setTabKeyNavigation(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setWordWrap(false);
    const QColor fixed = SystemColors().ButtonFace();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem;
            if (r == 0 || (fixedColumn && c == 0)) {
                // Setting the flags to enabled alone removes ItemIsEditable, and that flag is the
                // single mark of a fixed cell: CellEditable, Tab movement and the snapping in
                // GridCurrentCellChanged all go by it.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(fixed);
            }
            grid->setItem(r, c, item);
        }
    // As in any grid with fixed cells, the first cell that is not fixed is current.
    grid->setCurrentCell(1, fixedColumn ? 1 : 0);
}

// Judges by row 1, the first row below the headings: 0 for the labour grid, whose names can be
// typed, and 1 for the breakage grid, whose increment numbers are fixed.
int FirstEditableColumn(QTableWidget* grid)
{
    QTableWidgetItem* item = grid->item(1, 0);
    return item && (item->flags() & Qt::ItemIsEditable) ? 0 : 1;
}

// False also for a position outside the grid, such as -1, -1 when no cell was current before,
// because item() gives null there.
bool CellEditable(QTableWidget* grid, int row, int column)
{
    QTableWidgetItem* item = grid->item(row, column);
    return item && (item->flags() & Qt::ItemIsEditable);
}

}  // namespace

// ---- Rules --------------------------------------------------------------------------

int16_t ItemToScaleRating(int index)
{
    // The combos list the highest rating first, so item 0 is rating 6 and item 5 is rating 1. No
    // selection (-1) or an index beyond the list gives 0, which is not a rating.
    return index >= 0 && index <= 5 ? static_cast<int16_t>(6 - index) : 0;
}

int ScaleRatingToItem(int rating)
{
    // The inverse of ItemToScaleRating: rating 4 is item 2, and 6 - 2 is 4 again. A rating outside
    // 1 to 6 gives -1, which shows the combo without a selection.
    return rating >= 1 && rating <= 6 ? 6 - rating : -1;
}

std::string ApmSpinCommand(const std::string& command, float value, bool up)
{
    // The value runs from 0.00 to 0.30 in steps of 0.01. The bounds are tested slightly inside
    // because a 4-byte real does not hold 0.30 exactly: 0.29 passes and sends "APM 0.30", while
    // 0.30 is not below 0.2999 and sends nothing.
    if (up) {
        if (!(value < 0.2999f)) return std::string();
        return command + " " + FormatReal(static_cast<float>(value + 0.01), 4, 2);
    }
    // Written as a negated comparison, so a value that is not a number also ends here with no
    // command, as in the branch above.
    if (!(value > 0.0001f)) return std::string();
    float next = value - 0.01f;  // taken as a 4-byte real
    // A value between the lower test and one full step, such as 0.005, would go negative; it is
    // sent as 0.00 instead.
    if (next < 0) next = 0;
    return command + " " + FormatReal(next, 4, 2);
}

std::string TidyNumberCell(const std::string& text, int width)
{
    std::string digits = text;
    // The number always comes out readable: "007" in width 5 becomes "    7", and an empty cell,
    // or digits that ParseLongInt refuses, become 0. The blanks in front are why the comparisons
    // in the cell commands strip both sides first.
    DigitsOnly(digits, 12);
    int32_t value = 0;
    if (!ParseLongInt(digits, value)) value = 0;
    return FormatInteger(value, static_cast<int16_t>(width));
}

std::string LaborCellCommand(int row, int column, const std::string& text)
{
    // Row 0 is the heading and never gives a command. The getters count classes from 1 like the
    // grid, while the commands count from 0, hence row - 1 below.
    if (row < 1 || row > kLaborClassCount || column < 0) return std::string();
    std::string cell = text;
    if (column == 1) {
        if (cell.empty()) cell = "0";
        // Compared as text without leading blanks, so passing through an unchanged cell sends
        // nothing. With 4000 stored for row 1, " 4000" gives an empty result and " 5000" gives a
        // WSCOST line for class 0 that ends in 5000.
        if (StripLeadingBlanks(cell) == StripLeadingBlanks(FormatInteger(GetLaborClassCost(row), 5)))
            return std::string();
        return "WSCOST " + FormatInteger(row - 1, 2) + " 0 " + cell;
    }
    if (column == 0) {
        // Names are compared without trailing blanks only, because the stored name may be padded
        // to its field; blanks in front are part of the name. Unlike a cost, an emptied name is
        // not replaced by a default.
        if (StripTrailingBlanks(cell) == StripTrailingBlanks(GetLaborClassName(row))) return std::string();
        return "WSNAME " + FormatInteger(row - 1, 2) + " " + cell;
    }
    return std::string();
}

std::string BreakageCellCommand(int row, int column, const std::string& text)
{
    // Unlike the labour rule, this one reads CurrentEstimate directly, so the null test is part of
    // the guard.
    if (row < 1 || row > kLaterIncrementCount || column != 1 || !CurrentEstimate) return std::string();
    std::string cell = text;
    if (StripLeadingBlanks(cell).empty()) cell = "0";
    // Three countings meet here. Grid row 3 is array element 2 and increment 4, so typing 15 there
    // gives a WSBREAKAGE line for increment 4 with 15, provided that element 2 did not already
    // hold 15.
    const int stored = CurrentEstimate->Phasing.Breakage[row - 1];  // increment row + 1
    if (StripLeadingBlanks(cell) == StripLeadingBlanks(FormatInteger(stored, 3))) return std::string();
    return "WSBREAKAGE " + FormatInteger(row + 1, 2) + " " + cell;
}

// ---- Building the pages ---------------------------------------------------------------

TMyComboBox* TMainQuorixForm::MakeCombo(QWidget* parent, const char* name, const char* command,
                                        const QStringList& items, int helpContext, const char* hint)
{
    // Fills in what all the command combos share. The close-up handler is left to the caller,
    // because some combos send the chosen text and others a number.
    auto* combo = new TMyComboBox(parent);
    combo->setObjectName(name);
    combo->QuorixCommand = command;
    std::vector<std::string> list;
    for (const QString& s : items) list.push_back(S(s));
    combo->SetCB_Items(list);
    combo->SetCB_DropDownCount(8);
    combo->SetCB_Style(TMyComboBox::csDropDownList);
    combo->SetCB_ItemIndex(-1);
    // The order of the items carries meaning: IntComboBoxCB_OnCloseUp sends a number derived from
    // the item's position. Sorting the list would silently change which rating a text stands for.
    combo->SetCB_Sorted(false);
    combo->setToolTip(hint);
    if (helpContext) SetHelpContext(combo, helpContext);
    // Tag holds the index the combo had when its list was dropped down, and the close-up handlers
    // send a command only when the index differs from it. -1 stands for no selection.
    combo->setProperty("Tag", -1);
    combo->CB_OnDropDown = [this](QObject* s) { ComboBoxCB_OnDropDown(static_cast<TMyComboBox*>(s)); };
    combo->CB_OnClick = [this](QObject* s) { ComboBoxCB_OnClick(static_cast<TMyComboBox*>(s)); };
    return combo;
}

void TMainQuorixForm::BuildModelPage(QWidget* page)
{
    // Two sets of controls share the right half of this page: the mode and calculation combos, and
    // the scale factor panel laid over the same area. FillInModelList shows one set or the other
    // by the model's family. The model information panel covers the same place too, but only while
    // the model list is dropped down.
    Label3 = MakeLabel(page, "Label3", "COCOMO Model:", 28, 12);
    ModelComboBox = MakeCombo(page, "ModelComboBox", "DBSELECT", {}, 21001,
                              "Select COCOMO II or traditional COCOMO, etc.");
    ModelComboBox->setGeometry(28, 32, 153, 24);
    Label42 = MakeLabel(page, "Label42", "Model Type:", 28, 70);
    CurrentEModel = MakeLabel(page, "CurrentEModel", "", 28, 88, 170);
    Label40 = MakeLabel(page, "Label40", "Model  ID:", 28, 116);
    CurrentDBID = MakeLabel(page, "CurrentDBID", "", 110, 116, 60);
    for (QLabel* l : {Label42, CurrentEModel, Label40, CurrentDBID})
        l->setToolTip("Appears on all reports for traceability");
    SetLabelColor(CurrentEModel, QColor(0, 0, 255));
    SetLabelColor(CurrentDBID, QColor(0, 0, 255));

    CalcModeTitleLabel = MakeLabel(page, "CalcModeTitleLabel", "COCOMO Calculation Mode", 300, 20);
    CalcModeTitleLabel->setFont(SizedFont(15));
    CalcModeTitleLabel->adjustSize();
    DevModeBevel = MakeFrame(page, "DevModeBevel", 217, 50, 173, 66);
    DevModeLabel = MakeLabel(page, "DevModeLabel", "Development Mode:", 227, 58);
    ModeComboBox = MakeCombo(page, "ModeComboBox", "MODE", {"Organic", "Semidetached", "Embedded"}, 21002,
                             "Organic, Semisetached, or Embedded");
    ModeComboBox->setGeometry(227, 80, 153, 24);
    CalcModeBevel = MakeFrame(page, "CalcModeBevel", 407, 50, 173, 66);
    CalcModeLabel = MakeLabel(page, "CalcModeLabel", "Calculation Type:", 417, 58);
    CalcModeComboBox = MakeCombo(page, "CalcModeComboBox", "CALC", {"Detailed", "Intermediate"}, 21003,
                                 "Intermediate or Detailed");
    CalcModeComboBox->setGeometry(417, 80, 153, 24);
    // These three send the chosen text itself, for example "MODE Organic", so their item texts
    // must be words the command understands.
    for (TMyComboBox* c : {ModelComboBox, ModeComboBox, CalcModeComboBox})
        c->CB_OnCloseUp = [this](QObject* s) { ComboBoxCB_OnCloseUp(static_cast<TMyComboBox*>(s)); };

    ScaleFactorsPanel = new QFrame(page);
    ScaleFactorsPanel->setObjectName("ScaleFactorsPanel");
    ScaleFactorsPanel->setFrameShape(QFrame::Box);
    ScaleFactorsPanel->setFrameShadow(QFrame::Sunken);
    ScaleFactorsPanel->setGeometry(205, 10, 378, 152);
    auto* sfTitle = MakeLabel(ScaleFactorsPanel, "ScaleFactorsTitle", "COCOMO II Scale Factors", 0, 5, 378, 18);
    sfTitle->setFont(SizedFont(13));
    sfTitle->setAlignment(Qt::AlignHCenter);
    struct ScaleDef {
        TMyComboBox** field;
        const char* name;
        const char* label;
        const char* command;
        QStringList items;
        const char* hint;
    };
    // Each list runs from rating 6 down to rating 1, as ItemToScaleRating expects. The table's
    // order is also the index into ScaleFactors that the FillIn routines pass (PREC 0, FLEX 1,
    // RESL 2, TEAM 3, PMAT 4). The first member is the address of the form's field, which the loop
    // below fills.
    const ScaleDef scales[5] = {
        {&PRECComboBox, "PRECComboBox", "Precedentedness:", "PREC",
         {"Thoroughly Familiar", "Largely Familiar", "Generally Familiar", "Somewhat Unprecedented",
          "Largely Unprecedented", "Thoroughly Unprecedented"},
         "Is this a new type of challenge?"},
        {&FLEXComboBox, "FLEXComboBox", "Development Flexibility:", "FLEX",
         {"General Goals", "Some Conformity", "General Conformity", "Some Relaxation", "Occasional Relaxation",
          "Rigorous"},
         "Can you relax some of the Requirements?"},
        {&RESLComboBox, "RESLComboBox", "Architecture / Risk Resolution:", "RESL",
         {"Full (100%)", "Mostly (90%)", "Generally (75%)", "Often (60%)", "Some (40%)", "Little (20%)"},
         "Architecture settled, and Risks Eliminated?"},
        {&TEAMComboBox, "TEAMComboBox", "Team Cohesion:", "TEAM",
         {"Seamless Interactions", "Highly Cooperative", "Largely Cooperative", "Basically Cooperative",
          "Some Difficult Interactions", "Very Difficult Interactions"},
         "May include Users, Customers, Developers, Maintainers, etc."},
        {&PMATComboBox, "PMATComboBox", "Process Maturity:", "PMAT",
         {"SEI CMM Level 5", "SEI CMM Level 4", "SEI CMM Level 3", "SEI CMM Level 2", "SEI CMM Level 1 (upper half)",
          "SEI CMM Level 1 (lower half)"},
         "Software Engineering Institute Capability Maturity Model"},
    };
    for (int i = 0; i < 5; ++i) {
        const ScaleDef& d = scales[i];
        // Rows are 25 apart from 26 on; the fifth starts at 126 and its combo of height 24 ends at
        // 150, just inside the panel's 152. A sixth row would need a taller panel.
        const int y = 26 + i * 25;
        // Room up to the combo, so that the longest title keeps the house size.
        auto* label = MakeLabel(ScaleFactorsPanel, (std::string(d.name).substr(0, 4) + "Label").c_str(), d.label, 0,
                                y + 4, 178);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        TMyComboBox* combo = MakeCombo(ScaleFactorsPanel, d.name, d.command, d.items, 21004 + i, d.hint);
        combo->setGeometry(180, y, 190, 24);
        combo->CB_OnCloseUp = [this](QObject* s) { IntComboBoxCB_OnCloseUp(static_cast<TMyComboBox*>(s)); };
        *d.field = combo;
    }
    // Hidden until FillInModelList knows the estimate's model.
    ScaleFactorsPanel->hide();

    DBInfoPanel = new QFrame(page);
    DBInfoPanel->setObjectName("DBInfoPanel");
    DBInfoPanel->setFrameShape(QFrame::Box);
    DBInfoPanel->setFrameShadow(QFrame::Plain);
    DBInfoPanel->setAutoFillBackground(true);
    QPalette white = DBInfoPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    DBInfoPanel->setPalette(white);
    DBInfoPanel->setGeometry(212, 16, 365, 133);
    MakeLabel(DBInfoPanel, "Label8", "Model  ID:", 8, 8);
    DBID = MakeLabel(DBInfoPanel, "DBID", "", 96, 8, 100);
    MakeLabel(DBInfoPanel, "Label4", "Model Type:", 8, 30);
    EModel = MakeLabel(DBInfoPanel, "EModel", "", 96, 30, 260);
    MakeLabel(DBInfoPanel, "Label9", "Model File:", 8, 52);
    DBFilename = MakeLabel(DBInfoPanel, "DBFilename", "", 96, 52, 260);
    MakeLabel(DBInfoPanel, "Label13", "Description:", 8, 74);
    DBComment = MakeLabel(DBInfoPanel, "DBComment", "", 92, 74, 265, 47);
    DBComment->setWordWrap(true);
    DBComment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DBInfoPanel->hide();
}

void TMainQuorixForm::BuildEquationsPage(QWidget* page)
{
    struct Line {
        const char* frame;
        const char* hint;
        const char* name;
        const char* nameText;
        const char* eq;
        QLabel** multiplier;
        const char* multiplierName;
        const char* middleName;
        const char* middle;
        QLabel** exponent;
        const char* exponentName;
        const char* resultName;
        const char* result;
    };
    // One row of the table is one equation line. The QLabel** members point at the form's fields,
    // so that the loop can create the two value labels and leave them where
    // FillInEquationCoefficients will find them.
    const Line lines[3] = {
        {"EffortFrame", "Effort Equation Exponent depends on Scale Factors or Development Mode", "Label12", "Effort",
         "Label49", &EffortMultiplier, "EffortMultiplier", "Label33", "* EAF * (KSLOC)", &EffortExponent,
         "EffortExponent", "Label46", "=  Effort in Person-Months"},
        {"ScheduleFrame", "Schedule Equation Exponent depends on Scale Factors or Development Mode", "Label41",
         "Schedule", "Label50", &ScheduleMultiplier, "ScheduleMultiplier", "Label43", "* (Effort)", &ScheduleExponent,
         "ScheduleExponent", "Label47", "=  Duration in Months"},
        {"MaintenanceFrame", "Maintenace Equation Exponent depends on Scale Factors or Development Mode", "Label44",
         "Maintenance Effort", "Label51", &MaintenanceMultiplier, "MaintenanceMultiplier", "Label45",
         "* EAF * (KSLOC)", &MaintenanceExponent, "MaintenanceExponent", "Label48",
         "=  Effort (per year) in Person-Months"},
    };
    const QFont regular = SizedFont(12, false);
    for (int i = 0; i < 3; ++i) {
        const Line& l = lines[i];
        const int top = 6 + i * 53;
        QFrame* frame = MakeFrame(page, l.frame, 8, top, 472, 48);
        frame->setToolTip(l.hint);
        MakeLabel(frame, l.name, l.nameText, 8, 20, 122);
        MakeLabel(frame, l.eq, "=", 128, 20, 10);
        *l.multiplier = MakeLabel(frame, l.multiplierName, "", 138, 20, 48);
        (*l.multiplier)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetLabelColor(*l.multiplier, QColor(0, 0, 255));
        // Made without a width so that it takes the size of its text; the exponent is then placed
        // directly behind it. The exponent's smaller font and its higher position (8 against 20)
        // make it read as a power.
        QLabel* middle = MakeLabel(frame, l.middleName, l.middle, 190, 20);
        *l.exponent = MakeLabel(frame, l.exponentName, "", middle->x() + middle->width(), 8, 40);
        (*l.exponent)->setFont(SizedFont(11));
        SetLabelColor(*l.exponent, QColor(0, 0, 255));
        QLabel* result = MakeLabel(frame, l.resultName, l.result, 338, 6, 130, 38);
        result->setFont(regular);
        result->setWordWrap(true);
        result->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    QFrame* hours = MakeFrame(page, "HoursFrame", 488, 6, 94, 154);
    hours->setToolTip("Use Brelin if your organization differs from the COCOMO default of 152");
    // Shows the number with the word "Hours", set by FillInEquationCoefficients; the two labels
    // below complete the phrase.
    HSM = MakeLabel(hours, "HSM", "", 2, 48, 90, 18);
    HSM->setAlignment(Qt::AlignHCenter);
    SetLabelColor(HSM, QColor(0, 0, 255));
    MakeLabel(hours, "Label53", "per Person-", 2, 70, 90)->setAlignment(Qt::AlignHCenter);
    MakeLabel(hours, "Label54", "Month", 2, 88, 90)->setAlignment(Qt::AlignHCenter);
}

void TMainQuorixForm::BuildApmPage(QWidget* page, bool maintenance)
{
    // Builds either of the two APM pages from the same steps. The controls are kept in locals
    // until the end, where they go to the fields of the page being built, so both calls are needed
    // before the fill-in routines may touch the APM controls.
    auto* title = MakeLabel(page, maintenance ? "MNAPMPageTitle" : "APMPageTitle",
                            maintenance ? "Maintenance Ada Process Model Conformance Worksheet"
                                        : "Ada Process Model Conformance Worksheet",
                            0, 6, 592, 18);
    title->setFont(SizedFont(14));
    title->setAlignment(Qt::AlignHCenter);

    // Both radio buttons are children of the same page and so exclude each other by themselves,
    // without affecting the pair on the other page.
    auto* enter = new QRadioButton(maintenance ? "Enter Maintenance APM" : "Enter APM", page);
    enter->setObjectName(maintenance ? "MNAPMRadioButton" : "APMRadioButton");
    enter->setGeometry(12, 34, 180, 20);
    enter->setToolTip(maintenance ? "MNAPM (aka Sigma) is between 0.00 and 0.30"
                                  : "APM (aka Sigma) is between 0.00 and 0.30");
    auto* derive = new QRadioButton(maintenance ? "Set Attributes to Determine Maintenance APM"
                                                : "Set Attributes to Determine APM",
                                    page);
    derive->setObjectName(maintenance ? "MNWSAPMRadioButton" : "WSAPMRadioButton");
    // On one line below the attributes' titles where those would meet it.
    derive->setGeometry(12, maintenance ? 128 : 90, derive->sizeHint().width(), 20);
    derive->setToolTip(maintenance ? "You can use the ComboBoxes to set MNAPM (aka Sigma)"
                                   : "You can use the Combo Boxes to set APM (aka Sigma)");
    MakeLabel(page, maintenance ? "MNAPMTitle" : "APMTitle", maintenance ? "MNAPM:" : "APM:", 32, 61);
    QLabel* value = MakeLabel(page, maintenance ? "MNAPMLabel" : "APMLabel", "", maintenance ? 86 : 76, 61, 40);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetLabelColor(value, QColor(0, 0, 255));
    auto* spin = new TMySpinButton(page);
    spin->setObjectName(maintenance ? "MNAPMSpinButton" : "APMSpinButton");
    spin->move(maintenance ? 130 : 121, maintenance ? 58 : 60);
    spin->resize(19, 19);
    spin->SetUpGlyph(SpinArrowStrip(true, 3));
    spin->SetDownGlyph(SpinArrowStrip(false, 3));
    spin->OnUpClick = [this, maintenance](QObject*) { ApmSpinClick(maintenance, true); };
    spin->OnDownClick = [this, maintenance](QObject*) { ApmSpinClick(maintenance, false); };

    struct ComboDef {
        const char* name;
        const char* title;
        const char* command;
        QStringList items;
        const char* hint;
    };
    const QStringList share = {"Fully (100%)", "Mostly (90%)", "Generally (75%)", "Some (60%)", "Little (40%)", "None"};
    // The number in each command is also the combo's position in ApmCombos and the index into
    // ApmRatings: 0 to 3 for development here, 4 and 5 for maintenance below. The item's position
    // is the rating that is sent, so the order of the texts matters as well.
    const ComboDef dev[4] = {
        {"APMComboBox1", "Experience with Ada Process Model:", "WSAPM 0",
         {"Several Successes", "One Success", "General Familiarity", "Some Familiarity", "No Familiarity",
          "No Formal Process"},
         "Have you used the APM successfully?"},
        {"APMComboBox2", "Design Thoroughness at PDR:", "WSAPM 1", share, "How much of the design is done at PDR?"},
        {"APMComboBox3", "Risks Eliminated at PDR:", "WSAPM 2", share, "How much of the Risk is eliminated by PDR?"},
        {"APMComboBox4", "Requirements Volatility:", "WSAPM 3",
         {"No Changes", "Small, Noncritical", "Frequent, Noncritical", "Occasional, Moderate", "Frequent, Moderate",
          "Frequent, Critical"},
         "How often do the requirements change?"},
    };
    const ComboDef mn[2] = {
        {"MNAPMComboBox1", "MPP in Development && Maint:", "WSAPM 4",
         {"Routine Use", "General Use", "Frequent Use", "Some Use", "Little Use", "No Use"},
         "Use of Modern Programming Practices"},
        {"MNAPMComboBox2", "Maintenance APM Conformance:", "WSAPM 5",
         {"Full conformance", "General conformance", "Frequent conformance", "Some conformance",
          "Little conformance", "No conformance"},
         "Ada Process Model Conformance"},
    };
    const ComboDef* defs = maintenance ? mn : dev;
    const int count = maintenance ? 2 : 4;
    const int comboLeft = 412, comboWidth = 170;
    for (int i = 0; i < count; ++i) {
        const ComboDef& d = defs[i];
        const int y = maintenance ? 44 + i * 40 : 32 + i * 31;
        QString text = d.title;
        text.replace("&&", "&");
        const int left = maintenance ? 206 : 160;
        auto* label = MakeLabel(page, (std::string(d.name) + "Title").c_str(), text, left, y + 4, comboLeft - 6 - left);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        TMyComboBox* combo = MakeCombo(page, d.name, d.command, d.items, 0, d.hint);
        combo->setGeometry(comboLeft, y, comboWidth, 24);
        combo->CB_OnCloseUp = [this](QObject* s) { IntComboBoxCB_OnCloseUp(static_cast<TMyComboBox*>(s)); };
        // Maintenance combos follow the four development ones, so the second of them (i = 1) lands
        // at index 5, the same number as in its "WSAPM 5".
        ApmCombos[(maintenance ? 4 : 0) + i] = combo;
    }

    if (maintenance) {
        MNAPMRadioButton = enter;
        MNWSAPMRadioButton = derive;
        MNAPMLabel = value;
        MNAPMSpinButton = spin;
        // clicked rather than toggled: FillInAPMControls sets the buttons with setChecked, which
        // does not emit clicked, so showing an estimate does not send commands back.
        connect(enter, &QRadioButton::clicked, this, GuardedSlot([this](bool) { MNAPMRadioButtonClick(); }));
        connect(derive, &QRadioButton::clicked, this, GuardedSlot([this](bool) { MNWSAPMRadioButtonClick(); }));
    } else {
        APMRadioButton = enter;
        WSAPMRadioButton = derive;
        APMLabel = value;
        APMSpinButton = spin;
        connect(enter, &QRadioButton::clicked, this, GuardedSlot([this](bool) { APMRadioButtonClick(); }));
        connect(derive, &QRadioButton::clicked, this, GuardedSlot([this](bool) { WSAPMRadioButtonClick(); }));
    }
}

void TMainQuorixForm::BuildBreakagePage(QWidget* page)
{
    auto* l5 = MakeLabel(page, "Label5",
                         "You can define the Breakage for each Increment using this tab, in accord with the original "
                         "Ada COCOMO model of Breakage.",
                         12, 12, 266, 48);
    l5->setWordWrap(true);
    l5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* l6 = MakeLabel(page, "Label6",
                         "Note: We recommend that you leave all of these set to 0, and use the Component Window's "
                         "\"Size & Breakage\" tab to set Breakage for individual components instead.  That's the "
                         "COCOMO II approach.",
                         12, 66, 266, 96);
    l6->setWordWrap(true);
    l6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l6->setFont(SizedFont(12, false));

    BreakageStringGrid = new QTableWidget(page);
    BreakageStringGrid->setObjectName("BreakageStringGrid");
    BreakageStringGrid->setGeometry(290, 30, 260, 110);
    SetupGrid(BreakageStringGrid, 20, true, 120);
    BreakageStringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The delegate belongs to the grid, which its eventFilter depends on, and passes each cell
    // editor's events to this form. Percentages take at most two digits.
    BreakageStringGrid->setItemDelegate(new TGridDelegate(BreakageStringGrid, this, 2, 2));
    BreakageStringGrid->setToolTip(
        "If you enter 10% for Increment 2, that means 10% of the code written before increment 2 will be discarded.");
    SetHelpContext(BreakageStringGrid, 28001);
    // The filter on the grid itself complements the one on the cell editors: keys and focus losses
    // can reach either, and eventFilter treats them alike.
    BreakageStringGrid->installEventFilter(this);
    connect(BreakageStringGrid, &QTableWidget::currentCellChanged, this,
            GuardedSlot([this](int row, int column, int previousRow, int previousColumn) {
                GridCurrentCellChanged(BreakageStringGrid, row, column, previousRow, previousColumn);
            }));
}

void TMainQuorixForm::BuildLaborCostPage(QWidget* page)
{
    auto* title = MakeLabel(page, "Label14", "Labor  Cost  Worksheet", 150, 12, 290, 20);
    title->setFont(SizedFont(15));
    title->setAlignment(Qt::AlignHCenter);
    auto* l7 = MakeLabel(page, "Label7",
                         "Use the Labor Cost Worksheet in conjunction with the Labor Distribution Worksheet on the "
                         "'Costs' tab of the Component Window.",
                         8, 40, 136, 110);
    l7->setWordWrap(true);
    l7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l7->setFont(SizedFont(12, false));

    LaborCostStringGrid = new QTableWidget(page);
    LaborCostStringGrid->setObjectName("LaborCostStringGrid");
    LaborCostStringGrid->setGeometry(150, 40, 290, 110);
    SetupGrid(LaborCostStringGrid, 13, false, 130);
    LaborCostStringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Costs take up to 5 digits, the same width that LoadLaborCostGrid and the tidying use, and
    // names up to 17 characters.
    LaborCostStringGrid->setItemDelegate(new TGridDelegate(LaborCostStringGrid, this, 5, 17));
    LaborCostStringGrid->setToolTip("You can name your own labor classes");
    SetHelpContext(LaborCostStringGrid, 24001);
    LaborCostStringGrid->installEventFilter(this);
    connect(LaborCostStringGrid, &QTableWidget::currentCellChanged, this,
            GuardedSlot([this](int row, int column, int previousRow, int previousColumn) {
                GridCurrentCellChanged(LaborCostStringGrid, row, column, previousRow, previousColumn);
            }));

    TwoBitSpeedButton1 = new TTwoBitSpeedButton(page);
    TwoBitSpeedButton1->setObjectName("TwoBitSpeedButton1");
    TwoBitSpeedButton1->setGeometry(460, 66, 105, 58);
    TwoBitSpeedButton1->SetGlyph(ModelTableGlyph());
    TwoBitSpeedButton1->SetNumGlyphs(2);
    TwoBitSpeedButton1->setToolTip("Use the Labor Costs & Labor Names from the model");
    // OnClick is a plain callback and not a Qt signal, so the handler is wrapped in Guarded here
    // instead of going through GuardedSlot.
    TwoBitSpeedButton1->OnClick = [this](QObject*) { Guarded([&] { InheritLCWClick(); }); };
}

void TMainQuorixForm::BuildDescriptionPage(QWidget* page)
{
    MakeFrame(page, "DescriptionFrame", 12, 40, 568, 76);
    MakeLabel(page, "Label11", "Enter a brief desription of the estimate:", 24, 56);
    EComment = MakeInputField(page, "EComment", "ESTCOMM", "T", 70);
    EComment->setGeometry(24, 80, 450, 20);
    EComment->setToolTip("Each estimate can have a 70 character description.");
    SetHelpContext(EComment, 27000);
}

// ---- Page change -------------------------------------------------------------------------

void TMainQuorixForm::SetPage(int index)
{
    // An index outside the notebook is ignored, and the page on show stays as it is. The page's
    // loading routine is called explicitly, also when the index is the one already showing.
    if (index < 0 || index >= EWNotebook->count()) return;
    EWNotebook->setCurrentIndex(index);
    EWNotebookPageChanged();
}

void TMainQuorixForm::EWNotebookPageChanged()
{
    // Pages are told apart by their object names, not by position. A page whose object name
    // changes must change here and in FillInEstimate as well, or it would show without being
    // loaded.
    const std::string page = S(EWNotebook->currentWidget()->objectName());
    TraceLine("EW page changed " + page);
    if (page == "Model") {
        SetActiveControl(this, nullptr);
        // EW is set only once the start-up was allowed; until then the page is shown without being
        // filled.
        if (EW) {
            FillInModelList();
            FillInDevelopmentMode();
            FillInCalcMode();
            FillInPREC();
            FillInFLEX();
            FillInRESL();
            FillInTEAM();
            FillInPMAT();
        }
    } else if (page == "Equations") {
        SetActiveControl(this, nullptr);
        FillInEquationCoefficients();
    } else if (page == "Increment Phasing") {
        // Saving comes first because drawing sets the fields anew and would overwrite what was
        // typed but not yet stored.
        WindowSide->SavePhasing();
        // The field moves to the cell just selected, so what is typed next
        // goes where it shows.
        WindowSide->DrawPhasing();
        SetActiveControl(this, nullptr);
    } else if (page == "Increment Breakage") {
        // The order counts: loading closes an open cell editor and sets the remembered cell to
        // this grid's current one. Both grids share that remembered cell, so without the load a
        // later commit would use a position left over from the other grid. Only then can the
        // editor be opened and take the focus.
        LoadBreakageGrid();
        SetActiveControl(this, BreakageStringGrid);
        ShowGridEditor(BreakageStringGrid);
    } else if (page == "Labor Cost") {
        LoadLaborCostGrid();
        SetActiveControl(this, LaborCostStringGrid);
        ShowGridEditor(LaborCostStringGrid);
    } else if (page == "APM") {
        SetActiveControl(this, nullptr);
        for (int i = 0; i <= 3; ++i) FillInAPMRating(i);
    } else if (page == "MN APM") {
        SetActiveControl(this, nullptr);
        FillInAPMRating(4);
        FillInAPMRating(5);
    } else if (page == "Description") {
        SetActiveControl(this, EComment);
    } else {
        TraceLine("Unknown page in EWNotebookPageChanged");
    }
}

// ---- Model page handlers -----------------------------------------------------------------

void TMainQuorixForm::ComboBoxCB_OnDropDown(TMyComboBox* sender)
{
    // Only the model list brings up the information panel. It is raised because it overlaps the
    // controls of this page.
    if (sender == ModelComboBox) {
        DBInfoPanel->move(212, 16);
        DBInfoPanel->show();
        DBInfoPanel->raise();
        if (sender->CB_ItemIndex() >= 0) ShowModelInfo(sender->CB_Text());
    }
    // Notes the selection before the user changes it; the close-up handlers compare with it.
    // Dropping a list at item 1 and closing it at item 1 therefore sends nothing.
    sender->setProperty("Tag", sender->CB_ItemIndex());
}

// MakeCombo attaches this to every combo, not only the model list. For a text that names no model,
// ShowModelInfo returns without changing anything.
void TMainQuorixForm::ComboBoxCB_OnClick(TMyComboBox* sender)
{
    if (sender->CB_ItemIndex() >= 0) ShowModelInfo(sender->CB_Text());
}

void TMainQuorixForm::ComboBoxCB_OnCloseUp(TMyComboBox* sender)
{
    DBInfoPanel->hide();
    const int index = sender->CB_ItemIndex();
    // The list may close without a choice or on the same item; neither is sent. The text goes out
    // as shown, so choosing Embedded sends "MODE Embedded".
    if (index >= 0 && index != sender->property("Tag").toInt()) SendCommand(sender->QuorixCommand + " " + sender->CB_Text());
    SetActiveControl(this, nullptr);
}

void TMainQuorixForm::IntComboBoxCB_OnCloseUp(TMyComboBox* sender)
{
    const int index = sender->CB_ItemIndex();
    if (index >= 0 && index != sender->property("Tag").toInt()) {
        // Scale factors list their ratings downwards and need the conversion, while the APM combos
        // send the position itself. Choosing the first PREC item sends 6; choosing the third item
        // of the combo for "WSAPM 2" sends 2.
        const bool scale = sender == PRECComboBox || sender == FLEXComboBox || sender == RESLComboBox ||
                           sender == TEAMComboBox || sender == PMATComboBox;
        const int n = scale ? ItemToScaleRating(index) : index;
        // No blank is added between command and number: the width of 2 puts one before the single
        // digit, as in "PREC 6". A width of 1 would join them into one word.
        SendCommand(sender->QuorixCommand + FormatInteger(n, 2));
    }
    SetActiveControl(this, nullptr);
}

// ---- APM page handlers -------------------------------------------------------------------

void TMainQuorixForm::APMRadioButtonClick()
{
    // Switching to an entered value sends the value that the worksheet currently gives, so the
    // figure carries over, to the two decimals sent. When the value is already an entered one, the
    // click sends nothing.
    if (Est() && Est()->ApmSettings.ApmFromWorksheet) SendCommand("APM " + FormatReal(GetApm(), 4, 2));
}

void TMainQuorixForm::WSAPMRadioButtonClick()
{
    // The way back to the worksheet is to send the first attribute the rating it already has, so
    // no rating changes. The maintenance pair does the same with item 4, the first attribute of
    // its own page.
    if (Est() && !Est()->ApmSettings.ApmFromWorksheet)
        SendCommand("WSAPM 0 " + FormatInteger(Est()->ApmSettings.ApmRatings[0], 1));
}

void TMainQuorixForm::MNAPMRadioButtonClick()
{
    if (Est() && Est()->ApmSettings.MnapmFromWorksheet)
        SendCommand("MNAPM " + FormatReal(GetMaintenanceApm(), 4, 2));
}

void TMainQuorixForm::MNWSAPMRadioButtonClick()
{
    if (Est() && !Est()->ApmSettings.MnapmFromWorksheet)
        SendCommand("WSAPM 4 " + FormatInteger(Est()->ApmSettings.ApmRatings[4], 1));
}

void TMainQuorixForm::ApmSpinClick(bool maintenance, bool up)
{
    Guarded([&] {
        // What is still being typed in another field is committed first, and the estimate and its
        // value are read only afterwards. The step thus starts from the state that the commit left
        // behind.
        CommitActiveInput(this);
        if (!Est()) return;
        const std::string line =
            ApmSpinCommand(maintenance ? "MNAPM" : "APM", maintenance ? GetMaintenanceApm() : GetApm(), up);
        // The line is empty when the value already stands at 0.00 or 0.30, and the click then has
        // no effect.
        if (!line.empty()) SendCommand(line);
    });
}

// ---- Grid handlers ------------------------------------------------------------------------

void TMainQuorixForm::GridCurrentCellChanged(QTableWidget* grid, int row, int column, int previousRow,
                                             int previousColumn)
{
    // Putting the current cell back below raises this signal again. Without the flag that inner
    // change would be handled as a move of its own and would commit and remember a cell in the
    // middle of the snap.
    if (gridSnapping_) return;
    if (row >= 0 && column >= 0 && !CellEditable(grid, row, column)) {
        // A fixed cell cannot be selected: the current cell stays where it was.
        int r = previousRow, c = previousColumn;
        // The previous cell may be no good either, for instance -1, -1 when nothing was current.
        // The fallback is the first cell below the heading that takes typing.
        if (!CellEditable(grid, r, c)) r = 1, c = FirstEditableColumn(grid);
        gridSnapping_ = true;
        grid->setCurrentCell(r, c);
        gridSnapping_ = false;
        // The editor is reopened only if the focus was in the grid already, so a change made by
        // the program does not pull the focus away from another control.
        if (grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget())) ShowGridEditor(grid);
        return;
    }
    // Also reached with -1, -1 when the grid has no current cell. That position is then
    // remembered, and GridCommitRemembered ignores it because no item is found there.
    GridSelectCell(grid, row, column);
}

void TMainQuorixForm::ShowGridEditor(QTableWidget* grid)
{
    QTableWidgetItem* item = grid->currentItem();
    if (!item || !CellEditable(grid, grid->currentRow(), grid->currentColumn())) return;
    // Persistent editors stay open until closed explicitly, which GridCommitRemembered and the
    // loaders do. Testing first avoids asking for a second editor on the same cell.
    if (!grid->isPersistentEditorOpen(item)) grid->openPersistentEditor(item);
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    if (!editor) return;
    editor->setFocus(Qt::OtherFocusReason);
    // The cell is entered whole, so the first key replaces it.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
}

void TMainQuorixForm::GridSelectCell(QTableWidget* grid, int row, int column)
{
    // The focus is in the grid or in the editor of the cell being left.
    const bool focused = grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget());
    // The commit works on the remembered position, which is still the cell being left, so it must
    // come before the two assignments. It also closes that cell's editor, which can take the focus
    // out of the grid; that is why focused was determined beforehand.
    GridCommitRemembered(grid, true);
    GridCurrentRow = row;
    GridCurrentCol = column;
    if (focused) ShowGridEditor(grid);
}

// Takes the remembered cell and not the grid's current one, because at a cell change the current
// cell is already the new one. The remembered position does not say which grid it belongs to, so
// callers must pass the grid it was set for.
void TMainQuorixForm::GridCommitRemembered(QTableWidget* grid, bool tidy)
{
    const int r = GridCurrentRow, c = GridCurrentCol;
    QTableWidgetItem* item = grid->item(r, c);
    if (!item || r < 1) return;
    // Nothing typed is lost by closing the editor before the text is read, since the delegate has
    // handed each change to the cell as it was typed.
    if (grid->isPersistentEditorOpen(item)) grid->closePersistentEditor(item);
    const bool labour = grid == LaborCostStringGrid;
    // Tidying rewrites the visible number in its column width, so "007" in the labour grid shows
    // as "    7". When the focus leaves the grid, tidy is false and the text is compared and sent
    // as it stands.
    if (tidy && c == 1) item->setText(Q(TidyNumberCell(S(item->text()), labour ? 5 : 2)));
    const std::string text = S(item->text());
    const std::string line = labour ? LaborCellCommand(r, c, text) : BreakageCellCommand(r, c, text);
    // An empty line means that the cell still matches the stored value. Repeated commits of the
    // same cell, for example by Enter and then by leaving the grid, are therefore harmless once
    // the value is stored.
    if (!line.empty()) SendCommand(line);
}

void TMainQuorixForm::GridKeyPress(QTableWidget* grid, QKeyEvent* e, bool& drop)
{
    drop = false;
    char key = 0;
    // Keys that give no character, such as the arrows, are passed on untouched with drop still
    // false.
    if (!CharOfKeyEvent(*e, key)) return;
    const bool isDigit = key >= '0' && key <= '9';
    // Column 1 of both grids holds numbers: digits, Backspace (8), Tab (9) and Enter pass,
    // anything else beeps and is swallowed. Names in column 0 of the labour grid take any
    // character.
    if (grid->currentColumn() == 1 && !(key == 8 || key == 9 || key == EnterChar || isDigit)) {
        MessageBeep(-1);
        drop = true;
    }
    if (key == EnterChar || key == EscChar) {
        // The key is swallowed so that Qt's own editor handling does not act on it too. The commit
        // closes the editor, and reopening it keeps the user in the same cell with its text
        // selected.
        drop = true;
        GridCommitRemembered(grid, true);
        ShowGridEditor(grid);
    }
}

void TMainQuorixForm::InheritLCWClick()
{
    // The command is sent only when the tables are the estimate's own. The grid is reloaded in
    // either case, so it shows the stored values even if nothing was sent.
    if (Est() && !Est()->ApmSettings.LaborTablesFromModel) SendCommand("WSNAME *");
    LoadLaborCostGrid();
    CommitActiveInput(this);
}

bool TMainQuorixForm::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        QTableWidget* grid = nullptr;
        // The event usually comes from a cell editor, which is a descendant of the grid and not
        // the grid itself, so the walk goes up the parents until one of the two grids is met.
        // Anything outside them leaves grid null and goes to FilterShellEvent.
        for (QObject* o = watched; o && !grid; o = o->parent()) {
            if (o == BreakageStringGrid) grid = BreakageStringGrid;
            if (o == LaborCostStringGrid) grid = LaborCostStringGrid;
        }
        if (grid) {
            bool drop = false;
            Guarded([&] { GridKeyPress(grid, static_cast<QKeyEvent*>(e), drop); });
            // True keeps the key from the editor and from FilterShellEvent; this is what makes a
            // refused character disappear.
            if (drop) return true;
        }
    } else if (e->type() == QEvent::FocusOut) {
        QTableWidget* grid = nullptr;
        for (QObject* o = watched; o && !grid; o = o->parent()) {
            if (o == BreakageStringGrid) grid = BreakageStringGrid;
            if (o == LaborCostStringGrid) grid = LaborCostStringGrid;
        }
        // Leaving the grid (not for one of its own cell editors) commits the
        // cell; the deactivation of the window does that itself.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // At the time of FocusOut the application already knows the new focus widget. It is null
        // when no widget takes over, and that counts as leaving the grid.
        QWidget* now = QApplication::focusWidget();
        if (grid && !(now && (now == grid || grid->isAncestorOf(now))) && reason != Qt::PopupFocusReason &&
            reason != Qt::ActiveWindowFocusReason)
            Guarded([&] { GridCommitRemembered(grid, false); });
    }
    return FilterShellEvent(watched, e);
}

// ---- Loaders -------------------------------------------------------------------------------

void TMainQuorixForm::LoadLaborCostGrid()
{
    QTableWidget* g = LaborCostStringGrid;
    // Closed before the cells are rewritten, so that the editor is later opened afresh with the
    // new value. Nothing is committed here: a caller that wants to keep typed text must commit it
    // first. Callers that want the editor back call ShowGridEditor afterwards.
    if (QTableWidgetItem* open = g->currentItem(); open && g->isPersistentEditorOpen(open)) g->closePersistentEditor(open);
    g->setColumnWidth(0, 130);
    g->setColumnWidth(1, 140);
    g->item(0, 0)->setText("Labor Class");
    g->item(0, 1)->setText("Cost per Person-Month");
    // Names stand left, costs right, their heads too.
    g->item(0, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    g->item(0, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Without an estimate only the headings are set, and the data rows keep what they showed.
    if (Est()) {
        for (int r = 1; r <= kLaborClassCount; ++r) {
            g->item(r, 0)->setText(Q(GetLaborClassName(r)));
            g->item(r, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            g->item(r, 1)->setText(Q(FormatInteger(GetLaborClassCost(r), 5)));
            g->item(r, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // Ties the remembered cell to this grid and its present contents, so that the next commit
    // compares the cell now current. Filling the cells does not raise currentCellChanged, so it
    // would not happen by itself.
    GridCurrentRow = g->currentRow();
    GridCurrentCol = g->currentColumn();
}

void TMainQuorixForm::LoadBreakageGrid()
{
    QTableWidget* g = BreakageStringGrid;
    // As in the labour grid, an open editor is closed without committing before new values go into
    // the cells.
    if (QTableWidgetItem* open = g->currentItem(); open && g->isPersistentEditorOpen(open)) g->closePersistentEditor(open);
    g->setColumnWidth(0, 100);
    g->setColumnWidth(1, 140);
    g->item(0, 0)->setText("Increment");
    g->item(0, 1)->setText("Percent Breakage");
    for (int r = 0; r < g->rowCount(); ++r) g->item(r, 0)->setTextAlignment(Qt::AlignCenter);
    g->item(0, 1)->setTextAlignment(Qt::AlignCenter);
    if (Est()) {
        for (int r = 1; r <= kLaterIncrementCount; ++r) {
            // Increment 1 has no breakage row. Row 1 shows increment 2 from element 0, and row 19
            // shows increment 20 from element 18. BreakageCellCommand uses the same shifts in the
            // other direction, so the two must change together.
            g->item(r, 0)->setText(Q(FormatInteger(r + 1, 2)));
            g->item(r, 1)->setText(Q(FormatInteger(Est()->Phasing.Breakage[r - 1], 3)));
            g->item(r, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    GridCurrentRow = g->currentRow();
    GridCurrentCol = g->currentColumn();
}

// ---- Fill-in --------------------------------------------------------------------------------

void TMainQuorixForm::FillInEstimate()
{
    // Refreshes the windows after a change of estimate or a change that touches much of it.
    // Without an estimate everything keeps its last contents.
    if (!Est()) return;
    FillInEstimateName();
    FillInEstimateID();
    FillInEstimateComment();
    FillInDevelopmentMode();
    FillInAPMSigma();
    FillInCalcMode();
    FillInModelList();
    FillInAPMControls();
    FillInPREC();
    FillInFLEX();
    FillInRESL();
    FillInTEAM();
    FillInPMAT();
    FillInEquationCoefficients();
    WindowSide->LayOutCostDrivers();
    // As on the page change, the phasing field is stored before it is drawn again.
    WindowSide->SavePhasing();
    WindowSide->DrawPhasing();
    // A grid on show takes the values of this estimate, so that leaving one of
    // its cells never sends what another estimate held.
    const std::string page = S(EWNotebook->currentWidget()->objectName());
    QTableWidget* grid = page == "Labor Cost" ? LaborCostStringGrid
                         : page == "Increment Breakage" ? BreakageStringGrid
                                                          : nullptr;
    if (!grid) return;
    // Determined before loading, because the loader closes the cell editor and the focus may leave
    // the grid with it. Only a grid that had the focus gets its editor back.
    const bool focused = grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget());
    if (grid == LaborCostStringGrid)
        LoadLaborCostGrid();
    else
        LoadBreakageGrid();
    if (focused) ShowGridEditor(grid);
}

void TMainQuorixForm::FillInEstimateName()
{
    TEstimate* e = Est();
    if (!e) return;
    EName->SetText(CharsToStr(e->Name, kNameLength));
    setWindowTitle(Q("Quorix - " + FixedToStr(e->Name)));
    // The component window's title joins the estimate and its current component, so it needs both.
    // CW is a QPointer and turns null when that window is destroyed.
    if (CW && e->Current)
        CW->setWindowTitle(Q(FixedToStr(e->Name) + " - " + FixedToStr(e->Current->Name)));
}

void TMainQuorixForm::FillInEstimateID()
{
    if (TEstimate* e = Est()) EID->SetText(StripTrailingBlanks(GetEstimateId(e)));
}

void TMainQuorixForm::FillInEstimateComment()
{
    TEstimate* e = Est();
    if (!e) return;
    EComment->SetText(std::string());
    // The buffer is exactly as long as the comment field, with no room for a terminating zero; the
    // length is therefore passed to CharsToStr instead of relying on an end mark.
    char buffer[kCommentLength];
    GetEstimateComment(e, buffer);
    EComment->SetText(StripTrailingBlanks(CharsToStr(buffer, kCommentLength)));
}

namespace {

// Selects the first item that equals the text exactly, including case. If none does, the combo
// keeps its former selection.
void SelectItemText(TMyComboBox* combo, const std::string& text)
{
    const std::vector<std::string> items = combo->CB_Items();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) {
            combo->SetCB_ItemIndex(static_cast<int>(i));
            return;
        }
}

}  // namespace

void TMainQuorixForm::FillInDevelopmentMode()
{
    // ModeName is told whether the model is of family 2. If the name it gives is not among the
    // three items, the selection stays; for that family FillInModelList hides this combo anyway.
    if (TEstimate* e = Est()) SelectItemText(ModeComboBox, ModeName(e->DevelopmentMode, FamilyOf(e) == 2));
}

void TMainQuorixForm::FillInCalcMode()
{
    if (TEstimate* e = Est()) SelectItemText(CalcModeComboBox, CalcModeName(e->CalcMode));
}

void TMainQuorixForm::FillInModelList()
{
    TEstimate* e = Est();
    if (!e) return;
    // Read before the list is replaced, because new items may reset the selection.
    const int previous = ModelComboBox->CB_ItemIndex();
    std::vector<std::string> names;
    for (TCalcModel* m = ModelList; m; m = m->Next) names.push_back(CharsToStr(m->Name, kNameLength));
    ModelComboBox->SetCB_Items(names);
    int found = -1;
    if (e->Model) {
        const std::string mine = CharsToStr(e->Model->Name, kNameLength);
        // Models are matched by name, not by pointer. The loop does not stop at a hit, so of two
        // models with the same name the later one in the list is selected.
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == mine) found = static_cast<int>(i);
    }
    if (found >= 0) {
        ModelComboBox->SetCB_ItemIndex(found);
        CurrentDBID->setText(Q(CharsToStr(e->Model->ID, kModelIdLength)));
        CurrentEModel->setText(Q(ModelTypeText(e->Model->EquationFamily)));
    } else {
        // The old selection stays.
        ModelComboBox->SetCB_ItemIndex(previous < static_cast<int>(names.size()) ? previous : -1);
    }
    // Family 2 takes scale factors in place of development mode and calculation type. The two sets
    // occupy the same area, so each run must show one and hide the other. An estimate without a
    // model counts as not family 2.
    const bool cocomoII = FamilyOf(e) == 2;
    for (QWidget* w : std::initializer_list<QWidget*>{CalcModeTitleLabel, DevModeLabel, DevModeBevel, ModeComboBox,
                                                      CalcModeLabel, CalcModeBevel, CalcModeComboBox})
        w->setVisible(!cocomoII);
    if (cocomoII) {
        ScaleFactorsPanel->move(205, 10);
        ScaleFactorsPanel->show();
    } else {
        ScaleFactorsPanel->hide();
    }
}

void TMainQuorixForm::ShowModelInfo(const std::string& modelName)
{
    // The name is cut to kMaxTextLength before the search. An unknown name leaves the panel with
    // the model it described last.
    TCalcModel* m = FindCalcModel(modelName.substr(0, kMaxTextLength));
    if (!m) return;
    DBID->setText(Q(CharsToStr(m->ID, kModelIdLength)));
    EModel->setText(Q(ModelTypeText(m->EquationFamily)));
    // A file name that begins with a colon marks a model that did not come from a file the user
    // could look up, so words are shown in place of the name.
    DBFilename->setText(!m->FileName.empty() && m->FileName[0] == ':' ? QString("Built in") : Q(m->FileName));
    DBComment->setText(Q(CharsToStr(m->Comment, kModelCommentLength)));
}

namespace {

// factor is the index into ScaleFactors and must match the combo: the five routines below fix that
// pairing. Outside family 2 the combo is cleared and disabled, so that no rating appears to count.
void FillScaleFactor(TMyComboBox* combo, int factor)
{
    TEstimate* e = CurrentEstimate;
    if (!e) return;
    if (FamilyOf(e) == 2) {
        combo->SetCB_ItemIndex(ScaleRatingToItem(e->ScaleFactors[factor]));
        combo->SetCB_Enabled(true);
    } else {
        combo->SetCB_ItemIndex(-1);
        combo->SetCB_Enabled(false);
    }
    ShowComboEnabled(combo);
}

}  // namespace

void TMainQuorixForm::FillInPREC() { FillScaleFactor(PRECComboBox, 0); }
void TMainQuorixForm::FillInFLEX() { FillScaleFactor(FLEXComboBox, 1); }
void TMainQuorixForm::FillInRESL() { FillScaleFactor(RESLComboBox, 2); }
void TMainQuorixForm::FillInTEAM() { FillScaleFactor(TEAMComboBox, 3); }
void TMainQuorixForm::FillInPMAT() { FillScaleFactor(PMATComboBox, 4); }

void TMainQuorixForm::FillInAPMSigma()
{
    TEstimate* e = Est();
    if (!e) return;
    // The value exists only for models of family 1. Blue marks a live figure as elsewhere on the
    // pages, while "n/a" takes the normal text colour, so the colour has to be set in both
    // branches.
    if (FamilyOf(e) == 1) {
        APMLabel->setText(Q(FormatReal(GetApm(), 4, 2)));
        MNAPMLabel->setText(Q(FormatReal(GetMaintenanceApm(), 4, 2)));
        SetLabelColor(APMLabel, QColor(0, 0, 255));
        SetLabelColor(MNAPMLabel, QColor(0, 0, 255));
    } else {
        APMLabel->setText(" n/a");
        MNAPMLabel->setText(" n/a");
        SetLabelColor(APMLabel, SystemColors().ButtonText());
        SetLabelColor(MNAPMLabel, SystemColors().ButtonText());
    }
}

void TMainQuorixForm::FillInAPMRating(int i)
{
    TEstimate* e = Est();
    // The index comes from outside through the window side, so it is checked before it reaches
    // ApmRatings and ApmCombos.
    if (!e || i < 0 || i >= kApmItemCount) return;
    const int r = e->ApmSettings.ApmRatings[i];
    // The selection is found by the rating's name and not by its number. An empty name, or one
    // that matches no item, leaves the combo as it was.
    const std::string text = StripTrailingBlanks(ApmRatingName(i, r));
    if (text.empty()) return;
    // The start-up texts and the combo items differ in case for some items.
    const std::vector<std::string> items = ApmCombos[i]->CB_Items();
    for (size_t k = 0; k < items.size(); ++k)
        if (SameWithoutCase(items[k], text)) {
            ApmCombos[i]->SetCB_ItemIndex(static_cast<int>(k));
            return;
        }
}

void TMainQuorixForm::FillInAPMControls()
{
    TEstimate* e = Est();
    if (!e) return;
    if (FamilyOf(e) != 1) {
        for (QRadioButton* b : {APMRadioButton, WSAPMRadioButton, MNAPMRadioButton, MNWSAPMRadioButton})
            b->setEnabled(false);
        // The arrows go by the same rule as the buttons and combos: outside family 1 nothing on
        // either page can be changed.
        for (TMySpinButton* s : {APMSpinButton, MNAPMSpinButton}) s->EnableHalves(false, false);
        for (TMyComboBox* c : ApmCombos) {
            c->SetCB_Enabled(false);
            ShowComboEnabled(c);
        }
    } else {
        for (QRadioButton* b : {APMRadioButton, WSAPMRadioButton, MNAPMRadioButton, MNWSAPMRadioButton})
            b->setEnabled(true);
        auto set = [](QRadioButton* fromSheet, QRadioButton* entered, TMySpinButton* spin, TMyComboBox* const* combos,
                      int count, bool worksheet) {
            // Both calls are needed. Qt does not let the checked button of an exclusive pair be
            // unchecked directly, so when worksheet is false the first call may do nothing, and it
            // is checking the other button that releases it.
            fromSheet->setChecked(worksheet);
            entered->setChecked(!worksheet);
            // Exactly one way of input is open at a time: the arrows while the value is entered,
            // the attribute combos while it comes from the worksheet.
            spin->EnableHalves(!worksheet, !worksheet);
            for (int k = 0; k < count; ++k) combos[k]->SetCB_Enabled(worksheet);
        };
        set(WSAPMRadioButton, APMRadioButton, APMSpinButton, ApmCombos, 4, e->ApmSettings.ApmFromWorksheet != 0);
        set(MNWSAPMRadioButton, MNAPMRadioButton, MNAPMSpinButton, ApmCombos + 4, 2,
            e->ApmSettings.MnapmFromWorksheet != 0);
        for (TMyComboBox* c : ApmCombos) ShowComboEnabled(c);
    }
    // Enabling says nothing about the contents, so the figures and all six selections follow. They
    // are filled for other families too, where the combos show the stored ratings but stay
    // disabled.
    FillInAPMSigma();
    for (int i = 0; i < kApmItemCount; ++i) FillInAPMRating(i);
}

void TMainQuorixForm::FillInEquationCoefficients()
{
    TEstimate* e = Est();
    // The model is required because the hours are read from it directly. Without one the labels
    // keep their last values.
    if (!e || !e->Model) return;
    // Three decimals in a width of 7, then the padding is removed because the labels align the
    // text themselves: 2.94 becomes "  2.940" and is shown as "2.940".
    auto shown = [](float v) { return Q(StripLeadingBlanks(FormatReal(v, 7, 3))); };
    EffortMultiplier->setText(shown(GetEffortCoefficient()));
    EffortExponent->setText(shown(GetEffortExponent()));
    ScheduleMultiplier->setText(shown(GetScheduleCoefficient()));
    ScheduleExponent->setText(shown(GetScheduleExponent()));
    MaintenanceMultiplier->setText(shown(GetMaintenanceCoefficient()));
    MaintenanceExponent->setText(shown(GetMaintenanceExponent()));
    HSM->setText(Q(FormatInteger(e->Model->HoursPerPersonMonth, 3) + " Hours"));
}
