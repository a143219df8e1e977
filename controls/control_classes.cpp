/*
 * Builds the table that maps each class name of the caption tags to a creator, a function that
 * makes the widget from a CaptionControl (parent, id, kind, style bits, matched tag, remaining
 * text and dialog colours). The owner-drawn classes read the matched tag to choose colours,
 * alignment or look. The plain classes turn style bits into ordinary Qt widget settings. Every
 * creator returns a new child of c.parent.
 */
#include "controls/control_classes.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

#include "app/control_tables.h"
#include "controls/bitmap_combo.h"
#include "controls/button_ctrl.h"
#include "controls/caption_controls.h"
#include "controls/check_box.h"
#include "controls/group_list.h"
#include "controls/html_ctrl.h"
#include "controls/owner_html_text_ctrl.h"
#include "controls/palette.h"
#include "controls/tab_ctrl.h"
#include "controls/text_wnd.h"

namespace {

// Gives a plain widget the dialog's colours through its palette. Auto-fill makes it paint the
// Window colour behind itself.
void Fill(QWidget* w, QColor background, QColor text) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::ButtonText, text);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Tags arrive in lower case and are empty when none matched, so an untagged control matches no tag
// here.
bool Is(const CaptionControl& c, const char* tag) { return c.tag == QLatin1String(tag); }

