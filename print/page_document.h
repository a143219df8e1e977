#pragma once
// A printed page described in paper units (tenths of a millimetre), independent of any
// device: rectangles, text boxes and pictures. The same document is drawn into the preview
// and onto a printer page, each time scaled to fit, and measures text with fixed
// Helvetica widths so that a layout can be computed before anything is drawn.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPainter;
class QWidget;

// A rectangle in 0.1 mm; top may lie below bottom for turned text.
struct CPageRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct CPageObject {
    enum Kind { kRectangle = 2, kText = 5, kPicture = 6 };
    int kind = kRectangle;
    CPageRect rect;
    QColor colour = Qt::black;
    QString text;
    QString face = QStringLiteral("Arial");
    int fontSize = 10;
    bool bold = false;
    int rotation = 0;  // degrees, counter-clockwise
    int format = 0;    // CPageDocument::kBottom | kWordBreak | kSingleLine
    int picture = 0;
};

struct CPagePicture {
    int number = 0;
    QString path;
    QImage image;  // null when it could not be decoded
};

class CPageDocument {
public:
    // Text format flags, with the meanings of the platform's text-drawing call.
    static constexpr int kBottom = 0x08;
    static constexpr int kWordBreak = 0x10;
    static constexpr int kSingleLine = 0x20;

    CPageDocument();
    ~CPageDocument();
    CPageDocument(const CPageDocument&) = delete;
    CPageDocument& operator=(const CPageDocument&) = delete;

    void Reset();
    void SetPageSize(int width, int height);
    void AddRectangle(int left, int top, int right, int bottom);
    // An empty text adds nothing; "\r" is removed.
    void AddText(const QString& text, const CPageRect& rect, int format, int fontSize, bool bold = false,
                 int rotation = 0);
    // The picture's number, or 0 when the file does not exist.
    int LoadPicture(const QString& path);
    void AddPicture(int number, const CPageRect& rect);

    // ---- measuring, in thousandths of the font size and tenths of a millimetre ----
    static int CharWidth(QChar c, bool bold);
    static int TextWidth(const QString& text, bool bold);
    static int LineHeight(int fontSize);
    // Lines at "\n" × line height, no wrapping.
    static int TextBlockHeight(const QString& text, int fontSize, bool bold = false);
    // Wrapped lines × line height; the rectangle's width is in thousandths of the font size.
    static int WrappedHeight(const QString& text, const CPageRect& rect, int fontSize, bool bold = false);
    // Breaks after a blank, "-", "," and "+"; words are never split. Gives the line count.
    static int Wrap(const QString& text, int width, QStringList& lines, bool wrap, bool bold = false);

    // ---- drawing ----
    // Fits the page into the output rectangle (scale and centring) for the next drawing.
    void FitPage(const QRect& output);
    QPoint Map(int x, int y) const;
    QRect MapRect(const CPageRect& r) const;
    // The preview: white page with a frame, the objects, the frame again.
    void DrawPage(QPainter& p, const QRect& output);
    void DrawObjects(QPainter& p);
    // Prints through the print job (the current print provider), the page fitted to the
    // paper so that document coordinates refer to the paper's edges.
    bool Print(bool landscape, QWidget* parent = nullptr);

    CPageRect PageRect() const { return page_; }
    double Scale() const { return scale_; }
    QRect OutputRect() const { return output_; }
    const std::vector<CPageObject>& Objects() const { return objects_; }
    // The picture with this number; the empty placeholder for an unknown number.
    const CPagePicture& Picture(int number) const;
    QColor frameColour = Qt::black;
    QColor currentColour = Qt::black;

private:
    void DrawObject(QPainter& p, const CPageObject& o);
    CPageRect page_;
    std::vector<CPageObject> objects_;
    std::vector<std::unique_ptr<CPagePicture>> pictures_;
    std::unique_ptr<CPagePicture> placeholder_;
    double scale_ = 1.0;
    QRect output_;
};
