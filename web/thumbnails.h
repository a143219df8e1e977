#pragma once
// Small JPEG pictures of the covers for the list, made once per cover file
// and kept in memory (bounded), so a page of rows costs kilobytes, not the
// covers' megabytes.
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

// A JPEG scaled to fit within maxWidth x maxHeight (never enlarged); false
// when the bytes are not a readable JPEG.
bool MakeJpegThumbnail(const std::string& jpeg, int maxWidth, int maxHeight, std::string& out);

// The path of a film's cover file in `folder`, or empty when the name is not
// a plain file name or no such file exists. Names come from records, never
// from a request; still, nothing but a bare name is looked up.
std::string CoverFileFor(const std::string& folder, const std::string& coverName);

// Reads at most `cap` bytes; false when the file is missing or larger.
bool ReadFileCapped(const std::string& path, std::size_t cap, std::string& bytes);

class ThumbnailCache {
public:
    explicit ThumbnailCache(std::size_t budgetBytes = 48u << 20) : budget_(budgetBytes) {}
    // The thumbnail of the cover file at `path`, made now or taken from the
    // cache while the file is unchanged; null when it cannot be read.
    std::shared_ptr<const std::string> Get(const std::string& path);

private:
    std::mutex mutex_;
    std::size_t budget_;
    std::size_t used_ = 0;
    std::list<std::string> order_;  // least recently used first
    struct Entry {
        std::shared_ptr<const std::string> bytes;
        std::list<std::string>::iterator place;
    };
    std::unordered_map<std::string, Entry> entries_;
};

inline constexpr int kThumbWidth = 96;
inline constexpr int kThumbHeight = 136;
