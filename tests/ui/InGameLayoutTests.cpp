// Where the in-game HUD's texts land against their icons and neighbours, measured on the laid-out
// glyphs (not the text rects) at the phone, tall phone and tablet sizes the screen tour takes; and
// the audio ad's banner drawn between the scene and the HUD.
#include "content/ui/AudioAdViewLayout.h"
#include "content/ui/InGameScreenLayout.h"
#include "services/publisher/PLAudioAdProvider.h"
#include "tests/engine/gl/GLTestScene.h"
#include "ui/CurrencyCounter.h"
#include "ui/EnvironmentUnlockButton.h"
#include "ui/Header.h"
#include "ui/InGameScreen.h"
#include "ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace Vantorra;

// Starts inside out, with the minimums at the largest float and the maximums at the lowest, so the
// first point added sets all four sides.
struct Box {
    float x0 = std::numeric_limits<float>::max();
    float y0 = std::numeric_limits<float>::max();
    float x1 = std::numeric_limits<float>::lowest();
    float y1 = std::numeric_limits<float>::lowest();
    void Add(float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // A single point gives x1 equal to x0 and does not count as empty; a box that never got a
    // point does.
    bool Empty() const { return x1 < x0; }
    // The comparisons are strict, so boxes that merely share an edge do not overlap. An empty box
    // overlaps nothing.
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    // Half a unit of slack on each side absorbs rounding: a left edge at 9.6 still counts as
    // inside one at 10. An empty box passes this test against any ordinary box, so callers check
    // for glyphs first.
    bool Inside(const Box& o) const { return x0 >= o.x0 - 0.5f && x1 <= o.x1 + 0.5f && y0 >= o.y0 - 0.5f && y1 <= o.y1 + 0.5f; }
};

// Lets the expectations print the boxes they compared when one fails.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.x0 << "," << b.y0 << " .. " << b.x1 << "," << b.y1 << "]";
}

// Screen pixels (overlay canvases place their world at the screen).
Box RectBox(const engine::Component& component) {
    // The component's object must have a RectTransform. The result is aligned to the axes, so a
    // rotated rect yields the larger box around its four corners.
    Box box;
    auto* rect = component.gameObject()->GetComponent<engine::RectTransform>();
    for (const engine::Vector3& corner : rect->GetWorldCorners()) box.Add(corner.x, corner.y);
    return box;
}

// Bounds the glyphs that were really laid out, which may fill far less than the text's rect. A
// text without quads comes back as an empty box.
Box GlyphBox(const engine::Text& text) {
    Box box;
    for (const engine::GlyphQuad& quad : text.GetLayout().quads)
        for (const engine::Vector2& corner : quad.corners) {
            // Quad corners are local to the text; taking them to world space puts them in the same
            // units as RectBox, so the two kinds of box can be compared.
            const engine::Vector3 world = text.transform()->TransformPoint(engine::Vector3(corner.x, corner.y, 0));
            box.Add(world.x, world.y);
        }
    return box;
}

struct Size {
    int width;
    int height;
};
// The width to height ratios are 0.5625, 0.45 and 0.75, so the layout is tried on both sides of
// the common phone shape.
const Size Sizes[] = {{540, 960}, {720, 1600}, {1200, 1600}};

class InGameLayoutTest : public testsupport::SceneFixture {
protected:
    // The view builder, the resolution and the canvas size are all static and would leak into
    // later tests if they were not put back.
    void TearDown() override {
        Pellora::PLAudioAdProvider::SetViewBuilder({});
        SceneFixture::TearDown();
        engine::Screen::SetResolution(1080, 1920);
        engine::CanvasScreen::SetSize(1080, 1920);
    }

    /// A fresh scene's HUD on a `size` screen, opened and laid out.
    UI::InGameScreen* BuildAt(Size size) {
        // The resolution and the canvas size are set to the same values before the canvas exists,
        // so the HUD is built for this screen from the start.
        engine::Screen::SetResolution(size.width, size.height);
        engine::CanvasScreen::SetSize(size.width, size.height);
        UI::InGameScreen* screen = nullptr;
        {
            engine::Scene::BuildScope scope(*engine::Scene::Current());
            uiObject = engine::GameObject::Create("UIManager");
            uiObject->AddComponent<engine::RectTransform>();
            uiObject->AddComponent<engine::Canvas>();
            auto* registry = uiObject->AddComponent<UI::UIManager>();
            screen = Content::InGameScreenLayout::BuildInto(*registry);
        }
        // The screen is switched on directly, without a Load call, so the layout can be measured
        // with no level running.
        screen->gameObject()->SetActive(true);
        Step(2);
        // Brings the layout up to date now, so corners and glyphs read straight after the return
        // are current.
        engine::Canvas::ForceUpdateCanvases();
        return screen;
    }
    /// Removes the HUD of BuildAt (the UI manager is one per scene).
    void TearDownHud() {
        engine::Object::Destroy(uiObject);
        // Gives Destroy a frame to take effect before the next BuildAt creates another manager.
        Step(1);
    }

