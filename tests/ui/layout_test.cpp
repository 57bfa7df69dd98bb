/*
 * Checks how canvases and rectangles turn into pixel positions, from the scale of one canvas up to
 * the layout of a whole scene. The canvas scale comes from the screen size, each rectangle is
 * placed inside its parent's with that scale, and the result is a flat list in drawing order. The
 * first tests call these steps directly on objects built by hand; the later ones load scenes from
 * text and also cover fill, templates and error messages. Expected numbers are in pixels, with y
 * growing downwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "tests/ui/ui_scene.h"

namespace sw {
namespace {

using testing::loadSceneText;

std::string show(const ScreenRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// Allows a hundredth of a pixel for float rounding. A failure on any one side prints the whole
// rectangle, because a wrong pivot or scale usually shows in several numbers at once.
void expectRect(const ScreenRect& got, const ScreenRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what << ": " << show(got);
    EXPECT_NEAR(got.y, want.y, 0.01f) << what << ": " << show(got);
    EXPECT_NEAR(got.width, want.width, 0.01f) << what << ": " << show(got);
    EXPECT_NEAR(got.height, want.height, 0.01f) << what << ": " << show(got);
}

TEST(CanvasScale, FollowsWidthHeightOrAMixOfThem) {
    struct Case {
        float match, screenW, screenH, scale;
    };
    // Match 0 takes width / 1280 and match 1 takes height / 720. Between them the ratios are
    // blended by multiplication: 640x720 gives 0.5 and 1, and halfway is the square root of 0.5,
    // about 0.7071, not the average 0.75.
    const std::vector<Case> cases = {
        {0.0f, 1280, 720, 1.0f}, {1.0f, 1280, 720, 1.0f}, {0.0f, 640, 720, 0.5f},  {1.0f, 640, 720, 1.0f},
        {0.5f, 640, 720, 0.7071f}, {1.0f, 1920, 1440, 2.0f}, {0.0f, 1920, 1440, 1.5f}, {0.5f, 2560, 1440, 2.0f},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor({c.screenW, c.screenH}), c.scale, 0.001f)
            << "match " << c.match << " on " << c.screenW << "x" << c.screenH;
    }
}

TEST(PlaceInParent, AnchorsPivotPositionAndSize) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        float scale;
        ScreenRect want;
    };
    // The parent does not start at the origin, so a placement that forgets to add its corner
    // fails.
    const ScreenRect parent{100, 50, 800, 400};
    // The anchors pick a point or span in the parent, the scaled position moves it, and the pivot
    // says which point of the rectangle lands there. For the bottom-right case the anchor is (900,
    // 450), moved by (-60, -40) to (840, 410); half of 80x40 is then taken off, giving (800, 390).
    const std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 1, {400, 200, 200, 100}},
        {"moved right and down", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 20}, {200, 100}, 1, {430, 220, 200, 100}},
        {"top-left corner, pivot top-left", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 40}, 1, {110, 60, 50, 40}},
        {"bottom-right corner, pivot centred", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-60, -40}, {80, 40}, 1, {800, 390, 80, 40}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, 1, {120, 70, 760, 360}},
        {"stretched across the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 60}, 1, {100, 58, 800, 60}},
        {"centred at scale 2", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 50}, 2, {420, 200, 200, 100}},
        {"margin at scale 0.5", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, 0.5f, {110, 60, 780, 380}},
    };
    for (const Case& c : cases) {
        RectTransform rect;
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.pos = c.pos;
        rect.size = c.size;
        // With stretched anchors the size is added to the span between them, so a negative size is
        // a margin: 800 - 40 leaves 760, with 20 on either side. At scale 0.5 the margin shrinks
        // too, and the width is 780.
        expectRect(placeInParent(rect, parent, c.scale), c.want, c.what);
    }
}

// A canvas with a bottom-right button holding a label, a stretched panel and an object with no
// rect, laid out on the reference screen and on one of another shape, matching width or height.
const char* const screenScene = R"({
  "objects": [
    {"name": "World"},
    {"name": "Menu", "components": [{"type": "Canvas", "matchWidthOrHeight": MATCH}], "children": [
      {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-100, -100]}, "children": [
        {"name": "Play", "rect": {"anchor": [1, 1], "pivot": [1, 1], "pos": [-10, -10], "size": [200, 80]},
         "children": [{"name": "Label"}]}
      ]},
      {"name": "Hidden", "active": false, "rect": {"size": [10, 10]}}
    ]}
  ]
})";

std::string withMatch(float match) {
    std::string text = screenScene;
    // MATCH is a bare word, so the scene text is valid JSON only after this replacement. The
    // search is case-sensitive and therefore skips the field name matchWidthOrHeight; the 5 is the
    // length of the placeholder.
    text.replace(text.find("MATCH"), 5, std::to_string(match));
    return text;
}

TEST(LayoutScreen, PlacesEveryActiveUiObjectInHierarchyOrder) {
    struct Case {
        float match, screenW, screenH;
        ScreenRect panel, play;
    };
    // At scale 2 the panel's margin of 50 becomes 100, so it ends at (2460, 980). Play keeps 20
    // pixels from that corner and measures 400x160, which puts its top left at (2040, 800).
    const std::vector<Case> cases = {
        {0.0f, 1280, 720, {50, 50, 1180, 620}, {1020, 580, 200, 80}},
        {1.0f, 1280, 720, {50, 50, 1180, 620}, {1020, 580, 200, 80}},
        // 2560x1080 matching the width: scale 2.
        {0.0f, 2560, 1080, {100, 100, 2360, 880}, {2040, 800, 400, 160}},
        // The same screen matching the height: scale 1.5.
        {1.0f, 2560, 1080, {75, 75, 2410, 930}, {2170, 870, 300, 120}},
    };
    for (const Case& c : cases) {
        Runtime runtime;
        ASSERT_TRUE(loadSceneText(runtime, withMatch(c.match)));
        const std::vector<UiElement> layout = layoutScreen(runtime.scenes(), {c.screenW, c.screenH});
        std::vector<std::string> order;
        for (const UiElement& e : layout) order.push_back(e.object ? e.object->path() : "?");
        // World has no canvas above it and Hidden is inactive, so neither is listed. This check
        // must stop the test on failure, since the lines below index the list by position.
        ASSERT_EQ(order, (std::vector<std::string>{"Menu", "Menu/Panel", "Menu/Panel/Play", "Menu/Panel/Play/Label"}));
        const std::string what = "match " + std::to_string(c.match) + " on " + std::to_string(int(c.screenW));
        expectRect(layout[0].rect, {0, 0, c.screenW, c.screenH}, what + ": canvas");
        expectRect(layout[1].rect, c.panel, what + ": panel");
        expectRect(layout[2].rect, c.play, what + ": button");
        expectRect(layout[3].rect, c.play, what + ": a label with no rect fills its button");
        // Asking for one object must agree with the full layout, scale and parents included.
        expectRect(layoutRect(testing::objectAt("Menu/Panel/Play"), {c.screenW, c.screenH}).value(), c.play,
                   what + ": one object's rect");
    }
}

TEST(LayoutScreen, CanvasesDrawBySortOrderThenHierarchy) {
    Runtime runtime;
    ASSERT_TRUE(loadSceneText(runtime, R"({"objects": [
      {"name": "Front", "components": [{"type": "Canvas", "sortOrder": 1}]},
      {"name": "Menu", "components": [{"type": "Canvas"}]},
      {"name": "World", "children": [{"name": "Hud", "components": [{"type": "Canvas"}]}]},
      {"name": "Backdrop", "components": [{"type": "Canvas", "sortOrder": -1}]},
      {"name": "Off", "active": false, "components": [{"type": "Canvas", "sortOrder": 5}]}
    ]})"));
    std::vector<std::string> order;
    for (const UiElement& e : layoutScreen(runtime.scenes(), {1280, 720})) order.push_back(e.object ? e.object->path() : "?");
    // Menu and Hud have no sort order of their own and fall between -1 and 1, in the order of the
    // hierarchy. World itself is not listed, though its canvas child is, and the inactive Off
    // stays out despite having the highest order.
    EXPECT_EQ(order, (std::vector<std::string>{"Backdrop", "Menu", "World/Hud", "Front"}));
}

TEST(LayoutScreen, SceneFileRectsAndWidgetLooks) {
    Runtime runtime;
    ASSERT_TRUE(loadSceneText(runtime, R"({"templates": [{"name": "Chip", "rect": {"size": [30, 30]}}],
      "objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bar", "rect": {"anchor": [0, 0], "pivot": [0, 0], "size": [300, 20]},
       "components": [{"type": "Image", "fillMethod": "horizontal", "fillOrigin": 1, "fillAmount": 0.25}]},
      {"name": "Chip", "template": "Chip", "rect": {"pos": [5, 0]}}
    ]}]})"));
    const Image& bar = testing::componentAt<Image>("C/Bar");
    EXPECT_TRUE(bar.fillMethod == FillMethod::horizontal);
    // A quarter of 300 is 75 pixels, and origin 1 fills from the right edge, so the part begins at
    // 300 - 75 = 225.
    expectRect(bar.filledRect({0, 0, 300, 20}), {225, 0, 75, 20}, "filled from the right");
    const RectTransform& chip = testing::componentAt<RectTransform>("C/Chip");
    EXPECT_EQ(chip.size, (Vec2{30, 30})) << "kept from the template";
    EXPECT_EQ(chip.pos, (Vec2{5, 0})) << "changed by the copy";
    // The copy's "rect" changes the RectTransform that came with the template; it must not add a
    // second one beside it.
    EXPECT_EQ(testing::objectAt("C/Chip").getComponents<RectTransform>().size(), 1u);
}

TEST(LayoutScreen, BadRectsAreReportedWithTheirPlace) {
    Runtime runtime;
    // The load fails, yet goes on past the first mistake, so one attempt reports all three. The
    // errors come in the order of the objects in the text.
    ASSERT_FALSE(loadSceneText(runtime, R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
      {"name": "A", "rect": [0, 0]},
      {"name": "B", "rect": {"anchor": [0, 0], "sise": [1, 1]}},
      {"name": "D", "components": [{"type": "Image", "fillMethod": "diagonal"}]}
    ]}]})"));
    const std::vector<std::string>& errors = runtime.scenes().lastErrors();
    ASSERT_EQ(errors.size(), 3u);
    // Only the telling parts of each message are compared: the place, the misspelt field, and the
    // allowed names next to the one found. Wording around them may change freely.
    EXPECT_NE(errors[0].find("'C/A'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'rect' must be an object"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("RectTransform has no field 'sise'"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("expected one of \"none\", \"horizontal\", \"vertical\", \"radial\", found \"diagonal\""),
              std::string::npos)
        << errors[2];
}

} // namespace
} // namespace sw
