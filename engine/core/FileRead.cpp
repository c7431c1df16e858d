/*
 * Reads a file block by block into a string, stopping as soon as the content would pass the
 * caller's limit, and turns failures into a message that names the file.
 */
#include "engine/core/FileRead.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

std::string DescribeByteCount(std::size_t bytes) {
    constexpr std::size_t mebibyte = std::size_t{1} << 20;
    if (bytes != 0 && bytes % mebibyte == 0) return std::to_string(bytes / mebibyte) + " MiB";
    return std::to_string(bytes) + " bytes";
}

bool ReadFileBounded(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                     std::string& error) {
    out.clear();
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = "cannot open \"" + path.string() + "\": " + std::strerror(errno);
        return false;
    }
    // Read in blocks rather than trusting a size asked up front: the file may grow meanwhile, and a
    // pipe or device has no size at all.
    char block[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, file.get());
        // out.size() never exceeds maxBytes here, so the subtraction cannot wrap, and a file of
        // exactly maxBytes passes. With maxBytes 100000, a full first block leaves 34464, so a
        // second read of 34465 bytes is refused.
        if (got > maxBytes - out.size()) {
            out.clear();
            out.shrink_to_fit();
            error = "\"" + path.string() + "\" is larger than " + DescribeByteCount(maxBytes) + "; refused";
            return false;
        }
        out.append(block, got);
        if (got < sizeof block) break;
    }
    // A short read ends the loop at end of file and on an error alike; this check tells them
    // apart, and partial data is dropped.
    if (std::ferror(file.get())) {
        const int code = errno;
        out.clear();
        error = "cannot read \"" + path.string() + "\": " + std::strerror(code);
        return false;
    }
    return true;
}

} // namespace engine
