// The speed button of the class library: a flat, unfocusable button with an
// optional glyph strip and caption, that may belong to a group of which one
// stays down. Its face is drawn with a bevel of BevelWidth pixels.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

#include <functional>

class TSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    // Fired by Click, with the button as Sender.
    std::function<void(QObject* sender)> OnClick;
    // The click of the button: a release over it, or a call.
    virtual void Click();

    // Glyph strip of NumGlyphs pictures side by side: up, disabled, pressed, down.
    void SetGlyph(const QPixmap& glyph);
    const QPixmap& Glyph() const { return glyph_; }
    void SetNumGlyphs(int n);
    int NumGlyphs() const { return numGlyphs_; }
    void SetMargin(int margin);   // -1: glyph and caption centred
    int Margin() const { return margin_; }
    void SetSpacing(int spacing);
    int Spacing() const { return spacing_; }

    // Grouping: buttons of one parent with the same GroupIndex above 0 are
    // exclusive; AllowAllUp lets the down one be clicked up again.
    void SetGroupIndex(int index) { groupIndex_ = index; }
    int GroupIndex() const { return groupIndex_; }
    void SetAllowAllUp(bool allow) { allowAllUp_ = allow; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetDown(bool down);
    bool Down() const { return stayDown_; }

    // The pressed state under the mouse (the class library's "state down").
    bool StateDown() const { return isDown(); }
    // The mouse was pressed on the button and not yet released.
    bool HoldsCapture() const { return captured_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

    int BevelWidth = 1;

private:
    QPixmap GlyphFor(int index) const;
    QPixmap glyph_;
    int numGlyphs_ = 1;
    int margin_ = -1;
    int spacing_ = 4;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool stayDown_ = false;
    bool captured_ = false;
};
