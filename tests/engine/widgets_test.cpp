/*
 * Loads a small HUD from a scene file and drives its image, button and slider as code or a finger
 * would. Bindings in the scene lead from the widgets to WidgetTarget components, whose operations
 * append a line to one shared list. Tests compare that list with the expected lines, so it shows
 * which bindings ran, in what order and with what argument. It has to be cleared before a step
 * whose calls are to be judged alone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// At namespace scope because the targets are created by the scene loader, which leaves a test no
// chance to hand them a list. SetUp empties it, since it outlives a single test.
std::vector<std::string> heard;

// What widgets are bound to.
class WidgetTarget : public Component {
public:
    void ping() { heard.push_back(gameObject().name() + ".ping"); }
    void add(int n) { heard.push_back(gameObject().name() + ".add " + std::to_string(n)); }
    // std::to_string writes six decimals, so an argument of 1 is heard as "1.000000".
    void volume(float v) { heard.push_back(gameObject().name() + ".volume " + std::to_string(v)); }
    void rename(const std::string& s) { heard.push_back(gameObject().name() + ".rename " + s); }
    void toggle(bool b) { heard.push_back(gameObject().name() + (b ? ".toggle on" : ".toggle off")); }
    // Leaves no line in the list, so a click that includes it still counts just the other
    // bindings.
    void hideButton() { GameObject::find("HUD/Fire")->setActive(false); }
    SW_COMPONENT(WidgetTarget, SW_OP(ping), SW_OP(add), SW_OP(volume), SW_OP(rename), SW_OP(toggle), SW_OP(hideButton))
};

template <class T>
T& must(T* p) {
    // Throwing ends the test with a readable failure where a null dereference would crash the run.
    // The ASSERT macros cannot be used here, as they need a function returning void.
    if (!p) throw std::runtime_error("expected an object, found none");
    return *p;
}

// A small HUD: a fire button bound to two targets, an image, a slider.
const char* const hudScene = R"({
  "objects": [
    {"name": "Ship", "components": [{"type": "WidgetTarget"}]},
    {"name": "Radio", "components": [{"type": "WidgetTarget"}]},
    {"name": "HUD", "children": [
      {"name": "Fire", "components": [{"type": "Button",
         "onClick": [{"target": "Ship", "component": "WidgetTarget", "op": "ping"},
                     {"target": "Radio", "component": "WidgetTarget", "op": "add", "arg": 2},
                     {"target": "Ship", "component": "WidgetTarget", "op": "volume", "arg": 1},
                     {"target": "Radio", "component": "WidgetTarget", "op": "rename", "arg": "blue"},
                     {"target": "Ship", "component": "WidgetTarget", "op": "toggle", "arg": true}],
         "onPress": [{"target": "Ship", "component": "WidgetTarget", "op": "add", "arg": 1}],
         "onRelease": [{"target": "Ship", "component": "WidgetTarget", "op": "add", "arg": -1}]}]},
      {"name": "Health", "components": [{"type": "Image", "fillAmount": 3, "color": [1, 0, 0, 0.5]}]},
      {"name": "Shield", "components": [{"type": "Image", "fillAmount": -2}]},
      {"name": "Fuel", "components": [{"type": "Image", "fillAmount": 0.25}]},
      {"name": "Volume", "components": [{"type": "Slider", "value": 7,
         "onValueChanged": [{"target": "Radio", "component": "WidgetTarget", "op": "volume"}]}]}
    ]}
  ]
})";

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        Log::setEcho(false);
        // Asked for before the load, because the scene file refers to this type by its name alone.
        typeInfoOf<WidgetTarget>();
        // The process id and the test's name keep tests that run at the same time from sharing a
        // file.
        file = fs::path(::testing::TempDir()) /
               ("hud-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // loadFile reads it.
        std::ofstream(file) << hudScene;
        ASSERT_TRUE(runtime.scenes().loadFile("Hud", file));
        runtime.runFrame();
    }
    void TearDown() override { fs::remove(file); }

    template <class T>
    T& widget(const char* path) {
        return must(must(GameObject::find(path)).getComponent<T>());
    }

    Runtime runtime;
    fs::path file;
};

TEST_F(WidgetsTest, ImageFillAmountIsClampedOnEveryWrite) {
    // The file says 3 for Health and -2 for Shield, so values read from a scene are clamped to 0
    // to 1 just as those set by code are.
    EXPECT_EQ(widget<Image>("HUD/Health").fillAmount(), 1.0f) << "from the scene file";
    EXPECT_EQ(widget<Image>("HUD/Shield").fillAmount(), 0.0f);
    EXPECT_EQ(widget<Image>("HUD/Fuel").fillAmount(), 0.25f);
    EXPECT_EQ(widget<Image>("HUD/Health").color.a, 0.5f);

    struct Case {
        float written, read;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.0001f, 1.0f}, {17.0f, 1.0f}, {inf, 1.0f}, {-inf, 0.0f},
    };
    Image& image = widget<Image>("HUD/Fuel");
    for (const Case& c : cases) {
        image.setFillAmount(c.written);
        EXPECT_EQ(image.fillAmount(), c.read) << "written " << c.written;
    }
    // Differs from the file's 0.25 and from the 0 the last case left, so the copy can match only
    // by taking the current value.
    image.setFillAmount(0.75f);
    GameObject* copy = GameObject::instantiate(must(GameObject::find("HUD/Fuel")));
    EXPECT_EQ(must(copy->getComponent<Image>()).fillAmount(), 0.75f);
    image.setEnabled(false);
    EXPECT_FALSE(image.enabled());
}

TEST_F(WidgetsTest, ClickRunsItsBindingsInOrder) {
    Button& fire = widget<Button>("HUD/Fire");
    EXPECT_TRUE(fire.click());
    EXPECT_EQ(heard, (std::vector<std::string>{"Ship.ping", "Radio.add 2", "Ship.volume 1.000000", "Radio.rename blue",
                                               "Ship.toggle on"}));
    heard.clear();
    EXPECT_TRUE(fire.press());
    EXPECT_TRUE(fire.release());
    EXPECT_EQ(heard, (std::vector<std::string>{"Ship.add 1", "Ship.add -1"}));

    // A target that is gone is skipped; the others still run.
    GameObject::destroy(GameObject::find("Radio"));
    // The destroyed target is gone once the frame has run. Its two lines, add and rename, then
    // drop out of the five.
    runtime.runFrame();
    heard.clear();
    EXPECT_TRUE(fire.click());
    EXPECT_EQ(heard, (std::vector<std::string>{"Ship.ping", "Ship.volume 1.000000", "Ship.toggle on"}));
}

TEST_F(WidgetsTest, AButtonOutOfReachRefusesTaps) {
    struct Case {
        const char* what;
        std::function<void(GameObject& hud, Button&)> block;
        const char* why;
        // True where release() is still accepted and runs onRelease, so that a button disabled or
        // made not interactable during a hold can end it. An object inactive in the hierarchy
        // refuses the release as well.
        bool releases; // a finger lifted still ends a hold
    };
    const std::vector<Case> cases = {
        {"object inactive", [](GameObject&, Button& b) { b.gameObject().setActive(false); }, "not active in the hierarchy",
         false},
        {"parent inactive", [](GameObject& hud, Button&) { hud.setActive(false); }, "not active in the hierarchy", false},
        {"component disabled", [](GameObject&, Button& b) { b.setEnabled(false); }, "its Button is disabled", true},
        {"not interactable", [](GameObject&, Button& b) { b.interactable = false; }, "not interactable", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& hud = must(GameObject::find("HUD"));
        Button& fire = widget<Button>("HUD/Fire");
        c.block(hud, fire);
        heard.clear();
        EXPECT_NE(fire.whyNotTappable().find(c.why), std::string::npos) << fire.whyNotTappable();
        EXPECT_FALSE(fire.click());
        EXPECT_FALSE(fire.press());
        EXPECT_EQ(fire.release(), c.releases);
        // Click and press were refused and must leave nothing; the one line possible is the
        // release's "add -1".
        EXPECT_EQ(heard, c.releases ? std::vector<std::string>{"Ship.add -1"} : std::vector<std::string>{});

        // Undoes whichever block the case applied, so the next case starts from a tappable button
        // and fails for its own reason.
        hud.setActive(true);
        fire.gameObject().setActive(true);
        fire.setEnabled(true);
        fire.interactable = true;
        EXPECT_EQ(fire.whyNotTappable(), "");
    }
}

TEST_F(WidgetsTest, ABindingThatHidesItsButtonLetsTheRestRun) {
    Button& fire = widget<Button>("HUD/Fire");
    Binding hide;
    hide.target = must(GameObject::find("Ship")).getComponent<WidgetTarget>();
    hide.op = typeInfoOf<WidgetTarget>().op("hideButton");
    // The operation is looked up by name, and a misspelt name has to stop the test before the
    // binding is used.
    ASSERT_TRUE(hide.op);
    // Placed first, so the button is already hidden when the scene's five bindings come up.
    // Whether the button can be tapped is settled when the tap begins, not between bindings; the
    // second click is refused.
    fire.onClick.insert(fire.onClick.begin(), hide);
    EXPECT_TRUE(fire.click());
    EXPECT_EQ(heard.size(), 5u) << "the tap that began still runs every binding";
    EXPECT_FALSE(fire.click());
}

TEST_F(WidgetsTest, SliderClampsAndReportsOnlyChanges) {
    Slider& volume = widget<Slider>("HUD/Volume");
    EXPECT_EQ(volume.value(), 1.0f) << "from the scene file";
    // Leaves the slider at 0, so the first drag below, to 0.5, is a real change.
    volume.setValue(-3.0f);
    EXPECT_EQ(volume.value(), 0.0f);
    EXPECT_TRUE(heard.empty()) << "code setting the value runs no bindings";

    struct Step {
        float dragged;
        float value;
        bool reported;
    };
    // A change is judged after clamping: dragging to 2 moves the value from 0.5 to 1 and is
    // reported, while 5 clamps to the same 1 and is not.
    const std::vector<Step> steps = {
        {0.5f, 0.5f, true}, {0.5f, 0.5f, false}, {2.0f, 1.0f, true}, {5.0f, 1.0f, false},
        {-1.0f, 0.0f, true}, {0.0f, 0.0f, false}, {0.25f, 0.25f, true},
    };
    for (const Step& s : steps) {
        heard.clear();
        // The result says that the drag was accepted, not that the value moved: it is true for the
        // repeated 0.5 too.
        EXPECT_TRUE(volume.drag(s.dragged));
        EXPECT_EQ(volume.value(), s.value) << "dragged to " << s.dragged;
        // The binding in the scene has no "arg" of its own, so the operation receives the slider's
        // new value.
        EXPECT_EQ(heard, s.reported ? std::vector<std::string>{"Radio.volume " + std::to_string(s.value)}
                                    : std::vector<std::string>{})
            << "dragged to " << s.dragged;
    }

    // A slider out of reach takes no drag.
    heard.clear();
    volume.interactable = false;
    // 0.9 differs from the current 0.25, so a drag that got through would show both in the value
    // and in the list. Each block is lifted before the next one is tried.
    EXPECT_FALSE(volume.drag(0.9f));
    EXPECT_NE(volume.whyNotDraggable().find("not interactable"), std::string::npos);
    volume.interactable = true;
    volume.setEnabled(false);
    EXPECT_FALSE(volume.drag(0.9f));
    volume.setEnabled(true);
    volume.gameObject().setActive(false);
    EXPECT_FALSE(volume.drag(0.9f));
    EXPECT_EQ(volume.value(), 0.25f);
    EXPECT_TRUE(heard.empty());
}

} // namespace
} // namespace sw
