// Caption tags: which class each dialog control becomes, plugged-in classes, and the
// caption painter's prefixes as they show on screen.
#include <gtest/gtest.h>

#include <QLabel>
#include <cstdlib>

#include "controls/caption_controls.h"
#include "controls/caption_painter.h"
#include "controls/caption_registry.h"
#include "controls/html_ctrl.h"
#include "framework/new_dialog.h"
#include "controls/tab_ctrl.h"
#include "controls/palette.h"

namespace {

// One row of the tag table: the control's kind, style and caption go into ClassifyCaption, and
// className, tag and text are what it must leave on the control.
struct Expect {
    DlgKind kind;
    unsigned style;
    const char* caption;
    const char* className;
    const char* tag;
    const char* text;
};

// Leftmost and rightmost columns holding dark (text) pixels; -1 when none.
std::pair<int, int> InkColumns(const QImage& img, QColor background) {
    // Both start at -1, so an image with no ink at all returns {-1, -1}, which callers test with
    // EXPECT_GE(first, 0).
    int first = -1, last = -1;
    // Columns are scanned left to right, each from top to bottom; the first inked pixel marks the
    // column and the break skips the rest of that column.
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y) {
            const QColor c = img.pixelColor(x, y);
            // A pixel counts as ink when its summed channel distance from the background exceeds
            // 200. For example, white on (40, 77, 130) gives 215 + 178 + 125 = 518, while faint
            // antialiased edges near the background stay below the threshold.
            if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                    std::abs(c.blue() - background.blue()) > 200) {
                // first is set only at the leftmost inked column, while last moves on at every
                // inked column, so it ends on the rightmost.
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    return {first, last};
}

}  // namespace

