#pragma once
// What the caption pass knows about one control when it creates it, and the creator
// of a control class. Plain types shared by the registry and the class table.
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

using CaptionCreator = std::function<QWidget*(const CaptionControl&)>;
