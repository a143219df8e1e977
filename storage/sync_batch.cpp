/*
 * Keeps one batch per thread. The outermost CSyncBatch becomes the active batch, and nested ones
 * forward Flush to it. Only the outermost flushes and unregisters when it is destroyed.
 */
#include "storage/sync_batch.h"

#include <algorithm>

#include "storage/record_file.h"

namespace {
thread_local CSyncBatch* t_active = nullptr;
}

CSyncBatch::CSyncBatch() : outer_(t_active) {
    if (!outer_) t_active = this;
}

CSyncBatch::~CSyncBatch() {
    if (outer_) return;
    Flush();
    t_active = nullptr;
}

CSyncBatch* CSyncBatch::Active() { return t_active; }

void CSyncBatch::Add(CBase* file) {
    // Each file is listed once, so a file written many times is synced once per flush.
    if (std::find(files_.begin(), files_.end(), file) == files_.end()) files_.push_back(file);
}

bool CSyncBatch::Flush() {
    if (outer_) return outer_->Flush();
    bool ok = true;
    for (CBase* file : files_)
        if (!file->Flush()) ok = false;
    files_.clear();
    return ok;
}
