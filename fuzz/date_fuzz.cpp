// Parses arbitrary typed dates: a date that parses is a real calendar date in
// the supported years and reads back unchanged from its display form.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/date.h"
#include "platform/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetTodayOverride(29, 2, 2008);
    CDatum d;
    if (!d.Parse(std::string(reinterpret_cast<const char*>(data), size))) {
        if (!d.IsEmpty()) std::abort();  // failure leaves the date unchanged
        return 0;
    }
    if (d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > CDatum::DaysInMonth(d.Month, d.Year) ||
        d.Year < 1000 || d.Year > 2100)
        std::abort();
    CDatum again;
    if (!again.Parse(d.Format()) || !Equal(d, again)) std::abort();
    CDatum stored;
    stored.FromStorage(d.ToStorage());
    if (!Equal(d, stored)) std::abort();
    return 0;
}
