/*
 * Stores fixed-length record images one per slot, slot i at offset i times the record length that
 * Init measured. Open and Close nest by count, and the last Close after a write syncs the file.
 * Every read or write of slots runs under a byte-range lock taken with retries; a cause reported
 * while any lock is held is shown only once the last lock is released. Walks read in locked chunks
 * of 256 KiB. Appends hold a one-byte append lock across key allocation and the write, and a
 * KeyCache checked against a file stamp lets later appends skip the walk.
 */
#include "storage/record_file.h"

#include <algorithm>
#include <chrono>
#include <deque>

#include "app/folders.h"
#include "app/ui_port.h"
#include "platform/lock_wait.h"
#include "platform/vanishing_file.h"
#include "storage/errors.h"
#include "storage/records.h"
#include "storage/sync_batch.h"

namespace {

constexpr std::int64_t kChunkBytes = 262144;
constexpr int kNummerLimit = 30000000;
constexpr auto kLockStep = std::chrono::milliseconds(500);
// A slot or chunk lock is retried every 500 ms for just under five seconds.
constexpr auto kLockTimeout = std::chrono::milliseconds(4999);
// Appends wait for each other in short steps: another instance holds the
// append lock only for the few milliseconds of one append.
constexpr auto kAppendLockStep = std::chrono::milliseconds(5);
constexpr auto kAppendLockTimeout = std::chrono::milliseconds(5000);

// Reads a little-endian int straight from a slot's bytes, the same layout CArchive::Int writes, so
// headers can be scanned without deserialising.
int LoadInt(const unsigned char* p) {
    return static_cast<int>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                            static_cast<std::uint32_t>(p[2]) << 16 |
                            static_cast<std::uint32_t>(p[3]) << 24);
}

// Offsets inside the common record header.
constexpr int kNummerOffset = 1;
constexpr int kExternOffset = 5;
// Byte 0 of a slot is its occupied flag (0 = free), followed by Nummer and Extern as 4-byte ints.
constexpr int kHeaderBytes = 9;

}  // namespace

CBase::CBase() = default;

CBase::~CBase() {
    if (file_) file_->Close();
}

void CBase::Init(CData& prototype, int bufferSize, const std::string& fileName,
                 bool callerAssignsKeys, bool appendOnly) {
    // The record length is the prototype's image length in a bufferSize archive; fields past the
    // buffer are skipped and not counted.
    CArchive ar(static_cast<std::size_t>(std::max(bufferSize, 0)));
    prototype.Serialize(ar);
    recordLength_ = static_cast<int>(ar.Position());
    fileName_ = fileName;
    callerAssignsKeys_ = callerAssignsKeys;
    appendOnly_ = appendOnly;
    // A size that differs from the control size only warns; the measured length is used either
    // way.
    CheckControlSize(recordLength_);
}

bool CBase::CheckControlSize(int size) {
    if (size == controlSize_) return true;
    WarnControlSize(static_cast<unsigned long>(size), static_cast<unsigned long>(controlSize_),
                    fileName_);
    return false;
}

std::string CBase::FilePath() const { return DataPath(fileName_); }

// Replaces the last three characters: "film.dat" gives "film.idx"; a name shorter than three
// characters gives just "idx".
std::string CBase::IndexFileName() const {
    if (fileName_.size() < 3) return "idx";
    return fileName_.substr(0, fileName_.size() - 3) + "idx";
}

void CBase::Report(int cause) {
    if (heldLocks_ > 0) {
        // Only the first cause is kept while locks are held; LockReleased shows it once the count
        // reaches zero.
        if (pendingCause_ < 0) pendingCause_ = cause;
        return;
    }
    ReportFileError(FilePath(), cause);
}

void CBase::LockReleased() {
    if (heldLocks_ > 0) --heldLocks_;
    if (heldLocks_ == 0 && pendingCause_ >= 0) {
        const int cause = pendingCause_;
        pendingCause_ = -1;
        ReportFileError(FilePath(), cause);
    }
}

// ---- opening and locking

