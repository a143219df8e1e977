#pragma once
// Runs one blocking online request on its own thread and continues on the
// user-interface thread, so a dialog keeps painting while it waits.
#include <QObject>
#include <functional>
#include <string>
#include <thread>

#include "online/online_film.h"

class COnlineTask {
public:
    COnlineTask() = default;
    ~COnlineTask() { Wait(); }
    COnlineTask(const COnlineTask&) = delete;
    COnlineTask& operator=(const COnlineTask&) = delete;

    // work runs on the worker thread and must touch nothing the user-interface
    // thread uses meanwhile; done runs on context's thread afterwards. The task
    // must be a member of context.
    void Start(QObject* context, std::function<void()> work, std::function<void()> done);
    // Search by text, and Get by uid with the cover, on the worker thread.
    void Search(QObject* context, std::string text, std::function<void(bool ok, COnlineSuche hits)> done);
    void Get(QObject* context, int uid, std::function<void(bool ok, COnlineFilm record)> done);
    bool Busy() const { return busy_; }
    // Joins a finished or finishing worker (bounded by the client's time-outs).
    void Wait();

private:
    std::thread thread_;
    bool busy_ = false;
};
