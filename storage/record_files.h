#pragma once
// The program's two record files, one object each per process, created on
// first use. The record class measures the record length on first use:
//   CBase* CFilm::GetFile() const { return &CFilmBase::For<CFilm>(); }
//   CBase* CDarsteller::GetFile() const { return &CDarstellerBase::For<CDarsteller>(); }
#include "storage/record_file.h"

class CFilmBase : public CBase {
public:
    static constexpr int kControlSize = 3600;
    static constexpr int kScratchSize = 4428;
    static constexpr const char* kFileName = "film.dat";

    // The process-wide object (not yet measured until a record class asks).
    static CFilmBase& Instance();
    // The process-wide object, measured with a cleared Record on first use.
    template <class Record>
    static CFilmBase& For() {
        CFilmBase& base = Instance();
        if (!base.IsInitialised()) {
            Record prototype;
            base.Setup(prototype);
        }
        return base;
    }
    void Setup(CData& prototype) { Init(prototype, kScratchSize, kFileName, false, false); }

private:
    CFilmBase() { SetControlSize(kControlSize); }
};

class CDarstellerBase : public CBase {
public:
    static constexpr int kControlSize = 64;
    static constexpr int kScratchSize = 80;
    static constexpr const char* kFileName = "darsteller.dat";

    static CDarstellerBase& Instance();
    template <class Record>
    static CDarstellerBase& For() {
        CDarstellerBase& base = Instance();
        if (!base.IsInitialised()) {
            Record prototype;
            base.Setup(prototype);
        }
        return base;
    }
    void Setup(CData& prototype) { Init(prototype, kScratchSize, kFileName, false, false); }

private:
    CDarstellerBase() { SetControlSize(kControlSize); }
};