bool CBase::Open() {
    // Nested opens share one file handle, and only the first one opens the file.
    if (openCount_ > 0) {
        ++openCount_;
        return true;
    }
    std::string path = FilePath();
    std::unique_ptr<File> f;
    // Created when missing, never truncated.
    FileStatus st = CurrentFileSystem().Open(path, true, &f);
    // A folder or file the user may only read (a catalogue on a read-only
    // medium, another user's folder) still lists; writes through it fail and
    // are reported.
    if (st.cause == kCauseAccessDenied && CurrentFileSystem().OpenForReading(path, &f).ok()) st = FileStatus::Ok();
    if (!st.ok()) {
        ReportFileError(path, st.cause ? st.cause : kCauseGeneric);
        return false;
    }
    file_ = std::move(f);
    openCount_ = 1;
    return true;
}

bool CBase::Close() {
    if (openCount_ <= 0) return false;
    bool synced = true;
    // Only the last Close syncs and closes; with a sync batch active the sync is handed to the
    // batch and the result still counts as synced.
    if (--openCount_ == 0 && file_) {
        // A write the caller reports as done must survive a power cut.
        if (written_) {
            if (CSyncBatch* batch = CSyncBatch::Active())
                batch->Add(this);
            else
                synced = SyncOpenFile();
        }
        file_->Close();
        file_.reset();
        // Closing the file drops all of its locks, so both counters are zeroed and LockReleased
        // shows any deferred report.
        appendDepth_ = 0;
        heldLocks_ = 0;
        LockReleased();
    }
    return synced;
}

bool CBase::Flush() {
    if (!written_) return true;
    if (file_) return SyncOpenFile();
    // With the file closed, it is opened only long enough to sync.
    if (!Open()) return false;
    bool ok = SyncOpenFile();
    Close();
    return ok;
}

bool CBase::SyncOpenFile() {
    // written_ is cleared before the sync, so a later Close does not retry a sync that failed.
    written_ = false;
    FileStatus st = file_->Sync();
    if (!st.ok()) {
        Report(st.cause ? st.cause : kCauseHardIO);
        return false;
    }
    // The file may be new: its name must reach the disk as well.
    if (!folderSynced_) {
        // The folder is synced once per object, after its first successful sync.
        SyncFolder(DataPath(""));
        folderSynced_ = true;
    }
    return true;
}

// Unlike Close, ignores the open count and closes at once, ending any walk in progress first.
void CBase::Reset() {
    if (walk_.active && walk_.progress) ProgressEnd();
    walk_ = Walk{};
    if (file_ && written_) SyncOpenFile();
    if (file_) {
        file_->Close();
        file_.reset();
    }
    openCount_ = 0;
    // Closing dropped every lock of this open.
    appendDepth_ = 0;
    heldLocks_ = 0;
    LockReleased();
}

bool CBase::LockRange(std::int64_t offset, std::int64_t length) {
    if (!file_) return false;
    FileStatus st = LockWithRetry(*file_, offset, length, kLockStep, kLockTimeout);
    if (st.ok()) {
        ++heldLocks_;
        return true;
    }
    // No lock could be taken at all: never go on unprotected.
    if (!st.busy) Report(st.cause ? st.cause : kCauseLockViolation);
    return false;
}

bool CBase::UnlockRange(std::int64_t offset, std::int64_t length) {
    if (!file_) return false;
    FileStatus st = file_->Unlock(offset, length);
    if (st.ok()) {
        LockReleased();
        return true;
    }
    // The lock may still be held: the report waits until closing drops it.
    Report(st.cause ? st.cause : kCauseLockViolation);
    return false;
}

bool CBase::LockAppend() {
    // Unlocking is not counted by the system: nested holders share one lock.
    if (appendDepth_ > 0) {
        ++appendDepth_;
        return true;
    }
    FileStatus st =
        LockWithRetry(*file_, kAppendLockOffset, 1, kAppendLockStep, kAppendLockTimeout);
    if (st.ok()) {
        appendDepth_ = 1;
        ++heldLocks_;
        return true;
    }
    if (!st.busy) Report(st.cause ? st.cause : kCauseLockViolation);
    return false;
}

// Only the outermost holder releases the lock, and a failed unlock clears the caller's ok.
void CBase::UnlockAppend(bool& ok) {
    if (appendDepth_ <= 0) return;
    if (--appendDepth_ > 0) return;
    if (!UnlockRange(kAppendLockOffset, 1)) ok = false;
}

