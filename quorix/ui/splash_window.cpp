// The splash window.
#include "ui/splash_window.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QScreen>

#include "command/startup.h"
#include "ui/program_icon.h"

TSplashForm* SplashForm = nullptr;

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("SplashForm");
    QFont font("Arial");
    font.setBold(true);
    // Pixel sizes keep the text in step with the fixed pixel coordinates below, whatever the
    // screen's DPI.
    font.setPixelSize(13);
    setFont(font);
    setFixedSize(456, 217);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, 456, 217);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setLineWidth(2);
    // A plain child frame doesn't paint its own background; without this the silver Window colour
    // below wouldn't show.
    Panel1->setAutoFillBackground(true);
    QPalette silver = Panel1->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    silver.setColor(QPalette::WindowText, QColor(0, 0, 0));
    Panel1->setPalette(silver);

    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(14, 14, 100, 100);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    // Centred in the 100-pixel box at 14: 2 pixels stay free on each side (16 - 14 and 114 - 112).
    ProgramIcon->setGeometry(16, 16, 96, 96);
    ProgramIcon->setPixmap(ProgramIconPixmap(96));
    ProgramIcon->setScaledContents(true);

    ProductName = new QLabel("Quorix", Panel1);
    ProductName->setObjectName("ProductName");
    QFont big = font;
    big.setPixelSize(32);
    ProductName->setFont(big);
    ProductName->move(136, 14);
    ProductName->adjustSize();

    Version = new QLabel("Version X.XX", Panel1);
    Version->setObjectName("Version");
    Version->move(136, 61);

    // FormCreate.
    Version->setText(QString::fromStdString("Version " + GetVersionTitle()));
    // Measured again after the text is final, since the label doesn't resize itself outside a
    // layout.
    Version->adjustSize();

    // Yields the top left corner: on a 1920x1080 screen at the origin, (959, 539) - (227, 108) =
    // (732, 431). Without a primary screen the window keeps its default place.
    if (QScreen* screen = QApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
    // A filter on the application object sees the events of other windows too, which eventFilter
    // depends on.
    qApp->installEventFilter(this);
}

bool TSplashForm::eventFilter(QObject* watched, QEvent* event)
{
    // The splash window's own Show event must not hide it again. The isWidgetType test makes the
    // cast below valid.
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        auto* shown = static_cast<QWidget*>(watched);
        // Child widgets and tooltips don't count as boxes. The event itself isn't swallowed, so
        // the new window goes on opening.
        if (shown->isWindow() && shown->windowType() != Qt::ToolTip && isVisible()) hide();
    }
    return QWidget::eventFilter(watched, event);
}

TSplashForm::~TSplashForm()
{
    if (SplashForm == this) SplashForm = nullptr;
}

void TSplashForm::ShowNow()
{
    show();
    raise();
    // repaint draws immediately, where update would wait for an event loop.
    repaint();
    // Handles pending window-system events so the window really appears. Clicks and keys stay
    // queued until input is processed normally.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
