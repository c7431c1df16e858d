#pragma once

#include <filesystem>

namespace engine::testing {

/// A fresh empty folder under the system temporary folder, removed with everything in it when the
/// object is destroyed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

} // namespace engine::testing
