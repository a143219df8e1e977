#include "ui/online_task.h"

#include <QMetaObject>
#include <memory>

#include "online/online_client.h"

void COnlineTask::Start(QObject* context, std::function<void()> work, std::function<void()> done) {
    Wait();
    busy_ = true;
    receiver_ = std::make_shared<Receiver>();
    receiver_->context = context;
    // The task is a member of context, whose destructor joins the worker (or
    // abandons it first): the context outlives the post, and Qt drops the call
    // once it is gone.
    thread_ = std::thread([this, receiver = receiver_, work = std::move(work), done = std::move(done)]() mutable {
        work();
        std::lock_guard<std::mutex> lock(receiver->mutex);
        if (!receiver->context) return;
        QMetaObject::invokeMethod(
            receiver->context,
            [this, receiver, done = std::move(done)] {
                // A request abandoned and followed by another one is not this one.
                if (receiver != receiver_) return;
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

void COnlineTask::Abandon() {
    if (!busy_) return;
    {
        std::lock_guard<std::mutex> lock(receiver_->mutex);
        receiver_->context = nullptr;
    }
    receiver_.reset();
    if (thread_.joinable()) thread_.detach();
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
