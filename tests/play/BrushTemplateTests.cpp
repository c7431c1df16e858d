/*
 * Instantiates brush prefabs by name and checks what the painting code relies on: a small model
 * with its tip near the origin, a tip and particles that take the paint colour, and effects that
 * stay off until asked for. SetUp registers the prefabs, builds the one named by the test
 * parameter and leaves its root and BrushVisual for the test body. The instantiation at the end
 * runs each test once per entry of PrefabNames, so a prefab added to that list is covered without
 * further code.
 */
#include "content/brushes/BrushPrefabs.h"
#include "game/play/BrushVisual.h"
#include "tests/support/SceneFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <string>

using Vantorra::Content::BrushPrefabs;
using Vantorra::Game::BrushVisual;

namespace {

class BrushTemplateTest : public testsupport::SceneFixture,
                          public ::testing::WithParamInterface<std::string_view> {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Registration has to come first, because the next line finds the prefab by its name
        // alone. A failed assertion in SetUp makes gtest skip the test body, so the tests use root
        // and visual without checking them again.
        BrushPrefabs::Register();
        root = engine::Prefabs::Instantiate(std::string(GetParam()));
        ASSERT_NE(root, nullptr);
        visual = root->GetComponent<BrushVisual>();
        ASSERT_NE(visual, nullptr);
    }

    /// The world-space box around every mesh of the model.
    engine::Bounds ModelBounds() const {
        engine::Bounds total;
        // The first vertex seeds a zero-size box and later ones grow it, so only points of the
        // model count: vertices at z -0.05 and -0.02 give a max z of -0.02. With no vertices at
        // all the default box is returned.
        bool first = true;
        for (engine::MeshFilter* filter : root->GetComponentsInChildren<engine::MeshFilter>(true)) {
            for (const engine::Vector3& v : filter->sharedMesh()->vertices()) {
                const engine::Vector3 p = filter->transform()->TransformPoint(v);
                if (first)
                    total = engine::Bounds(p, engine::Vector3::zero());
                else
                    total.Encapsulate(p);
                first = false;
            }
        }
        return total;
    }

    engine::LogCapture log;
    engine::GameObject* root = nullptr;
    BrushVisual* visual = nullptr;
};

} // namespace

TEST_P(BrushTemplateTest, IsASmallModelWithAColourableTipAtTheOrigin) {
    engine::MeshRenderer* tip = visual->paintColourRenderer.Get();
    ASSERT_NE(tip, nullptr);
    ASSERT_LT(visual->paintColourMaterialIndex, static_cast<int>(tip->sharedMaterials().size()));
    auto* tipFilter = tip->gameObject()->GetComponent<engine::MeshFilter>();
    ASSERT_NE(tipFilter, nullptr);
    EXPECT_GT(tipFilter->sharedMesh()->triangles().size(), 0u);
    for (engine::MeshFilter* filter : root->GetComponentsInChildren<engine::MeshFilter>(true))
        EXPECT_GT(filter->sharedMesh()->triangles().size(), 0u) << filter->gameObject()->GetName();
    EXPECT_GE(root->GetComponentsInChildren<engine::MeshFilter>(true).size(), 3u)
        << "handle, body and tip parts";

    // Hand-sized next to a shoe about 0.3 long, and the painting end sits where the brush paints.
    const engine::Bounds model = ModelBounds();
    const float longest = std::max({model.size().x, model.size().y, model.size().z});
    EXPECT_GT(longest, 0.04f);
    EXPECT_LT(longest, 0.2f);
    const engine::Bounds tipBounds = tip->bounds();
    // The squared distance is compared, so the 0.06 limit is squared as well. The distance is zero
    // when the origin lies inside the tip's box.
    EXPECT_LT(tipBounds.SqrDistance(engine::Vector3::zero()), 0.06f * 0.06f);
    // Nothing of the model reaches more than a bristle's bend past the tip point into the shoe (+z,
    // away from the camera); the level keeps the tip a few millimetres in front of the surface.
    EXPECT_LT(model.max().z, 0.003f);
}

TEST_P(BrushTemplateTest, PaintColourReachesTheTipAndEveryParticleSystem) {
    const engine::Color paint(0.9f, 0.2f, 0.3f, 1.0f);
    visual->ChangePaintColour(paint);
    ASSERT_TRUE(visual->PaintColourMaterial());
    EXPECT_EQ(visual->PaintColourMaterial()->color(), paint);
    EXPECT_EQ(visual->PaintColourMaterial()->GetColor("_EmissionColor"), paint);
    // Reading the colour back through the renderer shows that the tinted material is the one the
    // tip is drawn with, not a detached copy.
    EXPECT_EQ(visual->paintColourRenderer->materials()[0]->color(), paint);
    ASSERT_GE(visual->AllPaintParticles().size(), 2u);
    for (const auto& system : visual->AllPaintParticles())
        EXPECT_EQ(system->main.startColor.Evaluate(0.5f), paint);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "BrushVisual"));
}

TEST_P(BrushTemplateTest, EffectsAreSilentUntilSwitchedOnAndThenEmit) {
    Step(10, 0.02f);
    for (const auto& system : visual->AllPaintParticles())
        EXPECT_EQ(system->particleCount(), 0);

    visual->SetPaintFXEmission(true);
    Step(10, 0.02f);
    // The counts are summed because one system may still have nothing alive after 0.2 seconds; a
    // single particle in any of them is enough.
    int alive = 0;
    for (const auto& system : visual->AllPaintParticles())
        alive += system->particleCount();
    EXPECT_GT(alive, 0);

    // Particles already alive may outlast the switch, so the emission flag is checked here and not
    // the particle count.
    visual->SetPaintFXEmission(false);
    for (const auto& system : visual->AllPaintParticles())
        EXPECT_FALSE(system->emission.enabled);
}

INSTANTIATE_TEST_SUITE_P(Templates, BrushTemplateTest, ::testing::ValuesIn(BrushPrefabs::PrefabNames),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                             // The test suffix is the part after the last underscore, so
                             // "A_B_Round" gives "Round". Without an underscore, npos + 1 wraps to
                             // 0 and the whole name is kept. The suffixes must differ between
                             // prefabs, since gtest rejects duplicate test names.
                             const std::string_view name = info.param;
                             return std::string(name.substr(name.rfind('_') + 1));
                         });
