// Every screen of every scene on a 4:3, a 16:9 and a 21:9 screen: each text fits the box the
// layout gives it (as the glyph atlas measures it, at the size the canvas scale gives), and each
// button lies on the screen. Every widget is checked, shown or not: a dialog that comes up later
// must fit as well as the screen that opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/scene_manager.h"
#include "engine/ui/ui_layout.h"
#include "frontend/gl/offscreen_gl.h"
#include "frontend/ui_render/glyph_atlas.h"
#include "frontend/ui_render/text_layout.h"
#include "frontend/ui_render/ui_renderer.h"
#include "state/game_constants.h"

namespace sw::frontend {
namespace {

struct Screen {
    const char* name;
    Vec2 size;
};
const Screen screens[] = {{"4:3", {960, 720}}, {"16:9", {1280, 720}}, {"21:9", {1680, 720}}};

std::string pathOf(const GameObject& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

bool onScreen(const ScreenRect& r, Vec2 screen) {
    constexpr float slack = 0.5f; // rounding of the scaled rect
    return r.x >= -slack && r.y >= -slack && r.right() <= screen.x + slack && r.bottom() <= screen.y + slack;
}

class ScreenFit : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        steelwing::GameConstants::resetForTests();
        std::string error;
        ASSERT_TRUE(gl.open(64, 64, error)) << error;
        ASSERT_TRUE(atlas.open(UiRenderer::fontFile, error)) << error;
        ASSERT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
    }
    void TearDown() override { steelwing::GameConstants::resetForTests(); }

    // The widgets below `object` (inside `parent`), laid out whether shown or not.
    void check(const GameObject& object, const ScreenRect& parent, float scale, const Screen& screen) {
        const RectTransform* place = object.getComponent<RectTransform>();
        const ScreenRect rect = place ? placeInParent(*place, parent, scale) : parent;
        if (const Text* text = object.getComponent<Text>(); text && !text->text.empty()) {
            const TextStyle style = styleOf(*text, scale);
            EXPECT_EQ(fittedPixelSize(atlas, text->text, rect, style), style.pixelSize)
                << screen.name << ": '" << text->text << "' of " << pathOf(object) << " overflows its " << rect.width
                << "x" << rect.height << " box at " << style.pixelSize << " px";
            ++texts;
        }
        if (object.getComponent<Button>()) {
            EXPECT_TRUE(onScreen(rect, screen.size))
                << screen.name << ": button " << pathOf(object) << " at " << rect.x << ", " << rect.y << " size "
                << rect.width << "x" << rect.height << " leaves the screen";
            ++buttons;
        }
        for (std::size_t i = 0; i < object.childCount(); ++i) check(*object.child(i), rect, scale, screen);
    }
    void checkCanvases(const GameObject& object, const Screen& screen) {
        if (const Canvas* canvas = object.getComponent<Canvas>()) {
            check(object, {0, 0, screen.size.x, screen.size.y}, canvas->scaleFactor(screen.size), screen);
            return;
        }
        for (std::size_t i = 0; i < object.childCount(); ++i) checkCanvases(*object.child(i), screen);
    }

    OffscreenGl gl;
    GlyphAtlas atlas;
    Runtime runtime;
    int texts = 0, buttons = 0;
};

TEST_F(ScreenFit, EveryTextFitsItsBoxAndEveryButtonIsOnTheScreenFrom4By3To21By9) {
    SceneManager& scenes = runtime.scenes();
    for (const char* name : {"Consent", "Splash", "GamePlay", "MainMenuFlying", "GamePlayFlyingCF"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(scenes.loadNow(scenes.buildIndexOf(name)));
        for (const Screen& screen : screens)
            for (Scene* scene : scenes.loadedScenes())
                for (const auto& root : scene->roots()) checkCanvases(*root, screen);
    }
    EXPECT_GT(texts, 300) << "the screens' texts were all reached";
    EXPECT_GT(buttons, 300);
}

} // namespace
} // namespace sw::frontend
