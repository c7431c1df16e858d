#pragma once
// One brush size beside the brush tray. The selected size is saved and announced through the static
// OnBrushSizeChange, heard by the palette.

#include "game/state/CatalogueEnums.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <memory>

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace Vantorra::Data {
class BrushSizeData;
} // namespace Vantorra::Data

namespace Vantorra::UI {

class BrushSizeButton : public engine::Behaviour {
public:
    using ChangeBrushSizeDelegate = std::function<void(float radius, const engine::Vector3& size)>;

    /// Raised with the size's paint radius (world units) and per-axis shape scale.
    static inline engine::Event<float, const engine::Vector3&> OnBrushSizeChange;

    engine::Ref<engine::Image> buttonImage;
    Data::BrushSizeType brushSizeType = Data::BrushSizeType::Small;
    std::shared_ptr<engine::Sprite> selectedSprite;
    std::shared_ptr<engine::Sprite> unselectedSprite;

    Data::BrushSizeType BrushSizeType() const { return brushSizeType; }
    float Radius() const { return radius; }
    const engine::Vector3& Size() const { return size; }
    /// The size record found by Load, or nullptr (the button is then inert).
    const Data::BrushSizeData* SizeData() const { return brushSizeData.get(); }

    /// Throws MissingReferenceError for the first unset of buttonImage, selectedSprite, unselectedSprite.
    void Awake() override;
    /// Called by the brush tray's Load: finds this button's size in the brush library and selects
    /// itself when it is the player's saved size. Without a matching size it logs and stays inert.
    void Load(std::function<void(Data::BrushSizeType)> callback);
    /// Shows the matching sprite; selecting saves the size and raises OnBrushSizeChange.
    void SetSelected(bool selected);
    /// Button hook: asks the tray to select this size.
    void OnPressChangeBrushSize();

private:
    std::shared_ptr<Data::BrushSizeData> brushSizeData;
    std::function<void(Data::BrushSizeType)> onBrushSizeChanged;
    float radius = 0.0f;
    engine::Vector3 size = engine::Vector3::one();
};

} // namespace Vantorra::UI
