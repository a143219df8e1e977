/*
 * Builds and runs the modal message box on top of CNewDialog. The constructor only stores the text
 * and style. The first show runs OnInitDialog, which turns the style's low four bits into button
 * results, then shows and centres the buttons. It also picks the symbol and default button from
 * higher bits, gives the markup control the symbol strip and composed text, and grows the dialog
 * to fit. A click ends the dialog with that button's stored result, which ShowMessageBox returns
 * from exec().
 */
#include "framework/message_box.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include "app/ui_port.h"
#include "controls/dialog_bitmaps.h"
#include "controls/html_ctrl.h"
#include "controls/palette.h"
#include "controls/text_1252.h"

namespace {
// The buttons "Ja" and "Nein" (string table).
constexpr int kYesText = 29029, kNoText = 29030;

// Bitmap resource of the stored symbol strip; MessageBoxSymbols uses it only when it is at least
// 128 x 32 pixels.
constexpr int kSymbolBitmap = 113;
constexpr int kButtonGap = 8;
constexpr int kMaxGrowth = 300;

// Stand-in artwork: the four symbols drawn on the mask colour.
QPixmap DrawnSymbols() {
    // Four 32-pixel cells in a row, in the order of the Symbol values: information at x 0,
    // question at 32, stop at 64, warning at 96. The transparent fill leaves everything outside
    // the shapes see-through.
    QImage img(128, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    // Speech bubble: an ellipse plus a tail triangle, merged by the winding fill and simplified()
    // into one outline, so the stroke does not cross the ellipse inside the tail.
    auto bubble = [&](int x0, const QString& mark) {
        QPainterPath path;
        path.addEllipse(QRectF(x0 + 2, 2, 28, 24));
        QPolygonF tail;
        tail << QPointF(x0 + 8, 22) << QPointF(x0 + 6, 31) << QPointF(x0 + 15, 25);
        path.addPolygon(tail);
        path.setFillRule(Qt::WindingFill);
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::white);
        p.drawPath(path.simplified());
        p.setPen(QColor(0, 60, 200));
        p.drawText(QRect(x0 + 2, 2, 28, 24), Qt::AlignCenter, mark);
    };
    bubble(0, QStringLiteral("i"));
    bubble(32, QStringLiteral("?"));
    // Stop: a red disc with a white cross.
    p.setPen(QPen(QColor(128, 0, 0), 1));
    p.setBrush(QColor(220, 0, 0));
    p.drawEllipse(QRectF(64 + 1, 1, 30, 30));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(64 + 10, 10), QPointF(64 + 22, 22));
    p.drawLine(QPointF(64 + 22, 10), QPointF(64 + 10, 22));
    // Warning: a yellow triangle with a black "!".
    QPolygonF triangle;
    triangle << QPointF(96 + 16, 1) << QPointF(96 + 31, 30) << QPointF(96 + 1, 30);
    p.setPen(QPen(QColor(120, 90, 0), 1));
    p.setBrush(QColor(255, 210, 0));
    p.drawPolygon(triangle);
    p.setPen(Qt::black);
    p.drawText(QRect(96, 6, 32, 24), Qt::AlignCenter, QStringLiteral("!"));
    p.end();
    return QPixmap::fromImage(img);
}

}  // namespace

QPixmap MessageBoxSymbols() {
    QPixmap stored = WithMaskColour(LoadBitmapResource(kSymbolBitmap));
    // Artwork too small to hold all four cells is not used.
    if (stored.width() >= 128 && stored.height() >= 32) return stored;
    // Drawn once, on the first call that needs it, and reused after that.
    static const QPixmap drawn = DrawnSymbols();
    return drawn;
}

CMyMessageBoxDlg::CMyMessageBoxDlg(const QString& text, unsigned style, QWidget* parent)
    : CNewDialog(MessageBoxDlg::kTemplate, parent), text_(text), style_(style) {
    setModal(true);
}

CNewHtmlCtrl* CMyMessageBoxDlg::Markup() const { return Item<CNewHtmlCtrl>(MessageBoxDlg::Markup); }

int CMyMessageBoxDlg::SymbolFor(unsigned style) {
    // Only the bits in 0xF0 choose the symbol, tested in this order: exactly 0x30 is Warning, then
    // 0x20, 0x40 and 0x10. Example: style 0x24 gives 0x20 and Question; 0x50 has 0x40 and gives
    // Information; 0 falls through to Warning.
    const unsigned icon = style & 0xF0;
    if (icon == 0x30) return Warning;
    if (icon & 0x20) return Question;
    if (icon & 0x40) return Information;
    if (icon & 0x10) return Stop;
    return Warning;
}

int CMyMessageBoxDlg::DefaultIndexFor(unsigned style) {
    // Bit 0x100 is tested before 0x200, so a style with both makes the second button the default.
    if (style & 0x100) return 1;
    if (style & 0x200) return 2;
    return 0;
}

QString CMyMessageBoxDlg::ComposeText(const QString& text, int symbol) {
    // The symbol number becomes the image number in the markup, and each line after a break starts
    // with the same tab as the first. Example: "A<br>B" with symbol 1 gives
    // "<img1><tab40>A<br><tab40>B".
    QString composed = QStringLiteral("<img%1><tab40>%2").arg(symbol).arg(text);
    composed.replace(QLatin1String("<br>"), QLatin1String("<br><tab40>"));
    return composed;
}

