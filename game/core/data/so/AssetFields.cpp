/*
 * Reads typed values out of authored asset files and stops at the first one that does not fit,
 * with an error that names the field. Plain optional values are passed on to JsonFields, while the
 * required variants check presence first. Enums, themes and colours accept several spellings and
 * are brought to one form here. The list readers go through List, which hands out one reader per
 * element, so that an error points at the element and not just at the list. Fail does not return,
 * which is why no code follows it to recover.
 */
#include "game/core/data/so/AssetFields.h"

#include "game/core/data/ValueType.h"
#include "game/core/utilities/JsonFields.h"

#include <cmath>

namespace Tessarin::Corvantine::Core::Data::SO {

using Utilities::JsonFields;

namespace {
// The position is the enum's number, Flat 0 and Percentage 1, so the order has to follow
// ValueType.
constexpr std::array<std::string_view, 2> ValueTypeNames{"Flat", "Percentage"};

std::string NameList(const std::string_view* names, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        if (i) out += ", ";
        out += names[i];
    }
    return out;
}

// at() throws its own exception for a missing key, without the field information Fail gives, so
// Vibe and Color test Present before they call this. The reference points into the document and
// lasts only as long as it does.
const engine::Json& Member(const engine::JsonReader& r, std::string_view key) { return r.Node().at(std::string(key)); }

// Names match exactly, case included. "None" needs its own test because VibeTagNames leaves it
// out. The reader and key serve only to place the error: for a list element the element's reader
// comes with an empty key.
VibeTags VibeByName(const engine::JsonReader& at, std::string_view key, const std::string& name) {
    for (const auto& member : VibeTagNames)
        if (member.Name == name) return member.Tag;
    if (name == "None") return VibeTags::None;
    at.Fail(key, "unknown theme '" + name + "'");
}
}  // namespace

bool AssetFields::Present(const engine::JsonReader& r, std::string_view key) { return JsonFields::Present(r, key); }

std::string AssetFields::Text(const engine::JsonReader& r, std::string_view key) { return JsonFields::Text(r, key); }

std::string AssetFields::RequiredText(const engine::JsonReader& r, std::string_view key) {
    if (!Present(r, key)) r.Fail(key, "missing");
    std::string text = r.Get<std::string>(key);
    if (text.empty()) r.Fail(key, "expected a text that is not empty");
    return text;
}

std::vector<std::string> AssetFields::Texts(const engine::JsonReader& r, std::string_view key) {
    return JsonFields::TextList(r, key);
}

int32_t AssetFields::Int(const engine::JsonReader& r, std::string_view key, int32_t fallback) {
    return JsonFields::Int32(r, key, fallback);
}

// The presence check matters because Int32 would otherwise answer a missing member with its
// default, and a forgotten number would load unnoticed.
int32_t AssetFields::RequiredInt(const engine::JsonReader& r, std::string_view key) {
    if (!Present(r, key)) r.Fail(key, "missing");
    return JsonFields::Int32(r, key);
}

float AssetFields::Float(const engine::JsonReader& r, std::string_view key, float fallback) {
    return JsonFields::Float(r, key, fallback);
}

float AssetFields::RequiredFloat(const engine::JsonReader& r, std::string_view key) {
    if (!Present(r, key)) r.Fail(key, "missing");
    return r.Get<float>(key);
}

bool AssetFields::Bool(const engine::JsonReader& r, std::string_view key, bool fallback) {
    return JsonFields::Bool(r, key, fallback);
}

std::vector<int32_t> AssetFields::Ints(const engine::JsonReader& r, std::string_view key) {
    std::vector<int32_t> out;
    for (const auto& e : List(r, key)) {
        const engine::Json& v = e.Node();
        // The type test has to come first, as get would throw on a text. 3.0 counts as a float and
        // is refused; 2147483648 is seen as too large because it is compared in 64 bits before the
        // cast.
        if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
            e.Fail("", "expected a whole number");
        out.push_back(static_cast<int32_t>(v.get<int64_t>()));
    }
    return out;
}

// With minCount 0 neither check here can fail. With minCount 3 and two elements the message reads
// "expected at least 3 entries, found 2".
std::vector<engine::JsonReader> AssetFields::List(const engine::JsonReader& r, std::string_view key, size_t minCount) {
    if (minCount > 0 && !Present(r, key)) r.Fail(key, "missing");
    auto elements = r.Array(key);
    if (elements.size() < minCount)
        r.Fail(key, "expected at least " + std::to_string(minCount) + (minCount == 1 ? " entry" : " entries") +
                        ", found " + std::to_string(elements.size()));
    return elements;
}

