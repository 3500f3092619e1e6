// The canvas that report pages are drawn on: exactly the operations the page
// routines use, so that the same routine draws on the window's image, on a
// bitmap and on the printer, and tests can check its pixel arithmetic on a
// canvas with fixed font metrics.
//
// Writing a page routine:
//   - It has the shape of ReportPageRoutine (reports/report_pages.h): page,
//     headers, printing, the canvas and a copy of the page rectangle in;
//     last page and used height out. It reads CurrentEstimate and
//     ComponentOrder, which DrawReportPage has prepared, and never calculates.
//   - It computes its last page first, draws min(page, last page), calls
//     DrawReportHeader before anything else and draws below the y it returns,
//     measuring everything from ReportMetrics.
//   - Texts go through TextOutLeft, TextOutRight and TextOutCentered; the
//     fonts are set by role with SetReportFont and SetReportTitleFont.
//   - It is listed by its report code in BuiltInPageRoutine of
//     reports/report_pages.cpp (one case line).
// Testing one: tests/quorix/reports/recording_canvas.h gives TRecordingCanvas,
// whose fonts have fixed metrics and which records every operation; a test
// sets an estimate up through command lines, calls the routine (or
// DrawReportPage) on it and checks the recorded texts and lines at the
// coordinates the layout gives.
#pragma once

#include <cstdint>
#include <string_view>

// Colours as 0xRRGGBB.
using TColor = uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clNavy = 0x000080;
inline constexpr TColor clBlue = 0x0000FF;
inline constexpr TColor clRed = 0xFF0000;
// The header background of printed pages.
inline constexpr TColor clLightGray = 0xE6E6E6;

// A rectangle; Right and Bottom lie just outside it.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The report fonts. On screen the body font is Arial bold 12 pixels and
// the title font Arial bold 21 pixels; on the printer Arial bold 9 and 15
// points at the printer's resolution. Fixed is a fixed-width face (Courier)
// in which a window shows a report that has only a text form, so that its
// 78-character lines keep their columns: 11 pixels on screen, 9 points
// printed.
enum class TReportFont { Body, Title, Fixed };

enum class TBrushStyle { Solid, Clear };

// How CopyColor combines with what the canvas holds.
enum class TCopyMode {
    SrcCopy,    // the colour replaces the pixels
    SrcPaint,   // the colour is ORed into the pixels
    Whiteness,  // the pixels become white, whatever the colour
};

class TReportCanvas {
public:
    virtual ~TReportCanvas() = default;

    // A printer canvas while a document prints (the fonts' sizes follow it).
    virtual bool Printing() const = 0;

    // Face and size of the role; the font colour stays as it was.
    virtual void SetFont(TReportFont font) = 0;
    virtual void SetFontColor(TColor color) = 0;
    virtual int TextWidth(std::string_view text) = 0;
    virtual int TextHeight(std::string_view text) = 0;
    // The text with its top-left corner at (x, y), on the brush colour while
    // the brush is solid, transparent while it is clear.
    virtual void TextOut(int x, int y, std::string_view text) = 0;

    virtual void SetPenColor(TColor color) = 0;
    virtual void SetBrushColor(TColor color) = 0;
    virtual void SetBrushStyle(TBrushStyle style) = 0;

    // A one-pixel line from the pen position up to, not including, (x, y),
    // which becomes the pen position.
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Outline with the pen and inside with the brush, from (x1, y1) to
    // (x2 - 1, y2 - 1).
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    // The rectangle filled with the brush, without outline.
    virtual void FillRect(const TRect& rect) = 0;
    // A block of one colour copied onto the rectangle with the copy mode.
    virtual void CopyColor(const TRect& rect, TColor color, TCopyMode mode) = 0;
};
