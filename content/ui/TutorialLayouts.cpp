/*
 * Builds the overlay trees for four tutorials and returns each one's controller with its
 * references filled in. Each builder stretches a holder over the given screen, hangs the visible
 * parts on a child of it and puts the controller on the holder, so hiding the child leaves the
 * controller's own object active. The painting and custom shoe tutorials are modal popups that
 * start inactive and pass presses of their continue button to the controller. The boxing and
 * lacing tutorials are hand overlays that start at zero alpha and let touches through to the
 * screen below.
 */
#include "content/ui/TutorialLayouts.h"

#include "content/ui/LayoutBlocks.h"
#include "ui/BoxingTutorialController.h"
#include "ui/CustomShoeTutorialController.h"
#include "ui/LacingTutorialController.h"
#include "ui/PaintingTutorialController.h"
#include "ui/TutorialStepIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace Vantorra::Content::TutorialLayouts {

namespace {

using engine::Color;
using engine::Vector2;
using LayoutBlocks::Icon;
using LayoutBlocks::MakeRect;
using LayoutBlocks::Stretch;

const Color Dim(0.03f, 0.04f, 0.08f, 0.72f);
const Color CardColour(0.13f, 0.14f, 0.21f, 0.98f);
const Color CardEdge(1.0f, 0.82f, 0.25f, 1.0f);
const Color VideoBack(0.06f, 0.07f, 0.11f, 1.0f);
const Color BadgeColour(0.81f, 0.07f, 0.81f, 1.0f);
const Color ContinueColour(0.20f, 0.74f, 0.36f, 1.0f);
const Color StripColour(0.05f, 0.06f, 0.10f, 0.82f);
// The default tint, which leaves a sprite's own colours unchanged.
const Color White(1, 1, 1, 1);

// The hand icons' fingertip, as a pivot: the hand is placed by where it touches.
const Vector2 FingerTip(0.45f, 0.92f);
// With the pivot above, the touching point lies 76.5 pixels from the left edge of the hand and
// 13.6 below its top. Resizing the hand keeps the fingertip in place.
constexpr float HandSize = 170.0f;
// Reference pixels from the top to the boxing text strip: below the header, the reference panel and
// its label.
constexpr float TextStripTop = LayoutBlocks::HeaderHeight + 20.0f + 320.0f + 80.0f;

// Raycasts are off by default so that decoration never swallows a touch. Pass true only for a
// graphic that must block what lies behind it or receive a button's presses.
engine::Image* AddImage(engine::RectTransform* rect, const Color& colour, bool raycast = false) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Image* AddIcon(engine::RectTransform* rect, const std::string& icon, const Color& colour = White) {
    engine::Image* image = AddImage(rect, colour);
    image->SetSprite(Icon(icon));
    image->SetPreserveAspect(true);
    return image;
}

// The text starts empty unless the caller fills it. It takes no raycasts, so a touch on a label
// lands on the graphic behind it, which is what lets a press on the button's caption count.
engine::Text* AddText(engine::RectTransform* rect, int fontSize, const Color& colour = White,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto* text = rect->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(alignment);
    text->SetColor(colour);
    text->SetRaycastTarget(false);
    return text;
}

// The pointer is dereferenced, so it must not be null.
void Localized(engine::Text* text, const std::string& term) { LayoutBlocks::Localized(*text, term); }

// A card with a thin coloured edge, centred at `y` (reference pixels above the centre).
engine::RectTransform* Card(const std::string& name, engine::Transform* parent, Vector2 size, float y) {
    // Returns the inner body, not the edge, so children are laid out in a space 12 pixels smaller
    // each way: a card 620 high gives them 608. To move or resize the whole card, change the edge,
    // which is the body's parent.
    engine::RectTransform* edge = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, size);
    AddImage(edge, CardEdge, true);
    engine::RectTransform* body = Stretch("Body", edge, 6.0f);
    AddImage(body, CardColour);
    return body;
}

