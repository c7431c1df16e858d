/*
 * Runs the end of a level around one running price. Load clears the state and hides the footer;
 * ShowPriceAndChecklist then starts a coroutine that counts the price up, sums the earned bonuses
 * and at last shows the footer. A claimed video adds the bonus sum to priceTagValue, which
 * continue, sell and replay pass to the user data. BeginEnding lets one of those three act per
 * Load, while separate flags guard the share, the bonus and the payout. The ad, share and coin
 * callbacks hold an engine::Ref and check it before touching the screen.
 */
#include "ui/LevelCompleteScreen.h"

#include "ui/Header.h"
#include "services/sharing/ShareImage.h"
#include "services/sharing/SharingManager.h"
#include "ui/LevelCompleteChecklistItem.h"
#include "ui/RewardedVideoButton.h"

#include "game/play/LevelManager.h"
#include "game/play/ShoeBoxUI.h"
#include "game/play/SoundManager.h"
#include "game/state/AccessoriesLibrary.h"
#include "game/state/ContentManager.h"
#include "game/state/DesignData.h"
#include "game/state/GameManager.h"
#include "game/state/AnalyticsManager.h"
#include "services/publisher/PLEventFile.h"
#include "game/state/LevelConstants.h"
#include "game/state/LevelData.h"
#include "game/state/LevelLibrary.h"
#include "game/state/StoreManager.h"
#include "game/state/UserData.h"

#include "framework/Generated/SoundClipNames.h"
#include "framework/Save/SaveManager.h"
#include "framework/Tally/TallyParticleHelper.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace Vantorra::UI {

using SFX = Kestrion::Generated::SoundClipNames::SFX;

namespace {

// The short punch restarts at each count-up step; the longer one plays on the bonus text and,
// after a claimed video, on the price tag.
constexpr float CostPunchSeconds = 0.08f;
constexpr float GrowPunchSeconds = 0.3f;
constexpr float SaleDelaySeconds = 0.5f;
// Caps only the coins drawn for a sale; the amount paid is still the full price.
constexpr int MaxSaleParticles = 100;

void LogSkipped(const std::string& what) {
    // The set lives as long as the process, so each distinct text is warned about once, however
    // many screens reach it.
    static std::set<std::string> named;
    if (!named.insert(what).second) return;
    engine::Log::Warning("LevelCompleteScreen :: skipped " + what + " (not part of this build)");
}

void PlaySound(std::string_view name) {
    if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySound(std::string(name));
}

// Gives null without a game manager; callers here check the result before using it.
Game::UserData* Player() {
    Game::GameManager* game = Game::GameManager::Instance();
    return game ? game->UserData() : nullptr;
}

// Without a library the id comes from default-constructed constants, the same kind of fallback
// that LevelConstants() uses for the level rules.
std::string DefaultShoeBoxId() {
    auto* content = Data::ContentManager::Instance();
    Data::AccessoriesLibrary* accessories = content ? content->AccessoriesLibrary() : nullptr;
    return accessories ? accessories->GetConstants().defaultUnlockedShoeBoxId : Data::AccessoriesConstants{}.defaultUnlockedShoeBoxId;
}

} // namespace

// ---- rules -----------------------------------------------------------------------------------------

std::string LevelCompleteScreen::FormatPrice(float value) { return engine::Format("${0:n2}", value); }

float LevelCompleteScreen::CountUpStep(float frameTime, float price) {
    // The negated comparison also catches a NaN price, which a plain "price <= 0" would let
    // through to the division.
    if (!(price > 0.0f)) return 0.0f;
    // PriceTag_Count_Time / price is the time one dollar may take, so the quotient is the dollars
    // due this frame: at 0.016 s a price of 100 gives 0.016 / 0.005 = 3.2, a step of 3. A price of
    // 20 gives 0.64, raised to 1; without that floor a step could round to 0 and the count-up
    // would stall.
    const float step = std::max(frameTime / (PriceTag_Count_Time / price), 1.0f);
    // The default rounding mode rounds halves to even.
    return std::nearbyint(step);
}

float LevelCompleteScreen::BonusIncrement(float price, int awardedIndex, int lineCount) {
    // A box printed without a checklist has nothing to share the price out over.
    if (lineCount <= 0) return 0.0f;
    // The index starts at 1, so later bonuses weigh more: with a price of 60 and 6 lines, four
    // awards add 10, 20, 30 and 40, and their sum of 100 exceeds the price itself.
    return price * static_cast<float>(awardedIndex) / static_cast<float>(lineCount);
}

