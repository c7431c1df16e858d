#include "content/ui/SystemScreensLayout.h"

#include "content/ui/LayoutBlocks.h"
#include "content/ui/StoreLayoutKit.h"
#include "ui/ConsentScreen.h"
#include "ui/DebugMenuScreen.h"
#include "ui/GameCompleteScreen.h"
#include "ui/NoInternetScreen.h"
#include "ui/SettingsButtonElement.h"
#include "ui/SettingsScreen.h"
#include "ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <functional>

namespace Vantorra::Content {

namespace {

using Kit = StoreLayoutKit;

const engine::Color kCard(0.13f, 0.14f, 0.2f, 1.0f);
const engine::Color kRow(0.19f, 0.2f, 0.28f, 1.0f);
const engine::Color kPrimary(0.2f, 0.75f, 0.35f, 1.0f);
const engine::Color kSecondary(0.35f, 0.35f, 0.4f, 1.0f);
const engine::Color kToggle(0.25f, 0.45f, 0.85f, 1.0f);
const engine::Color kMuted(0.7f, 0.72f, 0.8f, 1.0f);


using LayoutBlocks::Termed;

engine::Button* TermedButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                             engine::Vector2 size, const std::string& term, engine::Color colour,
                             std::function<void()> onClick) {
    engine::Button* button = Kit::MakeButton(name, parent, {0.5f, 0.5f}, position, size, "", colour, std::move(onClick));
    Termed(Kit::Caption(button), term);
    return button;
}

// One settings row: its name on the left, its button on the right.
engine::Button* SettingsRow(const std::string& name, engine::Transform* card, float y, const std::string& term,
                            engine::Color colour, std::function<void()> onClick) {
    engine::Image* row = Kit::Panel(name + "Row", card, {0.5f, 0.5f}, {0, y}, {800, 150}, kRow);
    engine::Text* caption = Kit::Label("Name", row->transform(), {-190, 0}, {380, 110}, 48, "");
    Termed(caption, term);
    return Kit::MakeButton(name + "Button", row->transform(), {0.5f, 0.5f}, {200, 0}, {340, 110}, "", colour,
                           std::move(onClick));
}

UI::SettingsButtonElement* MakeToggle(engine::Button* button) {
    auto* element = button->gameObject()->AddComponent<UI::SettingsButtonElement>();
    element->button = button;
    element->label = Kit::Caption(button);
    element->trueLocalizationKey = "SettingsScreen/On";
    element->falseLocalizationKey = "SettingsScreen/Off";
    return element;
}

engine::GameObject* BuildSettings(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    engine::RectTransform* root = Kit::PopupRoot("SettingsScreen", parent, {900, 1300}, card);
    auto* screen = root->gameObject()->AddComponent<UI::SettingsScreen>();
    engine::Ref<UI::SettingsScreen> self = screen;
    Termed(Kit::Label("Title", card, {0, 540}, {820, 110}, 72, ""), "SettingsScreen/Title");

    screen->sfxToggle = MakeToggle(SettingsRow("Sound", card, 330, "SettingsScreen/Sound", kToggle, nullptr));
    screen->vibrationToggle = MakeToggle(SettingsRow("Vibration", card, 160, "SettingsScreen/Haptics", kToggle, nullptr));
    engine::Button* language = SettingsRow("Language", card, -10, "SettingsScreen/Language", kToggle,
                                           [self] { if (self) self->OnPressLanguage(); });
    Termed(Kit::Caption(language), "SettingsScreen/CurrentLanguage");

    screen->returnToStoreButton = TermedButton("ReturnToStoreButton", card, {0, -230}, {640, 140},
                                               "SettingsScreen/BackToStore", kPrimary,
                                               [self] { if (self) self->OnPressGoToStore(); });
    TermedButton("CloseButton", card, {0, -400}, {480, 120}, "Common/Close", kSecondary,
                 [self] { if (self) self->CloseSelf(); });
    engine::Text* version = Kit::Label("Version", card, {0, -560}, {820, 60}, 36, "");
    version->SetColor(kMuted);
    screen->versionLabel = version;
    screen->canvasGroup = root->gameObject()->GetComponent<engine::CanvasGroup>();
    return root->gameObject();
}

engine::GameObject* BuildConsent(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    engine::RectTransform* root = Kit::PopupRoot("ConsentScreen", parent, {900, 1200}, card);
    auto* screen = root->gameObject()->AddComponent<UI::ConsentScreen>();
    engine::Ref<UI::ConsentScreen> self = screen;
    Termed(Kit::Label("Title", card, {0, 480}, {820, 110}, 72, ""), "ConsentScreen/Title");
    Termed(Kit::Label("Body", card, {0, 250}, {780, 300}, 46, ""), "ConsentScreen/Body");
    TermedButton("PrivacyLinkButton", card, {0, 40}, {560, 110}, "ConsentScreen/PrivacyPolicy", kSecondary,
                 [self] { if (self) self->OnPressPrivacyLink(); });

    // The agreement toggle: a box with a tick, and its sentence beside it.
    engine::Image* box = Kit::Panel("AgreeToggle", card, {0.5f, 0.5f}, {-330, -150}, {100, 100}, engine::Color(1, 1, 1, 1));
    engine::Image* tick = Kit::Panel("Tick", box->transform(), {0.5f, 0.5f}, {0, 0}, {70, 70}, kPrimary);
    tick->SetSprite(LayoutBlocks::Icon("tick"));
    tick->SetPreserveAspect(true);
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    toggle->SetGraphic(tick);
    toggle->SetIsOnWithoutNotify(false);
    toggle->onValueChanged.AddListener([self](bool on) { if (self) self->OnToggleChanged(on); });
    Termed(Kit::Label("AgreeText", card, {70, -150}, {620, 120}, 40, ""), "ConsentScreen/Agree");

    screen->acceptButton = TermedButton("AcceptButton", card, {0, -400}, {640, 150}, "ConsentScreen/Accept", kPrimary,
                                        [self] { if (self) self->OnPressAccept(); });
    return root->gameObject();
}

engine::GameObject* BuildGameComplete(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    engine::RectTransform* root = Kit::PopupRoot("GameCompleteScreen", parent, {900, 1100}, card);
    auto* screen = root->gameObject()->AddComponent<UI::GameCompleteScreen>();
    engine::Ref<UI::GameCompleteScreen> self = screen;
    engine::Image* trophy = Kit::Panel("Trophy", card, {0.5f, 0.5f}, {0, 330}, {220, 220}, engine::Color(1, 0.8f, 0.25f, 1));
    trophy->SetSprite(LayoutBlocks::Icon("trophy"));
    trophy->SetPreserveAspect(true);
    Termed(Kit::Label("Title", card, {0, 140}, {820, 130}, 64, ""), "GameCompleteScreen/Title");
    Termed(Kit::Label("Body", card, {0, -30}, {780, 200}, 44, ""), "GameCompleteScreen/Body");
    TermedButton("FeedbackButton", card, {0, -250}, {640, 150}, "GameCompleteScreen/Feedback", kPrimary,
                 [self] { if (self) self->OnPressOpenEmail(); });
    TermedButton("CloseButton", card, {0, -430}, {480, 120}, "Common/Close", kSecondary,
                 [self] { if (self) self->OnPressClose(); });
    return root->gameObject();
}

engine::GameObject* BuildNoInternet(engine::Transform* parent) {
    engine::RectTransform* holder = Kit::Stretch("NoInternetScreen", parent);
    auto* screen = holder->gameObject()->AddComponent<UI::NoInternetScreen>();
    engine::Ref<UI::NoInternetScreen> self = screen;
    engine::RectTransform* panel = Kit::Stretch("NoInternetPanel", holder);
    // Opaque: the store must not be usable (or readable as usable) behind it.
    panel->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.06f, 0.07f, 0.1f, 0.94f));
    auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Image* card = Kit::Panel("Card", panel, {0.5f, 0.5f}, {0, 0}, {900, 900}, kCard);
    engine::Image* icon = Kit::Panel("Icon", card->transform(), {0.5f, 0.5f}, {0, 250}, {200, 200}, kMuted);
    icon->SetSprite(LayoutBlocks::Icon("no_internet"));
    icon->SetPreserveAspect(true);
    Termed(Kit::Label("Title", card->transform(), {0, 80}, {820, 110}, 64, ""), "NoInternetScreen/Title");
    Termed(Kit::Label("Body", card->transform(), {0, -70}, {780, 180}, 44, ""), "NoInternetScreen/Body");
    screen->continueButton = TermedButton("ContinueButton", card->transform(), {0, -290}, {600, 150},
                                          "NoInternetScreen/Continue", kPrimary,
                                          [self] { if (self) self->OnPressContinue(); });
    screen->panel = panel->gameObject();
    screen->canvasGroup = group;
    panel->gameObject()->SetActive(false);
    return holder->gameObject();
}


} // namespace

