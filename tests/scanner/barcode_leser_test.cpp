#include "scanner/barcode_leser.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "app/global_daten.h"
#include "tests/support/recording_port.h"
#include "tests/support/temp_program_folder.h"

namespace {

using namespace std::chrono_literals;

// A pseudo-terminal standing in for the scanner: the reader opens the slave
// by its path, the test writes the scanner's bytes to the master.
class Pty {
public:
    Pty() {
        char name[128] = {};
        EXPECT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        path = name;
    }
    ~Pty() {
        ::close(master);
        ::close(slave);
    }
    void Send(const std::string& bytes) const { ASSERT_EQ(write(master, bytes.data(), bytes.size()), (ssize_t)bytes.size()); }

    int master = -1, slave = -1;
    std::string path;
};

class Codes {
public:
    CBarcodeLeser::CodeReceiver Receiver() {
        return [this](int port, std::string code) {
            std::lock_guard<std::mutex> lock(mutex_);
            codes_.push_back(std::move(code));
            port_ = port;
            changed_.notify_all();
        };
    }
    // Waits until at least n codes arrived (or the time is up); returns all.
    std::vector<std::string> Wait(size_t n, std::chrono::milliseconds limit = 2000ms) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, limit, [&] { return codes_.size() >= n; });
        return codes_;
    }
    int port() {
        std::lock_guard<std::mutex> lock(mutex_);
        return port_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> codes_;
    int port_ = 0;
};

class BarcodeLeserTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(reader.OpenDevice(pty.path, 3, false)) << pty.path; }

    TempProgramFolder folder;
    RecordingPort ui;
    Pty pty;
    Codes codes;
    CBarcodeLeser reader{codes.Receiver()};
};

TEST_F(BarcodeLeserTest, OneLinePerCarriageReturn) {
    struct Case {
        const char* name;
        std::vector<std::string> sends;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"thirteen digits", {"4006381333931\r"}, {"4006381333931"}},
        {"CR LF: the LF goes with the next line", {"4006381333931\r\n", "9783161484100\r"},
         {"4006381333931", "9783161484100"}},
        {"leading = drops two characters", {"=A4006381333931\r"}, {"006381333931"}},
        {"letters and blanks dropped", {"40 06-38x1\r"}, {"4006381"}},
    };
    for (const Case& c : cases) {
        // The receiver belongs to the reader thread: change it only while the port is closed.
        Codes local;
        reader.Close();
        reader.SetReceiver(local.Receiver());
        ASSERT_TRUE(reader.OpenDevice(pty.path, 3, false));
        for (const std::string& s : c.sends) {
            pty.Send(s);
            local.Wait(1);  // one batch per send
        }
        EXPECT_EQ(local.Wait(c.expected.size()), c.expected) << c.name;
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(BarcodeLeserTest, CodeOnlyAfterTheCarriageReturnOfALineInPieces) {
    pty.Send("40063");
    std::this_thread::sleep_for(100ms);
    pty.Send("81333");
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(codes.Wait(1, 100ms).empty());
    pty.Send("931\r");
    EXPECT_EQ(codes.Wait(1), std::vector<std::string>{"4006381333931"});
    EXPECT_EQ(codes.port(), 3);
}

TEST_F(BarcodeLeserTest, EveryLineOfABatchAtOnceAndNoEmptyCodes) {
    // A stray CR before a code, and two codes in one batch: neither may leave
    // a line waiting, or every later scan would bring the code before it.
    pty.Send("\r111\r");
    EXPECT_EQ(codes.Wait(1), std::vector<std::string>{"111"});
    pty.Send("222\r\r\n333\r");
    EXPECT_EQ(codes.Wait(3), (std::vector<std::string>{"111", "222", "333"}));
    pty.Send("444\r");
    EXPECT_EQ(codes.Wait(4), (std::vector<std::string>{"111", "222", "333", "444"}));
    EXPECT_EQ(codes.Wait(5, 200ms).size(), 4u);
}

TEST_F(BarcodeLeserTest, MoreThanTheBufferOverwritesTheOldestBytes) {
    // 1601 bytes unread: the 500 "1"s and the first "2"s give way to the newest.
    pty.Send(std::string(500, '1') + std::string(1100, '2') + "\r");
    std::vector<std::string> got = codes.Wait(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].find('1'), std::string::npos);
    EXPECT_EQ(got[0].size(), static_cast<size_t>(CNewCommport::kBufferSize - 2));  // one slot free, the CR
}

TEST_F(BarcodeLeserTest, CloseWhileStreamingEndsQuicklyWithTheBufferEmpty) {
    fcntl(pty.master, F_SETFL, O_NONBLOCK);
    std::atomic<bool> stop{false};
    std::thread scanner([&] {
        while (!stop) {
            (void)!write(pty.master, "1234567", 7);  // never a CR: the bytes stay unread
            std::this_thread::sleep_for(1ms);
        }
    });
    std::this_thread::sleep_for(200ms);
    auto start = std::chrono::steady_clock::now();
    reader.Close();
    auto took = std::chrono::steady_clock::now() - start;
    stop = true;
    scanner.join();
    EXPECT_LT(took, std::chrono::milliseconds(CNewCommport::kCloseWaitMs));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.Unread(), 0);
    reader.Close();  // harmless twice
}

