// The message box: buttons, symbol and default by style, results, Escape, and the
// growth to fit its text. The modal dialog is driven from a timer.
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "app/ui_port.h"
#include "controls/html_ctrl.h"
#include "framework/message_box.h"

namespace {

// Maps a button's position, left to right, to its control id; Button and the default checks index
// through it.
constexpr int kIds[3] = {MessageBoxDlg::FirstButton, MessageBoxDlg::SecondButton, MessageBoxDlg::ThirdButton};

// Runs the box modally; `act` runs once it is shown and must end it.
int RunBox(const QString& text, unsigned style, const std::function<void(CMyMessageBoxDlg&)>& act) {
    // The box runs modally in exec. The zero timer, parented to the box, fires only after the loop
    // has started.
    CMyMessageBoxDlg box(text, style);
    bool acted = false;
    QTimer::singleShot(0, &box, [&] {
        acted = true;
        act(box);
    });
    const int result = box.exec();
    // Catches a box that returned from exec before the action ever ran.
    EXPECT_TRUE(acted);
    return result;
}

QAbstractButton* Button(CMyMessageBoxDlg& box, int index) { return box.Item<QAbstractButton>(kIds[index]); }

}  // namespace

// As the cases show, the low bits choose the button set, 0x10 to 0x40 choose the symbol (with
// Warning when none is given), and 0x100 makes the second button the default. Style 0x2 falls back
// to a single OK button.
TEST(MessageBoxStyles, ButtonsSymbolsDefaultsAndResults) {
    struct Case {
        unsigned style;
        std::vector<QString> captions;  // shown buttons, left to right
        std::vector<int> results;
        int defaultIndex;
        int symbol;
    } cases[] = {
        {0x0, {"OK"}, {IDOK}, 0, CMyMessageBoxDlg::Warning},
        {0x40, {"OK"}, {IDOK}, 0, CMyMessageBoxDlg::Information},
        {0x30, {"OK"}, {IDOK}, 0, CMyMessageBoxDlg::Warning},
        {0x10, {"OK"}, {IDOK}, 0, CMyMessageBoxDlg::Stop},
        {0x121, {"OK", "&Abbrechen"}, {IDOK, IDCANCEL}, 1, CMyMessageBoxDlg::Question},
        {0x101, {"OK", "&Abbrechen"}, {IDOK, IDCANCEL}, 1, CMyMessageBoxDlg::Warning},
        {0x23, {"Ja", "Nein", "Abbrechen"}, {IDYES, IDNO, IDCANCEL}, 0, CMyMessageBoxDlg::Question},
        {0x4, {"Ja", "Nein"}, {IDYES, IDNO}, 0, CMyMessageBoxDlg::Warning},
        {0x5, {"Ja", "Nein", "Abbrechen"}, {IDYES, IDNO, IDCANCEL}, 0, CMyMessageBoxDlg::Warning},
        {0x2, {"OK"}, {IDOK}, 0, CMyMessageBoxDlg::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Each button is pressed in its own fresh run of the box, so every result of a style is
        // checked.
        for (size_t pressed = 0; pressed < c.captions.size(); ++pressed) {
            const int result = RunBox("<strong>Titel</strong><br>Text", c.style, [&](CMyMessageBoxDlg& box) {
                const int n = int(c.captions.size());
                const int b = Button(box, 0)->width();
                // The buttons share one width and are separated by 8 pixels, and the row is
                // centred. For example, with a box 300 wide and three buttons 80 wide, the first
                // starts at (300 - 240 - 16) / 2 = 22.
                const int first = (box.width() - n * b - (n - 1) * 8) / 2;
                for (int i = 0; i < 3; ++i) {
                    QAbstractButton* button = Button(box, i);
                    EXPECT_EQ(button->isVisible(), i < n) << i;
                    if (i >= n) continue;
                    EXPECT_EQ(button->text(), c.captions[i]);
                    EXPECT_EQ(button->x(), first + i * (b + 8)) << i;
                    EXPECT_EQ(button->y(), Button(box, 0)->y());
                }
                EXPECT_EQ(box.DefaultButton(), kIds[c.defaultIndex]);
                EXPECT_EQ(box.focusWidget(), Button(box, c.defaultIndex));
                // The markup begins with the symbol's image tag followed by a 40-pixel tab, so the
                // text stands beside the symbol.
                EXPECT_TRUE(box.Markup()->text().startsWith(QStringLiteral("<img%1><tab40>").arg(c.symbol)));
                QTest::mouseClick(Button(box, int(pressed)), Qt::LeftButton);
            });
            EXPECT_EQ(result, c.results[pressed]) << "button " << pressed;
        }
    }
}

TEST(MessageBoxStyles, SingleOkButtonIsCentred) {
    RunBox("Hinweis", 0, [](CMyMessageBoxDlg& box) {
        QAbstractButton* ok = Button(box, 0);
        EXPECT_EQ(ok->x(), (box.width() - ok->width()) / 2);
        // The warning triangle (yellow) stands at the markup's top left, beside the text.
        CNewHtmlCtrl* markup = box.Markup();
        markup->EnsureLayout();
        const QImage& page = markup->PageImage();
        int yellow = 0;
        // Counts strongly yellow pixels in the 32 x 32 square starting at (3, 2) of the rendered
        // page; more than 50 of them means the triangle is there.
        for (int y = 2; y < 34 && y < page.height(); ++y)
            for (int x = 3; x < 35; ++x) {
                const QColor c = page.pixelColor(x, y);
                yellow += c.red() > 200 && c.green() > 150 && c.blue() < 80;
            }
        EXPECT_GT(yellow, 50);
        // The action must end the box itself; done(0) leaves exec.
        box.done(0);
    });
}

TEST(MessageBoxStyles, EscapeCloseBoxAndEnterAtOnce) {
    // Styles 0x0 and 0x4 have no Cancel button, yet Escape and closing the window still give
    // IDCANCEL.
    for (unsigned style : {0x0u, 0x4u, 0x23u}) {
        EXPECT_EQ(RunBox("Text", style, [](CMyMessageBoxDlg& box) { QTest::keyClick(&box, Qt::Key_Escape); }), IDCANCEL)
            << style;
        EXPECT_EQ(RunBox("Text", style, [](CMyMessageBoxDlg& box) { box.close(); }), IDCANCEL) << style;
    }
    // Enter presses the default button at once: "&Abbrechen" for 0x121, "Ja" for 0x23.
    auto enter = [](CMyMessageBoxDlg& box) {
        QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
        QTest::keyClick(target, Qt::Key_Return);
    };
    EXPECT_EQ(RunBox("Text", 0x121, enter), IDCANCEL);
    EXPECT_EQ(RunBox("Text", 0x23, enter), IDYES);
    // 0x200 makes the third button the default, which is Abbrechen for this set.
    EXPECT_EQ(RunBox("Text", 0x223, enter), IDCANCEL);
}

TEST(MessageBoxStyles, BreaksStartEveryLineBesideTheSymbol) {
    // ComposeText puts the image and the tab in front and repeats the tab after every break, so
    // each line starts at the same x.
    EXPECT_EQ(CMyMessageBoxDlg::ComposeText("a<br>b", 2), "<img2><tab40>a<br><tab40>b");
    RunBox("eins<br>zwei<br>drei<br>vier", 0, [](CMyMessageBoxDlg& box) {
        CNewHtmlCtrl* markup = box.Markup();
        markup->EnsureLayout();
        const auto& words = markup->PlacedWords();
        ASSERT_EQ(words.size(), 4u);
        // Each word starts at the 3-pixel left margin plus the 40-pixel tab.
        for (const auto& w : words) EXPECT_EQ(w.box.x(), 3 + 40) << w.text.toStdString();
        EXPECT_LT(words[0].box.y(), words[3].box.y());
        box.done(0);
    });
}

// The box grows by need, the needed height minus the markup's template height, but by 300 whenever
// need is over 200. For example, with a template height of 31, the case needing 279 has a need of
// 248, which is over 200, so the box grows by 300; the case needing 129 has a need of 98 and grows
// by exactly that.
TEST(MessageBoxStyles, GrowsToFitItsText) {
    // "<newlineN>x" makes the text N + 17 pixels high (top margin 2, one base line of 15):
    // the box needs N + 37 (20 added), against the markup control's template height.
    struct Case {
        QString text;
        int needed;  // the height the text asks for, 20 added
        bool scrolls;
    } cases[] = {
        {"eine Zeile", 60, false},       // at least 40 + 20 pixels
        {"<newline92>x", 129, false},    // grows by what it needs
        {"<newline242>x", 279, false},   // needs more than 200: 300
        {"<newline492>x", 529, true},    // needs more than 300: 300, and the text scrolls
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A box with empty text gives the unchanged geometry, and MapDialogRect turns the
        // template's dialog-unit rectangles into pixels.
        CMyMessageBoxDlg reference(QString(), 0);
        const QRect markupBefore = reference.MapDialogRect(QRect(15, 12, 244, 19));
        const QRect panelBefore = reference.MapDialogRect(QRect(7, 7, 260, 32));
        const QRect buttonBefore = reference.MapDialogRect(QRect(60, 42, 50, 14));
        // Keeps every case above the template height, so each one really grows.
        ASSERT_LT(markupBefore.height(), 60);
        const int need = c.needed - markupBefore.height();
        const int growth = need > 200 ? 300 : need;
        RunBox(c.text, 0, [&](CMyMessageBoxDlg& box) {
            CNewHtmlCtrl* markup = box.Markup();
            EXPECT_EQ(markup->height(), markupBefore.height() + growth);
            EXPECT_EQ(box.height(), reference.height() + growth);
            EXPECT_EQ(box.PanelRect().bottom(), panelBefore.bottom() + growth);
            EXPECT_EQ(Button(box, 0)->y(), buttonBefore.y() + growth);
            markup->EnsureLayout();
            // Only the last case needs more than the capped height, so only there does a scroll
            // range and a visible scroll bar appear.
            EXPECT_EQ(markup->MaximumScroll() > 0, c.scrolls);
            EXPECT_EQ(markup->VerticalScrollBar()->isVisible(), c.scrolls);
            box.done(0);
        });
    }
}

TEST(MessageBoxStyles, YesNoCaptionsComeFromTheStringTable) {
    RunBox("Frage", MB_YESNO, [](CMyMessageBoxDlg& box) {
        EXPECT_EQ(Button(box, 0)->text(), "Ja");
        EXPECT_EQ(Button(box, 1)->text(), "Nein");
        QTest::mouseClick(Button(box, 1), Qt::LeftButton);
    });
}

// 0x123 gives Ja, Nein and Abbrechen with the question symbol and the second button as default.
// Return on the focused Nein therefore ends the box with IDNO.
TEST(MessageBoxStyles, WorksWithTheOwnerDrawnButtons) {
    const int result = RunBox("Frage", 0x123, [](CMyMessageBoxDlg& box) {
        for (int i = 0; i < 3; ++i)
            EXPECT_STREQ(Button(box, i)->metaObject()->className(), "CNewButtonCtrl2") << i;
        EXPECT_EQ(Button(box, 1)->text(), "Nein");
        EXPECT_EQ(box.focusWidget(), Button(box, 1));
        QTest::keyClick(box.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDNO);
}
