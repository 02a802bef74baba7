// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/mount.h>
#include <sys/statvfs.h>
#endif

// A folder on a small file system of its own, a tmpfs mounted for the test, that `fill()`
// fills to the last byte: a save into it meets a full disk. Only root can mount one (as in
// CI); elsewhere `mounted()` is false and `why()` says so.
class FullFolder {
public:
    FullFolder() {
        namespace fs = std::filesystem;
        path_ = (fs::temp_directory_path() /
                 ("full-" + std::to_string(counter()++) + '-' + std::to_string(processId())))
                    .string();
        std::error_code ignored;
        fs::create_directories(path_, ignored);
#ifdef __linux__
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=96k") == 0;
        if (!mounted_) {
            why_ = "cannot mount a tmpfs: " + std::string(std::strerror(errno));
        }
#else
        why_ = "no tmpfs on this system";
#endif
    }
    ~FullFolder() {
#ifdef __linux__
        if (mounted_) {
            ::umount2(path_.c_str(), MNT_DETACH);
        }
#endif
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    bool mounted() const {
        return mounted_;
    }
    const std::string& why() const {
        return why_;
    }
    std::string file(const std::string& name) const {
        return path_ + '/' + name;
    }

    // Takes every free byte with a file of its own; true when none is left.
    bool fill() const {
        std::FILE* filler = std::fopen(file(".filler").c_str(), "wb");
        if (filler == nullptr) {
            return false;
        }
        std::setvbuf(filler, nullptr, _IONBF, 0);
        const std::vector<char> block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
        }
        while (std::fwrite(block.data(), 1, 1, filler) == 1) {
        }
        std::fclose(filler);
#ifdef __linux__
        struct statvfs space {};
        return ::statvfs(path_.c_str(), &space) == 0 && space.f_bavail == 0;
#else
        return false;
#endif
    }

    // The names in the folder besides the filler, for finding what a failed save left.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            if (entry.path().filename() != ".filler") {
                found.push_back(entry.path().filename().string());
            }
        }
        return found;
    }

    // A name no other test program or test of this one uses at the same time.
    static std::string uniqueName(const std::string& prefix) {
        return prefix + '-' + std::to_string(processId()) + '-' + std::to_string(counter()++);
    }

private:
    static int& counter() {
        static int next = 0;
        return next;
    }
    // Test programs run side by side: the name of each one's folders holds its own process.
    static long processId() {
#ifdef _WIN32
        return long(::_getpid());
#else
        return long(::getpid());
#endif
    }

    std::string path_;
    std::string why_;
    bool mounted_ = false;
};

inline std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool writeFileFor(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return bool(out.flush());
}
