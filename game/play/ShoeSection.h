#pragma once
// One paintable region of a shoe. Its paint channels draw into the shoe's three shared textures; its
// colour counter tells how much of it is painted and in which colours; its render mesh (a separate
// object named like the section) shows the paint and the selection state through its animator.

#include "game/play/PaintableTextureData.h"
#include "game/play/Shoe.h"
#include "game/state/ColorSelector.h"

#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class ColourCounter;
class MeshCollider;
class PaintableTexture;
class PaletteColour;
class RenderTexture;
} // namespace engine

namespace Vantorra::Game {

class ShoeSectionMonitor;

class ShoeSection : public engine::Behaviour {
public:
    /// Bools of the render-mesh animator.
    static inline const std::string Bool_Highlighted = "Bool_Highlighted";
    static inline const std::string Bool_Dimmed = "Bool_Dimmed";

    // Set by the template.
    /// Tells the section when its paint was read back.
    engine::Ref<ShoeSectionMonitor> monitor;
    /// The target colour of a guided design.
    Data::ColorSelector color;
    /// Animator of the matching render mesh.
    engine::Ref<engine::Animator> renderMeshAnimator;

    ShoeSection() = default;
    ~ShoeSection() override;

    /// Finds the paintable, its three channels (by the accessories' paint groups), the collider and the
    /// counter on this object; a missing channel is logged naming it and the section.
    void Awake() override;
    void OnDestroy() override;

    /// Binds the section to its shoe and target colour and points its channels at the shared
    /// textures (filled from saved images where given). The section starts disabled for paint.
    void Load(Shoe* owner, const Shoe::GetColourFn& getColourFn, const PaintableTextureData& albedoTextureData,
              const PaintableTextureData& metallicTextureData, const PaintableTextureData& normalTextureData);

    // Selection display (the section selector).
    void Select();
    void Deselect(bool otherIsActive);
    void TogglePreselect(bool isSelecting);
    /// Paint lands on the section only while `active`.
    void ToggleComponents(bool active, bool isAnythingActive);
    void ToggleOutline(bool highlight, bool isSelected, bool isAnythingSelected);

    /// Every channel back to its initial state and the counts to zero.
    void Clear();
    /// Texels the counter matched to some palette colour.
    float GetPaintedAmount() const;
    /// Texels the counter matched to the target colour (0 without one).
    float GetCorrectPaintedAmount() const;
    /// 1 − average colour distance / maxColourDistance; 0 when the target colour is not in the
    /// palette; NaN while the counter has counted nothing.
    float GetColourAccuracy() const;

    /// The channel draws into `texData.SharedRenderTexture`, filled from `texData.Texture` when set.
    void SetSharedRenderTexture(engine::PaintableTexture* paintable, const PaintableTextureData& texData);
    /// The monitor's read-back finished.
    void SectionUpdated();

    // Properties.
    engine::Animator* RenderMeshAnimator() const { return renderMeshAnimator.Get(); }
    std::shared_ptr<engine::RenderTexture> CurrentRenderTexture() const;
    std::shared_ptr<engine::RenderTexture> CurrentMetallicRenderTexture() const;
    std::shared_ptr<engine::RenderTexture> CurrentNormalRenderTexture() const;
    /// Texels under the section's mask, as of the counter's latest read-back.
    int Total() const;
    static const Data::AccessoriesConstants& AccessoriesConstants() { return Shoe::AccessoriesConstants(); }

    // Run-time references.
    Shoe* shoe() const { return owner.Get(); }
    engine::ColourCounter* counter() const { return counterRef.Get(); }
    /// The palette object of the target colour (null when the palette has none).
    engine::PaletteColour* colour() const { return colourRef.Get(); }
    engine::PaintableTexture* albedoPaintable() const { return albedo.Get(); }
    engine::PaintableTexture* metallicPaintable() const { return metallic.Get(); }
    engine::PaintableTexture* normalPaintable() const { return normal.Get(); }
    /// The paintable, then the albedo, metallic and normal channels (missing ones left out).
    const std::vector<engine::Ref<engine::Behaviour>>& paintableComponents() const { return components; }
    engine::MeshCollider* meshCollider() const { return collider.Get(); }

private:
    engine::Ref<Shoe> owner;
    engine::Ref<engine::ColourCounter> counterRef;
    engine::Ref<engine::PaletteColour> colourRef;
    engine::Ref<engine::PaintableTexture> albedo;
    engine::Ref<engine::PaintableTexture> metallic;
    engine::Ref<engine::PaintableTexture> normal;
    engine::Ref<engine::MeshCollider> collider;
    std::vector<engine::Ref<engine::Behaviour>> components;
    engine::Ref<ShoeSectionMonitor> subscribedMonitor;
    bool missingColourLogged = false;
};

} // namespace Vantorra::Game
