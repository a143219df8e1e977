#include "ui/online_task.h"

#include <QMetaObject>
#include <memory>

#include "online/online_client.h"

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

void COnlineTask::Search(QObject* context, std::string text, std::function<void(bool, COnlineSuche)> done) {
    // The client reads its endpoint from the settings here, not on the worker.
    auto client = std::make_shared<COnlineClient>();
    auto ok = std::make_shared<bool>(false);
    Start(
        context, [client, ok, text = std::move(text)] { *ok = client->Search(text); },
        [client, ok, done = std::move(done)] { done(*ok, std::move(client->Suche)); });
}

void COnlineTask::Get(QObject* context, int uid, std::function<void(bool, COnlineFilm)> done) {
    auto client = std::make_shared<COnlineClient>();
    auto record = std::make_shared<COnlineFilm>();
    auto ok = std::make_shared<bool>(false);
    Start(
        context, [client, record, ok, uid] { *ok = client->Get(uid, *record, true); },
        [record, ok, done = std::move(done)] { done(*ok, std::move(*record)); });
}
