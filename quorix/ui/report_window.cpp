/*
 * Shows report pages in windows of their own and prints, saves, greys and refreshes them. Each
 * window enters a shared list when built and leaves it when destroyed, and the functions that
 * update or free windows walk that list. ShowReportPage is the centre: it draws the page into the
 * form's Picture, then derives the page buttons, window limits and scroll bars from the last page
 * number and used height that the drawing reports. Printing does not use that picture but draws
 * the pages again on the printer's canvas.
 */
#include "ui/report_window.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>
#include <exception>

#include "command/dispatcher.h"
#include "core/keyword_codes.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"
#include "platform/exception_guard.h"
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"
#include "platform/printer.h"
#include "reports/catalogue.h"
#include "reports/report_pages.h"
#include "ui/controls/bevel_speed_button.h"
#include "ui/controls/command_link.h"
#include "ui/estimate_window.h"
#include "ui/qt_report_canvas.h"

namespace {

// Holds the open windows without owning them. The destructor removes its entry, so closing a
// window by hand keeps the list right too.
std::vector<TReportForm*> reportForms;

QString Q(const std::string& text) { return QString::fromLatin1(text.c_str()); }

TTwoBitSpeedButton* MakeButton(QWidget* parent, const char* name, const char* caption, const char* hint,
                               QRect place)
{
    auto* b = new TTwoBitSpeedButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(caption));
    b->setToolTip(QString::fromLatin1(hint));
    b->setGeometry(place);
    return b;
}

// Keeps ReportOutputOn and puts it back however the drawing ends.
struct TOutputOffWhileDrawing {
    // The member initialiser runs before the constructor's body, so kept holds the value from
    // before it is switched off.
    bool kept = ReportOutputOn;
    TOutputOffWhileDrawing() { ReportOutputOn = false; }
    ~TOutputOffWhileDrawing() { ReportOutputOn = kept; }
};

}  // namespace

// The live list, not a copy: a caller that frees windows while walking it must take a copy first,
// as ReleaseReportForms does.
const std::vector<TReportForm*>& ReportForms() { return reportForms; }

// ---- The form ------------------------------------------------------------------------------

TReportForm::TReportForm(QWidget* owner) : TQuorixForm(owner, Qt::Window)
{
    setObjectName(QStringLiteral("ReportForm"));
    setWindowTitle(QStringLiteral("ReportForm"));
    // Closing the window deletes the form, so a pointer to it must not be kept past that; look it
    // up in ReportForms instead.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(HouseFont());
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
    resize(kReportPageWidth, 412);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setGeometry(0, 0, kReportPageWidth, 29);

    PrintToPrinterButton =
        MakeButton(Panel1, "PrintToPrinterButton", "Print",
                   "\"Print\" will print the entire report to the default printer.  Use Control-P to print just the "
                   "current page.",
                   QRect(8, 2, 66, 25));
    PrintTextButton = MakeButton(Panel1, "PrintTextButton", "Save As Text",
                                 "Write a text version of the report to a file.", QRect(84, 2, 110, 25));
    SaveAsGraphic = new QPushButton(QStringLiteral("Save as Graphic"), Panel1);
    SaveAsGraphic->setObjectName(QStringLiteral("SaveAsGraphic"));
    SaveAsGraphic->setToolTip(
        QStringLiteral("Copy the current page of the report to a file as a graphic image (bitmap)."));
    SaveAsGraphic->setGeometry(204, 2, 110, 25);
    // Tab reaches the button, but a mouse click leaves the keyboard focus where it was.
    SaveAsGraphic->setFocusPolicy(Qt::TabFocus);
    HeadersCheckBox = new QCheckBox(QStringLiteral("Headers"), Panel1);
    HeadersCheckBox->setObjectName(QStringLiteral("HeadersCheckBox"));
    HeadersCheckBox->setToolTip(QStringLiteral("You can turn off headers to make the report fit the screen."));
    HeadersCheckBox->setGeometry(336, 6, 77, 17);
    HeadersCheckBox->setChecked(true);
    PrevButton = MakeButton(Panel1, "PrevButton", "<< Back", "Display previous page of report.", QRect(420, 2, 66, 25));
    NextButton = MakeButton(Panel1, "NextButton", "Next >>", "Show next page of report.", QRect(496, 2, 66, 25));

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setGeometry(0, 29, kReportPageWidth, 383);
    // The label keeps the size ShowPicture gives it, so a tall page scrolls instead of being
    // fitted to the window.
    ScrollBox1->setWidgetResizable(false);
    ReportImage = new QLabel;
    ReportImage->setObjectName(QStringLiteral("ReportImage"));
    ReportImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setWidget(ReportImage);

    PrintToPrinterButton->OnClick = [this](QObject*) { Guarded([&] { PrintToPrinterButtonClick(); }); };
    PrintTextButton->OnClick = [this](QObject*) { Guarded([&] { PrintTextButtonClick(); }); };
    PrevButton->OnClick = [this](QObject*) { Guarded([&] { PrevButtonClick(); }); };
    NextButton->OnClick = [this](QObject*) { Guarded([&] { NextButtonClick(); }); };
    connect(SaveAsGraphic, &QPushButton::clicked, this, GuardedSlot([this](bool) { SaveAsGraphicClick(); }));
    connect(HeadersCheckBox, &QCheckBox::clicked, this, GuardedSlot([this](bool) { HeadersCheckBoxClick(); }));

    reportForms.push_back(this);
    // Comes last because it uses Panel1, ScrollBox1 and HeadersCheckBox, which must exist by then.
    FormCreate();
}