void CMyMessageBoxDlg::OnInitDialog() {
    // The base creates the template's controls; the buttons and the markup control exist only from
    // here on.
    CNewDialog::OnInitDialog();

    // In the low four bits, bit 1 adds Cancel, and bit 4 or bits 1 and 2 together give Yes and No.
    // Examples: 0 or 2 give OK alone, 1 gives OK and Cancel, 3 gives Yes, No and Cancel, 4 gives
    // Yes and No.
    const unsigned set = style_ & 0xF;
    const bool cancel = (set & 1) != 0;
    const bool yesNo = (set & 4) || ((set & 1) && (set & 2));
    if (yesNo) {
        results_[0] = IDYES;
        results_[1] = IDNO;
        SetDlgItemText(MessageBoxDlg::FirstButton, TableText(kYesText));
        SetDlgItemText(MessageBoxDlg::SecondButton, TableText(kNoText));
        if (cancel) results_[2] = IDCANCEL;
    } else {
        results_[0] = IDOK;
        if (cancel) results_[1] = IDCANCEL;
    }
    // A button whose result stayed 0 is hidden, so it cannot be clicked into done(0).
    if (QWidget* b = GetDlgItem(MessageBoxDlg::SecondButton)) b->setVisible(results_[1] != 0);
    if (QWidget* b = GetDlgItem(MessageBoxDlg::ThirdButton)) b->setVisible(results_[2] != 0);
    // Runs after the results are set, since it centres by the number of nonzero results.
    ArrangeButtons();

    const int ids[3] = {MessageBoxDlg::FirstButton, MessageBoxDlg::SecondButton, MessageBoxDlg::ThirdButton};
    // Example: style 0x201 asks for the third button, but set 1 shows only OK and Cancel, so
    // results_[2] is 0 and OK becomes the default.
    int defaultIndex = DefaultIndexFor(style_);
    // A default that names a button which is not shown falls back to the first.
    if (results_[defaultIndex] == 0) defaultIndex = 0;
    const int symbol = SymbolFor(style_);

    if (CNewHtmlCtrl* markup = Markup()) {
        markup->SetImages(MessageBoxSymbols(), 32);
        markup->setText(ComposeText(text_, symbol));
    }
    // Measures the markup's content, so it must follow setText.
    FitToText();

    SetDefaultButton(ids[defaultIndex]);
    if (QWidget* b = GetDlgItem(ids[defaultIndex])) b->setFocus(Qt::OtherFocusReason);
}

void CMyMessageBoxDlg::ArrangeButtons() {
    QWidget* buttons[3] = {GetDlgItem(MessageBoxDlg::FirstButton), GetDlgItem(MessageBoxDlg::SecondButton), GetDlgItem(MessageBoxDlg::ThirdButton)};
    // All three buttons are needed, hidden ones included, because every one is moved.
    if (!buttons[0] || !buttons[1] || !buttons[2]) return;
    int n = 0;
    for (int r : results_) n += r != 0;
    const int w = width();
    const int b = buttons[0]->width();
    const int top = buttons[0]->y();
    // The shown buttons form a centred row, each taken as wide as the first. Example: width 300,
    // button 75, two shown: (300 - 150 - 8) / 2 = 71, so buttons at 71 and 154, and the hidden
    // third goes to 237.
    const int first = (w - n * b - (n - 1) * kButtonGap) / 2;
    for (int i = 0; i < 3; ++i) buttons[i]->move(first + i * (b + kButtonGap), top);
}

void CMyMessageBoxDlg::FitToText() {
    CNewHtmlCtrl* markup = Markup();
    if (!markup) return;
    // Content height counts as at least 40, plus 20 pixels of margin. Example: content 100 gives
    // 120; with a client height of 80 the dialog grows by 40.
    int h = markup->GetContentHeight();
    if (h < 40) h = 40;
    h += 20;
    const int client = markup->ClientRect().height();
    if (client >= h) return;
    int growth = h - client;
    if (growth > 200) growth = kMaxGrowth;
    QRect panel = PanelRect();
    // The panel grows only when the template has one.
    if (!panel.isEmpty()) {
        panel.setHeight(panel.height() + growth);
        SetPanelRect(panel);
    }
    // Dialog, panel and markup get taller by the same amount and the buttons move down by it, so
    // their distances stay.
    resize(width(), height() + growth);
    for (int id : {MessageBoxDlg::FirstButton, MessageBoxDlg::SecondButton, MessageBoxDlg::ThirdButton})
        if (QWidget* b = GetDlgItem(id)) b->move(b->x(), b->y() + growth);
    markup->resize(markup->width(), markup->height() + growth);
}

void CMyMessageBoxDlg::OnCommand(int id, int notification) {
    // Only clicks count, and nothing is passed to the base, so neither its OK/Cancel handling nor
    // its command signal is reached.
    if (notification != BN_CLICKED) return;
    if (id == MessageBoxDlg::FirstButton)
        done(results_[0]);
    else if (id == MessageBoxDlg::SecondButton)
        done(results_[1]);
    else if (id == MessageBoxDlg::ThirdButton)
        done(results_[2]);
}

int ShowMessageBox(const QString& text, unsigned style, QWidget* parent) {
    // exec() shows the box, which runs OnInitDialog first through the base's setVisible. Escape
    // and the close box end it through the base's reject with IDCANCEL, even when no Cancel button
    // is shown.
    CMyMessageBoxDlg box(text, style, parent);
    return box.exec();
}
