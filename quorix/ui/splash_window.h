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
};

// The splash window while the program starts, else nullptr.
extern TSplashForm* SplashForm;
