/*
 * Lays out the screen header and the balance counter as object trees and publishes both builders
 * under prefab names. The header builder calls the counter builder directly, not through the
 * registry, so replacing the registered counter does not change the one inside headers. Each
 * builder wires its components to the objects it has just made and returns the root object.
 */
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
    // Stretched over the background with a width of -40, so the text has 420 - 40 = 380 units, 20
    // clear at each side.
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
    // Stretched anchors make a width of 0 mean the full parent width. The pivot on the top edge
    // lets a negative y lower the whole strip.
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
    // Only stored here; the strip is built at y 0, and the header component holds the offset for
    // narrow screens.
    header->yOffset = kNarrowScreenOffset;
    return root->gameObject();
}

} // namespace

void HudPrefabs::Register() {
    engine::Prefabs::Register(HeaderPrefab, BuildHeader);
    engine::Prefabs::Register(CurrencyCounterPrefab, BuildCurrencyCounter);
}

} // namespace Vantorra::Content
