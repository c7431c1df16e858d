/*
 * Keeps design textures as PNG files directly under the persistent data path and converts two
 * older JSON formats, which hold Base64 images, to PNG. Names go through GetFullTexturePath, which
 * answers an empty path for anything but a bare file name, and callers treat that as a failure.
 * Saving writes a temporary file and renames it into place. The two converters are coroutines that
 * decode every image before they write anything, then point the design's path strings at the PNG
 * names; the older file stays on disk. Failed writes and renames leave their message in the shared
 * lastFileError.
 */
#include "game/play/ShoeTextureManager.h"

#include "engine/core/Application.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/math/Color.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace Vantorra::Game {

namespace {

const char* const kLog = "[ShoeTextureManager]:: ";

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first because the unsigned subtraction would wrap around for a text
    // shorter than the suffix. The comparison is case-sensitive.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsRegularFile(const std::string& path) {
    // With an error code the check does not throw on file system errors; a path that cannot be
    // examined counts as no file.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Nullopt means the file could not be opened or read; an existing empty file gives an empty
// vector.
std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Writes to a fresh temporary file next to `path`, flushes it to disk and renames it over `path`;
// on any failure the temporary file is removed and the old file (if any) stays as it was.
bool WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& reason) {
    std::string pattern = path + ".tmp.XXXXXX";
    // mkstemp replaces the X characters in place, so it needs a writable, null-terminated buffer.
    // Keeping the name next to `path` keeps both on one file system, which rename requires.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        reason = std::string("cannot create a temporary file: ") + std::strerror(errno);
        return false;
    }
    const std::string temp(name.data());
    // Returns false so that a failing step can assign it straight to `ok`. The first reason is
    // kept, and errno has to be read before another call changes it.
    const auto fail = [&reason](const char* step) {
        if (reason.empty()) reason = std::string(step) + ": " + std::strerror(errno);
        return false;
    };
    // mkstemp creates the file readable and writable by its owner only; this lets others read it
    // as well.
    bool ok = ::fchmod(fd, 0644) == 0 || fail("chmod");
    std::size_t written = 0;
    // One write may take fewer bytes than asked. If 4096 of 10000 bytes go out first, the next
    // call starts at offset 4096 with 5904 left.
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same range is
            // tried again.
            if (errno == EINTR) continue;
            ok = fail("write");
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (ok && ::fsync(fd) != 0) ok = fail("sync");
    // Closes on every path so the descriptor does not leak, but reports a close error only when no
    // earlier step failed.
    if (::close(fd) != 0 && ok) ok = fail("close");
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = fail("rename");
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// Decodes one Base64 image member; logs and returns null when it is not an image.
std::shared_ptr<engine::Texture2D> DecodeImage(const std::string& base64, const std::string& what) {
    auto bytes = ShoeTextureManager::ConvertBase64ToBytes(base64);
    // ConvertBase64ToBytes has already logged the reason.
    if (!bytes) return nullptr;
    auto texture = ShoeTextureManager::LoadBytesIntoTexture2D(*bytes);
    if (!texture) engine::Log::Error(std::string(kLog) + "could not decode the image of " + what);
    return texture;
}

} // namespace

// Accepts names such as "shoe.png" and refuses "a/b.png", "C:a.png" and the empty name. Two dots
// in a row are refused anywhere, so "a..b.png" fails too.
bool ShoeTextureManager::IsBareFileName(const std::string& fileName) {
    if (fileName.empty() || fileName == ".") return false;
    if (fileName.find('/') != std::string::npos || fileName.find('\\') != std::string::npos) return false;
    if (fileName.find("..") != std::string::npos) return false;
    // A std::string can hold a null character, but C calls such as rename stop at it and would act
    // on a shorter name.
    if (fileName.find('\0') != std::string::npos) return false;
    if (fileName.size() >= 2 && fileName[1] == ':') return false; // a drive-qualified name
    return true;
}

std::string ShoeTextureManager::GetFullTexturePath(const std::string& fileName) {
    if (!IsBareFileName(fileName)) return {};
    return (std::filesystem::path(engine::Application::persistentDataPath()) / fileName).string();
}

// False covers every failure, but lastFileError is set only when the write itself fails. A null
// texture, a refused name or an empty encoding leaves it untouched, so it may still hold an older
// message.
bool ShoeTextureManager::SaveTexture(const std::string& fileName, const engine::Texture2D* tex) {
    try {
        if (!tex) return false;
        const std::string path = GetFullTexturePath(fileName);
        if (path.empty()) {
            engine::Log::Warning(std::string(kLog) + "not saving to '" + fileName + "': not a plain file name");
            return false;
        }
        const std::vector<std::uint8_t> png = tex->EncodeToPNG();
        if (png.empty()) return false;
        std::string reason;
        if (WriteFileReplacing(path, png, reason)) return true;
        lastFileError = "could not write \"" + path + "\": " + reason;
        engine::Log::Error(std::string(kLog) + lastFileError);
        return false;
    } catch (...) {
        // Exceptions, for instance from a failed allocation, become a plain false, so the
        // converters can treat them like any other failed save.
        return false;
    }
}

