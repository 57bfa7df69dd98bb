// Pictures of the UI drawn over the real "GamePlay" scene at 1280x720, checked at pixels and
// regions the layout fixes. Each test also writes its PNG (to the test's temporary directory)
// for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "frontend/gl/offscreen_gl.h"
#include "frontend/gl/pixels.h"
#include "frontend/ui_render/ui_renderer.h"
#include "robot/hero_controller_extension.h"
#include "state/game_constants.h"

// Mesa's software driver leaves a few blocks behind in a module it unloads before the leak check,
// where no suppression can name them: sanitizer builds check these tests' memory use, not leaks.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace sw::frontend {
namespace {

constexpr int width = 1280, height = 720;
constexpr std::uint32_t clearColour = 0x000000u;

class UiPicture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LP_NUM_THREADS", "2", 0); // a shared machine: software GL on two threads
        Log::setEcho(false);
        steelwing::GameConstants::resetForTests();
        std::string error;
        ASSERT_TRUE(gl.open(width, height, error)) << error;
        ASSERT_TRUE(renderer.init(error)) << error;
        ASSERT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
    }
    void TearDown() override { steelwing::GameConstants::resetForTests(); }

    void loadGamePlay() {
        ASSERT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlay")));
        runtime.runFrame();
    }
    void runSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) runtime.runFrame();
    }
    std::vector<std::uint8_t> picture(const std::string& name) {
        gl.bind();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.draw(runtime, width, height);
        std::vector<std::uint8_t> pixels = gl.readPixels();
        std::string error;
        const auto file = std::filesystem::path(::testing::TempDir()) / ("steelwing_" + name + ".png");
        EXPECT_TRUE(writePng(file.string(), pixels, width, height, error)) << error;
        return pixels;
    }
    static ScreenRect rectOf(const char* path) {
        GameObject* o = GameObject::find(path);
        if (!o) throw std::runtime_error(std::string("no object at ") + path);
        return layoutRect(*o, {width, height}).value();
    }
    template <class T>
    static T& componentAt(const char* path) {
        GameObject* o = GameObject::find(path);
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) throw std::runtime_error(std::string("nothing at ") + path);
        return *c;
    }
    static std::uint32_t at(const std::vector<std::uint8_t>& p, float x, float y) {
        return rgbAt(p, width, static_cast<int>(x), static_cast<int>(y));
    }

    OffscreenGl gl;
    UiRenderer renderer;
    Runtime runtime;
};

