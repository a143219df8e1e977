/*
 * Registers one factory per owner-drawn class name with the caption registry. Each factory creates
 * the widget under the caption control's parent and sets it up from that control's colours, tag,
 * text, style bits, kind or id. The tag chooses the variant: alignment and a symbol bitmap for the
 * rich text, and colours, a border and a leading bold marker for the text field. Palette colours
 * are read when a factory runs, not when it is registered.
 */
#include "controls/owner_registry.h"

#include "app/control_tables.h"
#include "controls/bitmap_combo.h"
#include "controls/button_ctrl.h"
#include "controls/caption_registry.h"
#include "controls/check_box.h"
#include "controls/owner_html_text_ctrl.h"
#include "controls/palette.h"
#include "controls/tab_ctrl.h"
#include "controls/text_wnd.h"

void RegisterOwnerDrawnControls() {
    RegisterCaptionClass(QStringLiteral("CNewCheckBox"), [](const CaptionControl& c) -> QWidget* {
        auto* w = new CNewCheckBox(c.parent);
        w->SetColours(c.colours.panel, c.colours.text);
        w->setText(c.text);
        return w;
    });
    RegisterCaptionClass(QStringLiteral("CHtmlTextCtrl"), [](const CaptionControl& c) -> QWidget* {
        auto* w = new CHtmlTextCtrl(c.parent);
        w->SetColours(c.colours.panel, c.colours.text);
        // "<btext>" anchors the text to the bottom, while "<ctext>" and "<itext>" centre it. Any
        // other tag keeps the control's default alignment, which is Top according to its member
        // initialiser.
        if (c.tag == QLatin1String("<btext>"))
            w->SetVAlign(CHtmlTextCtrl::VAlign::Bottom);
        else if (c.tag == QLatin1String("<ctext>") || c.tag == QLatin1String("<itext>"))
            w->SetVAlign(CHtmlTextCtrl::VAlign::Centre);
        if (c.tag == QLatin1String("<itext>")) w->SetSymbolBitmap(ControlBitmap(7));
        w->SetText(c.text);
        return w;
    });
    RegisterCaptionClass(QStringLiteral("CMyTabCtrl"), [](const CaptionControl& c) -> QWidget* {
        auto* w = new CMyTabCtrl(c.parent);
        w->SetColours(c.colours.panel, c.colours.text);
        w->SetText(c.text);
        return w;
    });
    RegisterCaptionClass(QStringLiteral("CTextWnd"), [](const CaptionControl& c) -> QWidget* {
        auto* w = new CTextWnd(c.parent);
        QString text = c.text;
        // "<bluewnd>" gets fixed colours, and "<headwnd>" gets the palette's HeadWnd colour plus a
        // border. Other tags keep the colours the constructor took from the widget palette.
        if (c.tag == QLatin1String("<bluewnd>")) {
            w->SetColours(QColor(192, 220, 255), QColor(0, 0, 0));
        } else if (c.tag == QLatin1String("<headwnd>")) {
            w->SetColours(GetColor(pal::HeadWnd), QColor(0, 0, 0));
            w->SetBorder(true);
            // Only one leading "<b>" is removed, and case matters; it makes the whole text bold.
            // For example, "<b>Title" shows "Title" in bold, while "<B>Title" is shown as it
            // stands.
            if (text.startsWith(QLatin1String("<b>"))) {
                text.remove(0, 3);
                w->SetBold(true);
            }
        }
        w->SetText(text);
        return w;
    });
    RegisterCaptionClass(QStringLiteral("CNewButtonCtrl2"), [](const CaptionControl& c) -> QWidget* {
        auto* w = new CNewButtonCtrl2(c.parent);
        w->SetBackground(c.colours.panel);
        // The tag is put back in front of the text, so the button receives the caption together
        // with its tag.
        w->SetCaption(c.tag + c.text);
        w->SetIconIndex(CommandIcon(c.id));
        // Only a control whose kind is DefPushButton becomes a default button.
        w->setDefault(c.kind == DlgKind::DefPushButton);
        return w;
    });
    RegisterCaptionClass(QStringLiteral("CBitmapCombo"), [](const CaptionControl& c) -> QWidget* {
        auto* w = new CBitmapCombo(c.parent);
        // A combo without the DropDownList style bit is editable; the Sort bit turns sorting on
        // here and for the list below.
        w->setEditable(!(c.style & dlgstyle::DropDownList));
        w->SetSorted(c.style & dlgstyle::Sort);
        w->LoadSymbols(ControlBitmap(3));
        return w;
    });
    RegisterCaptionClass(QStringLiteral("CBitmapList"), [](const CaptionControl& c) -> QWidget* {
        auto* w = new CBitmapList(c.parent);
        w->SetSorted(c.style & dlgstyle::Sort);
        w->LoadSymbols(ControlBitmap(3));
        return w;
    });
}
