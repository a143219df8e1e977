#pragma once
// The caption tags: which of the program's control classes a dialog control becomes,
// decided by its kind, its style and the tag at the start of its caption. The dialog
// base (controls/new_dialog.h) asks this registry for every control it creates.
//
// Plugging in a control class (for the owner of the owner-drawn controls):
//
//   RegisterCaptionClass("CNewCheckBox", [](const CaptionControl& c) -> QWidget* {
//       auto* box = new CNewCheckBox(c.parent);
//       box->SetColours(c.colours.panel, c.colours.text);  // whatever the class needs
//       box->setText(c.text);                               // the caption without its tag
//       return box;
//   });
//
// - The creator gets the parent, id, kind, style bits, the tag that matched (lower case,
//   e.g. "<htext>", "<bluewnd>", "<u>", "<newstyle>"; "" when none), the caption's rest,
//   the geometry in pixels and the dialog's colours. It returns a new child of c.parent.
//   The dialog then sets the geometry, visibility, enabled state, the "controlId" and
//   "captionClass" properties and the object name "ctl<id>"; it owns the widget (Qt parent).
// - A click reaches the dialog's OnCommand(id) when the widget has a "clicked()" signal
//   (any QAbstractButton has one). Texts set later go through the "text" property, so
//   give the class a Q_PROPERTY(QString text ...) (QAbstractButton, QLabel have one).
// - Register before the first dialog is built, e.g. from one RegisterOwnerDrawnControls()
//   called at start-up and by the tests that want the real classes. Until a class is
//   registered, a plain Qt widget in the right role and colours stands in for it.
//
// Class names used: CNewCheckBox, CNewGroupList, CNewHtmlCtrl, CNewTextCtrl, CHtmlTextCtrl,
// CLinkButtonCtrl, CColumnWnd, CNewHeadlineCtrl, CMyTabCtrl, CTextWnd, CButtonBar,
// CMyBitmapButton, CLineCtrl, CImagelistButton, CNewButtonCtrl2, CBitmapCombo, CBitmapList,
// CNewListCtrl3, CNewJpgListCtrl, and for controls that stay ordinary: "Static" (text
// statics painted with the caption painter), "Frame", "Picture", "Button", "GroupBox",
// "RadioButton", "Edit", "ComboBox", "ListBox", "ListView", "Progress".
#include <functional>

#include <QColor>
#include <QRect>
#include <QString>

#include "resources/dialog_templates.h"

class QWidget;

// The colours a dialog hands to the controls it creates.
struct DialogColours {
    QColor background;         // outside the panel (entry 3; views 53)
    QColor panel;              // panel fill, background of tagged controls (entry 4; views 0)
    QColor border;             // panel border (entry 6; views 2)
    QColor text;               // dialog text (entry 5; views 1)
    QColor headingBackground;  // "<head>" (entry 39)
    QColor headingText;        // (entry 40)
};
DialogColours DialogPaletteColours();  // entries 3, 4, 6, 5, 39, 40
DialogColours ViewPaletteColours();    // entries 53, 0, 2, 1, 39, 40

struct CaptionControl {
    QWidget* parent = nullptr;
    int id = 0;
    DlgKind kind = DlgKind::PushButton;
    unsigned style = 0;  // dlgstyle bits
    QString className;   // what the tag table chose
    QString tag;         // the tag that matched, lower case; "" when none
    QString text;        // the caption after the tag
    QRect geometry;      // pixels, parent coordinates
    DialogColours colours;
    bool pictureList = false;  // the dialog asks for CNewJpgListCtrl in place of CNewListCtrl3
};

// The tag table: fills className, tag and text of a control from its kind, style and caption.
void ClassifyCaption(CaptionControl& control, const QString& caption);

using CaptionCreator = std::function<QWidget*(const CaptionControl&)>;
void RegisterCaptionClass(const QString& className, CaptionCreator creator);
void UnregisterCaptionClass(const QString& className);  // back to the stand-in
bool HasRegisteredCaptionClass(const QString& className);

// Creates the control: the registered class, else the program's own or a plain stand-in.
QWidget* CreateCaptionControl(const CaptionControl& control);
