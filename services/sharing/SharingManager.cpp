/*
 * Turns the share scene into a PNG and hands it to the desktop's share sheet, one capture at a
 * time. ShareImage shows the scene and starts a coroutine, which waits for the scene to be drawn,
 * takes the pixels from FrameReader or from ComposeCard, writes the file and ends in Finish, where
 * the scene is hidden and listeners are told. The capturing flag spans that whole stretch and
 * turns away a second request. Pixel buffers run bottom row first throughout, so a larger y is
 * higher on the card. Share is separate from all this: it copies a bundled file into the
 * persistent folder before calling back.
 */
#include "services/sharing/SharingManager.h"

#include "services/sharing/ShareImage.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace Vantorra::Sharing {

namespace fs = std::filesystem;

namespace {

// Draws `sprite` into `pixels` (bottom row first) centred at (cx, cy) within a box of `boxW` x `boxH`,
// keeping its aspect, blended by its alpha.
void Blit(std::vector<engine::Color32>& pixels, int width, int height, const engine::Sprite& sprite, int cx, int cy,
          int boxW, int boxH) {
    const auto& texture = sprite.texture();
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    const engine::Rect& r = sprite.rect();
    // An empty rect has nothing to draw and would make the scale below divide by zero.
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    // The smaller ratio wins, so the whole sprite fits: a 200x100 rect in a 400x100 box gives
    // min(2, 1) = 1 and is drawn 200x100, with the spare width left free at the sides.
    const float scale = std::min(static_cast<float>(boxW) / r.width, static_cast<float>(boxH) / r.height);
    const int w = std::max(1, static_cast<int>(r.width * scale));
    const int h = std::max(1, static_cast<int>(r.height * scale));
    const int x0 = cx - w / 2;
    const int y0 = cy - h / 2;
    for (int y = 0; y < h; ++y) {
        const int py = y0 + y;
        if (py < 0 || py >= height) continue;
        for (int x = 0; x < w; ++x) {
            const int px = x0 + x;
            if (px < 0 || px >= width) continue;
            // Samples at the centre of the target pixel, mapped back into the sprite's rect: at
            // scale 2, x = 3 reads 3.5 / 2 = 1.75 texels from the rect's edge. Dividing by the
            // size of the whole texture gives the 0 to 1 coordinate, so a sprite cut from a larger
            // sheet works too.
            const float u = (r.x + (static_cast<float>(x) + 0.5f) / scale) / static_cast<float>(texture->width());
            const float v = (r.y + (static_cast<float>(y) + 0.5f) / scale) / static_cast<float>(texture->height());
            const engine::Color src = texture->GetPixelBilinear(u, v);
            engine::Color32& dst = pixels[static_cast<std::size_t>(py) * width + px];
            const engine::Color under = dst;
            // Moves the colour from what is there towards the sprite by its alpha: 0.4 under 0.8
            // at alpha 0.25 becomes 0.5. The result stays opaque because the card has no
            // transparency.
            dst = engine::Color(under.r + (src.r - under.r) * src.a, under.g + (src.g - under.g) * src.a,
                                under.b + (src.b - under.b) * src.a, 1.0f);
        }
    }
}

// Drops characters that are not wanted in a file name instead of replacing them, so "a/b" becomes
// "ab". Text with nothing left, such as "" or "..", becomes "Design", which keeps the middle part
// of the name from being empty.
std::string KeepSafe(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (ok) out += c;
    }
    return out.empty() ? std::string("Design") : out;
}

} // namespace

void SharingManager::Start() {
    if (engine::GameObject* root = shareRoot.Get()) root->SetActive(false);
}

std::string SharingManager::SharedImagePath() {
    return (fs::path(engine::Application::temporaryCachePath()) / FileName).string();
}

std::string SharingManager::PictureName(const std::string& designId, const engine::DateTime& when) {
    // A four-digit year fills 15 characters plus the terminator, for example "20240305-070809".
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", when.Year(), when.Month(), when.Day(), when.Hour(),
                  when.Minute(), when.Second());
    return "Sneakers_" + KeepSafe(designId) + "_" + stamp + ".png";
}

