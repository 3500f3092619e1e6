/*
 * Prints documents page by page through the installed TPrinter, or a Qt one when none is
 * installed. BeginDoc opens a document, Canvas and NewPage serve its pages, and EndDoc or Abort
 * closes it; a set painter_ is what marks a document as open. A PDF is drawn into a ".part" file
 * that EndDoc renames, so an aborted job leaves no partial file under the final name. TFakePrinter
 * follows the same order of calls but paints each page into a QImage.
 */
#include "platform/printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/message_boxes.h"

namespace {
TPrinter* installed = nullptr;
}  // namespace

TPrinter& Printer()
{
    static TQtPrinter qtPrinter;
    return installed ? *installed : qtPrinter;
}
void InstallPrinter(TPrinter* printer) { installed = printer; }

TQtPrinter::TQtPrinter() = default;
TQtPrinter::~TQtPrinter()
{
    if (painter_) painter_->end();
}

std::string PdfFileNameFor(const std::string& title)
{
    // Letters, digits, "." and "_" stay; every other run of characters is
    // one "-", so that no title names a file outside the folder.
    std::string name;
    for (unsigned char c : title) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '_';
        if (kept)
            name += static_cast<char>(c);
        else if (!name.empty() && name.back() != '-')
            name += '-';
    }
    // Trimming also takes off leading dots: "../a b" has become "..-a-b" and ends as "a-b.pdf". A
    // title with nothing left gives "Quorix.pdf".
    const auto edge = [](char c) { return c == '-' || c == '.'; };
    while (!name.empty() && edge(name.back())) name.pop_back();
    while (!name.empty() && edge(name.front())) name.erase(0, 1);
    return (name.empty() ? std::string("Quorix") : name) + ".pdf";
}

void TQtPrinter::SetPdfFileName(const std::string& name, bool always)
{
    nextPdf_ = name;
    nextPdfAlways_ = always;
}

bool TQtPrinter::BeginDoc(const std::string& title)
{
    if (painter_) return false;
    const std::string pdf = nextPdf_;
    const bool always = nextPdfAlways_;
    // The name is used up before any of the later returns, so a declined or failed document
    // doesn't pass it on to the next one. A call refused because a document is open leaves it in
    // place.
    nextPdf_.clear();
    nextPdfAlways_ = false;
    written_.clear();
    pdf_.clear();
    declined_ = false;
    if (always || PdfOnly || QPrinterInfo::availablePrinters().isEmpty()) {
        const std::string path =
            QDir::current().absoluteFilePath(QString::fromStdString(pdf.empty() ? PdfFileNameFor(title) : pdf))
                .toStdString();
        // The question comes before anything is opened, so declining leaves the existing file
        // untouched.
        if (!always && QFileInfo::exists(QString::fromStdString(path)) &&
            MessageBoxes().MessageDlg("OK to overwrite " + path + "?", TMsgDlgType::Confirmation, mbOK | mbCancel) !=
                mbOK) {
            declined_ = true;
            return false;
        }
        pdf_ = path;
        pdfAlways_ = always;
    }
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!pdf_.empty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setResolution(300);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setOutputFileName(QString::fromStdString(PartName(pdf_)));
    }
    printer_->setDocName(QString::fromStdString(title));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        // Without these resets Printing would stay true and every later BeginDoc would be refused.
        // The painter goes before the printer it refers to.
        painter_.reset();
        printer_.reset();
        if (!pdf_.empty()) QFile::remove(QString::fromStdString(PartName(pdf_)));
        pdf_.clear();
        return false;
    }
    return true;
}

QPainter* TQtPrinter::Canvas() { return painter_.get(); }

QSize TQtPrinter::PageSize() const
{
    // The printable area inside the margins, at the printer's own resolution, so it matches the
    // canvas coordinates.
    return printer_ ? printer_->pageLayout().paintRectPixels(printer_->resolution()).size() : QSize();
}