std::vector<Data::RatingBonusType> LevelCompleteScreen::EarnedBonuses(const BonusInputs& in) {
    std::vector<Data::RatingBonusType> earned;
    // A free-style design is judged by its painted share, and the comparison is strict: with a
    // threshold of 0.7, exactly 0.7 does not earn the bonus. Other designs need a rating of at
    // least 5.
    const bool perfectMatch = in.designType == Data::DesignType::FreeStyle
                                  ? in.percentagePainted > in.freestyleWholeShoePercentage
                                  : in.rating >= Perfect_Rating;
    if (perfectMatch) earned.push_back(Data::RatingBonusType::PerfectMatch);
    if (in.usedPremiumPaint) earned.push_back(Data::RatingBonusType::UsedPremiumPaint);
    if (in.selectedShoeBoxId != in.defaultShoeBoxId) earned.push_back(Data::RatingBonusType::UsedUnlockedShoeBox);
    if (in.boxedPerfectly) earned.push_back(Data::RatingBonusType::PerfectBoxing);
    return earned;
}

// Gathers the screen data and manager state in one place, so EarnedBonuses depends on its argument
// alone. A missing design or level manager leaves the BonusInputs default, such as Guided or not
// boxed perfectly.
LevelCompleteScreen::BonusInputs LevelCompleteScreen::CurrentBonusInputs() const {
    BonusInputs in;
    if (screenData.DesignData != nullptr) in.designType = screenData.DesignData->designType;
    in.rating = screenData.Rating;
    in.percentagePainted = screenData.PercentagePainted;
    in.freestyleWholeShoePercentage = LevelCompleteChecklistItem::LevelConstants().freestyleWholeShoePercentage;
    in.usedPremiumPaint = screenData.UsedPremiumPaint;
    if (Game::UserData* user = Player()) in.selectedShoeBoxId = user->SelectedShoeBoxId();
    in.defaultShoeBoxId = DefaultShoeBoxId();
    if (Game::LevelManager* level = Game::LevelManager::Instance()) in.boxedPerfectly = level->IsBoxedPerfectly();
    return in;
}

// ---- life ------------------------------------------------------------------------------------------

void LevelCompleteScreen::Init() {
    // Load calls this on each opening. Once isInitialized is set, the return keeps OnHiding from
    // collecting a second handler, which would report the level exit twice.
    if (isInitialized) return;
    auto require = [](bool present, const char* field) {
        if (!present) throw std::runtime_error(std::string("No ") + field + " assigned to LevelCompleteScreen object.");
    };
    // Checked before the base Init and the handler, so a missing reference throws with neither
    // done. The sell button and the particle helper are left out because their users handle null.
    require(bool(footerButtons), "footerButtons");
    require(bool(claimBonusButton), "claimBonusButton");
    require(bool(bonusText), "bonusText");
    require(bool(replayButton), "replayButton");
    require(bool(continueButton), "continueButton");
    require(bool(shareButton), "shareButton");
    require(bool(header), "header");
    UIScreen::Init();
    OnHiding.Add([this] { OnScreenClosed(); });
}

// Clearing isSharing along with the subscription makes a late OnItemShared call return early
// instead of unlocking the footer.
void LevelCompleteScreen::OnDisable() {
    isSharing = false;
    shareWait.Reset();
}

// Drops unset buttons, so the hide and show loops can use each pointer unchecked. Continue and
// sell are both listed, although Load activates just one of them.
std::vector<engine::Button*> LevelCompleteScreen::FooterButtonList() const {
    std::vector<engine::Button*> buttons;
    for (engine::Button* button :
         {replayButton.Get(), continueButton.Get(), sellToCustomerButton.Get(), shareButton.Get()})
        if (button != nullptr) buttons.push_back(button);
    return buttons;
}

