#include "controls/caption_registry.h"

#include <map>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>

#include "controls/caption_controls.h"
#include "controls/group_list.h"
#include "controls/html_ctrl.h"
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

bool StartsWithTag(const QString& caption, const char* tag) {
    return caption.startsWith(QLatin1String(tag), Qt::CaseInsensitive);
}

std::map<QString, CaptionCreator>& Registry() {
    static std::map<QString, CaptionCreator> r;
    return r;
}

void Fill(QWidget* w, QColor background, QColor text) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::ButtonText, text);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QString WithoutTags(QString text) {
    for (int start = text.indexOf(QLatin1Char('<')); start >= 0; start = text.indexOf(QLatin1Char('<'), start)) {
        int end = text.indexOf(QLatin1Char('>'), start);
        if (end < 0) break;
        text.remove(start, end - start + 1);
    }
    return text;
}

// The program's own classes and the plain stand-ins for classes not registered yet.
QWidget* CreateBuiltIn(const CaptionControl& c) {
    const QString& cls = c.className;
    const DialogColours& col = c.colours;
    QWidget* parent = c.parent;
    if (cls == QLatin1String("CNewHtmlCtrl")) {
        auto* w = new CNewHtmlCtrl(parent);
        w->EnableScrollBar(true);
        w->SetBkColor(col.panel);
        w->setText(c.text);
        return w;
    }
    if (cls == QLatin1String("CNewTextCtrl")) {
        auto* w = new CNewTextCtrl(parent);
        if (c.tag == QLatin1String("<head>"))
            w->SetColours(col.headingBackground, col.headingText);
        else
            w->SetColours(col.panel, col.text);
        w->setText(c.text);
        return w;
    }
    if (cls == QLatin1String("Static")) {
        auto* w = new CCaptionStatic(parent);
        w->SetColours(col.panel, col.text);
        w->setText(c.text);
        return w;
    }
    if (cls == QLatin1String("CLineCtrl"))
        return new CLineCtrl(c.tag == QLatin1String("<grayline>") ? QColor(220, 220, 220) : QColor(0, 40, 120),
                             col.panel, parent);
    if (cls == QLatin1String("CNewHeadlineCtrl")) {
        auto* w = new CNewHeadlineCtrl(c.tag == QLatin1String("<h1>"), col.panel, parent);
        w->setText(c.text);
        return w;
    }
    if (cls == QLatin1String("CLinkButtonCtrl")) {
        auto* w = new CLinkButtonCtrl(col.panel, parent);
        w->setText(c.text);
        return w;
    }
    if (cls == QLatin1String("CColumnWnd")) return new CColumnWnd(parent);
    if (cls == QLatin1String("CButtonBar")) return new CButtonBar(c.text, col.panel, parent);
    if (cls == QLatin1String("CMyBitmapButton")) {
        bool cal = c.tag == QLatin1String("<cal>");
        return new CMyBitmapButton(cal ? 24579 : 24581, cal ? 24578 : 24580, col.panel, parent);
    }
    if (cls == QLatin1String("CImagelistButton")) {
        auto* w = new CImagelistButton(col.panel, col.text, parent);
        w->setText(c.text);
        return w;
    }
    if (cls == QLatin1String("CNewGroupList")) {
        // Groups and entries come from the owner (the navigation menu); the caption names it.
        auto* w = new CNewGroupList(parent);
        w->setAccessibleName(c.text);
        return w;
    }

    // Stand-ins for the owner-drawn classes that are plugged in from outside.
    if (cls == QLatin1String("CNewCheckBox")) {
        auto* w = new QCheckBox(c.text, parent);
        Fill(w, col.panel, col.text);
        return w;
    }
    if (cls == QLatin1String("CHtmlTextCtrl")) {
        auto* w = new CNewTextCtrl(parent);
        w->SetColours(col.panel, col.text);
        w->setText(WithoutTags(c.text));
        return w;
    }
    if (cls == QLatin1String("CTextWnd")) {
        auto* w = new QLabel(parent);
        QString text = c.text;
        QColor bg = c.tag == QLatin1String("<bluewnd>") ? QColor(192, 220, 255)
                    : c.tag == QLatin1String("<headwnd>") ? GetColor(pal::HeadWnd)
                                                          : w->palette().color(QPalette::Base);
        QColor fg = c.tag == QLatin1String("<bluewnd>") ? QColor(0, 0, 0) : w->palette().color(QPalette::Text);
        if (c.tag == QLatin1String("<headwnd>")) {
            w->setFrameShape(QFrame::Box);
            if (text.startsWith(QLatin1String("<b>"))) {
                text.remove(0, 3);
                QFont f = w->font();
                f.setBold(true);
                w->setFont(f);
            }
        }
        w->setTextFormat(Qt::PlainText);
        w->setText(text);
        w->setContentsMargins(3, 1, 3, 1);
        Fill(w, bg, fg);
        return w;
    }
    if (cls == QLatin1String("CMyTabCtrl")) {
        auto* w = new QTabBar(parent);
        const QStringList labels = c.text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        for (int i = 0; i < labels.size() && i < 20; ++i) w->addTab(labels[i]);
        Fill(w, col.panel, col.text);
        return w;
    }
    if (cls == QLatin1String("CNewButtonCtrl2")) {
        auto* w = new QPushButton(c.text, parent);
        if (!c.tag.isEmpty()) w->setFlat(true);
        w->setDefault(c.kind == DlgKind::DefPushButton);
        return w;
    }
    if (cls == QLatin1String("CBitmapCombo")) {
        auto* w = new QComboBox(parent);
        w->setEditable(!(c.style & dlgstyle::DropDownList));
        return w;
    }
    if (cls == QLatin1String("CBitmapList")) {
        auto* w = new QListWidget(parent);
        w->setFrameShape(QFrame::NoFrame);
        return w;
    }
    if (cls == QLatin1String("CNewListCtrl3") || cls == QLatin1String("CNewJpgListCtrl")) {
        auto* w = new QTreeWidget(parent);
        w->setFrameShape(QFrame::NoFrame);
        w->setRootIsDecorated(false);
        return w;
    }

    // Controls that stay ordinary.
    if (cls == QLatin1String("Frame")) {
        auto* w = new QFrame(parent);
        w->setFrameShape(QFrame::Box);
        return w;
    }
    if (cls == QLatin1String("Picture")) return new QLabel(parent);
    if (cls == QLatin1String("GroupBox")) return new QGroupBox(c.text, parent);
    if (cls == QLatin1String("RadioButton")) {
        auto* w = new QRadioButton(c.text, parent);
        Fill(w, col.panel, col.text);
        return w;
    }
    if (cls == QLatin1String("Edit")) {
        if (c.style & dlgstyle::MultiLine) {
            auto* w = new QPlainTextEdit(parent);
            w->setReadOnly(c.style & dlgstyle::ReadOnly);
            return w;
        }
        auto* w = new QLineEdit(c.text, parent);
        w->setReadOnly(c.style & dlgstyle::ReadOnly);
        if (c.style & dlgstyle::Password) w->setEchoMode(QLineEdit::Password);
        if (c.style & dlgstyle::Right) w->setAlignment(Qt::AlignRight);
        return w;
    }
    if (cls == QLatin1String("ComboBox")) {
        auto* w = new QComboBox(parent);
        w->setEditable(!(c.style & dlgstyle::DropDownList));
        return w;
    }
    if (cls == QLatin1String("ListBox")) {
        auto* w = new QListWidget(parent);
        w->setFrameShape(QFrame::NoFrame);
        return w;
    }
    if (cls == QLatin1String("ListView")) {
        auto* w = new QTreeWidget(parent);
        w->setRootIsDecorated(false);
        return w;
    }
    if (cls == QLatin1String("Progress")) return new QProgressBar(parent);
    // "Button": an owner-drawn or empty push button that stays as it is.
    auto* w = new QPushButton(c.text, parent);
    w->setDefault(c.kind == DlgKind::DefPushButton);
    return w;
}

}  // namespace

