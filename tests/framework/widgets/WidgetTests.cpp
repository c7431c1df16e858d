/*
 * Exercises small interface widgets one at a time: press and hold buttons, faders, panel history,
 * radio groups, consent toggles, warped and linked text, tinted buttons and the version label.
 * Most tests build the few objects a widget needs, act on it directly, run frames where the widget
 * works over time, and read back the visible state. Tests that depend on layout or pointer
 * positions use a second fixture with a canvas of known size.
 */
#include "framework/UI/Widgets/BuildVersionText.h"
#include "framework/UI/Widgets/CanvasGroupFader.h"
#include "framework/UI/Widgets/HoldOrTapButton.h"
#include "framework/UI/Widgets/HyperlinksText.h"
#include "framework/UI/Widgets/PanelFlow.h"
#include "framework/UI/Widgets/ParentButton.h"
#include "framework/UI/Widgets/RadioToggle.h"
#include "framework/UI/Widgets/ToggleCheck.h"
#include "framework/UI/Widgets/WarpText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;

// For widgets that need a scene but no canvas.
class WidgetTest : public testsupport::SceneFixture {};

TEST_F(WidgetTest, HoldOrTapTellsAShortPressFromAHold) {
    struct Case {
        const char* name;
        float startAt;
        float heldFor;
        int taps;
        int holds;
    } cases[] = {
        {"released after 4 s", 1.0f, 4.0f, 1, 0},
        {"held for 6 s", 1.0f, 6.0f, 0, 1},
        {"pressed at game time 0 and held", 0.0f, 6.0f, 0, 1},
    };
    for (const Case& c : cases) {
        // Game time has to start from zero for every case, since one case presses at time 0. The
        // old engine is destroyed before the new one is built; a plain assignment would construct
        // the second while the first still existed. The type is written with a leading :: because
        // `engine` here names the fixture's member.
        engine.reset();
        engine = std::make_unique<::engine::Engine>();
        auto* button = GameObject::Create("Hold")->AddComponent<HoldOrTapButton>();
        int taps = 0, holds = 0;
        float holdAt = -1.0f;
        button->onTap.AddListener([&] { ++taps; });
        button->onHold.AddListener([&] {
            ++holds;
            holdAt = Time::time();
        });
        // Skipped for a start of 0, so that press really happens at game time 0, a value that must
        // not be mistaken for no press at all.
        if (c.startAt > 0.0f) StepSeconds(c.startAt, 0.05f);
        PointerEventData data;
        button->OnPointerDown(data);
        EXPECT_TRUE(button->IsHoldingDown());
        // The hold fires during these frames, before the release. After 6 s it has fired once and
        // the release adds no tap, while after 4 s only the release counts, as a tap.
        StepSeconds(c.heldFor, 0.05f);
        button->OnPointerUp(data);
        EXPECT_EQ(taps, c.taps) << c.name;
        EXPECT_EQ(holds, c.holds) << c.name;
        // `holdAt` is still -1 when no hold was raised, so the time is checked only for the hold
        // cases. With frames of 0.05 s the hold may come a little after the 5 s mark but not
        // before it.
        if (c.holds == 1) {
            EXPECT_GT(holdAt - c.startAt, 5.0f) << c.name;
            EXPECT_LT(holdAt - c.startAt, 5.2f) << c.name;
        }
    }
}

TEST_F(WidgetTest, FaderFadesBothWaysAndZeroOrNegativeDurationsApplyAtOnce) {
    GameObject* go = GameObject::Create("Panel");
    auto* group = go->AddComponent<CanvasGroup>();
    auto* fader = go->AddComponent<Kestrion::UI::Utils::CanvasGroupFader>();
    std::vector<std::string> events;
    fader->OnFadeIn.Add([&] { events.push_back("in"); });
    fader->OnFadeOut.Add([&] { events.push_back("out"); });

    // Already faded in, so this starts no fade and raises no event, which is why the list below
    // begins with "out".
    fader->FadeIn();
    EXPECT_FALSE(fader->IsFading()) << "a fader starts faded in";
    fader->FadeOut();
    // 5 frames make 0.1 s and must land in the middle of the fade; 10 more bring it to 0.3 s, past
    // its end.
    Step(5, 0.02f);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    Step(10, 0.02f);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->interactable());
    fader->FadeIn();
    Step(15, 0.02f);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
    EXPECT_EQ(events, (std::vector<std::string>{"out", "in"}));

    for (const float duration : {0.0f, -3.0f}) {
        // Alpha goes back to 1 so that each duration has a visible change to make. The checks
        // follow without a step, so the fade has to complete inside the call.
        group->SetAlpha(1.0f);
        fader->FadeTo(0.0f, duration);
        EXPECT_EQ(group->alpha(), 0.0f) << duration;
        EXPECT_FALSE(group->interactable()) << duration;
        EXPECT_FALSE(fader->IsFading()) << duration;
    }
    EXPECT_EQ(events.size(), 2u) << "an instant fade raises nothing";
}

