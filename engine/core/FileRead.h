#pragma once
// Reading a whole file into memory with a ceiling on its size, so a file replaced by something huge
// costs an error message instead of the machine's memory.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

/// Reads all of `path` into `out`. False, with `error` set to a one-line reason that names the file
/// (missing, unreadable with the system's reason, or larger than `maxBytes`), when it could not;
/// `out` is then empty.
bool ReadFileBounded(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                     std::string& error);

/// "N MiB" for whole mebibytes, else "N bytes": sizes in messages.
std::string DescribeByteCount(std::size_t bytes);

} // namespace engine
