// The markup control: tokens, tags, wrapping, links and scrolling, checked on the
// words the layout placed and on the pixels of its page image.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QFontMetrics>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "controls/dialog_bitmaps.h"
#include "controls/fonts.h"
#include "controls/html_ctrl.h"
#include "tests/support/recording_port.h"

namespace {

constexpr int kLeft = 3;  // left margin
constexpr int kTop = 2;   // top margin

struct Laid {
    std::unique_ptr<CNewHtmlCtrl> ctrl;
    const std::vector<CNewHtmlCtrl::PlacedWord>& words() const { return ctrl->PlacedWords(); }
};

Laid Lay(const QString& text, int width = 300, int height = 200) {
    Laid l{std::make_unique<CNewHtmlCtrl>()};
    l.ctrl->resize(width, height);
    l.ctrl->setText(text);
    l.ctrl->EnsureLayout();
    return l;
}

int FontHeight(bool bold = false) { return QFontMetrics(ProgramFont(QStringLiteral("MS Shell Dlg"), 8, bold)).height(); }
int BaseLine() { return FontHeight() + FontHeight() / 4; }
int Advance(const QString& s, bool bold = false) {
    return QFontMetrics(ProgramFont(QStringLiteral("MS Shell Dlg"), 8, bold)).horizontalAdvance(s);
}

std::vector<QString> Texts(const Laid& l) {
    std::vector<QString> out;
    for (const auto& w : l.words()) out.push_back(w.text);
    return out;
}

// Pixels of a colour (within a tolerance, for antialiased text) inside a page rectangle.
int CountPixels(const QImage& img, const QRect& r, const std::function<bool(QColor)>& match) {
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
            n += match(img.pixelColor(x, y));
    return n;
}
bool Bluish(QColor c) { return c.blue() > 150 && c.red() < 120 && c.green() < 120; }
bool Darkish(QColor c) { return c.red() < 120 && c.green() < 120 && c.blue() < 120; }

}  // namespace

TEST(HtmlMarkup, MessageTitleBoldThenSentenceFromTheLeftMargin) {
    auto l = Lay("<strong>Mindestens 4 Zeichen</strong><br>Der Name muss mindestens 4 Zeichen enthalten.", 400);
    const auto& w = l.words();
    ASSERT_GE(w.size(), 9u);
    // Title: three bold words on the first line, measured in the bold font.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(w[i].bold) << i;
        EXPECT_EQ(w[i].box.y(), kTop);
    }
    EXPECT_EQ(w[0].box.x(), kLeft);
    EXPECT_EQ(w[1].box.x(), kLeft + Advance("Mindestens ", true));
    // Sentence: normal font, next line (its height taken from the bold run), at the margin.
    const int boldLine = FontHeight(true) + FontHeight(true) / 4;
    EXPECT_EQ(w[3].text, "Der ");
    EXPECT_FALSE(w[3].bold);
    EXPECT_EQ(w[3].box.x(), kLeft);
    EXPECT_EQ(w[3].box.y(), kTop + std::max(BaseLine(), boldLine));
    // The bold title really is drawn heavier than the same words in the normal font.
    const QImage& page = l.ctrl->PageImage();
    const int titleInk = CountPixels(page, QRect(kLeft, kTop, 200, FontHeight()), Darkish);
    auto plain = Lay("Mindestens 4 Zeichen", 400);
    const int plainInk = CountPixels(plain.ctrl->PageImage(), QRect(kLeft, kTop, 200, FontHeight()), Darkish);
    EXPECT_GT(titleInk, plainInk);
}

