// The system colours by their Windows names, and the application's hint
// colour. The real colours come from the application's palette; tests
// install TFakeSystemColors with a colour scheme of their own.
#pragma once

#include <QColor>

class TSystemColors {
public:
    virtual ~TSystemColors() = default;
    virtual QColor WindowText() const = 0;
    virtual QColor Window() const = 0;      // background of windows and fields
    virtual QColor ButtonText() const = 0;
    virtual QColor GrayText() const = 0;
    virtual QColor ButtonFace() const = 0;
};

TSystemColors& SystemColors();
void InstallSystemColors(TSystemColors* colors);

class TPaletteColors : public TSystemColors {
public:
    QColor WindowText() const override;
    QColor Window() const override;
    QColor ButtonText() const override;
    QColor GrayText() const override;
    QColor ButtonFace() const override;
};

class TFakeSystemColors : public TSystemColors {
public:
    QColor WindowText() const override { return windowText; }
    QColor Window() const override { return window; }
    QColor ButtonText() const override { return buttonText; }
    QColor GrayText() const override { return grayText; }
    QColor ButtonFace() const override { return buttonFace; }

    QColor windowText{0, 0, 0};
    QColor window{255, 255, 255};
    QColor buttonText{0, 0, 0};
    QColor grayText{128, 128, 128};
    QColor buttonFace{192, 192, 192};
};

// The background of hints (tool tips).
QColor ApplicationHintColor();
void SetApplicationHintColor(const QColor& color);