// 8 bits a channel of a colour over black at its alpha, as the blend makes it.
std::uint32_t overBlack(Color c) {
    auto channel = [&](float v) { return static_cast<std::uint32_t>(std::lround(v * c.a * 255.0f)); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

bool nearTolerance(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((a >> shift) & 0xffu) - static_cast<int>((b >> shift) & 0xffu);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}
bool near(std::uint32_t a, std::uint32_t b) { return nearTolerance(a, b, 1); }

TEST_F(UiPicture, MainMenuButtonInItsNormalThenItsPressedTint) {
    loadGamePlay();
    const ScreenRect play = rectOf("MainMenu/SettingsButton");
    EXPECT_EQ(play, (ScreenRect{448, 468, 184, 84}));
    const Button& button = componentAt<Button>("MainMenu/SettingsButton");
    const Color face = componentAt<Image>("MainMenu/SettingsButton").color;
    auto tinted = [&](Color tint) { return Color{face.r * tint.r, face.g * tint.g, face.b * tint.b, face.a * tint.a}; };
    // Halfway down, inside its border and away from its label, the face shows its tint plain
    // (the lit top and shaded foot are above and below).
    const float faceX = play.x + 6, faceY = play.y + play.height / 2;

    const auto normal = picture("main_menu");
    EXPECT_PRED2(near, at(normal, faceX, faceY), overBlack(tinted(button.normalColor)));
    EXPECT_PRED2(near, at(normal, play.right() - 6, faceY), overBlack(tinted(button.normalColor)));
    // A raised panel: a dark border, a lit top brighter than the face, a drop shadow below it.
    EXPECT_LT(at(normal, play.x, faceY) & 0xffu, at(normal, faceX, faceY) & 0xffu) << "border";
    EXPECT_GT(at(normal, faceX, play.y + 8) & 0xffu, at(normal, faceX, faceY) & 0xffu) << "lit top";
    EXPECT_EQ(at(normal, play.x - 2, play.y + 40), clearColour);
    EXPECT_EQ(at(normal, play.x + 40, play.bottom() + 8), clearColour);

    componentAt<Button>("MainMenu/SettingsButton").state = ButtonState::pressed;
    const auto held = picture("main_menu_pressed");
    EXPECT_PRED2(near, at(held, faceX, faceY), overBlack(tinted(button.pressedColor)));
    EXPECT_NE(at(held, faceX, faceY), at(normal, faceX, faceY));
    EXPECT_LT(at(held, faceX, play.y + 8) & 0xffu, at(held, faceX, faceY) & 0xffu) << "pressed in: a shaded top";
    // Its neighbour is drawn as before.
    const ScreenRect about = rectOf("MainMenu/AboutUsButton");
    EXPECT_EQ(at(held, about.x + 6, about.y + about.height / 2), at(normal, about.x + 6, about.y + about.height / 2));
    // Drawn the same way twice, the picture is the same to the bit.
    componentAt<Button>("MainMenu/SettingsButton").state = ButtonState::normal;
    EXPECT_EQ(picture("main_menu_again"), normal);
}

// Which columns of row `y` between `from` and `to` differ from `background`.
std::vector<int> inkColumns(const std::vector<std::uint8_t>& p, int y0, int y1, int from, int to, std::uint32_t background) {
    std::vector<int> columns;
    for (int x = from; x < to; ++x)
        for (int y = y0; y < y1; ++y)
            if (!nearTolerance(rgbAt(p, width, x, y), background, 2)) {
                columns.push_back(x);
                break;
            }
    return columns;
}

TEST_F(UiPicture, TextIsDrawnInsideItsRectAndNotOutside) {
    loadGamePlay();
    const ScreenRect title = rectOf("MainMenu/Title");
    const auto pixels = picture("main_menu_title");
    const std::vector<int> inside =
        inkColumns(pixels, static_cast<int>(title.y), static_cast<int>(title.bottom()), static_cast<int>(title.x),
                   static_cast<int>(title.right()), clearColour);
    ASSERT_FALSE(inside.empty()) << "the title is drawn";
    // Centred: as much room on the left of the ink as on its right, within a few pixels.
    const float left = static_cast<float>(inside.front()) - title.x;
    const float right = title.right() - static_cast<float>(inside.back() + 1);
    EXPECT_NEAR(left, right, 6.0f);
    // Nothing of it above or below its box (the rows just outside stay clear across its width).
    EXPECT_TRUE(inkColumns(pixels, static_cast<int>(title.y) - 6, static_cast<int>(title.y), static_cast<int>(title.x),
                           static_cast<int>(title.right()), clearColour)
                    .empty());
    EXPECT_TRUE(inkColumns(pixels, static_cast<int>(title.bottom()), static_cast<int>(title.bottom()) + 6,
                           static_cast<int>(title.x), static_cast<int>(title.right()), clearColour)
                    .empty());

    // A long word with wrapping off is set smaller until it fits: its ink spans most of the box
    // and none of it falls outside.
    Text& text = componentAt<Text>("MainMenu/Title");
    text.text = "STEELWINGSTEELWINGSTEELWINGSTEELWING";
    text.wrap = false;
    const auto fitted = picture("main_menu_title_fitted");
    const std::vector<int> ink = inkColumns(fitted, static_cast<int>(title.y), static_cast<int>(title.bottom()),
                                            static_cast<int>(title.x), static_cast<int>(title.right()), clearColour);
    ASSERT_FALSE(ink.empty());
    EXPECT_GT(static_cast<float>(ink.back() - ink.front()), title.width * 0.85f) << "shrunk no more than it must";
    EXPECT_TRUE(inkColumns(fitted, static_cast<int>(title.y), static_cast<int>(title.bottom()), 0, static_cast<int>(title.x),
                           clearColour)
                    .empty())
        << "nothing left of the box";
    EXPECT_TRUE(inkColumns(fitted, static_cast<int>(title.y), static_cast<int>(title.bottom()), static_cast<int>(title.right()),
                           width, clearColour)
                    .empty());
}

TEST_F(UiPicture, HealthBarFilledWidthAfterAHit) {
    steelwing::GameConstants::currentLevel = 3; // a robot level
    steelwing::GameConstants::PlayLevel = true;
    loadGamePlay();
    runSeconds(10.5);
    ASSERT_TRUE(componentAt<Button>("HUD/ObjectiveDialog/OkButton").click());
    runSeconds(2.0);
    auto& robot = componentAt<steelwing::HeroControllerExtension>("Robot");
    robot.ApplyDamage(robot.totalHealth * 0.3f);
    const float health = robot.normalizeHealth();
    ASSERT_GT(health, 0.5f);
    ASSERT_LT(health, 0.75f);
    const Image& bar = componentAt<Image>("HUD/Meters/HealthBar");
    ASSERT_FLOAT_EQ(bar.fillAmount(), health) << "the HUD's bar shows the robot's health";

    const ScreenRect rect = rectOf("HUD/Meters/HealthBar");
    EXPECT_EQ(rect, (ScreenRect{24, 68, 440, 30}));
    const auto pixels = picture("hud_health");
    const int row = static_cast<int>(rect.y + rect.height / 2);
    const std::uint32_t filled = overBlack(bar.color);
    // The filled part ends at health x 440 pixels from the bar's left edge.
    const int end = 24 + static_cast<int>(std::lround(health * 440.0f));
    EXPECT_PRED2(near, rgbAt(pixels, width, 24, row), filled);
    EXPECT_PRED2(near, rgbAt(pixels, width, end - 1, row), filled);
    EXPECT_FALSE(near(rgbAt(pixels, width, end + 1, row), filled)) << "column " << end + 1;
    EXPECT_FALSE(near(rgbAt(pixels, width, 460, row), filled));
}


// The pixels of `p` inside `r`, row by row.
std::vector<std::uint32_t> region(const std::vector<std::uint8_t>& p, const ScreenRect& r) {
    std::vector<std::uint32_t> out;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.bottom()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.right()); ++x) out.push_back(rgbAt(p, width, x, y));
    return out;
}

