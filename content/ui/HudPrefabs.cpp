#include "content/ui/HudPrefabs.h"
#include "content/ui/LayoutBlocks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Tally/TallyCounter.h"
#include "ui/CurrencyCounter.h"
#include "ui/Header.h"
#include "ui/LevelProgressBar.h"

namespace Vantorra::Content {

namespace {

using LayoutBlocks::MakeRect;

// Header strip: full width, HeaderHeight tall, pinned to the top; on tall narrow phones it drops below
// the notch.
constexpr float kNarrowScreenOffset = -90.0f;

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
    // The design progress across all shoes: a dark track (readable on the pale store and the dark
    // screens alike), its fill and a "made / total" caption.
    engine::RectTransform* bar =
        MakeRect("LevelProgressBar", root, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {520, 60});
    auto* track = bar->gameObject()->AddComponent<engine::Image>();
    track->SetColor(engine::Color(0.06f, 0.07f, 0.12f, 0.6f));
    auto* fill = MakeRect("Fill", bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                     ->gameObject()
                     ->AddComponent<engine::Image>();
    fill->SetColor(engine::Color(1.0f, 0.72f, 0.2f, 1.0f));
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    fill->SetRaycastTarget(false);
    auto* caption = MakeRect("Label", bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                        ->gameObject()
                        ->AddComponent<engine::Text>();
    caption->SetFontSize(36);
    caption->SetAlignment(engine::TextAnchor::MiddleCenter);
    caption->SetRaycastTarget(false);
    auto* progress = bar->gameObject()->AddComponent<UI::LevelProgressBar>();
    progress->levelProgressImage = fill;
    progress->levelLabel = caption;
    BuildCurrencyCounter(root);
    auto* header = root->gameObject()->AddComponent<UI::Header>();
    header->rectTransform = root;
    header->canvasGroup = group;
    header->levelProgressBar = progress;
    header->yOffset = kNarrowScreenOffset;
    return root->gameObject();
}

} // namespace

void HudPrefabs::Register() {
    engine::Prefabs::Register(HeaderPrefab, BuildHeader);
    engine::Prefabs::Register(CurrencyCounterPrefab, BuildCurrencyCounter);
}

} // namespace Vantorra::Content