void LevelCompleteScreen::HideFooterButtons() {
    for (engine::Button* button : FooterButtonList()) {
        // A grow tween still running would go on writing the scale and bring the button back, so
        // it is killed before the zero is set.
        engine::DOTween::Kill(button->transform());
        button->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
}

void LevelCompleteScreen::ShowFooterButtons() {
    for (engine::Button* button : FooterButtonList()) {
        engine::DOTween::Kill(button->transform());
        engine::DOScale(button->transform(), 1.0f, Scale_Speed);
    }
}

void LevelCompleteScreen::SetFooterInteractable(bool value) {
    if (engine::CanvasGroup* group = footerButtons.Get()) group->SetInteractable(value);
}

void LevelCompleteScreen::SetBonusButtonInteractivity(bool value) {
    if (RewardedVideoButton* button = claimBonusButton.Get()) button->SetInteractivity(value);
}

// Changes the text only, which lets the count-up show partial amounts while priceTagValue already
// holds the full price.
void LevelCompleteScreen::SetCostLabel(float value) {
    Game::ShoeBoxUI* box = screenData.ShoeBoxUI.Get();
    if (box == nullptr) return;
    if (engine::Text* label = box->CostLabel.Get()) label->SetText(FormatPrice(value));
}

void LevelCompleteScreen::Load(LevelCompleteScreenData data, bool openOnTop) {
    Init();
    // A tally left running from the previous level would keep adding to the counters reset below
    // and tick lines on the new box.
    if (tallyRoutine) StopCoroutine(tallyRoutine);
    tallyRoutine = {};
    // Stored before the labels are reset, because SetCostLabel finds the price tag through
    // screenData and not through the argument.
    screenData = data;
    bonusCollected = false;
    tallyFinished = false;
    isEnding = false;
    saleSettled = false;
    isSharing = false;

    const Data::DesignType designType =
        data.DesignData != nullptr ? data.DesignData->designType : Data::DesignType::Guided;
    if (Game::ShoeBoxUI* box = data.ShoeBoxUI.Get()) {
        for (LevelCompleteChecklistItem* line : box->LiveChecklistItems()) line->Load(designType);
        box->ShowPriceTag(true);
        box->ShowRating(data.Rating);
    }

    // Starts from -1 so that a missing manager, level or library does not leave the previous
    // level's index in this static, which the log line and the event below both read.
    levelOrder = -1;
    if (Game::GameManager* game = Game::GameManager::Instance(); game != nullptr && data.LevelData != nullptr)
        if (Data::LevelLibrary* library = game->LevelLibrary()) levelOrder = library->GetLevelIndex(data.LevelData->Id());
    engine::Log::Info("LevelCompleteScreen :: level completed event {level_number: " + std::to_string(levelOrder) + "}");
    Pellora::PLEventFile::Append("level_completed",
                                 {{"kind", "event"}, {"evt", "level_completed"}, {"level_number", levelOrder}});

    bonusCurrency = 0.0f;
    priceTagValue = 0.0f;
    checkedItems = 0;
    // Undoes a lock left by an earlier ending or bonus video. The buttons still cannot be seen
    // until the tally ends, since they are scaled to zero below.
    SetFooterInteractable(true);
    SetCostLabel(priceTagValue);
    if (engine::Text* text = bonusText.Get()) text->SetText(FormatPrice(bonusCurrency));
    HideFooterButtons();

    // Missing level data counts as a normal level: continue is shown and sell is hidden.
    const bool vip = data.LevelData != nullptr && data.LevelData->LevelType() == Data::LevelType::VIP;
    if (engine::Button* button = continueButton.Get()) button->gameObject()->SetActive(!vip);
    if (engine::Button* button = sellToCustomerButton.Get()) button->gameObject()->SetActive(vip);

    if (Header* top = header.Get()) {
        top->ToggleHeader(false);
        top->HideLevelProgressBar();
    }
    // The bonus sum is only known once the tally has run; offering it earlier would pay a partial sum.
    SetBonusButtonInteractivity(false);

    // Moves from data, so whatever reads the argument has to come before this call; screenData
    // keeps its own copy.
    UIScreen::Load(std::move(data), openOnTop);
}

// ---- tally -----------------------------------------------------------------------------------------

void LevelCompleteScreen::ShowPriceAndChecklist() {
    // Replaces a running tally but does not reset bonusCurrency or checkedItems. Only Load does
    // that, so each new tally needs a Load first.
    if (tallyRoutine) StopCoroutine(tallyRoutine);
    tallyRoutine = StartCoroutine(CR_ShowPriceAndChecklist());
}

engine::Routine LevelCompleteScreen::CR_ShowPriceAndChecklist() {
    engine::Animator* screenAnimator = animator.Get();
    // The trigger and the wait go together: waiting for the state without having fired the trigger
    // could hold the tally up for good.
    if (screenAnimator != nullptr && screenAnimator->HasParameter(Trig_ShowPrice)) {
        screenAnimator->SetTrigger(Trig_ShowPrice);
        // The animator is fetched anew at each check because it may be destroyed meanwhile; a null
        // one ends the wait and the tally goes on.
        co_yield engine::Wait::Until([this] {
            engine::Animator* a = animator.Get();
            return a == nullptr || a->GetCurrentAnimatorStateInfo(0).IsName(Price_Showing_State);
        });
    }
    PlaySound(SFX::Price_Tag_Increase);
    co_yield CR_CountUpPrice();
    // The list is built once, after the count-up has set priceTagValue, of which each award takes
    // a share. Awards run one after another because the share depends on checkedItems.
    for (Data::RatingBonusType bonus : EarnedBonuses(CurrentBonusInputs())) co_yield CR_AwardBonus(bonus);
    co_yield engine::Wait::Seconds(Footer_Buttons_Show_Time);
    ShowFooterButtons();
    tallyFinished = true;
    // If a share is still running, the button stays off here and OnItemShared turns it on later,
    // since tallyFinished is already set.
    if (!bonusCollected && !isEnding && !isSharing) SetBonusButtonInteractivity(true);
}

engine::Routine LevelCompleteScreen::CR_CountUpPrice() {
    // The full price goes into the field at once and only the local value climbs. Without level
    // data the price is 0, the loop is skipped and the division by price is not reached.
    priceTagValue = screenData.LevelData != nullptr
                        ? static_cast<float>(screenData.LevelData->GetRatingValue(screenData.Rating))
                        : 0.0f;
    const float price = priceTagValue;
    float current = 0.0f;
    while (current < price) {
        current += CountUpStep(engine::Time::deltaTime(), price);
        SetCostLabel(current);
        if (Game::ShoeBoxUI* box = screenData.ShoeBoxUI.Get()) {
            if (engine::Transform* container = box->CostLabelContainer.Get()) {
                // A new step can come before the last punch ends. Killing it and restoring scale 1
                // keeps each punch from starting at a swollen size.
                engine::DOTween::Kill(container);
                container->SetLocalScale({1.0f, 1.0f, 1.0f});
                engine::DOPunchScale(container, {0.1f, 0.1f, 0.1f}, CostPunchSeconds, 10, 1.0f);
            }
        }
        // For a price of 100 this is 0.005 s, shorter than a frame at 60 per second; CountUpStep
        // makes up for it by taking larger steps on longer frames.
        co_yield engine::Wait::Seconds(PriceTag_Count_Time / price);
    }
    // The last step may overshoot; the tag ends on the exact price.
    SetCostLabel(priceTagValue);
}

engine::Routine LevelCompleteScreen::CR_AwardBonus(Data::RatingBonusType bonusType) {
    // Raised before the increment is computed, so the first award has index 1; an index of 0 would
    // add nothing.
    checkedItems += 1;
    Game::ShoeBoxUI* box = screenData.ShoeBoxUI.Get();
    const std::vector<LevelCompleteChecklistItem*> lines =
        box ? box->LiveChecklistItems() : std::vector<LevelCompleteChecklistItem*>{};
    // Added before the line is looked up, so a bonus without a matching line still counts and only
    // logs an error. Without a box the list is empty and the increment is 0.
    bonusCurrency += BonusIncrement(priceTagValue, checkedItems, static_cast<int>(lines.size()));
    auto line = std::find_if(lines.begin(), lines.end(),
                             [bonusType](LevelCompleteChecklistItem* l) { return l->BonusType() == bonusType; });
    if (line != lines.end()) {
        (*line)->SetChecked(true);
    } else {
        engine::Log::Error(engine::Format("Missing checklist item of type {0}", Data::EnumName(bonusType)));
    }
    if (engine::Text* text = bonusText.Get()) {
        text->SetText(FormatPrice(bonusCurrency));
        engine::DOPunchScale(text->transform(), bonusTextGrowSize, GrowPunchSeconds, 10, 1.0f);
    }
    PlaySound(SFX::Objective_Complete);
    co_yield engine::Wait::Seconds(Checklist_Wait_Time);
}

// ---- footer ----------------------------------------------------------------------------------------

void LevelCompleteScreen::OnPressBonus() {
    if (!tallyFinished || bonusCollected || isEnding) return;
    Game::GameManager* game = Game::GameManager::Instance();
    if (game == nullptr) {
        engine::Log::Error("LevelCompleteScreen :: no game manager to show the bonus video");
        return;
    }
    // Keeps footer presses out while the video can still change the price; the callback unlocks it
    // whether or not the reward was claimed.
    SetFooterInteractable(false);
    // The callback may come after the screen is gone, so it holds a Ref and gives up when that is
    // empty.
    engine::Ref<LevelCompleteScreen> self(this);
    game->ShowRewardedVideo(
        [self](bool rewardClaimed) {
            LevelCompleteScreen* screen = self.Get();
            if (screen == nullptr) return;
            // A price of 60 with a bonus sum of 100 becomes 160, and that is what a later ending
            // passes on. An unclaimed video leaves the price and the offer as they were.
            if (rewardClaimed && !screen->bonusCollected) {
                screen->SetBonusButtonInteractivity(false);
                screen->priceTagValue += screen->bonusCurrency;
                screen->SetCostLabel(screen->priceTagValue);
                if (Game::ShoeBoxUI* box = screen->screenData.ShoeBoxUI.Get())
                    if (engine::Text* label = box->CostLabel.Get())
                        engine::DOPunchScale(label->transform(), screen->bonusTextGrowSize, GrowPunchSeconds, 10, 1.0f);
                screen->bonusCollected = true;
            }
            screen->SetFooterInteractable(true);
        },
        Ads::RewardedAdTrigger::BonusReward);
}

void LevelCompleteScreen::MarkShelfEdited() {
    Game::StoreManager* store = Game::StoreManager::Instance();
    if (store != nullptr && screenData.LevelData != nullptr) store->AddToEditedLevels(screenData.LevelData->Id());
}

// Called first by continue, sell and replay. Only Load clears isEnding, so a second press, or a
// press on another ending button, returns before it can record or pay anything.
bool LevelCompleteScreen::BeginEnding() {
    if (isEnding) return false;
    isEnding = true;
    SetFooterInteractable(false);
    SetBonusButtonInteractivity(false);
    return true;
}

// Without a game manager the continuation runs before this returns; otherwise it is handed over to
// TryShowAd. A missing user counts as 0 completed designs.
void LevelCompleteScreen::AfterInterstitial(std::function<void()> continuation) {
    Game::GameManager* game = Game::GameManager::Instance();
    if (game == nullptr) {
        continuation();
        return;
    }
    Game::UserData* user = Player();
    game->TryShowAd(user ? user->GetCompletedDesignCount() : 0, std::move(continuation));
}

void LevelCompleteScreen::OnPressContinue() {
    if (!BeginEnding()) return;
    MarkShelfEdited();
    engine::Ref<LevelCompleteScreen> self(this);
    // The price is read when this runs, not when the button is pressed. The order matters: record
    // the price, save, close the screen, then go to the store.
    auto continuation = [self] {
        LevelCompleteScreen* screen = self.Get();
        if (screen == nullptr) return;
        Game::UserData* user = Player();
        const LevelCompleteScreenData& data = screen->screenData;
        if (user != nullptr && data.LevelData != nullptr && data.DesignData != nullptr) {
            user->SetDesignPrice(data.LevelData->Id(), data.DesignData->Id(), screen->priceTagValue);
            user->SetHoldSaleItem(std::nullopt);
        }
        // Saved only now: a save taken before the continuation would store the design without its price.
        if (SaveManager* save = SaveManager::Instance()) save->Save();
        screen->CloseSelf();
        if (Game::GameManager* game = Game::GameManager::Instance()) game->GoToStore();
    };
    AfterInterstitial(std::move(continuation));
}

void LevelCompleteScreen::OnPressSellToCustomer() {
    if (!BeginEnding()) return;
    if (Game::UserData* user = Player(); user != nullptr && screenData.LevelData && screenData.DesignData)
        user->SetDesignPrice(screenData.LevelData->Id(), screenData.DesignData->Id(), priceTagValue);

    // Cents are dropped and the count is capped: 12.75 gives 12 coins, 250.50 gives 100, and 0.60
    // gives none.
    const int coins = std::min(static_cast<int>(std::floor(priceTagValue)), MaxSaleParticles);
    Kestrion::UI::TallyParticleHelper* helper = particleHelper.Get();
    bool coinsFly = false;
    if (helper != nullptr && coins > 0) {
        helper->EmitParticles(coins);
        engine::ParticleSystem* system = helper->ParticleSystem();
        // The payout will wait for a coin callback, so coins count as flying only if the system
        // really holds particles after the emission.
        coinsFly = helper->Attractor() != nullptr && system != nullptr && system->particleCount() > 0;
    }
    MarkShelfEdited();
    StartCoroutine(CR_SellPayout(coinsFly));
    // Stores the design's price and the edited mark now. The currency is added after the
    // coroutine's delay, and PaySale saves again.
    if (SaveManager* save = SaveManager::Instance()) save->Save();
}

engine::Routine LevelCompleteScreen::CR_SellPayout(bool coinsFly) {
    co_yield engine::Wait::Seconds(SaleDelaySeconds);
    // Fetched after the delay because the helper may be gone by then; the sale is then paid
    // without coins.
    Kestrion::UI::TallyParticleHelper* helper = particleHelper.Get();
    if (!coinsFly || helper == nullptr) {
        // No coin to wait for (a price under one dollar, or no particle effect): pay at once.
        PaySale();
        co_return;
    }
    engine::Ref<LevelCompleteScreen> self(this);
    // Passed for both coin events, so it may run twice; saleSettled lets only the first run pay.
    auto pay = [self] {
        if (LevelCompleteScreen* screen = self.Get()) screen->PaySale();
    };
    // Paid at the first coin's arrival, or when the last coin is gone without arriving.
    helper->AttractParticles(pay, pay, false);
}

void LevelCompleteScreen::PaySale() {
    if (saleSettled) return;
    // Set before the currency is added, so a repeated call cannot pay again until the next Load.
    // The save follows the payment and comes before leaving for the store.
    saleSettled = true;
    if (Game::UserData* user = Player()) user->AddCurrency(priceTagValue);
    if (SaveManager* save = SaveManager::Instance()) save->Save();
    CloseSelf();
    if (Game::GameManager* game = Game::GameManager::Instance()) game->GoToStore();
}

void LevelCompleteScreen::OnPressReplay() {
    if (!BeginEnding()) return;
    MarkShelfEdited();
    engine::Ref<LevelCompleteScreen> self(this);
    // Follows the same order as continue: check the screen, record the price with any claimed
    // bonus, close, then leave, here by reloading the level.
    auto continuation = [self] {
        LevelCompleteScreen* screen = self.Get();
        if (screen == nullptr) return;
        const LevelCompleteScreenData& data = screen->screenData;
        if (Game::UserData* user = Player(); user != nullptr && data.LevelData && data.DesignData)
            user->SetDesignPrice(data.LevelData->Id(), data.DesignData->Id(), screen->priceTagValue);
        screen->CloseSelf();
        if (Game::GameManager* game = Game::GameManager::Instance()) game->ReloadLevel(false);
    };
    AfterInterstitial(std::move(continuation));
}

void LevelCompleteScreen::OnPressShare() {
    if (isEnding || isSharing) return;
    // Has to be set before the share starts, because OnItemShared ignores calls while it is false,
    // including the direct one below.
    isSharing = true;
    if (engine::Button* button = shareButton.Get()) button->SetInteractable(false);
    SetBonusButtonInteractivity(false);
    engine::Ref<LevelCompleteScreen> self = this;
    // Subscribed before ShareDesign is called, so a share that finishes during the call is not
    // missed.
    shareWait = engine::Subscription(Sharing::SharingManager::OnItemShared, [self] {
        if (LevelCompleteScreen* screen = self.Get()) screen->OnItemShared();
    });
    Game::UserData* user = Player();
    const std::string boxId = user ? user->SelectedShoeBoxId() : std::string{};
    const std::string designId = screenData.DesignData ? screenData.DesignData->Id() : std::string{};
    if (!ShareImage::ShareDesign(screenData.LevelData, designId, boxId)) {
        // No share card in this scene: the share ends at once.
        LogSkipped("ShareImage.SetDataAndShare");
        OnItemShared();
    }
}

void LevelCompleteScreen::OnItemShared() {
    shareWait.Reset();
    // Listening has already stopped; this drops a call with no share running, such as one after
    // OnDisable, before it unlocks buttons or reports to analytics.
    if (!isSharing) return;
    isSharing = false;
    if (engine::Button* button = shareButton.Get()) button->SetInteractable(true);
    SetFooterInteractable(true);
    // A claimed bonus is not offered a second time.
    SetBonusButtonInteractivity(tallyFinished && !bonusCollected && !isEnding);
    if (Analytics::AnalyticsManager* analytics = Analytics::AnalyticsManager::Instance())
        analytics->OnUserShare(screenData.LevelData, screenData.DesignData);
}

// Init hooks this to OnHiding, so the ending handlers do not call it themselves.
void LevelCompleteScreen::OnScreenClosed() {
    if (Game::LevelManager* level = Game::LevelManager::Instance()) level->OnLevelExited();
}

} // namespace Vantorra::UI