TEST(HtmlMarkup, TabIndentHoldsForWrappedLinesAndEndsAfterBreak) {
    QPixmap symbols(128, 32);
    symbols.fill(QColor(0, 0, 200));
    auto l = std::make_unique<CNewHtmlCtrl>();
    l->resize(200, 300);
    l->SetImages(symbols, 32);
    l->setText("<img1><tab40>eins zwei drei vier fuenf sechs sieben acht neun zehn<br>danach");
    l->EnsureLayout();
    const auto& w = l->PlacedWords();
    ASSERT_GE(w.size(), 11u);
    EXPECT_EQ(w[0].box.topLeft(), QPoint(kLeft + 40, kTop));
    int wrapped = 0;
    for (size_t i = 1; i + 1 < w.size(); ++i) {
        if (w[i].box.y() != w[i - 1].box.y()) {
            ++wrapped;
            EXPECT_EQ(w[i].box.x(), kLeft + 40) << w[i].text.toStdString();
        }
    }
    EXPECT_GE(wrapped, 1);
    EXPECT_EQ(w.back().text, "danach");
    EXPECT_EQ(w.back().box.x(), kLeft);
    // The image itself stands at the left edge: image 1 of the strip drawn at (3, 2).
    EXPECT_EQ(l->PageImage().pixelColor(kLeft + 5, kTop + 5), QColor(0, 0, 200));
    EXPECT_EQ(l->PageImage().pixelColor(kLeft + 36, kTop + 5), QColor(255, 255, 255));
}

TEST(HtmlMarkup, BrokenAndUnknownTags) {
    struct Case {
        const char* text;
        std::vector<QString> words;
    } cases[] = {
        {"a < b c> d", {"a ", " ", "d"}},          // a lone "<" swallows up to the next ">"
        {"a <b and more", {"a ", "[Syntax Error]"}},  // no ">" after it: the rest is replaced
        {"x<tab0>y<table>z<tab>w", {"x", "y", "z", "w"}},  // unknown tags leave no trace
        {"  vorn", {"  ", "vorn"}},                // leading blanks are a token of their own
    };
    for (const Case& c : cases) {
        auto l = Lay(c.text);
        EXPECT_EQ(Texts(l), c.words) << c.text;
    }
    // Unknown tags do not move the words: "x", "y", "z" stand side by side.
    auto l = Lay("x<tab0>y<table>z");
    EXPECT_EQ(l.words()[1].box.x(), kLeft + Advance("x"));
    EXPECT_EQ(l.words()[2].box.x(), kLeft + Advance("x") + Advance("y"));
}

TEST(HtmlMarkup, TagsIgnoreCaseAndNumberedForms) {
    auto lower = Lay("eins<br><strong>zwei</strong><tab60>drei");
    auto upper = Lay("eins<BR><STRONG>zwei</Strong><TAB60>drei");
    ASSERT_EQ(lower.words().size(), 3u);
    ASSERT_EQ(upper.words().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(upper.words()[i].box, lower.words()[i].box) << i;
        EXPECT_EQ(upper.words()[i].bold, lower.words()[i].bold) << i;
    }
    EXPECT_EQ(lower.words()[2].box.x(), kLeft + 60);
    // "<newline30>": a new line 30 pixels further down; "<rtab100>": right end at margin + 100.
    auto nl = Lay("a<newline30>b <rtab100>42");
    ASSERT_EQ(nl.words().size(), 3u);
    EXPECT_EQ(nl.words()[1].box.topLeft(), QPoint(kLeft, kTop + 30));
    EXPECT_EQ(nl.words()[2].box.x() + nl.words()[2].box.width(), kLeft + 100);
}

TEST(HtmlMarkup, LongWordKeepsItsOwnLineAndIsCut) {
    const QString longWord(60, QLatin1Char('W'));
    auto l = Lay("a " + longWord + " b", 150);
    ASSERT_EQ(l.words().size(), 3u);
    EXPECT_EQ(l.words()[1].box.topLeft(), QPoint(kLeft, kTop + BaseLine()));
    EXPECT_GT(l.words()[1].box.width(), 150);
    EXPECT_EQ(l.words()[2].box.topLeft(), QPoint(kLeft, kTop + 2 * BaseLine()));
    // Nothing is drawn into the right margin.
    const QImage& page = l.ctrl->PageImage();
    EXPECT_EQ(CountPixels(page, QRect(147, kTop + BaseLine(), 3, FontHeight()), Darkish), 0);
    EXPECT_GT(CountPixels(page, QRect(100, kTop + BaseLine(), 40, FontHeight()), Darkish), 0);
}