// Runs body with the file open and the append lock held; the result is false if the lock cannot be
// taken, if body fails, or if the unlock or the closing sync fails.
bool CBase::WithAppendLock(const std::function<bool()>& body) {
    if (recordLength_ <= 0) return false;
    if (!Open()) return false;
    if (!LockAppend()) {
        Close();
        return false;
    }
    bool ok = body();
    UnlockAppend(ok);
    if (!Close()) ok = false;
    return ok;
}

bool CBase::CurrentStamp(FileStamp& stamp) {
    if (recordLength_ <= 0 || !Open()) return false;
    const bool ok = file_->Stamp(&stamp).ok();
    Close();
    return ok;
}

bool CBase::MarkWritten(FileStamp& stamp) {
    if (recordLength_ <= 0 || !Open()) return false;
    const bool ok = file_->MarkModified(&stamp).ok();
    Close();
    return ok;
}

// ---- counting and sizing

int CBase::RecordCount() {
    // Rounds up so a partial last slot counts: 1000 bytes with 270-byte records give 4. It uses
    // the open file's length, else the size on disk; any error gives 0.
    if (recordLength_ <= 0) return 0;
    std::int64_t length = 0;
    FileStatus st = file_ ? file_->Length(&length) : CurrentFileSystem().Size(FilePath(), &length);
    if (!st.ok()) return 0;
    return static_cast<int>((length + recordLength_ - 1) / recordLength_);
}

bool CBase::SetRecordCount(int n) {
    if (recordLength_ <= 0 || n < 0) return false;
    if (!Open()) return false;
    written_ = true;
    // Cuts or extends the file to n whole slots; the Close that follows carries the sync.
    FileStatus st = file_->Truncate(std::int64_t(n) * recordLength_);
    if (!st.ok()) Report(st.cause);
    const bool synced = Close();
    return st.ok() && synced;
}

bool CBase::DeleteAll() {
    if (recordLength_ <= 0) return false;
    if (file_) written_ = true;
    // An open file is cut to zero length; a closed one is removed.
    FileStatus st = file_ ? file_->Truncate(0) : CurrentFileSystem().Remove(FilePath());
    if (!st.ok()) Report(st.cause);
    return st.ok();
}

// ---- single records

bool CBase::WriteImage(std::int64_t offset, const unsigned char* image,
                       const std::vector<unsigned char>* known) {
    // Writes one record image at offset and tries to put the previous bytes back when the write
    // fails.
    const std::size_t L = static_cast<std::size_t>(recordLength_);
    std::int64_t oldLength = 0;
    FileStatus st = file_->Length(&oldLength);
    if (!st.ok()) {
        Report(st.cause);
        return false;
    }
    // Keep what is there now, so that a write that stops half-way can be undone.
    std::vector<unsigned char> old;
    std::size_t kept = 0;
    // known is the image the caller already holds for this slot, which spares a read.
    if (known && known->size() == L) {
        old = *known;
        kept = L;
    } else if (offset < oldLength) {
        old.resize(L);
        st = file_->ReadAt(offset, old.data(), L, &kept);
        if (!st.ok() && st.cause != kCauseEndOfFile) {
            Report(st.cause);
            return false;
        }
    }
    written_ = true;
    st = file_->WriteAt(offset, image, L);
    if (st.ok()) return true;
    // On failure the old bytes are written back, and a file that the write extended is cut back to
    // its old length.
    if (kept > 0) file_->WriteAt(offset, old.data(), kept);
    if (offset + std::int64_t(L) > oldLength) file_->Truncate(oldLength);
    Report(st.cause);
    return false;
}

bool CBase::WithLockedSlot(int slot, bool mustExist,
                           const std::function<bool(std::int64_t offset)>& body) {
    // Opens the file, locks the one slot at slot * length, runs body, then unlocks and closes; any
    // failing step makes the result false. With mustExist, a slot at or past RecordCount is
    // refused without locking.
    if (recordLength_ <= 0 || slot < 0) return false;
    if (!Open()) return false;
    bool ok = false;
    const std::int64_t L = recordLength_;
    const std::int64_t offset = slot * L;
    if ((!mustExist || slot < RecordCount()) && LockRange(offset, L)) {
        ok = body(offset);
        if (!UnlockRange(offset, L)) ok = false;
    }
    if (!Close()) ok = false;
    return ok;
}

