/*
 * Builds the lacing stage's UI objects from code and makes them available as prefabs under fixed
 * names. Registration ties each name to a builder; BuildInto then instantiates just the screen,
 * leaves it inactive and stores it on the UI registry. The screen receives the marker's prefab
 * name instead of a marker, and the burst's name comes from the particle helper, so both prefabs
 * have to be registered before anything spawns them by name.
 */
#include "content/ui/LaceUpScreenLayout.h"
#include "content/ui/TutorialLayouts.h"
#include "ui/LacingTutorialController.h"
#include "content/ui/LayoutBlocks.h"

#include "game/play/EyeletIndicator.h"
#include "game/play/LaceUpParticleHelper.h"
#include "ui/LaceUpScreen.h"
#include "ui/UIManager.h"

#include "engine/animation/Animator.h"
#include "engine/assets/SpriteAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Vantorra::Content {

namespace {

const char* const IndicatorController = "EyeletIndicator";
const char* const IndicatorSprite = "sprites/icons/pip_filled";

engine::GameObject* BuildScreen(engine::Transform* parent) {
    auto* object = engine::GameObject::Create("LaceUpScreen", parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    LayoutBlocks::AddScreenAnimator(*object);
    auto* screen = object->AddComponent<LaceUpScreen>();
    // Only the name is stored, so no marker exists yet; a name that differs from the registered
    // one would fail only when the first marker is spawned.
    screen->lacingIndicatorPrefab = LaceUpScreenLayout::IndicatorPrefab;
    screen->lacingTutorial = TutorialLayouts::BuildLacingTutorial(rect);
    return object;
}

// Markers are placed from the screen's top-left corner (the conversion measures canvas positions
// from there), so they anchor to it.
engine::GameObject* BuildIndicator(engine::Transform* parent) {
    auto* object = engine::GameObject::Create("EyeletIndicator", parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // Both anchors sit on one point, so the size delta is the marker's full size, and the centred
    // pivot makes the anchored position its middle: (200, -300) centres it 200 units right of and
    // 300 below the parent's top-left corner.
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({LaceUpScreenLayout::IndicatorSize, LaceUpScreenLayout::IndicatorSize});
    rect->SetAnchoredPosition({0, 0});
    auto* image = object->AddComponent<engine::Image>();
    // A missing sprite is tolerated: the marker is still built, tinted and animated, just without
    // its picture.
    if (engine::SpriteAssets::Exists(IndicatorSprite))
        image->SetSprite(engine::SpriteAssets::Load(IndicatorSprite));
    image->SetColor(engine::Color(1.0f, 0.82f, 0.25f, 0.9f));
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(IndicatorController);
    auto* indicator = object->AddComponent<EyeletIndicator>();
    indicator->rectTransform = rect;
    indicator->animator = animator;
    return object;
}

// A short puff of sparks around the eyelet; sizes are world units at the shoe's scale.
engine::GameObject* BuildBurst(engine::Transform* parent) {
    auto* object = engine::GameObject::Create("LaceUpBurst", parent);
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    // The effect plays once and does not start by itself, so whoever spawns it has to play it.
    // Every spark is born at time zero and lives at most 0.6 seconds, which fits the duration.
    particles->main.duration = 0.6f;
    particles->main.looping = false;
    particles->main.playOnAwake = false;
    particles->main.startLifetime = engine::ParticleSystem::MinMaxFloat::Between(0.3f, 0.6f);
    // Speed times lifetime sets the reach: from 0.15 x 0.3 = 0.045 up to 0.4 x 0.6 = 0.24 units.
    particles->main.startSpeed = engine::ParticleSystem::MinMaxFloat::Between(0.15f, 0.4f);
    particles->main.startSize = engine::ParticleSystem::MinMaxFloat::Between(0.008f, 0.016f);
    particles->main.startColor = engine::ParticleSystem::MinMaxColor::Between(
        engine::Color(1.0f, 0.9f, 0.4f, 1), engine::Color(1, 1, 1, 1));
    particles->main.maxParticles = 64;
    // With no continuous rate, the sparks come solely from the burst of 18, well under the cap of
    // 64.
    particles->emission.rateOverTime = 0.0f;
    particles->emission.bursts = {engine::ParticleSystem::Burst{0.0f, 18, 1, 0.0f}};
    particles->shape.shapeType = engine::ParticleSystem::ShapeType::Sphere;
    particles->shape.radius = 0.004f;
    particles->sizeOverLifetime.enabled = true;
    // Each spark shrinks steadily to nothing over its life, so it does not pop out of view when it
    // expires.
    particles->sizeOverLifetime.size = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    return object;
}

} // namespace

// Returns a reference to the helper's own string, keeping the registered name and the helper's
// default identical.
const std::string& LaceUpScreenLayout::BurstPrefab() {
    return LaceUpParticleHelper::DefaultParticlePrefab;
}

void LaceUpScreenLayout::Register() {
    engine::Prefabs::Register(ScreenPrefab, BuildScreen);
    engine::Prefabs::Register(IndicatorPrefab, BuildIndicator);
    engine::Prefabs::Register(BurstPrefab(), BuildBurst);
}

LaceUpScreen* LaceUpScreenLayout::BuildInto(UI::UIManager& registry, engine::Transform* screenParent) {
    // One missing name is enough to register all three again, which also replaces a different
    // builder already set for the others.
    if (!engine::Prefabs::Has(ScreenPrefab) || !engine::Prefabs::Has(IndicatorPrefab) ||
        !engine::Prefabs::Has(BurstPrefab()))
        Register();
    engine::Transform* parent = screenParent;
    if (parent == nullptr)
        parent = registry.ScreenManager() != nullptr ? registry.ScreenManager()->transform() : registry.transform();
    engine::GameObject* object = engine::Prefabs::Instantiate(ScreenPrefab, parent);
    LaceUpScreen* screen = object != nullptr ? object->GetComponent<LaceUpScreen>() : nullptr;
    // Closed until the level loads it; opening activates it.
    if (object != nullptr) object->SetActive(false);
    // Assigned even when instantiation failed, so the registry then holds null; a second call
    // points it at the new screen without destroying the earlier one.
    registry.laceUpScreen = screen;
    return screen;
}

} // namespace Vantorra::Content