TEST(HtmlMarkup, LinksUpToTenThenPlain) {
    QString text = "mailto:max@example.de ";
    for (int i = 1; i <= 10; ++i) text += QStringLiteral("http://k.de/%1 ").arg(i);
    auto l = Lay(text, 2000, 60);
    const auto& w = l.words();
    ASSERT_EQ(w.size(), 11u);
    EXPECT_EQ(w[0].text, "max@example.de ");
    EXPECT_EQ(l.ctrl->LinkAt(0).kind, CNewHtmlCtrl::MailLink);
    EXPECT_EQ(l.ctrl->LinkAt(0).text, "max@example.de ");
    // The mailto: prefix still counts in the width.
    EXPECT_EQ(w[0].box.width(), Advance("mailto:max@example.de "));
    for (int i = 1; i < 10; ++i) EXPECT_EQ(l.ctrl->LinkAt(i).kind, CNewHtmlCtrl::WebLink) << i;
    EXPECT_EQ(l.ctrl->LinkAt(10).kind, CNewHtmlCtrl::NoLink);
    EXPECT_TRUE(w[9].link);
    EXPECT_FALSE(w[10].link);
    const QImage& page = l.ctrl->PageImage();
    EXPECT_GT(CountPixels(page, w[9].box, Bluish), 0);
    EXPECT_EQ(CountPixels(page, w[10].box, Bluish), 0);
    EXPECT_GT(CountPixels(page, w[10].box, Darkish), 0);
    // Links are underlined: ink on the row just under the text body.
    EXPECT_GT(CountPixels(page, QRect(w[1].box.x(), w[1].box.y() + FontHeight() - 3, w[1].box.width(), 3), Bluish), 5);
}

