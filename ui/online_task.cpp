#include "ui/online_task.h"

#include <QMetaObject>

void COnlineTask::Start(QObject* context, std::function<void()> work, std::function<void()> done) {
    Wait();
    busy_ = true;
    // The task is a member of context, whose destructor joins the worker: the
    // context outlives the post, and Qt drops the call once it is gone.
    thread_ = std::thread([this, context, work = std::move(work), done = std::move(done)]() mutable {
        work();
        QMetaObject::invokeMethod(
            context,
            [this, done = std::move(done)] {
                busy_ = false;
                if (thread_.joinable()) thread_.join();
                done();
            },
            Qt::QueuedConnection);
    });
}

void COnlineTask::Wait() {
    if (thread_.joinable()) thread_.join();
    busy_ = false;
}
