#include "scanner/commport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "app/global_daten.h"
#include "app/text_ids.h"
#include "app/ui_port.h"

namespace {

constexpr int kReadChunk = 256;

void SetDtr(int fd, bool raised) {
    int bits = TIOCM_DTR;
    // Pseudo-terminals and some adapters have no modem lines; that is harmless.
    (void)ioctl(fd, raised ? TIOCMBIS : TIOCMBIC, &bits);
}

bool SetLine(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return false;
    cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (cfsetispeed(&tio, B9600) != 0 || cfsetospeed(&tio, B9600) != 0) return false;
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

// Opens the device of a scanner: not shared, raw 9600 8N1. Gives the
// descriptor, or -1 with the reason in `error` (0 for refused line settings).
int OpenLine(const std::string& path, int& error) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    error = fd < 0 ? errno : 0;
    // Not shared: TIOCEXCL keeps other openers out (except root), the lock
    // covers root and other instances of the program.
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) error = errno;
    if (fd >= 0 && error == 0 && ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY) error = errno;
    if (error != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    tcflush(fd, TCIOFLUSH);
    if (!SetLine(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A read error that means the device itself is gone, not a passing line error.
bool DeviceLost(int error) { return error == EIO || error == ENXIO || error == ENODEV || error == EBADF; }

}  // namespace

std::string PortDevicePath(int port) {
    std::string device = CGlobalDaten().GetBarcodeDevice();
    if (!device.empty()) return device;
    return "/dev/ttyS" + std::to_string(port - 1);
}

void ReportPortError(int error) {
    if (error == ENOENT || error == ENODEV || error == ENXIO)
        NewMessageBox(163, 0);
    else if (error == EBUSY || error == EWOULDBLOCK)
        NewMessageBox(164, 0);
    else
        NewMessageBox(FormatText(kTextComPortError, static_cast<unsigned long>(error)), 0);
}

CNewCommport::~CNewCommport() { Close(); }

bool CNewCommport::Open(int port, bool quiet) { return OpenDevice(PortDevicePath(port), port, quiet); }

bool CNewCommport::OpenDevice(const std::string& path, int port, bool quiet) {
    Close();
    ClearBuffer();
    port_ = port;

    int error = 0;
    int fd = OpenLine(path, error);
    if (fd < 0) {
        if (error != 0 && !quiet) ReportPortError(error);
        return false;
    }
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    path_ = path;
    SetDtr(fd, true);
    fd_ = fd;
    open_ = true;
    {
        std::lock_guard<std::mutex> lock(endMutex_);
        readerRunning_ = true;
    }
    try {
        reader_ = std::thread([this] { ReaderLoop(); });
    } catch (const std::system_error&) {
        open_ = false;
        readerRunning_ = false;
        ::close(fd_);
        ::close(wake_[0]);
        ::close(wake_[1]);
        fd_ = wake_[0] = wake_[1] = -1;
        return false;
    }
    return true;
}

void CNewCommport::Close() {
    if (!open_.exchange(false)) return;
    const char wake = 1;
    (void)!write(wake_[1], &wake, 1);
    {
        std::lock_guard<std::mutex> lock(fdMutex_);
        if (fd_ >= 0) {
            SetDtr(fd_, false);
            tcflush(fd_, TCIOFLUSH);
        }
    }

    bool ended;
    {
        std::unique_lock<std::mutex> lock(endMutex_);
        ended = endSignal_.wait_for(lock, std::chrono::milliseconds(kCloseWaitMs), [this] { return !readerRunning_; });
    }
    if (ended) {
        reader_.join();
        if (fd_ >= 0) ::close(fd_);
        ::close(wake_[0]);
        ::close(wake_[1]);
    } else {
        // A hook that does not return: leave the thread its descriptors rather
        // than let it read from a number the system may hand out again.
        reader_.detach();
    }
    fd_ = wake_[0] = wake_[1] = -1;
    ClearBuffer();
}

void CNewCommport::ReaderLoop() {
    unsigned char chunk[kReadChunk];
    int fd = fd_;  // only this thread changes fd_ while the port is open
    const int wake = wake_[0];
    while (open_) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (!open_ || (fds[1].revents & POLLIN)) break;
        // A line error is cleared by reading on; a device that is gone
        // (invalid, hung up, unplugged) is opened again once it is back.
        bool lost = (fds[0].revents & POLLNVAL) != 0;
        bool arrived = false;
        while (!lost) {
            ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n > 0) {
                Store(chunk, static_cast<int>(n));
                arrived = true;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && DeviceLost(errno)) lost = true;
            // End of file on a hung-up line: nothing will come on this descriptor.
            if (n == 0 && (fds[0].revents & POLLHUP)) lost = true;
            break;  // drained (EAGAIN)
        }
        if (arrived && open_) BytesArrived();
        if (lost) {
            if (!Reopen()) break;
            fd = fd_;
        }
    }
    std::lock_guard<std::mutex> lock(endMutex_);
    readerRunning_ = false;
    endSignal_.notify_all();
}

bool CNewCommport::Reopen() {
    {
        std::lock_guard<std::mutex> lock(fdMutex_);
        ::close(fd_);
        fd_ = -1;
    }
    if (open_) DeviceChanged(false);
    pollfd wake = {wake_[0], POLLIN, 0};
    for (;;) {
        // Close wakes this wait; it never waits for a full interval.
        int woken = poll(&wake, 1, kReopenIntervalMs);
        if (!open_ || (woken > 0 && (wake.revents & POLLIN))) return false;
        int error = 0;
        int fd = OpenLine(path_, error);
        if (fd < 0) continue;
        {
            std::lock_guard<std::mutex> lock(fdMutex_);
            fd_ = fd;
        }
        SetDtr(fd, true);
        if (open_) DeviceChanged(true);
        return true;
    }
}

void CNewCommport::Store(const unsigned char* data, int count) {
    for (int i = 0; i < count; ++i) {
        buffer_[writeIndex_] = data[i];
        writeIndex_ = (writeIndex_ + 1) % kBufferSize;
        // Full: the oldest unread byte gives way, so the indices never meet
        // with data in between (that would read as an empty buffer).
        if (writeIndex_ == readIndex_) readIndex_ = (readIndex_ + 1) % kBufferSize;
    }
}

void CNewCommport::ClearBuffer() { readIndex_ = writeIndex_ = 0; }

int CNewCommport::UnreadCount() const { return (writeIndex_ - readIndex_ + kBufferSize) % kBufferSize; }

bool CNewCommport::UnreadContains(unsigned char byte) const {
    for (int i = readIndex_; i != writeIndex_; i = (i + 1) % kBufferSize)
        if (buffer_[i] == byte) return true;
    return false;
}

std::string CNewCommport::TakeUntil(unsigned char until) {
    std::string out;
    while (readIndex_ != writeIndex_) {
        unsigned char c = buffer_[readIndex_];
        readIndex_ = (readIndex_ + 1) % kBufferSize;
        out.push_back(static_cast<char>(c));
        if (c == until) break;
    }
    return out;
}
