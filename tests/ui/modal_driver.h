#pragma once
// Answers modal dialogs as a user would while a flow runs them, and waits for
// background work with the event loop turning.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>

// Looks at the active modal dialog every 30 ms; `step` acts on it and says whether
// it did (a dialog it acted on is not offered again; a later one at the same
// address is, hence the guarded pointer).
class ModalDriver : public QObject {
public:
    std::function<bool(QWidget*)> step;
    ModalDriver() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != last_ && step && step(modal)) last_ = modal;
        });
        timer_.start(30);
    }

private:
    QTimer timer_;
    QPointer<QWidget> last_;
};

template <class Pred>
bool WaitFor(Pred done, int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
