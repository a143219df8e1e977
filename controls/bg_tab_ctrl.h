#pragma once
// CBgTabCtrl: the tab row of the property sheet. The row behind the tabs, down to 2
// pixels below them, is filled with the sheet background (palette entry 18) and the
// rest with the page's panel fill; every tab is a rectangle in the page's panel fill
// (entry 4) with its label centred on one line in the page's text colour (entry 5);
// the selected tab reaches 2 pixels further down, so that it joins the page.
#include <QTabBar>

class CBgTabCtrl : public QTabBar {
    Q_OBJECT
public:
    static constexpr int kJoin = 2;  // pixels the selected tab reaches into the page

    explicit CBgTabCtrl(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent*) override;
};
