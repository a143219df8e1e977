#include "ui/online_task.h"

#include <QMetaObject>
#include <memory>

#include "app/text_ids.h"
#include "app/ui_port.h"
#include "online/online_sources.h"
#include "resources/string_table.h"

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

void COnlineTask::Search(QObject* context, std::string text, bool scannedCode,
                         std::function<void(OnlineSearchResult)> done) {
    // The databases are read from the settings here, not on the worker.
    auto sources = std::make_shared<COnlineSources>();
    auto result = std::make_shared<OnlineSearchResult>();
    result->originalOnly = sources->Order() == std::vector<int>{kQuelleCinaro};
    Start(
        context,
        [sources, result, text = std::move(text), scannedCode] {
            result->ok = scannedCode ? sources->SearchEan(text) : sources->Search(text);
            result->hits = std::move(sources->Suche);
            result->tried = sources->TriedText();
        },
        [result, done = std::move(done)] { done(std::move(*result)); });
}

void COnlineTask::Get(QObject* context, int quelle, int uid, std::function<void(bool, COnlineFilm)> done) {
    auto sources = std::make_shared<COnlineSources>();
    auto record = std::make_shared<COnlineFilm>();
    auto ok = std::make_shared<bool>(false);
    Start(
        context, [sources, record, ok, quelle, uid] { *ok = sources->Get(quelle, uid, *record, true); },
        [record, ok, done = std::move(done)] { done(*ok, std::move(*record)); });
}

void ShowSearchFailed(const OnlineSearchResult& result) {
    if (result.originalOnly)
        NewMessageBox(kTextSearchFailed, 0);
    else
        NewMessageBox(FormatText(kTextNoSourceAnswered, result.tried), 0);
}
