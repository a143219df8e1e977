// Every text a dialog template puts on a label, a check box, a radio button or a button
// fits the control's rectangle at the program's font: nothing is cut off at the edges or
// below the last line. The controls are painted onto a device that records each run of
// text where it is laid out, before any clipping, so a text that the control would cut
// shows up outside the rectangle.
#include <gtest/gtest.h>

#include <QPaintDevice>
#include <QRegularExpression>
#include <QPaintEngine>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <vector>

#include "controls/dialog_units.h"
#include "framework/new_dialog.h"
#include "resources/dialogs/all_dialogs.h"

namespace {

class TextRunRecorder : public QPaintEngine {
public:
    struct Run {
        QString text;
        QRectF box;  // in the painted widget's coordinates
    };
    std::vector<Run> runs;

    TextRunRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyTransform) transform_ = state.transform();
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        if (item.text().trimmed().isEmpty()) return;
        const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        runs.push_back({item.text(), transform_.mapRect(box)});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

private:
    QTransform transform_;
};

// A paint device with the screen's resolution whose painting is only recorded.
class TextRunDevice : public QPaintDevice {
public:
    explicit TextRunDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<TextRunRecorder::Run>& Runs() const { return engine_.runs; }

protected:
    int metric(PaintDeviceMetric m) const override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        case PdmDpiX: case PdmPhysicalDpiX: return qRound(screen->logicalDotsPerInchX());
        case PdmDpiY: case PdmPhysicalDpiY: return qRound(screen->logicalDotsPerInchY());
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }

private:
    QSize size_;
    mutable TextRunRecorder engine_;
};

bool ShowsALabel(DlgKind kind) {
    switch (kind) {
    case DlgKind::Text:
    case DlgKind::CheckBox:
    case DlgKind::RadioButton:
    case DlgKind::GroupBox:
    case DlgKind::PushButton:
    case DlgKind::DefPushButton: return true;
    default: return false;
    }
}

// The template line a control was made from: its id and its place.
const DlgControl* TemplateLine(const DlgTemplate& t, const QWidget& w, DialogBaseUnits base) {
    const int id = w.property("controlId").toInt();
    for (const DlgControl& c : t.controls)
        if (c.id == id && DluToPixels(QRect(c.x, c.y, c.cx, c.cy), base).topLeft() == w.geometry().topLeft())
            return &c;
    return nullptr;
}

// A text without tags, "&" marks and blanks: what the runs of a control must spell out
// between them (a line wrapped away below the control is not drawn at all).
QString Letters(QString text) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>")), blanks(QStringLiteral("[\\s|&]"));
    return text.remove(tags).remove(blanks);
}

}  // namespace

TEST(DialogTextFit, EveryLabelOfEveryTemplateFitsItsControl) {
    int checked = 0;
    for (const DlgTemplate* t : kAllDialogs) {
        CNewDialog dlg(*t);
        if (t->frame & dlgframe::Child) dlg.SetViewMode(true);
        dlg.EnsureInitialized();
        const DialogBaseUnits base = BaseUnitsOf(dlg.font());
        for (QObject* child : dlg.children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || !w->property("controlId").isValid()) continue;
            const DlgControl* line = TemplateLine(*t, *w, base);
            if (!line || !ShowsALabel(line->kind)) continue;
            // Markup texts scroll inside their control; the message box grows to fit them.
            if (w->property("captionClass").toString() == QLatin1String("CNewHtmlCtrl")) continue;
            TextRunDevice device(w->size());
            w->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
            const QRectF room = QRectF(w->rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
            QString drawn;
            for (const TextRunRecorder::Run& run : device.Runs()) drawn += run.text;
            EXPECT_TRUE(Letters(drawn).contains(Letters(QString::fromUtf8(line->caption))))
                << "dialog " << t->id << ", control " << line->id << " shows only \"" << drawn.toStdString()
                << "\" of \"" << line->caption << "\"";
            for (const TextRunRecorder::Run& run : device.Runs()) {
                ++checked;
                EXPECT_TRUE(room.contains(run.box))
                    << "dialog " << t->id << ", control " << line->id << " \"" << line->caption << "\": \""
                    << run.text.toStdString() << "\" needs (" << run.box.left() << ", " << run.box.top() << ") - ("
                    << run.box.right() << ", " << run.box.bottom() << ") in " << w->width() << " x " << w->height();
            }
        }
    }
    EXPECT_GT(checked, 100) << "the labels were not painted";
}
