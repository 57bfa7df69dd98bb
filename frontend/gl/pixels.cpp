/*
 * Reads the framebuffer into RGBA bytes with the top row first, shrinks such pictures, reduces
 * their colours and writes them as PNG. All functions share that layout: four bytes a pixel and no
 * padding between rows. The plain writer keeps alpha and leaves the encoding to stb. The compact
 * writer drops alpha, builds palette rows or filtered RGB rows, compresses them with zlib and
 * assembles the PNG chunks itself. For a small picture, shrink first, then reduce the levels, then
 * write it compactly.
 */
#include "frontend/gl/pixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unordered_map>

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>
#include <zlib.h>

namespace sw::frontend {
namespace {

// Guards both writers, which index the pixels by width and height without further checks. The
// product is taken in size_t so a large picture does not overflow int.
bool checkSize(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
               std::string& error) {
    if (width > 0 && height > 0 &&
        rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return true;
    error = path + ": the pixels do not make a " + std::to_string(width) + "x" + std::to_string(height) + " picture";
    return false;
}

// --- The compact PNG: palette rows for a picture of few colours, else RGB rows, each with the
// filter whose bytes, read as signed, sum smallest.

using Bytes = std::vector<std::uint8_t>;

// Picks the neighbour closest to left + up - upLeft. With left 10, up 20 and upLeft 15 the
// estimate is 15, so upLeft wins. Ties go to left, then up; a PNG reader repeats this choice, so
// changing the order would corrupt the picture.
std::uint8_t paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(pb <= pc ? up : upLeft);
}

// The row filtered by `filter` (0 none, 1 sub, 2 up, 3 average, 4 paeth), three bytes a pixel.
void filterRow(int filter, const std::uint8_t* row, const std::uint8_t* above, std::size_t length, Bytes& out) {
    out.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
        // Neighbours outside the picture count as 0. `row` and `above` must be unfiltered bytes,
        // since a reader predicts from bytes it has already restored.
        const int left = i >= 3 ? row[i - 3] : 0, up = above ? above[i] : 0;
        const int upLeft = above && i >= 3 ? above[i - 3] : 0;
        int predicted = 0;
        if (filter == 1) predicted = left;
        if (filter == 2) predicted = up;
        if (filter == 3) predicted = (left + up) / 2;
        if (filter == 4) predicted = paeth(left, up, upLeft);
        // The difference wraps modulo 256, and the reader's addition wraps back: 5 predicted as
        // 250 is stored as 11, and 250 + 11 gives 5 again.
        out[i] = static_cast<std::uint8_t>(row[i] - predicted);
    }
}

// Sums distances from zero, with bytes from 128 up taken as negative: 250 stands for -6 and adds
// 6. Small sums tend to compress better.
long signedSum(const Bytes& bytes) {
    long sum = 0;
    for (std::uint8_t b : bytes) sum += b < 128 ? b : 256 - b;
    return sum;
}

// Each output row is one filter byte followed by three bytes a pixel, so a row of two pixels takes
// 7 bytes.
Bytes filteredRows(const std::vector<std::uint8_t>& rgba, int width, int height) {
    const auto length = static_cast<std::size_t>(width) * 3;
    Bytes rgb(length * static_cast<std::size_t>(height));
    for (std::size_t p = 0, n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height); p < n; ++p)
        std::memcpy(&rgb[p * 3], &rgba[p * 4], 3);
    Bytes out, candidate, best;
    out.reserve((length + 1) * static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        const std::uint8_t* row = &rgb[y * length];
        const std::uint8_t* above = y > 0 ? &rgb[(y - 1) * length] : nullptr;
        int bestFilter = 0;
        // Below zero means nothing has been tried yet, so filter 0 is accepted first.
        long bestSum = -1;
        for (int filter = 0; filter <= 4; ++filter) {
            filterRow(filter, row, above, length, candidate);
            const long sum = signedSum(candidate);
            // The strict comparison keeps the lower filter number on a tie.
            if (bestSum < 0 || sum < bestSum) {
                bestSum = sum;
                bestFilter = filter;
                // Swapping avoids a copy; the old best left in `candidate` is overwritten by the
                // next filterRow.
                best.swap(candidate);
            }
        }
        out.push_back(static_cast<std::uint8_t>(bestFilter));
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

// A picture of at most 256 colours as palette rows (one index a pixel, unfiltered) and its
// palette; false for a picture of more colours.
bool paletteRows(const std::vector<std::uint8_t>& rgba, int width, int height, Bytes& rows, Bytes& palette) {
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    rows.clear();
    palette.clear();
    for (int y = 0; y < height; ++y) {
        // Each row starts with its filter byte, 0 for unfiltered.
        rows.push_back(0);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                           static_cast<std::size_t>(x)) * 4];
            const std::uint32_t colour = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
            auto found = index.find(colour);
            if (found == index.end()) {
                // A 257th colour would not fit a one-byte index. `rows` and `palette` are then
                // left partly filled, and the caller must not use them as they are.
                if (index.size() == 256) return false;
                // The size is taken before the insertion, so the first colour gets index 0,
                // matching its place in the palette.
                found = index.emplace(colour, static_cast<std::uint8_t>(index.size())).first;
                palette.insert(palette.end(), p, p + 3);
            }
            rows.push_back(found->second);
        }
    }
    return true;
}

// Highest byte first, as PNG stores its numbers: 640 becomes 0, 0, 2, 128.
void putU32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putChunk(Bytes& png, const char* type, const Bytes& data) {
    // The length counts the data alone, while the checksum below covers the four type letters as
    // well.
    putU32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const auto crc = crc32(0L, &png[start], static_cast<uInt>(png.size() - start));
    putU32(png, static_cast<std::uint32_t>(crc));
}

} // namespace

