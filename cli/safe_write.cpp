// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/safe_write.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

namespace cli {

namespace {

#ifdef _WIN32
// Replaces a file's contents by filling a new file next to it and renaming that over the target.
// The small functions at the top give Windows and POSIX systems one shape, reporting failure
// through the return value and leaving the cause in errno for reason() to turn into text.
// writeWhole runs them in a fixed order: create, write everything, flush, close, rename. The
// target is touched only by that last step, and errno has to be read before another call can
// change it.
int openNew(const std::string& path) {
    return ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, 0666);
}
// _write takes an unsigned int count and returns an int, so a piece is capped at 1 << 30 bytes to
// fit both. A text of 3 GiB therefore needs at least three rounds of writeAll.
long writeSome(int fd, const char* data, std::size_t size) {
    return ::_write(fd, data, unsigned(std::min<std::size_t>(size, 1 << 30)));
}
int flushToDisk(int fd) {
    return ::_commit(fd);
}
int closeFile(int fd) {
    return ::_close(fd);
}
int processId() {
    return ::_getpid();
}
#else
int openNew(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
long writeSome(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}
int flushToDisk(int fd) {
    return ::fsync(fd);
}
int closeFile(int fd) {
    return ::close(fd);
}
int processId() {
    return int(::getpid());
}
#endif

std::string reason() {
    return std::strerror(errno);
}

// Writes all of `bytes`, across short writes and interruptions.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const long written = writeSome(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A return of zero is not an error that sets errno, so EIO is put there. Otherwise
            // reason() would describe some earlier failure.
            if (written == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

} // namespace

std::string writeWhole(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    // Beside the target, so that the rename stays within one file system.
    std::string temporary;
    int fd = -1;
    // For out.csv and process 4321 the names tried are out.csv.tmp-4321-0, then out.csv.tmp-4321-1
    // and so on. Creation is exclusive, so a file already there is left alone and the next number
    // is tried; any other error ends the loop, since a new name would not cure it.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        fs::path candidate = target;
        candidate += ".tmp-" + std::to_string(processId()) + '-' + std::to_string(attempt);
        temporary = candidate.string();
        fd = openNew(temporary);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return reason();
    }
    const bool written = writeAll(fd, bytes) && flushToDisk(fd) == 0;
    // The reason is taken before closeFile, which may overwrite errno. The descriptor is closed
    // even when writing failed.
    const std::string why = written ? std::string() : reason();
    const bool closed = closeFile(fd) == 0;
    if (!written || !closed) {
        const std::string closeWhy = written ? reason() : why;
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return closeWhy;
    }
    std::error_code renamed;
    fs::rename(temporary, target, renamed);
    if (renamed) {
        // A second error_code, so that the removal cannot replace the rename's error, which is
        // what the caller gets.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return renamed.message();
    }
    return {};
}

} // namespace cli
