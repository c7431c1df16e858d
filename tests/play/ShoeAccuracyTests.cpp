/*
 * Checks how painted texels become a colour accuracy and how that becomes stars. The first two
 * tests feed plain numbers to the distance and rating functions. The others spawn a shoe, load it
 * for painting, fill its islands with colours and read the result back. The order matters:
 * LoadForPainting resolves the target colours, and the ratios and accuracies rest on counts that
 * ReadBackAll brings up to date.
 */
#include "tests/play/ShoeTestScene.h"

#include "game/play/ColourCounterExtensions.h"
#include "game/state/LevelLibrary.h"

#include "engine/core/Log.h"
#include "engine/paint/ColourCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Color;
using engine::ColourContribution;
using Vantorra::Game::ColourCounterExtensions;

const float NaN = std::numeric_limits<float>::quiet_NaN();
// The distance from black to white in RGB, the longest there is between colours in the 0 to 1
// range. Dividing by it brings a distance into 0 to 1.
const float Sqrt3 = 1.7320508f;

ColourContribution Of(const Color& colour, int count) {
    ColourContribution c;
    c.color = colour;
    c.Count = count;
    return c;
}

// The total may exceed the sum of the counts, and each texel left over enters the average at
// distance 1. Half red with red as target gives (50 x 0 + 50 x 1) / 100 = 0.5. One red and three
// black texels give (0 + 3 x 1) / 4 = 0.75.
TEST(ColourDistance, AveragesOverTheWholeMaskWithUncountedTexelsAtOne) {
    struct Case {
        const char* what;
        int total;
        std::vector<ColourContribution> contributions;
        Color target;
        float expected;
    };
    const Color white = Color::white(), black = Color::black(), red(1, 0, 0, 1);
    const std::vector<Case> cases = {
        {"unpainted", 100, {}, red, 1.0f},
        {"all in the target colour", 100, {Of(red, 100)}, red, 0.0f},
        {"all in the opposite corner", 100, {Of(black, 100)}, white, Sqrt3},
        {"half target, half unpainted", 100, {Of(red, 50)}, red, 0.5f},
        {"alpha is ignored", 10, {Of(Color(1, 0, 0, 0), 10)}, red, 0.0f},
        {"two colours weighted by count", 4, {Of(red, 1), Of(Color(0, 0, 0, 1), 3)}, red, 0.75f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ColourCounterExtensions::GetAverageColourDistance(c.total, c.contributions, c.target), c.expected,
                    1e-6f)
            << c.what;
    // With no texels there is no average, and the result is NaN instead of 0, which would read as
    // a perfect match.
    EXPECT_TRUE(std::isnan(ColourCounterExtensions::GetAverageColourDistance(0, {}, red))) << "nothing counted";
}

TEST(ColourRating, ScoresMapToStarsByTheDefaultThresholds) {
    Vantorra::Data::LevelLibrary library;
    // The score of a bare shoe: every texel at distance 1, scaled by the longest distance. At
    // about 0.4226 it stays below the 0.5 that earns the first star.
    const float unpainted = 1.0f - 1.0f / Sqrt3;
    struct Case {
        float score;
        int stars;
    };
    const Case cases[] = {{unpainted, 0}, {1.0f, 5},  {0.9f, 5},  {0.8f, 4}, {0.7f, 3}, {0.6f, 2},
                          {0.5f, 1},      {0.49f, 0}, {0.0f, 0},  {NaN, 0}};
    // The limits are inclusive, so 0.8 earns 4 stars and 0.5 earns 1, while 0.49 earns none. NaN
    // also gives 0 stars, which covers a score taken before anything was counted.
    for (const Case& c : cases) EXPECT_EQ(library.GetColourRating(c.score), c.stars) << c.score;
    EXPECT_NEAR(unpainted, 0.4226f, 1e-4f);
    // The result is random, so the test checks the lower bound over many draws instead of a value.
    for (int i = 0; i < 50; ++i) EXPECT_GE(library.GetRandomRating(), 3);
}

class ShoeAccuracy : public shoetests::ShoeScene {};

TEST_F(ShoeAccuracy, UnpaintedShoeScoresOneMinusOneOverRootThreeAndNoStars) {
    Vantorra::Game::Shoe* shoe = SpawnShoe();
    ASSERT_NE(shoe, nullptr);
    shoe->LoadForPainting(ColourFn());
    EXPECT_TRUE(std::isnan(shoe->GetPaintedRatio())) << "before any read-back nothing is counted";
    // Gives the sections their texel totals; until then the painted ratio is NaN.
    ReadBackAll(shoe);
    for (const auto& section : shoe->sections) {
        EXPECT_GT(section->Total(), 0) << section->gameObject()->GetName();
        EXPECT_NEAR(section->GetColourAccuracy(), 1.0f - 1.0f / Sqrt3, 1e-5f);
    }
    EXPECT_NEAR(shoe->GetColourAccuracy(), 1.0f - 1.0f / Sqrt3, 1e-5f);
    EXPECT_FLOAT_EQ(shoe->GetPaintedRatio(), 0.0f);
    EXPECT_EQ(content->LevelLibrary()->GetColourRating(shoe->GetColourAccuracy()), 0);
}

TEST_F(ShoeAccuracy, ShoePaintedInItsTargetColoursScoresOneAndFiveStars) {
    Vantorra::Game::Shoe* shoe = SpawnShoe();
    shoe->LoadForPainting(ColourFn());
    const auto* colours = content->ColorLibrary();
    PaintIslands(shoe, "Shoe_Runner", [&](const Vantorra::Content::ShoeSectionGeometry& section) {
        // The geometry's colour id is first translated to the library's form, since the loop
        // compares it with library ids.
        const std::string id = Vantorra::Content::ShoePrefabs::TargetColourId(section.targetColourId);
        for (const auto& c : colours->Content())
            if (c->Id() == id) return c->Color();
        return Color::clear();
    });
    ReadBackAll(shoe);
    for (const auto& section : shoe->sections) EXPECT_FLOAT_EQ(section->GetColourAccuracy(), 1.0f);
    EXPECT_FLOAT_EQ(shoe->GetColourAccuracy(), 1.0f);
    EXPECT_FLOAT_EQ(shoe->GetPaintedRatio(), 1.0f);
    EXPECT_FLOAT_EQ(shoe->GetCorrectRatio(), 1.0f);
    EXPECT_EQ(content->LevelLibrary()->GetColourRating(shoe->GetColourAccuracy()), 5);
}

// The expected value is the sum of accuracy times texels, divided by all texels. A plain mean over
// the sections would give a small one as much say as a large one.
TEST_F(ShoeAccuracy, ShoeAccuracyWeightsSectionsByTheirTexels) {
    Vantorra::Game::Shoe* shoe = SpawnShoe();
    shoe->LoadForPainting(ColourFn());
    // Everything in the catalogue's black: sections that want it score 1, the others by their
    // distance from it.
    const Color black = palette.at("Colour_Black")->color();
    PaintIslands(shoe, "Shoe_Runner", [&](const auto&) { return black; });
    ReadBackAll(shoe);
    float weighted = 0.0f;
    int texels = 0;
    for (const auto& section : shoe->sections) {
        const Color target = section->colour()->color();
        const float dr = target.r - black.r, dg = target.g - black.g, db = target.b - black.b;
        const float d = std::sqrt(dr * dr + dg * dg + db * db);
        EXPECT_NEAR(section->GetColourAccuracy(), 1.0f - d / Sqrt3, 1e-5f) << section->gameObject()->GetName();
        weighted += section->GetColourAccuracy() * static_cast<float>(section->Total());
        texels += section->Total();
    }
    EXPECT_NEAR(shoe->GetColourAccuracy(), weighted / static_cast<float>(texels), 1e-5f);
    // The painted ratio measures coverage alone: it is full here even though the colour is wrong
    // for some sections.
    EXPECT_FLOAT_EQ(shoe->GetPaintedRatio(), 1.0f);
}

TEST_F(ShoeAccuracy, SectionWhoseTargetColourIsNotInTheLibraryIsLoggedAndScoresZero) {
    Vantorra::Game::Shoe* shoe = SpawnShoe();
    Vantorra::Game::ShoeSection* odd = shoe->sections.front().Get();
    // Has to be set before LoadForPainting, which looks the id up and logs the failure; the
    // capture is opened first for the same reason.
    odd->color.colorId = "Colour_Chartreuse";
    engine::LogCapture capture;
    shoe->LoadForPainting(ColourFn());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Colour_Chartreuse"));
    PaintIslands(shoe, "Shoe_Runner", [](const auto&) { return Color::white(); });
    ReadBackAll(shoe);
    EXPECT_EQ(odd->colour(), nullptr);
    EXPECT_FLOAT_EQ(odd->GetColourAccuracy(), 0.0f);
    EXPECT_FLOAT_EQ(odd->GetCorrectPaintedAmount(), 0.0f);
    // A section without a target counts as 0 and does not turn the accuracy of the whole shoe into
    // NaN.
    EXPECT_FALSE(std::isnan(shoe->GetColourAccuracy()));
}

TEST_F(ShoeAccuracy, DiscardAllPaintEmptiesTheCounts) {
    Vantorra::Game::Shoe* shoe = SpawnShoe();
    shoe->LoadForPainting(ColourFn());
    PaintIslands(shoe, "Shoe_Runner", [](const auto&) { return Color::white(); });
    ReadBackAll(shoe);
    ASSERT_FLOAT_EQ(shoe->GetPaintedRatio(), 1.0f);
    shoe->DiscardAllPaint();
    EXPECT_FLOAT_EQ(shoe->GetPaintedRatio(), 0.0f) << "counts are zero at once";
    // Counts the texels afresh. The check before it could pass on cleared numbers alone, whereas
    // paint left in the texture would show up here as a ratio above 0.
    ReadBackAll(shoe);
    EXPECT_FLOAT_EQ(shoe->GetPaintedRatio(), 0.0f) << "and the paint itself is gone";
}

} // namespace
