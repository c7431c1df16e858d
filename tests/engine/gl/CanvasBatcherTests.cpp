/*
 * These tests check how UI graphics become vertices and draw batches. Each test places rectangles
 * under one canvas, and Build() updates the canvases and then runs the batcher, whose batches,
 * vertices and graphic count are inspected. Neighbours merge while texture and clipping match, and
 * hierarchy order is kept even when that costs an extra batch.
 */
#include "engine/gl/CanvasBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class CanvasBatcherTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Matches the size passed to batcher.Build(), so canvas units and pixels agree in the
        // expected numbers.
        CanvasScreen::SetSize(200, 100);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        // The screen size is static state, so it is set back for whatever test runs next.
        CanvasScreen::SetSize(1080, 1920);
    }
    // A null parent means the canvas. With anchors and pivot all at zero, x and y place the
    // lower-left corner relative to the parent's, and the size delta is the actual size.
    RectTransform* MakeRect(Transform* parent, float x, float y, float w, float h) {
        GameObject* go = GameObject::Create("Rect", parent ? parent : canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin(Vector2(0, 0));
        rt->SetAnchorMax(Vector2(0, 0));
        rt->SetPivot(Vector2(0, 0));
        rt->SetSizeDelta(Vector2(w, h));
        rt->SetAnchoredPosition(Vector2(x, y));
        return rt;
    }
    void Build() {
        // Comes first so that the batcher reads up-to-date canvas content.
        Canvas::ForceUpdateCanvases();
        batcher.Build(200, 100);
    }

    Canvas* canvas = nullptr;
    CanvasBatcher batcher;
};

TEST_F(CanvasBatcherTest, NeighboursWithTheSameTextureShareABatchInHierarchyOrder) {
    auto texture = std::make_shared<Texture2D>(4, 4);
    MakeRect(nullptr, 0, 0, 10, 10)->gameObject()->AddComponent<Image>();
    MakeRect(nullptr, 20, 0, 10, 10)->gameObject()->AddComponent<Image>();
    MakeRect(nullptr, 40, 0, 10, 10)->gameObject()->AddComponent<RawImage>()->SetTexture(texture);
    MakeRect(nullptr, 60, 0, 10, 10)->gameObject()->AddComponent<Image>();
    Build();

    // The first two images merge into 12 indices, 6 per quad. The last image has the same texture
    // state, but joining them would draw it before the RawImage, so it gets its own batch.
    ASSERT_EQ(batcher.batches().size(), 3u);
    EXPECT_EQ(batcher.batches()[0].indexCount, 12);
    EXPECT_EQ(batcher.batches()[1].texture, texture);
    EXPECT_EQ(batcher.batches()[2].indexCount, 6);
    EXPECT_EQ(batcher.graphicCount(), 4);
}

TEST_F(CanvasBatcherTest, VerticesAreInPixelsAndCarryTheTint) {
    auto* image = MakeRect(nullptr, 10, 20, 30, 40)->gameObject()->AddComponent<Image>();
    image->SetColor(Color(1, 0.5f, 0, 0.5f));
    Build();
    ASSERT_EQ(batcher.vertices().size(), 4u);
    // Starts beyond any real coordinate so that the first vertex replaces all four limits.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : batcher.vertices()) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
        EXPECT_FLOAT_EQ(v.g, 0.5f);
        EXPECT_FLOAT_EQ(v.a, 0.5f);
    }
    EXPECT_FLOAT_EQ(minX, 10);
    // Left edge plus width: 10 + 30 = 40; likewise 20 + 40 = 60 at the top.
    EXPECT_FLOAT_EQ(maxX, 40);
    EXPECT_FLOAT_EQ(minY, 20);
    EXPECT_FLOAT_EQ(maxY, 60);
}

TEST_F(CanvasBatcherTest, MaskedChildrenGetTheClipRectAndSplitTheBatch) {
    MakeRect(nullptr, 0, 0, 10, 10)->gameObject()->AddComponent<Image>();
    RectTransform* mask = MakeRect(nullptr, 50, 50, 20, 20);
    mask->gameObject()->AddComponent<RectMask2D>();
    // The child is far larger than its mask, so the clip expected below can only come from the
    // mask's 20 by 20 area.
    MakeRect(mask, 0, 0, 100, 100)->gameObject()->AddComponent<Image>();
    Build();

    // Both images have the same texture state; the clip alone splits them. The mask object has no
    // graphic and adds no batch.
    ASSERT_EQ(batcher.batches().size(), 2u);
    EXPECT_FALSE(batcher.batches()[0].clipped);
    ASSERT_TRUE(batcher.batches()[1].clipped);
    EXPECT_EQ(batcher.batches()[1].clip, Rect(50, 50, 20, 20));
}

TEST_F(CanvasBatcherTest, InactiveAndInvisibleGraphicsAddNothing) {
    MakeRect(nullptr, 0, 0, 10, 10)->gameObject()->SetActive(false);
    auto* hidden = MakeRect(nullptr, 0, 0, 10, 10)->gameObject()->AddComponent<Image>();
    // Zero alpha in the renderer colour is enough to skip the image, although the component stays
    // enabled.
    hidden->SetRendererColor(Color(1, 1, 1, 0));
    auto* disabled = MakeRect(nullptr, 0, 0, 10, 10)->gameObject()->AddComponent<Image>();
    disabled->SetEnabled(false);
    Build();
    EXPECT_TRUE(batcher.batches().empty());
    // Skipped graphics are left out of the count too, not just out of the batches.
    EXPECT_EQ(batcher.graphicCount(), 0);
}

} // namespace
