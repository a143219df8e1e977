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
        NewMessageBox(143, 0);
    else
        NewMessageBox(FormatText(kTextNoSourceAnswered, result.tried), 0);
}
