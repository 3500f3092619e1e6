// A test device loaded into a running quorix through Qt's generic plugins
// (QT_QPA_GENERIC_PLUGINS=quorixhelpprobe): once the estimate window shows,
// it presses F1 in it, writes what the help viewer then shows to the file
// $QX_PROBE_OUT, and closes the window, which ends the program as a user's
// close does.
#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QKeyEvent>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace {

QWidget* ShownTopLevel(const char* className, const QString& title = {})
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(className) && (title.isEmpty() || w->windowTitle() == title)) return w;
    return nullptr;
}

class THelpProbe : public QObject {
public:
    THelpProbe()
    {
        // The splash window runs events before the estimate window exists,
        // so the probe looks again until it shows.
        connect(&tick_, &QTimer::timeout, this, &THelpProbe::Look);
        tick_.start(20);
    }

private:
    void Look()
    {
        QWidget* form = ShownTopLevel("TMainQuorixForm");
        if (!form) {
            if (++looks_ < 3000) return;
            Write("the estimate window never showed");
            QCoreApplication::exit(3);
            return;
        }
        tick_.stop();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(form, &press);
        QApplication::sendEvent(form, &release);
        auto* help = qobject_cast<QTextEdit*>(ShownTopLevel("QTextEdit", QStringLiteral("Quorix Help")));
        Write(help ? help->toPlainText() : QStringLiteral("no help window showed"));
        form->close();
    }

    static void Write(const QString& text)
    {
        QFile out(qEnvironmentVariable("QX_PROBE_OUT"));
        if (out.open(QIODevice::WriteOnly)) out.write(text.toUtf8());
    }

    QTimer tick_;
    int looks_ = 0;
};

}  // namespace

class THelpProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "help_probe.json")
public:
    QObject* create(const QString&, const QString&) override { return new THelpProbe; }
};

#include "help_probe.moc"