TEST_F(WidgetTest, PanelFlowKeepsAHistory) {
    GameObject* root = GameObject::Create("Flow");
    auto* flow = root->AddComponent<Kestrion::UI::Utils::PanelFlow>();
    std::vector<CanvasGroup*> panels;
    for (const char* name : {"A", "B", "C"}) {
        panels.push_back(GameObject::Create(name, root->transform())->AddComponent<CanvasGroup>());
        flow->panels.emplace_back(panels.back());
    }
    // Counts each real change: three visits, one jump back, one next and one previous make 6. The
    // first attempt to go back has no history and adds nothing.
    int changes = 0;
    flow->OnPanelChanged.Add([&] { ++changes; });
    flow->GoToPreviousPanel();
    EXPECT_EQ(changes, 0) << "no history, nothing to go back to";
    for (CanvasGroup* panel : panels) flow->GoToPanel(panel);
    // The history holds the panels left behind and not the current one, so visiting A, B and C
    // stores A and B. Going back to A drops both entries.
    EXPECT_EQ(flow->History().size(), 2u);
    EXPECT_FALSE(panels[0]->gameObject()->activeSelf());
    flow->GoBackToPanel(panels[0]);
    EXPECT_TRUE(flow->History().empty());
    EXPECT_EQ(flow->CurrentPanel(), panels[0]);
    EXPECT_TRUE(panels[0]->gameObject()->activeSelf());
    EXPECT_FALSE(panels[2]->gameObject()->activeSelf());
    flow->GoToNextPanel();
    EXPECT_EQ(flow->CurrentPanelIndex(), 1);
    flow->GoToPreviousPanel();
    EXPECT_EQ(flow->CurrentPanel(), panels[0]);
    EXPECT_EQ(changes, 6);
}

// The toggles form a group by sharing a parent; nothing else links them.
TEST_F(WidgetTest, RadioGroupKeepsExactlyOneOn) {
    GameObject* group = GameObject::Create("Group");
    std::vector<RadioToggle*> toggles;
    for (const char* name : {"One", "Two", "Three"}) {
        toggles.push_back(GameObject::Create(name, group->transform())->AddComponent<RadioToggle>());
        // All three start off, without raising change callbacks, so the group itself has to switch
        // one on during the first frame.
        toggles.back()->SetIsOnWithoutNotify(false);
    }
    Step();
    int on = 0;
    for (RadioToggle* toggle : toggles) on += toggle->isOn() ? 1 : 0;
    EXPECT_EQ(on, 1);
    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[1]->isOn());
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(toggles[2]->isOn()) << "the only one on switches itself back on";
}

// The button stays locked and covered by the overlay until three switches have been turned on, and
// a single switch off, from 3 to 2, locks it again. Only the calls are counted: the test makes the
// same call three times with nothing to tell the toggles apart.
TEST_F(WidgetTest, ToggleCheckNeedsThreeToggles) {
    GameObject* go = GameObject::Create("Accept");
    auto* button = go->AddComponent<Button>();
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->SetActive(false);
    auto* check = go->AddComponent<ToggleCheck>();
    check->overlay = overlay;
    Step();
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(overlay->activeSelf());
    for (int i = 0; i < 3; ++i) check->OnSwitch(true);
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(overlay->activeSelf());
    check->OnSwitch(false);
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(overlay->activeSelf());
}

// Provides a canvas of 1000 by 800, so its centre is at (500, 400) when pointer positions are
// worked out.
class CanvasWidgetTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        CanvasScreen::SetSize(1000, 800);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    // The canvas size is static, so it is restored for later tests, after the scene that used it
    // has been torn down.
    void TearDown() override {
        SceneFixture::TearDown();
        CanvasScreen::SetSize(1080, 1920);
    }
    // Places the label under the canvas with the given size and a fixed font size, so its glyph
    // positions do not depend on a default.
    Text* MakeLabel(const std::string& text, Vector2 size) {
        GameObject* go = GameObject::Create("Label", canvas->transform());
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        auto* label = go->AddComponent<Text>();
        label->SetFontSize(30);
        label->SetText(text);
        return label;
    }
    Canvas* canvas = nullptr;
};

