#pragma once
// Base of everything drawn: material slots, sorting and world bounds.
//
// Material slots follow the engine the game was written for: sharedMaterial() is the material as
// assigned (possibly shared with other renderers); material() gives this renderer its own copy on
// first access (named "<name> (Instance)") and returns that copy from then on, so changing it touches
// no other renderer. SetMaterial assigns a material as this renderer's own (no copy is made later);
// SetSharedMaterial assigns one as shared.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    /// The first slot's material as assigned; null when there is none.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> value);
    /// The first slot's own instance, made from the shared material on first access; null when the
    /// slot is empty.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> value);

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> values);
    /// Every slot's own instance (made where missing).
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> values);

    /// Draw order among renderers of the same sorting layer (higher draws later).
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    bool receiveShadows = true;
    bool castShadows = true;

    /// Axis-aligned box around the drawn geometry in world space.
    virtual Bounds bounds() const;
    /// The same box in the renderer's local space.
    virtual Bounds localBounds() const { return Bounds(); }

protected:
    Renderer() = default;

private:
    std::shared_ptr<Material> InstanceOf(std::size_t slot);
    std::vector<std::shared_ptr<Material>> slots;
    std::vector<bool> owned; // slot holds this renderer's own instance
};

} // namespace engine