void SharingManager::ShareImage() {
    if (capturing) {
        engine::Log::Warning("SharingManager: a share is already being captured");
        return;
    }
    capturing = true;
    // The scene must be active before the coroutine starts, since its wait is there to let the
    // scene be drawn.
    if (engine::GameObject* root = shareRoot.Get()) root->SetActive(true);
    // The share text goes with the picture on phones; the desktop keeps only the picture.
    StartCoroutine(CR_TakeScreenshot(engine::Format("{0} {1}", std::string{}, deviceUrl)));
}

std::vector<engine::Color32> SharingManager::ComposeCard(int width, int height) const {
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const UI::ShareImage* card = shareCard.Get();
    const engine::Color top = card ? card->TopColour() : engine::Color(0.3f, 0.3f, 0.4f, 1);
    const engine::Color bottom = card ? card->BottomColour() : engine::Color(0.1f, 0.1f, 0.15f, 1);
    const float wallAlpha = card ? card->WallAlpha() : 1.0f;
    // The decorated wall shows through a see-through gradient as a warm plaster tone.
    const engine::Color wall(0.86f, 0.8f, 0.72f, 1);
    for (int y = 0; y < height; ++y) {
        // Row 0 is the bottom of the card, so t runs from the bottom colour at 0 to the top colour
        // at 1. A card one row high would divide by zero and takes the bottom colour.
        const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        engine::Color c = engine::Color::Lerp(bottom, top, t);
        c = engine::Color::Lerp(wall, c, wallAlpha);
        c.a = 1.0f;
        const engine::Color32 row = c;
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, width, row);
    }
    // The floor the pair stands on: a soft shadow under the shoes' place on the card.
    const float cx = static_cast<float>(width) * 0.5f;
    // On the default 1080x1350 card the ellipse is centred about 607 rows up and reaches roughly
    // 67 rows either way. The loops visit only its bounding box, clipped to the picture.
    const float cy = static_cast<float>(height) * 0.45f;
    const float rx = static_cast<float>(width) * 0.42f;
    const float ry = static_cast<float>(height) * 0.05f;
    for (int y = std::max(0, static_cast<int>(cy - ry)); y < std::min(height, static_cast<int>(cy + ry) + 1); ++y) {
        for (int x = std::max(0, static_cast<int>(cx - rx)); x < std::min(width, static_cast<int>(cx + rx) + 1); ++x) {
            const float dx = (static_cast<float>(x) - cx) / rx;
            const float dy = (static_cast<float>(y) - cy) / ry;
            const float d = dx * dx + dy * dy;
            if (d >= 1.0f) continue;
            engine::Color32& p = pixels[static_cast<std::size_t>(y) * width + x];
            // d is 0 at the centre and 1 on the rim, so the shade goes from 0.55 through 0.775 at
            // d = 0.5 up to nearly 1, and the shadow fades out without an edge.
            const float shade = 1.0f - 0.45f * (1.0f - d);
            p = engine::Color32(static_cast<std::uint8_t>(p.r * shade), static_cast<std::uint8_t>(p.g * shade),
                                static_cast<std::uint8_t>(p.b * shade), 255);
        }
    }
    if (card != nullptr) {
        // The plate and then the icon are drawn last, so they lie over the gradient and the
        // shadow. One that is inactive or has no sprite is left out.
        if (const engine::Image* plate = card->shoeName.Get(); plate && plate->gameObject()->activeSelf() && plate->sprite())
            Blit(pixels, width, height, *plate->sprite(), width / 2, height * 7 / 8, width * 3 / 4, height / 8);
        if (const engine::Image* box = card->shoeBoxImage.Get(); box && box->gameObject()->activeSelf() && box->sprite())
            Blit(pixels, width, height, *box->sprite(), width / 2, height / 4, width / 2, height / 3);
    }
    return pixels;
}

