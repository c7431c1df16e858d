/*
 * Builds the settings, consent, game complete and no-internet screens, and two consent prompts
 * that stand on canvases of their own. The screens are prefab builders: Register records them, and
 * BuildInto instantiates them under the screen parent and stores their components in the UI
 * registry. BuildConsentPrompts makes the privacy panel at once but leaves the tracking prompt to
 * a builder function that runs on demand. Texts are set through localization terms, and button
 * callbacks reach their component through a Ref they test first.
 */
#include "content/ui/SystemScreensLayout.h"

#include "content/ui/LayoutBlocks.h"
#include "content/ui/StoreLayoutKit.h"
#include "content/ui/InGameScreenLayout.h"
#include "services/publisher/PLGDPR.h"
#include "services/publisher/PLTrackingPrompt.h"
#include "ui/ConsentScreen.h"
#include "ui/DebugMenuScreen.h"
#include "ui/GameCompleteScreen.h"
#include "ui/NoInternetScreen.h"
#include "ui/SettingsButtonElement.h"
#include "ui/SettingsScreen.h"
#include "ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <functional>
#include <optional>

namespace Vantorra::Content {

namespace {

using Kit = StoreLayoutKit;

// kPrimary marks a screen's main action and also colours the ticks, kSecondary marks closing,
// going back, refusing and side links, and kToggle marks the buttons in the settings rows.
const engine::Color kDim(0, 0, 0, 0.65f);
const engine::Color kCard(0.13f, 0.14f, 0.2f, 1.0f);
const engine::Color kRow(0.19f, 0.2f, 0.28f, 1.0f);
const engine::Color kPrimary(0.2f, 0.75f, 0.35f, 1.0f);
const engine::Color kSecondary(0.35f, 0.35f, 0.4f, 1.0f);
const engine::Color kToggle(0.25f, 0.45f, 0.85f, 1.0f);
const engine::Color kMuted(0.7f, 0.72f, 0.8f, 1.0f);

// Returns the root, where the screen's component goes, and hands back the card, where its contents
// go, through `card`.
engine::RectTransform* PopupRoot(const std::string& name, engine::Transform* parent, engine::Vector2 cardSize,
                                 engine::RectTransform*& card) {
    engine::RectTransform* root = Kit::Stretch(name, parent);
    LayoutBlocks::AddScreenAnimator(*root->gameObject());
    root->gameObject()->AddComponent<engine::Image>()->SetColor(kDim);
    card = Kit::Panel("Card", root, {0.5f, 0.5f}, {0, 0}, cardSize, kCard)->gameObject()->GetComponent<engine::RectTransform>();
    return root;
}

// A label that follows its term, relabelled on a language switch.
engine::Text* Termed(engine::Text* text, const std::string& term) {
    auto* localize = text->gameObject()->AddComponent<engine::Localize>();
    // The setter outlives this call, so it holds a Ref and looks the label up each time instead of
    // keeping the bare pointer.
    engine::Ref<engine::Text> target(text);
    localize->SetTextSetter([target](const std::string& value) {
        if (engine::Text* label = target.Get()) label->SetText(value);
    });
    // The term comes after the setter, so that the text it brings already has somewhere to go.
    localize->SetTerm(term);
    LayoutBlocks::FitText(*text);
    return text;
}

// The caption is made empty because its text comes from the term. Termed uses the caption without
// a null check, which holds here because MakeButton always adds one.
engine::Button* TermedButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                             engine::Vector2 size, const std::string& term, engine::Color colour,
                             std::function<void()> onClick) {
    engine::Button* button = Kit::MakeButton(name, parent, {0.5f, 0.5f}, position, size, "", colour, std::move(onClick));
    Termed(Kit::Caption(button), term);
    return button;
}

// A white box that shows a tick while on; starts off, and tells `onChange` of every change.
engine::Toggle* TickBox(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                        std::function<void(bool)> onChange) {
    engine::Image* box = Kit::Panel(name, parent, {0.5f, 0.5f}, position, {100, 100}, engine::Color(1, 1, 1, 1));
    // The tick is 70 wide in a box of 100, which leaves a white rim of 15 on each side.
    engine::Image* tick = Kit::Panel("Tick", box->transform(), {0.5f, 0.5f}, {0, 0}, {70, 70}, kPrimary);
    tick->SetSprite(LayoutBlocks::Icon("tick"));
    tick->SetPreserveAspect(true);
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    toggle->SetGraphic(tick);
    // Set silently and before the listener is added, so building the box never reports a change.
    // `onChange` first runs when the value really changes.
    toggle->SetIsOnWithoutNotify(false);
    toggle->onValueChanged.AddListener(std::move(onChange));
    return toggle;
}

// One settings row: its name on the left, its button on the right.
engine::Button* SettingsRow(const std::string& name, engine::Transform* card, float y, const std::string& term,
                            engine::Color colour, std::function<void()> onClick) {
    // On a row 800 wide the name covers -380 to 0 and the button 30 to 370, so a long name shrinks
    // in its own half and does not run under the button.
    engine::Image* row = Kit::Panel(name + "Row", card, {0.5f, 0.5f}, {0, y}, {800, 150}, kRow);
    engine::Text* caption = Kit::Label("Name", row->transform(), {-190, 0}, {380, 110}, 48, "");
    Termed(caption, term);
    // The caption is left empty for the caller, which fills it with either a fixed term or an
    // on/off element.
    return Kit::MakeButton(name + "Button", row->transform(), {0.5f, 0.5f}, {200, 0}, {340, 110}, "", colour,
                           std::move(onClick));
}

// Turns a row's button into an on/off switch. The caption gets two keys instead of a fixed term
// because its text depends on the setting's state.
UI::SettingsButtonElement* MakeToggle(engine::Button* button) {
    auto* element = button->gameObject()->AddComponent<UI::SettingsButtonElement>();
    element->button = button;
    element->label = Kit::Caption(button);
    element->trueLocalizationKey = "SettingsScreen/On";
    element->falseLocalizationKey = "SettingsScreen/Off";
    return element;
}

// The component is added before the rows so that their callbacks can capture a Ref to it. Only the
// parts the screen has to change later are stored in its fields; the close button just calls it.
engine::GameObject* BuildSettings(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    engine::RectTransform* root = PopupRoot("SettingsScreen", parent, {900, 1300}, card);
    auto* screen = root->gameObject()->AddComponent<UI::SettingsScreen>();
    engine::Ref<UI::SettingsScreen> self = screen;
    Termed(Kit::Label("Title", card, {0, 540}, {820, 110}, 72, ""), "SettingsScreen/Title");

    // Rows are 170 apart and 150 tall, which leaves gaps of 20; a further row needs the same step.
    // The two switches pass no click handler, as MakeToggle gives the button itself to the
    // element.
    screen->sfxToggle = MakeToggle(SettingsRow("Sound", card, 330, "SettingsScreen/Sound", kToggle, nullptr));
    screen->vibrationToggle = MakeToggle(SettingsRow("Vibration", card, 160, "SettingsScreen/Haptics", kToggle, nullptr));
    engine::Button* language = SettingsRow("Language", card, -10, "SettingsScreen/Language", kToggle,
                                           [self] { if (self) self->OnPressLanguage(); });
    // The shown language is itself a term, so a language switch relabels it like any other text,
    // with no extra code.
    Termed(Kit::Caption(language), "SettingsScreen/CurrentLanguage");

    screen->returnToStoreButton = TermedButton("ReturnToStoreButton", card, {0, -230}, {640, 140},
                                               "SettingsScreen/BackToStore", kPrimary,
                                               [self] { if (self) self->OnPressGoToStore(); });
    TermedButton("CloseButton", card, {0, -400}, {480, 120}, "Common/Close", kSecondary,
                 [self] { if (self) self->CloseSelf(); });
    engine::Text* version = Kit::Label("Version", card, {0, -560}, {820, 60}, 36, "");
    version->SetColor(kMuted);
    screen->versionLabel = version;
    // This builder adds no CanvasGroup of its own but looks for one on the root, so the lookup
    // depends on the setup done in PopupRoot.
    screen->canvasGroup = root->gameObject()->GetComponent<engine::CanvasGroup>();
    return root->gameObject();
}

// The tick box starts off and stays silent while it is built, so OnToggleChanged is first called
// when the player touches it. The accept button is stored on the screen so that the screen can
// control it.
engine::GameObject* BuildConsent(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    engine::RectTransform* root = PopupRoot("ConsentScreen", parent, {900, 1200}, card);
    auto* screen = root->gameObject()->AddComponent<UI::ConsentScreen>();
    engine::Ref<UI::ConsentScreen> self = screen;
    Termed(Kit::Label("Title", card, {0, 480}, {820, 110}, 72, ""), "ConsentScreen/Title");
    Termed(Kit::Label("Body", card, {0, 250}, {780, 300}, 46, ""), "ConsentScreen/Body");
    TermedButton("PrivacyLinkButton", card, {0, 40}, {560, 110}, "ConsentScreen/PrivacyPolicy", kSecondary,
                 [self] { if (self) self->OnPressPrivacyLink(); });

    // The agreement toggle: a box with a tick, and its sentence beside it.
    TickBox("AgreeToggle", card, {-330, -150}, [self](bool on) { if (self) self->OnToggleChanged(on); });
    // Covers -240 to 380, which leaves 40 between the sentence and the box, whose right edge is at
    // -280.
    Termed(Kit::Label("AgreeText", card, {70, -150}, {620, 120}, 40, ""), "ConsentScreen/Agree");

    screen->acceptButton = TermedButton("AcceptButton", card, {0, -400}, {640, 150}, "ConsentScreen/Accept", kPrimary,
                                        [self] { if (self) self->OnPressAccept(); });
    return root->gameObject();
}

// No built object is stored on this component: its two buttons call it, and the rest is fixed art
// and text.
engine::GameObject* BuildGameComplete(engine::Transform* parent) {
    engine::RectTransform* card = nullptr;
    engine::RectTransform* root = PopupRoot("GameCompleteScreen", parent, {900, 1100}, card);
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

// Uses two layers, unlike the pop-ups above: the component sits on a holder that stays active, and
// everything visible is on a child panel. Hiding the panel therefore does not deactivate the
// component that has to show it again.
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
    // This is the panel's group, not one on the holder, so fading it touches just the visible
    // part.
    screen->canvasGroup = group;
    panel->gameObject()->SetActive(false);
    return holder->gameObject();
}

// ---- The publisher's consent prompts ----------------------------------------------------------

// A root with its own canvas above every screen and ad view, scaled like the screens.
engine::GameObject* PromptCanvas(const std::string& name) {
    // Created without a parent, so the prompt does not depend on the screen parent or on which
    // screens are built.
    engine::GameObject* root = engine::GameObject::Create(name);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->SetSortingOrder(SystemScreensLayout::ConsentSortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = engine::Vector2(InGameScreenLayout::ReferenceWidth, InGameScreenLayout::ReferenceHeight);
    // Halfway between matching the width and matching the height, so a screen of another shape is
    // scaled by a blend of both.
    scaler->matchWidthOrHeight = 0.5f;
    return root;
}

// A dimmed full-screen panel that takes every touch, with a card in the middle.
engine::RectTransform* PromptPanel(const std::string& name, engine::Transform* parent, engine::Vector2 cardSize,
                                   engine::Color dim) {
    // Returns the card, not the panel it creates. Callers that need to show or hide the whole
    // thing go up one step with card->parent(), so the card must stay a direct child. There is no
    // screen animator here, unlike in PopupRoot.
    engine::RectTransform* panel = Kit::Stretch(name, parent);
    panel->gameObject()->AddComponent<engine::Image>()->SetColor(dim);
    return Kit::Panel("Card", panel, {0.5f, 0.5f}, {0, 0}, cardSize, kCard)->gameObject()->GetComponent<engine::RectTransform>();
}

engine::Image* PromptIcon(engine::Transform* card, const std::string& icon, float y) {
    engine::Image* image = Kit::Panel("Icon", card, {0.5f, 0.5f}, {0, y}, {130, 130}, engine::Color(0.45f, 0.7f, 1.0f, 1));
    image->SetSprite(LayoutBlocks::Icon(icon));
    image->SetPreserveAspect(true);
    return image;
}

// A row with a tick box on the left and its sentence beside it; the box's toggle tells the panel.
void PrivacyToggleRow(engine::Transform* card, int index, float y, const std::string& term,
                      engine::Ref<Pellora::PLGDPR> panel) {
    // `index` only keeps the object names apart, as in "Row0" and "Toggle0". It is not passed on:
    // CheckToggle hears that a box went on or off, but not which one.
    engine::Image* row = Kit::Panel("Row" + std::to_string(index), card, {0.5f, 0.5f}, {0, y}, {860, 170}, kRow);
    TickBox("Toggle" + std::to_string(index), row->transform(), {-350, 0}, [panel](bool on) {
        if (Pellora::PLGDPR* p = panel.Get()) p->CheckToggle(on);
    });
    engine::Text* text = Termed(Kit::Label("Text", row->transform(), {60, 0}, {680, 150}, 36, ""), term);
    // Label centres its text by default; aligning it left makes sentences of different lengths
    // start at the same distance from their boxes.
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
}

// One version of the privacy panel: its card with the title, the text and the three toggles.
engine::RectTransform* PrivacyVersion(const std::string& name, engine::Transform* root, const std::string& prefix,
                                      engine::Ref<Pellora::PLGDPR> panel) {
    // `prefix` selects the title and body terms of this version, while the three rows below use
    // the same terms in both.
    engine::RectTransform* card = PromptPanel(name, root, {940, 1420}, engine::Color(0, 0, 0, 0.75f));
    PromptIcon(card, "lock", 590);
    Termed(Kit::Label("Title", card, {0, 460}, {860, 100}, 62, ""), prefix + "Title");
    Termed(Kit::Label("Body", card, {0, 300}, {840, 210}, 38, ""), prefix + "Body");
    // The rows step down by 185 and are 170 tall, so they lie 15 apart. The last one ends at -345,
    // which leaves the space below it for the shared play button, whose top edge is at -385.
    PrivacyToggleRow(card, 0, 110, "PrivacyPanel/Age", panel);
    PrivacyToggleRow(card, 1, -75, "PrivacyPanel/Ads", panel);
    PrivacyToggleRow(card, 2, -260, "PrivacyPanel/Analytics", panel);
    // Deactivates the whole panel, dim included, so neither version shows or takes touches until
    // it is switched on.
    card->parent()->gameObject()->SetActive(false);
    return card;
}

// Children are added in drawing order: the two versions, the play button they share, then the
// settings page. Moving the play button before the versions would put it behind their cards.
engine::GameObject* BuildPrivacyPanel() {
    engine::GameObject* root = PromptCanvas(SystemScreensLayout::PrivacyPanelName);
    auto* panel = root->AddComponent<Pellora::PLGDPR>();
    engine::Ref<Pellora::PLGDPR> self(panel);
    // Both versions get the same Ref, so all six tick boxes report to this one component.
    engine::RectTransform* v1 = PrivacyVersion(SystemScreensLayout::PrivacyV1Path, root->transform(), "PrivacyPanel/", self);
    engine::RectTransform* v2 = PrivacyVersion(SystemScreensLayout::PrivacyV2Path, root->transform(), "PrivacyPanelV2/", self);
    // Belongs to the second version's card, so it shows and hides with it. It covers -670 to -570,
    // below the play button, which ends at -535.
    TermedButton("PrivacySettingsButton", v2, {0, -620}, {480, 100}, "PrivacyPanelV2/Settings", kSecondary,
                 [self] { if (self) self->OnPressSettingsButtonV2(); });

    // Shared by both versions; it sits where both cards keep room for it.
    engine::Button* play = TermedButton(SystemScreensLayout::PrivacyPlayPath, root->transform(), {0, -460}, {640, 150},
                                        "PrivacyPanel/Play", kPrimary, nullptr);
    // Belongs to the root and not to a version, so it does not follow their visibility and has to
    // be switched on separately. No click is wired here; the button is handed over through
    // PlayButton.
    play->gameObject()->SetActive(false);

    // The second version's settings page, over its card and the accept button.
    engine::RectTransform* settingsCard = PromptPanel(SystemScreensLayout::PrivacySettingsPanelPath, root->transform(),
                                                      {940, 1420}, engine::Color(0, 0, 0, 0.0f));
    Termed(Kit::Label("Title", settingsCard, {0, 580}, {860, 100}, 62, ""), "PrivacyPanelV2/SettingsTitle");
    const char* purposes[] = {"Age", "Ads", "Analytics"};
    for (int i = 0; i < 3; ++i) {
        // Gives block centres at 380, 110 and -160. For the first, the heading is centred at 450
        // and the detail at 330, which ends at 250, clear of the next heading's top at 215.
        const float y = 380.0f - 270.0f * static_cast<float>(i);
        engine::Text* heading =
            Termed(Kit::Label(std::string("Heading") + purposes[i], settingsCard, {0, y + 70}, {840, 70}, 42, ""),
                   std::string("PrivacyPanelV2/") + purposes[i] + "Heading");
        heading->SetColor(engine::Color(0.45f, 0.7f, 1.0f, 1));
        Termed(Kit::Label(std::string("Detail") + purposes[i], settingsCard, {0, y - 50}, {840, 160}, 34, ""),
               std::string("PrivacyPanelV2/") + purposes[i] + "Detail");
    }
    engine::Button* back = TermedButton("BackButton", settingsCard, {0, -580}, {480, 120}, "PrivacyPanelV2/Back",
                                        kSecondary, [self] { if (self) self->OnPressBackButtonV2(); });
    settingsCard->parent()->gameObject()->SetActive(false);

    // The fields take the full-screen panels, one level above the cards, so switching one of them
    // also switches its dim.
    panel->GPDR = v1->parent()->gameObject();
    panel->GPDRV2 = v2->parent()->gameObject();
    panel->PlayButton = play;
    panel->settingsPanelV2 = settingsCard->parent()->gameObject();
    panel->backButtonV2 = back->gameObject();
    return root;
}

// Builds the view when the prompt asks for it. The prompt is not part of this tree, so the buttons
// hold a Ref to it, and the root is returned for the caller to keep.
engine::GameObject* BuildTrackingPrompt(Pellora::PLTrackingPrompt& prompt) {
    engine::Scene* scene = engine::Scene::Current();
    // The optional keeps the build scope open until the function returns, so it covers every
    // object made below; a scope declared inside the if would end at once. Without a current scene
    // it stays empty and building goes on.
    std::optional<engine::Scene::BuildScope> scope;
    if (scene != nullptr) scope.emplace(*scene);
    engine::GameObject* root = PromptCanvas(SystemScreensLayout::TrackingPromptName);
    engine::RectTransform* card = PromptPanel("Dim", root->transform(), {900, 980}, engine::Color(0, 0, 0, 0.7f));
    PromptIcon(card, "info", 340);
    Termed(Kit::Label("Title", card, {0, 205}, {820, 100}, 60, ""), "TrackingPrompt/Title");
    Termed(Kit::Label("Body", card, {0, 20}, {800, 250}, 38, ""), "TrackingPrompt/Body");
    engine::Ref<Pellora::PLTrackingPrompt> self(&prompt);
    TermedButton("AllowButton", card, {0, -215}, {640, 130}, "TrackingPrompt/Allow", kPrimary,
                 [self] { if (self) self->Answer(true); });
    TermedButton("DenyButton", card, {0, -370}, {640, 130}, "TrackingPrompt/Deny", kSecondary,
                 [self] { if (self) self->Answer(false); });
    return root;
}

// Looks for T on the instantiated root itself, so each builder must put its screen component
// there. A failed instantiation gives null, which ends up in the registry.
template <typename T> T* Build(const std::string& prefab, engine::Transform* parent) {
    engine::GameObject* object = engine::Prefabs::Instantiate(prefab, parent);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

} // namespace

// Declared outside the unnamed namespace on purpose: inside it, this would name a separate
// function private to this file.
engine::GameObject* BuildDebugMenu(engine::Transform* parent);

// The privacy panel joins the scene right away with both versions hidden, and its returned root is
// not needed here. The tracking prompt costs nothing until its builder is called.
void SystemScreensLayout::BuildConsentPrompts() {
    BuildPrivacyPanel();
    Pellora::PLTrackingPrompt::SetViewBuilder([](Pellora::PLTrackingPrompt& prompt) { return BuildTrackingPrompt(prompt); });
}

// Only records the builders; no object is made until a prefab is instantiated.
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
    // The order of these calls is the order of the screens under the parent, and later ones draw
    // on top. The no-internet screen comes last so that it covers the others, so add new screens
    // above it.
    registry.settingsScreen = Build<UI::SettingsScreen>(SettingsPrefab, screenParent);
    registry.consentScreen = Build<UI::ConsentScreen>(ConsentPrefab, screenParent);
    registry.gameCompleteScreen = Build<UI::GameCompleteScreen>(GameCompletePrefab, screenParent);
    // Without the debug menu its registry field is left as it was, not set to null.
    if (withDebugMenu) registry.debugMenuScreen = Build<UI::DebugMenuScreen>(DebugMenuPrefab, screenParent);
    registry.noInternetScreen = Build<UI::NoInternetScreen>(NoInternetPrefab, screenParent);
}

} // namespace Vantorra::Content
