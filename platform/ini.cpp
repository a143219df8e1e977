#include "platform/ini.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/codepage.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Splits at CR LF, LF or a lone CR; a line end at the very end adds no empty line.
// Byte-order marks left by a text editor are not part of the first line (all of
// them, so that rewriting a file is stable).
std::vector<std::string_view> SplitLines(std::string_view content) {
    while (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < content.size(); ++i) {
        char c = content[i];
        if (c != '\n' && c != '\r') continue;
        lines.push_back(content.substr(start, i - start));
        if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < content.size()) lines.push_back(content.substr(start));
    return lines;
}

// A section header gives its name; other lines give nothing.
bool SectionName(std::string_view line, std::string_view* name) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return false;
    line.remove_prefix(1);
    size_t close = line.find(']');
    if (close != std::string_view::npos) line = line.substr(0, close);
    *name = Trim(line);
    return true;
}

// A key line ("key=value") gives its key and raw value.
bool KeyLine(std::string_view line, std::string_view* key, std::string_view* value) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    *key = Trim(line.substr(0, eq));
    *value = Trim(line.substr(eq + 1));
    return true;
}

// A value written in matching quotes reads without them.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool UsableName(std::string_view s, bool isKey) {
    s = Trim(s);
    if (s.empty()) return false;
    for (char c : s)
        if (c == '\r' || c == '\n' || c == '\0' || (isKey && c == '=') || (!isKey && c == ']'))
            return false;
    return !isKey || s.front() != '[';
}

struct Located {
    bool sectionFound = false;
    size_t sectionLine = 0;   // header line
    size_t lastContent = 0;   // last non-blank line of the section
    bool keyFound = false;
    size_t keyLine = 0;
};

Located Locate(const std::vector<std::string_view>& lines, std::string_view section,
               std::string_view key) {
    Located at;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view name;
        if (SectionName(lines[i], &name)) {
            if (inSection) break;  // the first matching section is the one used
            if (Cp1252EqualNoCase(name, section)) {
                inSection = true;
                at.sectionFound = true;
                at.sectionLine = at.lastContent = i;
            }
            continue;
        }
        if (!inSection) continue;
        if (!Trim(lines[i]).empty()) at.lastContent = i;
        std::string_view k, v;
        if (!at.keyFound && KeyLine(lines[i], &k, &v) && Cp1252EqualNoCase(k, key)) {
            at.keyFound = true;
            at.keyLine = i;
        }
    }
    return at;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> Owned(const std::vector<std::string_view>& lines) {
    return std::vector<std::string>(lines.begin(), lines.end());
}

}  // namespace

bool IniFind(std::string_view content, std::string_view section, std::string_view key,
             std::string* value) {
    auto lines = SplitLines(content);
    Located at = Locate(lines, Trim(section), Trim(key));
    if (!at.keyFound) return false;
    if (value) {
        std::string_view k, v;
        KeyLine(lines[at.keyLine], &k, &v);
        v = Unquote(v);
        if (v.size() > kIniMaxValue) v = v.substr(0, kIniMaxValue);
        value->assign(v);
    }
    return true;
}

std::string IniGet(std::string_view content, std::string_view section, std::string_view key,
                   std::string_view defaultValue) {
    std::string value;
    if (IniFind(content, section, key, &value)) return value;
    std::string def(defaultValue);
    if (def.size() > kIniMaxValue) def.resize(kIniMaxValue);
    return def;
}

std::string IniSet(std::string_view content, std::string_view section, std::string_view key,
                   std::string_view value) {
    if (!UsableName(section, false) || !UsableName(key, true)) return std::string(content);
    section = Trim(section);
    key = Trim(key);
    std::string line(key);
    line += '=';
    for (char c : value) line += (c == '\r' || c == '\n') ? ' ' : c;

    auto views = SplitLines(content);
    Located at = Locate(views, section, key);
    std::vector<std::string> lines = Owned(views);
    if (at.keyFound) {
        lines[at.keyLine] = line;
    } else if (at.sectionFound) {
        lines.insert(lines.begin() + static_cast<long>(at.lastContent) + 1, line);
    } else {
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(line);
    }
    return Join(lines);
}

std::string IniRemove(std::string_view content, std::string_view section, std::string_view key) {
    auto views = SplitLines(content);
    Located at = Locate(views, Trim(section), Trim(key));
    if (!at.keyFound) return std::string(content);
    std::vector<std::string> lines = Owned(views);
    lines.erase(lines.begin() + static_cast<long>(at.keyLine));
    return Join(lines);
}

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& path) {
    std::string content;
    if (!ReadWholeFile(path, content)) content.clear();
    return IniGet(content, section, key, defaultValue);
}

namespace {

// Serialises read-modify-write cycles on the files of one folder, between
// threads and between program instances sharing the data folder, so that two
// writers of different keys do not drop each other's change. Where the lock is
// not available (some network file systems) the write goes ahead unlocked, as
// a settings change must not fail for that.
class FolderLock {
public:
    explicit FolderLock(const std::string& path) {
        size_t slash = path.rfind('/');
        std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) break;
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

// Reads the current file for a rewrite; a missing file is empty, any other
// read failure refuses the rewrite so the file is not replaced by a stub.
bool ReadForRewrite(const std::string& path, std::string& content) {
    content.clear();
    errno = 0;
    if (ReadWholeFile(path, content)) return true;
    return errno == ENOENT;
}

}  // namespace

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& path) {
    if (!UsableName(section, false) || !UsableName(key, true)) return false;
    FolderLock lock(path);
    std::string content;
    if (!ReadForRewrite(path, content)) return false;
    return WriteFileAtomically(path, IniSet(content, section, key, value));
}

bool DeletePrivateProfileKey(const std::string& section, const std::string& key,
                             const std::string& path) {
    FolderLock lock(path);
    std::string content;
    if (!ReadForRewrite(path, content)) return false;
    if (!IniFind(content, section, key, nullptr)) return true;
    return WriteFileAtomically(path, IniRemove(content, section, key));
}
