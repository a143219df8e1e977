#pragma once
// A serial port with a reader thread that collects received bytes in a ring
// buffer and calls a hook after each batch. POSIX termios, 9600 baud 8N1, raw.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class CNewCommport {
public:
    static constexpr int kBufferSize = 1024;
    static constexpr int kCloseWaitMs = 3000;

    CNewCommport() = default;
    virtual ~CNewCommport();
    CNewCommport(const CNewCommport&) = delete;
    CNewCommport& operator=(const CNewCommport&) = delete;

    // Opens the device the settings give for port n (see PortDevicePath),
    // closing first if open. Not quiet: failures are shown as messages 163/164/165.
    bool Open(int port, bool quiet);
    // Opens a given device path; port is the number handed on with each code.
    bool OpenDevice(const std::string& path, int port, bool quiet);
    // Stops the reader (waiting at most kCloseWaitMs) and closes the device.
    void Close();
    bool IsOpen() const { return open_.load(); }
    int Port() const { return port_; }

    virtual bool IsSerialPort() const { return true; }

    // How long the reader waits between attempts to reopen a device that went away.
    static constexpr int kReopenIntervalMs = 500;

protected:
    // Called on the reader thread after a batch of bytes has been stored.
    virtual void BytesArrived() {}
    // Called on the reader thread when the device went away (unplugged, hung
    // up) and when it could be opened again.
    virtual void DeviceChanged(bool /*present*/) {}

    // Ring buffer access for the hook (reader thread only).
    int UnreadCount() const;
    bool UnreadContains(unsigned char byte) const;
    // Removes and returns bytes up to and including the first `until` (or all).
    std::string TakeUntil(unsigned char until);

public:
    // Unread bytes; meaningful while the reader is idle or after Close.
    int Unread() const { return UnreadCount(); }

private:
    void ReaderLoop();
    // Closes the lost device and tries to open it again until that works
    // (true) or the port is closed (false).
    bool Reopen();
    void Store(const unsigned char* data, int count);
    void ClearBuffer();

    int port_ = 1;
    std::string path_;
    std::mutex fdMutex_;  // fd_ changes on the reader thread when the device is reopened
    int fd_ = -1;
    int wake_[2] = {-1, -1};
    std::atomic<bool> open_{false};
    std::thread reader_;
    std::mutex endMutex_;
    std::condition_variable endSignal_;
    bool readerRunning_ = false;  // guarded by endMutex_
    unsigned char buffer_[kBufferSize] = {};
    int readIndex_ = 0;
    int writeIndex_ = 0;
};

// The device of serial port n: the string setting "BarcodeDevice" when set,
// else "/dev/ttyS{n-1}" (port 1 is the first serial port).
std::string PortDevicePath(int port);

// The message for a failed open, by errno: 163 missing, 164 busy or locked,
// otherwise 165 with the code.
void ReportPortError(int error);
