#pragma once
// Reads printed PDF files back with poppler's tools: text, word boxes, pages as pictures.
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

struct PdfWord {
    int page = 0;  // from 0
    QString text;
    QRectF box;    // in points, origin at the page's top left
};

inline QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString PdfText(const QString& pdf, bool layout = false) {
    QStringList args;
    if (layout) args << "-layout";
    return RunTool("pdftotext", args << pdf << "-");
}

inline int PdfPageCount(const QString& pdf) {
    const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(RunTool("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The page size in points, from pdfinfo.
inline QSizeF PdfPageSize(const QString& pdf) {
    const auto m = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(RunTool("pdfinfo", {pdf}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

inline QVector<PdfWord> PdfWords(const QString& pdf) {
    const QString html = RunTool("pdftotext", {"-bbox", pdf, "-"});
    QVector<PdfWord> words;
    int page = -1;
    static const QRegularExpression re(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        const QPointF a(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF b(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        words.push_back({page, text, QRectF(a, b)});
    }
    return words;
}

inline const PdfWord* FindWord(const QVector<PdfWord>& words, const QString& text) {
    for (const PdfWord& w : words)
        if (w.text == text) return &w;
    return nullptr;
}
// The word found points into the list: a temporary list would leave it dangling.
const PdfWord* FindWord(QVector<PdfWord>&& words, const QString& text) = delete;

// One page rendered at the given resolution (pixels per inch); keep it at 300 or below for A4,
// larger pictures exceed the image reader's allocation limit.
inline QImage RenderPdfPage(const QString& pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString base = dir.filePath("page");
    RunTool("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page + 1), "-l",
                         QString::number(page + 1), "-singlefile", pdf, base});
    return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
}

// The darkest pixel inside a box given in points.
inline QColor DarkestIn(const QImage& page, const QRectF& points, int dpi) {
    const double k = dpi / 72.0;
    const QRect r = QRectF(points.topLeft() * k, points.bottomRight() * k).toAlignedRect() & page.rect();
    QColor darkest(255, 255, 255);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() < darkest.red() + darkest.green() + darkest.blue()) darkest = c;
        }
    return darkest;
}
