#pragma once
// A check of a whole record file that streams it: memory does not depend on
// the file's size.
#include <cstdint>

class CData;

struct RecordCheck {
    int records = 0;        // occupied records
    int damaged = 0;        // occupied slots that were not valid
    int repaired = 0;       // of those, repaired and written back
    int64_t cutOffBytes = 0;  // bytes of an incomplete last slot (0 = none)
    bool ok = true;         // false when the file could not be read through
    bool FoundDamage() const { return damaged > 0 || cutOffBytes > 0 || !ok; }
};

// Reads every slot of the record's file chunk by chunk under the byte-range
// locks and repairs each damaged occupied record in place. A missing file is
// a clean, empty one.
RecordCheck CheckRecordFile(CData& record);
