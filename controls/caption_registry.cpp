/*
 * Maps each dialog control to a control class name and creates the control through a registry of
 * creators. ClassifyCaption picks the name from the control kind, its style bits and any leading
 * caption tag, and also sets tag and text. CreateCaptionControl looks the name up in a registry
 * that starts as ProgramControlClasses() on first use; RegisterCaptionClass and
 * UnregisterCaptionClass change it. Two helpers build the colour sets that dialogs and views pass
 * to their controls.
 */
#include "controls/caption_registry.h"

#include <cstdio>

#include "controls/control_classes.h"
#include "controls/palette.h"

DialogColours DialogPaletteColours() {
    return {GetColor(pal::DialogBackground), GetColor(pal::DialogPanel), GetColor(pal::DialogBorder),
            GetColor(pal::DialogText),       GetColor(pal::HeadingBackground), GetColor(pal::HeadingText)};
}

DialogColours ViewPaletteColours() {
    return {GetColor(pal::ViewBackground), GetColor(pal::ViewPanel), GetColor(pal::ViewBorder),
            GetColor(pal::ViewText),       GetColor(pal::HeadingBackground), GetColor(pal::HeadingText)};
}

namespace {

struct TagClass {
    const char* tag;
    const char* className;
};

// Tags of tagged buttons, in the order they are compared.
constexpr TagClass kButtonTags[] = {
    {"<group>", "CNewGroupList"},   {"<html>", "CNewHtmlCtrl"},       {"<text>", "CNewTextCtrl"},
    {"<htext>", "CHtmlTextCtrl"},   {"<btext>", "CHtmlTextCtrl"},     {"<ctext>", "CHtmlTextCtrl"},
    {"<itext>", "CHtmlTextCtrl"},   {"<lbutton>", "CLinkButtonCtrl"}, {"<colwnd>", "CColumnWnd"},
    {"<h1>", "CNewHeadlineCtrl"},   {"<h2>", "CNewHeadlineCtrl"},     {"<head>", "CNewTextCtrl"},
    {"<tab>", "CMyTabCtrl"},        {"<textwnd>", "CTextWnd"},        {"<bluewnd>", "CTextWnd"},
    {"<headwnd>", "CTextWnd"},      {"<buttonbar>", "CButtonBar"},    {"<cal>", "CMyBitmapButton"},
    {"<sum>", "CMyBitmapButton"},   {"<line>", "CLineCtrl"},          {"<grayline>", "CLineCtrl"},
    {"<img>", "CImagelistButton"},
};

// The match is case-insensitive, so "<H1>Title" matches "<h1>", and the stored tag is the table's
// lower-case spelling.
bool StartsWithTag(const QString& caption, const char* tag) {
    return caption.startsWith(QLatin1String(tag), Qt::CaseInsensitive);
}

// A function-local static, built from ProgramControlClasses() on the first call, so the built-in
// classes are present before any registration.
std::map<QString, CaptionCreator>& Registry() {
    static std::map<QString, CaptionCreator> r = ProgramControlClasses();
    return r;
}

}  // namespace

// Every kind sets className and returns. tag and text are reset first, so a reused CaptionControl
// keeps nothing from an earlier caption.
void ClassifyCaption(CaptionControl& c, const QString& caption) {
    c.tag.clear();
    c.text = caption;
    switch (c.kind) {
    case DlgKind::CheckBox:
        c.className = QStringLiteral("CNewCheckBox");
        // A check box takes off a leading "<check>" (7 characters) but keeps its class either way.
        if (StartsWithTag(caption, "<check>")) {
            c.tag = QStringLiteral("<check>");
            c.text = caption.mid(7);
        }
        return;
    case DlgKind::PushButton:
    case DlgKind::DefPushButton:
        if (StartsWithTag(caption, "<check>")) {
            c.className = QStringLiteral("CNewCheckBox");
            c.tag = QStringLiteral("<check>");
            c.text = caption.mid(7);
            return;
        }
        // The first tag in table order that the caption starts with wins. Every tag ends in '>',
        // so no tag is a prefix of another.
        for (const TagClass& t : kButtonTags) {
            if (StartsWithTag(caption, t.tag)) {
                c.className = QLatin1String(t.className);
                c.tag = QLatin1String(t.tag);
                c.text = caption.mid(int(qstrlen(t.tag)));
                return;
            }
        }
        // A caption that is not empty, on a button without owner-draw, gives CNewButtonCtrl2.
        // "<u>" or "<newstyle>" is recorded as the tag, with the text after it, while "<left>"
        // stays in the text. An empty caption or the owner-draw style gives plain "Button".
        if (!caption.isEmpty() && !(c.style & dlgstyle::OwnerDraw)) {
            c.className = QStringLiteral("CNewButtonCtrl2");
            for (const char* prefix : {"<u>", "<newstyle>"}) {
                if (StartsWithTag(caption, prefix)) {
                    c.tag = QLatin1String(prefix);
                    c.text = caption.mid(int(qstrlen(prefix)));
                    break;
                }
            }
            return;
        }
        c.className = QStringLiteral("Button");
        return;
    case DlgKind::RadioButton: c.className = QStringLiteral("RadioButton"); return;
    case DlgKind::GroupBox: c.className = QStringLiteral("GroupBox"); return;
    case DlgKind::Text: c.className = QStringLiteral("Static"); return;
    case DlgKind::Frame: c.className = QStringLiteral("Frame"); return;
    case DlgKind::Picture: c.className = QStringLiteral("Picture"); return;
    case DlgKind::Edit: c.className = QStringLiteral("Edit"); return;
    case DlgKind::ComboBox:
        c.className = (c.style & dlgstyle::OwnerDraw) ? QStringLiteral("CBitmapCombo") : QStringLiteral("ComboBox");
        return;
    case DlgKind::ListBox:
        c.className = (c.style & dlgstyle::OwnerDraw) ? QStringLiteral("CBitmapList") : QStringLiteral("ListBox");
        return;
    case DlgKind::ListView:
        // The icon view style wins over the picture list request.
        if (c.style & dlgstyle::IconView)
            c.className = QStringLiteral("ListView");
        else
            c.className = c.pictureList ? QStringLiteral("CNewJpgListCtrl") : QStringLiteral("CNewListCtrl3");
        return;
    case DlgKind::Progress: c.className = QStringLiteral("Progress"); return;
    }
}

void RegisterCaptionClass(const QString& className, CaptionCreator creator) {
    Registry()[className] = std::move(creator);
}

// Puts the program's own creator back when there is one, so removing an override of a built-in
// class restores the built-in. Only names that the program list lacks are erased.
void UnregisterCaptionClass(const QString& className) {
    auto own = ProgramControlClasses();
    if (auto it = own.find(className); it != own.end())
        Registry()[className] = it->second;
    else
        Registry().erase(className);
}

bool HasRegisteredCaptionClass(const QString& className) { return Registry().count(className) != 0; }

// A missing creator, an empty creator or a creator that returns null leads to a message on stderr
// naming the id and class, and an assertion in debug builds. Otherwise the caller gets null.
QWidget* CreateCaptionControl(const CaptionControl& c) {
    auto it = Registry().find(c.className);
    if (it != Registry().end() && it->second) {
        if (QWidget* w = it->second(c)) return w;
    }
    std::fprintf(stderr, "Cinaro: control %d: no control class \"%s\" is registered\n", c.id,
                 c.className.toUtf8().constData());
    Q_ASSERT_X(false, "CreateCaptionControl", "control class not registered");
    return nullptr;
}
