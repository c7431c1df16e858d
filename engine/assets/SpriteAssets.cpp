/*
 * Sprites are produced by path and pixel size, either by a registered generator or from an SVG or
 * PNG file, and each result is cached. Load validates the size, looks in the cache, and then tries
 * the generator with the longest matching prefix before any file. Problems with a path or file are
 * logged and give a null sprite rather than an exception, and that null is cached as well. The
 * cache and the generator table are separate, so changing generators leaves cached sprites as they
 * are.
 */
#include "engine/assets/SpriteAssets.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SvgRasterizer.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

namespace engine {

namespace {

const std::string kSpritesPrefix = "sprites/";

// The size is part of the key, so one path asked for at 64 and at 128 makes two entries.
std::map<std::pair<std::string, int>, std::shared_ptr<Sprite>>& Cache() {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Sprite>> cache;
    return cache;
}

std::map<std::string, SpriteAssets::Generator>& Generators() {
    static std::map<std::string, SpriteAssets::Generator> generators;
    return generators;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The returned pointer refers into the generator map and is valid only until that entry is erased.
const SpriteAssets::Generator* FindGenerator(const std::string& path) {
    // Longest prefix wins, so a narrower generator can sit under a wider one.
    const SpriteAssets::Generator* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& [prefix, generator] : Generators())
        if (StartsWith(path, prefix) && prefix.size() >= bestLength) {
            best = &generator;
            bestLength = prefix.size();
        }
    return best;
}

std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::shared_ptr<Sprite> LoadFile(const std::string& spritePath, const std::string& file, int pixelSize) {
    std::shared_ptr<Texture2D> texture;
    if (EndsWith(file, ".svg")) {
        auto bytes = ReadAll(file);
        if (!bytes) throw AssetError(file + ": cannot read SVG file");
        const auto size = SvgRasterizer::IntrinsicSize(*bytes, file);
        const double longer = std::max(size.width, size.height);
        // Scales the longer edge to pixelSize and keeps the proportions: a 200 by 50 drawing at
        // 128 becomes 128 by 32. The lower bound of 1 covers very thin drawings, where 1000 by 2
        // would round to a height of 0.
        const int width = std::max(1, static_cast<int>(std::lround(pixelSize * size.width / longer)));
        const int height = std::max(1, static_cast<int>(std::lround(pixelSize * size.height / longer)));
        texture = SvgRasterizer::Rasterize(*bytes, width, height, file);
    } else {
        // pixelSize plays no part for image files, so the same PNG requested at two sizes is
        // decoded twice, once for each cache key.
        auto bytes = ReadAll(file);
        texture = std::make_shared<Texture2D>(1, 1);
        if (!bytes || !texture->LoadImage(*bytes)) throw AssetError(file + ": malformed image");
        texture->wrapMode = TextureWrapMode::Clamp;
    }
    texture->name = spritePath;
    // Measured after loading, so the rectangle spans the whole finished texture.
    auto sprite = Sprite::Create(texture, Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                                               static_cast<float>(texture->height())));
    if (sprite) sprite->name = spritePath;
    return sprite;
}

} // namespace

std::optional<std::string> SpriteAssets::ResolveFile(const std::string& spritePath) {
    if (!Resources::IsSafeRelativePath(spritePath) || !StartsWith(spritePath, kSpritesPrefix)) return std::nullopt;
    if (StartsWith(spritePath, IconPrefix)) {
        const std::string name = spritePath.substr(IconPrefix.size());
        // An icon is a single name directly in the icons folder: an empty name or one with a
        // further slash is turned down, and only SVG is tried.
        if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
        return Resources::Resolve("icons/" + name, {".svg"});
    }
    // When both exist, the SVG is used in preference to the PNG.
    return Resources::Resolve(spritePath, {".svg", ".png"});
}

bool SpriteAssets::Exists(const std::string& spritePath) {
    if (!Resources::IsSafeRelativePath(spritePath)) return false;
    // A matching generator is enough here and is not run, so Load can still return null for a path
    // that exists by this test.
    return HasGenerator(spritePath) || ResolveFile(spritePath).has_value();
}

std::shared_ptr<Sprite> SpriteAssets::Load(const std::string& spritePath, int pixelSize) {
    // Comes before the cache lookup, so a bad size is logged on each call and never takes up an
    // entry.
    if (pixelSize < 1 || pixelSize > SvgRasterizer::MaxEdge) {
        Log::Error("SpriteAssets: pixel size " + std::to_string(pixelSize) + " out of range for '" + spritePath + "'");
        return nullptr;
    }
    const auto key = std::make_pair(spritePath, pixelSize);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;

    std::shared_ptr<Sprite> sprite;
    if (!Resources::IsSafeRelativePath(spritePath)) {
        Log::Warning("SpriteAssets: refused sprite path '" + spritePath + "'");
    } else if (const Generator* generator = FindGenerator(spritePath)) {
        sprite = (*generator)(spritePath, pixelSize);
        if (!sprite) Log::Warning("SpriteAssets: generator made no sprite for '" + spritePath + "'");
    } else if (auto file = ResolveFile(spritePath)) {
        try {
            sprite = LoadFile(spritePath, *file, pixelSize);
        } catch (const AssetError& error) {
            Log::Error(std::string("SpriteAssets: ") + error.what());
        }
    } else {
        Log::Warning("SpriteAssets: sprite '" + spritePath + "' not found");
    }
    // Failures are cached too: a broken icon is reported once, not every frame a screen asks.
    Cache()[key] = sprite;
    return sprite;
}

void SpriteAssets::RegisterGenerator(const std::string& prefix, Generator generator) {
    // Replaces a generator with the same prefix. Paths already cached, including those cached as
    // null, keep their result until ClearCache is called.
    Generators()[prefix] = std::move(generator);
}

void SpriteAssets::UnregisterGenerator(const std::string& prefix) { Generators().erase(prefix); }

bool SpriteAssets::HasGenerator(const std::string& spritePath) { return FindGenerator(spritePath) != nullptr; }

void SpriteAssets::ClearCache() { Cache().clear(); }

// Includes the null entries kept for failed loads.
std::size_t SpriteAssets::CachedCount() { return Cache().size(); }

} // namespace engine
