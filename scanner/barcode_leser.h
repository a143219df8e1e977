#pragma once
// The barcode scanner on a serial port: cuts one code per received line and
// hands it on. The receiver runs on the reader thread; a window posts it on.
#include <functional>
#include <string>

#include "scanner/commport.h"

class CBarcodeLeser : public CNewCommport {
public:
    using CodeReceiver = std::function<void(int port, std::string code)>;

    CBarcodeLeser() = default;
    explicit CBarcodeLeser(CodeReceiver receiver) : receiver_(std::move(receiver)) {}
    ~CBarcodeLeser() override { Close(); }

    // Set before opening.
    void SetReceiver(CodeReceiver receiver) { receiver_ = std::move(receiver); }

    // Opens the port the setting "Barcode" names; 0 or missing touches nothing
    // and returns false.
    bool OpenFromSettings(bool quiet);

    // The code in one received line: digits and "=" kept, a leading "=" drops
    // the first two characters.
    static std::string CutCode(const std::string& line);

protected:
    void BytesArrived() override;

private:
    CodeReceiver receiver_;
};
