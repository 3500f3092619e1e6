// The shape of the class library: an outline (rectangle or ellipse) drawn
// with a pen, optionally filled.
#pragma once

#include <QColor>
#include <QWidget>

class TShape : public QWidget {
    Q_OBJECT
public:
    enum TShapeKind { Rectangle, RoundRect, Ellipse };
    explicit TShape(QWidget* parent = nullptr);

    void SetShape(TShapeKind kind);
    TShapeKind Shape() const { return kind_; }
    void SetPenColor(const QColor& color);
    QColor PenColor() const { return pen_; }
    void SetPenWidth(int width);
    // An invalid colour leaves the inside clear.
    void SetBrushColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TShapeKind kind_ = Rectangle;
    QColor pen_{0, 0, 0};
    int penWidth_ = 1;
    QColor brush_{255, 255, 255};
};
