#include "scanner/barcode_leser.h"

#include "app/global_daten.h"

bool CBarcodeLeser::OpenFromSettings(bool quiet) {
    int port = CGlobalDaten().GetInt("Barcode", 0);
    if (port <= 0) return false;
    return Open(port, quiet);
}

std::string CBarcodeLeser::CutCode(const std::string& line) {
    std::string kept;
    for (char c : line)
        if ((c >= '0' && c <= '9') || c == '=') kept.push_back(c);
    if (!kept.empty() && kept[0] == '=') kept.erase(0, std::min<size_t>(2, kept.size()));
    return kept;
}

void CBarcodeLeser::BytesArrived() {
    // Every complete line of the batch: a line left waiting would put each
    // later scan one code behind. Lines without a code (a stray CR, the LF of
    // a CR LF) are dropped.
    while (UnreadContains('\r')) {
        std::string code = CutCode(TakeUntil('\r'));
        if (!code.empty() && receiver_) receiver_(Port(), std::move(code));
    }
}

void CBarcodeLeser::DeviceChanged(bool present) {
    if (stateReceiver_) stateReceiver_(Port(), present);
}
