#pragma once
// The program's check box: a 13 × 13 image for its state and the label beside it,
// on the panel colour.
#include <QAbstractButton>
#include <QColor>

class CNewCheckBox : public QAbstractButton {
    Q_OBJECT
public:
    explicit CNewCheckBox(QWidget* parent = nullptr);
    void SetColours(QColor background, QColor text);
    // The dialog's data exchange reads and writes the state as 0 or 1.
    int GetCheck() const { return isChecked() ? 1 : 0; }
    void SetCheck(int checked);  // repaints when it changes

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent*) override;

private:
    QColor background_{255, 255, 255}, text_{0, 0, 0};
};
