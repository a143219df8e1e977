// POSIX files with open-file-description locks: a lock belongs to one open of
// the file, so closing another descriptor of the same file keeps it, and two
// opens (threads or processes) exclude each other.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "platform/file.h"

// Several errno values share one cause: EROFS and EISDIR count as access denied, EDQUOT and EFBIG
// as a full disk, and any value not listed, EAGAIN included, becomes kCauseGeneric.
int CauseFromErrno(int err) {
    switch (err) {
        case 0: return kCauseNone;
        case ENOENT: return kCauseFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EINVAL: return kCauseBadPath;
        case EMFILE:
        case ENFILE: return kCauseTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY: return kCauseAccessDenied;
        case EBADF: return kCauseInvalidFile;
        case ESPIPE:
        case EOVERFLOW: return kCauseBadSeek;
        case EIO: return kCauseHardIO;
        case ENOLCK:
        case EDEADLK: return kCauseLockViolation;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return kCauseDiskFull;
        default: return kCauseGeneric;
    }
}

namespace {

// Reads errno when called, so it has to follow the failing system call directly, before another
// call can overwrite errno.
FileStatus FromErrno() { return FileStatus::Error(CauseFromErrno(errno)); }

// Owns its descriptor and closes it on destruction. After Close, fd_ is -1: SetLock refuses with
// kCauseInvalidFile, and the other calls get EBADF, which maps to the same cause.
class PosixFile : public File {
public:
    PosixFile(int fd, bool readOnly) : fd_(fd), readOnly_(readOnly) {}
    ~PosixFile() override { Close(); }

    FileStatus ReadAt(std::int64_t offset, void* buffer, std::size_t length,
                      std::size_t* got) override {
        std::size_t done = 0;
        auto* p = static_cast<char*>(buffer);
        // pread may return fewer bytes than asked, so the loop goes on from where it stopped,
        // retries on EINTR and stops when 0 marks the end of file. For example, 100 bytes asked at
        // offset 950 of a 1000-byte file give *got 50 and kCauseEndOfFile.
        while (done < length) {
            ssize_t n = ::pread(fd_, p + done, length - done, static_cast<off_t>(offset + done));
            if (n < 0) {
                if (errno == EINTR) continue;
                if (got) *got = done;
                return FromErrno();
            }
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (got) *got = done;
        return done == length ? FileStatus::Ok() : FileStatus::Error(kCauseEndOfFile);
    }

    FileStatus WriteAt(std::int64_t offset, const void* data, std::size_t length) override {
        std::size_t done = 0;
        auto* p = static_cast<const char*>(data);
        while (done < length) {
            ssize_t n = ::pwrite(fd_, p + done, length - done, static_cast<off_t>(offset + done));
            if (n < 0) {
                if (errno == EINTR) continue;
                return FromErrno();
            }
            // A pwrite that makes no progress on a nonzero length is reported as a full disk
            // instead of being tried again forever.
            if (n == 0) return FileStatus::Error(kCauseDiskFull);
            done += static_cast<std::size_t>(n);
        }
        return FileStatus::Ok();
    }

    FileStatus Length(std::int64_t* length) override {
        struct stat st;
        if (::fstat(fd_, &st) != 0) return FromErrno();
        *length = st.st_size;
        return FileStatus::Ok();
    }

    FileStatus Truncate(std::int64_t length) override {
        while (::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
            if (errno != EINTR) return FromErrno();
        }
        return FileStatus::Ok();
    }

    FileStatus TryLock(std::int64_t offset, std::int64_t length) override {
        // A descriptor open for reading cannot hold a write lock; its read lock
        // keeps writers out just the same.
        return SetLock(readOnly_ ? F_RDLCK : F_WRLCK, offset, length);
    }

    FileStatus Unlock(std::int64_t offset, std::int64_t length) override {
        return SetLock(F_UNLCK, offset, length);
    }

    FileStatus Sync() override {
        if (::fsync(fd_) != 0) return FromErrno();
        return FileStatus::Ok();
    }

    FileStatus Stamp(FileStamp* out) override {
        struct stat st;
        if (::fstat(fd_, &st) != 0) return FromErrno();
        *out = StampOf(st);
        return FileStatus::Ok();
    }

    // UTIME_OMIT leaves the access time alone. The new modification time is the realtime clock's
    // nanosecond reading; it is read back with fstat and compared, so a file system that rounds it
    // fails here with the stamp already filled in.
    FileStatus MarkModified(FileStamp* out) override {
        struct timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_OMIT;
        if (::clock_gettime(CLOCK_REALTIME, &times[1]) != 0) return FromErrno();
        if (::futimens(fd_, times) != 0) return FromErrno();
        struct stat st;
        if (::fstat(fd_, &st) != 0) return FromErrno();
        *out = StampOf(st);
        if (out->modifiedNs != NsOf(times[1])) return FileStatus::Error(kCauseGeneric);
        return FileStatus::Ok();
    }

    int Descriptor() const override { return fd_; }

    // Clearing fd_ before close makes a second Close, including the one in the destructor, return
    // ok without touching any descriptor.
    FileStatus Close() override {
        if (fd_ < 0) return FileStatus::Ok();
        int fd = fd_;
        fd_ = -1;
        // The descriptor is gone after close() even when it reports an error.
        if (::close(fd) != 0 && errno != EINTR) return FromErrno();
        return FileStatus::Ok();
    }

private:
    static std::int64_t NsOf(const struct timespec& t) {
        return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
    }

    // Besides identity and length, the stamp takes the change time, which the system moves on
    // every data or metadata change.
    static FileStamp StampOf(const struct stat& st) {
        FileStamp s;
        s.device = st.st_dev;
        s.inode = st.st_ino;
        s.length = st.st_size;
        s.modifiedNs = NsOf(st.st_mtim);
        s.changedNs = NsOf(st.st_ctim);
        return s;
    }

    // With SEEK_SET, l_start is an absolute offset, and an l_len of 0 covers from l_start to the
    // end of the file however far it grows.
    FileStatus SetLock(short type, std::int64_t offset, std::int64_t length) {
        if (fd_ < 0) return FileStatus::Error(kCauseInvalidFile);
        struct flock fl {};
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = static_cast<off_t>(offset);
        fl.l_len = static_cast<off_t>(length);
        fl.l_pid = 0;  // required for open-file-description locks
        for (;;) {
            if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) return FileStatus::Ok();
            if (errno == EINTR) continue;
            // A conflicting lock is reported as EAGAIN or EACCES depending on the system; both
            // become busy, while ENOLCK and other failures become error causes.
            if (type != F_UNLCK && (errno == EAGAIN || errno == EACCES)) return FileStatus::Busy();
            return FromErrno();
        }
    }

