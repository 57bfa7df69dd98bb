/*
 * Reads a file by sizing it first and then filling one buffer of that size, and writes one through
 * a second file that takes its place. Both readers share openAtEnd; a short read counts as a
 * failure, so what they return is whole.
 */
#include "engine/whole_file.h"

#include <fstream>

namespace sw {

namespace {

// Opens `file` at its end; its size, or a negative one when it cannot be read.
std::streamoff openAtEnd(const std::filesystem::path& file, std::ifstream& in) {
    // Opening at the end makes tellg give the size; the seek then puts the read back at the first
    // byte.
    in.open(file, std::ios::binary | std::ios::ate);
    if (!in) return -1;
    const std::streamoff size = in.tellg();
    in.seekg(0);
    return size;
}

} // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::ifstream in;
    const std::streamoff size = openAtEnd(file, in);
    if (size < 0) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), size)) return std::nullopt;
    return text;
}

std::optional<FileBytes> readWholeBytes(const std::filesystem::path& file) {
    std::ifstream in;
    const std::streamoff size = openAtEnd(file, in);
    if (size < 0) return std::nullopt;
    FileBytes bytes;
    bytes.size_ = static_cast<std::size_t>(size);
    bytes.data_.reset(new char[bytes.size_]); // not filled: the read fills it all or fails
    if (!in.read(bytes.data_.get(), size)) return std::nullopt;
    return bytes;
}

bool writeWholeFile(const std::filesystem::path& file, std::string_view bytes, std::vector<std::string>& errors) {
    const std::filesystem::path partial = file.string() + ".partial";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write also shows here, since the stream keeps its failed state.
        if (!out.flush()) {
            errors.push_back(file.string() + ": cannot be written");
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        errors.push_back(file.string() + ": cannot be written (" + ec.message() + ")");
        return false;
    }
    return true;
}

} // namespace sw
