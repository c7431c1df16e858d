/*
 * Asset paths are turned into files under a single root folder, and the files are read as text,
 * bytes or JSON. The root is chosen lazily by probing the SearchOrder candidates and then kept in
 * a function-local string that SetAssetsRoot can overwrite at any time. Each loader goes through
 * Resolve, which refuses unsafe paths and tries extensions in order, and then through ReadFile.
 * Absence is reported as an empty optional, while broken JSON is thrown as an AssetError.
 */
#include "engine/assets/Resources.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty string means no root has been chosen yet, so setting an empty root makes the next
// AssetsRoot() call search again.
std::string& RootStorage() {
    static std::string root;
    return root;
}

#ifndef SNEAKERS_DEFAULT_ASSETS_DIR
#define SNEAKERS_DEFAULT_ASSETS_DIR ""
#endif
#ifndef SNEAKERS_INSTALLED_ASSETS_FROM_BIN
#define SNEAKERS_INSTALLED_ASSETS_FROM_BIN "../share/sneakers/assets"
#endif

bool LooksLikeAssets(const fs::path& folder) {
    std::error_code ec;
    // The error_code overload returns false instead of throwing when a candidate cannot be
    // examined, so the search moves on to the next one.
    return fs::is_directory(folder / "Content", ec);
}

fs::path ExecutableFolder() {
    std::error_code ec;
    // On Linux this link points at the running binary. Where it cannot be read the result is an
    // empty path, and SearchOrder leaves out the folders based on it.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

std::string FindRoot() {
    const std::vector<std::string> candidates = Resources::SearchOrder();
    for (const std::string& candidate : candidates)
        if (LooksLikeAssets(candidate)) return fs::path(candidate).lexically_normal().string();
    // Nothing looks like assets: the first candidate is named in the start-up check's message.
    return candidates.empty() ? (fs::current_path() / "assets").string() : candidates.front();
}

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file copies no characters and still returns an empty string, so none means only
    // that the file could not be opened.
    out << in.rdbuf();
    return out.str();
}

// Line and column (both from 1) of a byte offset, for error messages people can act on.
std::pair<std::size_t, std::size_t> LineColumn(const std::string& text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

} // namespace

const std::string& Resources::AssetsRoot() {
    std::string& root = RootStorage();
    if (root.empty()) root = FindRoot();
    return root;
}

void Resources::SetAssetsRoot(const std::string& path) { RootStorage() = path; }

std::vector<std::string> Resources::SearchOrder() {
    // A variable set to an empty text counts as unset. Otherwise its folder is the sole candidate,
    // and FindRoot ends up with it even if it holds no Content folder.
    if (const char* env = std::getenv("SNEAKERS_ASSETS_DIR"); env && *env) return {env};
    std::vector<std::string> order;
    const fs::path exeFolder = ExecutableFolder();
    if (!exeFolder.empty()) {
        // Normalising folds the ".." away: with the default setting, /opt/game/bin becomes
        // /opt/game/share/sneakers/assets.
        order.push_back((exeFolder / SNEAKERS_INSTALLED_ASSETS_FROM_BIN).lexically_normal().string());
        fs::path dir = exeFolder;
        // Visits at most six folders, the executable's own first. From /a/bin it adds
        // /a/bin/assets, /a/assets and /assets, then stops because the root is its own parent.
        for (int i = 0; i < 6 && !dir.empty(); ++i) {
            order.push_back((dir / "assets").string());
            if (dir == dir.parent_path()) break;
            dir = dir.parent_path();
        }
    }
    if (const std::string configured = SNEAKERS_DEFAULT_ASSETS_DIR; !configured.empty()) order.push_back(configured);
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (!ec) order.push_back((cwd / "assets").string());
    return order;
}

bool Resources::IsSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    // Checks the path segment by segment, so "a/../b" is refused while "a..b/c" passes. The <=
    // lets a trailing slash end in one last empty segment.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> Resources::Resolve(const std::string& path, const std::vector<std::string>& extensions) {
    if (!IsSafeRelativePath(path)) {
        Log::Warning("Resources :: refused asset path '" + path + "'");
        return std::nullopt;
    }
    std::error_code ec;
    for (const std::string& ext : extensions) {
        fs::path file = fs::path(AssetsRoot()) / (path + ext);
        // Only a regular file counts, so a folder of the same name does not hide a later
        // extension.
        if (fs::is_regular_file(file, ec)) return file.string();
    }
    return std::nullopt;
}

// Applies the same rules as Resolve but stays silent on a refused path, which suits callers that
// are only probing.
bool Resources::Exists(const std::string& path, const std::vector<std::string>& extensions) {
    if (!IsSafeRelativePath(path)) return false;
    std::error_code ec;
    for (const std::string& ext : extensions)
        if (fs::is_regular_file(fs::path(AssetsRoot()) / (path + ext), ec)) return true;
    return false;
}

nlohmann::ordered_json Resources::ParseJson(const std::string& text, const std::string& fileName) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1, while LineColumn takes an offset from 0; a position of 0
        // is kept at 0 so the subtraction cannot wrap around.
        const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        auto [line, column] = LineColumn(text, offset);
        throw AssetError("malformed JSON in '" + fileName + "' at line " + std::to_string(line) + ", column " +
                         std::to_string(column) + ": " + e.what());
    }
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(const std::string& path) {
    // The appended extension is tried first, so "Content/x.json" looks for "Content/x.json.json"
    // before the name as given.
    auto file = Resolve(path, {".json", ""});
    if (!file) {
        Log::Warning("Resources :: no data asset at '" + path + "'");
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    if (!text) {
        Log::Warning("Resources :: cannot read '" + *file + "'");
        return std::nullopt;
    }
    return ParseJson(*text, *file);
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // Order decides when several files share a name: a .txt file wins over a .csv, and that over a
    // .json.
    auto file = Resolve(path, {".txt", ".csv", ".json", ""});
    if (!file) {
        Log::Warning("Resources :: no text asset at '" + path + "'");
        return std::nullopt;
    }
    return ReadFile(*file);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(const std::string& path) {
    auto file = Resolve(path, {""});
    if (!file) {
        Log::Warning("Resources :: no file asset at '" + path + "'");
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

} // namespace engine