// Goes from cheap checks to costly ones: name, existence, file size, image dimensions, and only
// then the full decode. Each failure returns null, and an empty name does so without a log line
// because the design simply has no such texture.
std::shared_ptr<engine::Texture2D> ShoeTextureManager::LoadTextureFile(const std::string& fileName, int maxWidth,
                                                                       int maxHeight) {
    if (fileName.empty()) return nullptr;
    const std::string path = GetFullTexturePath(fileName);
    if (path.empty()) {
        engine::Log::Warning(std::string(kLog) + "ignoring texture '" + fileName + "': not a plain file name");
        return nullptr;
    }
    if (!IsRegularFile(path)) {
        engine::Log::Warning(std::string(kLog) + "design file \"" + path + "\" is missing; the design shows without it");
        return nullptr;
    }
    std::string bytes;
    std::string error;
    if (!engine::ReadFileBounded(path, MaxDesignFileBytes, bytes, error)) {
        engine::Log::Error(std::string(kLog) + error);
        return nullptr;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    int width = 0;
    int height = 0;
    // Takes the dimensions from the encoded data first, so an image that is too large is refused
    // before its pixels are decoded.
    if (!engine::ImageCodec::PeekSize(data, bytes.size(), width, height, error)) {
        engine::Log::Error(std::string(kLog) + "design file \"" + path + "\" cannot be read: " + error);
        return nullptr;
    }
    // Each side is checked on its own and the limit is inclusive: with limits of 1024x1024, a
    // 1024x1024 image loads and a 1025x10 one does not.
    if (width > maxWidth || height > maxHeight) {
        engine::Log::Error(std::string(kLog) + "design file \"" + path + "\" is " + std::to_string(width) + "x" +
                           std::to_string(height) + ", larger than the design texture's " + std::to_string(maxWidth) +
                           "x" + std::to_string(maxHeight) + "; not loaded");
        return nullptr;
    }
    // The 1x1 size is only a placeholder; LoadImage gives the texture the size of the decoded
    // image.
    auto texture = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::ARGB32, false, false);
    // Named for the decoder's message, which then says which file failed and why.
    texture->name = path;
    if (!texture->LoadImage(std::vector<std::uint8_t>(data, data + bytes.size()))) return nullptr;
    return texture;
}

// Replaces an existing target, so a caller who must not lose one has to pick a free name first, as
// KeepAside does. A refused name or a missing source returns false without setting lastFileError.
bool ShoeTextureManager::RenameTexture(const std::string& existingFileName, const std::string& newFileName) {
    const std::string from = GetFullTexturePath(existingFileName);
    const std::string to = GetFullTexturePath(newFileName);
    if (from.empty() || to.empty() || !IsRegularFile(from)) return false;
    // rename(2) replaces the target in one step: there is never a moment without a file at `to`.
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    lastFileError = "could not move \"" + from + "\" to \"" + to + "\": " + std::strerror(errno);
    engine::Log::Error(std::string(kLog) + lastFileError);
    return false;
}

// Moves a file to a new name in the same folder and returns that bare name, or an empty string
// when nothing was moved. "shoe.png" becomes "shoe.kept-", the local date and time, then ".png".
std::string ShoeTextureManager::KeepAside(const std::string& fileName) {
    const std::string path = GetFullTexturePath(fileName);
    if (path.empty() || !IsRegularFile(path)) return {};
    const std::filesystem::path name(fileName);
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, whereas std::localtime shares one static buffer
    // between callers.
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = name.stem().string() + ".kept-" + stamp;
    std::string kept = base + name.extension().string();
    std::error_code ec;
    // The stamp only goes down to the second, so a second file kept within it gets "-1" before the
    // extension, the next "-2". A free name is needed because the rename would replace an existing
    // file.
    for (int counter = 1; std::filesystem::exists(GetFullTexturePath(kept), ec); ++counter)
        kept = base + "-" + std::to_string(counter) + name.extension().string();
    if (!RenameTexture(fileName, kept)) return {};
    return kept;
}

// Gives null for empty or undecodable data without naming the image; DecodeImage adds that to the
// log.
std::shared_ptr<engine::Texture2D> ShoeTextureManager::LoadBytesIntoTexture2D(const std::vector<std::uint8_t>& data) {
    if (data.empty()) return nullptr;
    // The project renders in gamma space, so decoded images are sRGB colour (not linear).
    auto texture = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::ARGB32, false, false);
    if (!texture->LoadImage(data)) return nullptr;
    return texture;
}

