// The command console.
#include "ui/console_window.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QValidator>

#include "core/state.h"
#include "platform/beep.h"
#include "platform/exception_guard.h"
#include "ui/controls/command_link.h"

// The constructor does not set this pointer, so creating a form does not by itself make it the
// console. The destructor clears it only when it points at the form being destroyed.
TCommandForm* CommandForm = nullptr;

namespace {
QLabel* PlaceLabel(QWidget* parent, const char* name, const char* text, int left, int top)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(name);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// Fills the list with blank items from the start, so that Shift has an item to drop and to copy
// the look from even at the first command. Ten items of 15 pixels take 150 of the 154 pixels of
// height, so the list can do without scroll bars.
QListWidget* MakeList(QWidget* parent, const char* name, QRect place, const char* hint, Qt::Alignment align)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(place);
    list->setFocusPolicy(Qt::ClickFocus);  // no tab stop
    list->setToolTip(QString::fromLatin1(hint));
    list->setUniformItemSizes(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < kConsoleListItems; ++i) {
        auto* item = new QListWidgetItem(QString(), list);
        item->setTextAlignment(align | Qt::AlignVCenter);
        item->setSizeHint(QSize(place.width() - 4, 15));
    }
    return list;
}

// A command line is one byte a character: a character beyond Latin-1 is
// refused with a beep however it comes (typed, composed or pasted), as the
// fields refuse a character their format does not allow.
class TLatin1Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // A character such as é (233) passes, while the euro sign (8364) is refused. One refused
        // character rejects the whole edit, so a mixed paste inserts nothing, and the later
        // toLatin1 loses no character of the line.
        for (const QChar c : input)
            if (c.unicode() > 255) {
                MessageBeep(-1);
                return Invalid;
            }
        return Acceptable;
    }
};

// Drops the first item and appends the text, so the list keeps its length.
void Shift(QListWidget* list, const std::string& text)
{
    // The look is read before the first item is deleted, because the new item takes it over. This
    // keeps the error codes aligned to the right.
    const Qt::Alignment align = list->count() > 0 ? Qt::Alignment(list->item(0)->textAlignment()) : Qt::AlignLeft;
    const QSize size = list->count() > 0 ? list->item(0)->sizeHint() : QSize();
    // takeItem hands the item over to the caller, so it must be deleted here. On an empty list it
    // returns null and the delete does nothing.
    delete list->takeItem(0);
    auto* item = new QListWidgetItem(QString::fromLatin1(text.data(), static_cast<int>(text.size())), list);
    item->setTextAlignment(align);
    item->setSizeHint(size);
}
}  // namespace

TCommandForm::TCommandForm(QWidget* parent) : TQuorixForm(parent)
{
    setObjectName("CommandForm");
    setWindowTitle("Quorix Commands");
    PrintScale = TPrintScale::FitToPage;
    resize(626, 292);

    Label1 = PlaceLabel(this, "Label1", "Previous Commands:", 8, 12);
    Label2 = PlaceLabel(this, "Label2", "Error Code:", 544, 12);
    CommandList = MakeList(this, "CommandList", QRect(8, 30, 525, 154),
                           "You must have pressed control-C from the About Box to see this!", Qt::AlignLeft);
    CommandErrorList = MakeList(this, "CommandErrorList", QRect(544, 30, 73, 154),
                                "These are the internal codes used by Quorix", Qt::AlignRight);
    Label6 = PlaceLabel(this, "Label6", "Enter a Command (then press Enter):", 8, 196);

    CommandLine = new QLineEdit(this);
    CommandLine->setObjectName("CommandLine");
    CommandLine->setGeometry(6, 216, 525, 22);
    CommandLine->setToolTip("Enter a Quorix command here.  This feature IS NOT SUPPORTED!");
    CommandLine->setFocusPolicy(Qt::ClickFocus);  // no tab stop; the console focuses it itself
    // Lets eventFilter take Enter before the edit line sees it.
    CommandLine->installEventFilter(this);
    CommandLine->setValidator(new TLatin1Validator(CommandLine));

    CloseButton = new QPushButton("Close", this);
    CloseButton->setObjectName("CloseButton");
    CloseButton->setGeometry(272, 252, 89, 27);
    CloseButton->setToolTip("You can close the About Box, and leave this form open");
    connect(CloseButton, &QPushButton::clicked, this, GuardedSlot([this](bool) { CloseButtonClick(); }));

    Label3 = PlaceLabel(this, "Label3", "Close the About box.", 8, 260);

    DebugCheckBox = new QCheckBox("Show Debug Output Window", this);
    DebugCheckBox->setObjectName("DebugCheckBox");
    DebugCheckBox->setGeometry(420, 257, 193, 17);
    DebugCheckBox->setToolTip("Toggle debug output on or off.");
    connect(DebugCheckBox, &QCheckBox::clicked, this, GuardedSlot([this](bool) { DebugCheckBoxClick(); }));

    setFocusProxy(CommandLine);
    // Runs last, since FitClientHeight is given CloseButton, which must already be in place.
    FormCreate();
}

TCommandForm::~TCommandForm()
{
    if (CommandForm == this) CommandForm = nullptr;
}

void TCommandForm::FormCreate()
{
    FitClientHeight(this, CloseButton, 6);
    RecordMaxTrackSize(this);
    CentreOnScreen(this);
    SetFormColors(this);
}

void TCommandForm::ListCommandResult(const std::string& line, const std::string& result)
{
    // Both lists shift together, so a command and its result stay in the same row.
    Shift(CommandList, line);
    Shift(CommandErrorList, result);
    CommandLine->clear();
}

// Takes Enter from the main keyboard (Key_Return) and from the keypad (Key_Enter). Other keys go
// on to the edit line by way of the base class.
bool TCommandForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CommandLine && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Guarded([&] { CommandLineKeyPress(key); });
            return true;  // the key is dropped
        }
    }
    return TQuorixForm::eventFilter(watched, event);
}

void TCommandForm::showEvent(QShowEvent* event)
{
    TQuorixForm::showEvent(event);
    // Tab does not reach the edit line, and Close only hides the form, so the focus is set anew at
    // each show.
    CommandLine->setFocus(Qt::OtherFocusReason);
}

// The event is not used, since eventFilter has already checked the key. An empty line is sent like
// any other.
void TCommandForm::CommandLineKeyPress(QKeyEvent*)
{
    // The line goes as typed; CommandStuffer lists it and empties the edit.
    SendCommand(CommandLine->text().toLatin1().toStdString());
}

void TCommandForm::CloseButtonClick()
{
    // The console lives to the end of the program; Close only hides it.
    hide();
}

// The flag is flipped, not read from the box. Qt emits clicked for a click but not for setChecked,
// so setting the box from code leaves DebugOutputOn as it was.
void TCommandForm::DebugCheckBoxClick()
{
    DebugOutputOn = !DebugOutputOn;
}
