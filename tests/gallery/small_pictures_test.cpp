// The gallery's small pictures: averaged down, fewer colour levels, written compact, and read back
// as the same pixels (palette pictures and full-colour ones alike).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "frontend/gl/pixels.h"

namespace sw::frontend {
namespace {

using Pixels = std::vector<std::uint8_t>;

// Pixels go in row by row as RGBA bytes, the layout the tests compare. The callback is asked for k
// 0 to 2 only, since alpha is fixed at 255. It is a plain function pointer, so a lambda passed
// here cannot capture.
Pixels picture(int width, int height, std::uint8_t (*channel)(int x, int y, int k)) {
    Pixels out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < 4; ++k) out.push_back(k == 3 ? 255 : channel(x, y, k));
    return out;
}

// Writes compactly, reads back as RGBA.
Pixels roundTrip(const Pixels& pixels, int width, int height) {
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "compact.png").string();
    std::string error;
    EXPECT_TRUE(writeCompactPng(path, pixels, width, height, error)) << error;
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand whatever the file stores to RGBA, so the result compares byte
    // for byte with the source.
    stbi_uc* read = stbi_load(path.c_str(), &w, &h, &channels, 4);
    EXPECT_NE(read, nullptr) << stbi_failure_reason();
    // EXPECT_NE does not stop the function, so this return keeps a null pointer from being copied.
    // The empty result then fails the caller's comparison too.
    if (!read) return {};
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    Pixels out(read, read + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(read);
    std::filesystem::remove(path);
    return out;
}

TEST(SmallPictures, HalvingAveragesEachSquareAndOtherSizesAveragePixelsWhoseCentresFallIn) {
    // 4x2: a black and white checker of 2x2 squares' halves, and a red column.
    const Pixels source = picture(4, 2, [](int x, int y, int k) -> std::uint8_t {
        // The rows come out as black, white, black, red and white, black, white, red.
        if (x == 3) return k == 0 ? 255 : 0;
        return (x + y) % 2 ? 255 : 0;
    });
    const Pixels half = shrinkPixels(source, 4, 2, 2, 1);
    ASSERT_EQ(half.size(), 2u * 4u);
    // Each channel is (0 + 255 + 255 + 0) / 4 = 127.5, which rounds up to 128, or 0x80.
    EXPECT_EQ(rgbAt(half, 2, 0, 0), 0x808080u) << "two black and two white make grey, rounded";
    // Red is 3 * 255 / 4 = 191.25, giving 0xbf; green and blue are 255 / 4 = 63.75, giving 0x40.
    EXPECT_EQ(rgbAt(half, 2, 1, 0), 0xbf4040u) << "half red, a quarter white, a quarter black";
    EXPECT_EQ(half[3], 255);
    const Pixels column = shrinkPixels(source, 4, 2, 1, 2);
    EXPECT_EQ(rgbAt(column, 1, 0, 0), 0x804040u) << "a row: black, white, black, red";
    EXPECT_EQ(rgbAt(column, 1, 0, 1), 0xbf8080u) << "a row: white, black, white, red";
    EXPECT_EQ(shrinkPixels(source, 4, 2, 4, 2), source) << "the same size is no shrinking";
    EXPECT_EQ(shrinkPixels(source, 4, 2, 8, 2), source) << "nor is a bigger one";
}

TEST(SmallPictures, FewerLevelsKeepBlackWhiteAndTheNearestStepAndLeaveAlphaAlone) {
    Pixels p = {0, 255, 9, 7, 128, 130, 250, 100};
    reduceColourLevels(p, 32);
    // For example, 128 * 31 / 255 is about 15.6, so step 16 is nearest, and 16 * 255 / 31 rounds
    // to 132. The fourth byte of each pixel, 7 and 100, is alpha and stays.
    EXPECT_EQ(p, (Pixels{0, 255, 8, 7, 132, 132, 247, 100})) << "steps of 255/31";
    Pixels unchanged = {1, 2, 3, 4};
    reduceColourLevels(unchanged, 256);
    EXPECT_EQ(unchanged, (Pixels{1, 2, 3, 4}));
}

TEST(SmallPictures, ACompactPngReadsBackAsTheSamePixelsWithFewColoursOrMany) {
    // Blocks of 5x3 pixels share a colour, which leaves 18 different ones.
    const Pixels few = picture(37, 11, [](int x, int y, int k) -> std::uint8_t {
        return static_cast<std::uint8_t>(((x / 5) * 40 + (y / 3) * 20 + k * 70) % 256);
    });
    EXPECT_EQ(roundTrip(few, 37, 11), few) << "a palette picture";
    const Pixels many = picture(40, 30, [](int x, int y, int k) -> std::uint8_t {
        return static_cast<std::uint8_t>((x * 7 + y * 13 + k * 101 + x * y) % 256);
    });
    EXPECT_EQ(roundTrip(many, 40, 30), many) << "a full-colour picture, every row filter in play";
    std::string error;
    EXPECT_FALSE(writeCompactPng("/nonexistent-dir/x.png", few, 37, 11, error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    // The buffer holds 37 * 11 * 4 = 1628 bytes, but 36x11 needs 1584, so the size check must
    // refuse it.
    EXPECT_FALSE(writeCompactPng("x.png", few, 36, 11, error));
    EXPECT_NE(error.find("do not make a 36x11 picture"), std::string::npos) << error;
}

} // namespace
} // namespace sw::frontend
