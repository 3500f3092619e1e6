// The report window: one page of one report of one estimate as a picture,
// with paging, the Headers box, printing, Save As Text and Save as Graphic;
// and the routines that open, redraw, grey and release report windows.
//
// Every report window is in one list (ReportForms). A window leaves it when
// it is freed: closed by the user, released by the View menu, or released
// because its estimate is being deleted, so the list never holds a freed
// window and no window outlives its estimate.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/form_look.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class TPrinter;
class TTwoBitSpeedButton;
struct TEstimate;

// The window page: 572 pixels wide, up to 1000 high.
inline constexpr int kReportPageWidth = 572;
inline constexpr int kReportPageHeight = 1000;

class TReportForm : public TQuorixForm {
    Q_OBJECT
public:
    explicit TReportForm(QWidget* owner);
    ~TReportForm() override;

    TEstimate* Estimate = nullptr;  // not owned
    uint8_t ReportCode = 0;
    int16_t PageNumber = 1;
    bool Greyed = false;

    QFrame* Panel1;
    TTwoBitSpeedButton* PrintToPrinterButton;
    TTwoBitSpeedButton* PrintTextButton;
    QPushButton* SaveAsGraphic;
    QCheckBox* HeadersCheckBox;
    TTwoBitSpeedButton* PrevButton;
    TTwoBitSpeedButton* NextButton;
    QScrollArea* ScrollBox1;
    QLabel* ReportImage;

    // The page picture (572 x 1000) and the height drawn on it.
    QImage Picture;
    int16_t UsedHeight = 0;
    // The picture cut to the used height, as Save as Graphic writes it.
    QImage PagePicture() const;
    // Shows the picture in ReportImage, cut to the used height.
    void ShowPicture();
    // A scroll bar only where the page does not fit.
    void FitScrollBars();

    void HeadersCheckBoxClick();
    void PrevButtonClick();
    void NextButtonClick();
    void PrintToPrinterButtonClick();
    void PrintTextButtonClick();
    void SaveAsGraphicClick();
    // Ctrl+P prints the page shown.
    void FormKeyPress(char& key) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The scroll box fills the window below the panel.
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void Print(int16_t onlyPage);
};

// The report windows, in the order they were opened.
const std::vector<TReportForm*>& ReportForms();

// Opens a report window of CurrentEstimate (nothing while ReportOutputOn).
void ShowReport(uint8_t code);
// Draws the window's page and shows the window; returns the last page.
int16_t ShowReportPage(TReportForm* form);
// Washes the picture out in silver while automatic re-calculation is off.
void GreyOutReport(TReportForm* form);

// Frees the report windows of `only` (nullptr: of every estimate); with
// otherThanCurrent, those whose estimate is not CurrentEstimate. Then lets
// the pending events run.
void ReleaseReportForms(TEstimate* only, bool otherThanCurrent);
// The report steps of AutoCalcOff: the current estimate's windows but
// Estimate Names are greyed.
void GreyCurrentEstimateReports();
// The report steps of UpdateTotals after the totals were painted: greyed
// while auto re-calculation is off, redrawn with refill; Estimate Names
// windows of every estimate redrawn always.
void UpdateReportWindows(bool refill);

// One window page of a report drawn as the window draws it, on a picture of
// 572 x 1000 pixels (white where the page draws nothing).
void DrawWindowPage(TEstimate* estimate, uint8_t code, int16_t page, bool headers, QImage& picture,
                    int16_t& lastPage, int16_t& usedHeight);
// Prints the report as one document titled "Quorix " + its title: every
// page (onlyPage 0) or that one page, with headers. False when the printer
// could not be opened. An exception aborts the document and goes on.
// pages, when given, receives the report's page count.
bool PrintReportPages(TPrinter& printer, TEstimate* estimate, uint8_t code, int16_t onlyPage,
                      int16_t* pages = nullptr);
// The PDF file a printed report goes to where the machine has no printer:
// the estimate's name and the report's title, in the current folder.
std::string ReportPdfFileName(const TEstimate* estimate, uint8_t code);
// A new window's Headers box: ticked but for the three graphs.
bool HeadersOnWhenOpened(uint8_t code);
// A window page's picture cut to the height drawn on it (one row at least).
QImage CutToUsedHeight(const QImage& picture, int16_t usedHeight);
// Writes the picture in the format ("BMP" for Save as Graphic, "PNG") to the
// file so named (as a dialog or the command line gives it, blanks and all),
// whole or not at all.
bool SavePicture(const QImage& picture, const std::string& fileName, const char* format);