    engine::GameObject* uiObject = nullptr;
};

// The decoration offer at both of its heights: caption, price and badge keep clear of the icon and
// of each other, stay on the button whatever the price's length, and the button keeps clear of the
// balance, the done and discard buttons and (when shown) the reference card.
TEST_F(InGameLayoutTest, DecorationOfferTextsKeepClearOfItsIconAndItsNeighbours) {
    // From 2 to 11 characters, so the price is tried both nearly empty and close to the button's
    // width.
    const char* prices[] = {"$5", "$1600", "$125,000", "$98,765,432"};
    const float heights[] = {-104.7f, -222.0f};
    for (const Size& size : Sizes) {
        UI::InGameScreen* screen = BuildAt(size);
        UI::EnvironmentUnlockButton* offer = screen->environmentUnlockButton.Get();
        ASSERT_NE(offer, nullptr);
        engine::Transform* root = offer->transform();
        auto* caption = root->Find("Unlock/Label")->gameObject()->GetComponent<engine::Text>();
        auto* icon = root->Find("Icon")->gameObject()->GetComponent<engine::Image>();
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(icon, nullptr);
        engine::Text* price = offer->priceLabel.Get();
        for (float y : heights) {
            engine::RectTransform* placed = screen->environmentUnlockTransform.Get();
            // Only the height is changed; the x the layout chose stays as it is.
            placed->SetAnchoredPosition({placed->anchoredPosition().x, y});
            for (const char* text : prices) {
                SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " y " +
                             std::to_string(y) + " " + text);
                price->SetText(text);
                // Without this the glyphs would still be those of the previous price, and each
                // pass would measure the wrong string.
                engine::Canvas::ForceUpdateCanvases();
                const Box button = RectBox(*offer);
                const Box captionGlyphs = GlyphBox(*caption);
                const Box priceGlyphs = GlyphBox(*price);
                const Box iconBox = RectBox(*icon);
                const Box rvBox = RectBox(*offer->rvIcon.Get());
                const Box badge = RectBox(*offer->upIcon.Get());
                // An empty box overlaps nothing and lies inside everything, so without these two
                // checks the ones below would pass with no text drawn at all.
                ASSERT_FALSE(captionGlyphs.Empty());
                ASSERT_FALSE(priceGlyphs.Empty());
                // Truncated text has fewer glyphs and could clear its neighbours just because part
                // of it is gone, so the full string has to be laid out.
                EXPECT_FALSE(caption->GetLayout().truncated);
                EXPECT_FALSE(price->GetLayout().truncated);
                EXPECT_FALSE(captionGlyphs.Overlaps(iconBox)) << captionGlyphs << " " << iconBox;
                EXPECT_FALSE(priceGlyphs.Overlaps(iconBox)) << priceGlyphs << " " << iconBox;
                EXPECT_FALSE(priceGlyphs.Overlaps(captionGlyphs)) << priceGlyphs << " " << captionGlyphs;
                EXPECT_FALSE(rvBox.Overlaps(captionGlyphs)) << rvBox << " " << captionGlyphs;
                EXPECT_FALSE(badge.Overlaps(captionGlyphs)) << badge << " " << captionGlyphs;
                EXPECT_TRUE(captionGlyphs.Inside(button)) << captionGlyphs << " " << button;
                EXPECT_TRUE(priceGlyphs.Inside(button)) << priceGlyphs << " " << button;
                // The casts give the braced list one element type; RectBox then accepts either
                // neighbour through the base class.
                for (const engine::Component* neighbour :
                     {static_cast<const engine::Component*>(screen->submitButton.Get()),
                      static_cast<const engine::Component*>(screen->discardButton.Get())})
                    EXPECT_FALSE(button.Overlaps(RectBox(*neighbour))) << neighbour->gameObject()->GetName();
                auto* balance = screen->header->gameObject()->GetComponentInChildren<UI::CurrencyCounter>();
                ASSERT_NE(balance, nullptr);
                EXPECT_FALSE(button.Overlaps(RectBox(*balance))) << button << " " << RectBox(*balance);
                // Picks out the lower of the two heights, -222, which is the one used with the
                // reference card showing. At -104.7 the card is not compared.
                if (y < -200.0f) {
                    EXPECT_FALSE(button.Overlaps(RectBox(*screen->referenceDesign->transform())));
                }
            }
        }
        TearDownHud();
    }
}