TEST_F(BarcodeLeserTest, ReopeningAndExclusiveAccess) {
    // A second reader on the same device is refused as busy.
    CBarcodeLeser other;
    EXPECT_FALSE(other.OpenDevice(pty.path, 3, false));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("Barcodeleser Zugriff gesperrt"), std::string::npos);

    // Opening again closes first and starts fresh.
    ASSERT_TRUE(reader.OpenDevice(pty.path, 3, true));
    pty.Send("42\r");
    EXPECT_EQ(codes.Wait(1), std::vector<std::string>{"42"});
}

TEST(BarcodeLeserDevice, GoesAwayAndComesBack) {
    // The scanner's device is a link, as a udev name is: unplugging removes
    // the terminal, plugging in again brings a new one under the same name.
    TempProgramFolder folder;
    RecordingPort ui;
    const std::string link = (folder.Path() / "scanner").string();
    auto first = std::make_unique<Pty>();
    ASSERT_EQ(symlink(first->path.c_str(), link.c_str()), 0);

    Codes codes;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<bool> states;
    CBarcodeLeser reader(codes.Receiver());
    reader.SetStateReceiver([&](int port, bool present) {
        EXPECT_EQ(port, 4);
        std::lock_guard<std::mutex> lock(mutex);
        states.push_back(present);
        changed.notify_all();
    });
    auto waitStates = [&](size_t n) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, 3s, [&] { return states.size() >= n; });
        return states;
    };
    ASSERT_TRUE(reader.OpenDevice(link, 4, false));
    first->Send("111\r");
    EXPECT_EQ(codes.Wait(1), std::vector<std::string>{"111"});

    first.reset();  // unplugged
    EXPECT_EQ(waitStates(1), std::vector<bool>{false});
    EXPECT_TRUE(reader.IsOpen());

    auto second = std::make_unique<Pty>();  // plugged in again
    ASSERT_EQ(unlink(link.c_str()), 0);
    ASSERT_EQ(symlink(second->path.c_str(), link.c_str()), 0);
    EXPECT_EQ(waitStates(2), (std::vector<bool>{false, true}));
    second->Send("222\r");
    EXPECT_EQ(codes.Wait(2), (std::vector<std::string>{"111", "222"}));
    EXPECT_TRUE(ui.boxes.empty());

    // Closing while the device is away ends the reader at once.
    second.reset();
    EXPECT_EQ(waitStates(3).size(), 3u);
    auto start = std::chrono::steady_clock::now();
    reader.Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_FALSE(reader.IsOpen());
}

TEST(BarcodeLeserPorts, SettingsAndErrors) {
    TempProgramFolder folder;
    RecordingPort ui;
    CGlobalDaten settings;
    EXPECT_EQ(PortDevicePath(3), "/dev/ttyS2");
    EXPECT_EQ(PortDevicePath(1), "/dev/ttyS0");

    CBarcodeLeser reader;
    // "Barcode" missing or 0: no port is touched and nothing is reported.
    EXPECT_FALSE(reader.OpenFromSettings(false));
    settings.WriteInt("Barcode", 0);
    EXPECT_FALSE(reader.OpenFromSettings(false));
    EXPECT_TRUE(ui.boxes.empty());

    // A device path that does not exist: message 163; quiet: nothing.
    settings.WriteInt("Barcode", 2);
    settings.WriteString("BarcodeDevice", (folder.Path() / "no-such-tty").string());
    EXPECT_EQ(PortDevicePath(2), (folder.Path() / "no-such-tty").string());
    EXPECT_FALSE(reader.OpenFromSettings(true));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(reader.OpenFromSettings(false));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("COM Port nicht gefunden"), std::string::npos);

    // Any other error: 165 with the code (a folder cannot be opened for writing).
    settings.WriteString("BarcodeDevice", folder.Path().string());
    ui.boxes.clear();
    EXPECT_FALSE(reader.OpenFromSettings(false));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("Fehlercode: " + std::to_string(EISDIR)), std::string::npos);

    // A plain file opens but refuses the line settings: closed again, silently.
    std::string plain = (folder.Path() / "plain").string();
    TempProgramFolder::WriteFile(plain, "x");
    settings.WriteString("BarcodeDevice", plain);
    ui.boxes.clear();
    EXPECT_FALSE(reader.OpenFromSettings(false));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(reader.IsOpen());

    Pty pty;
    settings.WriteString("BarcodeDevice", pty.path);
    EXPECT_TRUE(reader.OpenFromSettings(false));
    EXPECT_EQ(reader.Port(), 2);
}

TEST(BarcodeLeserCut, CuttingRule) {
    EXPECT_EQ(CBarcodeLeser::CutCode("="), "");
    EXPECT_EQ(CBarcodeLeser::CutCode("=1"), "");
    EXPECT_EQ(CBarcodeLeser::CutCode("1=2\r"), "1=2");
}

}  // namespace
