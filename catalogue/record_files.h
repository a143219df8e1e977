#pragma once
// The program's two record files, one object each per process, created on
// first use. The record class measures the record length on first use:
//   CBase* CFilm::GetFile() const { return &CFilmBase::For<CFilm>(); }
//   CBase* CDarsteller::GetFile() const { return &CDarstellerBase::For<CDarsteller>(); }
#include "storage/record_file.h"

// What the two files share; Self names its own kControlSize, kScratchSize,
// kFileName and a process-wide Instance().
template <class Self>
class CFixedRecordFile : public CBase {
public:
    // The process-wide object, measured with a cleared Record on first use.
    template <class Record>
    static Self& For() {
        Self& base = Self::Instance();
        if (!base.IsInitialised()) {
            Record prototype;
            base.Setup(prototype);
        }
        return base;
    }
    void Setup(CData& prototype) { Init(prototype, Self::kScratchSize, Self::kFileName, false, false); }

protected:
    CFixedRecordFile() { SetControlSize(Self::kControlSize); }
};

class CFilmBase : public CFixedRecordFile<CFilmBase> {
public:
    static constexpr int kControlSize = 3600;
    static constexpr int kScratchSize = 4428;
    static constexpr const char* kFileName = "film.dat";

    // The process-wide object (not yet measured until a record class asks).
    static CFilmBase& Instance();

private:
    CFilmBase() = default;
};

class CDarstellerBase : public CFixedRecordFile<CDarstellerBase> {
public:
    static constexpr int kControlSize = 64;
    static constexpr int kScratchSize = 80;
    static constexpr const char* kFileName = "darsteller.dat";

    static CDarstellerBase& Instance();

private:
    CDarstellerBase() = default;
};
