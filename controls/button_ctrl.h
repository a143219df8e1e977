#pragma once
// The program's push button: a rounded button in the palette's colours, a link-style
// button ("<u>") and a flat one ("<newstyle>"), with the 16-pixel command icon of its id.
#include <QColor>
#include <QPushButton>

class CNewButtonCtrl2 : public QPushButton {
    Q_OBJECT
public:
    enum class Style { Normal, Link, Flat };

    explicit CNewButtonCtrl2(QWidget* parent = nullptr);
    // Takes a caption as the dialog holds it: a leading "<u>" makes a link-style button,
    // "<newstyle>" a flat one, then "<left>" aligns the content left; the tags are removed.
    void SetCaption(const QString& caption);

    void SetStyle(Style style);
    Style ButtonStyle() const { return style_; }
    void SetLeftAligned(bool left);
    bool LeftAligned() const { return left_; }
    // Index into the command icon strip; negative: no icon.
    void SetIconIndex(int index);
    int IconIndex() const { return icon_; }
    // Panel fill behind the button (and under link-style and flat buttons).
    void SetBackground(QColor colour);
    bool IsHovered() const { return hover_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void changeEvent(QEvent*) override;

private:
    Style style_ = Style::Normal;
    bool left_ = false;
    int icon_ = -1;
    bool hover_ = false;
    QColor background_{230, 230, 230};
};
