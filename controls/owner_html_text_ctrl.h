#pragma once
// The rich caption text ("<htext>", "<btext>", "<ctext>", "<itext>"): words with inline
// tags for bold, underline, big type, a link, line breaks and a rule across the control.
#include <QAbstractButton>
#include <QColor>
#include <QRect>
#include <QVector>

class CHtmlTextCtrl : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE SetText)
public:
    enum class VAlign { Top, Bottom, Centre };

    explicit CHtmlTextCtrl(QWidget* parent = nullptr);
    // A text beginning with "sym:" and digits sets the symbol index (removed from it).
    void SetText(const QString& text);
    void SetColours(QColor background, QColor text);
    void SetVAlign(VAlign align);
    // 32-pixel symbols from a bitmap resource; 0: none.
    void SetSymbolBitmap(int bitmapId);
    int SymbolIndex() const { return symbol_; }

    // The laid-out content (for the owner and tests).
    struct Piece {
        QString text;      // a word, drawn as one run
        QRect rect;        // where it is drawn, before vertical alignment
        bool bold = false, underline = false, big = false, link = false;
    };
    QVector<Piece> Pieces();
    QVector<int> RuleRows();  // y of every "<line>" rule, before vertical alignment
    int ContentHeight();
    QRect LinkRect();         // empty without a link; after vertical alignment

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void Layout();
    int Offset() const;
    QString body_;  // the text without its "sym:" prefix
    int symbol_ = -1;
    int symbolBitmap_ = 0;
    VAlign align_ = VAlign::Top;
    QColor background_{255, 255, 255}, text_{0, 0, 0}, link_, line_{0, 40, 120};
    bool dirty_ = true;
    QVector<Piece> pieces_;
    QVector<int> rules_;
    int height_ = 0;
    QRect linkRect_;
};
