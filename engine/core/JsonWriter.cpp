/*
 * Appends compact JSON text to out as the calls come in, without building a tree. Values, keys and
 * opening brackets pass through Separate first, which decides on the comma from two flags, first
 * and afterKey. The order of calls is not checked, so the caller pairs each Begin with its End and
 * puts a Key before each object member.
 */
#include "engine/core/JsonWriter.h"

#include "engine/core/Json.h"

#include <charconv>
#include <cmath>

namespace engine {

void JsonWriter::Separate() {
    // A value right after its key takes no comma: keys a and b with values 1 and 2 give
    // {"a":1,"b":2}.
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!first) out.push_back(',');
    first = false;
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    out.push_back('{');
    first = true;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out.push_back('}');
    // No stack of levels is needed: the closed object is itself an element of the level around it,
    // so whatever follows there needs a comma.
    first = false;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    out.push_back('[');
    first = true;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out.push_back(']');
    first = false;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    Separate();
    Text(key);
    out.push_back(':');
    afterKey = true;
    return *this;
}

void JsonWriter::Text(std::string_view text) {
    // Printable ASCII without quote or backslash is written as it is; anything else (escapes,
    // other UTF-8, broken bytes) goes through the library's own escaping, so the two never differ.
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F || c == '"' || c == '\\') {
            out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
        }
    }
    out.push_back('"');
    out.append(text);
    out.push_back('"');
}

JsonWriter& JsonWriter::Value(std::string_view text) {
    Separate();
    Text(text);
    return *this;
}

JsonWriter& JsonWriter::Value(int64_t number) {
    Separate();
    // The longest value, -9223372036854775808, takes 20 characters; to_chars adds no terminator,
    // so the length comes from the end pointer.
    char buffer[24];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    out.append(buffer, static_cast<size_t>(end - buffer));
    return *this;
}

JsonWriter& JsonWriter::Value(bool flag) {
    Separate();
    out.append(flag ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::Value(double number) {
    Separate();
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(number)) {
        out.append("null");
        return *this;
    }
    char buffer[64];
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, static_cast<size_t>(end - buffer));
    return *this;
}

}  // namespace engine
