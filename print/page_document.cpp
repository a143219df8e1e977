/*
 * Keeps a page as a list of rectangle, text and picture objects in document units, measures text
 * with fixed character-width tables, and draws the objects scaled into any output rectangle. Add
 * calls append objects stamped with currentColour. LoadPicture reads a file into a numbered
 * picture that AddPicture objects refer to by number. DrawPage and Print first call FitPage, which
 * sets the scale and offset that Map and MapRect then apply to every object. Wrap breaks lines by
 * the same measures for layout and for drawing, so drawn text takes the room that was computed.
 */
#include "print/page_document.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <atomic>

#include "controls/upright_picture.h"
#include "print/outline_box.h"
#include "print/print_job.h"

namespace {

#include "print/char_widths.inc"

// Every picture object made in the process gets the next number.
std::atomic<int> g_nextPicture{1};

// Numbers come from a process-wide atomic counter, so they are unique across documents and start
// at 1, leaving 0 free for LoadPicture's failure result.
std::unique_ptr<CPagePicture> NewPicture() {
    auto picture = std::make_unique<CPagePicture>();
    picture->number = g_nextPicture.fetch_add(1);
    return picture;
}

}  // namespace

// The placeholder takes a number too; Picture returns it for any unknown number.
CPageDocument::CPageDocument() : placeholder_(NewPicture()) { Reset(); }

CPageDocument::~CPageDocument() = default;

// Objects and loaded pictures are dropped, but the placeholder stays and the picture counter is
// not reset, so numbers are not reused.
void CPageDocument::Reset() {
    objects_.clear();
    pictures_.clear();
    page_ = {0, 0, 2100, 2970};
    scale_ = 1.0;
    output_ = QRect();
    currentColour = Qt::black;
}

void CPageDocument::SetPageSize(int width, int height) { page_ = {0, 0, width, height}; }

void CPageDocument::AddRectangle(int left, int top, int right, int bottom) {
    CPageObject o;
    o.kind = CPageObject::kRectangle;
    o.rect = {left, top, right, bottom};
    o.colour = currentColour;
    objects_.push_back(std::move(o));
}

void CPageDocument::AddText(const QString& text, const CPageRect& rect, int format, int fontSize, bool bold,
                            int rotation) {
    // Empty text adds nothing; carriage returns are stripped so that only \n breaks lines.
    if (text.isEmpty()) return;
    CPageObject o;
    o.kind = CPageObject::kText;
    o.rect = rect;
    o.colour = currentColour;
    o.text = text;
    o.text.remove(QLatin1Char('\r'));
    o.format = format;
    o.fontSize = fontSize;
    o.bold = bold;
    o.rotation = rotation;
    objects_.push_back(std::move(o));
}

int CPageDocument::LoadPicture(const QString& path) {
    // A path that is not an existing file returns 0. Otherwise the picture is kept even when the
    // reader yields a null image, which DrawObject then skips.
    if (!QFileInfo(path).isFile()) return 0;
    auto picture = NewPicture();
    picture->path = path;
    picture->image = UprightPictureReader(path).Read();
    const int number = picture->number;
    pictures_.push_back(std::move(picture));
    return number;
}

void CPageDocument::AddPicture(int number, const CPageRect& rect) {
    CPageObject o;
    o.kind = CPageObject::kPicture;
    o.rect = rect;
    o.colour = currentColour;
    o.picture = number;
    objects_.push_back(std::move(o));
}

// A linear search by number; 0 and other unknown numbers give the placeholder.
const CPagePicture& CPageDocument::Picture(int number) const {
    for (const auto& p : pictures_)
        if (p->number == number) return *p;
    return *placeholder_;
}

// ---- measuring ------------------------------------------------------------------------

int CPageDocument::CharWidth(QChar c, bool bold) {
    const char16_t code = c.unicode();
    // Characters outside 32..122 all measure 500; the others index the tables from the space
    // character.
    if (code < 32 || code > 122) return 500;
    return (bold ? kHelveticaBoldWidths : kHelveticaWidths)[code - 32];
}

int CPageDocument::TextWidth(const QString& text, bool bold) {
    int width = 0;
    for (QChar c : text) width += CharWidth(c, bold);
    return width;
}

// The size plus a fifth by integer division, times a fixed factor, truncated; size 12 gives (12 +
// 2) * 3.5278 = 49.
int CPageDocument::LineHeight(int fontSize) { return int((fontSize + fontSize * 200 / 1000) * 3.5278); }