// Accepts a name or its position in `names` and returns the position, so the table has to be in
// the order of the enum's numbers. `count` must be at least 1, because count - 1 is unsigned and
// would wrap.
int32_t AssetFields::EnumIndex(const engine::JsonReader& r, std::string_view key, const std::string_view* names,
                               size_t count) {
    const engine::Json& v = Member(r, key);
    const std::string expected =
        "expected one of " + NameList(names, count) + " (or a number from 0 to " + std::to_string(count - 1) + ")";
    if (v.is_string()) {
        const auto& name = v.get_ref<const std::string&>();
        for (size_t i = 0; i < count; ++i)
            if (names[i] == name) return static_cast<int32_t>(i);
        r.Fail(key, "unknown name '" + name + "', " + expected);
    }
    if (!v.is_number_integer()) r.Fail(key, expected);
    const int64_t n = v.get<int64_t>();
    // Checked in 64 bits before narrowing, so 4294967296 fails instead of turning into 0. With two
    // names, 0 and 1 pass while -1 and 2 fail.
    if (n < 0 || n >= static_cast<int64_t>(count)) r.Fail(key, expected);
    return static_cast<int32_t>(n);
}

Data::Attribute AssetFields::AttributeOf(const engine::JsonReader& r, std::string_view key) {
    return Enum<Data::Attribute>(r, key, AttributeNames);
}

// Takes a single name, a flag number or a list of names: ["Cozy", "Glam"] gives 2 | 64 = 66, the
// same as the number 66. A missing member and an empty list both give None, so a caller that must
// tell them apart checks Present itself, as TagsStage does.
VibeTags AssetFields::Vibe(const engine::JsonReader& r, std::string_view key) {
    if (!Present(r, key)) return VibeTags::None;
    const engine::Json& v = Member(r, key);
    if (v.is_string()) return VibeByName(r, key, v.get<std::string>());
    if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        // Only the range is tested. Bits that belong to no theme stay in the value;
        // VibeUtil::GetSetFlags drops them later.
        if (n < 0 || n > INT32_MAX) r.Fail(key, "expected a theme flag number from 0");
        return static_cast<VibeTags>(n);
    }
    if (!v.is_array()) r.Fail(key, "expected a list of theme names");
    VibeTags tags = VibeTags::None;
    for (const auto& e : r.Array(key)) {
        if (!e.Node().is_string()) e.Fail("", "expected a theme name");
        tags |= VibeByName(e, "", e.As<std::string>());
    }
    return tags;
}

AttributeValue AssetFields::Value(const engine::JsonReader& element) {
    const auto& r = Object(element);
    return AttributeValue(AttributeOf(r, "Type"), RequiredInt(r, "Value"));
}

// Entries keep the file's order, and one bad element fails the whole list; none is skipped.
std::vector<AttributeValue> AssetFields::Values(const engine::JsonReader& r, std::string_view key) {
    std::vector<AttributeValue> out;
    for (const auto& e : List(r, key)) out.push_back(Value(e));
    return out;
}

// ValueType passes Flat as its fallback, so a bonus that leaves it out adds its plain number;
// Value has no fallback and must be given.
AttributeEffect AssetFields::Effect(const engine::JsonReader& element) {
    const auto& r = Object(element);
    return AttributeEffect(AttributeOf(r, "Type"), Enum(r, "ValueType", ValueTypeNames, Data::ValueType::Flat),
                           RequiredInt(r, "Value"));
}

std::vector<AttributeEffect> AssetFields::Effects(const engine::JsonReader& r, std::string_view key) {
    std::vector<AttributeEffect> out;
    for (const auto& e : List(r, key)) out.push_back(Effect(e));
    return out;
}

engine::Color AssetFields::Color(const engine::JsonReader& r, std::string_view key) {
    if (!Present(r, key)) r.Fail(key, "missing");
    const engine::Json& v = Member(r, key);
    engine::Color c;
    if (v.is_string()) {
        if (!engine::Color::TryParseHex(v.get_ref<const std::string&>().c_str(), c))
            r.Fail(key, "expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
        return c;
    }
    if (!v.is_object()) r.Fail(key, "expected a colour as \"#RRGGBB\" or {\"r\", \"g\", \"b\", \"a\"}");
    const auto child = r.Child(key);
    // Alpha alone may be left out: {"r": 1, "g": 0.5, "b": 0} becomes opaque. The fallback given
    // for the other three is never used, since they are required.
    const auto component = [&](std::string_view name, float fallback) {
        const float x = name == "a" ? Float(child, name, fallback) : RequiredFloat(child, name);
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too. Components on a 0 to 255 scale, such as 128, fail here.
        if (!(x >= 0.0f && x <= 1.0f)) child.Fail(name, "expected a number from 0 to 1");
        return x;
    };
    c.r = component("r", 0);
    c.g = component("g", 0);
    c.b = component("b", 0);
    c.a = component("a", 1);
    return c;
}

const engine::JsonReader& AssetFields::Object(const engine::JsonReader& element) {
    return JsonFields::RequireObject(element);
}

// Checks only the form of the Id, a text that is not empty; whether such an asset exists is not
// looked up here.
std::string AssetFields::ElementId(const engine::JsonReader& element) {
    if (!element.Node().is_string()) element.Fail("", "expected an asset Id text");
    std::string id = element.As<std::string>();
    if (id.empty()) element.Fail("", "expected an asset Id that is not empty");
    return id;
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
