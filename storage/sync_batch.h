#pragma once
// Holds back the syncs of the record files this thread writes, so that a bulk
// operation (an import, lending many films) makes its writes durable once per
// file at points it chooses rather than once per record. Flush syncs now; the
// end of the scope flushes too. A batch opened inside another one joins it.
#include <vector>

class CBase;

class CSyncBatch {
public:
    CSyncBatch();
    ~CSyncBatch();
    CSyncBatch(const CSyncBatch&) = delete;
    CSyncBatch& operator=(const CSyncBatch&) = delete;

    // Syncs every record file written since the last flush. False when one
    // could not be synced (the engine has reported it).
    bool Flush();

    // The batch that holds this thread's syncs back; nullptr when none does.
    static CSyncBatch* Active();
    // A record file with writes that are not durable yet.
    void Add(CBase* file);

private:
    CSyncBatch* outer_;
    std::vector<CBase*> files_;
};