int CPageDocument::TextBlockHeight(const QString& text, int fontSize, bool) {
    QString t = text;
    t.remove(QLatin1Char('\r'));
    // One line per \n plus one, with bold ignored; "a\nb" at size 12 is 2 * 49 = 98.
    return int(t.count(QLatin1Char('\n')) + 1) * LineHeight(fontSize);
}

int CPageDocument::WrappedHeight(const QString& text, const CPageRect& rect, int fontSize, bool bold) {
    QStringList lines;
    return Wrap(text, rect.Width(), lines, true, bold) * LineHeight(fontSize);
}

// Splits text into lines whose width stays below width less two blanks and returns the line count.
// A word ends after a space, '-', ',' or '+', which stay with it. A word that would take the line
// to the limit starts a new line, even when it is wider than the limit alone. With wrap false,
// lines break only at '\n'.
int CPageDocument::Wrap(const QString& text, int width, QStringList& lines, bool wrap, bool bold) {
    lines.clear();
    const int blank = CharWidth(QLatin1Char(' '), bold);
    const int e = width - 2 * blank;
    QString word, line;
    int lineWidth = 0;
    // A finished word goes onto the line, or starts the next one when the line is full.
    auto place = [&] {
        const int wordWidth = TextWidth(word, bold);
        if (wrap && wordWidth + lineWidth >= e) {
            if (!line.isEmpty()) lines << line;
            line = word;
            lineWidth = wordWidth;
        } else {
            line += word;
            lineWidth += wordWidth;
        }
        word.clear();
    };
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char(',') || c == QLatin1Char('+')) {
            word += c;
            place();
        } else if (c == QLatin1Char('\n')) {
            // At '\n' the pending word is tried with a blank's allowance; if it does not fit, the
            // line and the word become separate lines.
            if (TextWidth(word, bold) + blank + lineWidth > e) {
                if (!line.isEmpty()) lines << line;
                // An empty word would only add a blank line that the drawing never shows.
                if (!word.isEmpty()) lines << word;
            } else {
                // An empty line here still adds an entry, so consecutive '\n' keep their blank
                // lines.
                lines << line + word;
            }
            line.clear();
            word.clear();
            lineWidth = 0;
        } else if (c != QLatin1Char('\r')) {
            word += c;
        }
    }
    // The last word is placed after the loop, and an empty remainder adds no line.
    place();
    if (!line.isEmpty()) lines << line;
    return int(lines.size());
}

// ---- drawing --------------------------------------------------------------------------

void CPageDocument::FitPage(const QRect& output) {
    const double pw = page_.Width(), ph = page_.Height();
    if (pw <= 0 || ph <= 0 || output.isEmpty()) {
        scale_ = 1.0;
        output_ = QRect();
        return;
    }
    // The smaller ratio fits the whole page, and the scaled page is centred; a 2000 by 3000 page
    // in a 1000 by 3000 output gets scale 0.5, size 1000 by 1500 and a top offset of 750.
    scale_ = qMin(output.width() / pw, output.height() / ph);
    const int w = int(pw * scale_), h = int(ph * scale_);
    output_ = QRect(output.x() + (output.width() - w) / 2, output.y() + (output.height() - h) / 2, w, h);
}

QPoint CPageDocument::Map(int x, int y) const {
    // Coordinates are truncated toward zero after scaling.
    return QPoint(int(x * scale_ + output_.x()), int(y * scale_ + output_.y()));
}

QRect CPageDocument::MapRect(const CPageRect& r) const {
    const QPoint a = Map(r.left, r.top), b = Map(r.right, r.bottom);
    return QRect(a.x(), a.y(), b.x() - a.x(), b.y() - a.y());
}

void CPageDocument::DrawPage(QPainter& p, const QRect& output) {
    FitPage(output);
    // A degenerate page or output leaves output_ empty, and nothing is drawn.
    if (output_.isEmpty()) return;
    const QRect page = MapRect(page_);
    p.save();
    p.setPen(OnePixelPen(frameColour));
    p.setBrush(Qt::white);
    OutlineBox(p, page.left(), page.top(), page.x() + page.width(), page.y() + page.height());
    p.restore();
    DrawObjects(p);
    p.save();
    p.setPen(OnePixelPen(frameColour));
    p.setBrush(Qt::NoBrush);
    // The frame is drawn again over the objects so that objects reaching the edge do not cover it.
    OutlineBox(p, page.left(), page.top(), page.x() + page.width(), page.y() + page.height());
    p.restore();
}

