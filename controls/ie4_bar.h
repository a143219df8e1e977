#pragma once
// CIE4Bar: a view's toolbar. Buttons carry 22 × 20 images cut from the view's toolbar
// bitmap (magenta transparent) with their label below; each button is as wide as its
// label needs, but at least 30 pixels and at most the limit that the screen width and
// the button and separator counts give. A button with a drop-down menu gets an arrow
// that opens the menu below it.
//
//   CIE4Bar bar;
//   bar.AddButton(action, images.Image(0));   // action: the command's toolbar action
//   bar.AddSeparator();
//   bar.AddButton(output, images.Image(1), outputMenu);
//   bar.ApplyButtonWidths();
#include <functional>

#include <QToolBar>

class QMenu;
class QToolButton;

class CIE4Bar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int kImageWidth = 22;
    static constexpr int kImageHeight = 20;
    static constexpr int kMinButtonWidth = 30;
    static constexpr int kMaxButtonWidth = 100;
    static constexpr int kUnknownScreenLimit = 50;

    explicit CIE4Bar(QWidget* parent = nullptr);

    // The widest a button may be: (screen − 8·separators − 8) / buttons within 30 … 100;
    // 50 when the screen width is unknown (0 or less).
    static int ButtonWidthLimit(int screenWidth, int buttons, int separators);
    // The screen width the limit is taken from; by default the primary screen's.
    static void SetScreenWidthSource(std::function<int()> source);
    static int ScreenWidth();

    // Adds the action as a button showing `image`; its label is the action's text
    // ("NO TEXT" when it has none). The action's icon becomes the image.
    QToolButton* AddButton(QAction* action, const QPixmap& image, QMenu* dropDown = nullptr);
    void AddSeparator();
    // Sets every button's width by the rule above.
    void ApplyButtonWidths();

    int ButtonCount() const { return buttons_; }
    int SeparatorCount() const { return separators_; }
    int WidthLimit() const { return limit_; }

private:
    int buttons_ = 0;
    int separators_ = 0;
    int limit_ = kMaxButtonWidth;
};
