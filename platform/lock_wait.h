#pragma once
// Waiting for a byte-range lock that another open file holds for a moment.
#include <chrono>
#include <cstdint>

#include "platform/file.h"

// Tries to lock [offset, offset+length) every `step` until it is taken or more
// than `timeout` has passed. Gives ok when taken, busy on time-out, and the
// error of a lock the system cannot take at all (never a reason to go on).
FileStatus LockWithRetry(File& file, std::int64_t offset, std::int64_t length,
                         std::chrono::milliseconds step, std::chrono::milliseconds timeout);
