#pragma once
// CBase: a file of equally long record slots in the data folder, shared with
// other program instances. The file is opened per operation (an open counter
// lets callers keep it open across several), and every access to a slot or a
// chunk of slots holds an exclusive byte-range lock for that access only.
//
// Errors of opening, reading and writing are reported to the user by the
// engine itself (ReportFileError) and give false; a lock that stays refused for
// 5 seconds gives false silently. Callers use the record classes of
// storage/records.h, which forward here through GetFile().
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "storage/key_cache.h"

class CData;

class CBase {
public:
    CBase();
    virtual ~CBase();
    CBase(const CBase&) = delete;
    CBase& operator=(const CBase&) = delete;

    // Measures the record length by serialising the freshly cleared `prototype`
    // into a scratch archive of `bufferSize` bytes, stores the bare file name
    // and checks the control size (warning when it differs).
    void Init(CData& prototype, int bufferSize, const std::string& fileName,
              bool callerAssignsKeys = false, bool appendOnly = false);
    bool IsInitialised() const { return recordLength_ > 0; }
    // True when size equals the control size, else the warning and false.
    bool CheckControlSize(int size);
    int RecordLength() const { return recordLength_; }
    int ControlSize() const { return controlSize_; }
    const std::string& FileName() const { return fileName_; }
    // DataPath(file name), computed at each call.
    std::string FilePath() const;
    // The file name with its last three characters replaced by "idx".
    std::string IndexFileName() const;

    // Byte-range lock, retried every 500 ms for up to 5 s. A refused lock is
    // silent; a lock error is reported. Both give false.
    bool LockRange(std::int64_t offset, std::int64_t length);
    // A failure is reported and gives false.
    bool UnlockRange(std::int64_t offset, std::int64_t length);

    // Opens (creating a missing file) or counts one more open.
    bool Open();
    bool IsOpen() const { return openCount_ > 0; }
    int OpenCount() const { return openCount_; }
    // Counts one open less; the file is closed at 0, and what was written
    // since it was opened is synced to the disk first (unless a CSyncBatch of
    // this thread holds the sync back). False when it was not open or the
    // sync failed (reported).
    bool Close();
    // Syncs what was written and is not yet durable; false after a report.
    bool Flush();
    // Closes whatever the open counter says and forgets any walk.
    void Reset();

    // Slots in the file (a partial last slot counts); 0 when the file is missing.
    int RecordCount();
    // Sets the file length to n slots.
    bool SetRecordCount(int n);
    // Reads slot `slot` (free or not: test Belegt); repairs and rewrites a
    // damaged record. False beyond the end, on a lock time-out or an error.
    bool ReadRecord(int slot, CData& record);
    // Writes the record into slot record.Dnr (the file grows at the end).
    // A record that knows the image it was read as is written only while the
    // slot still holds that image; otherwise nothing is written, nothing is
    // reported and LastWriteStale() is true.
    bool WriteRecord(CData& record);
    // The last WriteRecord found the slot changed since the record was read.
    bool LastWriteStale() const { return stale_; }
    // Gives the record a free slot, the next Nummer and a free Extern (at or
    // above the proposed one), sets Belegt = 1 and writes it. Appends of several
    // processes are serialised by one lock held over key allocation and write.
    bool AppendRecord(CData& record);

    // Sequential reading, one occupied record (or any with includeFree) per
    // call; false at the end, which also ends the walk and closes the file.
    // Reads chunks of up to 256 KiB under one lock and drives the progress
    // display. One walk per file object at a time.
    bool Next(CData& record, bool includeFree = false);
    // The next Next() call returns false and cleans up.
    void StopIteration();
    bool IsIterating() const { return walk_.active; }

    // First occupied record whose Nummer (or Extern) equals key, read into
    // `record` when one is given. A record object is left alone when nothing is found.
    bool FindRecord(int key, bool byExtern, CData* record);
    bool FindByNummer(int key, CData& record) { return FindRecord(key, false, &record); }
    // The same, but slot `slotHint` (where the record was last seen; -1 for
    // none) is read first: the file is walked only when the record has moved.
    bool FindByNummerNear(int key, int slotHint, CData& record);
    bool FindByExtern(int key, CData& record) { return FindRecord(key, true, &record); }
    // Slot of the first occupied record whose Nummer (or Extern) equals key; -1 when none.
    int FindSlot(int key, bool byExtern);
    // Sets the occupancy mark of a slot to 0; every other byte stays.
    bool MarkFree(int slot);
    // Key allocation for a new record on the file: the first free slot (or the
    // end), the next Nummer (largest below 30 000 000 plus one, at least slot
    // count + 1) and the smallest Extern >= externKey (min 1) no stored record
    // (deleted ones included) uses. Returns Extern; false in *ok when the file
    // could not be read completely (the keys are then not safe to use).
    int AllocateKeys(int& nextNummer, int externKey, int& freeSlot, bool* ok = nullptr);
    // Smallest Extern value >= start that no record uses.
    int FreeExtern(int start);

