#pragma once
// The look the store's full-screen collections share (the accessories and the challenges): colours
// and where their content starts below the header.

#include "content/ui/LayoutBlocks.h"

#include "engine/math/Color.h"

namespace Vantorra::Content::CollectionScreenStyle {

inline const engine::Color Background(0.1f, 0.11f, 0.16f, 1.0f);
inline const engine::Color Row(0.17f, 0.19f, 0.26f, 1.0f);
inline const engine::Color Tab(0.2f, 0.22f, 0.3f, 1.0f);
inline const engine::Color Accent(1.0f, 0.72f, 0.2f, 1.0f);
inline const engine::Color Claim(0.2f, 0.75f, 0.35f, 1.0f);
inline const engine::Color Muted(1, 1, 1, 0.62f);
/// Below the header, with room for it to drop below a tall phone's notch (reference pixels).
inline constexpr float Top = LayoutBlocks::HeaderHeight + 110.0f;

} // namespace Vantorra::Content::CollectionScreenStyle