// A single glyph leaves little or no width to spread the curve over, and a flat curve has no
// slope; neither may turn a corner into NaN or infinity.
TEST_F(CanvasWidgetTest, WarpedTextStaysFiniteForOneGlyphAndFlatCurves) {
    struct Case {
        const char* text;
        bool flat;
    } cases[] = {{"W", false}, {"Warped label", false}, {"Flat", true}, {"I", true}};
    for (const Case& c : cases) {
        Text* label = MakeLabel(c.text, {500, 100});
        auto* warp = label->gameObject()->AddComponent<Kestrion::UI::WarpText>();
        warp->_textComponent = label;
        warp->_curveScale = 20.0f;
        if (c.flat) warp->_vertexCurve = AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
        Step();
        const TextLayout& layout = label->GetLayout();
        // With no quads the loops below would check nothing and the case would pass unnoticed.
        ASSERT_FALSE(layout.quads.empty()) << c.text;
        for (const GlyphQuad& quad : layout.quads) {
            for (const Vector2& corner : quad.corners) {
                EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y)) << c.text;
            }
            if (c.flat) {
                // Corners 0 and 1 are the two ends of one side edge, so equal x values mean the
                // glyph was not tilted.
                EXPECT_NEAR(quad.corners[0].x, quad.corners[1].x, 0.5f) << c.text << ": upright";
            }
        }
    }
    Text* plain = MakeLabel("Plain label here", {500, 100});
    // Copied as a number before the warp is added, since the layout itself is what the warp
    // changes.
    const float before = plain->GetLayout().quads[5].corners[0].y;
    auto* warp = plain->gameObject()->AddComponent<Kestrion::UI::WarpText>();
    warp->_textComponent = plain;
    warp->_curveScale = 20.0f;
    Step();
    EXPECT_GT(std::fabs(plain->GetLayout().quads[5].corners[0].y - before), 1.0f) << "the middle is lifted";
}

TEST_F(CanvasWidgetTest, LinkClickOpensTheEscapedAddressAndOtherClicksNothing) {
    // Replaces the real opener, so the clicks are recorded and no browser starts.
    RecordingUrlOpener& recorder = UrlOpener::InstallRecorder();
    Text* label = MakeLabel("Read <link=\"example.org/a b\">terms</link>", {600, 100});
    auto* links = label->gameObject()->AddComponent<HyperlinksText>();
    links->textMessage = label;
    const TextLayout& layout = label->GetLayout();
    const GlyphQuad* linked = nullptr;
    for (const GlyphQuad& quad : layout.quads) {
        // Glyphs of the first link carry index 0. The loop keeps the last of them, and any one
        // would do.
        if (quad.link == 0) linked = &quad;
    }
    ASSERT_NE(linked, nullptr);
    PointerEventData outside;
    // The label is 600 by 100 around the canvas centre, so it begins at about (200, 350) and this
    // point is well outside it.
    outside.position = Vector2(2, 2);
    links->OnPointerClick(outside);
    EXPECT_TRUE(recorder.opened.empty());
    PointerEventData onLink;
    // Glyph corners are relative to the label's centre, which is the canvas centre; adding (500,
    // 400) turns the middle of the glyph into a screen position.
    onLink.position = (linked->min() + linked->max()) * 0.5f + Vector2(500, 400);
    links->OnPointerClick(onLink);
    EXPECT_EQ(recorder.opened, (std::vector<std::string>{"http://example.org/a%20b"}));
    // The recorder is installed globally, so it is taken out again for later tests.
    UrlOpener::SetBackend(nullptr);
}

// The button's own image is left out of the tint, and so is the child named Highlight; other child
// graphics take the state colour, text as well as images.
TEST_F(CanvasWidgetTest, ParentButtonTintsItsChildrenButNotItsOwnGraphicsOrHighlight) {
    GameObject* go = GameObject::Create("Button", canvas->transform());
    go->AddComponent<RectTransform>();
    auto* own = go->AddComponent<Image>();
    auto* button = go->AddComponent<ParentButton>();
    button->SetTargetGraphic(own);
    auto* icon = GameObject::Create("Icon", go->transform())->AddComponent<Image>();
    auto* highlight = GameObject::Create("Highlight", go->transform())->AddComponent<Image>();
    Text* caption = MakeLabel("Go", {100, 40});
    // MakeLabel puts the caption under the canvas, so it is moved below the button, where the tint
    // can reach it.
    caption->transform()->SetParent(go->transform(), false);
    ColorBlock colours = button->colors();
    colours.disabledColor = Color(0.2f, 0.2f, 0.2f, 1.0f);
    // Without a fade the disabled colour is complete after one frame and can be compared exactly.
    colours.fadeDuration = 0.0f;
    button->SetColors(colours);
    button->SetInteractable(false);
    Step();
    EXPECT_EQ(icon->color(), colours.disabledColor);
    EXPECT_EQ(caption->color(), colours.disabledColor);
    EXPECT_EQ(highlight->color(), Color::white());
    EXPECT_EQ(own->color(), Color::white());
}

// Every {0} is replaced, not only the first, and a format without one comes back unchanged.
TEST(BuildVersionLabel, FillsEveryPlaceholder) {
    EXPECT_EQ(Kestrion::Utils::BuildVersionText::Format("v{0}", "1.2.3"), "v1.2.3");
    EXPECT_EQ(Kestrion::Utils::BuildVersionText::Format("{0} ({0})", "7"), "7 (7)");
    EXPECT_EQ(Kestrion::Utils::BuildVersionText::Format("no version", "7"), "no version");
}

} // namespace