// The premium paints' names, in both languages and a long one, stay under the paint's icon and on
// the card.
TEST_F(InGameLayoutTest, PremiumPaintCaptionsStayUnderTheirIcons) {
    // The longest name has 14 characters in two words, and the accented one adds marks above its
    // letters, on the side where the icon sits.
    const char* names[] = {"Gloss", "Metallic", "Leather", "Brillant", "Métallisé", "Cuir", "Super metallic"};
    for (const Size& size : Sizes) {
        UI::InGameScreen* screen = BuildAt(size);
        engine::Transform* trays = screen->transform()->Find("TrayPanel/Trays/PremiumPaintTray/Root/Items");
        ASSERT_NE(trays, nullptr);
        // The button goes under the real tray's item container, so it is measured with the
        // position and scale it gets there.
        engine::GameObject* button =
            engine::Prefabs::Instantiate(Content::InGameScreenLayout::PremiumPaintButtonPrefab, trays);
        ASSERT_NE(button, nullptr);
        Step(1);
        engine::Transform* card = button->transform()->Find("Card");
        auto* label = card->Find("Label")->gameObject()->GetComponent<engine::Text>();
        auto* icon = card->Find("Icon")->gameObject()->GetComponent<engine::Image>();
        for (const char* name : names) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " + name);
            label->SetText(name);
            // The layout is refreshed after each change of name, for the glyph box reads the
            // finished layout and not the string.
            engine::Canvas::ForceUpdateCanvases();
            const Box glyphs = GlyphBox(*label);
            ASSERT_FALSE(glyphs.Empty());
            EXPECT_FALSE(label->GetLayout().truncated);
            EXPECT_FALSE(glyphs.Overlaps(RectBox(*icon))) << glyphs << " " << RectBox(*icon);
            // The card's own image sets the bounds, not the whole button, so a caption that leaves
            // the card but stays on the button still fails.
            EXPECT_TRUE(glyphs.Inside(RectBox(*card->gameObject()->GetComponent<engine::Image>())));
        }
        TearDownHud();
    }
}