// Sits at the bottom centre of its parent, with `y` as the gap below it. No listener is attached
// here, because the callback needs a controller that the caller creates later.
engine::Button* ContinueButton(engine::Transform* parent, float y) {
    engine::RectTransform* rect =
        MakeRect("ContinueButton", parent, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, y}, {440, 128});
    engine::Image* background = AddImage(rect, ContinueColour, true);
    Localized(AddText(Stretch("Label", rect), 48), "Tutorial/Continue");
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    return button;
}

engine::RectTransform* Holder(const std::string& name, engine::Transform* parent) {
    return Stretch(name, parent);
}

// Anchored to the parent's top left corner with the fingertip as pivot, so its anchored position
// is where the finger touches, with y negative going down. The image comes back through the
// reference parameter.
engine::RectTransform* Hand(engine::Transform* parent, engine::Image*& image) {
    engine::RectTransform* hand = MakeRect("Hand", parent, {0, 1}, {0, 1}, FingerTip, {0, 0}, {HandSize, HandSize});
    image = AddIcon(hand, "hand_pointer");
    return hand;
}

} // namespace

// The ring copies the panel's anchors, so the panel's parent must cover the same area as `screen`;
// later moves of the panel are not followed. The offset turns the panel's pivot position into its
// centre: with pivot y 1, height 320 and position y -100, the centre is at -100 - 160 = -260. The
// extra 36 leaves 18 pixels on each side.
UI::PaintingTutorialController* BuildPaintingTutorial(engine::RectTransform* screen,
                                                      const engine::RectTransform& referencePanel) {
    engine::RectTransform* holder = Holder("PaintingTutorial", screen);
    engine::RectTransform* canvasRect = Stretch("TutorialCanvas", holder);
    auto* canvas = canvasRect->gameObject()->AddComponent<engine::CanvasGroup>();

    // The ring sits exactly over the reference panel and pulses from its centre.
    engine::RectTransform* ring =
        MakeRect("MatchImage", canvasRect, referencePanel.anchorMin(), referencePanel.anchorMax(), {0.5f, 0.5f},
                 referencePanel.anchoredPosition() +
                     Vector2((0.5f - referencePanel.pivot().x) * referencePanel.sizeDelta().x,
                             (0.5f - referencePanel.pivot().y) * referencePanel.sizeDelta().y),
                 referencePanel.sizeDelta() + Vector2(36, 36));
    auto* match = ring->gameObject()->AddComponent<engine::CanvasGroup>();
    match->SetInteractable(false);
    match->SetBlocksRaycasts(false);
    engine::Image* ringImage = AddIcon(ring, "hint_ring");
    // Undoes the setting made by AddIcon, so the ring stretches to the panel's proportions instead
    // of fitting inside them.
    ringImage->SetPreserveAspect(false);

    // The popup dims the level and takes every touch while it shows.
    engine::RectTransform* popupRect = Stretch("Popup", canvasRect);
    // A group of its own gives the popup an opacity separate from the ring's and from the whole
    // canvas's.
    auto* popup = popupRect->gameObject()->AddComponent<engine::CanvasGroup>();
    AddImage(popupRect, Dim, true);
    engine::RectTransform* card = Card("Card", popupRect, {CardWidth, CardHeight}, 40.0f);

    engine::RectTransform* badge = MakeRect("StepBadge", card, {0, 1}, {0, 1}, {0, 1}, {40, -36}, {110, 110});
    AddIcon(badge, "step_badge", BadgeColour);
    engine::Text* stepLabel = AddText(Stretch("Label", badge), 56);
    // Matches the first dot, which starts filled below.
    stepLabel->SetText("1");

    engine::RectTransform* dots = MakeRect("StepIndicators", card, {1, 1}, {1, 1}, {1, 1}, {-40, -66}, {150, 50});
    auto active = Icon("pip_filled");
    auto inactive = Icon("pip_empty");
    std::vector<engine::Ref<UI::TutorialStepIndicator>> indicators;
    // Steps count from 1 while the loop counts from 0. The dots cover 0 to 50 and 80 to 130 of the
    // 150 pixel row, so a third would need a wider row.
    for (int i = 0; i < 2; ++i) {
        engine::RectTransform* dot =
            MakeRect("Step" + std::to_string(i + 1), dots, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {i * 80.0f, 0}, {50, 50});
        engine::Image* image = AddImage(dot, White);
        image->SetSprite(i == 0 ? active : inactive);
        auto* indicator = dot->gameObject()->AddComponent<UI::TutorialStepIndicator>();
        indicator->indicatorImage = image;
        indicator->activeSprite = active;
        indicator->inactiveSprite = inactive;
        indicator->step = i + 1;
        indicators.emplace_back(indicator);
    }

    // The frame is 16 pixels larger than the video and the picture is inset by 8 on each side, so
    // the picture keeps exactly VideoWidth by VideoHeight.
    engine::RectTransform* videoFrame =
        MakeRect("VideoFrame", card, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -176}, {VideoWidth + 16, VideoHeight + 16});
    AddImage(videoFrame, VideoBack);
    engine::RectTransform* videoRect = Stretch("Video", videoFrame, 8.0f);
    auto* raw = videoRect->gameObject()->AddComponent<engine::RawImage>();
    raw->SetRaycastTarget(false);
    auto* player = videoRect->gameObject()->AddComponent<engine::VideoPlayer>();
    player->isLooping = true;
    raw->SetTexture(player->targetTexture());

    // Starts 196 pixels above the card's bottom, 28 clear of the continue button, which spans 40
    // to 168.
    engine::RectTransform* textRect =
        MakeRect("Text", card, {0, 0}, {1, 0}, {0.5f, 0}, {0, 196}, {-60, 180});
    engine::Text* text = AddText(textRect, 42);

    engine::Button* button = ContinueButton(card, 40.0f);

    auto* tutorial = holder->gameObject()->AddComponent<UI::PaintingTutorialController>();
    tutorial->tutorialCanvas = canvas;
    tutorial->popupCanvas = popup;
    tutorial->currentStepLabel = stepLabel;
    tutorial->tutorialText = text;
    tutorial->matchImage = match;
    tutorial->continueButton = button;
    tutorial->stepIndicators = indicators;
    tutorial->videoRenderer = raw;
    tutorial->videoPlayer = player;
    // Both clips are loaded while the screen is built, not when their step is reached.
    tutorial->firstStepVideo = engine::VideoClip::Load(FirstStepVideo);
    tutorial->secondStepVideo = engine::VideoClip::Load(SecondStepVideo);
    tutorial->fadeInDelay = 0.3f;
    // The listener holds a Ref and tests it on each press, so a press does nothing once the
    // controller is gone.
    engine::Ref<UI::PaintingTutorialController> self(tutorial);
    button->onClick.AddListener([self] {
        if (self) self->OnPressConfirm();
    });
    // Hidden until the level's painting starts.
    canvasRect->gameObject()->SetActive(false);
    return tutorial;
}