bool CBase::SlotHolds(std::int64_t offset, const std::vector<unsigned char>& image) {
    std::vector<unsigned char> now(static_cast<std::size_t>(recordLength_), 0);
    std::size_t got = 0;
    FileStatus st = file_->ReadAt(offset, now.data(), now.size(), &got);
    if (!st.ok() && st.cause != kCauseEndOfFile) {
        Report(st.cause);
        return false;
    }
    // A slot cut off or shorter than a record no longer holds the record read.
    if (got != now.size() || now != image) {
        stale_ = true;
        return false;
    }
    return true;
}

bool CBase::ReadRecord(int slot, CData& record) {
    bool moved = false;
    return ReadSlot(slot, -1, record, moved);
}

bool CBase::ReadSlot(int slot, int wantedNummer, CData& record, bool& moved) {
    moved = false;
    // With wantedNummer other than -1, a slot that is free or holds another Nummer sets moved and
    // fails before record is touched.
    return WithLockedSlot(slot, true, [&](std::int64_t offset) {
        std::vector<unsigned char> buffer(static_cast<std::size_t>(recordLength_), 0);
        std::size_t got = 0;
        FileStatus st = file_->ReadAt(offset, buffer.data(), buffer.size(), &got);
        if (!st.ok()) {
            Report(st.cause);
            return false;
        }
        if (wantedNummer != -1 && (recordLength_ < kHeaderBytes || buffer[0] == 0 ||
                                   LoadInt(buffer.data() + kNummerOffset) != wantedNummer)) {
            moved = true;
            return false;
        }
        record.Dnr = slot;
        CArchive in(buffer.data(), buffer.size());
        record.Serialize(in);
        bool invalid = !record.IsValid();
        // A valid record keeps the bytes as read in stored_ for WriteRecord's comparison; an
        // invalid record, or one asking for a rewrite, is repaired and written back under the same
        // lock, and stored_ becomes the new image.
        if (!invalid && !record.NeedsRewrite()) {
            record.stored_ = std::move(buffer);
            return true;
        }
        if (invalid) record.Repair();
        CArchive out(buffer.size());
        record.Serialize(out);
        if (!WriteImage(offset, out.Data())) return false;
        record.stored_.assign(out.Data(), out.Data() + buffer.size());
        return true;
    });
}

bool CBase::WriteRecord(CData& record) {
    stale_ = false;
    // The file grows when Dnr is the slot count, so the slot need not exist.
    return WithLockedSlot(record.Dnr, false, [&](std::int64_t offset) {
        if (!record.IsValid() && !record.Repair()) return false;
        // Under the slot's lock: nobody can change it between this look and the write.
        const bool checked = record.HasStoredImage();
        if (checked && !SlotHolds(offset, record.stored_)) return false;
        const std::size_t L = static_cast<std::size_t>(recordLength_);
        CArchive out(L);
        record.Serialize(out);
        if (!WriteImage(offset, out.Data(), checked ? &record.stored_ : nullptr)) return false;
        record.stored_.assign(out.Data(), out.Data() + L);
        return true;
    });
}

// Clears only the occupied byte; the rest of the image, Extern included, stays in the slot.
bool CBase::MarkFree(int slot) {
    return WithLockedSlot(slot, true, [&](std::int64_t offset) {
        const unsigned char zero = 0;
        written_ = true;
        FileStatus st = file_->WriteAt(offset, &zero, 1);
        if (!st.ok()) Report(st.cause);
        return st.ok();
    });
}

bool CBase::AppendRecord(CData& record) {
    if (recordLength_ <= 0) return false;
    if (!Open()) return false;
    // One lock over key allocation and write: two instances appending at the
    // same moment never get the same Nummer, Extern or slot.
    if (!LockAppend()) {
        Close();
        return false;
    }
    const CData before = record;
    int nextNummer = record.Nummer;
    int freeSlot = record.Dnr;
    bool complete = false;
    // Whatever record.Nummer and Dnr held as starting values, AllocateKeys sets both from the
    // file; the caller's Extern is the lowest Extern tried.
    int externKey = AllocateKeys(nextNummer, record.Extern, freeSlot, &complete);
    bool ok = false;
    // Keys from a walk that stopped early could repeat stored ones.
    if (complete) {
        // When the caller assigns keys, its Nummer and Extern are written as they are and only the
        // slot comes from allocation.
        if (!callerAssignsKeys_) {
            record.Nummer = nextNummer;
            record.Extern = externKey;
        }
        // appendOnly_ places the record after the last slot and never reuses a free one.
        record.Dnr = appendOnly_ ? RecordCount() : freeSlot;
        record.Belegt = 1;
        // A new record replaces whatever the free slot held.
        record.ForgetStoredImage();
        ok = WriteRecord(record);
    }
    // Success feeds the written keys into the cache; failure drops the cache, so the next append
    // walks again.
    if (ok) NoteAppended(record);
    else keysValid_ = false;
    if (!ok) {
        // The caller tells new records by Belegt 0: keep the object as it came.
        record.Belegt = before.Belegt;
        record.Dnr = before.Dnr;
        record.Nummer = before.Nummer;
        record.Extern = before.Extern;
        record.stored_ = before.stored_;
    }
    UnlockAppend(ok);
    if (!Close()) ok = false;
    return ok;
}

