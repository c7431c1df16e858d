#include "engine/render/Texture.h"

namespace engine {

Texture::~Texture() = default;

} // namespace engine
