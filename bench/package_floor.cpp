// SPDX-License-Identifier: GPL-3.0-or-later
// package-floor LIBRARY DIR [WRITERS]: the disk's floor for an import.
// Takes the packages an import wrote into the data directory LIBRARY and
// writes as many packages of the same names and sizes into DIR/Recipes with
// nothing else to do: WRITERS threads (2 by default), each package as an
// import writes it (its ".new" folder, "Info.xml" and "Data.plist" without a
// flush, one rename that replaces nothing), then one flush of the file system.
// What an import takes beyond this is its own work (reading, recipes into
// documents, the index).
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Package
{
    std::string name;
    size_t infoSize = 0;
    size_t dataSize = 0;
};

bool writeBytes(const std::string &path, const std::string &bytes, size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    size_t left = size;
    while (left > 0) {
        const ssize_t written = ::write(fd, bytes.data(), std::min(left, bytes.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            ::close(fd);
            return false;
        }
        left -= size_t(written);
    }
    return ::close(fd) == 0;
}

bool writePackage(const std::string &folder, const Package &package, const std::string &bytes)
{
    const std::string target = folder + '/' + package.name;
    const std::string fresh = target + ".new";
    return ::mkdir(fresh.c_str(), 0777) == 0 &&
           writeBytes(fresh + "/Info.xml", bytes, package.infoSize) &&
           writeBytes(fresh + "/Data.plist", bytes, package.dataSize) &&
           ::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: package-floor LIBRARY DIR [WRITERS]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path source = fs::path(argv[1]) / "Recipes";
    const fs::path target = fs::path(argv[2]) / "Recipes";
    const int writers = argc == 4 ? std::max(1, std::atoi(argv[3])) : 2;
    std::vector<Package> packages;
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(source, error)) {
        if (!entry.is_directory())
            continue;
        Package package;
        package.name = entry.path().filename().string();
        package.infoSize = size_t(fs::file_size(entry.path() / "Info.xml", error));
        package.dataSize = size_t(fs::file_size(entry.path() / "Data.plist", error));
        packages.push_back(package);
    }
    if (packages.empty()) {
        std::fprintf(stderr, "no packages in %s\n", source.c_str());
        return 1;
    }
    if (!fs::create_directories(target, error) && error) {
        std::fprintf(stderr, "cannot make %s\n", target.c_str());
        return 1;
    }
    const std::string folder = target.string();
    const std::string bytes(1 << 16, 'x');

    const auto start = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    std::atomic<size_t> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < writers; ++t) {
        threads.emplace_back([&] {
            for (size_t i = next++; i < packages.size(); i = next++) {
                if (!writePackage(folder, packages[i], bytes))
                    ++failed;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    const auto written = std::chrono::steady_clock::now();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
    const auto end = std::chrono::steady_clock::now();
    auto seconds = [](auto from, auto to) {
        return std::chrono::duration<double>(to - from).count();
    };
    std::printf("packages: %zu (failed %zu), writers: %d\n", packages.size(), failed.load(),
                writers);
    std::printf("write seconds: %.3f\nflush seconds: %.3f\nfloor seconds: %.3f\n",
                seconds(start, written), seconds(written, end), seconds(start, end));
    return failed > 0 ? 1 : 0;
}
