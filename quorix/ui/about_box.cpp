// The About box.
#include "ui/about_box.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <memory>

#include "command/startup.h"
#include "platform/exception_guard.h"
#include "ui/console_window.h"
#include "ui/controls/form_look.h"
#include "ui/program_icon.h"

namespace {
// Builds a window-modal box in code and runs it from RunAboutBox, where it lives only for the
// length of the call. The constructor places the frames and texts on one panel with the two
// helpers here, makes OK the default button, and calls FormCreate last, because that step needs
// Button1 and Version to exist. Key presses come through FormKeyPress, which brings up the command
// console on Ctrl+C before the base class gets the key.
QFrame* MakeBevel(QWidget* parent, const char* name, QRect place, QFrame::Shape shape)
{
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(name);
    bevel->setFrameShape(shape);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(place);
    return bevel;
}

QLabel* MakeText(QWidget* parent, const char* name, const QString& text, QRect place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}
}  // namespace

TAboutBox::TAboutBox(QWidget* owner) : TModalForm(owner)
{
    setObjectName("AboutBox");
    setWindowTitle("About Quorix");
    SetDialogFrame(this, 436, 335, false);
    // The console that Ctrl+C brings up takes typing while the box stays
    // open: the box blocks only the window that owns it.
    Modality = Qt::WindowModal;

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setGeometry(8, 8, 421, 277);

    Bevel1 = MakeBevel(Panel1, "Bevel1", QRect(6, 6, 100, 100), QFrame::Box);
    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    // The icon lies 2 pixels inside Bevel1 on every side: the bevel spans 6 to 106, the icon 8 to
    // 104.
    ProgramIcon->setGeometry(8, 8, 96, 96);
    ProgramIcon->setPixmap(ProgramIconPixmap(96));
    ProgramIcon->setScaledContents(true);

    ProductName = MakeText(Panel1, "ProductName", "Quorix", QRect(132, 24, 280, 18));
    // This text only holds the place; FormCreate puts in the real version title before the box is
    // shown.
    Version = MakeText(Panel1, "Version", "Version X.XX", QRect(132, 48, 280, 18));
    Bevel3 = MakeBevel(Panel1, "Bevel3", QRect(8, 112, 406, 2), QFrame::HLine);
    Copyright = MakeText(Panel1, "Copyright",
                         "Estimates of effort, schedule and cost of software projects with six built-in "
                         "calculation models of the COCOMO family.",
                         QRect(12, 122, 398, 64));
    Bevel2 = MakeBevel(Panel1, "Bevel2", QRect(8, 192, 406, 2), QFrame::HLine);
    Comments = MakeText(Panel1, "Comments",
                        "Effort in person-months, schedule in months, cost in thousands of the model's currency.",
                        QRect(12, 202, 398, 34));
    Contact = MakeText(Panel1, "Contact", "Questions and reports of faults: see the README that comes with the program.",
                       QRect(12, 238, 398, 34));

    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(182, 296, 77, 27);
    SetDefaultButton(Button1);
    SetButtonModalResult(Button1, mrOk);

    FormCreate();
}

void TAboutBox::FormCreate()
{
    FitClientHeight(this, Button1, 8);
    SetFormColors(this);
    Version->setText(QString::fromStdString("Version " + GetVersionTitle()));
}

void TAboutBox::ShowConsole()
{
    if (!CommandForm) return;
    // An exception from showing the console is stopped here, so FormKeyPress still hands the key
    // on to the base class.
    try {
        CommandForm->show();
        CommandForm->raise();
        CommandForm->activateWindow();
    } catch (...) {
        // The console stays closed and nothing is said.
        CommandForm->hide();
    }
}

void TAboutBox::FormKeyPress(char& key)
{
    if (key == 3) ShowConsole();  // Ctrl+C; the key passes
    TModalForm::FormKeyPress(key);
}

void RunAboutBox(QWidget* owner)
{
    // The box is freed here even if ShowModal throws. Deleting a QWidget also takes it off its
    // parent's list of children, so the owner does not delete it a second time.
    std::unique_ptr<TAboutBox> form(new TAboutBox(owner));
    form->ShowModal();
}