std::optional<std::vector<std::uint8_t>> ShoeTextureManager::ConvertBase64ToBytes(const std::string& base64) {
    if (base64.empty()) {
        engine::Log::Error("Loading texture with no base64 data");
        return std::nullopt;
    }
    auto bytes = engine::Base64::Decode(base64);
    if (!bytes) {
        engine::Log::Error(std::string(kLog) + "texture data is not Base64");
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

bool ShoeTextureManager::IsLegacyTextureFileName(const std::string& fileName) {
    return EndsWith(fileName, LegacyFileExtension);
}

bool ShoeTextureManager::IsMultiTexTextureFileName(const std::string& fileName) {
    return EndsWith(fileName, MultiTexFileExtension);
}

// Replaces every occurrence, not just one at the end, and does not search the inserted text again:
// replacing "X" with "YX" in "aXbX" gives "aYXbYX".
std::string ShoeTextureManager::ReplaceAll(const std::string& name, const std::string& from, const std::string& to) {
    // An empty search text matches everywhere without moving `start` forward, so the loop would
    // never end.
    if (from.empty()) return name;
    std::string out;
    std::size_t start = 0;
    for (std::size_t at; (at = name.find(from, start)) != std::string::npos; start = at + from.size())
        out.append(name, start, at - start).append(to);
    // Adds what follows the last match, or the whole name when there was none.
    out.append(name, start, std::string::npos);
    return out;
}

// Returns the members as pairs of key and Base64 text in file order. The order matters because the
// converter paints later layers over earlier ones, which is why the ordered JSON type is used. An
// empty object gives an empty list, not nullopt, and the caller refuses it separately.
std::optional<std::vector<std::pair<std::string, std::string>>>
ShoeTextureManager::LoadLegacyTextureFile(const std::string& filePath) {
    auto bytes = ReadAllBytes(filePath);
    if (!bytes) {
        engine::Log::Error(std::string(kLog) + "could not read legacy texture file " + filePath);
        return std::nullopt;
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // that the next check catches.
    const auto json = nlohmann::ordered_json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error(std::string(kLog) + "legacy texture file " + filePath + " is not a JSON object; left as it is");
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> layers;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            engine::Log::Error(std::string(kLog) + "legacy texture file " + filePath + " has a non-text member '" +
                               key + "'; left as it is");
            return std::nullopt;
        }
        layers.emplace_back(key, value.get<std::string>());
    }
    return layers;
}

// Merges all layers of the older file into one PNG and repoints the record at it. `data` carries
// pointers that are written after a frame's wait, so the strings behind them must outlive the
// routine. The early exits make it harmless to run again on a converted record.
engine::Routine ShoeTextureManager::UpdateFromLegacyTexturePathToPNG(DesignTexturePathRefs data) {
    if (!data.SavedTexturePath) co_return;
    const std::string saved = *data.SavedTexturePath;
    if (!IsLegacyTextureFileName(saved)) co_return;
    const std::string legacyPath = GetFullTexturePath(saved);
    if (!IsRegularFile(legacyPath)) co_return;

    const std::string newName = ReplaceAll(saved, LegacyFileExtension, PNGFileExtension);
    // A PNG already under the new name is taken as the finished conversion, so only the record is
    // updated.
    if (IsRegularFile(GetFullTexturePath(newName))) {
        *data.SavedTexturePath = newName;
        co_return;
    }

    // Every layer is decoded before anything changes, so a corrupt file leaves the record as it was
    // (and start-up goes on).
    const auto layers = LoadLegacyTextureFile(legacyPath);
    if (!layers) co_return;
    if (layers->empty()) {
        engine::Log::Error(std::string(kLog) + "legacy texture file " + saved + " holds no layer; left as it is");
        co_return;
    }
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
    for (const auto& [key, value] : *layers) {
        auto texture = DecodeImage(value, saved + " layer '" + key + "'");
        if (!texture) {
            engine::Log::Error(std::string(kLog) + "legacy texture file " + saved + " is corrupt; left as it is");
            co_return;
        }
        textures.push_back(std::move(texture));
    }

    // The first layer doubles as the canvas: its pixels are changed in place and its size sets the
    // size of the result.
    std::shared_ptr<engine::Texture2D> combined = textures.front();
    const int width = combined->width();
    const int height = combined->height();
    for (std::size_t i = 1; i < textures.size(); ++i) {
        const engine::Texture2D& layer = *textures[i];
        // The corner pixel stands for the layer's unpainted background; pixels equal to it let the
        // layers below show through.
        const engine::Color background = layer.GetPixel(0, 0);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                const engine::Color c = layer.GetPixel(x, y);
                const float dr = c.r - background.r, dg = c.g - background.g, db = c.b - background.b,
                            da = c.a - background.a;
                // Compares the squared RGBA distance, so no square root is needed. One step of an
                // 8-bit channel is 1/255, whose square is about 0.000015 and far above the limit,
                // so even that copies the pixel. The pixel replaces the one below outright; alpha
                // is not blended.
                if (dr * dr + dg * dg + db * db + da * da >= 9.9999994e-11f) combined->SetPixel(x, y, c);
            }
        }
        // Frees each layer as soon as it is merged, so the decoded images are not all held until
        // the end.
        textures[i].reset();
    }
    combined->Apply();
    // Lets a frame pass between the merge and the PNG encoding, so both do not fall into the same
    // frame.
    co_yield engine::Wait::EndOfFrame();

    if (!SaveTexture(newName, combined.get())) {
        // Keep pointing at the legacy file, which is still there: the next start tries again.
        engine::Log::Error(std::string(kLog) + "could not write " + newName + "; " + saved + " kept");
        co_return;
    }
    *data.SavedTexturePath = newName;
}

