/*
 * Draws the ad network's debug rows as a table, names left and values right, in a card that grows
 * with the row count. Install puts Build in the network's debugger slot, so calling that slot
 * opens the panel. Build creates the labels once and stores the value labels on the view, whose
 * per-frame update rewrites their text and closes the panel once the network is gone.
 */
#include "content/ui/MediationDebuggerLayout.h"

#include "content/ui/LayoutBlocks.h"
#include "content/ui/StoreLayoutKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/sdk/DesktopAdNetwork.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace Vantorra::Content {

namespace {
using Kit = StoreLayoutKit;

constexpr float RowHeight = 88.0f;
const engine::Color kBackdrop(0, 0, 0, 0.75f);
const engine::Color kCard(0.1f, 0.11f, 0.16f, 1);
const engine::Color kRowLight(0.15f, 0.16f, 0.22f, 1);
const engine::Color kName(0.75f, 0.78f, 0.88f, 1);
const engine::Color kValue(1, 1, 1, 1);
const engine::Color kClose(0.3f, 0.32f, 0.42f, 1);
} // namespace

void MediationDebuggerView::Update() {
    if (!network) {
        Close();
        return;
    }
    Refresh();
}

// Rows and labels pair by index and the loop stops at the shorter list: 12 rows against 10 labels
// leave the last 2 unshown, while surplus labels keep their old text. Row names are not touched.
void MediationDebuggerView::Refresh() {
    engine::DesktopAdNetwork* ad = network.Get();
    if (ad == nullptr) return;
    const auto rows = ad->DebuggerRows();
    for (std::size_t i = 0; i < rows.size() && i < values.size(); ++i)
        if (engine::Text* label = values[i].Get()) label->SetText(rows[i].value);
}

void MediationDebuggerView::Close() { engine::Object::Destroy(gameObject()); }

void MediationDebuggerLayout::Install() {
    engine::DesktopAdNetwork::debuggerPresenter = [](engine::DesktopAdNetwork& network) { Build(network); };
}

engine::GameObject* MediationDebuggerLayout::Build(engine::DesktopAdNetwork& network) {
    // One panel at a time: asking again brings the open one up to date.
    if (auto* open = engine::FindObjectOfType<MediationDebuggerView>()) {
        // The open panel is rebound, not rebuilt: names and row count stay as first built.
        open->network = &network;
        open->Refresh();
        return open->gameObject();
    }
    const auto rows = network.DebuggerRows();

    engine::GameObject* root = LayoutBlocks::OverlayRoot(ViewName, SortingOrder);

    // The backdrop swallows the touches meant for the game below.
    engine::RectTransform* backdrop = Kit::Stretch("Backdrop", root->transform());
    backdrop->gameObject()->AddComponent<engine::Image>()->SetColor(kBackdrop);
    const float cardHeight = 330.0f + RowHeight * static_cast<float>(rows.size());
    engine::Image* card = Kit::Panel("Card", backdrop, {0.5f, 0.5f}, {0, 0}, {960, cardHeight}, kCard);
    engine::Transform* body = card->transform();
    // Offsets count from the card's centre. With 10 rows the card is 1210 high and top is 605, so
    // the first row sits at 415, the last at -377 and the close button at -525.
    const float top = cardHeight * 0.5f;
    Kit::Label("Title", body, {0, top - 80}, {880, 90}, 54, "Mediation debugger")->SetColor(kValue);

    auto* view = root->AddComponent<MediationDebuggerView>();
    view->network = &network;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = top - 190.0f - RowHeight * static_cast<float>(i);
        if (i % 2 == 0) Kit::Panel("Row" + std::to_string(i), body, {0.5f, 0.5f}, {0, y}, {900, RowHeight}, kRowLight);
        engine::Text* name = Kit::Label("Name" + std::to_string(i), body, {-215, y}, {410, RowHeight}, 36, rows[i].name);
        name->SetAlignment(engine::TextAnchor::MiddleLeft);
        name->SetColor(kName);
        engine::Text* value = Kit::Label("Value" + std::to_string(i), body, {215, y}, {410, RowHeight}, 36, rows[i].value);
        value->SetAlignment(engine::TextAnchor::MiddleRight);
        value->SetColor(kValue);
        view->values.push_back(value);
    }
    // The click handler holds a checked reference, so a click after the panel is destroyed does
    // nothing.
    engine::Ref<MediationDebuggerView> self = view;
    Kit::MakeButton("CloseButton", body, {0.5f, 0.5f}, {0, -top + 80}, {420, 110}, "Close", kClose, [self] {
        if (MediationDebuggerView* v = self.Get()) v->Close();
    });
    return root;
}

} // namespace Vantorra::Content