// ClassifyCaption picks the control class from the kind, the style and a leading caption tag, and
// strips the tag from the text.
TEST(CaptionTags, TagTable) {
    using K = DlgKind;
    // The rows show that the tag is matched regardless of case but reported in lower case
    // ("<HTML>"), that only the class tag is removed so "<r>" or "<b>" stay in the text, and that
    // untagged controls are chosen by kind and style: OwnerDraw turns combo and list boxes into
    // the bitmap classes, IconView keeps a plain ListView, and a push button with no tag stays
    // "Button".
    const Expect cases[] = {
        {K::PushButton, 0, "<html>Text", "CNewHtmlCtrl", "<html>", "Text"},
        {K::PushButton, 0, "<HTML>gross", "CNewHtmlCtrl", "<html>", "gross"},
        {K::PushButton, 0, "<group>Navigation", "CNewGroupList", "<group>", "Navigation"},
        {K::PushButton, 0, "<text><r>Genre:", "CNewTextCtrl", "<text>", "<r>Genre:"},
        {K::PushButton, 0, "<text>", "CNewTextCtrl", "<text>", ""},
        {K::PushButton, 0, "<head><b> Cover", "CNewTextCtrl", "<head>", "<b> Cover"},
        {K::PushButton, 0, "<htext><big><b>Farbauswahl<line>", "CHtmlTextCtrl", "<htext>", "<big><b>Farbauswahl<line>"},
        {K::PushButton, 0, "<btext>unten", "CHtmlTextCtrl", "<btext>", "unten"},
        {K::PushButton, 0, "<ctext>mitte", "CHtmlTextCtrl", "<ctext>", "mitte"},
        {K::PushButton, 0, "<itext>sym", "CHtmlTextCtrl", "<itext>", "sym"},
        {K::PushButton, 0, "<lbutton>Link", "CLinkButtonCtrl", "<lbutton>", "Link"},
        {K::PushButton, 0, "<colwnd>", "CColumnWnd", "<colwnd>", ""},
        {K::PushButton, 0, "<h1>Gross", "CNewHeadlineCtrl", "<h1>", "Gross"},
        {K::PushButton, 0, "<h2>Klein", "CNewHeadlineCtrl", "<h2>", "Klein"},
        {K::PushButton, 0, "<tab>Alle Filme|Genre|Medium|Besitzer|FSK", "CMyTabCtrl", "<tab>",
         "Alle Filme|Genre|Medium|Besitzer|FSK"},
        {K::PushButton, 0, "<textwnd>", "CTextWnd", "<textwnd>", ""},
        {K::PushButton, 0, "<bluewnd>blau", "CTextWnd", "<bluewnd>", "blau"},
        {K::PushButton, 0, "<headwnd><b>Kopf", "CTextWnd", "<headwnd>", "<b>Kopf"},
        {K::PushButton, 0, "<buttonbar>A|B", "CButtonBar", "<buttonbar>", "A|B"},
        {K::PushButton, 0, "<cal>", "CMyBitmapButton", "<cal>", ""},
        {K::PushButton, 0, "<sum>", "CMyBitmapButton", "<sum>", ""},
        {K::PushButton, 0, "<line>", "CLineCtrl", "<line>", ""},
        {K::PushButton, 0, "<grayline>", "CLineCtrl", "<grayline>", ""},
        {K::PushButton, 0, "<img>Bild", "CImagelistButton", "<img>", "Bild"},
        {K::PushButton, 0, "<check>Merken", "CNewCheckBox", "<check>", "Merken"},
        {K::CheckBox, 0, "Verliehen", "CNewCheckBox", "", "Verliehen"},
        {K::PushButton, 0, "<u>Cover drucken", "CNewButtonCtrl2", "<u>", "Cover drucken"},
        {K::PushButton, 0, "<newstyle>Flach", "CNewButtonCtrl2", "<newstyle>", "Flach"},
        {K::DefPushButton, 0, "OK", "CNewButtonCtrl2", "", "OK"},
        {K::PushButton, 0, "", "Button", "", ""},
        {K::PushButton, dlgstyle::OwnerDraw, "Bild", "Button", "", "Bild"},
        {K::Text, dlgstyle::Center, "<c>Titel", "Static", "", "<c>Titel"},
        {K::Frame, 0, "", "Frame", "", ""},
        {K::ComboBox, dlgstyle::OwnerDraw, "", "CBitmapCombo", "", ""},
        {K::ComboBox, 0, "", "ComboBox", "", ""},
        {K::ListBox, dlgstyle::OwnerDraw, "", "CBitmapList", "", ""},
        {K::ListBox, 0, "", "ListBox", "", ""},
        {K::ListView, 0, "", "CNewListCtrl3", "", ""},
        {K::ListView, dlgstyle::IconView, "", "ListView", "", ""},
    };
    // Each row gets a fresh CaptionControl, so no field set by an earlier row can leak into the
    // next.
    for (const Expect& e : cases) {
        CaptionControl c;
        c.kind = e.kind;
        c.style = e.style;
        // ClassifyCaption writes className, tag and text into the control in place; kind and style
        // must be set before the call.
        ClassifyCaption(c, QString::fromUtf8(e.caption));
        // Streaming the caption makes a failure name the row it came from.
        EXPECT_EQ(c.className, e.className) << e.caption;
        EXPECT_EQ(c.tag, e.tag) << e.caption;
        EXPECT_EQ(c.text, QString::fromUtf8(e.text)) << e.caption;
    }
    // The pictureList flag changes the choice for a plain list view from CNewListCtrl3 to
    // CNewJpgListCtrl, even with an empty caption.
    CaptionControl list;
    list.kind = DlgKind::ListView;
    list.pictureList = true;
    ClassifyCaption(list, "");
    EXPECT_EQ(list.className, "CNewJpgListCtrl");
}

