#include "ui/program_switches.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "resources/string_table.h"

namespace {

constexpr int kVersionText = 100;
constexpr int kNoDisplayText = 37202;
constexpr int kUsageText = 37203;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The value of a Qt option such as "-platform NAME" on the command line.
std::string OptionValue(int argc, char** argv, const char* option) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], option) == 0) return argv[i + 1];
    return {};
}

bool ConnectsTo(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;  // abstract names start with a NUL
    if (path.size() + offset >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    return connected;
}

// A local X display (":N", ":N.S", "unix:N") answers on its socket, in the
// file system or in the abstract name space. Other forms (a host and a
// display) are taken as reachable: only the X connection itself can tell.
bool XDisplayAnswers(const std::string& display) {
    std::string rest = display;
    if (rest.rfind("unix:", 0) == 0) rest.erase(0, 4);
    if (rest.empty() || rest[0] != ':') return true;
    const std::string number = rest.substr(1, rest.find('.') == std::string::npos ? std::string::npos : rest.find('.') - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return true;
    const std::string socket = "/tmp/.X11-unix/X" + number;
    return ConnectsTo(socket, false) || ConnectsTo(socket, true);
}

}  // namespace

int RunProgramSwitches(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(Cp1252ToUtf8(LoadString(kUsageText)).c_str(), stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("Cinaro Version %s\n", Cp1252ToUtf8(LoadString(kVersionText)).c_str());
            return 0;
        }
    }
    return -1;
}

bool DisplayReachable(int argc, char** argv) {
    std::string platform = OptionValue(argc, argv, "-platform");
    if (platform.empty()) platform = Environment("QT_QPA_PLATFORM");
    platform = platform.substr(0, platform.find(':'));  // "offscreen:fontengine=..." and the like
    // Offscreen, vnc, eglfs and Wayland (whose default socket needs no variable)
    // are left to Qt.
    if (!platform.empty() && platform != "xcb") return true;
    if (platform.empty() && !Environment("WAYLAND_DISPLAY").empty()) return true;
    std::string display = OptionValue(argc, argv, "-display");
    if (display.empty()) display = Environment("DISPLAY");
    return !display.empty() && XDisplayAnswers(display);
}

std::string NoDisplayLine() { return Cp1252ToUtf8(LoadString(kNoDisplayText)); }
