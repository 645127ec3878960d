#include "engine/core/Json.h"

#include <algorithm>

namespace engine {

AssetError::AssetError(std::string file_, std::string field_, std::string what)
    : std::runtime_error(file_ + ": " + (field_.empty() ? std::string("(root)") : field_) + ": " + what),
      file(std::move(file_)),
      field(std::move(field_)) {}

JsonReader::JsonReader(const Json& node_, std::string file_, std::string path_)
    : node(node_), file(std::move(file_)), path(std::move(path_)) {
    if (!node.is_object() && !node.is_array() && path.empty())
        throw AssetError(file, path, "expected an object");
}

bool JsonReader::Has(std::string_view key) const {
    return node.is_object() && node.contains(std::string(key));
}

std::string JsonReader::FieldPath(std::string_view key) const {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

const Json& JsonReader::Member(std::string_view key) const {
    if (!node.is_object()) throw AssetError(file, path, "expected an object");
    auto it = node.find(std::string(key));
    if (it == node.end()) throw AssetError(file, FieldPath(key), "missing");
    return *it;
}

JsonReader JsonReader::Child(std::string_view key) const {
    const Json& v = Member(key);
    if (!v.is_object()) throw AssetError(file, FieldPath(key), "expected an object");
    return JsonReader(v, file, FieldPath(key));
}

std::vector<JsonReader> JsonReader::Array(std::string_view key, bool required) const {
    std::vector<JsonReader> out;
    if (!Has(key) || node.at(std::string(key)).is_null()) {
        if (required) throw AssetError(file, FieldPath(key), "missing");
        return out;
    }
    const Json& v = Member(key);
    if (!v.is_array()) throw AssetError(file, FieldPath(key), "expected a list");
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out.emplace_back(v[i], file, FieldPath(key) + "[" + std::to_string(i) + "]");
    return out;
}

void JsonReader::Fail(std::string_view key, std::string_view expected) const {
    throw AssetError(file, key.empty() ? path : FieldPath(key), std::string(expected));
}

namespace {
// The parser quotes the text it last read, which in a save is the player's deciphered record.
std::string WithoutLastRead(std::string_view message) {
    const size_t cut = message.find("; last read:");
    return Excerpt(message.substr(0, cut));
}
}  // namespace

std::string Excerpt(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    return std::string(text.substr(0, limit)) + "... (" + std::to_string(text.size()) + " characters)";
}

size_t JsonDepth(std::string_view text) {
    size_t depth = 0, deepest = 0;
    bool inText = false, escaped = false;
    for (const char c : text) {
        if (inText) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

Json ParseJson(std::string_view text, const std::string& file) {
    // Copying and comparing trees recurses, so a file nested without end would overflow the stack
    // long after the parser accepted it; refuse it before building anything.
    if (JsonDepth(text) > MaxJsonDepth)
        throw AssetError(file, "", "nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw AssetError(file, "", "not valid JSON (" + WithoutLastRead(e.what()) + ")");
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double, for one: the library's own error names neither file nor field.
        throw AssetError(file, "", "not readable JSON (" + Excerpt(e.what()) + ")");
    }
}

}  // namespace engine
