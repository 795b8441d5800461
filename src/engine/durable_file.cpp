/*
 * Reads files whole under a size limit, and replaces them so that a crash leaves either the old
 * content or the new. Reading checks the file by name and again once it is open. Replacing writes
 * a temporary file beside the target, flushes it, renames it over the target and then flushes the
 * folder, in that order. A file that cannot be used can be moved aside under a time-stamped name,
 * with only the newest such copies kept. Failures go out as FileError, except in the clean-up
 * steps, which ignore them.
 */
#include "engine/durable_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace engine {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const fs::path& path, const std::string& reason) {
    throw FileError(path, reason);
}

[[noreturn]] void fail_errno(const std::string& what, const fs::path& path, int error) {
    fail(path, what + ": " + std::strerror(error));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        // The result is dropped here; a writer that has to know calls close() first.
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result: a failed close can mean lost data.
    int close() {
        const int r = ::close(fd_);
        // Forgotten even when the close failed, so that the destructor does not close a number
        // that another open may have been given since.
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

void require_regular(const struct stat& st, const fs::path& path, std::size_t max_bytes) {
    if (!S_ISREG(st.st_mode)) fail(path, std::string("not a regular file (") + kind_of(st.st_mode) + ")");
    if (static_cast<unsigned long long>(st.st_size) > max_bytes) {
        // Whole mebibytes are named as such: 4194304 gives "4 MiB", while 1500 gives "1500 bytes".
        // A file of exactly the limit passes.
        const std::string limit = max_bytes % (1024 * 1024) == 0 ? std::to_string(max_bytes / (1024 * 1024)) + " MiB"
                                                                  : std::to_string(max_bytes) + " bytes";
        fail(path, "larger than " + limit);
    }
}

void write_all(int fd, std::span<const std::uint8_t> bytes, const fs::path& path, const std::string& name) {
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take less than it was given: if 4096 of 10000 bytes go out, the next round
        // starts at 4096 with 5904 left.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail_errno("cannot write " + name, path, errno);
        }
        done += static_cast<size_t>(n);
    }
}

std::string local_time_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // Fixed width with the largest unit first, so that comparing two stamps as text compares their
    // times.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

// In the same folder as the target, because a rename replaces a file in one step only within one
// file system.
fs::path temporary_path_for(const fs::path& path) { return fs::path(path.string() + ".tmp"); }

void check_readable_file(const fs::path& path, std::size_t max_bytes) {
    struct stat st {};
    // Follows links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &st) != 0) fail_errno("cannot open", path, errno);
    require_regular(st, path, max_bytes);
}

std::vector<std::uint8_t> read_whole_file(const fs::path& path, std::size_t max_bytes) {
    // Looked at before opening, so that opening never waits for a FIFO's writer or
    // touches a device.
    check_readable_file(path, max_bytes);
    struct stat st {};
    // O_NONBLOCK keeps the open from waiting if the name has become a FIFO since the check, and
    // O_NOCTTY keeps a terminal from becoming the process's own.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) fail_errno("cannot open", path, errno);
    // The name may have been pointed elsewhere in between: what counts is what was opened.
    if (::fstat(fd.get(), &st) != 0) fail_errno("cannot read", path, errno);
    require_regular(st, path, max_bytes);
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
        // A file that grows while it is read is held to the same limit.
        if (bytes.size() > max_bytes) {
            // Puts the count read so far in place of the size, so that the same check throws the
            // same message. With a limit of 20000, a first read of 16384 passes and a second full
            // one, making 32768, fails.
            st.st_size = static_cast<off_t>(bytes.size());
            require_regular(st, path, max_bytes);
        }
    }
    return bytes;
}

std::string read_text_file(const fs::path& path, std::size_t max_bytes) {
    const std::vector<std::uint8_t> bytes = read_whole_file(path, max_bytes);
    return std::string(bytes.begin(), bytes.end());
}