// ---- walks

bool CBase::BeginWalk(Walk& w) {
    if (recordLength_ <= 0) return false;
    if (!Open()) return false;
    w = Walk{};
    w.active = true;
    // A chunk holds as many whole slots as fit in 256 KiB, at least one; the total is fixed when
    // the walk begins.
    w.chunkSlots = static_cast<int>(std::max<std::int64_t>(1, kChunkBytes / recordLength_));
    w.total = RecordCount();
    w.progress = ProgressBegin(w.total, false);
    return true;
}

void CBase::EndWalk(Walk& w) {
    if (!w.active) return;
    if (w.progress) ProgressEnd();
    w.active = false;
    w.progress = false;
    w.stop = false;
    w.buffer.clear();
    // The chunk buffer's memory is released, not just emptied.
    w.buffer.shrink_to_fit();
    Close();
}

// Returns the current slot's bytes in the chunk buffer and reads the next chunk once current
// leaves the buffered range. The chunk is locked only while it is read, and callers decode its
// slots after the unlock.
const unsigned char* CBase::SlotBytes(Walk& w) {
    if (w.stop || w.error || w.tail || w.current >= w.total) return nullptr;
    const std::int64_t L = recordLength_;
    if (w.current < w.first || w.current >= w.first + w.count) {
        w.first = w.current;
        // The last chunk may be shorter: with 10 slots and 4 per chunk, chunks start at 0, 4 and
        // 8, and the last holds 2.
        w.count = std::min(w.chunkSlots, w.total - w.current);
        w.valid = 0;
        const std::int64_t offset = w.first * L;
        const std::int64_t length = w.count * L;
        if (!LockRange(offset, length)) {
            w.count = 0;
            w.error = true;
            return nullptr;
        }
        w.buffer.resize(static_cast<std::size_t>(length));
        std::size_t got = 0;
        FileStatus st = file_->ReadAt(offset, w.buffer.data(), w.buffer.size(), &got);
        bool unlocked = UnlockRange(offset, length);
        if (!st.ok() && st.cause != kCauseEndOfFile) {
            Report(st.cause);
            w.count = 0;
            w.error = true;
            return nullptr;
        }
        // valid is the number of bytes actually read, which is less than the chunk when the file
        // ended early.
        w.valid = static_cast<std::int64_t>(got);
        if (!unlocked) {
            w.error = true;
            return nullptr;
        }
    }
    const std::int64_t rel = (w.current - w.first) * L;
    if (rel + L > w.valid) {
        // A slot cut short (a partial last slot): its own read fails.
        Report(kCauseEndOfFile);
        w.tail = true;
        return nullptr;
    }
    return w.buffer.data() + rel;
}

bool CBase::Next(CData& record, bool includeFree) {
    // The object's walk continues across calls; at the end or on an error it is ended and false
    // returned, so the next call starts again at slot 0.
    if (!walk_.active && !BeginWalk(walk_)) return false;
    for (;;) {
        const unsigned char* p = SlotBytes(walk_);
        if (!p) {
            EndWalk(walk_);
            return false;
        }
        const int slot = walk_.current;
        record.Dnr = slot;
        record.ForgetStoredImage();
        CArchive in(p, static_cast<std::size_t>(recordLength_));
        record.Serialize(in);
        const bool occupied = record.Belegt != 0;
        // A damaged occupied record is repaired and written back during the walk; WriteRecord
        // takes its own slot lock, since the chunk lock was already released, and with no stored
        // image it writes without comparing.
        if (occupied && !record.IsValid()) {
            record.Repair();
            WriteRecord(record);
        }
        if (walk_.progress) ProgressStep(slot);
        ++walk_.current;
        if (occupied || includeFree) return true;
    }
}

