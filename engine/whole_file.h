#pragma once
// A file's whole content, read or written in one piece (scene files and their cooked forms).
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

// nullopt when the file cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// A file's bytes to be looked at only (a cooked file, a text only hashed): read into a buffer no
// one fills first, which a large file would otherwise pay for byte by byte.
class FileBytes {
public:
    std::string_view view() const { return {data_.get(), size_}; }

private:
    friend std::optional<FileBytes> readWholeBytes(const std::filesystem::path& file);
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
};

// nullopt when the file cannot be opened or read.
std::optional<FileBytes> readWholeBytes(const std::filesystem::path& file);

// Writes `bytes` as the whole of `file`, through a ".partial" file renamed over it, so a reader
// never sees half of it. False, with "<file>: cannot be written" in `errors`, when it fails.
bool writeWholeFile(const std::filesystem::path& file, std::string_view bytes, std::vector<std::string>& errors);

} // namespace sw
