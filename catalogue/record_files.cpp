/*
 * Function-local statics create each file object once, on its first call.
 */
#include "catalogue/record_files.h"

CFilmBase& CFilmBase::Instance() {
    static CFilmBase base;
    return base;
}

CDarstellerBase& CDarstellerBase::Instance() {
    static CDarstellerBase base;
    return base;
}