void CBase::StopIteration() {
    // The next SlotBytes returns null, so Next ends the walk.
    if (walk_.active) walk_.stop = true;
}

int CBase::FindSlot(int key, bool byExtern) {
    // Scans headers only, with a private walk, so a walk of the object in progress is not
    // disturbed; it returns the first occupied slot whose Nummer or Extern equals key, else -1.
    if (recordLength_ < kHeaderBytes) return -1;
    Walk w;
    if (!BeginWalk(w)) return -1;
    int found = -1;
    const int at = byExtern ? kExternOffset : kNummerOffset;
    while (const unsigned char* p = SlotBytes(w)) {
        if (p[0] != 0 && LoadInt(p + at) == key) {
            found = w.current;
            break;
        }
        if (w.progress) ProgressStep(w.current);
        ++w.current;
    }
    EndWalk(w);
    return found;
}

bool CBase::FindByNummerNear(int key, int slotHint, CData& record) {
    // The hinted slot is tried first; only when it holds another record or lies beyond the end is
    // the whole file walked.
    if (slotHint >= 0 && key != -1) {
        bool moved = false;
        if (ReadSlot(slotHint, key, record, moved)) return true;
        // Reported, or the lock was refused: a walk would fare no better.
        if (!moved && slotHint < RecordCount()) return false;
    }
    return FindRecord(key, false, &record);
}

bool CBase::FindRecord(int key, bool byExtern, CData* record) {
    int slot = FindSlot(key, byExtern);
    if (slot < 0) return false;
    return record ? ReadRecord(slot, *record) : true;
}

// The cache is trusted only while the file's stamp equals the one recorded when the cache was last
// brought up to date.
bool CBase::KeysCurrent(bool& refused) {
    refused = false;
    if (!keysValid_ || !file_) return false;
    // A write under way elsewhere holds its slot's lock: wait for it as a
    // walk would, so that the stamp below already tells of it.
    const std::int64_t length = keysStamp_.length;
    if (length > 0 && !LockRange(0, length)) {
        refused = true;
        return false;
    }
    FileStamp now;
    // A failed stamp, a different stamp or a failed unlock drops the cache.
    if (!file_->Stamp(&now).ok() || !(now == keysStamp_)) keysValid_ = false;
    if (length > 0 && !UnlockRange(0, length)) keysValid_ = false;
    return keysValid_;
}

// After this instance's own append, MarkModified gives the new stamp, and the cache takes the slot
// and keys just written instead of a new walk; this needs a cache filled by a complete walk
// (keysRead_).
void CBase::NoteAppended(const CData& record) {
    keysValid_ = false;
    FileStamp stamp;
    if (!keysRead_ || !file_ || !file_->MarkModified(&stamp).ok()) return;
    // Slots round up, as in RecordCount.
    const int slots = static_cast<int>((stamp.length + recordLength_ - 1) / recordLength_);
    keys_.Occupy(record.Dnr, record.Nummer, record.Extern, slots);
    keysStamp_ = stamp;
    keysValid_ = true;
}

