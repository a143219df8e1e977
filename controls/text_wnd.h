#pragma once
// A read-only text field: one line, vertically centred, in its own colours; the
// "<headwnd>" variant has a border.
#include <QAbstractButton>
#include <QColor>

class CTextWnd : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE SetText)
public:
    explicit CTextWnd(QWidget* parent = nullptr);
    // An equal text does nothing; a different one is stored and painted at once.
    void SetText(const QString& text);
    void SetColours(QColor background, QColor text);
    void SetBold(bool bold);
    void SetBorder(bool border);
    QColor Background() const { return background_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor background_, text_;
    bool bold_ = false, border_ = false;
};
