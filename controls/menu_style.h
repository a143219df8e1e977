#pragma once
// CNewMenuStyle: the owner-drawn look of the menu bar, the popup menus, the context
// menus and the toolbar drop-downs. Install it once for the application (it passes
// everything else to the base style):
//
//   QApplication::setStyle(new CNewMenuStyle);
//
// Popup items have a 24-pixel icon column in the system menu colour with the
// command's 16-pixel icon (the action's icon) 4 pixels in, or the check mark image
// when the item is checked; the rest of the item is palette entry 28. A selected or hot
// item is a rectangle in entry 32 filled with entry 33. Text stands 8 pixels in from
// both sides in entry 30 (31 when greyed); an accelerator after a tab is right-aligned.
// A separator is a line in entry 34.
#include <QProxyStyle>

class CNewMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    CNewMenuStyle();
    explicit CNewMenuStyle(QStyle* base);

    // Item metrics of the measuring rule, for a given menu font.
    static QSize PopupItemSize(const QString& text, const QFont& font, bool separator);
    static QSize BarItemSize(const QString& text, const QFont& font);
    // The columns of a popup item.
    static constexpr int kIconColumn = 24;
    static constexpr int kTextInset = 8;
    static constexpr int kIconInset = 4;
    static constexpr int kSeparatorHeight = 10;
    static constexpr int kMinItemHeight = 20;
    static constexpr int kSystemCheckWidth = 12;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

// The colour of the menu bar and the icon column (the platform's menu colour).
QColor SystemMenuColour();
