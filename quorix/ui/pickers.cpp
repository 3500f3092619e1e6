// The pickers' shared frame and sort.
#include "ui/pickers.h"

#include <QWidget>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cctype>

#include "platform/exception_guard.h"
#include "ui/modal_dialog.h"

namespace {
std::string Folded(const std::string& text)
{
    std::string folded = text;
    // tolower needs a value in the unsigned char range; a plain char above 127 could be negative.
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}
}  // namespace

QListWidget* MakePickerList(QWidget* dialog, const char* name, QRect place, const char* hint)
{
    auto* list = new QListWidget(dialog);
    list->setObjectName(name);
    list->setGeometry(place);
    list->setToolTip(QString::fromLatin1(hint));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// OK and a double click only run choose, so choose must set the modal result itself to end the
// dialog; Cancel sets its own. Enter reaches choose too, as the default button is clicked for it.
void ConnectPicker(TModalForm* dialog, QListWidget* list, QPushButton* ok, QPushButton* cancel,
                   std::function<void()> choose)
{
    dialog->SetDefaultButton(ok);
    QObject::connect(ok, &QPushButton::clicked, dialog, GuardedSlot([choose](bool) { choose(); }));
    QObject::connect(list, &QListWidget::itemDoubleClicked, dialog,
                     GuardedSlot([choose](QListWidgetItem*) { choose(); }));
    QObject::connect(cancel, &QPushButton::clicked, dialog,
                     GuardedSlot([dialog](bool) { dialog->SetModalResult(mrCancel); }));
}

QPushButton* MakePickerButton(QWidget* dialog, const char* name, const char* text, QRect place)
{
    auto* button = new QPushButton(QString::fromLatin1(text), dialog);
    button->setObjectName(name);
    button->setGeometry(place);
    // Keeps the button from becoming a default by taking the focus; ConnectPicker names the one
    // Enter presses.
    button->setAutoDefault(false);
    return button;
}

void AddSorted(QListWidget* list, std::vector<std::string> texts)
{
    // Case is ignored first and decides only between texts that are otherwise equal: "beta",
    // "alpha", "Alpha" become "Alpha", "alpha", "beta". Duplicates stay, and the texts go after
    // the items already in the list.
    std::stable_sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        const std::string fa = Folded(a), fb = Folded(b);
        return fa != fb ? fa < fb : a < b;
    });
    for (const std::string& text : texts)
        list->addItem(QString::fromLatin1(text.data(), static_cast<int>(text.size())));
}
