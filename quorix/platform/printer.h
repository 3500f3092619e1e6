// The printer: one document at a time, drawn page by page on a canvas.
// The real one is Qt's printer (a PDF file where the machine has none);
// tests install TFakePrinter, which keeps each page as a picture.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>

#include <memory>
#include <string>
#include <vector>

class QPrinter;

class TPrinter {
public:
    virtual ~TPrinter() = default;
    // Starts a document; false when no printer could be opened.
    virtual bool BeginDoc(const std::string& title) = 0;
    // The canvas of the current page, between BeginDoc and EndDoc/Abort.
    virtual QPainter* Canvas() = 0;
    // The page in pixels of the canvas, and its resolution.
    virtual QSize PageSize() const = 0;
    virtual int Dpi() const = 0;
    virtual bool NewPage() = 0;
    virtual void EndDoc() = 0;
    virtual void Abort() = 0;
    virtual bool Printing() const = 0;

    // Where the next document goes when the machine has no printer (always,
    // when `always`): a PDF file of that name, written in full or not at all.
    // Empty: the printer's own file. Holds for the next BeginDoc only.
    virtual void SetPdfFileName(const std::string& name, bool always = false)
    {
        (void)name;
        (void)always;
    }
    // The PDF file the last finished document was written to; empty when it
    // went to a printer.
    virtual std::string WrittenPdf() const { return {}; }
    // The last BeginDoc failed because the user would not have an existing
    // file replaced by the PDF: nothing to report.
    virtual bool Declined() const { return false; }
};

// The PDF file of a document whose name was not set: named after its title
// ("Quorix - Estimate1" is Quorix-Estimate1.pdf), in the current folder.
std::string PdfFileNameFor(const std::string& title);

TPrinter& Printer();
void InstallPrinter(TPrinter* printer);

class TQtPrinter : public TPrinter {
public:
    TQtPrinter();
    ~TQtPrinter() override;
    bool BeginDoc(const std::string& title) override;
    QPainter* Canvas() override;
    QSize PageSize() const override;
    int Dpi() const override;
    bool NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() const override;
    // A PDF that stands in for a missing printer replaces an existing file
    // only when the user says so (one named with `always` is replaced).
    void SetPdfFileName(const std::string& name, bool always) override;
    std::string WrittenPdf() const override { return written_; }
    bool Declined() const override { return declined_; }

    // A PDF file even where there are printers, as without one (tests).
    bool PdfOnly = false;

private:
    // A PDF is written under a passing name and takes its own at the end.
    static std::string PartName(const std::string& name) { return name + ".part"; }
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::string nextPdf_;
    bool nextPdfAlways_ = false;
    std::string pdf_;      // the document being written as a PDF
    std::string written_;  // the last finished PDF
    bool pdfAlways_ = false;  // the PDF was named by the caller, to be written in any case
    bool declined_ = false;
};

class TFakePrinter : public TPrinter {
public:
    // A letter page at 100 dots per inch.
    explicit TFakePrinter(QSize page = QSize(850, 1100), int dpi = 100) : page_(page), dpi_(dpi) {}
    ~TFakePrinter() override;
    bool BeginDoc(const std::string& title) override;
    QPainter* Canvas() override { return painter_.get(); }
    QSize PageSize() const override { return page_; }
    int Dpi() const override { return dpi_; }
    bool NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() const override { return painter_ != nullptr; }
    void SetPdfFileName(const std::string& name, bool always) override
    {
        pdfName = name;
        pdfAlways = always;
    }
    std::string WrittenPdf() const override { return writtenPdf; }
    bool Declined() const override { return declines; }

    bool canOpen = true;
    // BeginDoc fails as when the user keeps a file the PDF would replace.
    bool declines = false;
    // Without a printer a document goes to the PDF file it was given.
    bool hasPrinter = true;
    // What SetPdfFileName was told last, and what WrittenPdf answers.
    std::string pdfName;
    bool pdfAlways = false;
    std::string writtenPdf;
    std::string title;
    std::vector<QImage> pages;   // finished pages of the last document
    int documentsEnded = 0;
    bool aborted = false;

private:
    void StartPage();
    void FinishPage();
    QSize page_;
    int dpi_;
    QImage current_;
    std::unique_ptr<QPainter> painter_;
};

// One page holding the picture at its top left: scaled to fit the page
// (aspect kept) or in proportion (its own resolution to the printer's).
// False when the printer could not be opened.
bool PrintImage(TPrinter& printer, const QImage& image, int imageDpi, bool fitToPage, const std::string& title);
