/*
 * Colours a brush model and switches its particle effects. Init gathers the material and particle
 * systems; the two setters call it on first use, so callers need no set-up order. After a change
 * to the public references, Init must be called again, as the setters work on what it gathered.
 */
#include "game/play/BrushVisual.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Vantorra::Game {

void BrushVisual::Init() {
    // Dropped first, so a repeated Init that finds no valid slot does not keep the old material.
    paintColourMaterial.reset();
    if (engine::MeshRenderer* renderer = paintColourRenderer.Get()) {
        const std::size_t slotCount = renderer->sharedMaterials().size();
        // The sign is tested before the cast, since -1 would turn into a huge unsigned index.
        if (paintColourMaterialIndex >= 0 && static_cast<std::size_t>(paintColourMaterialIndex) < slotCount)
            paintColourMaterial = renderer->materials()[static_cast<std::size_t>(paintColourMaterialIndex)];
    }
    if (!paintColourMaterial)
        engine::Log::Error("BrushVisual " + GetName() + " has a paintColourMaterialIndex which is out of range");

    allPaintParticles.clear();
    if (engine::ParticleSystem* root = paintFX.Get())
        for (engine::ParticleSystem* system : root->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
            allPaintParticles.emplace_back(system);
    // Set even without a material, so the error above is not logged again on every colour change.
    isInit = true;
}

void BrushVisual::SetPaintFXEmission(bool isEmitting) {
    if (!isInit) Init();
    // Looks before writing, so repeated calls with the same state leave the particle systems
    // untouched.
    bool anyDiffers = false;
    for (const auto& system : allPaintParticles)
        if (system && system->emission.enabled != isEmitting) anyDiffers = true;
    if (!anyDiffers) return;
    for (const auto& system : allPaintParticles)
        if (system) system->emission.enabled = isEmitting;
}

void BrushVisual::ChangePaintColour(const engine::Color& color) {
    if (!isInit) Init();
    if (paintColourMaterial) {
        paintColourMaterial->SetColor(color);
        paintColourMaterial->SetColor("_EmissionColor", color);
    }
    for (const auto& system : allPaintParticles)
        if (system) system->main.startColor = color;
}

} // namespace Vantorra::Game
