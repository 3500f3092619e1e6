// The splash window, shown while the program starts.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);
    ~TSplashForm() override;

    // Shows the window and paints it at once (the event loop is not running yet).
    void ShowNow();

    QFrame* Panel1;
    QFrame* Bevel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;

protected:
    // A box shown while the splash window is up (a start-up error) would open
    // behind it, since the splash stays on top: the splash steps aside first.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The splash window while the program starts, else nullptr.
extern TSplashForm* SplashForm;