TEST(HtmlMarkup, ClicksOpenWebAndMailLinksThroughThePort) {
    RecordingPort port;
    auto l = Lay("Seite www.example.de und mailto:info@example.de hier", 600, 40);
    QSignalSpy clicks(l.ctrl.get(), &QAbstractButton::clicked);
    QTest::mouseClick(l.ctrl.get(), Qt::LeftButton, {}, l.ctrl->LinkAt(0).rect.center());
    QTest::mouseClick(l.ctrl.get(), Qt::LeftButton, {}, l.ctrl->LinkAt(1).rect.center());
    ASSERT_EQ(port.opened.size(), 1u);
    EXPECT_EQ(port.opened[0], "www.example.de");
    ASSERT_EQ(port.mails.size(), 1u);
    EXPECT_EQ(port.mails[0], "info@example.de");
    EXPECT_EQ(clicks.count(), 0);  // a press on a link is not a click of the control
    // The hand cursor shows over a link only.
    l.ctrl->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l.ctrl.get()));
    QTest::mouseMove(l.ctrl.get(), l.ctrl->LinkAt(0).rect.center());
    EXPECT_EQ(l.ctrl->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(l.ctrl.get(), QPoint(5, 30));
    EXPECT_EQ(l.ctrl->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(l.ctrl.get(), Qt::LeftButton, {}, QPoint(5, 30));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(HtmlMarkup, ButtonRegionIsReportedAsClickedButton) {
    auto l = Lay("vor <button>Weiter</button> nach", 300, 40);
    const auto& region = l.ctrl->LinkAt(0);
    EXPECT_EQ(region.kind, CNewHtmlCtrl::ButtonRegion);
    EXPECT_EQ(region.rect.left(), kLeft + Advance("vor "));
    EXPECT_EQ(region.rect.width(), Advance("Weiter"));
    QSignalSpy clicks(l.ctrl.get(), &QAbstractButton::clicked);
    QTest::mouseClick(l.ctrl.get(), Qt::LeftButton, {}, region.rect.center());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(l.ctrl->ClickedButton(), 0);
}

TEST(HtmlMarkup, TallTextScrollsByPixelAndBaseLine) {
    auto l = std::make_unique<CNewHtmlCtrl>();
    l->EnableScrollBar(true);
    l->resize(200, 40);
    l->setText("eins<br>zwei<br>drei<br>vier<br>fuenf<br>sechs");
    l->EnsureLayout();
    QScrollBar* bar = l->VerticalScrollBar();
    ASSERT_TRUE(bar->isVisibleTo(l.get()));
    EXPECT_EQ(l->LineStep(), BaseLine());
    EXPECT_EQ(l->MaximumScroll(), kTop + 6 * BaseLine() - 40);
    EXPECT_EQ(l->ClientRect().width(), 200 - bar->width());
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(l->ScrollPosition(), 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(l->ScrollPosition(), 1 + BaseLine());
    l->ScrollTo(10000);
    EXPECT_EQ(l->ScrollPosition(), l->MaximumScroll());
    // The painted control shows the page from the scroll position on.
    const QImage shown = l->grab(l->ClientRect()).toImage();
    EXPECT_EQ(shown.pixelColor(20, 20), l->PageImage().pixelColor(20, 20 + l->ScrollPosition()));
    // A new text starts at the top again; a short one hides the bar.
    l->setText("kurz");
    l->EnsureLayout();
    EXPECT_EQ(l->ScrollPosition(), 0);
    EXPECT_FALSE(bar->isVisibleTo(l.get()));
}

TEST(HtmlMarkup, ContentHeightAndRules) {
    auto l = std::make_unique<CNewHtmlCtrl>();
    l->resize(200, 100);
    l->setText("eins");
    EXPECT_EQ(l->GetContentHeight(), kTop + BaseLine());
    l->setText("<h1>Titel</h1><br>text");
    EXPECT_EQ(l->GetContentHeight(),
              kTop + std::max(BaseLine(), QFontMetrics(ProgramFont("MS Shell Dlg", 16)).height()) + BaseLine());
    // "<hr>" after a word breaks the line and draws across the page at half a base line.
    l->setText("a<hr>b");
    l->EnsureLayout();
    const int ruleY = kTop + BaseLine() + BaseLine() / 2;
    EXPECT_EQ(l->PageImage().pixelColor(100, ruleY), QColor(0, 0, 0));
    EXPECT_EQ(l->PlacedWords()[1].box.y(), kTop + 2 * BaseLine());
    // "<red>" colours the words until "</red>"; "<yellowline>" paints a band behind the line.
    l->setText("<yellowline><red>rot</red> schwarz");
    l->EnsureLayout();
    EXPECT_EQ(l->PlacedWords()[0].colour, QColor(224, 0, 0));
    EXPECT_EQ(l->PlacedWords()[1].colour, QColor(0, 0, 0));
    EXPECT_EQ(l->PageImage().pixelColor(150, kTop + 3), QColor(255, 255, 192));
}

TEST(HtmlMarkup, BitmapsAndHeaderBitmapKeepThePosition) {
    SetBitmapResolver([](int id) {
        QPixmap p(10, 10);
        p.fill(id == 5 ? QColor(0, 160, 0) : QColor(0, 0, 0));
        return id == 5 ? p : QPixmap();
    });
    auto l = std::make_unique<CNewHtmlCtrl>();
    l->resize(200, 60);
    QPixmap header(30, 8);
    header.fill(QColor(200, 0, 200));
    l->SetHeaderBitmap(header);
    l->setText("<bmp5>a<bmp7><bmp-1><img-1>b<br><hbmp>c");
    l->EnsureLayout();
    SetBitmapResolver(nullptr);
    const auto& w = l->PlacedWords();
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].box.x(), kLeft);                   // "<bmpx>" leaves x where it was
    EXPECT_EQ(w[1].box.x(), kLeft + Advance("a"));   // missing and negative pictures: no trace
    EXPECT_EQ(w[2].box.topLeft(), QPoint(kLeft, kTop + BaseLine()));
    const QImage& page = l->PageImage();
    EXPECT_EQ(page.pixelColor(kLeft + 9, kTop), QColor(0, 160, 0));  // above the glyph of "a"
    EXPECT_EQ(page.pixelColor(kLeft + 25, kTop + BaseLine() + 6), QColor(200, 0, 200));
}
