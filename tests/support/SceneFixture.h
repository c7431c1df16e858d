#pragma once
// A fresh engine per test, stepped with a fixed frame time.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override { engine = std::make_unique<::engine::Engine>(); }
    void TearDown() override { engine.reset(); }

    /// Steps `frames` frames of `dt` seconds each.
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine->Step(dt);
    }
    /// Steps until at least `seconds` of frame time passed.
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        Step(frames, dt);
    }

    std::unique_ptr<::engine::Engine> engine;
};

} // namespace testsupport
