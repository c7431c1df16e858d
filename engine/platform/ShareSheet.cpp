/*
 * Copies a picture into the user's pictures folder, looking that folder up afresh on each call.
 * The name is checked before anything is created, and the data goes first to a dot-prefixed file
 * beside the target, so a copy that fails midway leaves an existing target as it was. The file
 * system steps report through an error code, and each failure ends the call with an empty path and
 * a message.
 */
#include "engine/platform/ShareSheet.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one both give an empty string, so callers test only for empty.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string{};
}

std::string Home() {
    std::string home = Env("HOME");
    return home.empty() ? std::string(".") : home;
}

// One line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures" (only $HOME is expanded there).
std::string FromUserDirs() {
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty()) config = Home() + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // With HOME=/home/user, the value "$HOME/Pictures" loses its quotes above, then its first
        // five characters here, and becomes /home/user/Pictures.
        if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
        // Only an absolute path is accepted; with HOME unset, "$HOME/Pictures" turns into
        // "./Pictures" and the search goes on to later lines.
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

} // namespace

std::string ShareSheet::PicturesFolder() {
    if (std::string direct = Env("XDG_PICTURES_DIR"); !direct.empty()) return direct;
    if (std::string listed = FromUserDirs(); !listed.empty()) return listed;
    return Home() + "/Pictures";
}

bool ShareSheet::IsPlainFileName(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.size() > 255) return false;
    for (const char c : fileName) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) return false;
    }
    return true;
}

std::string ShareSheet::SharePicture(const std::string& sourcePath, std::string_view fileName, std::string& error) {
    if (!IsPlainFileName(fileName)) {
        error = "not a plain file name";
        return {};
    }
    const fs::path folder = PicturesFolder();
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) {
        error = "cannot create the pictures folder: " + code.message();
        return {};
    }
    const fs::path target = folder / std::string(fileName);
    // It sits in the target's own folder so that the rename stays within one directory and can
    // replace an existing picture in one step.
    const fs::path temporary = folder / ("." + std::string(fileName) + ".part");
    fs::copy_file(sourcePath, temporary, fs::copy_options::overwrite_existing, code);
    if (code) {
        error = "cannot copy the picture: " + code.message();
        return {};
    }
    fs::rename(temporary, target, code);
    if (code) {
        fs::remove(temporary, code);
        error = "cannot move the picture into place";
        return {};
    }
    return target.string();
}

} // namespace engine
