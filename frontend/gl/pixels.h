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

// The pixel at (x, y) from the top-left corner as 0xRRGGBB (tests and probes).
std::uint32_t rgbAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y);

} // namespace sw::frontend