namespace {
// Fields are id, kind, caption, x, y, width, height and style in dialog units; the tab row's
// rectangle is what the plug-in test expects after MapDialogRect.
constexpr DlgControl kTagged[] = {
    {1000, DlgKind::Frame, "", 5, 5, 290, 190, 0},
    {1010, DlgKind::PushButton, "<html><strong>Hallo</strong>", 10, 10, 120, 30, dlgstyle::OwnerDraw},
    {1011, DlgKind::PushButton, "<head><b> Hauptdaten des Films:", 10, 45, 200, 12, 0},
    {1012, DlgKind::PushButton, "<text><r>Genre:", 10, 60, 100, 10, 0},
    {1013, DlgKind::PushButton, "<line>", 10, 75, 100, 6, 0},
    {1014, DlgKind::PushButton, "<tab>Alle Filme|Genre", 10, 85, 200, 14, 0},
    {1015, DlgKind::Text, "Genre", 10, 105, 100, 10, dlgstyle::Center},
    {1016, DlgKind::Text, "<c>Genre", 10, 120, 100, 10, 0},
    {1017, DlgKind::PushButton, "<grayline>", 10, 135, 100, 6, 0},
    {1018, DlgKind::PushButton, "<h1>Titel", 10, 145, 100, 14, 0},
};
// Template 9100: title "Tags", 300 by 200 dialog units, a modal frame and the controls above.
constexpr DlgTemplate kTaggedTemplate = {9100, "Tags", 300, 200, dlgframe::ModalFrame, kTagged};
}  // namespace

TEST(CaptionTags, DialogCreatesTheClasses) {
    // Resetting the palette makes GetColor(4) and the line colours below the defaults the
    // expectations are written for.
    ResetPalette();
    CNewDialog dlg(kTaggedTemplate);
    // The controls exist only after EnsureInitialized; Item<> and GetDlgItem look them up by id
    // from then on.
    dlg.EnsureInitialized();
    auto* html = dlg.Item<CNewHtmlCtrl>(1010);
    ASSERT_NE(html, nullptr);
    // The control receives the caption without its "<html>" tag.
    EXPECT_EQ(html->text(), "<strong>Hallo</strong>");
    // The layout is made before PageImage is read, so the page holds the rendered markup.
    html->EnsureLayout();
    EXPECT_EQ(html->PageImage().pixelColor(1, 1), GetColor(4));  // markup background = panel fill
    ASSERT_NE(dlg.Item<CNewTextCtrl>(1011), nullptr);
    ASSERT_NE(dlg.Item<CNewTextCtrl>(1012), nullptr);
    EXPECT_EQ(dlg.GetDlgItemText(1012), "<r>Genre:");
    auto* line = qobject_cast<CLineCtrl*>(dlg.GetDlgItem(1013));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->LineColour(), QColor(0, 40, 120));
    // "<line>" and "<grayline>" map to the same class and differ only in the colour they draw
    // with.
    EXPECT_EQ(qobject_cast<CLineCtrl*>(dlg.GetDlgItem(1017))->LineColour(), QColor(220, 220, 220));
    EXPECT_TRUE(qobject_cast<CNewHeadlineCtrl*>(dlg.GetDlgItem(1018))->IsLarge());
    // The tab control is checked through its captionClass property rather than by a cast.
    EXPECT_EQ(dlg.GetDlgItem(1014)->property("captionClass").toString(), "CMyTabCtrl");
    // A Text control with the Center style becomes a CCaptionStatic.
    EXPECT_NE(qobject_cast<CCaptionStatic*>(dlg.GetDlgItem(1015)), nullptr);

    // The line control draws across its width at half its height on the panel fill.
    const QImage lineImg = line->grab().toImage();
    EXPECT_EQ(lineImg.pixelColor(lineImg.width() / 2, lineImg.height() / 2), QColor(0, 40, 120));
    EXPECT_EQ(lineImg.pixelColor(lineImg.width() / 2, 0), GetColor(4));
}

