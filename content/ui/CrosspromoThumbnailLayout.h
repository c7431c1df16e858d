#pragma once
// The cross-promotion thumbnail panel of the store: the clip, its title and a play button, with the
// CrosspromoLocalController that plays into it and its clip lists from the data asset
// "Pellora/CrosspromoLocalController" (clips and partner clips are asset paths under videos/).

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Vantorra::Content {

class CrosspromoThumbnailLayout {
public:
    CrosspromoThumbnailLayout() = delete;

    static constexpr const char* DataPath = "Pellora/CrosspromoLocalController";

    /// Builds the panel, hidden, under `parent` at `anchor` + `position` (canvas units); the panel's
    /// object is named "CrossPromoThumbnail".
    static engine::GameObject* Build(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 position);
};

} // namespace Vantorra::Content
