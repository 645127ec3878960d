#pragma once
// Tolerant field reading shared by the saved records and the authored assets: a missing (or null)
// member takes its default, a member of the wrong type is an AssetError naming file and field.
#include "engine/core/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Utilities {

class JsonFields {
public:
    static bool Present(const engine::JsonReader& r, std::string_view key);

    static int32_t Int32(const engine::JsonReader& r, std::string_view key, int32_t fallback = 0);
    static float Float(const engine::JsonReader& r, std::string_view key, float fallback = 0.0f);
    static bool Bool(const engine::JsonReader& r, std::string_view key, bool fallback = false);
    static std::string Text(const engine::JsonReader& r, std::string_view key, std::string fallback = {});
    static std::vector<std::string> TextList(const engine::JsonReader& r, std::string_view key);

    // An enumeration saved as its number; authored assets may also name the member.
    template <class E>
    static E Enum(const engine::JsonReader& r, std::string_view key, E fallback,
                  std::optional<E> (*parseName)(std::string_view)) {
        if (!Present(r, key)) return fallback;
        const engine::Json& v = r.Node().at(std::string(key));
        if (v.is_string()) {
            if (auto e = parseName(v.get_ref<const std::string&>())) return *e;
            r.Fail(key, "unknown name '" + engine::Excerpt(v.get_ref<const std::string&>(), 80) + "'");
        }
        return static_cast<E>(Int32(r, key));
    }

    // Records of type T (each with a static T FromJson(const engine::JsonReader&)).
    template <class T>
    static std::vector<T> RecordList(const engine::JsonReader& r, std::string_view key) {
        std::vector<T> out;
        const auto elements = r.Array(key);
        out.reserve(elements.size());
        for (const auto& e : elements) out.push_back(T::FromJson(RequireObject(e)));
        return out;
    }
    template <class T>
    static engine::Json RecordListToJson(const std::vector<T>& list) {
        engine::Json out = engine::Json::array();
        for (const auto& item : list) out.push_back(item.ToJson());
        return out;
    }
    static engine::Json TextListToJson(const std::vector<std::string>& list);

    // An element reader that must hold an object (a bare number in a list of records is an error,
    // not a record of defaults).
    static const engine::JsonReader& RequireObject(const engine::JsonReader& r);
    // The record under `key` when present; it must be an object.
    static std::optional<engine::JsonReader> OptionalChild(const engine::JsonReader& r, std::string_view key);

    // A float as the shortest decimal that reads back to the same single-precision value.
    static double FloatForJson(float value);
};

}  // namespace Tessarin::Corvantine::Core::Utilities
