/*
 * Checks the ground the rest of the renderer stands on: a window-less GL context, reading its
 * pixels back, writing them as PNG and building shaders. A test that draws or compiles opens its
 * own OffscreenGl first, because GL calls need a current context. Failures come back as false with
 * a message in `error`, and the tests match parts of that text. The last test expects opening to
 * fail, so it needs an environment where no context can be made.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "frontend/gl/offscreen_gl.h"
#include "frontend/gl/pixels.h"
#include "frontend/gl/shader_program.h"
#include "frontend/render/scene_renderer.h"

namespace sw::frontend {
namespace {

TEST(OffscreenGl, ClearsAndReadsBackTopRowFirst) {
    OffscreenGl gl;
    std::string error;
    ASSERT_TRUE(gl.open(64, 32, error)) << error;
    EXPECT_EQ(gl.videoDriver(), "offscreen");
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The top half blue: GL counts rows from the bottom.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 16, 64, 16);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const auto pixels = gl.readPixels();
    ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
    // Row 2 from the top is GL row 31 - 2 = 29, inside the scissored rows 16 to 31; row 30 is GL
    // row 1, which kept the first clear's red.
    EXPECT_EQ(rgbAt(pixels, 64, 3, 2), 0x0000ffu);
    EXPECT_EQ(rgbAt(pixels, 64, 3, 30), 0xff0000u);

    const std::string path = (std::filesystem::temp_directory_path() / "steelwing_gl_basics.png").string();
    ASSERT_TRUE(writePng(path, pixels, 64, 32, error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::remove(path.c_str());
}

TEST(OffscreenGl, RefusesAnEmptySizeAndABadPng) {
    OffscreenGl gl;
    std::string error;
    EXPECT_FALSE(gl.open(0, 10, error));
    EXPECT_NE(error.find("no GL context"), std::string::npos);
    // 16 bytes are exactly 2 x 2 x 4, so only the path can be at fault; the 15 below are one
    // short.
    EXPECT_FALSE(writePng("/nonexistent-dir/x.png", std::vector<std::uint8_t>(16, 0), 2, 2, error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png: cannot be written"), std::string::npos);
    EXPECT_FALSE(writePng("x.png", std::vector<std::uint8_t>(15, 0), 2, 2, error));
    EXPECT_NE(error.find("do not make a 2x2 picture"), std::string::npos);
}

TEST(ShaderProgram, ReportsTheCompilersLog) {
    OffscreenGl gl;
    std::string error;
    ASSERT_TRUE(gl.open(8, 8, error)) << error;
    ShaderProgram program;
    const char* vertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
    EXPECT_FALSE(program.build("probe", vertex, "#version 330 core\nvoid main() { oops; }\n", error));
    EXPECT_NE(error.find("probe: fragment shader: "), std::string::npos) << error;
    EXPECT_NE(error.find("oops"), std::string::npos) << error;
    // Builds into the same object, so a failed build must leave it usable.
    ASSERT_TRUE(program.build("probe", vertex,
                              "#version 330 core\nuniform vec4 tint;\nout vec4 colour;\nvoid main() { colour = tint; }\n",
                              error))
        << error;
    EXPECT_GE(program.uniform("tint"), 0);
    EXPECT_EQ(program.uniform("missing"), -1);
}

TEST(NoGl, OpeningSaysWhy) {
    OffscreenGl gl;
    std::string error;
    EXPECT_FALSE(gl.open(64, 64, error));
    // rfind from position 0 matches only a prefix.
    EXPECT_EQ(error.rfind("no GL context: ", 0), 0u) << error;
    EXPECT_FALSE(gl.isOpen());
    // Nothing to draw with: the renderer says so instead of calling into GL.
    SceneRenderer renderer;
    EXPECT_FALSE(renderer.init(error));
    EXPECT_EQ(error.rfind("no GL context: ", 0), 0u) << error;
}

} // namespace
} // namespace sw::frontend