// Splits one JSON file into up to three PNGs, for albedo, metallic and normal. All images are
// decoded before the first write, so a corrupt member leaves both record and disk untouched. As
// the path strings are written across several frames, they must outlive the routine.
engine::Routine ShoeTextureManager::UpdateFromMultiTexTexturePathToPNG(DesignTexturePathRefs data) {
    if (!data.SavedTexturePath) co_return;
    const std::string saved = *data.SavedTexturePath;
    if (!IsMultiTexTextureFileName(saved)) co_return;
    const std::string filePath = GetFullTexturePath(saved);
    if (!IsRegularFile(filePath)) co_return;

    auto bytes = ReadAllBytes(filePath);
    nlohmann::ordered_json json;
    if (bytes) json = nlohmann::ordered_json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!bytes || json.is_discarded() || !json.is_object()) {
        engine::Log::Error(std::string(kLog) + "texture file " + saved + " is not a JSON object; left as it is");
        co_return;
    }
    // An absent or null member means no image for that channel; anything that is there must decode.
    const char* const members[3] = {"AlbedoTexData", "MetallicTexData", "NormalTexData"};
    std::shared_ptr<engine::Texture2D> textures[3];
    for (int i = 0; i < 3; ++i) {
        const auto it = json.find(members[i]);
        if (it == json.end() || it->is_null()) continue;
        if (!it->is_string()) {
            engine::Log::Error(std::string(kLog) + "texture file " + saved + " has a non-text " + members[i] +
                               "; left as it is");
            co_return;
        }
        // Takes a reference because the Base64 text of an image can be large and a copy is not
        // needed.
        const std::string& text = it->get_ref<const std::string&>();
        if (text.empty()) {
            ConvertBase64ToBytes(text); // logs the empty data; the channel has no image
            continue;
        }
        textures[i] = DecodeImage(text, saved + " " + members[i]);
        if (!textures[i]) {
            engine::Log::Error(std::string(kLog) + "texture file " + saved + " is corrupt; left as it is");
            co_return;
        }
    }

    // The albedo name only swaps its extension, while the other two add a suffix before it, so the
    // three files share a stem and do not overwrite one another.
    const std::string names[3] = {ReplaceAll(saved, MultiTexFileExtension, PNGFileExtension),
                                  ReplaceAll(saved, MultiTexFileExtension, "_Metallic" + PNGFileExtension),
                                  ReplaceAll(saved, MultiTexFileExtension, "_Normal" + PNGFileExtension)};
    // A null target is allowed: its image is still saved, but there is no path to update.
    std::string* const targets[3] = {data.SavedTexturePath, data.SavedMetallicTexturePath, data.SavedNormalTexturePath};
    std::string original[3];
    // Copies the old paths before the loop starts to overwrite them, for the rollback below.
    for (int i = 0; i < 3; ++i)
        if (targets[i]) original[i] = *targets[i];

    for (int i = 0; i < 3; ++i) {
        // Spreads the encoding and writing over frames, one channel each. During these waits the
        // record can hold the new albedo name next to the old metallic and normal paths.
        if (i > 0) co_yield engine::Wait::EndOfFrame();
        // A channel without an image still gets its name (readers then find no file); a channel whose
        // image could not be written puts the record back, so the next start tries again.
        if (textures[i] && !SaveTexture(names[i], textures[i].get())) {
            engine::Log::Error(std::string(kLog) + "could not write " + names[i] + "; " + saved + " kept");
            // Puts back all three paths, including those of channels already saved. The first one
            // ends in the older extension again, which is how the next run recognises the record;
            // PNGs already written stay and are overwritten then.
            for (int j = 0; j < 3; ++j)
                if (targets[j]) *targets[j] = original[j];
            co_return;
        }
        if (targets[i]) *targets[i] = names[i];
    }
}

} // namespace Vantorra::Game