TReportForm::~TReportForm()
{
    reportForms.erase(std::remove(reportForms.begin(), reportForms.end(), this), reportForms.end());
}

void TReportForm::FormCreate()
{
    const int frameW = frameGeometry().width() - width();
    const int frameH = frameGeometry().height() - height();
    // The track limits are for the whole window, so the frame is added to the inner size.
    MaxTrackWidth = static_cast<int16_t>(width() + frameW);
    MaxTrackHeight = static_cast<int16_t>(frameH + 420);
    resize(kReportPageWidth, 420);
    ScrollBox1->resize(kReportPageWidth, 420 - Panel1->height());
    ApplyMaxTrackSize();
    SetFormColors(this);
    // A disabled Headers box stays readable on the silver form.
    QPalette boxPalette = HeadersCheckBox->palette();
    boxPalette.setColor(QPalette::Disabled, QPalette::WindowText, FixedGray());
    HeadersCheckBox->setPalette(boxPalette);
    CentreOnScreen(this);
}

void TReportForm::resizeEvent(QResizeEvent* event)
{
    TQuorixForm::resizeEvent(event);
    Panel1->resize(width(), Panel1->height());
    // The panel keeps its height and the scroll box takes the rest, held at 0 when the window is
    // lower than the panel.
    ScrollBox1->setGeometry(0, Panel1->height(), width(), std::max(0, height() - Panel1->height()));
    FitScrollBars();
}

