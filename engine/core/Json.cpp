#include "engine/core/Json.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

AssetError::AssetError(std::string file_, std::string field_, std::string what)
    : std::runtime_error(file_ + ": " + (field_.empty() ? std::string("(root)") : field_) + ": " + what),
      file(std::move(file_)),
      field(std::move(field_)) {}

JsonReader::JsonReader(const Json& node_, std::string file_, std::string path_)
    : node(node_), file(std::move(file_)), path(std::move(path_)) {
    if (!node.is_object() && !node.is_array() && path.empty()) throw AssetError(file, path, "expected an object");
}

bool JsonReader::Has(std::string_view key) const { return Find(key) != nullptr; }

const Json* JsonReader::Find(std::string_view key) const {
    if (!node.is_object()) return nullptr;
    const auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

std::string JsonReader::FieldPath(std::string_view key) const {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

const Json& JsonReader::Member(std::string_view key) const {
    if (!node.is_object()) throw AssetError(file, path, "expected an object");
    const Json* v = Find(key);
    if (!v) throw AssetError(file, FieldPath(key), "missing");
    return *v;
}

JsonReader JsonReader::Child(std::string_view key) const {
    const Json& v = Member(key);
    if (!v.is_object()) throw AssetError(file, FieldPath(key), "expected an object");
    return JsonReader(v, file, FieldPath(key));
}

std::vector<JsonReader> JsonReader::Array(std::string_view key, bool required) const {
    std::vector<JsonReader> out;
    const Json* found = Find(key);
    if (!found || found->is_null()) {
        if (required) throw AssetError(file, FieldPath(key), "missing");
        return out;
    }
    const Json& v = *found;
    if (!v.is_array()) throw AssetError(file, FieldPath(key), "expected a list");
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) out.emplace_back(v[i], file, FieldPath(key) + "[" + std::to_string(i) + "]");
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

namespace {
// Builds the tree from the parser's events. The library's own builder grows each object in
// place, and as its members cannot be moved (their keys are const) every growth copies them
// whole, subtrees included: slow for big records and, for deep ones, a stack overflow. Here an
// object's members wait in a list of their own and are moved in once, at its end; and the
// nesting is counted, so a text deeper than the limit is refused before it is built.
class TreeBuilder {
public:
    explicit TreeBuilder(const std::string& file) : file(file) {}

    Json Take() { return std::move(root); }

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool v) { return Add(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Add(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Add(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return Add(Json(v)); }
    bool string(std::string& v) { return Add(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return Add(Json::binary(std::move(v))); }

    bool start_object(std::size_t) { return Open(true); }
    bool key(std::string& k) {
        frames[depth - 1].key = std::move(k);
        return true;
    }
    bool end_object() {
        Frame& frame = frames[--depth];
        Json object = Json::object();
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(frame.members.size());
        // A repeated key keeps its first place and takes the last value, as the library does;
        // big objects look keys up in an index so that many members stay cheap.
        const bool indexed = frame.members.size() > 16;
        std::unordered_map<std::string_view, size_t> index;
        for (auto& [k, v] : frame.members) {
            if (indexed) {
                if (const auto it = index.find(k); it != index.end()) {
                    (members.begin() + static_cast<std::ptrdiff_t>(it->second))->second = std::move(v);
                    continue;
                }
                members.emplace_back(std::move(k), std::move(v));
                index.emplace(members.back().first, members.size() - 1);  // reserved: keys stay put
                continue;
            }
            if (Repeated(members, k, v)) continue;
            members.emplace_back(std::move(k), std::move(v));
        }
        frame.members.clear();
        return Add(std::move(object));
    }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() {
        Frame& frame = frames[--depth];
        Json array = Json::array();
        auto& elements = array.get_ref<Json::array_t&>();
        elements.reserve(frame.elements.size());
        for (auto& v : frame.elements) elements.push_back(std::move(v));
        frame.elements.clear();
        return Add(std::move(array));
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
        if (dynamic_cast<const nlohmann::json::parse_error*>(&e))
            throw AssetError(file, "", "not valid JSON (" + WithoutLastRead(e.what()) + ")");
        // A number beyond a double, for one: the library's own error names neither file nor field.
        throw AssetError(file, "", "not readable JSON (" + Excerpt(e.what()) + ")");
    }

private:
    struct Frame {
        bool object = false;
        std::string key;
        std::vector<std::pair<std::string, Json>> members;
        std::vector<Json> elements;
    };

    bool Open(bool object) {
        if (depth == MaxJsonDepth)
            throw AssetError(file, "", "nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
        if (depth == frames.size()) frames.emplace_back();
        frames[depth++].object = object;
        return true;
    }
    bool Add(Json value) {
        if (depth == 0) {
            root = std::move(value);
            return true;
        }
        Frame& frame = frames[depth - 1];
        if (frame.object) frame.members.emplace_back(std::move(frame.key), std::move(value));
        else frame.elements.push_back(std::move(value));
        return true;
    }
    static bool Repeated(Json::object_t& members, const std::string& k, Json& v) {
        for (auto& member : members)
            if (member.first == k) {
                member.second = std::move(v);
                return true;
            }
        return false;
    }

    const std::string& file;
    std::vector<Frame> frames;  // one per open object or list, kept for reuse
    size_t depth = 0;
    Json root;
};
}  // namespace

Json ParseJson(std::string_view text, const std::string& file) {
    TreeBuilder builder(file);
    Json::sax_parse(text.begin(), text.end(), &builder);
    return builder.Take();
}

}  // namespace engine