engine::Routine SharingManager::CR_TakeScreenshot(std::string shareText) {
    (void)shareText;
    co_yield engine::Wait::SecondsRealtime(0.1f);
    // One more frame so the card drawn after the wait is the one read.
    co_yield engine::Wait::EndOfFrame();

    std::vector<engine::Color32> pixels;
    int width = 0;
    int height = 0;
    // An unset reader, a reader that fails and a frame without a size all lead to the composed
    // card, which replaces whatever the reader left in the buffer and the sizes.
    if (!FrameReader || !FrameReader(pixels, width, height) || width <= 0 || height <= 0) {
        width = cardWidth;
        height = cardHeight;
        pixels = ComposeCard(width, height);
    }
    const std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(width, height, pixels, false);
    const std::string path = SharedImagePath();
    // Cleared before the attempt, so a failed share cannot leave the previous picture's path
    // behind.
    lastSharedPicture.clear();
    bool written = false;
    if (!png.empty()) {
        // The bytes go to a side file that is renamed onto the final name after the write, so the
        // final name does not show a half-written picture. The inner block closes the stream
        // before the rename.
        const std::string temporary = path + ".part";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            written = static_cast<bool>(out);
        }
        std::error_code code;
        if (written) fs::rename(temporary, path, code);
        if (code) written = false;
        // Removes the side file after a failed write or rename. The outcome of the removal itself
        // is ignored.
        if (!written) fs::remove(temporary, code);
    }
    if (!written) {
        engine::Log::Error("SharingManager: could not write the share picture " + path);
    } else {
        const UI::ShareImage* card = shareCard.Get();
        std::string error;
        lastSharedPicture = engine::ShareSheet::SharePicture(
            path, PictureName(card ? card->DesignId() : std::string{}, engine::Clock::Now()), error);
        if (lastSharedPicture.empty())
            engine::Log::Error("SharingManager: the picture was not shared: " + error);
        else
            engine::Log::Info("Shared to " + lastSharedPicture);
    }
    Finish();
}

// Reached after failure as well as success. The flag is cleared and the count raised before the
// event, so a listener can read the new count or start another share from inside its handler.
void SharingManager::Finish() {
    if (engine::GameObject* root = shareRoot.Get()) root->SetActive(false);
    capturing = false;
    ++shareCount;
    OnItemShared.Raise();
}

bool SharingManager::StaysInside(const std::string& relativePath) {
    if (relativePath.empty()) return false;
    const fs::path path(relativePath);
    // Joining a rooted path to a folder would replace the folder instead of extending it. The root
    // name test also catches a Windows path like "C:x", which is not absolute.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    int depth = 0;
    // Counts the depth on the normalised text, without touching the disk: "a/../b" becomes "b" and
    // ends at 1, while "../b" drops to -1 at once and is refused.
    for (const auto& part : path.lexically_normal()) {
        const std::string name = part.string();
        if (name == "..") {
            if (--depth < 0) return false;
        } else if (!name.empty() && name != ".") {
            ++depth;
        }
    }
    // Depth 0 means the folder itself, as with "." or "a/..", which names no file in it.
    return depth > 0;
}

void SharingManager::Share(const std::string& title, const std::string& subject, const std::string& text,
                           const std::string& filePath, std::function<void()> onComplete) {
    (void)title;
    (void)subject;
    (void)text;
    const bool blank = filePath.find_first_not_of(" \t") == std::string::npos;
    if (!blank) {
        if (!StaysInside(filePath)) {
            engine::Log::Error("SharingManager: refused a share path that leaves its folder");
        } else {
            const fs::path target = fs::path(engine::Application::persistentDataPath()) / filePath;
            // A file already in the persistent folder is kept as it is, so changes made to it
            // survive later calls.
            if (!fs::exists(target)) {
                const fs::path source = fs::path(engine::Resources::AssetsRoot()) / filePath;
                std::error_code code;
                fs::create_directories(target.parent_path(), code);
                fs::copy_file(source, target, fs::copy_options::skip_existing, code);
                if (code) engine::Log::Error("SharingManager: " + code.message());
            }
        }
    }
    // Called before Share returns, also when the path was blank or refused or the copy failed, so
    // the caller learns nothing about the outcome from it.
    if (onComplete) onComplete();
}

} // namespace Vantorra::Sharing
