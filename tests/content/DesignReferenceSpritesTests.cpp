/*
 * Tests the design pictures that are drawn on demand when a sprite under 'sprites/designs/' is
 * loaded. The first test covers how a picture name is split into model and design and how a design
 * gives its colour turn. The second registers a colour source, loads pictures through the sprite
 * cache and compares their pixels, so it has to clear the cache and unregister around the loads.
 */
#include "content/shoes/DesignReferenceSprites.h"
#include "engine/assets/SpriteAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <set>

using Vantorra::Content::DesignReferenceSprites;

TEST(DesignReferenceSprites, NamesSplitAtTheLastUnderscore) {
    struct Case {
        const char* name;
        bool ok;
        const char* model;
        const char* design;
    };
    // Only the last underscore separates, so a model name may contain some itself. A name without
    // one, or with nothing before or after it, is refused.
    for (const Case& c : {Case{"Shoe_Runner_Design2", true, "Shoe_Runner", "Design2"},
                          Case{"Shoe_VIP_Gold_Design1", true, "Shoe_VIP_Gold", "Design1"},
                          Case{"NoUnderscore", false, "", ""}, Case{"_Design1", false, "", ""},
                          Case{"Shoe_Runner_", false, "", ""}}) {
        std::string model, design;
        EXPECT_EQ(DesignReferenceSprites::SplitName(c.name, model, design), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(model, c.model);
            EXPECT_EQ(design, c.design);
        }
    }
    // The turn is the design's number less one. A name without a number gives 0, and so does
    // "Design0", which must not become -1.
    EXPECT_EQ(DesignReferenceSprites::ColourTurn("Design1"), 0);
    EXPECT_EQ(DesignReferenceSprites::ColourTurn("Design4"), 3);
    EXPECT_EQ(DesignReferenceSprites::ColourTurn("Special"), 0);
    EXPECT_EQ(DesignReferenceSprites::ColourTurn("Design0"), 0);
}

// The guided picture uses the target colours; a free-style picture of the same model differs, and an
// unknown model gives nothing.
TEST(DesignReferenceSprites, DrawsGuidedAndFreeStylePicturesOfKnownModels) {
    std::set<std::string> asked;
    DesignReferenceSprites::Register([&asked](const std::string& id) {
        asked.insert(id);
        // Makes a repeatable colour from the id: a remainder of 0 to 199 gives a shade up to about
        // 0.78, so different ids usually differ in red and green.
        const float shade = static_cast<float>(std::hash<std::string>{}(id) % 200) / 255.0f;
        return engine::Color(shade, 1.0f - shade, 0.5f, 1.0f);
    });
    // A picture cached earlier would be returned without asking the colour source.
    engine::SpriteAssets::ClearCache();
    auto guided = engine::SpriteAssets::Load("sprites/designs/Shoe_Runner_Design1", 64);
    auto free = engine::SpriteAssets::Load("sprites/designs/Shoe_Runner_Design2", 64);
    auto unknown = engine::SpriteAssets::Load("sprites/designs/Shoe_Nowhere_Design1", 64);
    // Done before the assertions, because a failed ASSERT leaves the test at once and the
    // registered lambda refers to the local `asked`. The second clearing keeps these made-up
    // colours out of later tests.
    DesignReferenceSprites::Unregister();
    engine::SpriteAssets::ClearCache();

    ASSERT_TRUE(guided);
    ASSERT_TRUE(free);
    EXPECT_FALSE(unknown);
    EXPECT_EQ(guided->texture()->width(), 64);
    EXPECT_FALSE(asked.empty());
    // rfind with position 0 tests for a prefix: the source must be asked with full ids.
    for (const std::string& id : asked) EXPECT_EQ(id.rfind("Colour_", 0), 0u) << id;

    int opaque = 0, different = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const engine::Color a = guided->texture()->GetPixel(x, y);
            const engine::Color b = free->texture()->GetPixel(x, y);
            if (a.a > 0.5f) ++opaque;
            if (a.r != b.r || a.g != b.g) ++different;
        }
    // More than a tenth of the 4096 pixels, so at least 410, must be covered, which rules out a
    // blank picture.
    EXPECT_GT(opaque, 64 * 64 / 10);
    EXPECT_GT(different, 0);
}
