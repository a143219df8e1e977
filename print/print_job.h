#pragma once
// The print job shared by list and cover printing: a provider chooses and sets up the
// printer (the standard print dialog by default; a PDF file without a dialog for tests and
// the command-line tool), the job starts the document, turns pages and ends it.
#include <QPainter>
#include <QPrinter>
#include <QRect>
#include <QString>
#include <memory>

class QWidget;

// What is exchanged with the provider when a printer is chosen.
struct PrintRequest {
    bool landscape = false;
    int optionA = 0;
    int fontSize = 10;  // points; a provider may change it
    int optionB = 1;
};

class PrintProvider {
public:
    virtual ~PrintProvider() = default;
    // Sets the printer up for one document; false when cancelled or no printer is there.
    virtual bool Choose(QPrinter& printer, PrintRequest& request, QWidget* parent) = 0;
    // The document could not be started in the file the printer was to write: tells the
    // user, naming the file.
    virtual void FileNotWritten(const QString& file);
};

// The standard print dialog over the default printer (it also offers printing to a PDF file).
class StandardPrintProvider : public PrintProvider {
public:
    bool Choose(QPrinter& printer, PrintRequest& request, QWidget* parent) override;
};

// Prints into a PDF file without asking anything; its caller looks for the file itself.
class PdfFileProvider : public PrintProvider {
public:
    explicit PdfFileProvider(QString path) : path_(std::move(path)) {}
    bool Choose(QPrinter& printer, PrintRequest& request, QWidget* parent) override;
    void FileNotWritten(const QString&) override {}
    int Calls() const { return calls_; }

private:
    QString path_;
    int calls_ = 0;
};

// The provider print jobs use; nullptr restores the standard dialog. Not owned.
void SetPrintProvider(PrintProvider* provider);
PrintProvider& CurrentPrintProvider();

// Installs a provider for the lifetime of this object.
class ScopedPrintProvider {
public:
    explicit ScopedPrintProvider(PrintProvider* provider);
    ~ScopedPrintProvider();
    ScopedPrintProvider(const ScopedPrintProvider&) = delete;
    ScopedPrintProvider& operator=(const ScopedPrintProvider&) = delete;

private:
    PrintProvider* previous_;
};

class CPrintJob {
public:
    CPrintJob();
    ~CPrintJob();

    int optionA = 0;
    int optionB = 1;
    int fontSize = 10;

    // Lets the provider choose the printer, then starts the document.
    bool ChoosePrinter(const QString& documentName, bool landscape, QWidget* parent = nullptr);
    // Ends the open page (if any) and starts the next; counts the page.
    bool NextPage();
    // Ends the open page and the document; true when both succeeded.
    bool EndDocument();
    // The printable area inside margins given in 1/25 inch, measured from the paper edges,
    // in the painter's coordinates (origin at the printable area's top left).
    QRect PrintableRect(int left, int top, int right, int bottom) const;

    QPainter& Painter() { return painter_; }
    QPrinter& Printer() { return *printer_; }
    // (0, 0, printable width, printable height) once the document is started.
    QRect PageRect() const { return pageRect_; }
    int Page() const { return page_; }
    // The paper in device pixels, and where the printable area starts on it.
    QSize PhysicalSize() const;
    QPoint PhysicalOffset() const;

private:
    void Abandon();
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QString documentName_;
    QRect pageRect_;
    int page_ = -1;
};
