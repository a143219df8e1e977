// The caption tags create this folder's owner-drawn classes.
#include <gtest/gtest.h>

#include <QWidget>

#include "app/control_tables.h"
#include "controls/bitmap_combo.h"
#include "controls/button_ctrl.h"
#include "controls/caption_registry.h"
#include "controls/check_box.h"
#include "controls/owner_html_text_ctrl.h"
#include "controls/palette.h"
#include "controls/tab_ctrl.h"
#include "controls/text_wnd.h"

namespace {

// Fills a CaptionControl the way a dialog template would, lets ClassifyCaption read the tags in
// the caption, and returns whatever widget CreateCaptionControl makes; each check below casts it
// to the class it expects, and a failed cast gives nullptr.
QWidget* Make(QWidget* parent, DlgKind kind, const char* caption, int id = 1040, unsigned style = 0) {
    CaptionControl c;
    c.parent = parent;
    c.id = id;
    c.kind = kind;
    c.style = style;
    c.colours = DialogPaletteColours();
    ClassifyCaption(c, QString::fromUtf8(caption));
    return CreateCaptionControl(c);
}

}  // namespace

TEST(WidgetOwnerRegistry, TagsBecomeTheOwnerDrawnClasses) {
    // Palette, control tables and command icons are reset and refilled first, because the icon
    // lookup for the push button further down needs the startup icons in place.
    ResetPalette();
    ResetControlTables();
    FillStartupCommandIcons();

    QWidget dialog;

    // Five names separated by '|' after the tag give five tabs.
    auto* tabs = qobject_cast<CMyTabCtrl*>(Make(&dialog, DlgKind::PushButton, "<tab>Alle Filme|Genre|Medium|Besitzer|FSK"));
    ASSERT_NE(tabs, nullptr);
    tabs->resize(400, 30);
    EXPECT_EQ(tabs->TabRects().size(), 5);

    // The tag is stripped from the shown text and selects the link style.
    auto* link = qobject_cast<CNewButtonCtrl2*>(Make(&dialog, DlgKind::PushButton, "<u>Cover drucken"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), "Cover drucken");
    EXPECT_EQ(link->ButtonStyle(), CNewButtonCtrl2::Style::Link);

    // A push button whose id has a command icon shows it ("Neu": icon 63).
    auto* neu = qobject_cast<CNewButtonCtrl2*>(Make(&dialog, DlgKind::DefPushButton, "Neu", 32778));
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->IconIndex(), 63);
    EXPECT_TRUE(neu->isDefault());
    // Id 1 has no command icon, so the index stays at -1.
    auto* plain = qobject_cast<CNewButtonCtrl2*>(Make(&dialog, DlgKind::PushButton, "OK", 1));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->IconIndex(), -1);

    // The <line> tag at the end of the heading yields one rule row.
    auto* head = qobject_cast<CHtmlTextCtrl*>(Make(&dialog, DlgKind::PushButton, "<htext><big><b>Farbauswahl<line>"));
    ASSERT_NE(head, nullptr);
    head->resize(300, 40);
    EXPECT_EQ(head->RuleRows().size(), 1);

    auto* blue = qobject_cast<CTextWnd*>(Make(&dialog, DlgKind::PushButton, "<bluewnd>dvd1.jpg"));
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->Background(), QColor(192, 220, 255));
    EXPECT_EQ(blue->text(), "dvd1.jpg");
    // Texts set later go through the "text" property and reach the class's own setter.
    blue->setProperty("text", "dvd2.jpg");
    EXPECT_EQ(blue->text(), "dvd2.jpg");
    // A text set through the property is parsed again: "<b>Neu" becomes a single bold piece.
    head->setProperty("text", "<b>Neu");
    EXPECT_EQ(head->Pieces().size(), 1);
    EXPECT_TRUE(head->Pieces()[0].bold);

    EXPECT_NE(qobject_cast<CNewCheckBox*>(Make(&dialog, DlgKind::CheckBox, "Verliehen")), nullptr);
    // An owner-drawn drop-down list combo becomes the symbol combo, and an owner-drawn list box
    // becomes the bitmap list.
    auto* combo = qobject_cast<CBitmapCombo*>(
        Make(&dialog, DlgKind::ComboBox, "", 1040, dlgstyle::OwnerDraw | dlgstyle::DropDownList));
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->HasSymbols());
    EXPECT_NE(qobject_cast<CBitmapList*>(Make(&dialog, DlgKind::ListBox, "", 1041, dlgstyle::OwnerDraw)), nullptr);
}
