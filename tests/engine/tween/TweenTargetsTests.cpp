/*
 * Checks that the tween shortcuts for UI and sprite components change the intended property of
 * their target. It also shows that tweens end by a kill on the target, by destruction of the
 * object or by running out.
 */
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class TweenTargetsTest : public testsupport::SceneFixture {};

TEST_F(TweenTargetsTest, FadesColoursAndAnchors) {
    GameObject* go = GameObject::Create("Panel");
    auto* rect = go->AddComponent<RectTransform>();
    auto* group = go->AddComponent<CanvasGroup>();
    auto* image = go->AddComponent<Image>();
    GameObject* spriteObject = GameObject::Create("Rays");
    auto* sprite = spriteObject->AddComponent<SpriteRenderer>();

    DOFade(group, 0.0f, 1.0f)->SetEase(Ease::Linear);
    DOColor(image, Color(1, 0, 0, 1), 1.0f)->SetEase(Ease::Linear);
    DOFade(sprite, 0.0f, 1.0f)->SetEase(Ease::Linear);
    DOAnchorPos(rect, Vector2(100, 0), 1.0f)->SetEase(Ease::Linear);
    Step(5, 0.1f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(image->color().g, 0.5f, 1e-3f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().x, 50.0f, 1e-2f);
    // This kill holds alpha at 0.5. The sprite's tween ends with its object and the other two
    // finish within the next second, which brings the active count to zero.
    EXPECT_EQ(DOTween::Kill(group), 1);
    Object::Destroy(spriteObject);
    Step(10, 0.1f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-3f);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

} // namespace
