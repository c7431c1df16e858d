#include "ui/DesignCompleteScreen.h"
#include "ui/DebugMenuScreen.h"

#include "ui/Header.h"

#include "game/play/LevelManager.h"
#include "game/state/DesignData.h"

#include "framework/UI/ScreenManager.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace Vantorra::UI {

namespace {

bool HideReferenceImage() { return DebugMenuScreen::HideReferenceImage(); }
bool HideHeader() { return DebugMenuScreen::HideHeader(); }

} // namespace

void DesignCompleteScreen::Awake() {
    UIScreen::Awake();
    RegisterMessage("OnScanComplete", [this](const engine::MessageArg&) { OnScanComplete(); });
    RegisterMessage("OnClosingAnimationComplete", [this](const engine::MessageArg&) { OnClosingAnimationComplete(); });
}

void DesignCompleteScreen::Load(DesignCompleteScreenData data, bool openOnTop) {
    screenData = data;
    hasActed = false;
    hasClosed = false;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (engine::GameObject* star = stars[i].Get()) star->SetActive(static_cast<int>(i) < data.Stars);

    if (engine::GameObject* panel = referenceDesign.Get()) panel->SetActive(!HideReferenceImage());
    if (engine::Image* image = referenceImage.Get(); image != nullptr && data.DesignData != nullptr) {
        const std::string& path = data.DesignData->ReferenceImage();
        try {
            if (!path.empty()) image->SetSprite(engine::SpriteAssets::Load(path));
        } catch (const engine::AssetError& error) {
            engine::Log::Error(std::string("DesignCompleteScreen :: ") + error.what());
        }
    }
    if (Header* top = header.Get()) {
        top->ToggleHeader(HideHeader());
        top->HideLevelProgressBar();
    }

    UIScreen::Load(data, openOnTop);

    const bool freeStyle = data.DesignData != nullptr && data.DesignData->designType == Data::DesignType::FreeStyle;
    if (engine::Animator* screenAnimator = animator.Get()) {
        screenAnimator->SetTrigger(freeStyle ? Trig_NoScan : Trig_Scan);
    } else if (!freeStyle) {
        // Without the scan animation its end never comes, so the shoe spins at once.
        OnScanComplete();
    }
}

void DesignCompleteScreen::OnScanComplete() {
    if (Game::LevelManager* level = Game::LevelManager::Instance()) level->ScanComplete();
}

void DesignCompleteScreen::OnPressContinue() {
    // A second tap while the screen closes must not start boxing again or discard the committed pair.
    if (hasActed) return;
    hasActed = true;
    if (Game::LevelManager* level = Game::LevelManager::Instance()) level->StartBoxing();
    CloseSelf();
    Kestrion::UI::ScreenManager* screens = GetScreenManager();
    if (screens != nullptr && screens->Depth() <= 1 && IsActiveView()) {
        // The stack never pops its last view; without the in-game screen below, the screen steps
        // aside by itself so boxing can be seen and touched.
        gameObject()->SetActive(false);
    }
}

void DesignCompleteScreen::OnPressDiscard() {
    if (hasActed) return;
    hasActed = true;
    hasClosed = false;
    CloseSelf();
    Game::LevelManager* level = Game::LevelManager::Instance();
    if (level == nullptr) {
        engine::Log::Error("DesignCompleteScreen :: no level manager to discard the design with");
        return;
    }
    level->DespawnShoe(false);
    // The closing animation's event ends the wait; a view that could not close (the last one on the
    // stack) or has no closing animation is taken as closed, so the discard never hangs.
    if (State() != Kestrion::UI::AnimState::Closing) hasClosed = true;
    // The screen deactivates itself once closed, which would end a routine of its own.
    level->StartCoroutine(CR_Discard(engine::Ref<DesignCompleteScreen>(this)));
}

engine::Routine DesignCompleteScreen::CR_Discard(engine::Ref<DesignCompleteScreen> self) {
    auto closed = engine::Wait::Until(
        [self] { return !self || self->hasClosed || self->State() == Kestrion::UI::AnimState::Closed; });
    co_yield closed;
    if (Game::LevelManager* level = Game::LevelManager::Instance()) level->DiscardShoe();
}

void DesignCompleteScreen::OnClosingAnimationComplete() { hasClosed = true; }

} // namespace Vantorra::UI
