/*
 * Checks a record file by reading it through its own descriptor in chunks of about 256 KiB,
 * holding the engine's byte-range lock on each chunk while it is read. Each slot is decoded with
 * the record's Serialize. Damaged occupied slots are collected per chunk and repaired afterwards
 * through the engine's ReadRecord, which rewrites an invalid record under its own slot lock. The
 * engine is opened as well so that its locks apply; both handles are closed at the end.
 */
#include "storage/record_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/file.h"
#include "storage/archive.h"
#include "storage/errors.h"
#include "storage/record_file.h"
#include "storage/records.h"

namespace {

constexpr int64_t kChunkBytes = 256 * 1024;

// pread may return fewer bytes than asked; the loop goes on from where it stopped, retries on
// EINTR and turns an early end of file into EIO, so the caller's errno report always has a cause.
bool ReadAt(int fd, unsigned char* to, size_t size, int64_t offset) {
    while (size > 0) {
        ssize_t n = ::pread(fd, to, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        to += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

}  // namespace

RecordCheck CheckRecordFile(CData& record) {
    RecordCheck result;
    CBase* base = record.GetFile();
    const std::string path = base->FilePath();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            ReportFileError(path, CauseFromErrno(errno));
            result.ok = false;
        }
        return result;
    }
    struct stat st;
    // A failed fstat counts as an empty file.
    const int64_t length = ::fstat(fd, &st) == 0 ? st.st_size : 0;
    const int64_t L = base->RecordLength();
    if (L <= 0 || !base->Open()) {
        ::close(fd);
        result.ok = false;
        return result;
    }
    const int64_t whole = length / L;
    // A 1000-byte file with 270-byte records gives 3 whole slots and 190 cut-off bytes; those
    // bytes are never decoded.
    result.cutOffBytes = length % L;
    // There is at least one slot per chunk, even when a record is larger than a chunk; with L =
    // 270, perChunk is 970.
    const int64_t perChunk = std::max<int64_t>(1, kChunkBytes / L);
    std::vector<unsigned char> chunk(static_cast<size_t>(perChunk * L));
    std::vector<int> damagedSlots;
    for (int64_t first = 0; first < whole && result.ok; first += perChunk) {
        const int64_t count = std::min(perChunk, whole - first);
        const int64_t bytes = count * L;
        if (!base->LockRange(first * L, bytes)) {
            result.ok = false;
            break;
        }
        if (!ReadAt(fd, chunk.data(), static_cast<size_t>(bytes), first * L)) {
            ReportFileError(path, CauseFromErrno(errno));
            result.ok = false;
        }
        // The chunk is unlocked before decoding, so the ReadRecord repairs below can take their
        // own slot locks.
        base->UnlockRange(first * L, bytes);
        damagedSlots.clear();
        // After a failed read, result.ok is false and the chunk is not decoded.
        for (int64_t i = 0; result.ok && i < count; ++i) {
            CArchive in(chunk.data() + i * L, static_cast<size_t>(L));
            record.Serialize(in);
            if (record.Belegt == 0) continue;
            ++result.records;
            if (!record.IsValid()) damagedSlots.push_back(static_cast<int>(first + i));
        }
        // Repairs go through the engine, slot by slot under its own lock.
        for (int slot : damagedSlots) {
            ++result.damaged;
            if (base->ReadRecord(slot, record)) ++result.repaired;
        }
    }
    base->Close();
    ::close(fd);
    return result;
}
