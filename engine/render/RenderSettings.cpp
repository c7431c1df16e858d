/*
 * Restores the static settings to the same values they start with.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

void RenderSettings::Reset() {
    skyboxMaterial.reset();
    ambient = Color(0.212f, 0.227f, 0.259f, 1.0f);
    ambientScale = 1.0f;
}

} // namespace engine