int TQtPrinter::Dpi() const { return printer_ ? printer_->resolution() : 0; }
bool TQtPrinter::NewPage() { return printer_ && painter_ && printer_->newPage(); }

void TQtPrinter::EndDoc()
{
    // Ending the painter completes the PDF, so it has to come before the rename.
    const bool ended = painter_ && painter_->end();
    painter_.reset();
    printer_.reset();
    if (pdf_.empty()) return;
    const QString part = QString::fromStdString(PartName(pdf_));
    const QString name = QString::fromStdString(pdf_);
    // QFile::rename doesn't replace an existing file, so the old one has to go first.
    QFile::remove(name);
    if (ended && QFile::rename(part, name)) {
        written_ = pdf_;
    } else {
        QFile::remove(part);
        // A named file's caller reports it; a stand-in for the printer is ours.
        if (!pdfAlways_)
            MessageBoxes().MessageDlg("The file " + pdf_ + " could not be written.", TMsgDlgType::Error, mbOK);
    }
    pdf_.clear();
}

void TQtPrinter::Abort()
{
    // The job is cancelled while the painter is still active; ending the painter first would
    // finish the document.
    if (printer_ && painter_) printer_->abort();
    if (painter_) painter_->end();
    painter_.reset();
    printer_.reset();
    if (!pdf_.empty()) QFile::remove(QString::fromStdString(PartName(pdf_)));
    pdf_.clear();
}

bool TQtPrinter::Printing() const { return painter_ != nullptr; }

TFakePrinter::~TFakePrinter()
{
    if (painter_) painter_->end();
}

void TFakePrinter::StartPage()
{
    current_ = QImage(page_, QImage::Format_RGB32);
    current_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&current_);
}

void TFakePrinter::FinishPage()
{
    // The painter has to let go of the image before it is stored. StartPage then assigns a new
    // image to current_, so the stored page isn't drawn on again.
    painter_->end();
    painter_.reset();
    pages.push_back(current_);
}

bool TFakePrinter::BeginDoc(const std::string& docTitle)
{
    if (!canOpen || declines || painter_) return false;
    title = docTitle;
    writtenPdf.clear();
    pages.clear();
    aborted = false;
    StartPage();
    return true;
}

bool TFakePrinter::NewPage()
{
    if (!painter_) return false;
    FinishPage();
    StartPage();
    return true;
}

void TFakePrinter::EndDoc()
{
    if (!painter_) return;
    FinishPage();
    ++documentsEnded;
    // The condition groups as (!hasPrinter || pdfAlways): the name is reported only when the
    // document would have gone to a PDF.
    writtenPdf = !hasPrinter || pdfAlways ? pdfName : std::string();
    pdfName.clear();
    pdfAlways = false;
}

void TFakePrinter::Abort()
{
    // Drops the finished pages as well, and sets aborted even when no document was open.
    if (painter_) painter_->end();
    painter_.reset();
    pages.clear();
    aborted = true;
}

bool PrintImage(TPrinter& printer, const QImage& image, int imageDpi, bool fitToPage, const std::string& title)
{
    if (!printer.BeginDoc(title)) return false;
    QPainter* canvas = printer.Canvas();
    const QSize page = printer.PageSize();
    QSize target;
    // Fitting also enlarges: a 100 x 50 picture on an 850 x 1100 page becomes 850 x 425. Otherwise
    // the size in inches is kept: 192 x 96 pixels at 96 dpi become 600 x 300 on a 300 dpi printer.
    // Without a known resolution, one image pixel is one printer pixel.
    if (fitToPage)
        target = image.size().scaled(page, Qt::KeepAspectRatio);
    else if (imageDpi > 0)
        target = image.size() * (double(printer.Dpi()) / imageDpi);
    else
        target = image.size();
    canvas->drawImage(QRect(QPoint(0, 0), target), image);
    printer.EndDoc();
    return true;
}
