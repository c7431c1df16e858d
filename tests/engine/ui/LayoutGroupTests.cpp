/*
 * Runs the layout groups and the content size fitter on small trees of rects and compares the
 * outcome with positions worked out by hand. A test builds a panel, sets the group's fields, adds
 * children and only then triggers a layout, through an immediate rebuild or through a frame step.
 * Results are read back from world corners rather than from the children's own anchored values, so
 * the checks do not depend on how a group chooses to anchor what it places.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace uitest {
namespace {

/// Rect of `rt` relative to the top-left corner of `parent`, y growing downwards (as layouts think).
Rect FromTopLeft(const RectTransform& rt, const RectTransform& parent) {
    // Corner 0 is the lower left, 1 the upper left and 2 the upper right. The result is in world
    // units, so it matches sizes given in canvas units only while the canvas scale is 1, as it is
    // for these tests.
    const auto c = rt.GetWorldCorners();
    const auto p = parent.GetWorldCorners();
    return Rect(c[0].x - p[1].x, p[1].y - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y);
}

class LayoutGroupTest : public UiFixture {
protected:
    RectTransform* MakePanel(float w, float h) {
        return MakeRect("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {w, h});
    }
    RectTransform* AddChild(RectTransform* panel, const std::string& name, float prefW, float prefH,
                            float flexW = -1) {
        // The child starts centred at 10 x 10, a size no test here expects, so a group that failed
        // to place or size it would show up. The wanted size goes into the LayoutElement instead.
        RectTransform* rt = MakeRect(name, panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        auto* e = rt->gameObject()->AddComponent<LayoutElement>();
        e->SetPreferredWidth(prefW);
        e->SetPreferredHeight(prefH);
        e->SetFlexibleWidth(flexW);
        return rt;
    }
};

// Expected place measured from the parent's top-left corner, with y growing downwards, as
// FromTopLeft returns it.
struct RectCase {
    float x, y, w, h;
};

void ExpectPlaced(const RectTransform& rt, const RectTransform& parent, const RectCase& e) {
    const Rect r = FromTopLeft(rt, parent);
    EXPECT_NEAR(r.x, e.x, 1e-3f) << rt.GetName();
    EXPECT_NEAR(r.y, e.y, 1e-3f) << rt.GetName();
    EXPECT_NEAR(r.width, e.w, 1e-3f) << rt.GetName();
    EXPECT_NEAR(r.height, e.h, 1e-3f) << rt.GetName();
}

TEST_F(LayoutGroupTest, VerticalGroupStacksThreeChildrenWithPaddingAndSpacing) {
    RectTransform* panel = MakePanel(300, 500);
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = RectOffset(5, 15, 10, 20);
    group->spacing = 10;
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = false;
    RectTransform* a = AddChild(panel, "A", 100, 50);
    RectTransform* b = AddChild(panel, "B", 100, 100);
    RectTransform* c = AddChild(panel, "C", 100, 150);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // The width is 300 - 5 - 15 = 280, because the children are stretched between the left and
    // right padding despite preferring 100. The tops add up from the padding: 10, then 10 + 50 +
    // 10 = 70, then 70 + 100 + 10 = 180.
    const RectCase expected[] = {{5, 10, 280, 50}, {5, 70, 280, 100}, {5, 180, 280, 150}};
    RectTransform* children[] = {a, b, c};
    for (int i = 0; i < 3; ++i)
        ExpectPlaced(*children[i], *panel, expected[i]);
    EXPECT_FLOAT_EQ(group->preferredHeight(), 10 + 50 + 10 + 100 + 10 + 150 + 20);
}

// The children and gaps need 220 of 400, which leaves 180. Without expansion the alignment puts
// that space in front of the row: 0 for left, 90 for centre, 180 for right. With expansion it is
// split evenly, 60 each, giving widths 110, 140 and 130 that fill the panel exactly. Heights are
// 100 rather than the preferred 30 throughout, so the vertical half of the alignment has no
// visible effect here.
TEST_F(LayoutGroupTest, HorizontalGroupAlignmentsAndExpansion) {
    struct Case {
        const char* name;
        TextAnchor alignment;
        bool forceExpand;
        RectCase a, b, c;
    };
    // Panel 400 x 100, children preferred 50 / 80 / 70 wide (200 in all, spacing 10 => 220).
    const Case cases[] = {
        {"UpperLeftNoExpand",
         TextAnchor::UpperLeft,
         false,
         {0, 0, 50, 100},
         {60, 0, 80, 100},
         {150, 0, 70, 100}},
        {"MiddleCenterNoExpand",
         TextAnchor::MiddleCenter,
         false,
         {90, 0, 50, 100},
         {150, 0, 80, 100},
         {240, 0, 70, 100}},
        {"LowerRightNoExpand",
         TextAnchor::LowerRight,
         false,
         {180, 0, 50, 100},
         {240, 0, 80, 100},
         {330, 0, 70, 100}},
        {"ForceExpandShares",
         TextAnchor::UpperLeft,
         true,
         {0, 0, 110, 100},
         {120, 0, 140, 100},
         {270, 0, 130, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* panel = MakePanel(400, 100);
        auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->spacing = 10;
        group->childAlignment = c.alignment;
        group->childForceExpandWidth = c.forceExpand;
        RectTransform* a = AddChild(panel, "A", 50, 30);
        RectTransform* b = AddChild(panel, "B", 80, 30);
        RectTransform* d = AddChild(panel, "C", 70, 30);
        LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        ExpectPlaced(*a, *panel, c.a);
        ExpectPlaced(*b, *panel, c.b);
        ExpectPlaced(*d, *panel, c.c);
        // Removes this case's panel with its children, so the next case starts without leftovers
        // on the shared canvas.
        Object::DestroyImmediate(panel->gameObject());
    }
}

TEST_F(LayoutGroupTest, UncontrolledChildrenKeepTheirSizeAndInactiveOnesAreSkipped) {
    RectTransform* panel = MakePanel(400, 100);
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = false;
    group->childControlHeight = false;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleLeft;
    RectTransform* a = MakeRect("A", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20});
    RectTransform* hidden = MakeRect("Hidden", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20});
    RectTransform* b = MakeRect("B", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 40});
    // Hidden sits between A and B and is as wide as A. If it still took part, B would start at 80
    // instead of 40.
    hidden->gameObject()->SetActive(false);
    Step(); // the frame's interface pass lays out every canvas
    // With size control off, the group moves the children but leaves their sizes alone. Each is
    // centred vertically on its own: (100 - 20) / 2 = 40 for A and (100 - 40) / 2 = 30 for B.
    ExpectPlaced(*a, *panel, {0, 40, 40, 20});
    ExpectPlaced(*b, *panel, {40, 30, 60, 40});
}

TEST_F(LayoutGroupTest, GridPlacesCellsRowByRow) {
    RectTransform* panel = MakePanel(400, 400);
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = Vector2(100, 50);
    grid->spacing = Vector2(10, 5);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->padding = RectOffset(20, 0, 30, 0);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i)
        cells.push_back(
            MakeRect("Cell" + std::to_string(i), panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // The cells are created at 1 x 1 and take their size from cellSize. The second column starts
    // at 20 + 100 + 10 = 130. The third cell wraps to a new row at 30 + 50 + 5 = 85, which also
    // makes the preferred height two rows plus the top padding.
    ExpectPlaced(*cells[0], *panel, {20, 30, 100, 50});
    ExpectPlaced(*cells[1], *panel, {130, 30, 100, 50});
    ExpectPlaced(*cells[2], *panel, {20, 85, 100, 50});
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 30 + 50 + 5 + 50);
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsTheContentToItsChildren) {
    // Anchored along the canvas's top edge with zero height: the width comes from the anchors,
    // while the height has to come from the fitter.
    RectTransform* content = MakeRect("Content", nullptr, {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 4;
    group->childForceExpandHeight = false;
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i)
        AddChild(content, "Row" + std::to_string(i), 10, 60);
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // Five rows of 60 with four gaps of 4 give 316. The width stays at the canvas's 1000 because
    // only the vertical fit is set.
    EXPECT_FLOAT_EQ(content->rect().height, 5 * 60 + 4 * 4);
    EXPECT_FLOAT_EQ(content->rect().width, 1000);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*content), 5 * 60 + 4 * 4);
}

} // namespace
} // namespace uitest
