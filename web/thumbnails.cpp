/*
 * Makes small JPEG thumbnails of cover files and caches them. MakeJpegThumbnail decodes with
 * libjpeg, already reduced by the decoder where it can, shrinks the pixels by box averaging to fit
 * the target box and encodes them again. CoverFileFor and ReadFileCapped limit the input to one
 * plain file name and a bounded size. ThumbnailCache::Get keys each thumbnail by path, size and
 * modification time and drops the least recently used ones past its budget.
 */
#include "web/thumbnails.h"

#include <sys/stat.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <vector>

#include <jpeglib.h>

#include "catalogue/cover_path.h"

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg's default error exit ends the process; jumping back to the setjmp in Decode or Encode
// turns any error into a false result, and the empty message handler keeps warnings off the
// terminal.
void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void OnMessage(j_common_ptr) {}

// Decodes at the smallest DCT scale that is still at least the target size.
bool Decode(const std::string& jpeg, int maxWidth, int maxHeight, std::vector<unsigned char>& rgb, int& width,
            int& height) {
    jpeg_decompress_struct info;
    ErrorManager err;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    err.base.output_message = OnMessage;
    // setjmp gives nonzero when OnError jumps back, so this branch is the error path of every
    // later libjpeg call.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), static_cast<unsigned long>(jpeg.size()));
    // Sides above 20000 pixels are refused before any pixel buffer is allocated.
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0 ||
        info.image_width > 20000 || info.image_height > 20000) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = 1;
    // Takes the largest reduction that keeps both sides at least the target; e.g. 2000x3000 for a
    // 200x300 target decodes at 1/8, about 250x375.
    for (unsigned denom : {8u, 4u, 2u}) {
        if (info.image_width / denom >= static_cast<unsigned>(maxWidth) &&
            info.image_height / denom >= static_cast<unsigned>(maxHeight)) {
            info.scale_denom = denom;
            break;
        }
    }
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    // Three bytes per pixel in rows of the output width; each scanline is read straight into its
    // row.
    rgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
    while (info.output_scanline < info.output_height) {
        unsigned char* row = rgb.data() + static_cast<size_t>(info.output_scanline) * static_cast<size_t>(width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool Encode(const std::vector<unsigned char>& rgb, int width, int height, std::string& out) {
    jpeg_compress_struct info;
    ErrorManager err;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    err.base.output_message = OnMessage;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // On error the memory buffer that jpeg_mem_dest set up is freed as well.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 70, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const unsigned char* row = rgb.data() + static_cast<size_t>(info.next_scanline) * static_cast<size_t>(width) * 3;
        JSAMPROW r = const_cast<unsigned char*>(row);
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    out.assign(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return true;
}

// Averages the source pixels that fall into each target pixel.
std::vector<unsigned char> BoxScale(const std::vector<unsigned char>& src, int sw, int sh, int dw, int dh) {
    std::vector<unsigned char> dst(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 3);
    for (int y = 0; y < dh; ++y) {
        // Each target pixel covers the source rows and columns from its own start to the next
        // one's, at least one of each; e.g. 375 rows down to 300, row 3 averages source rows 3 and
        // 4.
        int y0 = y * sh / dh, y1 = std::max(y0 + 1, (y + 1) * sh / dh);
        for (int x = 0; x < dw; ++x) {
            int x0 = x * sw / dw, x1 = std::max(x0 + 1, (x + 1) * sw / dw);
            unsigned sum[3] = {0, 0, 0};
            unsigned n = 0;
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx) {
                    const unsigned char* p = &src[(static_cast<size_t>(yy) * static_cast<size_t>(sw) + xx) * 3];
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                    ++n;
                }
            unsigned char* q = &dst[(static_cast<size_t>(y) * static_cast<size_t>(dw) + x) * 3];
            for (int c = 0; c < 3; ++c) q[c] = static_cast<unsigned char>(sum[c] / n);
        }
    }
    return dst;
}

}  // namespace

bool MakeJpegThumbnail(const std::string& jpeg, int maxWidth, int maxHeight, std::string& out) {
    std::vector<unsigned char> rgb;
    int w = 0, h = 0;
    if (!Decode(jpeg, maxWidth, maxHeight, rgb, w, h)) return false;
    int dw = w, dh = h;
    if (w > maxWidth || h > maxHeight) {
        // Compares the aspect ratios by cross multiplication in 64 bits; in the example above
        // 250x375 for 200x300 ties, so the height gives 300 and the width 250 * 300 / 375 = 200.
        if (static_cast<long long>(w) * maxHeight > static_cast<long long>(h) * maxWidth) {
            dw = maxWidth;
            dh = std::max(1, static_cast<int>(static_cast<long long>(h) * maxWidth / w));
        } else {
            dh = maxHeight;
            dw = std::max(1, static_cast<int>(static_cast<long long>(w) * maxHeight / h));
        }
        rgb = BoxScale(rgb, w, h, dw, dh);
    }
    return Encode(rgb, dw, dh, out);
}

std::string CoverFileFor(const std::string& folder, const std::string& coverName) {
    // Only a single file name passes: not empty, not . or .., and with no separator or NUL, so the
    // name points into no other folder.
    if (coverName.empty() || coverName == "." || coverName == ".." ||
        coverName.find_first_of("/\\") != std::string::npos || coverName.find('\0') != std::string::npos)
        return std::string();
    return FindCoverFile(folder, coverName);
}

bool ReadFileCapped(const std::string& path, std::size_t cap, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // A file over the cap, or one whose size cannot be told, is not read at all.
    if (size < 0 || static_cast<std::size_t>(size) > cap) return false;
    in.seekg(0);
    bytes.resize(static_cast<std::size_t>(size));
    return static_cast<bool>(in.read(bytes.data(), size));
}

std::shared_ptr<const std::string> ThumbnailCache::Get(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return nullptr;
    // Size and modification time are part of the key, so a changed file misses the cache and its
    // old thumbnail ages out in least-recently-used order.
    std::string key = path + '\n' + std::to_string(st.st_size) + '\n' + std::to_string(st.st_mtim.tv_sec) + '.' +
                      std::to_string(st.st_mtim.tv_nsec);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = entries_.find(key);
        if (it != entries_.end()) {
            // A hit moves its key to the back of order_, the most recently used end.
            order_.splice(order_.end(), order_, it->second.place);
            return it->second.bytes;
        }
    }
    // Reading and encoding run outside the lock, so two threads may make the same thumbnail; the
    // later one returns the bytes stored first.
    std::string jpeg, thumb;
    if (!ReadFileCapped(path, 32u << 20, jpeg) || !MakeJpegThumbnail(jpeg, kThumbWidth, kThumbHeight, thumb))
        return nullptr;
    auto bytes = std::make_shared<const std::string>(std::move(thumb));
    std::lock_guard<std::mutex> lock(mutex_);
    if (entries_.count(key)) return entries_[key].bytes;
    order_.push_back(key);
    entries_[key] = {bytes, std::prev(order_.end())};
    used_ += bytes->size() + key.size();
    // The newest entry is never evicted, even when it alone is over the budget.
    while (used_ > budget_ && order_.size() > 1) {
        auto old = entries_.find(order_.front());
        used_ -= old->second.bytes->size() + old->first.size();
        entries_.erase(old);
        order_.pop_front();
    }
    return bytes;
}
