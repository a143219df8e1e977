/*
 * Implements the tool's user-interface port: message boxes go to the wrapped port, and the core's
 * byte progress becomes one status line on standard error. A process-wide counter, raised and
 * lowered by ByteProgressScope, decides whether ProgressBegin accepts progress at all.
 * ProgressStep redraws the line in place at most every 100 milliseconds, and EndLine closes it
 * with a newline before a message or at the end, tracked by shown_.
 */
#include "cli/terminal_port.h"

#include <atomic>
#include <cstdio>

namespace {
// Atomic, so scopes on any thread can overlap; zero means no scope is open.
std::atomic<int> g_byteProgress{0};
}  // namespace

ByteProgressScope::ByteProgressScope() { ++g_byteProgress; }
ByteProgressScope::~ByteProgressScope() { --g_byteProgress; }

int TerminalPort::MessageBox(const std::string& markup, unsigned style) {
    // Closes an open progress line first, so the message starts on a fresh line.
    EndLine();
    return base_.MessageBox(markup, style);
}

int TerminalPort::SystemMessageBox(const std::string& text, unsigned style) {
    EndLine();
    return base_.SystemMessageBox(text, style);
}

bool TerminalPort::ProgressBegin(int total, bool) {
    if (g_byteProgress.load() == 0) return false;
    total_ = total;
    start_ = std::chrono::steady_clock::now();
    // Resetting last_ to the clock's epoch means the first step is never throttled.
    last_ = {};
    return true;
}

void TerminalPort::ProgressStep(int done) {
    // When the output is not a terminal, steps are ignored and shown_ stays false, so EndLine
    // writes nothing.
    if (!terminal_) return;
    auto now = std::chrono::steady_clock::now();
    // A redraw per file would flood a slow terminal with thousands of covers.
    if (shown_ && now - last_ < std::chrono::milliseconds(100) && done < total_) return;
    last_ = now;
    double seconds = std::chrono::duration<double>(now - start_).count();
    // Counts are KiB, so dividing by 1024 gives MB; e.g. done 51200 of 102400 prints 50.0 von
    // 100.0 MB (50 %).
    double mb = done / 1024.0, totalMb = total_ / 1024.0;
    // A zero total shows 100 % instead of dividing by zero.
    int percent = total_ > 0 ? static_cast<int>(100.0 * done / total_) : 100;
    // \r returns to the start of the line, and \033[K erases whatever remains of a longer earlier
    // line.
    std::fprintf(stderr, "\r%.1f von %.1f MB (%d %%), %.1f MB/s\033[K", mb, totalMb, percent,
                 seconds > 0 ? mb / seconds : 0.0);
    std::fflush(stderr);
    shown_ = true;
}

void TerminalPort::ProgressEnd() { EndLine(); }

void TerminalPort::EndLine() {
    if (!shown_) return;
    std::fputc('\n', stderr);
    shown_ = false;
}
