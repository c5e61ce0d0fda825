// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Atomic file replacement with POSIX calls: a temporary file beside the
// target, written whole, flushed to the disk, then renamed over it.
#include "cli/runs/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace tavilo::cli {

namespace {

std::string ErrorText(int error) {
    return std::string(std::strerror(error));
}

// The folder part of path, with its final slash ("" for a bare name), and the
// name part.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {std::string(), path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Creates a file of a new name beside the target, as a new file would be
// created: 0666 less the umask. Returns its descriptor, or -1 with errno set.
int CreateTemporary(const std::string& path, std::string& temporary) {
    const auto [folder, name] = SplitPath(path);
    std::random_device seed;
    std::mt19937_64 random(seed());
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Hidden, and named after the target, so that a leftover from a
        // killed run says whose it was.
        temporary = folder + "." + name + ".";
        for (int i = 0; i < 8; ++i) temporary += kDigits[random() % (sizeof kDigits - 1)];
        temporary += ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;  // errno is EEXIST
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes) {
    // What the old file is decides the new file's permission bits. A folder
    // or a missing parent folder fails here or at the rename, with its reason.
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return ErrorText(EISDIR);

    std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) return ErrorText(errno);

    int error = 0;
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
    if (error == 0 && !WriteAll(fd, bytes)) error = errno;
    // The data must be on the disk before the name points at it: otherwise a
    // crash just after the rename could leave an empty file in its place.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return ErrorText(error);
    }
    return std::nullopt;
}

}  // namespace tavilo::cli
