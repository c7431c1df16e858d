/*
 * Checks a folder by really writing to it, since permission bits alone would not reveal a full or
 * read-only disk.
 */
#include "app/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace app {

bool PrepareDataFolder(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    if (folder.empty()) {
        error = "the data folder is not set (an empty name)";
        return false;
    }
    std::error_code ec;
    // Status follows symbolic links, so a link to a folder is accepted as a folder.
    const fs::file_status status = fs::status(folder, ec);
    if (fs::exists(status) && !fs::is_directory(status)) {
        error = "the data folder \"" + folder + "\" is not a folder";
        return false;
    }
    if (!fs::exists(status)) {
        fs::create_directories(folder, ec);
        if (ec) {
            error = "cannot create the data folder \"" + folder + "\": " + ec.message();
            return false;
        }
    }
    // The process id keeps two sessions starting together from sharing a probe, and O_EXCL refuses
    // to open a file that already exists.
    const std::string probe = (fs::path(folder) / (".write-check-" + std::to_string(::getpid()))).string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "the data folder \"" + folder + "\" cannot be written: " + std::strerror(errno);
        return false;
    }
    const bool written = ::write(fd, "x", 1) == 1 && ::fsync(fd) == 0;
    // Saved at once because close and unlink below may overwrite errno before the message is
    // built.
    const int code = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) {
        error = "the data folder \"" + folder + "\" cannot be written: " + std::strerror(code);
        return false;
    }
    return true;
}

} // namespace app