    // Empties the file (length 0 when open, else the file is removed).
    bool DeleteAll();
    // Moves the records of the last slots into free slots and shortens the file.
    bool Compact(CData& record);

    // Switched-off options of the format; they stay off.
    bool UsesIndexFile() const { return false; }
    bool IsScrambled() const { return false; }
    bool IdTableComplete() const { return false; }

    // Runs body while this process holds the append lock, so that a caller can
    // look at the file and then add records without another instance adding
    // the same ones in between. Appends inside body nest. False when the file
    // cannot be opened, the lock stays refused, or body gives false.
    bool WithAppendLock(const std::function<bool()>& body);

    // The file's stamp as it is now; false when it cannot be opened or stamped.
    bool CurrentStamp(FileStamp& stamp);
    // Marks the file as written at this moment (File::MarkModified) and gives
    // its stamp: until anyone writes the file again its stamp stays this one,
    // so a cache of the contents read under the append lock can be trusted as
    // long as the stamp is unchanged. False when the file system cannot.
    bool MarkWritten(FileStamp& stamp);

    // Offset of the lock that serialises appends: far beyond any slot.
    static constexpr std::int64_t kAppendLockOffset = std::int64_t(1) << 60;

private:
    struct Walk {
        bool active = false;
        bool stop = false;
        bool error = false;
        bool progress = false;
        int first = 0;       // first slot of the buffered chunk
        int count = 0;       // slots in the buffered chunk
        int chunkSlots = 0;  // chunk size in slots
        int current = 0;
        int total = 0;
        bool tail = false;       // ended at a partial last slot
        std::int64_t valid = 0;  // bytes of the chunk actually read
        std::vector<unsigned char> buffer;
    };

    bool BeginWalk(Walk& w);
    void EndWalk(Walk& w);
    // Bytes of slot w.current, loading its chunk as needed; nullptr ends the walk
    // (end, lock refused, I/O error).
    const unsigned char* SlotBytes(Walk& w);
    bool LockAppend();
    void UnlockAppend(bool& ok);
    // A lock of this object was released: shows what was held back.
    void LockReleased();
    // Writes a record image at `offset`; on failure puts back what was there
    // (or shortens the file again) and reports. `known` is the slot's image
    // when the caller has just read it whole.
    bool WriteImage(std::int64_t offset, const unsigned char* image,
                    const std::vector<unsigned char>* known = nullptr);
    // True when the slot at `offset` holds exactly `image`; a slot that is gone
    // or differs sets stale_, a read error is reported.
    bool SlotHolds(std::int64_t offset, const std::vector<unsigned char>& image);
    // Syncs the open file (and, once per process, the data folder that names it).
    bool SyncOpenFile();
    // ReadRecord, but when `wantedNummer` is not -1 only if the slot holds the
    // occupied record with that Nummer (else `moved` is set and the record is
    // left alone).
    bool ReadSlot(int slot, int wantedNummer, CData& record, bool& moved);
    // Opens the file and holds the lock of one slot around body (given the slot's
    // offset); false when the file cannot be opened, the slot does not exist
    // (when mustExist), the lock is refused, or body fails.
    bool WithLockedSlot(int slot, bool mustExist,
                        const std::function<bool(std::int64_t offset)>& body);
    // True when the kept keys still describe the open file: nobody has written
    // it since this object's last append marked it. `refused` when another
    // open held a slot's lock for the whole wait.
    bool KeysCurrent(bool& refused);
    // After an append wrote `record`: marks the file and brings the kept keys
    // up to date, or forgets them when the file cannot be marked.
    void NoteAppended(const CData& record);
    // Reports a file error, but only once no lock of this object is held:
    // another instance waits at most 5 s for a lock and must not give up
    // while a user reads the message. The first held-back error is shown.
    void Report(int cause);

    std::string fileName_;
    std::unique_ptr<File> file_;
    int openCount_ = 0;
    int recordLength_ = 0;
    int controlSize_ = 0;
    bool callerAssignsKeys_ = false;
    bool appendOnly_ = false;
    Walk walk_;
    int heldLocks_ = 0;      // slot, chunk and append locks held right now
    int appendDepth_ = 0;    // nested holders of the append lock
    int pendingCause_ = -1;  // a report held back while locked
    bool written_ = false;       // written since the last sync
    bool folderSynced_ = false;  // the data folder's entry for the file is durable
    bool stale_ = false;
    KeyCache keys_;          // the keys as of keysStamp_, when keysValid_
    FileStamp keysStamp_;
    bool keysValid_ = false;
    bool keysRead_ = false;  // the last AllocateKeys left keys_ describing the file

protected:
    void SetControlSize(int size) { controlSize_ = size; }
};