// The same popup without ring, video or steps. Measured down the 608 pixel body, the title ends at
// 160, the description spans 194 to 394 and the button starts at 430, so a taller text block soon
// meets its neighbours.
UI::CustomShoeTutorialController* BuildCustomShoeTutorial(engine::RectTransform* screen) {
    engine::RectTransform* holder = Holder("CustomShoeTutorial", screen);
    engine::RectTransform* canvasRect = Stretch("TutorialCanvas", holder);
    auto* canvas = canvasRect->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::RectTransform* popupRect = Stretch("Popup", canvasRect);
    auto* popup = popupRect->gameObject()->AddComponent<engine::CanvasGroup>();
    AddImage(popupRect, Dim, true);
    engine::RectTransform* card = Card("Card", popupRect, {CardWidth, 620}, 40.0f);
    engine::Text* title =
        AddText(MakeRect("Title", card, {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-80, 110}), 72);
    // Lets the title carry inline markup, such as a coloured word.
    title->SetSupportRichText(true);
    engine::Text* desc = AddText(MakeRect("Description", card, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 10}, {-100, 200}), 44);
    engine::Button* button = ContinueButton(card, 50.0f);

    auto* tutorial = holder->gameObject()->AddComponent<UI::CustomShoeTutorialController>();
    tutorial->tutorialCanvas = canvas;
    tutorial->popupCanvas = popup;
    tutorial->tutorialTitleText = title;
    tutorial->tutorialDescText = desc;
    tutorial->continueButton = button;
    tutorial->fadeInDelay = 0.3f;
    engine::Ref<UI::CustomShoeTutorialController> self(tutorial);
    button->onClick.AddListener([self] {
        if (self) self->OnContinueButtonPressed();
    });
    // Deactivated rather than made transparent, since the dimmed background would still catch
    // touches at zero alpha.
    canvasRect->gameObject()->SetActive(false);
    return tutorial;
}

