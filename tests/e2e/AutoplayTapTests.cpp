// What the scripted players count as pressable: only a button a real touch at its centre would
// press, so a driver never spends its tap (and its pause) on a button something else takes.

#include "app/AutoplayTap.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace uitest;

class AutoplayTapTest : public UiFixture {};

// Each row gets its own panel and button, has its one change applied, runs a frame and then asks
// Pressable, so no state carries over from one row to the next. The first row changes nothing and
// is the baseline the others depart from.
TEST_F(AutoplayTapTest, OnlyAButtonATouchAtItsCentreWouldPressIsPressable) {
    struct Case {
        const char* what;
        std::function<void(RectTransform* panel, RectTransform* button)> change;
        bool pressable;
        bool covered = false;
    } cases[] = {
        {"an open, interactable, grown button", [](RectTransform*, RectTransform*) {}, true},
        {"its caption on top is part of it",
         [](RectTransform*, RectTransform* button) {
             // Anchors at 0 and 1 with a zero size delta stretch the caption over the whole
             // button, so it also lies over the centre where the touch would land. A child of the
             // button must not count as something covering it.
             auto* label = GameObject::Create("Caption", button)->AddComponent<RectTransform>();
             label->SetAnchorMin(Vector2(0, 0));
             label->SetAnchorMax(Vector2(1, 1));
             label->SetSizeDelta(Vector2(0, 0));
             label->gameObject()->AddComponent<Text>()->SetText("Go");
         },
         true},
        {"switched off",
         [](RectTransform*, RectTransform* button) {
             button->GetComponent<Button>()->SetInteractable(false);
         },
         false},
        {"in a canvas group that takes no touches",
         [](RectTransform* panel, RectTransform*) {
             panel->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
         },
         false},
        {"still growing in",
         [](RectTransform*, RectTransform* button) { button->SetLocalScale(Vector3(0.5f, 0.5f, 1)); }, false},
        {"hidden", [](RectTransform*, RectTransform* button) { button->gameObject()->SetActive(false); },
         false},
        {"under a pop-up still fading out over it", [](RectTransform*, RectTransform*) {}, false, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        RectTransform* panel = MakeRect("Panel" + std::to_string(index), nullptr, Vector2(0, 0),
                                        Vector2(1, 1), Vector2(0, 0), Vector2(0, 0));
        RectTransform* button = MakeBox("Button" + std::to_string(index), panel, 400, 300, 200, 100);
        button->gameObject()->AddComponent<Button>();
        RectTransform* popup =
            c.covered ? MakeBox("Closing pop-up", nullptr, 0, 0, 1000, 800) : nullptr; // drawn later: on top
        // The change runs once the button component exists, because some rows look it up, and
        // before Step, so the frame sees the changed state.
        c.change(panel, button);
        Step();
        EXPECT_EQ(app::AutoplayTap::Pressable(button->GetComponent<Button>()), c.pressable) << c.what;
        // The pop-up has no parent, so destroying the panel would not remove it, and it would
        // still cover the next row's button.
        GameObject::Destroy(panel->gameObject());
        if (popup != nullptr) GameObject::Destroy(popup->gameObject());
        Step();
        ++index;
    }
    // A null button is answered with false.
    EXPECT_FALSE(app::AutoplayTap::Pressable(nullptr));
}

} // namespace
