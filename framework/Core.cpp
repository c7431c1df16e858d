/*
 * Clears the dev-hacks flag outside debug builds; debug builds keep its value.
 */
#include "framework/Core.h"

#include "engine/core/Application.h"

void Core::Init() {
    if (!engine::Application::isDebugBuild()) isDevHacksEnabled = false;
}
