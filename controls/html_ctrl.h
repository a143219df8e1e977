#pragma once
// CNewHtmlCtrl: lays out and paints a text of the program's message markup
// ("<strong>Titel</strong><br>Erklärung"): word-wrapped, bold and heading runs, red
// text, rules, images, tab stops and clickable web and mail links. The whole text is
// laid out once into a page image; painting and scrolling only copy from it.
#include <array>
#include <vector>

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

class QScrollBar;

class CNewHtmlCtrl : public QAbstractButton {
    Q_OBJECT
    // The markup text (the control's window text). Shadows the button's text so that a
    // "&" in a message never becomes a keyboard shortcut.
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    enum LinkKind { NoLink = 0, WebLink = 1, MailLink = 2, ButtonRegion = 3 };
    // A word as the last layout placed it (page coordinates).
    struct PlacedWord {
        QRect box;  // x, y, measured width and height
        QString text;
        bool bold = false;
        bool link = false;
        QColor colour;
    };
    struct Link {
        QRect rect;  // page coordinates
        QString text;
        int kind = NoLink;
    };
    static constexpr int kLinkSlots = 20;     // link table entries
    static constexpr int kMaxWordLinks = 10;  // links recognised in words (and tested by the mouse)

    explicit CNewHtmlCtrl(QWidget* parent = nullptr);

    QString text() const { return markup_; }
    void setText(const QString& markup);

    // Shows a vertical scroll bar whenever the text is higher than the control. To take
    // the place of a dialog's control, the dialog calls ReplaceDlgItem with this control.
    void EnableScrollBar(bool enable);
    void SetBkColor(QColor colour);
    // Image list for "<imgx>": the strip cut into images of the given width, (128,0,128)
    // transparent. The bitmap form loads a bitmap resource by number; false if missing.
    bool SetImages(int bitmapId, int imageWidth);
    void SetImages(const QPixmap& strip, int imageWidth);
    // Picture for "<hbmp>"; set it before the first paint.
    void SetHeaderBitmap(const QPixmap& bitmap) { header_ = bitmap; }

    // Height the current text needs at the current client width: bottom of the last
    // line, top margin included, bottom margin not.
    int GetContentHeight() const;
    // Index into the link table of the last button region pressed, -1 for none.
    int ClickedButton() const { return clickedButton_; }

    // State of the last layout (lays out first when the text or size changed).
    void EnsureLayout();
    const Link& LinkAt(int index) const { return links_[index]; }
    const std::vector<PlacedWord>& PlacedWords() const { return words_; }
    int LineStep() const { return lineStep_; }
    int ScrollPosition() const { return scrollPos_; }
    int MaximumScroll() const { return maxScroll_; }
    QRect ClientRect() const;
    QScrollBar* VerticalScrollBar() const { return bar_; }
    const QImage& PageImage() const { return page_; }
    void ScrollTo(int position);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    struct PassResult {
        int height = 0;
        int baseLine = 10;
        std::array<Link, kLinkSlots> links;
        std::vector<PlacedWord> words;
    };
    PassResult LayoutPass(QPainter* painter, QPaintDevice* device, const QRect& page, const QString& text,
                          int points) const;
    void Layout(const QString& text);
    void PlaceScrollBar();
    int HitLink(QPoint widgetPos) const;

    QString markup_;
    int imageWidth_ = 16;
    QPixmap images_;
    QImage page_;
    bool layoutValid_ = false;
    QString lastText_;
    int scrollPos_ = 0;
    QRect content_;
    int maxScroll_ = 0;
    int lineStep_ = 10;
    QColor background_{255, 255, 255};
    std::array<Link, kLinkSlots> links_;
    std::vector<PlacedWord> words_;
    QPixmap header_;
    int clickedButton_ = -1;
    bool scrollBarEnabled_ = false;
    QScrollBar* bar_ = nullptr;
};