engine::GameObject* BuildDebugMenu(engine::Transform* parent);

void SystemScreensLayout::Register() {
    engine::Prefabs::Register(SettingsPrefab, BuildSettings);
    engine::Prefabs::Register(ConsentPrefab, BuildConsent);
    engine::Prefabs::Register(GameCompletePrefab, BuildGameComplete);
    engine::Prefabs::Register(NoInternetPrefab, BuildNoInternet);
    engine::Prefabs::Register(DebugMenuPrefab, BuildDebugMenu);
}

void SystemScreensLayout::BuildInto(UI::UIManager& registry, engine::Transform* screenParent, bool withDebugMenu) {
    if (!engine::Prefabs::Has(SettingsPrefab) || !engine::Prefabs::Has(NoInternetPrefab) ||
        !engine::Prefabs::Has(DebugMenuPrefab))
        Register();
    registry.settingsScreen = LayoutBlocks::InstantiateAs<UI::SettingsScreen>(SettingsPrefab, screenParent);
    registry.consentScreen = LayoutBlocks::InstantiateAs<UI::ConsentScreen>(ConsentPrefab, screenParent);
    registry.gameCompleteScreen = LayoutBlocks::InstantiateAs<UI::GameCompleteScreen>(GameCompletePrefab, screenParent);
    if (withDebugMenu) registry.debugMenuScreen = LayoutBlocks::InstantiateAs<UI::DebugMenuScreen>(DebugMenuPrefab, screenParent);
    registry.noInternetScreen = LayoutBlocks::InstantiateAs<UI::NoInternetScreen>(NoInternetPrefab, screenParent);
}

} // namespace Vantorra::Content
