#pragma once
// CNewStatusBar: the main window's status bar with five panes: the message pane
// ("Bereit" when idle, else the prompt of the hovered menu item or toolbar button), the
// progress pane (100 pixels, holder control 1002 for the progress bar), and the lock
// indicators "UF", "NUM" and "RF". Its ProgressSink shows the program's progress
// (framework/qt_ui_port.h) and lets the window repaint while long work runs.
#include <QStatusBar>

#include "framework/qt_ui_port.h"

class QLabel;
class QProgressBar;

class CNewStatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kProgressPaneId = 59142;
    static constexpr int kProgressHolderId = 1002;
    static constexpr int kProgressPaneWidth = 100;
    static constexpr int kProgressRange = 20;

    explicit CNewStatusBar(QWidget* parent = nullptr);

    // The text of the idle message pane ("Bereit").
    void SetIdleText(const QString& text);
    QString MessageText() const;

    // The progress display of the pane; refuses a second one while one runs.
    ProgressSink MakeProgressSink();
    QProgressBar* ProgressBar() const { return progress_; }
    QWidget* ProgressHolder() const { return holder_; }
    // The lock indicator panes, in order "UF", "NUM", "RF".
    QLabel* Indicator(int index) const;

private:
    bool BeginProgress(bool smooth);
    void StepProgress(int position);
    void EndProgress();
    void ShowIdleWhenEmpty(const QString& message);

    QString idle_;
    QWidget* holder_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* indicators_[3] = {};
};
