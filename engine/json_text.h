#pragma once
// Reading JSON text from the game's data files (scenes, the build list, asset files). Any problem
// with the text itself, a syntax error or a number too large for a double ("1e400"), is one
// message naming the file, the line and the column; nothing throws. Well-formed text is read by a
// quick reader of our own into the same document the JSON library builds; anything else goes to
// the library's parser, which gives the message.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sw {

// The parsed document, or nothing with "file: line L, column C: not valid JSON (why)" added to
// `errors`.
std::optional<nlohmann::json> parseJsonText(const std::string& text, const std::string& file,
                                            std::vector<std::string>& errors);

// "line L, column C" of byte `byte` of `text` (both counted from 1).
std::string lineAndColumn(const std::string& text, std::size_t byte);

} // namespace sw