void replace_file_durably(const fs::path& path, std::span<const std::uint8_t> bytes) {
    if (path.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (ec) fail(path, "cannot create its folder: " + ec.message());
    }
    const fs::path tmp = temporary_path_for(path);
    // A leftover from a run that died is replaced; a link is never written through.
    ::unlink(tmp.c_str());
    // Stays false when the open fails, so that the handler does not delete a file this call did
    // not make.
    bool created = false;
    const std::string name = tmp.filename().string();
    try {
        FileDescriptor fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (fd.get() < 0) fail_errno("cannot create " + name, path, errno);
        created = true;
        write_all(fd.get(), bytes, path, name);
        // Before the rename: otherwise a power cut could leave the new name on data that never
        // reached the disk.
        if (::fsync(fd.get()) != 0) fail_errno("cannot flush " + name, path, errno);
        if (fd.close() != 0) fail_errno("cannot close " + name, path, errno);
        if (::rename(tmp.c_str(), path.c_str()) != 0) fail_errno("cannot rename " + name + " over it", path, errno);
    } catch (...) {
        // The descriptor is already closed by the unwinding, and the target still has its old
        // content, since the rename is the last step that can throw.
        if (created) ::unlink(tmp.c_str());
        throw;
    }
    // Make the rename itself durable; the new file is complete either way.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // An error here is not reported, as the new content is already in place under its name.
    if (dir.get() >= 0) ::fsync(dir.get());
}

void remove_stale_temporary_file(const fs::path& path) {
    const fs::path tmp = temporary_path_for(path);
    struct stat st {};
    // lstat looks at a link itself, so a link is removed and what it points to is left alone; a
    // folder of that name stays.
    if (::lstat(tmp.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(tmp.c_str());
}

fs::path set_aside_unreadable(const fs::path& path, int keep) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string prefix = path.filename().string() + ".unreadable-";
    // Each kept file's stamp and its number within that second (1 for the first, whose
    // name has no number; then "-2", "-3", ...), so that they sort by age.
    struct Kept {
        std::string stamp;
        long number;
        fs::path file;
    };
    auto kept_files = [&] {
        std::vector<Kept> out;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            const std::string rest = name.substr(prefix.size());
            // Position 8 holds the dash inside the stamp, so the search starts after it. In
            // "YYYYMMDD-HHMMSS-2" it finds position 15, giving the 15-character stamp and the
            // number 2.
            const size_t dash = rest.find('-', 9);  // after "YYYYMMDD-"
            const long number = dash == std::string::npos ? 1 : std::strtol(rest.c_str() + dash + 1, nullptr, 10);
            out.push_back({rest.substr(0, dash), number, entry.path()});
        }
        std::sort(out.begin(), out.end(), [](const Kept& a, const Kept& b) {
            // Compared as numbers, since as text "-10" would come before "-2".
            return a.stamp != b.stamp ? a.stamp < b.stamp : a.number < b.number;
        });
        return out;
    };

    const std::string stamp = local_time_stamp();
    long number = 0;
    for (const Kept& k : kept_files()) {
        // The highest number counts, not how many files there are: if only 2 and 3 are left of
        // this second, the new file gets "-4". A free name matters because rename would replace an
        // existing file without a word.
        if (k.stamp == stamp) number = std::max(number, k.number);
    }
    const fs::path aside = folder / (prefix + stamp + (number == 0 ? "" : "-" + std::to_string(number + 1)));
    if (::rename(path.c_str(), aside.c_str()) != 0) fail_errno("cannot move it aside to " + aside.filename().string(), path, errno);

    // Listed again so that the file just moved counts towards the limit.
    const std::vector<Kept> all = kept_files();
    std::error_code ec;
    // Oldest first: with 5 files and keep 3, indexes 0 and 1 go. Adding keep to the index, rather
    // than subtracting it from the size, avoids wrapping below zero when there are fewer files
    // than keep. A keep of 0 or less removes the new file too.
    for (size_t i = 0; i + static_cast<size_t>(std::max(keep, 0)) < all.size(); ++i) fs::remove(all[i].file, ec);
    return aside;
}

}  // namespace engine
