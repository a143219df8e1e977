#pragma once
// Answers like the quiet port, but shows every message on standard error: a
// normal run asks nothing, so anything printed there means the figures are off.
#include <cstdio>
#include <string>

#include "app/ui_port.h"
#include "platform/codepage.h"

namespace bench {

class BenchPort : public QuietUiPort {
public:
    int MessageBox(const std::string& text, unsigned style) override {
        std::fprintf(stderr, "%s\n", Cp1252ToUtf8(text).c_str());
        return QuietUiPort::MessageBox(text, style);
    }
    int SystemMessageBox(const std::string& text, unsigned style) override {
        std::fprintf(stderr, "%s\n", Cp1252ToUtf8(text).c_str());
        return QuietUiPort::SystemMessageBox(text, style);
    }
};

}  // namespace bench