void CPageDocument::DrawObjects(QPainter& p) {
    for (const CPageObject& o : objects_) DrawObject(p, o);
}

void CPageDocument::DrawObject(QPainter& p, const CPageObject& o) {
    const QPoint a = Map(o.rect.left, o.rect.top), b = Map(o.rect.right, o.rect.bottom);
    p.save();
    switch (o.kind) {
        case CPageObject::kRectangle:
            p.setPen(OnePixelPen(o.colour));
            p.setBrush(Qt::NoBrush);
            OutlineBox(p, a.x(), a.y(), b.x(), b.y());
            break;
        case CPageObject::kText: {
            QFont font(o.face);
            font.setStyleHint(QFont::SansSerif);
            // fontSize * 254 / 72 is integer arithmetic done before scaling; size 12 gives 42
            // times the scale, and never less than one pixel.
            font.setPixelSize(qMax(1, int(o.fontSize * 254 / 72 * scale_)));
            font.setBold(o.bold);
            p.setFont(font);
            p.setPen(o.colour);
            p.setBrush(Qt::NoBrush);
            // The text starts at the rectangle's left-top corner and runs along the turned
            // baseline; at 90 degrees it reads upwards from there.
            p.translate(a);
            p.rotate(-o.rotation);
            // True for 90 and 270 degrees, negative angles included; -90 gives (-90 + 180) % 180 =
            // 90, and the box then swaps its width and height.
            const bool across = ((o.rotation % 180) + 180) % 180 == 90;
            const int w = qAbs(b.x() - a.x()), h = qAbs(b.y() - a.y());
            const QRect box = across ? QRect(0, 0, h, w) : QRect(0, 0, w, h);
            if (o.format & kSingleLine) {
                const int align = (o.format & kBottom) ? Qt::AlignBottom : Qt::AlignTop;
                p.drawText(box, Qt::AlignLeft | align | Qt::TextSingleLine, o.text);
                break;
            }
            // Lines are broken and spaced by the document's own measures, so that what is
            // drawn takes exactly the room the layout computed for it.
            QStringList lines;
            if (o.format & kWordBreak) {
                const int units = across ? qAbs(o.rect.Height()) : qAbs(o.rect.Width());
                // The rect's extent along the baseline is converted into the units Wrap compares
                // CharWidth sums against.
                Wrap(o.text, int(units * 1000 / (o.fontSize * 3.5273)), lines, true, o.bold);
            } else {
                lines = o.text.split(QLatin1Char('\n'));
            }
            const double lineHeight = LineHeight(o.fontSize) * scale_;
            // Bottom-aligned text starts so that its last line ends at the box bottom; the clip
            // hides whatever overflows either way.
            double y = (o.format & kBottom) ? box.height() - lines.size() * lineHeight : 0;
            p.setClipRect(box, Qt::IntersectClip);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // A blank that a break after "," or "-" left at the start of a line is not shown.
                QString line = lines[i];
                if (i > 0 && (o.format & kWordBreak))
                    while (line.startsWith(QLatin1Char(' '))) line.remove(0, 1);
                p.drawText(QRectF(0, y, box.width(), lineHeight),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, line);
                y += lineHeight;
            }
            break;
        }
        case CPageObject::kPicture: {
            const CPagePicture& picture = Picture(o.picture);
            // Pictures numbered below 1 or without an image draw nothing. The target is normalized
            // so swapped corners still work, and its right and bottom are exclusive like
            // OutlineBox's.
            if (o.picture >= 1 && !picture.image.isNull())
                p.drawImage(QRect(a, b - QPoint(1, 1)).normalized(), picture.image);
            break;
        }
        default: break;
    }
    p.restore();
}

bool CPageDocument::Print(bool landscape, QWidget* parent) {
    CPrintJob job;
    QString name = QCoreApplication::applicationName();
    // An application without a name gets a fixed job title.
    if (name.isEmpty()) name = QStringLiteral("Cinaro");
    if (!job.ChoosePrinter(name, landscape, parent)) return false;
    // Fitted to the paper, then moved by the offset of the printable area, so that
    // document coordinates are measured from the paper's edges.
    const QSize paper = job.PhysicalSize();
    FitPage(QRect(QPoint(0, 0), paper));
    output_.translate(-job.PhysicalOffset());
    // The page is fitted before it is started; only then are the objects drawn onto the job's
    // painter.
    if (!job.NextPage()) return false;
    DrawObjects(job.Painter());
    return job.EndDocument();
}
