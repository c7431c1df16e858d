#include "engine/gl/GLContext.h"

namespace engine {

GLContext::~GLContext() = default;

} // namespace engine
