#pragma once
// The model of one brush (a prefab under the brush's visual container): the mesh whose paint-colour
// material shows the chosen colour, and the particle effects that play while the brush paints.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
class ParticleSystem;
} // namespace engine

namespace Vantorra::Game {

class BrushVisual : public engine::Behaviour {
public:
    /// Root of the paint effects; every particle system under it (itself included) is driven.
    engine::Ref<engine::ParticleSystem> paintFX;
    /// Renderer whose material at paintColourMaterialIndex takes the paint colour.
    engine::Ref<engine::MeshRenderer> paintColourRenderer;
    /// Slot of paintColourRenderer that shows the paint colour.
    int paintColourMaterialIndex = 0;

    /// Takes the colour material and the particle systems; runs on first use, and again when called.
    /// An out-of-range material slot is logged and leaves the model without a colour material.
    void Init();
    /// Switches emission of every paint particle system; does nothing when all already match.
    void SetPaintFXEmission(bool isEmitting);
    /// Colours the material (main and "_EmissionColor") and the particles' start colour.
    void ChangePaintColour(const engine::Color& color);

    /// The material coloured by ChangePaintColour; null before Init or when the slot is out of range.
    const std::shared_ptr<engine::Material>& PaintColourMaterial() const { return paintColourMaterial; }
    /// The particle systems taken by Init, in hierarchy order.
    const std::vector<engine::Ref<engine::ParticleSystem>>& AllPaintParticles() const {
        return allPaintParticles;
    }
    /// Whether Init has run.
    bool IsInit() const { return isInit; }

private:
    std::vector<engine::Ref<engine::ParticleSystem>> allPaintParticles;
    std::shared_ptr<engine::Material> paintColourMaterial;
    bool isInit = false;
};

} // namespace Vantorra::Game
