/*
 * Reads a file into memory and replaces one through a temporary file, on POSIX calls so that the
 * data can be flushed with fsync. The order of a replacement matters: write, flush, close, rename,
 * then flush the folder. A rename before the flush could leave the target's name on incomplete
 * data after a power cut.
 */
#include "progress/durable_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace qx {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail_errno(const std::string& what, const fs::path& path, int error) {
    throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

// Owns one descriptor and closes it on every way out, the throws included; a negative one from a
// failed open is never closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result: a failed close can mean lost data.
    int close() {
        const int r = ::close(fd_);
        // Cleared even after a failed close, or the destructor would close a number that may by
        // then belong to another file.
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

void write_all(int fd, std::span<const std::uint8_t> bytes, const fs::path& path) {
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part: if 4096 of 10000 bytes go out, the next call starts at 4096
        // with 5904 left.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail_errno("cannot write", path, errno);
        }
        done += static_cast<size_t>(n);
    }
}

}  // namespace

// The same folder keeps both names on one file system, as rename needs.
fs::path temporary_path_for(const fs::path& path) { return fs::path(path.string() + ".tmp"); }

std::vector<std::uint8_t> read_whole_file(const fs::path& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) fail_errno("cannot open", path, errno);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail_errno("cannot read", path, errno);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

void replace_file_durably(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const fs::path tmp = temporary_path_for(path);
    try {
        FileDescriptor fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.get() < 0) fail_errno("cannot create", tmp, errno);
        write_all(fd.get(), bytes, tmp);
        if (::fsync(fd.get()) != 0) fail_errno("cannot flush", tmp, errno);
        if (fd.close() != 0) fail_errno("cannot close", tmp, errno);
        if (::rename(tmp.c_str(), path.c_str()) != 0) fail_errno("cannot rename " + tmp.string() + " to", path, errno);
    } catch (...) {
        std::error_code ignored;
        // Without the type check, fs::remove would delete an empty folder of that name. The
        // error_code keeps a failed cleanup from hiding the first error.
        if (fs::is_regular_file(tmp, ignored)) fs::remove(tmp, ignored);
        throw;
    }
    // Make the rename itself durable; the new file is complete either way.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The result is not reported: the target already holds the new bytes, while a throw means it
    // is untouched.
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace qx
