#pragma once
// The barcode scanner on a serial port: cuts the code of each received line
// and hands it on. The receiver runs on the reader thread; a window posts it on.
#include <functional>
#include <string>

#include "scanner/commport.h"

class CBarcodeLeser : public CNewCommport {
public:
    using CodeReceiver = std::function<void(int port, std::string code)>;

    CBarcodeLeser() = default;
    explicit CBarcodeLeser(CodeReceiver receiver) : receiver_(std::move(receiver)) {}
    ~CBarcodeLeser() override { Close(); }

    // Told on the reader thread when the scanner's device went away and when it is back.
    using StateReceiver = std::function<void(int port, bool present)>;

    // Set before opening: the reader thread calls them.
    void SetReceiver(CodeReceiver receiver) { receiver_ = std::move(receiver); }
    void SetStateReceiver(StateReceiver receiver) { stateReceiver_ = std::move(receiver); }

    // Opens the port the setting "Barcode" names; 0 or missing touches nothing
    // and returns false.
    bool OpenFromSettings(bool quiet);

    // The code in one received line: digits and "=" kept, a leading "=" drops
    // the first two characters.
    static std::string CutCode(const std::string& line);

protected:
    void BytesArrived() override;
    void DeviceChanged(bool present) override;

private:
    CodeReceiver receiver_;
    StateReceiver stateReceiver_;
};
