// A report canvas with fixed font metrics that records every operation, so
// that page tests check the layout's pixel arithmetic exactly, whatever fonts
// the machine has.
//
// Metrics: every character of the body font is 7 pixels wide and a text 15
// high; of the title font 12 wide and 24 high. So the header's metrics are
// LeftMargin 15, LineGap 4, LineHeight 15. The fixed-width font is 6 wide
// and 12 high.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/report_canvas.h"

struct TCanvasOp {
    enum Kind { Text, Line, Rectangle, Fill, Copy } kind = Text;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Text: x1, y1 the top-left corner, x2 the width
    std::string text;
    TReportFont font = TReportFont::Body;
    TColor fontColor = 0, penColor = 0, brushColor = 0;
    TBrushStyle brushStyle = TBrushStyle::Solid;
    TCopyMode copyMode = TCopyMode::SrcCopy;
};

class TRecordingCanvas : public TReportCanvas {
public:
    static constexpr int kBodyCharWidth = 7, kBodyHeight = 15;
    static constexpr int kTitleCharWidth = 12, kTitleHeight = 24;
    static constexpr int kFixedCharWidth = 6, kFixedHeight = 12;

    explicit TRecordingCanvas(bool printing = false) : printing_(printing) {}

    bool Printing() const override { return printing_; }
    void SetFont(TReportFont font) override { font_ = font; }
    void SetFontColor(TColor color) override { fontColor_ = color; }
    int TextWidth(std::string_view text) override
    {
        const int width = font_ == TReportFont::Body    ? kBodyCharWidth
                          : font_ == TReportFont::Title ? kTitleCharWidth
                                                        : kFixedCharWidth;
        return static_cast<int>(text.size()) * width;
    }
    int TextHeight(std::string_view) override
    {
        return font_ == TReportFont::Body ? kBodyHeight : font_ == TReportFont::Title ? kTitleHeight : kFixedHeight;
    }
    void TextOut(int x, int y, std::string_view text) override
    {
        TCanvasOp op = Op(TCanvasOp::Text);
        op.x1 = x;
        op.y1 = y;
        op.x2 = TextWidth(text);
        op.text = std::string(text);
        ops.push_back(op);
    }
    void SetPenColor(TColor color) override { pen_ = color; }
    void SetBrushColor(TColor color) override { brush_ = color; }
    void SetBrushStyle(TBrushStyle style) override { style_ = style; }
    void MoveTo(int x, int y) override
    {
        px_ = x;
        py_ = y;
    }
    void LineTo(int x, int y) override
    {
        TCanvasOp op = Op(TCanvasOp::Line);
        op.x1 = px_;
        op.y1 = py_;
        op.x2 = x;
        op.y2 = y;
        ops.push_back(op);
        px_ = x;
        py_ = y;
    }
    void Rectangle(int x1, int y1, int x2, int y2) override { Box(TCanvasOp::Rectangle, x1, y1, x2, y2); }
    void FillRect(const TRect& r) override { Box(TCanvasOp::Fill, r.Left, r.Top, r.Right, r.Bottom); }
    void CopyColor(const TRect& r, TColor color, TCopyMode mode) override
    {
        Box(TCanvasOp::Copy, r.Left, r.Top, r.Right, r.Bottom);
        ops.back().brushColor = color;
        ops.back().copyMode = mode;
    }

    // ---- Looking at what was drawn ----

    std::vector<TCanvasOp> ops;

    std::vector<const TCanvasOp*> OfKind(TCanvasOp::Kind kind) const
    {
        std::vector<const TCanvasOp*> out;
        for (const TCanvasOp& op : ops)
            if (op.kind == kind) out.push_back(&op);
        return out;
    }
    // The n-th (from 0) text drawn exactly as given; nullptr when there is none.
    const TCanvasOp* FindText(std::string_view text, int n = 0) const
    {
        for (const TCanvasOp& op : ops)
            if (op.kind == TCanvasOp::Text && op.text == text && n-- == 0) return &op;
        return nullptr;
    }
    // The text drawn exactly as given with its top at y; nullptr when there is none.
    const TCanvasOp* FindTextAt(std::string_view text, int y) const
    {
        for (const TCanvasOp& op : ops)
            if (op.kind == TCanvasOp::Text && op.text == text && op.y1 == y) return &op;
        return nullptr;
    }
    int CountText(std::string_view text) const
    {
        int n = 0;
        for (const TCanvasOp& op : ops) n += op.kind == TCanvasOp::Text && op.text == text;
        return n;
    }
    // The texts whose top is at y, left to right as drawn.
    std::vector<std::string> TextsAt(int y) const
    {
        std::vector<std::string> out;
        for (const TCanvasOp& op : ops)
            if (op.kind == TCanvasOp::Text && op.y1 == y) out.push_back(op.text);
        return out;
    }
    // A line from (x1, y1) to (x2, y2) was drawn.
    bool HasLine(int x1, int y1, int x2, int y2) const
    {
        for (const TCanvasOp& op : ops)
            if (op.kind == TCanvasOp::Line && op.x1 == x1 && op.y1 == y1 && op.x2 == x2 && op.y2 == y2)
                return true;
        return false;
    }
    // The outline of a box, drawn top, right, bottom, left.
    bool HasOutline(int x1, int y1, int x2, int y2) const
    {
        for (std::size_t i = 0; i + 3 < ops.size(); ++i) {
            auto is = [&](std::size_t k, int a, int b, int c, int d) {
                const TCanvasOp& op = ops[i + k];
                return op.kind == TCanvasOp::Line && op.x1 == a && op.y1 == b && op.x2 == c && op.y2 == d;
            };
            if (is(0, x1, y1, x2, y1) && is(1, x2, y1, x2, y2) && is(2, x2, y2, x1, y2) && is(3, x1, y2, x1, y1))
                return true;
        }
        return false;
    }

private:
    TCanvasOp Op(TCanvasOp::Kind kind) const
    {
        TCanvasOp op;
        op.kind = kind;
        op.font = font_;
        op.fontColor = fontColor_;
        op.penColor = pen_;
        op.brushColor = brush_;
        op.brushStyle = style_;
        return op;
    }
    void Box(TCanvasOp::Kind kind, int x1, int y1, int x2, int y2)
    {
        TCanvasOp op = Op(kind);
        op.x1 = x1;
        op.y1 = y1;
        op.x2 = x2;
        op.y2 = y2;
        ops.push_back(op);
    }

    bool printing_;
    TReportFont font_ = TReportFont::Body;
    TColor fontColor_ = clBlack, pen_ = clBlack, brush_ = clWhite;
    TBrushStyle style_ = TBrushStyle::Solid;
    int px_ = 0, py_ = 0;
};
