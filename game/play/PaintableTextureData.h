#pragma once
// What one paint channel of a section starts from: the render texture shared by every section and,
// for a design painted before, the saved image to fill it from.

#include <memory>

namespace engine {
class RenderTexture;
class Texture2D;
} // namespace engine

namespace Vantorra::Game {

struct PaintableTextureData {
    /// The channel's texture every section draws into (null before the first section gave one).
    std::shared_ptr<engine::RenderTexture> SharedRenderTexture;
    /// A saved image the channel is filled from, or null to keep what the channel holds.
    std::shared_ptr<engine::Texture2D> Texture;
};

} // namespace Vantorra::Game
