#include "content/ui/HudPrefabs.h"
#include "content/ui/LayoutBlocks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/Tally/ParticleAttractor.h"
#include "framework/Tally/TallyCounter.h"
#include "framework/Tally/TallyParticleHelper.h"
#include "ui/CurrencyCounter.h"
#include "ui/Header.h"

namespace Vantorra::Content {

namespace {

using LayoutBlocks::MakeRect;

// Header strip: full width, HeaderHeight tall, pinned to the top; on tall narrow phones it drops below
// the notch.
constexpr float kNarrowScreenOffset = HudPrefabs::NarrowScreenHeaderY;

engine::GameObject* BuildCurrencyCounter(engine::Transform* parent) {
    engine::RectTransform* root =
        MakeRect("CurrencyCounter", parent, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, 0}, {420, 110});
    auto* background = root->gameObject()->AddComponent<engine::Image>();
    // Dark enough for the white balance on the pale store wall and sky.
    background->SetColor(engine::Color(0.06f, 0.07f, 0.12f, 0.6f));
    engine::RectTransform* labelRect =
        MakeRect("Label", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, 0});
    auto* label = labelRect->gameObject()->AddComponent<engine::Text>();
    label->SetFontSize(56);
    label->SetAlignment(engine::TextAnchor::MiddleRight);
    label->SetText("$0.00");
    auto* tally = root->gameObject()->AddComponent<Kestrion::UI::TallyCounter>();
    tally->SetTallyLabel(label);
    auto* counter = root->gameObject()->AddComponent<UI::CurrencyCounter>();
    counter->tallyCounter = tally;
    counter->tallyLabel = label;
    return root->gameObject();
}

engine::GameObject* BuildHeader(engine::Transform* parent) {
    engine::RectTransform* root =
        MakeRect("Header", parent, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, LayoutBlocks::HeaderHeight});
    auto* group = root->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::RectTransform* bar =
        MakeRect("LevelProgressBar", root, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {520, 60});
    auto* barImage = bar->gameObject()->AddComponent<engine::Image>();
    barImage->SetColor(engine::Color(1, 1, 1, 0.25f));
    BuildCurrencyCounter(root);
    auto* header = root->gameObject()->AddComponent<UI::Header>();
    header->rectTransform = root;
    header->canvasGroup = group;
    header->levelProgressBar = barImage;
    header->yOffset = kNarrowScreenOffset;
    return root->gameObject();
}

} // namespace

void HudPrefabs::Register() {
    engine::Prefabs::Register(HeaderPrefab, BuildHeader);
    engine::Prefabs::Register(CurrencyCounterPrefab, BuildCurrencyCounter);
}

Kestrion::UI::TallyParticleHelper* HudPrefabs::AddCoinFlight(engine::RectTransform* origin, UI::Header* header,
                                                             engine::Transform* fallback, engine::Color colour,
                                                             int maxCoins) {
    auto* particles = origin->gameObject()->AddComponent<engine::ParticleSystem>();
    particles->main.playOnAwake = false;
    particles->main.looping = false;
    particles->main.duration = 1.0f;
    particles->main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    particles->main.startLifetime = engine::ParticleSystem::MinMaxFloat(3.0f);
    particles->main.startSpeed = engine::ParticleSystem::MinMaxFloat::Between(60.0f, 180.0f);
    particles->main.startSize = engine::ParticleSystem::MinMaxFloat::Between(28.0f, 40.0f);
    particles->main.startColor = engine::ParticleSystem::MinMaxColor::Between(colour, engine::Color(1, 0.9f, 0.5f, 1));
    particles->main.maxParticles = maxCoins;
    particles->emission.rateOverTime = 0.0f;
    particles->shape.shapeType = engine::ParticleSystem::ShapeType::Sphere;
    particles->shape.radius = 60.0f;
    // The balance sits at the header's right end.
    engine::Transform* target = header != nullptr ? header->transform() : fallback;
    engine::RectTransform* attractorRect =
        MakeRect("CoinTarget", target, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-120, 0}, {10, 10});
    auto* attractor = attractorRect->gameObject()->AddComponent<Kestrion::UI::ParticleAttractor>();
    attractor->moveTime = 0.8f;
    attractor->randomRange = 0.2f;
    auto* helper = origin->gameObject()->AddComponent<Kestrion::UI::TallyParticleHelper>();
    helper->SetParticleSystem(particles);
    helper->SetAttractor(attractor);
    return helper;
}

UI::Header* HudPrefabs::AddHeader(engine::Transform* parent, LevelBar levelBar) {
    if (!engine::Prefabs::Has(HeaderPrefab) || !engine::Prefabs::Has(CurrencyCounterPrefab)) Register();
    engine::GameObject* object = engine::Prefabs::Instantiate(HeaderPrefab, parent);
    UI::Header* header = object != nullptr ? object->GetComponent<UI::Header>() : nullptr;
    if (header != nullptr && levelBar == LevelBar::Hide) header->HideLevelProgressBar();
    return header;
}

} // namespace Vantorra::Content
