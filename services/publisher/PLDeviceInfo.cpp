/*
 * Asks the system for its names with uname, and hashes a seed together with the application
 * identifier to get the device identifier. The seed is the machine id, else the stored device_id
 * line, else a new GUID that is written to that file.
 */
#include "services/publisher/PLDeviceInfo.h"

#include "engine/core/Application.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Guid.h"

#include <sys/utsname.h>

#include <filesystem>
#include <fstream>

namespace Pellora {

namespace {
std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return line;
}
} // namespace

std::string PLDeviceInfo::DeviceModel() {
    utsname names{};
    if (uname(&names) != 0) return "Desktop";
    return std::string(names.sysname) + " " + names.machine;
}

std::string PLDeviceInfo::DeviceUniqueIdentifier() {
    // The lambda runs on the first call and later calls reuse its result, so the identifier cannot
    // change within a run.
    static const std::string identifier = [] {
        std::string seed = ReadFirstLine("/etc/machine-id");
        if (seed.empty()) {
            const std::string file = engine::Application::persistentDataPath() + "/device_id";
            seed = ReadFirstLine(file);
            if (seed.empty()) {
                seed = engine::NewGuid();
                const std::string temporary = file + ".tmp";
                {
                    std::ofstream out(temporary, std::ios::trunc);
                    out << seed << '\n';
                }
                // The block above has closed the stream, so the id is flushed before the file
                // takes its final name. If the rename fails, this run still uses the new id.
                std::error_code error;
                std::filesystem::rename(temporary, file, error);
            }
        }
        return engine::Digest::Md5Hex(seed + ":" + engine::Application::identifier());
    }();
    return identifier;
}

} // namespace Pellora