// Decides both bars together, since each takes room from the other. With a box 400 high, a bar of
// 16 and 390 used, the page fits until a horizontal bar is needed; then only 384 remain and the
// vertical bar comes on as well. The horizontal bar is decided last, from the final state of the
// vertical one.
void TReportForm::FitScrollBars()
{
    const int bar = ScrollBox1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int used = std::max<int>(UsedHeight, 1);
    bool tall = used > ScrollBox1->height();
    const bool wide = kReportPageWidth > ScrollBox1->width() - (tall ? bar : 0);
    if (wide && !tall) tall = used > ScrollBox1->height() - bar;
    ScrollBox1->setVerticalScrollBarPolicy(tall ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    ScrollBox1->setHorizontalScrollBarPolicy(
        kReportPageWidth > ScrollBox1->width() - (tall ? bar : 0) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TReportForm::paintEvent(QPaintEvent* event)
{
    TraceLine("ON PAINT");
    TQuorixForm::paintEvent(event);
}

QImage TReportForm::PagePicture() const
{
    // Picture itself stays at full page height; only this copy is cut.
    return CutToUsedHeight(Picture, UsedHeight);
}

void TReportForm::ShowPicture()
{
    ReportImage->setPixmap(QPixmap::fromImage(PagePicture()));
    ReportImage->resize(kReportPageWidth, std::max<int>(UsedHeight, 1));
}

void TReportForm::HeadersCheckBoxClick()
{
    // The new state of the box is read while drawing; should the report now have fewer pages,
    // PageNumber is pulled back to the last.
    ShowReportPage(this);
}

void TReportForm::PrevButtonClick()
{
    // Page 1 is the first there is.
    if (PageNumber > 1) --PageNumber;
    ShowReportPage(this);
}

void TReportForm::NextButtonClick()
{
    // Stops at the largest int16_t so the number cannot overflow; a step past the end is brought
    // back by ShowReportPage.
    if (PageNumber < 32767) ++PageNumber;
    ShowReportPage(this);
}

void TReportForm::Print(int16_t onlyPage)
{
    TPrinter& printer = Printer();
    // The PDF name is set before PrintReportPages begins the document. An onlyPage of 0 prints the
    // whole report.
    printer.SetPdfFileName(ReportPdfFileName(Estimate, ReportCode));
    TellPrintOutcome(printer, PrintReportPages(printer, Estimate, ReportCode, onlyPage), "report");
}

void TReportForm::PrintToPrinterButtonClick()
{
    Print(0);
}

void TReportForm::FormKeyPress(char& key)
{
    // 16 is the character code of Control-P. The page is raised to at least 1, because 0 would
    // print the entire report.
    if (key == 16) {
        key = 0;
        Print(std::max<int16_t>(PageNumber, 1));
    }
}

namespace {

// The name of a new file, from a save dialog; false when the user cancelled.
bool AskSaveFile(const char* title, const char* filter, const char* extension, std::string& name)
{
    TFileDialogRequest request;
    request.kind = TFileDialogRequest::Save;
    request.title = title;
    request.filter = filter;
    request.defaultExt = extension;
    // On cancel, name is left as it was and the callers stop without a message.
    if (!FileDialogs().Execute(request)) return false;
    name = request.fileName;
    return true;
}

}  // namespace

void TReportForm::PrintTextButtonClick()
{
    const std::string word = ReportPrintWord(ReportCode);
    std::string name;
    // A report without a print word has no text form, so the dialog is not even opened for it.
    if (word.empty() || !AskSaveFile("Save As Text", "ASCII Reports (*.rep)", "rep", name)) return;
    // The text comes from a PRINT command carrying the report's word and the chosen file, not from
    // the picture on screen.
    SendFileCommandLine("PRINT " + StripTrailingBlanks(word), name);
}

void TReportForm::SaveAsGraphicClick()
{
    std::string name;
    if (!AskSaveFile("Save as Graphic", "Bitmap (*.bmp *.BMP)", "bmp", name)) return;
    // Saves the page as the window shows it: cut to its used height, without headers if they are
    // off, and grey if it is greyed.
    if (!SavePicture(PagePicture(), name, "BMP"))
        MessageBoxes().MessageDlg("Can't write the bitmap file " + name + ".", TMsgDlgType::Error, mbOK);
}

// ---- Drawing -----------------------------------------------------------------------------------

void DrawWindowPage(TEstimate* estimate, uint8_t code, int16_t page, bool headers, QImage& picture,
                    int16_t& lastPage, int16_t& usedHeight)
{
    // The sheet starts white at full height, because the height used is known only after drawing.
    picture = QImage(kReportPageWidth, kReportPageHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    TQtReportCanvas canvas(painter, false);
    DrawReportPage(estimate, code, page, headers, false, canvas, TRect{0, 0, kReportPageWidth, kReportPageHeight},
                   lastPage, usedHeight);
    // Held within the sheet, as QImage's copy would fill rows beyond the picture with zero pixels,
    // which are black here.
    usedHeight = std::clamp<int16_t>(usedHeight, 0, kReportPageHeight);
}

// Redraws the form's current page and returns the report's last page number. The form may be
// deleted on the way, when it cannot be shown, so a caller must not touch it afterwards without
// finding it in the list.
int16_t ShowReportPage(TReportForm* form)
{
    TOutputOffWhileDrawing outputOff;
    form->setWindowTitle(Q(FixedToStr(form->Estimate->Name) + " - " + ReportTitle(form->ReportCode)));
    StampReportTime();
    int16_t lastPage = 1;
    DrawWindowPage(form->Estimate, form->ReportCode, form->PageNumber, form->HeadersCheckBox->isChecked(),
                   form->Picture, lastPage, form->UsedHeight);

    // Undoes what GreyOutReport switched off; the page buttons follow from the page number below.
    form->PrintToPrinterButton->setEnabled(true);
    form->PrintTextButton->setEnabled(true);
    form->HeadersCheckBox->setEnabled(true);
    if (form->PageNumber > lastPage) form->PageNumber = lastPage;
    // On a report of one page both buttons end up disabled.
    form->NextButton->setEnabled(form->PageNumber != lastPage);
    form->PrevButton->setEnabled(form->PageNumber > 1);
    form->Greyed = false;

    // The window shrinks to the page; the user may enlarge it until the whole
    // page shows and no further. The largest size counts the frame as it is now.
    const int used = form->UsedHeight;
    // With a panel of 29 and a box of 391, a page using 300 gives an inner height of 329, while
    // one using 1000 stays at 420. As the box's present height is the upper bound, paging can
    // shrink the window but does not enlarge it.
    const int shown = std::min(used, form->ScrollBox1->height());
    const int panel = form->Panel1->height();
    const int frameW = form->frameGeometry().width() - form->width();
    const int frameH = form->frameGeometry().height() - form->height();
    form->MaxTrackWidth = static_cast<int16_t>(kReportPageWidth + frameW);
    // A roomy limit for the time of the resize, so that the previous page's limit does not
    // interfere; this page's own limit follows.
    form->MaxTrackHeight = 1500;
    form->ApplyMaxTrackSize();
    form->ShowPicture();
    form->resize(kReportPageWidth, panel + shown);
    // For 1000 used, a panel of 29 and a frame of 31 the limit is 1060. The cap of 32767 keeps the
    // cast to int16_t from overflowing.
    form->MaxTrackHeight = static_cast<int16_t>(std::min(panel + used + frameH, 32767));
    form->ApplyMaxTrackSize();
    // Called directly because a resize to the same size sends no resize event, although the used
    // height may have changed.
    form->FitScrollBars();

    if (!form->isVisible()) {
        try {
            form->show();
        } catch (...) {
            // The destructor also takes the form off the list.
            delete form;
            return lastPage;
        }
    }
    return lastPage;
}

void GreyOutReport(TReportForm* form)
{
    // With automatic calculation on, nothing is greyed; a window already grey needs no second
    // pass.
    if (form->Greyed || AutoCalcIsOn) return;
    // A window that has not been drawn yet has no picture, so it gets a white sheet to be greyed.
    if (form->Picture.isNull()) {
        form->Picture = QImage(kReportPageWidth, kReportPageHeight, QImage::Format_RGB32);
        form->Picture.fill(Qt::white);
    }
    {
        // The painter lives in its own block so that it has finished with Picture before
        // ShowPicture copies it.
        QPainter painter(&form->Picture);
        TQtReportCanvas canvas(painter, false);
        const TRect page{0, 0, kReportPageWidth, kReportPageHeight};
        try {
            // ORing with silver turns black text silver and leaves white paper white. If that
            // throws, the page is blanked to white.
            canvas.CopyColor(page, clSilver, TCopyMode::SrcPaint);
        } catch (...) {
            canvas.CopyColor(page, clSilver, TCopyMode::Whiteness);
        }
    }
    form->ShowPicture();
    // These stay off until ShowReportPage draws the page anew.
    form->PrintToPrinterButton->setEnabled(false);
    form->PrintTextButton->setEnabled(false);
    form->HeadersCheckBox->setEnabled(false);
    form->PrevButton->setEnabled(false);
    form->NextButton->setEnabled(false);
    form->Greyed = true;
}

void ShowReport(uint8_t code)
{
    // Opens nothing while report output is on or when there is no current estimate.
    if (ReportOutputOn || !CurrentEstimate) return;
    TReportForm* form = nullptr;
    try {
        form = new TReportForm(MainQuorixForm);
        // The constructor has already listed the form, so its estimate and code must be set before
        // anything walks the list and draws it.
        form->Estimate = CurrentEstimate;
        form->ReportCode = code;
        form->PageNumber = 1;
        form->Greyed = false;
        {
            // The box takes its opening state with its signals held back; the drawing that follows
            // reads that state.
            const QSignalBlocker quiet(form->HeadersCheckBox);
            form->HeadersCheckBox->setChecked(HeadersOnWhenOpened(code));
        }
        if (!AutoCalcIsOn) {
            // The command's UpdateTotals calculates, then draws and shows it
            // with the estimate's other windows.
            AutoCalcOn();
        } else {
            ShowReportPage(form);
        }
    } catch (...) {
        // form is still null if the constructor threw, and deleting null does nothing. The
        // exception ends here, so the caller is not told that the report failed to open.
        delete form;
    }
}

// ---- Printing ---------------------------------------------------------------------------------

std::string ReportPdfFileName(const TEstimate* estimate, uint8_t code)
{
    return PdfFileNameFor((estimate ? FixedToStr(estimate->Name) : std::string("Quorix")) + "_" + ReportTitle(code));
}

bool PrintReportPages(TPrinter& printer, TEstimate* estimate, uint8_t code, int16_t onlyPage, int16_t* pages)
{
    // The estimate is tested first, so without one no document is begun. pages is written only
    // when printing gets through.
    if (!estimate || !printer.BeginDoc("Quorix " + ReportTitle(code))) return false;
    try {
        const QSize size = printer.PageSize();
        const TRect rect{0, 0, size.width(), size.height()};
        // Stamped once before the first page, not again for each page of the same printing.
        StampReportTime();
        int16_t lastPage = 1, used = 0;
        // Each page on the printer's canvas of that page.
        auto draw = [&](int16_t page) {
            TQtReportCanvas canvas(*printer.Canvas(), true, printer.Dpi());
            // Headers are passed as on, whatever the window's box says; lastPage and used are
            // filled in through the references.
            DrawReportPage(estimate, code, page, true, true, canvas, rect, lastPage, used);
        };
        if (onlyPage > 0) {
            draw(onlyPage);
        } else {
            for (int16_t page = 1;; ++page) {
                draw(page);
                // The last page is known only after a page has been drawn, so the test comes after
                // it. With three pages, NewPage is called after 1 and 2 but not after 3, which
                // avoids an empty sheet at the end.
                if (page >= lastPage || !printer.NewPage()) break;
            }
        }
        // This is the report's last page number, even if just one page was printed.
        if (pages) *pages = lastPage;
    } catch (...) {
        // The document is dropped before the exception goes on to the caller, so EndDoc is not
        // reached for a broken printing.
        printer.Abort();
        throw;
    }
    printer.EndDoc();
    return true;
}

bool HeadersOnWhenOpened(uint8_t code)
{
    // These three open without headers; the user can still tick the box.
    return code != kwGCOST && code != kwGSTAFF && code != kwGMILESTONES;
}

QImage CutToUsedHeight(const QImage& picture, int16_t usedHeight)
{
    // At least one row, so that an unused page does not give an empty picture.
    return picture.copy(0, 0, kReportPageWidth, std::max<int>(usedHeight, 1));
}

bool SavePicture(const QImage& picture, const std::string& fileName, const char* format)
{
    // The name as it stands, blanks and all: it is no command's file word.
    QSaveFile file(QString::fromLocal8Bit(fileName.c_str()));
    if (!file.open(QIODevice::WriteOnly)) return false;
    // RGB888 drops the unused fourth byte of each pixel, giving 24 bits.
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&file, format)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// ---- The windows of the estimates ---------------------------------------------------------------

void ReleaseReportForms(TEstimate* only, bool otherThanCurrent)
{
    // A copy: every freed window leaves the list.
    const std::vector<TReportForm*> forms = reportForms;
    for (TReportForm* form : forms) {
        // otherThanCurrent takes precedence and makes only irrelevant. Otherwise a null only frees
        // every window, and an estimate frees just its own.
        const bool release = otherThanCurrent ? form->Estimate != CurrentEstimate : !only || form->Estimate == only;
        if (release) delete form;
    }
    // Pending events are handled here, so other handlers may run before this returns.
    QApplication::processEvents();
}

void GreyCurrentEstimateReports()
{
    // NAMES windows are passed over, since UpdateReportWindows redraws them in any case.
    const std::vector<TReportForm*> forms = reportForms;
    for (TReportForm* form : forms)
        if (form->Estimate == CurrentEstimate && form->ReportCode != kwNAMES) GreyOutReport(form);
}

void UpdateReportWindows(bool refill)
{
    // Greying comes before the redraw: with refill the windows are drawn afresh and lose the grey,
    // without it they stay grey.
    if (!AutoCalcIsOn) GreyCurrentEstimateReports();
    // Copies: a window that cannot be shown is freed, so the second walk
    // takes the list as the first one left it.
    if (refill)
        for (TReportForm* form : std::vector<TReportForm*>(reportForms))
            if (form->Estimate == CurrentEstimate && form->ReportCode != kwNAMES) ShowReportPage(form);
    // NAMES windows are redrawn whichever estimate they belong to, and without regard to refill.
    for (TReportForm* form : std::vector<TReportForm*>(reportForms))
        if (form->ReportCode == kwNAMES) ShowReportPage(form);
}
