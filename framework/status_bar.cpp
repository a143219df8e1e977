#include "framework/status_bar.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>

namespace {
constexpr int kIndicatorIds[3] = {59137, 59138, 59139};
const char* const kIndicatorTexts[3] = {"UF", "NUM", "RF"};
// The bar sits 20 pixels into the pane, 2 short of its right edge, 1 in at top and bottom.
constexpr int kBarLeft = 20, kBarRightGap = 2, kBarInset = 1;
}  // namespace

CNewStatusBar::CNewStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("CNewStatusBar"));
    holder_ = new QWidget(this);
    holder_->setProperty("controlId", kProgressHolderId);
    holder_->setFixedWidth(kProgressPaneWidth);
    addPermanentWidget(holder_);
    for (int i = 0; i < 3; ++i) {
        // A lock pane keeps the width of its text; the text shows while the lock is on.
        // Qt cannot read the lock keys' state, so the panes stay blank.
        auto* label = new QLabel(this);
        label->setProperty("controlId", kIndicatorIds[i]);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1String(kIndicatorTexts[i])) + 8);
        label->setToolTip(QLatin1String(kIndicatorTexts[i]));
        indicators_[i] = label;
        addPermanentWidget(label);
    }
    connect(this, &QStatusBar::messageChanged, this, &CNewStatusBar::ShowIdleWhenEmpty);
}

void CNewStatusBar::SetIdleText(const QString& text) {
    idle_ = text;
    if (currentMessage().isEmpty()) showMessage(idle_);
}

QString CNewStatusBar::MessageText() const { return currentMessage(); }

void CNewStatusBar::ShowIdleWhenEmpty(const QString& message) {
    if (message.isEmpty() && !idle_.isEmpty()) showMessage(idle_);
}

QLabel* CNewStatusBar::Indicator(int index) const { return index >= 0 && index < 3 ? indicators_[index] : nullptr; }

ProgressSink CNewStatusBar::MakeProgressSink() {
    ProgressSink sink;
    sink.begin = [this](bool smooth) { return BeginProgress(smooth); };
    sink.step = [this](int position) { StepProgress(position); };
    sink.end = [this] { EndProgress(); };
    return sink;
}

bool CNewStatusBar::BeginProgress(bool smooth) {
    if (progress_) return false;
    progress_ = new QProgressBar(holder_);
    progress_->setRange(0, kProgressRange);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setProperty("smooth", smooth);
    progress_->setGeometry(kBarLeft, kBarInset, holder_->width() - kBarLeft - kBarRightGap,
                           holder_->height() - 2 * kBarInset);
    progress_->show();
    return true;
}

void CNewStatusBar::StepProgress(int position) {
    if (!progress_) return;
    progress_->setValue(position);
    // Long work runs on this thread (a backup, a walk): let the window paint meanwhile,
    // but keep the user's input for later so nothing starts in between.
    progress_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CNewStatusBar::EndProgress() {
    delete progress_;
    progress_ = nullptr;
}
