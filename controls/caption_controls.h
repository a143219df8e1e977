#pragma once
// The caption controls this folder draws itself: the caption text control, the
// owner-drawn statics of every dialog, and the small tag classes (lines, headlines,
// link buttons, column header, button bar, picture buttons, group list).
#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

// One caption with prefix tags ("<b>", "<c>", "<r>"), drawn by the caption painter in
// "Ms Sans Serif" 8 pt, vertically centred on one line. Made from "<text>" and "<head>".
class CNewTextCtrl : public QAbstractButton {
    Q_OBJECT
public:
    explicit CNewTextCtrl(QWidget* parent = nullptr);
    void SetColours(QColor background, QColor text);
    QColor Background() const { return background_; }
    QColor TextColour() const { return textColour_; }
    void SetRounded(bool rounded);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor background_{255, 255, 255}, textColour_{0, 0, 0};
    bool rounded_ = false;
};

// A text static of a dialog, painted with the caption painter on the panel fill in the
// dialog's text colour (grey when disabled), left-aligned at the top unless its text
// begins with "<c>" or "<r>"; the static's own alignment is not used.
class CCaptionStatic : public QLabel {
    Q_OBJECT
public:
    explicit CCaptionStatic(QWidget* parent = nullptr);
    void SetColours(QColor background, QColor text);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor background_{255, 255, 255}, textColour_{0, 0, 0};
};

// "<line>" and "<grayline>": a one-pixel line across the control at half its height.
class CLineCtrl : public QWidget {
    Q_OBJECT
public:
    CLineCtrl(QColor line, QColor background, QWidget* parent = nullptr);
    QColor LineColour() const { return line_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor line_, background_;
};

// "<h1>", "<h2>": a headline in palette entry 41, bold, larger for "<h1>".
class CNewHeadlineCtrl : public QAbstractButton {
    Q_OBJECT
public:
    CNewHeadlineCtrl(bool large, QColor background, QWidget* parent = nullptr);
    bool IsLarge() const { return large_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool large_;
    QColor background_;
};

// "<lbutton>": a button drawn as an underlined link (entry 44, entry 45 under the mouse)
// with the hand cursor.
class CLinkButtonCtrl : public QAbstractButton {
    Q_OBJECT
public:
    CLinkButtonCtrl(QColor background, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QColor background_;
    bool hover_ = false;
};

// "<colwnd>": the column header window above a list view (entries 36-38), no text.
class CColumnWnd : public QWidget {
    Q_OBJECT
public:
    explicit CColumnWnd(QWidget* parent = nullptr);
    void SetColumns(const QStringList& titles, const QList<int>& widths);
    int CoupledListId() const { return coupledList_; }
    void CoupleTo(int listId) { coupledList_ = listId; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList titles_;
    QList<int> widths_;
    int coupledList_ = 0;
};

// "<buttonbar>": a row of buttons built from the rest ("Eins|Zwei|Drei"). A press sends
// the bar's click notification; PressedIndex() tells which button it was.
class CButtonBar : public QWidget {
    Q_OBJECT
public:
    CButtonBar(const QString& labels, QColor background, QWidget* parent = nullptr);
    int ButtonCount() const { return int(labels_.size()); }
    int PressedIndex() const { return pressed_; }
signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QRect ButtonRect(int index) const;
    QStringList labels_;
    QColor background_;
    int pressed_ = -1;
};

// "<cal>", "<sum>", "<img>": a picture button, the second picture while pressed.
class CMyBitmapButton : public QAbstractButton {
    Q_OBJECT
public:
    CMyBitmapButton(int normalBitmap, int pressedBitmap, QColor background, QWidget* parent = nullptr);
    int NormalBitmap() const { return normal_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int normal_, pressedId_;
    QPixmap normalPix_, pressedPix_;
    QColor background_;
};

// "<img>": a button showing a picture of an image list (set by the owner) and its text.
class CImagelistButton : public QAbstractButton {
    Q_OBJECT
public:
    CImagelistButton(QColor background, QColor text, QWidget* parent = nullptr);
    void SetPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap picture_;
    QColor background_, textColour_;
};

