/*
 * Builds a view's toolbar whose button widths follow their labels within a limit taken from the
 * screen width. AddButton and AddSeparator count what they add. ApplyButtonWidths, called once
 * everything is added, turns the counts and ScreenWidth into limit_ and gives each button a fixed
 * width. The screen width comes from the primary screen unless a function set through
 * SetScreenWidthSource, shared by all bars, supplies it.
 */
#include "controls/ie4_bar.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include "controls/palette.h"

namespace {
std::function<int()>& ScreenSource() {
    // One source for the whole program, empty until SetScreenWidthSource is called.
    static std::function<int()> source;
    return source;
}
constexpr int kRebarBackground = 35;
}  // namespace

CIE4Bar::CIE4Bar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("CIE4Bar"));
    setMovable(true);  // the band's gripper
    setFloatable(false);
    setIconSize(QSize(kImageWidth, kImageHeight));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, GetColor(kRebarBackground));
    p.setColor(QPalette::Button, GetColor(kRebarBackground));
    setPalette(p);
}

int CIE4Bar::ButtonWidthLimit(int screenWidth, int buttons, int separators) {
    // Example: a 1024-wide screen with 10 buttons and 2 separators leaves 1024 − 16 − 8 = 1000, so
    // 100 each. A 400-wide screen with 12 buttons and 3 separators leaves 368, so 30 each.
    if (screenWidth <= 0) return kUnknownScreenLimit;
    if (buttons <= 0) return kMaxButtonWidth;
    // A screen too narrow for the separators leaves the smallest buttons, not a wrapped
    // unsigned value.
    const int room = screenWidth - 8 * separators - 8;
    if (room <= 0) return kMinButtonWidth;
    return std::clamp(room / buttons, kMinButtonWidth, kMaxButtonWidth);
}

void CIE4Bar::SetScreenWidthSource(std::function<int()> source) { ScreenSource() = std::move(source); }

int CIE4Bar::ScreenWidth() {
    if (ScreenSource()) return ScreenSource()();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the width is 0, which ButtonWidthLimit answers with 50.
    return screen ? screen->geometry().width() : 0;
}

QToolButton* CIE4Bar::AddButton(QAction* action, const QPixmap& image, QMenu* dropDown) {
    if (action->text().isEmpty()) action->setText(QStringLiteral("NO TEXT"));
    action->setIcon(QIcon(image));
    addAction(action);
    ++buttons_;
    auto* button = qobject_cast<QToolButton*>(widgetForAction(action));
    if (button && dropDown) {
        button->setMenu(dropDown);
        // Clicking the button runs the action, and its arrow part opens the menu.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    return button;
}

void CIE4Bar::AddSeparator() {
    addSeparator();
    ++separators_;
}

void CIE4Bar::ApplyButtonWidths() {
    limit_ = ButtonWidthLimit(ScreenWidth(), buttons_, separators_);
    for (QAction* action : actions()) {
        auto* button = qobject_cast<QToolButton*>(widgetForAction(action));
        if (!button) continue;
        const QFontMetrics fm = button->fontMetrics();
        const QString label = action->iconText();
        int arrow = 0;
        // The arrow is measured apart from the label and added after clamping, so the arrow never
        // eats into the limit.
        if (button->popupMode() == QToolButton::MenuButtonPopup)
            arrow = button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button);
        // What the style puts around the label (frame, margins), measured on the button itself.
        button->setText(label);
        // The full label is set first so that the size hint, minus arrow and label widths, leaves
        // the style's own padding.
        const int frame = std::max(0, button->sizeHint().width() - arrow - fm.horizontalAdvance(label));
        // A short label still gets at least the image's width.
        const int needed = std::max(fm.horizontalAdvance(label), kImageWidth) + frame;
        const int width = std::clamp(needed, kMinButtonWidth, limit_);
        // A label wider than its button is cut with an ellipsis; the tool tip keeps it whole.
        if (fm.horizontalAdvance(label) > width - frame)
            button->setText(fm.elidedText(label, Qt::ElideRight, width - frame));
        button->setFixedWidth(width + arrow);
    }
}