void ClassifyCaption(CaptionControl& c, const QString& caption) {
    c.tag.clear();
    c.text = caption;
    switch (c.kind) {
    case DlgKind::CheckBox:
        c.className = QStringLiteral("CNewCheckBox");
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
        for (const TagClass& t : kButtonTags) {
            if (StartsWithTag(caption, t.tag)) {
                c.className = QLatin1String(t.className);
                c.tag = QLatin1String(t.tag);
                c.text = caption.mid(int(qstrlen(t.tag)));
                return;
            }
        }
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
        c.className = c.pictureList ? QStringLiteral("CNewJpgListCtrl") : QStringLiteral("CNewListCtrl3");
        return;
    case DlgKind::Progress: c.className = QStringLiteral("Progress"); return;
    }
}

void RegisterCaptionClass(const QString& className, CaptionCreator creator) {
    Registry()[className] = std::move(creator);
}

void UnregisterCaptionClass(const QString& className) { Registry().erase(className); }

bool HasRegisteredCaptionClass(const QString& className) { return Registry().count(className) != 0; }

QWidget* CreateCaptionControl(const CaptionControl& c) {
    auto it = Registry().find(c.className);
    if (it != Registry().end() && it->second) {
        if (QWidget* w = it->second(c)) return w;
    }
    return CreateBuiltIn(c);
}