// The owner-drawn and tagged classes.
void AddOwnClasses(std::map<QString, CaptionCreator>& t) {
    t[QStringLiteral("CNewHtmlCtrl")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new CNewHtmlCtrl(c.parent);
        w->EnableScrollBar(true);
        w->SetBkColor(c.colours.panel);
        w->setText(c.text);
        return w;
    };
    // Only the <head> tag switches to the heading colours; any other tag or none uses panel and
    // text.
    t[QStringLiteral("CNewTextCtrl")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new CNewTextCtrl(c.parent);
        if (Is(c, "<head>"))
            w->SetColours(c.colours.headingBackground, c.colours.headingText);
        else
            w->SetColours(c.colours.panel, c.colours.text);
        w->setText(c.text);
        return w;
    };
    t[QStringLiteral("Static")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new CCaptionStatic(c.parent);
        w->SetColours(c.colours.panel, c.colours.text);
        w->setText(c.text);
        return w;
    };
    // A <grayline> tag gives a light grey line and anything else a dark blue one. The panel colour
    // goes in as the second colour.
    t[QStringLiteral("CLineCtrl")] = [](const CaptionControl& c) -> QWidget* {
        return new CLineCtrl(Is(c, "<grayline>") ? QColor(220, 220, 220) : QColor(0, 40, 120), c.colours.panel,
                             c.parent);
    };
    t[QStringLiteral("CNewHeadlineCtrl")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new CNewHeadlineCtrl(Is(c, "<h1>"), c.colours.panel, c.parent);
        w->setText(c.text);
        return w;
    };
    t[QStringLiteral("CLinkButtonCtrl")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new CLinkButtonCtrl(c.colours.panel, c.parent);
        w->setText(c.text);
        return w;
    };
    t[QStringLiteral("CColumnWnd")] = [](const CaptionControl& c) -> QWidget* { return new CColumnWnd(c.parent); };
    t[QStringLiteral("CButtonBar")] = [](const CaptionControl& c) -> QWidget* {
        return new CButtonBar(c.text, c.colours.panel, c.parent);
    };
    t[QStringLiteral("CMyBitmapButton")] = [](const CaptionControl& c) -> QWidget* {
        // <cal> chooses the second pair of bitmap numbers, and every other tag gets the first
        // pair.
        const bool cal = Is(c, "<cal>");
        return new CMyBitmapButton(cal ? 24579 : 24581, cal ? 24578 : 24580, c.colours.panel, c.parent);
    };
    t[QStringLiteral("CImagelistButton")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new CImagelistButton(c.colours.panel, c.colours.text, c.parent);
        w->setText(c.text);
        return w;
    };
    t[QStringLiteral("CNewGroupList")] = [](const CaptionControl& c) -> QWidget* {
        // Groups and entries come from the owner (the navigation menu); the caption names it.
        auto* w = new CNewGroupList(c.parent);
        w->setAccessibleName(c.text);
        return w;
    };
    t[QStringLiteral("CNewCheckBox")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new CNewCheckBox(c.parent);
        w->SetColours(c.colours.panel, c.colours.text);
        w->setText(c.text);
        return w;
    };
    t[QStringLiteral("CHtmlTextCtrl")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new CHtmlTextCtrl(c.parent);
        w->SetColours(c.colours.panel, c.colours.text);
        // <btext> aligns to the bottom, <ctext> and <itext> to the centre, and any other tag
        // leaves the control's own alignment. Only <itext> also gets a symbol bitmap.
        if (Is(c, "<btext>"))
            w->SetVAlign(CHtmlTextCtrl::VAlign::Bottom);
        else if (Is(c, "<ctext>") || Is(c, "<itext>"))
            w->SetVAlign(CHtmlTextCtrl::VAlign::Centre);
        if (Is(c, "<itext>")) w->SetSymbolBitmap(ControlBitmap(7));
        w->SetText(c.text);
        return w;
    };
    t[QStringLiteral("CMyTabCtrl")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new CMyTabCtrl(c.parent);
        w->SetColours(c.colours.panel, c.colours.text);
        w->SetText(c.text);
        return w;
    };
    t[QStringLiteral("CTextWnd")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new CTextWnd(c.parent);
        QString text = c.text;
        // <bluewnd> is a light blue box with black text, and <headwnd> uses the HeadWnd palette
        // colour with a border. Other tags keep the window's defaults.
        if (Is(c, "<bluewnd>")) {
            w->SetColours(QColor(192, 220, 255), QColor(0, 0, 0));
        } else if (Is(c, "<headwnd>")) {
            w->SetColours(GetColor(pal::HeadWnd), QColor(0, 0, 0));
            w->SetBorder(true);
            // After <headwnd>, a caption starting with <b> turns bold and loses those three
            // characters: "<b>Total" shows "Total" in bold.
            if (text.startsWith(QLatin1String("<b>"))) {
                text.remove(0, 3);
                w->SetBold(true);
            }
        }
        w->SetText(text);
        return w;
    };
    t[QStringLiteral("CNewButtonCtrl2")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new CNewButtonCtrl2(c.parent);
        w->SetBackground(c.colours.panel);
        // The matched tag is put back in front of the text, so the button gets its whole caption:
        // "<newstyle>" and "OK" give "<newstyle>OK". An untagged caption passes through unchanged.
        w->SetCaption(c.tag + c.text);
        // The icon is looked up by the control's id, not by its caption.
        w->SetIconIndex(CommandIcon(c.id));
        // Only the default push button kind becomes the dialog's default button.
        w->setDefault(c.kind == DlgKind::DefPushButton);
        return w;
    };
    t[QStringLiteral("CBitmapCombo")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new CBitmapCombo(c.parent);
        // Editable unless the template asks for a drop-down list. Both bitmap classes load the
        // same symbol strip.
        w->setEditable(!(c.style & dlgstyle::DropDownList));
        w->SetSorted(c.style & dlgstyle::Sort);
        w->LoadSymbols(ControlBitmap(3));
        return w;
    };
    t[QStringLiteral("CBitmapList")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new CBitmapList(c.parent);
        w->SetSorted(c.style & dlgstyle::Sort);
        w->LoadSymbols(ControlBitmap(3));
        return w;
    };
}

