/*
 * Reads typed fields from a JSON object through a JsonReader, and prepares lists and floats for
 * writing back. Most reads pass straight to the reader; Int32 examines the value itself, so that
 * fractions and out-of-range numbers are reported through Fail under their key.
 */
#include "game/core/utilities/JsonFields.h"

#include <charconv>
#include <limits>

namespace Tessarin::Corvantine::Core::Utilities {

// A key that holds null counts as absent, which is also how Int32 and OptionalChild treat it.
bool JsonFields::Present(const engine::JsonReader& r, std::string_view key) {
    const engine::Json* v = r.Find(key);
    return v && !v->is_null();
}

int32_t JsonFields::Int32(const engine::JsonReader& r, std::string_view key, int32_t fallback) {
    const engine::Json* found = r.Find(key);
    if (!found || found->is_null()) return fallback;
    const engine::Json& v = *found;
    // Tested first and compared as unsigned: 18446744073709551615 read as int64_t would turn into
    // -1 and pass the range check further down.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            r.Fail(key, "whole number beyond the 32-bit range");
        return static_cast<int32_t>(v.get<uint64_t>());
    }
    // A number stored as floating point is refused even when its value is whole, such as 3.0.
    if (!v.is_number_integer()) r.Fail(key, "expected a whole number");
    const int64_t n = v.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        r.Fail(key, "whole number beyond the 32-bit range");
    return static_cast<int32_t>(n);
}

float JsonFields::Float(const engine::JsonReader& r, std::string_view key, float fallback) {
    return r.Get<float>(key, fallback);
}

bool JsonFields::Bool(const engine::JsonReader& r, std::string_view key, bool fallback) {
    return r.Get<bool>(key, fallback);
}

std::string JsonFields::Text(const engine::JsonReader& r, std::string_view key, std::string fallback) {
    return r.Get<std::string>(key, std::move(fallback));
}

std::vector<std::string> JsonFields::TextList(const engine::JsonReader& r, std::string_view key) {
    std::vector<std::string> out;
    const auto elements = r.Array(key);
    out.reserve(elements.size());
    for (const auto& e : elements) out.push_back(e.As<std::string>());
    return out;
}

engine::Json JsonFields::TextListToJson(const std::vector<std::string>& list) {
    // Starting from an array makes an empty list come out as [] and not as null.
    engine::Json out = engine::Json::array();
    for (const auto& s : list) out.push_back(s);
    return out;
}

// Returns the reader it was given, so the check can sit inside a larger expression.
const engine::JsonReader& JsonFields::RequireObject(const engine::JsonReader& r) {
    if (!r.Node().is_object()) r.Fail("", "expected an object");
    return r;
}

std::optional<engine::JsonReader> JsonFields::OptionalChild(const engine::JsonReader& r, std::string_view key) {
    if (!Present(r, key)) return std::nullopt;
    return r.Child(key);
}

// Goes through the shortest decimal text that reads back as the same float. Widening 0.1f directly
// gives about 0.100000001490116, while the text "0.1" gives the double 0.1, which keeps written
// numbers short.
double JsonFields::FloatForJson(float value) {
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, value);
    double out = 0;
    std::from_chars(buf, written.ptr, out);
    return out;
}

}  // namespace Tessarin::Corvantine::Core::Utilities
