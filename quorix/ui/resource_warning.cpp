// The low-resources warning window.
#include "ui/resource_warning.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <memory>

#include "core/state.h"
#include "platform/exception_guard.h"
#include "ui/controls/form_look.h"

// RunResourceWarning sets this before the modal run and the form's destructor clears it, so it
// falls back to null however the run ends.
TWarningForm* WarningForm = nullptr;

namespace {
// The label takes its size from its text. A caller that later changes the text or font has to call
// adjustSize again, because nothing here keeps the size in step.
QLabel* PlaceLabel(QWidget* parent, const char* name, const char* text, int left, int top)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(name);
    label->move(left, top);
    label->adjustSize();
    return label;
}
}  // namespace

TWarningForm::TWarningForm(QWidget* owner) : TModalForm(owner)
{
    setObjectName("WarningForm");
    setWindowTitle("Warning!");
    SetDialogFrame(this, 525, 218, false);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(4, 4, 517, 173);

    Label4 = PlaceLabel(this, "Label4", "Quorix has detected a dangerous condition:", 12, 12);
    WarningLabel = PlaceLabel(this, "WarningLabel", " System Resources currently below 10% Free", 123, 40);
    QPalette red = WarningLabel->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    WarningLabel->setPalette(red);
    WarningLabel->adjustSize();

    Label2 = new QLabel("That's dangerous because many applications, and even parts of the operating system, "
                        "are unstable in this state.",
                        this);
    // This label is not made with PlaceLabel: its long sentence has to wrap, so it gets a fixed
    // box of 490 x 30 pixels instead of the width of one line.
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    Label2->setGeometry(12, 68, 490, 30);
    Label3 = PlaceLabel(this, "Label3",
                        "We recommend that you save your files, and close one of more applications.", 12, 112);

    CheckBox1 = new QCheckBox("Continue to Show this Message", this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(152, 148, 229, 17);
    CheckBox1->setChecked(true);
    CheckBox1->setToolTip("UnCheck this if you don't want to see this warning again.");
    // The clicked signal comes only from the user, not from setChecked, so ticking the box during
    // construction leaves ResourceWarningOn alone.
    connect(CheckBox1, &QCheckBox::clicked, this, GuardedSlot([this](bool) { CheckBox1Click(); }));

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(222, 184, 89, 27);
    SetDefaultButton(OKButton);
    SetButtonModalResult(OKButton, mrOk);

    FormCreate();
}

// The global is cleared only if it still points to this form, so destroying an older form cannot
// wipe out the pointer to a newer one.
TWarningForm::~TWarningForm()
{
    if (WarningForm == this) WarningForm = nullptr;
}

// Has to run last in the constructor, since the height is fitted to OKButton, which must already
// exist and be in place.
void TWarningForm::FormCreate()
{
    FitClientHeight(this, OKButton, 6);
    SetFormColors(this);
}

void TWarningForm::CheckBox1Click()
{
    // Any click turns the warning off, also one that ticks the box again.
    ResourceWarningOn = false;
}

void RunResourceWarning(QWidget* owner)
{
    // The form also has a Qt owner. Deleting it here takes it off the owner's list of children, so
    // it is not deleted a second time with the owner.
    std::unique_ptr<TWarningForm> form(new TWarningForm(owner));
    WarningForm = form.get();
    form->ShowModal();
}