    int fd_;
    bool readOnly_;
};

// A bare name lives in the current folder, which is taken to exist; otherwise stat, following
// links, must find a directory.
bool ParentExists(const std::string& path) {
    std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) return true;
    std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    struct stat st;
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class Posix : public FileSystem {
public:
    bool Exists(const std::string& path) override {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0;
    }

    FileStatus Open(const std::string& path, bool create, std::unique_ptr<File>* out) override {
        return OpenWith(path, O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), out);
    }

    FileStatus OpenForReading(const std::string& path, std::unique_ptr<File>* out) override {
        return OpenWith(path, O_RDONLY | O_CLOEXEC, out);
    }

    FileStatus Size(const std::string& path, std::int64_t* length) override {
        struct stat st;
        if (::stat(path.c_str(), &st) != 0) return FromErrno();
        *length = st.st_size;
        return FileStatus::Ok();
    }

    FileStatus Remove(const std::string& path) override {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) return FromErrno();
        return FileStatus::Ok();
    }

private:
    // The mode 0666, narrowed by the umask, applies only when O_CREAT makes a new file.
    static FileStatus OpenWith(const std::string& path, int flags, std::unique_ptr<File>* out) {
        int fd;
        do {
            fd = ::open(path.c_str(), flags, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            int err = errno;
            // A missing folder is a bad path, as opposed to a missing file.
            if (err == ENOENT && ((flags & O_CREAT) || !ParentExists(path)))
                return FileStatus::Error(kCauseBadPath);
            return FileStatus::Error(CauseFromErrno(err));
        }
        // The read-only flag comes from the access mode and decides whether TryLock asks for a
        // shared or an exclusive lock.
        out->reset(new PosixFile(fd, (flags & O_ACCMODE) == O_RDONLY));
        return FileStatus::Ok();
    }
};

Posix g_posix;
// Starts at the POSIX file system, so CurrentFileSystem works before any SetFileSystem call; the
// pointer never owns what it points to.
FileSystem* g_current = &g_posix;

}  // namespace

FileSystem& PosixFileSystem() { return g_posix; }
FileSystem& CurrentFileSystem() { return *g_current; }
void SetFileSystem(FileSystem* fs) { g_current = fs ? fs : &g_posix; }
