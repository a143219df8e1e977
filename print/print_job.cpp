/*
 * Chooses a printer through a replaceable provider and drives one printed document on it.
 * CurrentPrintProvider gives the installed provider or a standard one made on first use.
 * ChoosePrinter hands that provider a request, reads back fontSize and optionB, and opens the
 * painter. NextPage and EndDocument work only while that painter is active.
 */
#include "print/print_job.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>

#include "app/file_not_written.h"
#include "controls/qt_file_path.h"

namespace {

StandardPrintProvider& StandardProvider() {
    static StandardPrintProvider provider;
    return provider;
}

PrintProvider* g_provider = nullptr;

QPageLayout::Orientation OrientationOf(const PrintRequest& request) {
    return request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

void PrintProvider::FileNotWritten(const QString& file) { ReportFileNotWritten(FromQtPath(file)); }

bool StandardPrintProvider::Choose(QPrinter& printer, PrintRequest& request, QWidget* parent) {
    printer.setPageOrientation(OrientationOf(request));
    QPrintDialog dialog(&printer, parent);
    // Selection, page range and current page are turned off, so the dialog always prints the whole
    // document.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Kept on: without a printer, a PDF file is the user's only way to print.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

bool PdfFileProvider::Choose(QPrinter& printer, PrintRequest& request, QWidget*) {
    ++calls_;
    if (path_.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path_);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(OrientationOf(request));
    return true;
}

void SetPrintProvider(PrintProvider* provider) { g_provider = provider; }

PrintProvider& CurrentPrintProvider() { return g_provider ? *g_provider : StandardProvider(); }

// Each scope remembers the provider it replaced, so nested scopes restore their predecessors in
// reverse order of creation.
ScopedPrintProvider::ScopedPrintProvider(PrintProvider* provider) : previous_(g_provider) {
    g_provider = provider;
}

ScopedPrintProvider::~ScopedPrintProvider() { g_provider = previous_; }

CPrintJob::CPrintJob() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

CPrintJob::~CPrintJob() {
    if (painter_.isActive()) painter_.end();
}

bool CPrintJob::ChoosePrinter(const QString& documentName, bool landscape, QWidget* parent) {
    PrintRequest request;
    request.landscape = landscape;
    request.optionA = optionA;
    request.fontSize = fontSize;
    request.optionB = optionB;
    if (!CurrentPrintProvider().Choose(*printer_, request, parent)) return false;
    fontSize = request.fontSize;
    optionB = request.optionB;

    documentName_ = documentName;
    printer_->setDocName(documentName);
    if (!painter_.begin(printer_.get())) {
        // A printer that fails says so itself; a file named in the print dialog does not.
        if (!printer_->outputFileName().isEmpty()) CurrentPrintProvider().FileNotWritten(printer_->outputFileName());
        return false;
    }
    pageRect_ = QRect(0, 0, printer_->width(), printer_->height());
    // Page() stays -1 until the first NextPage, which makes it 0 without calling newPage.
    page_ = -1;
    return true;
}

void CPrintJob::Abandon() {
    // Nothing more reaches the printer once a page could not be turned.
    if (painter_.isActive()) {
        printer_->abort();
        painter_.end();
    }
}

bool CPrintJob::NextPage() {
    if (!painter_.isActive()) return false;
    // The painter opened the first page; each later one ends the open page.
    if (page_ >= 0 && !printer_->newPage()) {
        Abandon();
        return false;
    }
    ++page_;
    return true;
}

bool CPrintJob::EndDocument() {
    if (!painter_.isActive()) return false;
    // Also false when the painter ended but the printer is left in its error state.
    return painter_.end() && printer_->printerState() != QPrinter::Error;
}

QSize CPrintJob::PhysicalSize() const { return printer_->paperRect(QPrinter::DevicePixel).toRect().size(); }

QPoint CPrintJob::PhysicalOffset() const {
    return (printer_->pageRect(QPrinter::DevicePixel).topLeft() - printer_->paperRect(QPrinter::DevicePixel).topLeft())
        .toPoint();
}

// Margins are in 1/25 inch, so multiplying by dpi/25 gives device pixels, and subtracting the
// offset moves from the paper edge to the printable area. At 1200 dpi a left margin of 10 is 480
// pixels; with an offset of 100 the rectangle starts at 380. A margin inside the unprintable strip
// clamps to 0.
QRect CPrintJob::PrintableRect(int left, int top, int right, int bottom) const {
    const int dpiX = printer_->logicalDpiX();
    const int dpiY = printer_->logicalDpiY();
    const QPoint offset = PhysicalOffset();
    const QSize paper = PhysicalSize();
    const int width = printer_->width();
    const int height = printer_->height();
    const int l = qMax(0, left * dpiX / 25 - offset.x());
    const int t = qMax(0, top * dpiY / 25 - offset.y());
    // The strip the printer cannot reach on the right is paper width − offset − width; only the
    // part of the margin beyond it moves r in. With paper 9917, offset 100, width 9717 and right
    // 10 (480 pixels), r = 9717 − 380 = 9337.
    const int r = width - qMax(0, right * dpiX / 25 + width - (paper.width() - offset.x()));
    const int b = height - qMax(0, bottom * dpiY / 25 + offset.y() + height - paper.height());
    // QRect's right and bottom are inclusive, so r − 1 and b − 1 give a width of exactly r − l.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}
