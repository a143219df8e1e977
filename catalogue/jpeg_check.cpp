/*
 * Checks a JPEG's structure with a byte-by-byte state machine, so a download can be fed to it in
 * pieces. Feed reads the start mark and then the markers. For each marker's segment, the two
 * length bytes set how many bytes to skip. After a start-of-scan segment, Feed searches the
 * entropy data for the next 0xFF. MarkerCode decides what each marker does to the state, and
 * SegmentEnded picks between scan data and the next marker once a segment is skipped. The state,
 * the bytes left to skip and the frame and scan flags carry over between calls, so a segment may
 * be split over any number of Feed calls.
 */
#include "catalogue/jpeg_check.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned char kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA;

// Seeing a frame header sets frame_, and both a later scan header and the end mark require it.
bool IsFrameHeader(unsigned char m) {
    // SOF0-SOF15 without DHT (C4), JPG (C8) and DAC (CC).
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// These markers carry no length field, so the next marker follows them directly.
bool IsStandalone(unsigned char m) { return m == 0x01 || (m >= 0xD0 && m <= 0xD7); }

}  // namespace

void JpegStructureCheck::MarkerCode(unsigned char code) {
    if (code == 0xFF) return;  // fill bytes before a marker
    // A zero code or a second start mark makes the stream bad. So does an end mark that comes
    // before both a frame header and a finished scan header.
    if (code == 0x00 || code == kSoi) {
        state_ = State::Bad;
    } else if (code == kEoi) {
        state_ = frame_ && scan_ ? State::Done : State::Bad;
    } else if (IsStandalone(code)) {
        state_ = State::Marker;
    } else if (code == kSos && !frame_) {
        state_ = State::Bad;
    } else {
        // Every other marker carries a two-byte length. Its code is kept so that SegmentEnded
        // knows whether the segment was the scan header.
        if (IsFrameHeader(code)) frame_ = true;
        segment_ = code;
        state_ = State::Length0;
    }
}

void JpegStructureCheck::SegmentEnded() {
    // Entropy data follows only the scan header's parameters. Setting scan_ here is what later
    // lets the end mark count as complete.
    if (segment_ == kSos) {
        scan_ = true;
        state_ = State::Scan;
    } else {
        state_ = State::Marker;
    }
}

void JpegStructureCheck::Feed(const unsigned char* data, std::size_t length) {
    const unsigned char* p = data;
    const unsigned char* end = data + length;
    // The loop stops once the state is Done or Bad, so bytes after the end mark are never read and
    // a bad stream stays bad on later calls.
    while (p < end && state_ != State::Done && state_ != State::Bad) {
        switch (state_) {
            case State::Start0: state_ = *p++ == 0xFF ? State::Start1 : State::Bad; break;
            case State::Start1: state_ = *p++ == kSoi ? State::Marker : State::Bad; break;
            case State::Marker: state_ = *p++ == 0xFF ? State::MarkerCode : State::Bad; break;
            case State::MarkerCode: MarkerCode(*p++); break;
            case State::Length0:
                // The length is big-endian and counts its own two bytes: 0x00 0x10 leaves 16 - 2 =
                // 14 bytes to skip, and anything below 2 is bad.
                remaining_ = std::size_t(*p++) << 8;
                state_ = State::Length1;
                break;
            case State::Length1:
                remaining_ |= *p++;
                if (remaining_ < 2) {
                    state_ = State::Bad;
                    break;
                }
                remaining_ -= 2;
                if (remaining_ == 0)
                    SegmentEnded();
                else
                    state_ = State::Skip;
                break;
            case State::Skip: {
                // This skips at most what the current piece holds; remaining_ carries the rest
                // into the next Feed call.
                const std::size_t n = std::min<std::size_t>(remaining_, std::size_t(end - p));
                p += n;
                remaining_ -= n;
                if (remaining_ == 0) SegmentEnded();
                break;
            }
            case State::Scan: {
                // Entropy-coded data: only an 0xFF can begin a marker.
                const void* ff = std::memchr(p, 0xFF, std::size_t(end - p));
                // With no 0xFF in this piece, all of it is scan data.
                if (!ff) {
                    p = end;
                    break;
                }
                // The byte after the 0xFF may only arrive in the next piece, which is why
                // ScanMarker is a separate state.
                p = static_cast<const unsigned char*>(ff) + 1;
                state_ = State::ScanMarker;
                break;
            }
            case State::ScanMarker: {
                const unsigned char c = *p++;
                if (c == 0x00 || (c >= 0xD0 && c <= 0xD7))
                    state_ = State::Scan;  // a stuffed 0xFF or a restart mark
                else if (c != 0xFF)
                    MarkerCode(c);
                break;
            }
            case State::Done:
            case State::Bad: break;
        }
    }
}

// The whole buffer goes in one Feed call. An empty string leaves the state at Start0, which is not
// complete.
bool IsWholeJpeg(const std::string& bytes) {
    JpegStructureCheck check;
    check.Feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return check.Complete();
}
