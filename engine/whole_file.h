#pragma once
// A file's whole content, read in one piece (scene files and their cooked forms).
#include <filesystem>
#include <optional>
#include <string>

namespace sw {

// nullopt when the file cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

} // namespace sw
