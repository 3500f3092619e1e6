// The report canvas over a QPainter: the window's page picture, a bitmap
// and the printer's page all draw through it.
#pragma once

#include <QFont>
#include <QPainter>

#include "reports/report_canvas.h"

class TQtReportCanvas : public TReportCanvas {
public:
    // printing: the painter draws on the printer's page at dpi dots per inch,
    // and the fonts take their point sizes; else the screen's pixel sizes.
    TQtReportCanvas(QPainter& painter, bool printing, int dpi = 96);

    bool Printing() const override { return printing_; }
    void SetFont(TReportFont font) override;
    void SetFontColor(TColor color) override { fontColor_ = color; }
    int TextWidth(std::string_view text) override;
    int TextHeight(std::string_view text) override;
    void TextOut(int x, int y, std::string_view text) override;
    void SetPenColor(TColor color) override { pen_ = color; }
    void SetBrushColor(TColor color) override { brush_ = color; }
    void SetBrushStyle(TBrushStyle style) override { style_ = style; }
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void FillRect(const TRect& rect) override;
    void CopyColor(const TRect& rect, TColor color, TCopyMode mode) override;

    // The font of a role on this canvas.
    QFont FontOf(TReportFont font) const;

private:
    QPainter& painter_;
    bool printing_;
    int dpi_;
    QFont font_;
    TColor fontColor_ = clBlack, pen_ = clBlack, brush_ = clWhite;
    TBrushStyle style_ = TBrushStyle::Solid;
    int x_ = 0, y_ = 0;
};

QColor ToQColor(TColor color);