ScreenRect overlap(const ScreenRect& a, const ScreenRect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::max(0.0f, std::min(a.right(), b.right()) - x), std::max(0.0f, std::min(a.bottom(), b.bottom()) - y)};
}

// A dialog is drawn over the controls beneath it: where its card lies over a control, showing or
// hiding the control changes no pixel; with the dialog closed the control is plainly drawn.
TEST_F(UiPicture, ADialogCoversTheControlsBeneathIt) {
    struct Case {
        const char* what;
        std::function<void()> open;
        const char* dialog;
        const char* control;
    };
    const Case cases[] = {
        {"a level's objective over the cross-hair",
         [&] {
             steelwing::GameConstants::currentLevel = 3;
             steelwing::GameConstants::PlayLevel = true;
             loadGamePlay();
             runSeconds(10.5);
         },
         "HUD/ObjectiveDialog", "HUD/CrossHair"},
        {"the settings over the flying-mode button",
         [&] {
             loadGamePlay();
             ASSERT_TRUE(componentAt<Button>("MainMenu/SettingsButton").click());
             runtime.runFrame();
         },
         "MainMenu/SettingsDialog", "MainMenu/FlyingModeButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        GameObject& dialog = *GameObject::find(c.dialog);
        ASSERT_TRUE(dialog.activeInHierarchy());
        GameObject& control = *GameObject::find(c.control);
        control.setActive(true);
        const ScreenRect under = overlap(rectOf((std::string(c.dialog) + "/Panel").c_str()), rectOf(c.control));
        ASSERT_GT(under.width * under.height, 100.0f) << "the card lies over the control";

        const auto shown = picture("dialog_over_control");
        control.setActive(false);
        EXPECT_EQ(region(shown, under), region(picture("dialog_over_no_control"), under))
            << "nothing of the control shows through the card";

        dialog.setActive(false);
        const auto bare = picture("no_dialog_no_control");
        control.setActive(true);
        EXPECT_NE(region(picture("no_dialog_control"), under), region(bare, under));
    }
}

TEST_F(UiPicture, ALockedLevelCardIsDimmedAndCarriesAPadlock) {
    loadGamePlay();
    componentAt<Button>("MainMenu/PlayButton").click();
    runtime.runFrame();
    const char* open = "LevelSelection/SimpleLevels/LevelCards/Level0";
    const char* locked = "LevelSelection/SimpleLevels/LevelCards/Level1";
    ASSERT_FALSE(GameObject::find((std::string(open) + "/Lock").c_str())->activeInHierarchy());
    ASSERT_TRUE(GameObject::find((std::string(locked) + "/Lock").c_str())->activeInHierarchy());
    const auto pixels = picture("level_cards");
    const ScreenRect a = rectOf(open), b = rectOf(locked);
    ASSERT_EQ(a.width, b.width);
    // The same point of both cards, halfway down and a fifth in: the open face, then the dimmed one.
    const float dx = a.width * 0.2f, dy = a.height * 0.5f;
    const std::uint32_t openFace = at(pixels, a.x + dx, a.y + dy), lockedFace = at(pixels, b.x + dx, b.y + dy);
    EXPECT_NE(openFace, lockedFace);
    EXPECT_LT(lockedFace & 0xffu, (openFace & 0xffu) / 2) << "dimmed to less than half";
    // The padlock's body, below its shackle and beside its keyhole, in its own colour.
    const std::string padPath = std::string(locked) + "/Lock/Padlock";
    const ScreenRect pad = rectOf(padPath.c_str());
    const Color gold = componentAt<Image>(padPath.c_str()).color;
    EXPECT_PRED2(near, at(pixels, pad.x + pad.width * 0.22f, pad.y + pad.height * 0.8f), overBlack(gold));
    EXPECT_NE(at(pixels, a.x + (pad.x - b.x) + pad.width * 0.22f, a.y + (pad.y - b.y) + pad.height * 0.8f),
              overBlack(gold))
        << "no padlock on the open card";
}

} // namespace
} // namespace sw::frontend
