#pragma once
// Reading the frame back and writing it as a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace sw::frontend {

// The bound read framebuffer's pixels from (0, 0) to (width, height), RGBA, top row first.
std::vector<std::uint8_t> readPixels(int width, int height);

// Writes RGBA pixels (top row first) as a PNG. False, with the reason in `error`, when the size
// does not match the pixels or the file cannot be written.
bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string& error);

// Writes RGBA pixels (top row first) as a small PNG: colour only (the alpha is left out), as a
// palette when there are at most 256 colours, else each row filtered the way that compresses
// best, at zlib's strongest level. Slower than writePng; for
// pictures that are kept (the gallery). False, with the reason, as writePng.
bool writeCompactPng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                     std::string& error);

// RGBA pixels (top row first) averaged down to `toWidth` x `toHeight`: each new pixel is the mean
// of the pixels whose centres fall in its box, so halving a picture averages each 2x2 square.
// Asked for a size that is not smaller in both directions, it gives the pixels back as they are.
std::vector<std::uint8_t> shrinkPixels(const std::vector<std::uint8_t>& rgba, int width, int height, int toWidth,
                                       int toHeight);

// Rounds each colour channel (not alpha) to the nearest of `levels` evenly spaced values (2 to
// 256): a picture of few levels compresses to a fraction of the size. Fewer than 2 changes nothing.
void reduceColourLevels(std::vector<std::uint8_t>& rgba, int levels);

// The pixel at (x, y) from the top-left corner as 0xRRGGBB (tests and probes).
std::uint32_t rgbAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y);

} // namespace sw::frontend
