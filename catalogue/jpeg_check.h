#pragma once
// Tells a whole JPEG picture from other bytes by its structure alone (no
// decoding): the start mark, marker segments whose lengths fit, a frame
// header, a scan and the end mark. A server's error page, a cut transfer or
// an empty body fail. Fed piece by piece as a download arrives.
#include <cstddef>
#include <string>

class JpegStructureCheck {
public:
    void Feed(const unsigned char* data, std::size_t length);
    // True once the end mark has followed a frame header and a scan; bytes
    // after the end mark are ignored, as picture readers do.
    bool Complete() const { return state_ == State::Done; }

private:
    enum class State { Start0, Start1, Marker, MarkerCode, Length0, Length1, Skip, Scan, ScanMarker, Done, Bad };
    void MarkerCode(unsigned char code);
    void SegmentEnded();

    State state_ = State::Start0;
    unsigned char segment_ = 0;  // marker of the segment being read
    std::size_t remaining_ = 0;  // bytes of the segment still to skip
    bool frame_ = false, scan_ = false;
};

// The whole of `bytes` is a JPEG picture by the check above.
bool IsWholeJpeg(const std::string& bytes);