// Controls that stay ordinary toolkit controls.
void AddPlainClasses(std::map<QString, CaptionCreator>& t) {
    t[QStringLiteral("Frame")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new QFrame(c.parent);
        w->setFrameShape(QFrame::Box);
        return w;
    };
    t[QStringLiteral("Picture")] = [](const CaptionControl& c) -> QWidget* { return new QLabel(c.parent); };
    t[QStringLiteral("GroupBox")] = [](const CaptionControl& c) -> QWidget* { return new QGroupBox(c.text, c.parent); };
    t[QStringLiteral("RadioButton")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new QRadioButton(c.text, c.parent);
        // Radio buttons get the dialog colours through the palette, because Qt paints them itself.
        Fill(w, c.colours.panel, c.colours.text);
        return w;
    };
    t[QStringLiteral("Edit")] = [](const CaptionControl& c) -> QWidget* {
        // A multi-line edit becomes a QPlainTextEdit that starts empty; only the single-line edit
        // receives the caption text.
        if (c.style & dlgstyle::MultiLine) {
            auto* w = new QPlainTextEdit(c.parent);
            w->setReadOnly(c.style & dlgstyle::ReadOnly);
            return w;
        }
        auto* w = new QLineEdit(c.text, c.parent);
        // Read-only, password echo and right alignment follow their style bits one by one. The
        // digit validator below is parented to the edit, so it is deleted with it, and it still
        // accepts an empty text.
        w->setReadOnly(c.style & dlgstyle::ReadOnly);
        if (c.style & dlgstyle::Password) w->setEchoMode(QLineEdit::Password);
        if (c.style & dlgstyle::Right) w->setAlignment(Qt::AlignRight);
        // Digits only, as the system's number edit takes them.
        if (c.style & dlgstyle::Number)
            w->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), w));
        return w;
    };
    t[QStringLiteral("ComboBox")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new QComboBox(c.parent);
        // A drop-down list is a non-editable combo. In a sorted combo, entries the user types are
        // inserted alphabetically.
        w->setEditable(!(c.style & dlgstyle::DropDownList));
        if (c.style & dlgstyle::Sort) w->setInsertPolicy(QComboBox::InsertAlphabetically);
        return w;
    };
    t[QStringLiteral("ListBox")] = [](const CaptionControl& c) -> QWidget* {
        auto* w = new QListWidget(c.parent);
        w->setFrameShape(QFrame::NoFrame);
        w->setSortingEnabled(c.style & dlgstyle::Sort);
        return w;
    };
    t[QStringLiteral("ListView")] = [](const CaptionControl& c) -> QWidget* {
        // An icon view becomes a QListWidget in icon mode whose items can't be dragged and that
        // re-flows on resize. Every other list view is a QTreeWidget without root decoration,
        // giving a flat column list.
        if (c.style & dlgstyle::IconView) {
            auto* icons = new QListWidget(c.parent);
            icons->setViewMode(QListView::IconMode);
            icons->setFrameShape(QFrame::NoFrame);
            icons->setMovement(QListView::Static);
            icons->setResizeMode(QListView::Adjust);
            return icons;
        }
        auto* w = new QTreeWidget(c.parent);
        w->setRootIsDecorated(false);
        return w;
    };
    t[QStringLiteral("Progress")] = [](const CaptionControl& c) -> QWidget* { return new QProgressBar(c.parent); };
    // An owner-drawn or empty push button that stays as it is.
    t[QStringLiteral("Button")] = [](const CaptionControl& c) -> QWidget* {
        // Default only for the default push button kind, as with the owner-drawn buttons.
        auto* w = new QPushButton(c.text, c.parent);
        w->setDefault(c.kind == DlgKind::DefPushButton);
        return w;
    };
}

}  // namespace

// Own classes go in first, then the plain ones. Their 18 and 10 names don't overlap; if a name
// were repeated, the later assignment would replace the earlier creator.
std::map<QString, CaptionCreator> ProgramControlClasses() {
    std::map<QString, CaptionCreator> table;
    AddOwnClasses(table);
    AddPlainClasses(table);
    return table;
}
