#pragma once
// Strict reading of authored asset fields. Unlike the saved record's tolerant reader, a required
// field that is missing is an error here: an asset with a silent default is a bug found late.
// Enumerations are written by member name (or number); every error names file, field and what
// was expected.
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/AttributeEffect.h"
#include "game/core/data/AttributeValue.h"
#include "game/core/data/VibeTags.h"
#include "game/core/data/so/AssetRef.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO {

class AssetFields {
public:
    static bool Present(const engine::JsonReader& r, std::string_view key);

    static std::string Text(const engine::JsonReader& r, std::string_view key);          // optional, ""
    static std::string RequiredText(const engine::JsonReader& r, std::string_view key);  // not empty
    static std::vector<std::string> Texts(const engine::JsonReader& r, std::string_view key);
    static int32_t Int(const engine::JsonReader& r, std::string_view key, int32_t fallback);
    static int32_t RequiredInt(const engine::JsonReader& r, std::string_view key);
    static float Float(const engine::JsonReader& r, std::string_view key, float fallback);
    static float RequiredFloat(const engine::JsonReader& r, std::string_view key);
    static bool Bool(const engine::JsonReader& r, std::string_view key, bool fallback);
    static std::vector<int32_t> Ints(const engine::JsonReader& r, std::string_view key);

    // The members of a list; fewer than minCount entries (a missing list counts as none) is an error.
    static std::vector<engine::JsonReader> List(const engine::JsonReader& r, std::string_view key, size_t minCount = 0);

    // A member name from `names` (indexed by value) or its number.
    template <class E, size_t N>
    static E Enum(const engine::JsonReader& r, std::string_view key, const std::array<std::string_view, N>& names) {
        if (!Present(r, key)) r.Fail(key, "missing");
        return static_cast<E>(EnumIndex(r, key, names.data(), N));
    }
    template <class E, size_t N>
    static E Enum(const engine::JsonReader& r, std::string_view key, const std::array<std::string_view, N>& names,
                  E fallback) {
        if (!Present(r, key)) return fallback;
        return static_cast<E>(EnumIndex(r, key, names.data(), N));
    }
    static Data::Attribute AttributeOf(const engine::JsonReader& r, std::string_view key);

    // A list of theme names ("Vibe": ["Cozy", "Foodie"]), one name, or the flag number; None when missing.
    static VibeTags Vibe(const engine::JsonReader& r, std::string_view key);

    // {"Type": "Cash", "Value": 100}; both required.
    static AttributeValue Value(const engine::JsonReader& element);
    static std::vector<AttributeValue> Values(const engine::JsonReader& r, std::string_view key);
    // {"Type": "Beauty", "ValueType": "Percentage", "Value": 10}; ValueType defaults to Flat.
    static AttributeEffect Effect(const engine::JsonReader& element);
    static std::vector<AttributeEffect> Effects(const engine::JsonReader& r, std::string_view key);

    // "#RRGGBB", "#RRGGBBAA" or {"r":..,"g":..,"b":..,"a":..} with components from 0 to 1.
    static engine::Color Color(const engine::JsonReader& r, std::string_view key);

    // A reference is the target's Id text; required ones must be present and not empty.
    template <class T>
    static AssetRef<T> Ref(const engine::JsonReader& r, std::string_view key, bool required) {
        return AssetRef<T>(required ? RequiredText(r, key) : Text(r, key));
    }
    template <class T>
    static std::vector<AssetRef<T>> Refs(const engine::JsonReader& r, std::string_view key, size_t minCount = 0) {
        std::vector<AssetRef<T>> out;
        for (const auto& e : List(r, key, minCount)) out.emplace_back(ElementId(e));
        return out;
    }

    // Records of T (each element an object read by T::FromJson).
    template <class T>
    static std::vector<T> Records(const engine::JsonReader& r, std::string_view key, size_t minCount = 0) {
        std::vector<T> out;
        const auto elements = List(r, key, minCount);
        out.reserve(elements.size());
        for (const auto& e : elements) out.push_back(T::FromJson(Object(e)));
        return out;
    }

    static const engine::JsonReader& Object(const engine::JsonReader& element);

private:
    static int32_t EnumIndex(const engine::JsonReader& r, std::string_view key, const std::string_view* names,
                             size_t count);
    static std::string ElementId(const engine::JsonReader& element);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
