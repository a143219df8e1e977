// Drives the INI reader and writer with arbitrary file contents and checks that
// a written key always reads back, a second identical write changes nothing
// and a removal drops one line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    std::string value;
    IniFind(content, "GLOBAL", "Farbe", &value);
    if (value.size() > kIniMaxValue) std::abort();

    const std::string once = IniSet(content, "GLOBAL", "Farbe", "42");
    if (IniGet(once, "global", "FARBE", "") != "42") std::abort();
    if (IniSet(once, "GLOBAL", "Farbe", "42") != once) std::abort();

    // Removing the key drops exactly its one line.
    const std::string removed = IniRemove(once, "GLOBAL", "Farbe");
    auto lines = [](const std::string& s) {
        size_t n = 0;
        for (size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at + 2)) ++n;
        return n;
    };
    if (lines(removed) + 1 != lines(once)) std::abort();
    return 0;
}