// The brush (any scene object) passes right behind the banner: the banner, its logo and its
// countdown stay whole over it, nothing of the brush shows through, and a HUD pop-up over the
// banner covers it.
TEST_F(InGameLayoutTest, TheAudioAdBannerDrawsOverTheSceneAndUnderTheHud) {
    std::string reason;
    engine::OffscreenContext* context = gltest::SharedContext(&reason);
    // A machine that cannot render offscreen skips the test, with the reason, instead of failing
    // it.
    if (context == nullptr) GTEST_SKIP() << "no EGL display for offscreen rendering: " << reason;
    constexpr int width = 270;
    constexpr int height = 480;
    gltest::ScreenSizedRenderer frame(*context, width, height);
    std::string error;
    ASSERT_TRUE(frame.Initialize(&error)) << error;
    engine::GLRenderer& renderer = frame.renderer;

    // A red "brush" filling the camera's view.
    const engine::Color brush(1, 0, 0, 1);
    {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        engine::GameObject* eye = engine::GameObject::Create("Camera");
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        // The clear colour is blue, so a brush that failed to draw shows up as blue in the first
        // pixel check and cannot be taken for red.
        camera->backgroundColor = engine::Color(0, 0, 1, 1);
        engine::GameObject* quad = engine::GameObject::Create("Brush");
        quad->transform()->SetPosition({0, 0, 2});
        quad->transform()->SetLocalScale({20, 20, 1});
        quad->AddComponent<engine::MeshFilter>()->SetSharedMesh(gltest::MakeQuad(1.0f));
        auto material = std::make_shared<engine::Material>("Unlit");
        material->SetColor(brush);
        quad->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }
    // The layout is installed before the provider starts and plays; the view that exists two
    // frames later is then looked up by the layout's own name for it.
    Content::AudioAdViewLayout::Install();
    auto* provider = engine::GameObject::Create("AudioAds")->AddComponent<Pellora::PLAudioAdProvider>();
    provider->Initialize();
    provider->PlaySkippable(Pellora::PLAudioAdsNetwork::AUDIO_PRIMARY, true, 7.0f);
    Step(2);
    engine::GameObject* view = engine::GameObject::Find(Content::AudioAdViewLayout::ViewName);
    ASSERT_NE(view, nullptr);
    engine::Transform* banner = view->transform()->Find("SafeArea/Banner");
    ASSERT_NE(banner, nullptr);
    const Box bannerBox = RectBox(*banner);
    const Box logo = RectBox(*banner->Find("Logo"));
    const Box countdown = RectBox(*banner->Find("Countdown"));
    // Rules out a collapsed banner, on which the sample points two pixels in from a corner would
    // land outside it.
    ASSERT_GT(bannerBox.x1 - bannerBox.x0, 100.0f);

    renderer.RenderFrame();
    std::vector<engine::Color32> pixels;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(renderer.ReadFrame(pixels, w, h));
    // Turns a position into an index by dropping the fraction and using the frame width as the row
    // length: (5, 5) reads 5 * 270 + 5 = 1355. There is no bounds check, so positions must lie
    // within 270 by 480. Box coordinates serve as pixel positions unchanged, which relies on the
    // canvas being as large as the frame.
    auto at = [&](float x, float y) { return pixels[static_cast<std::size_t>(static_cast<int>(y) * width + static_cast<int>(x))]; };
    const engine::Color32 red(255, 0, 0, 255);
    EXPECT_TRUE(gltest::Near(at(5, 5), red)) << "the brush fills the screen around the banner";
    // Converts an image's float colour to bytes with rounding, so 0.5 becomes 128. Alpha is fixed
    // at 255, because the expected pixel is the opaque colour with nothing mixed in from behind.
    auto banner32 = [&](const engine::Image& image) {
        const engine::Color c = image.color();
        return engine::Color32(static_cast<std::uint8_t>(std::lround(c.r * 255)), static_cast<std::uint8_t>(std::lround(c.g * 255)),
                               static_cast<std::uint8_t>(std::lround(c.b * 255)), 255);
    };
    const engine::Color32 bannerColour = banner32(*banner->gameObject()->GetComponent<engine::Image>());
    const engine::Color32 logoColour = banner32(*banner->Find("Logo")->gameObject()->GetComponent<engine::Image>());
    // Two pixels in from the corner keeps the sample off the edge itself. A banner that let the
    // brush through would carry added red and miss the tolerance of 2.
    EXPECT_TRUE(gltest::Near(at(bannerBox.x0 + 2, bannerBox.y0 + 2), bannerColour, 2)) << "opaque over the brush";
    EXPECT_TRUE(gltest::Near(at(logo.x0 + 2, logo.y0 + 2), logoColour, 2)) << "the logo over the brush";
    // The countdown's glyphs differ from the banner behind them and from the brush.
    int countdownInk = 0;
    for (float y = countdown.y0; y < countdown.y1; y += 1.0f)
        for (float x = countdown.x0; x < countdown.x1; x += 1.0f) {
            const engine::Color32 p = at(x, y);
            // The bytes are promoted to int before the subtraction, so a blue pixel gives a
            // negative number and passes. Pure brush red gives 255 and fails.
            EXPECT_LT(p.r - p.b, 200) << "no brush red inside the countdown at " << x << "," << y;
            // Counts pixels clearly unlike the banner as ink. The wide tolerance of 30 keeps
            // slight colour differences from being counted as glyphs.
            if (!gltest::Near(p, bannerColour, 30)) ++countdownInk;
        }
    EXPECT_GT(countdownInk, 10) << "the countdown is drawn";

    // A pop-up of the screens' canvas over the banner's middle covers it.
    {
        engine::Scene::BuildScope scope(*engine::Scene::Current());
        engine::GameObject* hud = engine::GameObject::Create("Screens");
        hud->AddComponent<engine::RectTransform>();
        hud->AddComponent<engine::Canvas>();
        engine::GameObject* popup = engine::GameObject::Create("Popup", hud->transform());
        auto* rect = popup->AddComponent<engine::RectTransform>();
        // Both anchors sit at the centre, so the size delta is the pop-up's size itself and its
        // position is measured from the middle of the screen. A banner centred at x 135 gives an
        // offset of 135 - 270 * 0.5 = 0.
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta({40, 40});
        // A canvas without a scaler: one unit a pixel, centred on the screen.
        rect->SetAnchoredPosition({(bannerBox.x0 + bannerBox.x1) * 0.5f - width * 0.5f,
                                   (bannerBox.y0 + bannerBox.y1) * 0.5f - height * 0.5f});
        popup->AddComponent<engine::Image>()->SetColor(engine::Color(0, 1, 0, 1));
    }
    // The new canvas needs a frame before it is rendered.
    Step(1);
    renderer.RenderFrame();
    ASSERT_TRUE(renderer.ReadFrame(pixels, w, h));
    // The sampling lambda holds the pixel buffer by reference, so it now reads the second frame.
    // The same spot belonged to the banner in the first one.
    EXPECT_TRUE(gltest::Near(at((bannerBox.x0 + bannerBox.x1) * 0.5f, (bannerBox.y0 + bannerBox.y1) * 0.5f),
                             engine::Color32(0, 255, 0, 255), 2));
    engine::Object::Destroy(provider->gameObject());
}

} // namespace
