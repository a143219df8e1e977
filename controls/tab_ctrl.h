#pragma once
// The tab strip: labels separated by "|" (at most 20), the selected tab open towards
// the content below it, the others filled and separated, in the palette's colours.
#include <QAbstractButton>
#include <QColor>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <functional>

class CMyTabCtrl : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE SetText)
public:
    static constexpr int kMaxTabs = 20;

    explicit CMyTabCtrl(QWidget* parent = nullptr);
    // Labels separated by "|"; empty pieces are skipped.
    void SetText(const QString& labels);
    // Background (panel fill) and the selected label's colour (dialog text).
    void SetColours(QColor background, QColor selectedText);
    void SetCurSel(int index);  // repaints when it changes
    int GetCurSel() const { return selected_; }

    // The labels and their tab rectangles as last worked out (for the owner and tests).
    QStringList Labels() const { return labels_; }
    QVector<QRect> TabRects();
    // Tab under a point; -1 for none or while the tabs wait to be worked out.
    int TabAt(const QPoint& pos) const;

signals:
    // TCN_SELCHANGE when the user picks another tab.
    void notify(int notification);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    // Left and Right (Home, End) pick the neighbouring (first, last) tab as a click would.
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    bool hitButton(const QPoint&) const override { return true; }

private:
    void Layout();
    QStringList labels_;
    QVector<QRect> rects_;
    int selected_ = 0;
    bool dirty_ = true;
    QColor background_{230, 230, 230}, selectedText_{0, 0, 0};
};

// The keys of every tabbed window: Ctrl+Tab and Ctrl+PgDn call step(+1), Ctrl+Shift+Tab
// and Ctrl+PgUp step(-1), while the focus is anywhere in `scope`.
void InstallTabSwitchKeys(QWidget* scope, std::function<void(int step)> step);
