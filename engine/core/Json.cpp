#include "engine/core/Json.h"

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

Json ParseJson(std::string_view text, const std::string& file) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw AssetError(file, "", std::string("not valid JSON (") + e.what() + ")");
    }
}

}  // namespace engine
