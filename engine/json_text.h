#pragma once
// The JSON library, where the game still needs it: its parser names the problem in a text that
// is not valid JSON (a syntax error, or a number too large for a double such as "1e400"), as one
// message naming the file, the line and the column, and its printing shows a value in a message.
// Valid text is read into a JsonDocument of our own (engine/json_document.h); nothing throws.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_document.h"

namespace sw {

// The library's document of `text`, or nothing with "file: line L, column C: not valid JSON
// (why)" added to `errors`.
std::optional<nlohmann::json> parseJsonText(const std::string& text, const std::string& file,
                                            std::vector<std::string>& errors);

// The library's document of `value`, the same as it would have parsed.
nlohmann::json toLibraryJson(JsonValue value);

// "line L, column C" of byte `byte` of `text` (both counted from 1).
std::string lineAndColumn(const std::string& text, std::size_t byte);

} // namespace sw