// Reads from the framebuffer bound in the current context; an empty size gives an empty vector
// without touching GL.
std::vector<std::uint8_t> readPixels(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    // Rows come tightly packed, as the row arithmetic below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's first row is the bottom one.
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside in. With height 3, rows 0 and 2 change places and row 1 stays.
    for (std::size_t top = 0, bottom = static_cast<std::size_t>(height) - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = pixels.data() + top * rowBytes;
        std::uint8_t* b = pixels.data() + bottom * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    return pixels;
}

bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string& error) {
    if (!checkSize(path, rgba, width, height, error)) return false;
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

bool writeCompactPng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                     std::string& error) {
    if (!checkSize(path, rgba, width, height, error)) return false;
    Bytes rows, palette;
    const bool indexed = paletteRows(rgba, width, height, rows, palette);
    // Replaces the partial palette rows left by the failed attempt.
    if (!indexed) rows = filteredRows(rgba, width, height);
    // The worst-case size goes in as the room available; compress2 changes it to the bytes really
    // used, and the buffer is cut to that.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    Bytes packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK) {
        error = path + ": cannot be compressed";
        return false;
    }
    packed.resize(packedSize);
    Bytes header;
    putU32(header, static_cast<std::uint32_t>(width));
    putU32(header, static_cast<std::uint32_t>(height));
    // 8 bits a channel (or an index), RGB or palette, deflate, filtered rows, no interlace
    const std::uint8_t colourType = indexed ? 3 : 2;
    header.insert(header.end(), {8, colourType, 0, 0, 0});
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The order matters to a reader: the header comes first, the palette before the image data,
    // and the empty end chunk last.
    putChunk(png, "IHDR", header);
    if (indexed) putChunk(png, "PLTE", palette);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A file that could not be opened is caught here too, as the write leaves its stream failed.
    if (!file.good()) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

namespace {

// The source pixels [first, last) that land in new pixel `i` of `to` across `from`.
struct Span {
    std::size_t first, last;
};
// Each span ends where the next begins, so no source pixel is skipped or counted twice: 5 pixels
// into 2 gives [0, 2) and [2, 5). The lower limit of one pixel keeps the averaging from dividing
// by zero.
Span spanOf(int i, int from, int to) {
    const auto first = static_cast<std::size_t>(static_cast<long long>(i) * from / to);
    const auto last = static_cast<std::size_t>(static_cast<long long>(i + 1) * from / to);
    return {first, std::max(last, first + 1)};
}

} // namespace

std::vector<std::uint8_t> shrinkPixels(const std::vector<std::uint8_t>& rgba, int width, int height, int toWidth,
                                       int toHeight) {
    // Neither side may grow and at least one must shrink; otherwise, or when the buffer does not
    // match the size, the input comes back unchanged.
    const bool smaller = toWidth > 0 && toHeight > 0 && toWidth <= width && toHeight <= height &&
                         (toWidth < width || toHeight < height);
    if (!smaller || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return rgba;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(toWidth) * static_cast<std::size_t>(toHeight) * 4);
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < toHeight; ++y) {
        const Span rows = spanOf(y, height, toHeight);
        for (int x = 0; x < toWidth; ++x) {
            const Span columns = spanOf(x, width, toWidth);
            unsigned sum[4] = {0, 0, 0, 0};
            for (std::size_t r = rows.first; r < rows.last; ++r)
                for (std::size_t c = columns.first; c < columns.last; ++c)
                    for (std::size_t k = 0; k < 4; ++k) sum[k] += rgba[r * rowBytes + c * 4 + k];
            const auto count = static_cast<unsigned>((rows.last - rows.first) * (columns.last - columns.first));
            std::uint8_t* pixel = out.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(toWidth) +
                                                static_cast<std::size_t>(x)) * 4;
            // Adding half the count rounds to the nearest value: a sum of 7 over 2 pixels gives 4,
            // not 3.
            for (std::size_t k = 0; k < 4; ++k) pixel[k] = static_cast<std::uint8_t>((sum[k] + count / 2) / count);
        }
    }
    return out;
}

void reduceColourLevels(std::vector<std::uint8_t>& rgba, int levels) {
    // One level would make `steps` zero and divide by it below; 256 or more leaves nothing to
    // reduce.
    if (levels < 2 || levels >= 256) return;
    const int steps = levels - 1;
    std::uint8_t mapped[256];
    // Rounds to the nearest step, then spreads the steps back over 0 to 255. With 32 levels, 100
    // falls on step 12 and becomes 99, while 0 and 255 stay exact.
    for (int v = 0; v < 256; ++v) mapped[v] = static_cast<std::uint8_t>((((v * steps + 127) / 255) * 255 + steps / 2) / steps);
    // Alpha is left as it is, and an incomplete pixel at the end is skipped.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        for (std::size_t k = 0; k < 3; ++k) rgba[i + k] = mapped[rgba[i + k]];
}

std::uint32_t rgbAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    // The height is not passed, so a row below the picture is recognised by the buffer's end. The
    // x check is needed because a column past the edge would read from the next row. The 0
    // returned outside equals black.
    if (x < 0 || y < 0 || x >= width || i + 3 >= rgba.size()) return 0;
    return (std::uint32_t{rgba[i]} << 16) | (std::uint32_t{rgba[i + 1]} << 8) | rgba[i + 2];
}

} // namespace sw::frontend
