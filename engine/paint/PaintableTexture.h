#pragma once
// One paint channel of a Paintable (albedo, metallic, normal...): the texture paint is drawn into,
// the group of emitters that paint it, and the state it goes back to on Clear. Disabling the
// component stops paint from landing in it; monitors keep reading it.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace engine {

class Paintable;
class RenderTexture;
class Texture;

class PaintableTexture : public Behaviour {
public:
    PaintableTexture() = default;
    /// A channel of `group` shown through the material property `slot`.
    PaintableTexture(int group, std::string slot) : group(group), slotName(std::move(slot)) {}

    /// Emitters paint this channel when their group equals this one.
    int group = 0;
    /// Material texture property that shows the channel ("_MainTex", "_MetallicGlossMap", "_BumpMap").
    std::string slotName = "_MainTex";
    /// Size of the texture created when none was assigned before the component woke.
    int width = 1024;
    int height = 1024;
    /// The initial state without an initial texture: the albedo starts fully transparent.
    Color initialColor = Color::clear();
    /// Optional starting image (RenderTexture or Texture2D), stretched to the texture's size.
    std::shared_ptr<Texture> initialTexture;

    /// The texture paint goes into; several channels may share one (an atlas of sections).
    const std::shared_ptr<RenderTexture>& current() const { return currentTexture; }
    /// Replaces the texture paint goes into (null stops painting); the renderers show the new one.
    void SetCurrent(std::shared_ptr<RenderTexture> texture);

    /// Back to the initial state: the whole current texture is refilled from the initial texture or
    /// colour. Monitors of the texture recount at their next read-back.
    void Clear();
    /// Fills the whole current texture from `texture` (stretched when sizes differ) times `tint`; a
    /// null texture fills with `tint`. Mip maps are the backend's business; the flag is accepted.
    void Clear(const Texture* texture, const Color& tint, bool updateMips = true);

    /// The Paintable on the same object, if any.
    Paintable* paintable() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fill(const Texture* texture, const Color& tint);
    std::shared_ptr<RenderTexture> currentTexture;
};

} // namespace engine