// Returns a free Extern at or above externKey (at least 1) and sets nextNummer and freeSlot, from
// the cache when KeysCurrent confirms it, else from a walk over every slot's header; *ok tells
// whether the result covers the whole file.
int CBase::AllocateKeys(int& nextNummer, int externKey, int& freeSlot, bool* ok) {
    const bool opened = recordLength_ >= kHeaderBytes && Open();
    bool refused = false;
    if (opened && KeysCurrent(refused)) {
        Close();
        keysRead_ = true;
        freeSlot = keys_.FirstFreeSlot();
        nextNummer = keys_.NextNummer();
        if (ok) *ok = true;
        return keys_.FreeExternFrom(externKey <= 0 ? 1 : externKey);
    }
    if (refused) {
        // As a walk that could not lock its first chunk.
        freeSlot = RecordCount();
        nextNummer = freeSlot + 1;
        Close();
        keysRead_ = false;
        if (ok) *ok = false;
        return externKey <= 0 ? 1 : externKey;
    }
    // Only what is read under the append lock may be kept: no other append
    // can come between this walk and the write that follows it.
    const bool keep = opened && appendDepth_ > 0;
    keysValid_ = false;
    keysRead_ = false;
    if (keep) keys_.Clear();
    int n = RecordCount();
    freeSlot = n;
    nextNummer = n + 1;
    if (externKey <= 0) externKey = 1;
    bool complete = false;
    std::vector<int> used;
    Walk w;
    if (opened && BeginWalk(w)) {
        n = w.total;
        freeSlot = n;
        nextNummer = std::max(nextNummer, n + 1);
        used.reserve(static_cast<std::size_t>(n));
        while (const unsigned char* p = SlotBytes(w)) {
            // The first free slot found is kept; freeSlot == n means none has been found yet.
            if (p[0] == 0 && freeSlot == n) freeSlot = w.current;
            int nummer = LoadInt(p + kNummerOffset);
            if (nummer < kNummerLimit && nummer >= nextNummer) nextNummer = nummer + 1;
            // Every slot's Extern counts as used, free slots included.
            used.push_back(LoadInt(p + kExternOffset));
            if (keep) keys_.AddSlot(w.current, p[0] != 0, nummer, used.back());
            if (w.progress) ProgressStep(w.current);
            ++w.current;
        }
        // A partial last slot holds no usable keys; the new record goes after it.
        complete = !w.error;
        if (keep) keys_.SetSlotCount(n);
        keysRead_ = keep && complete;
        EndWalk(w);
    }
    if (opened) Close();
    if (nextNummer <= 0) {
        nextNummer = 1;
        while (FindSlot(nextNummer, false) >= 0) ++nextNummer;
    }
    // Sorted, the used values are stepped over in order: with used 1,2,2,4 and start 1, externKey
    // goes from 1 to 2 to 3 and stops at 3.
    std::sort(used.begin(), used.end());
    auto it = std::lower_bound(used.begin(), used.end(), externKey);
    while (it != used.end() && *it == externKey) {
        ++externKey;
        it = std::lower_bound(it, used.end(), externKey);
    }
    if (ok) *ok = complete;
    return externKey;
}

int CBase::FreeExtern(int start) {
    int nextNummer = 0, freeSlot = 0;
    // Only the Extern is wanted; the Nummer and slot results are discarded.
    return AllocateKeys(nextNummer, start, freeSlot);
}

// Moves occupied records forward into earlier free slots during one walk, then cuts the file after
// the last occupied slot. Each move writes the record into the lowest remembered free slot and
// clears its old slot, which becomes free in turn; OnMove may refuse a move, and the record then
// stays where it is.
bool CBase::Compact(CData& record) {
    if (recordLength_ <= 0) return false;
    if (!Open()) return false;
    Walk w;
    if (!BeginWalk(w)) {
        Close();
        return false;
    }
    // At most 10000 free slots are remembered at a time, which bounds memory.
    constexpr std::size_t kMaxFree = 10000;
    std::deque<int> freeSlots;  // ascending
    int lastOccupied = -1;
    bool ok = true;
    while (const unsigned char* p = SlotBytes(w)) {
        const int slot = w.current;
        record.Dnr = slot;
        record.ForgetStoredImage();
        CArchive in(p, static_cast<std::size_t>(recordLength_));
        record.Serialize(in);
        if (record.Belegt == 0) {
            if (freeSlots.size() < kMaxFree) freeSlots.push_back(slot);
        } else if (!freeSlots.empty() && record.OnMove(slot, freeSlots.front())) {
            const int to = freeSlots.front();
            record.Belegt = 1;
            record.Dnr = to;
            if (!WriteRecord(record) || !MarkFree(slot)) {
                ok = false;
                break;
            }
            freeSlots.pop_front();
            // The vacated slot comes after every queued slot, so the queue stays ascending.
            if (freeSlots.size() < kMaxFree) freeSlots.push_back(slot);
            lastOccupied = std::max(lastOccupied, to);
        } else {
            lastOccupied = slot;
        }
        if (w.progress) ProgressStep(slot);
        ++w.current;
    }
    // Shorten only after a complete walk: slots not seen may hold records.
    const bool complete = ok && !w.error && !w.tail;
    EndWalk(w);
    // Slots occupied, free, occupied: the record in slot 2 moves to slot 1, slot 2 becomes free,
    // lastOccupied is 1, and the file is cut to 2 slots.
    if (complete) ok = SetRecordCount(lastOccupied + 1);
    Close();
    return ok && complete;
}
