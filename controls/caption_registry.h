#pragma once
// The caption tags: which of the program's control classes a dialog control becomes,
// decided by its kind, its style and the tag at the start of its caption. The dialog
// base (framework/new_dialog.h) asks this registry for every control it creates.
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
// - Its notifications reach the dialog's OnCommand(id, notification) (framework/new_dialog.h):
//   clicks of a QAbstractButton or a "clicked()" signal, the signals of the standard
//   combo, edit and list classes, and anything the class emits through "notify(int)". Texts set later go through the "text" property, so
//   give the class a Q_PROPERTY(QString text ...) (QAbstractButton, QLabel have one).
// - The classes of this folder are in the registry from its first use on
//   (controls/control_classes.cpp); a higher layer adds its own classes by an explicit
//   call at start-up (the program's lists: print/list_control_classes.h). RegisterCaptionClass replaces a class (tests
//   plug in their own). A class nobody registered is an error, reported on stderr and
//   asserted in debug builds: no stand-in is made for it.
//
// Class names used: CNewCheckBox, CNewGroupList, CNewHtmlCtrl, CNewTextCtrl, CHtmlTextCtrl,
// CLinkButtonCtrl, CColumnWnd, CNewHeadlineCtrl, CMyTabCtrl, CTextWnd, CButtonBar,
// CMyBitmapButton, CLineCtrl, CImagelistButton, CNewButtonCtrl2, CBitmapCombo, CBitmapList,
// CNewListCtrl3, CNewJpgListCtrl, and for controls that stay ordinary: "Static" (text
// statics painted with the caption painter), "Frame", "Picture", "Button", "GroupBox",
// "RadioButton", "Edit", "ComboBox", "ListBox", "ListView", "Progress".
#include "controls/caption_control.h"

DialogColours DialogPaletteColours();  // entries 3, 4, 6, 5, 39, 40
DialogColours ViewPaletteColours();    // entries 53, 0, 2, 1, 39, 40

// The tag table: fills className, tag and text of a control from its kind, style and caption.
void ClassifyCaption(CaptionControl& control, const QString& caption);

void RegisterCaptionClass(const QString& className, CaptionCreator creator);
// Back to this folder's own class of that name, or to none.
void UnregisterCaptionClass(const QString& className);
bool HasRegisteredCaptionClass(const QString& className);

// Creates the control of the registered class; nullptr (and an error on stderr) for a
// class nobody registered.
QWidget* CreateCaptionControl(const CaptionControl& control);