TEST(CaptionTags, PluggedInClassReplacesTheOwnClass) {
    CaptionControl seen;
    // The factory gets the classified control and returns the widget to use. It copies what it was
    // given into seen by reference, so the test can inspect it afterwards.
    RegisterCaptionClass("CMyTabCtrl", [&](const CaptionControl& c) -> QWidget* {
        seen = c;
        // The label is parented to c.parent, which the checks below require to be the dialog
        // itself.
        auto* w = new QLabel(c.parent);
        w->setObjectName("pluggedTabs");
        return w;
    });
    CNewDialog dlg(kTaggedTemplate);
    dlg.EnsureInitialized();
    // The widget is already built by this point, so unregistering here keeps the factory from
    // reaching later dialogs and tests.
    UnregisterCaptionClass("CMyTabCtrl");
    QWidget* tabs = dlg.GetDlgItem(1014);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->parentWidget(), &dlg);
    EXPECT_EQ(seen.id, 1014);
    EXPECT_EQ(seen.tag, "<tab>");
    EXPECT_EQ(seen.text, "Alle Filme|Genre");
    // The dialog's colours travel to the factory inside the CaptionControl.
    EXPECT_EQ(seen.colours.panel, dlg.Colours().panel);
    // The dialog places the plugged-in widget itself, converting the template rectangle from
    // dialog units.
    EXPECT_EQ(tabs->geometry(), dlg.MapDialogRect(QRect(10, 85, 200, 14)));
    // The dialog tags the plugged-in widget with its control id, as it does for its own classes.
    EXPECT_EQ(tabs->property("controlId").toInt(), 1014);
    // Unregistering goes back to the folder's own class.
    CNewDialog again(kTaggedTemplate);
    again.EnsureInitialized();
    EXPECT_NE(again.Item<CMyTabCtrl>(1014), nullptr);
}

TEST(CaptionTags, CaptionPainterPrefixesOnScreen) {
    ResetPalette();
    CNewDialog dlg(kTaggedTemplate);
    dlg.EnsureInitialized();
    // "<head>": white text on the heading colour.
    const QImage head = dlg.GetDlgItem(1011)->grab().toImage();
    // A pixel two in from the bottom-right corner, away from any text, shows the heading fill.
    EXPECT_EQ(head.pixelColor(head.width() - 2, head.height() - 2), QColor(40, 77, 130));
    // Ink is measured against the heading colour, so the white text is what gets found.
    auto [headFirst, headLast] = InkColumns(head, QColor(40, 77, 130));
    EXPECT_GE(headFirst, 0);
    // Left-aligned heading text starts within the first 12 columns.
    EXPECT_LT(headFirst, 12);
    // "<text><r>": right-aligned label.
    QWidget* label = dlg.GetDlgItem(1012);
    auto [first, last] = InkColumns(label->grab().toImage(), GetColor(4));
    // Right-aligned text ends within 3 px of the right edge and begins past the middle.
    EXPECT_GE(last, label->width() - 3);
    EXPECT_GT(first, label->width() / 2);
    // A centred static is drawn left-aligned; "<c>" centres it.
    auto [plainFirst, plainLast] = InkColumns(dlg.GetDlgItem(1015)->grab().toImage(), GetColor(4));
    // The Center style is ignored, so the ink starts at column 0 or 1.
    EXPECT_LE(plainFirst, 1);
    QWidget* centred = dlg.GetDlgItem(1016);
    auto [cFirst, cLast] = InkColumns(centred->grab().toImage(), GetColor(4));
    // The ink's midpoint, computed with integer division, must lie within 3 px of the widget's
    // centre.
    EXPECT_NEAR((cFirst + cLast) / 2, centred->width() / 2, 3);
}

// ParseCaptionPrefixes reads an optional "<b>" and then one alignment prefix, and returns what
// remains.
TEST(CaptionTags, PrefixParsingOrder) {
    struct Case {
        const char* caption;
        bool bold;
        Qt::Alignment align;
        const char* rest;
    } cases[] = {
        {"<b><r>%d Film(e)", true, Qt::AlignRight, "%d Film(e)"},
        {"<b><c>x", true, Qt::AlignHCenter, "x"},
        {"<r><b>x", false, Qt::AlignRight, "<b>x"},  // each prefix once, in its order
        {"<B>x", false, Qt::AlignLeft, "<B>x"},      // exact lower case only
        {"<c><r>x", false, Qt::AlignHCenter, "<r>x"},
    };
    for (const Case& c : cases) {
        // With no prefix, the result is not bold and left-aligned, and the whole caption stays in
        // text.
        const CaptionPrefixes p = ParseCaptionPrefixes(c.caption);
        EXPECT_EQ(p.bold, c.bold) << c.caption;
        EXPECT_EQ(p.horizontal, c.align) << c.caption;
        EXPECT_EQ(p.text, c.rest) << c.caption;
    }
}
