#pragma once
// Tiny distinct sprites for widgets that swap them.

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <memory>

namespace uitest {

inline std::shared_ptr<engine::Sprite> MakeSprite() {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    return engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4));
}

} // namespace uitest
