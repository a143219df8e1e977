#pragma once
// Answers of the film databases kept on disk for a while, so that a re-import
// or "Neu übertragen" of the same film does not ask again. One file per
// answer, rewritten whole through a temporary and a rename: a killed program
// leaves either the old answer or the new one. The key is stored in the file
// and compared on reading, so a hash collision reads as a miss.
#include <cstdint>
#include <string>

class CAnswerCache {
public:
    static constexpr int kMaxAgeDays = 30;

    // Answers in `folder` (created on the first write); the default is the
    // program folder's cache folder.
    CAnswerCache();
    explicit CAnswerCache(std::string folder);

    // A stored answer not older than kMaxAgeDays.
    bool Get(const std::string& key, std::string& body) const;
    // False when it could not be written (the answer is then simply not kept).
    bool Put(const std::string& key, const std::string& body);

    // The file that holds the answer of a key.
    std::string FileFor(const std::string& key) const;
    const std::string& Folder() const { return folder_; }

    // Seconds since 1970; tests move it to age the answers.
    static int64_t Now();
    static void SetNowOverride(int64_t seconds);  // 0: the system clock

private:
    std::string folder_;
};