// `boxOnScreen` is a fraction of the screen, not pixels, because it serves as both anchors: (0.5,
// 0.4) on a 1080 x 1920 canvas is 540 across and 768 up. The marker therefore keeps its relative
// place at other sizes.
UI::BoxingTutorialController* BuildBoxingTutorial(engine::RectTransform* screen, Vector2 boxOnScreen) {
    engine::RectTransform* holder = Holder("BoxingTutorial", screen);
    engine::RectTransform* canvasRect = Stretch("TutorialCanvas", holder);
    auto* canvas = canvasRect->gameObject()->AddComponent<engine::CanvasGroup>();
    // The player must be able to work the boxing screen while the hint shows, so the whole overlay
    // ignores touches.
    canvas->SetInteractable(false);
    canvas->SetBlocksRaycasts(false);
    canvas->SetAlpha(0.0f);

    // Has no graphic; it only gives the controller a position to read.
    engine::RectTransform* box = MakeRect("BoxPosition", canvasRect, boxOnScreen, boxOnScreen, {0.5f, 0.5f}, {0, 0}, {10, 10});

    // Under the reference panel and the submit buttons, which stay on screen while boxing.
    engine::RectTransform* strip = MakeRect("TextContainer", canvasRect, {0, 1}, {1, 1}, {0.5f, 1},
                                            {0, -TextStripTop}, {-2 * LayoutBlocks::Margin, 130});
    AddImage(strip, StripColour);
    engine::Text* text = AddText(Stretch("Label", strip, 16.0f), 46);

    engine::Image* handImage = nullptr;
    engine::RectTransform* hand = Hand(canvasRect, handImage);

    auto* tutorial = holder->gameObject()->AddComponent<UI::BoxingTutorialController>();
    tutorial->tutorialCanvas = canvas;
    tutorial->handRT = hand;
    tutorial->handImage = handImage;
    tutorial->tutorialText = text;
    tutorial->tutorialTextContainer = strip->gameObject();
    tutorial->boxPosition = box;
    // Canvas offsets with y pointing up: the start is shifted 180 to the right, and the move runs
    // 160 right and 160 down.
    tutorial->shoeStartOffset = Vector2(180, 0);
    tutorial->shoeMoveDistance = Vector2(160, -160);
    // The raised sprite is the one Hand already set, so the image starts in the off state.
    tutorial->touchHandOn = Icon("hand_pointer_press");
    tutorial->touchHandOff = Icon("hand_pointer");
    return tutorial;
}

UI::LacingTutorialController* BuildLacingTutorial(engine::RectTransform* laceUpScreen) {
    engine::RectTransform* holder = Holder("LacingTutorial", laceUpScreen);
    engine::RectTransform* groupRect = Stretch("LacingGroup", holder);
    auto* group = groupRect->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    group->SetAlpha(0.0f);
    engine::Image* handImage = nullptr;
    engine::RectTransform* hand = Hand(groupRect, handImage);
    // Replaces the raised hand set by Hand with the pressing one. The image is needed only for
    // this; the controller receives the hand's rectangle, despite the name of its field.
    handImage->SetSprite(Icon("hand_pointer_press"));
    auto* tutorial = holder->gameObject()->AddComponent<UI::LacingTutorialController>();
    tutorial->lacingGroup = group;
    tutorial->lacingHandImage = hand;
    return tutorial;
}

} // namespace Vantorra::Content::TutorialLayouts
