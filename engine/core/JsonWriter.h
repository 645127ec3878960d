#pragma once
// Compact JSON written straight into a text, byte for byte what the library's dump(-1) of the
// same tree writes (broken UTF-8 replaced), without building the tree first. Saving a record
// is then one pass and a few allocations instead of one per member.
//   JsonWriter w(text);
//   w.BeginObject().Key("Id").Value(id).Key("Items").BeginArray().Value(3).EndArray().EndObject();
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out(out) {}

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& Value(std::string_view text);
    JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
    JsonWriter& Value(const std::string& text) { return Value(std::string_view(text)); }
    JsonWriter& Value(int64_t number);
    JsonWriter& Value(int32_t number) { return Value(static_cast<int64_t>(number)); }
    JsonWriter& Value(bool flag);
    JsonWriter& Value(double number);  // not finite: null

private:
    void Separate();
    void Text(std::string_view text);

    std::string& out;
    bool first = true;  // no member or element yet in the innermost object or list
    bool afterKey = false;
};

}  // namespace engine
