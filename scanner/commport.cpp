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

    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    // Not shared: TIOCEXCL keeps other openers out (except root), the lock
    // covers root and other instances of the program.
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) error = errno;
    if (fd >= 0 && error == 0 && ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY) error = errno;
    if (error != 0) {
        if (fd >= 0) ::close(fd);
        if (!quiet) ReportPortError(error);
        return false;
    }
    tcflush(fd, TCIOFLUSH);
    if (!SetLine(fd) || pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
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
    SetDtr(fd_, true);
    return true;
}

void CNewCommport::Close() {
    if (!open_.exchange(false)) return;
    const char wake = 1;
    (void)!write(wake_[1], &wake, 1);
    SetDtr(fd_, false);
    tcflush(fd_, TCIOFLUSH);

    bool ended;
    {
        std::unique_lock<std::mutex> lock(endMutex_);
        ended = endSignal_.wait_for(lock, std::chrono::milliseconds(kCloseWaitMs), [this] { return !readerRunning_; });
    }
    if (ended) {
        reader_.join();
        ::close(fd_);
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
    const int fd = fd_;
    const int wake = wake_[0];
    while (open_) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (!open_ || (fds[1].revents & POLLIN)) break;
        if (fds[0].revents & (POLLERR | POLLNVAL)) break;
        bool arrived = false;
        for (;;) {
            ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n > 0) {
                Store(chunk, static_cast<int>(n));
                arrived = true;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            break;  // drained (EAGAIN), or hung up
        }
        if (arrived && open_) BytesArrived();
        // A hung-up line with nothing to read would wake poll at once forever.
        if (!arrived && (fds[0].revents & POLLHUP))
            poll(fds + 1, 1, 100);
    }
    std::lock_guard<std::mutex> lock(endMutex_);
    readerRunning_ = false;
    endSignal_.notify_all();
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
