/*
 * Checks which widget a tap at a screen point reaches, and what that widget then does. A small
 * scene is loaded from text for each test, and hitTest lays it out on a 1280x720 screen and
 * reports a button, a slider or the reason for a miss. Widget events travel through the scene's
 * bindings to a target component, which records them in one list shared by the tests. Later
 * objects lie above earlier ones, and the scene relies on that for its overlaps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "tests/ui/ui_scene.h"

namespace sw {
namespace {

// Global because the component that fills it is created by the scene loader, out of the test's
// reach. SetUp empties it so that no test sees the taps of another.
std::vector<std::string> taps;

class TapTarget final : public Component {
public:
    void hit(const std::string& what) { taps.push_back(what); }
    void level(float v) { taps.push_back("level " + std::to_string(v)); }
    // The operations listed here are the ones the scene text names under "op"; a renamed method
    // must be renamed there too.
    SW_COMPONENT(TapTarget, SW_OP(hit), SW_OP(level))
};
SW_REGISTER_COMPONENT(TapTarget)

// Two overlapping buttons (Back drawn over Front), a button with an icon, a slider, and a dialog
// whose panel covers the right half of the screen with a button of its own.
const char* const hudScene = R"({
  "objects": [
    {"name": "Target", "components": [{"type": "TapTarget"}]},
    {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
      {"name": "Front", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [0, 0], "size": [200, 100]},
       "components": [{"type": "Image"}, {"type": "Button",
         "onClick": [{"target": "Target", "component": "TapTarget", "op": "hit", "arg": "front"}]}]},
      {"name": "Over", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [100, 0], "size": [200, 100]},
       "components": [{"type": "Image"}, {"type": "Button",
         "onClick": [{"target": "Target", "component": "TapTarget", "op": "hit", "arg": "over"}]}]},
      {"name": "Fire", "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [100, 100]},
       "components": [{"type": "Image"}, {"type": "Button",
         "onPress": [{"target": "Target", "component": "TapTarget", "op": "hit", "arg": "fire down"}],
         "onRelease": [{"target": "Target", "component": "TapTarget", "op": "hit", "arg": "fire up"}]}],
       "children": [{"name": "Icon", "rect": {"size": [40, 40]}, "components": [{"type": "Image"}]},
                    {"name": "Glass", "components": [{"type": "Image", "raycastTarget": false}]}]},
      {"name": "Volume", "rect": {"anchor": [0, 0.5], "pivot": [0, 0.5], "size": [400, 40]},
       "components": [{"type": "Slider",
         "onValueChanged": [{"target": "Target", "component": "TapTarget", "op": "level"}]}]}
    ]},
    {"name": "Dialog", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "rect": {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [{"type": "Image", "color": [0, 0, 0, 0.8]}], "children": [
        {"name": "Ok", "rect": {"size": [160, 80]}, "components": [{"type": "Image"}, {"type": "Button",
          "onClick": [{"target": "Target", "component": "TapTarget", "op": "hit", "arg": "ok"}]}]}
      ]}
    ]}
  ]
})";

class HitTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        taps.clear();
        // A scene that fails to load ends the test here, before the body looks for objects in it.
        ASSERT_TRUE(testing::loadSceneText(runtime, hudScene));
    }
    HitResult at(float x, float y) { return hitTest(runtime.scenes(), {1280, 720}, {x, y}); }
    // Reduces a hit to one text: the path of the button or slider, or else the explanation of the
    // miss. This lets a single comparison cover both outcomes.
    std::string widgetAt(float x, float y) {
        const HitResult hit = at(x, y);
        if (hit.button) return hit.button->gameObject().path();
        if (hit.slider) return hit.slider->gameObject().path();
        return hit.describeMiss();
    }
    static GameObject& object(const char* path) { return testing::objectAt(path); }

    Runtime runtime;
};

TEST_F(HitTestTest, TheTopmostTappableWidgetWins) {
    struct Case {
        float x, y;
        const char* want;
    };
    // Fire sits in the bottom-left corner and covers x 0 to 100 and y 620 to 720, since y grows
    // downwards. Its Glass child lies over it but lets taps through. The panel starts at x = 640,
    // half the width, and Ok is centred in it at (960, 360), reaching from 880 to 1040.
    const std::vector<Case> cases = {
        {50, 50, "HUD/Front"},
        {150, 50, "HUD/Over"}, // drawn later, so on top
        {250, 50, "HUD/Over"},
        {50, 670, "HUD/Fire"}, // on its icon: the icon belongs to the button
        {5, 625, "HUD/Fire"},  // beside the icon
        {200, 360, "HUD/Volume"},
        {400, 200, "nothing tappable at (400, 200)"},
        {1000, 360, "Dialog/Panel/Ok"},
        {700, 100, "'Dialog/Panel' blocks (700, 100)"},
    };
    for (const Case& c : cases) EXPECT_EQ(widgetAt(c.x, c.y), c.want) << c.x << ", " << c.y;
}

TEST_F(HitTestTest, APanelBlocksTheWidgetsBelowIt) {
    // Over now covers x 700 to 900, wholly inside the panel's half. The panel has no button, yet
    // its image still stops the tap.
    testing::componentAt<RectTransform>("HUD/Over").pos = {700, 0}; // now under the dialog's panel
    EXPECT_EQ(widgetAt(750, 50), "'Dialog/Panel' blocks (750, 50)");
    // An inactive dialog takes its panel out of the way as well, so the tap reaches Over again.
    object("Dialog").setActive(false);
    EXPECT_EQ(widgetAt(750, 50), "HUD/Over");
    // A panel that lets taps through blocks nothing.
    object("Dialog").setActive(true);
    testing::componentAt<Image>("Dialog/Panel").raycastTarget = false;
    EXPECT_EQ(widgetAt(750, 50), "HUD/Over");
}

TEST_F(HitTestTest, WidgetsOutOfReachAreSkipped) {
    testing::componentAt<Button>("HUD/Over").interactable = false;
    // A non-interactable button does not block: the search goes on to what lies below. Only when
    // nothing is found does the message name the widget it passed over.
    EXPECT_EQ(widgetAt(150, 50), "HUD/Front") << "the button below a non-interactable one";
    EXPECT_EQ(widgetAt(250, 50),
              "nothing tappable at (250, 50) (passed over 'HUD/Over': it is not interactable)");
    object("HUD/Over").setActive(false);
    // An inactive object is not mentioned at all, unlike the disabled Button component below,
    // whose object is still on screen.
    EXPECT_EQ(widgetAt(250, 50), "nothing tappable at (250, 50)");
    testing::componentAt<Button>("HUD/Front").setEnabled(false);
    EXPECT_EQ(widgetAt(50, 50), "nothing tappable at (50, 50) (passed over 'HUD/Front': its Button is disabled)");
    testing::componentAt<Slider>("HUD/Volume").interactable = false;
    EXPECT_EQ(widgetAt(200, 360),
              "nothing tappable at (200, 360) (passed over 'HUD/Volume': it is not interactable)");
}

TEST_F(HitTestTest, ATapPressesReleasesAndClicks) {
    ASSERT_TRUE(at(50, 670).button->tap());
    ASSERT_TRUE(at(150, 50).button->tap());
    // Fire binds press and release but no click, while Over binds only a click, so two taps leave
    // three entries. Press comes before release.
    EXPECT_EQ(taps, (std::vector<std::string>{"fire down", "fire up", "over"}));
    const HitResult volume = at(300, 360);
    // The slider runs from x = 0 to 400, so 300 gives 0.75. Points beyond either end are held to 0
    // and 1.
    EXPECT_FLOAT_EQ(Slider::valueAt({300, 360}, volume.rect), 0.75f);
    EXPECT_FLOAT_EQ(Slider::valueAt({-20, 360}, volume.rect), 0.0f);
    EXPECT_FLOAT_EQ(Slider::valueAt({900, 360}, volume.rect), 1.0f);
}

TEST_F(HitTestTest, ButtonTintFollowsItsState) {
    Button& ok = testing::componentAt<Button>("Dialog/Panel/Ok");
    // Gives the pressed state a colour chosen here, so that the check does not rest on the default
    // one.
    ok.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_EQ(ok.tint(), ok.normalColor);
    ok.state = ButtonState::highlighted;
    EXPECT_EQ(ok.tint(), ok.highlightedColor);
    ok.state = ButtonState::pressed;
    EXPECT_EQ(ok.tint(), ok.pressedColor);
    // The stored state is still pressed at this point; not being interactable outranks it in both
    // the shown state and the tint.
    ok.interactable = false;
    EXPECT_EQ(ok.shownState(), ButtonState::disabled);
    EXPECT_EQ(ok.tint(), ok.disabledColor);
}

} // namespace
} // namespace sw
