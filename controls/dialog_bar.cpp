/*
 * Builds the fixed navigation dock: a painted face holding the group list, with no title bar and
 * no dock features, so it can't float, move or close.
 */
#include "controls/dialog_bar.h"

#include <QPainter>
#include <QVBoxLayout>

#include "controls/dialog_units.h"
#include "controls/group_list.h"
#include "controls/palette.h"

namespace {
// The bar's face: palette entry 7 around the list.
class BarFace : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), GetColor(pal::NavigationFill));
    }
};
}  // namespace

CNewDialogBar::CNewDialogBar(QWidget* parent) : QDockWidget(parent) {
    setObjectName(QStringLiteral("CNewDialogBar"));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setAllowedAreas(Qt::LeftDockWidgetArea);
    setTitleBarWidget(new QWidget(this));  // no caption
    auto* face = new BarFace(this);
    auto* layout = new QVBoxLayout(face);
    layout->setContentsMargins(1, 1, 1, 1);
    list_ = new CNewGroupList(face);
    list_->setProperty("controlId", kGroupListId);
    layout->addWidget(list_);
    setWidget(face);
    // The width is 109 units × base.x / 4, rounded half away from zero. With an average letter of
    // 6 pixels that is 163.5, so 164 pixels.
    setFixedWidth(DluToPixelsX(kWidthDialogUnits, DialogFontBaseUnits()));
}
