#pragma once
// JSON reading for assets and saved records. Errors name the file, the field path and what was
// expected, so a bad asset can be fixed without a debugger.
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;  // keeps members in the order they were written

class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string field, std::string what);
    const std::string& File() const { return file; }
    const std::string& Field() const { return field; }

private:
    std::string file, field;
};

class JsonReader {
public:
    JsonReader(const Json& node, std::string file, std::string path = {});

    bool Has(std::string_view key) const;
    // The member, or null when this is no object or has no such member (one lookup, no copy
    // of the key).
    const Json* Find(std::string_view key) const;
    const Json& Node() const { return node; }
    const std::string& File() const { return file; }
    const std::string& Path() const { return path; }

    // Required member: missing or of the wrong type is an AssetError.
    template <class T>
    T Get(std::string_view key) const {
        const Json& v = Member(key);
        return Convert<T>(v, FieldPath(key));
    }
    // Optional member: missing takes the fallback; present with the wrong type is an error.
    template <class T>
    T Get(std::string_view key, T fallback) const {
        const Json* v = Find(key);
        if (!v || v->is_null()) return fallback;
        return Convert<T>(*v, FieldPath(key));
    }
    JsonReader Child(std::string_view key) const;
    // Members of an array; a missing optional array reads as empty.
    std::vector<JsonReader> Array(std::string_view key, bool required = false) const;
    // The element itself when this reader is an array element.
    template <class T>
    T As() const {
        return Convert<T>(node, path);
    }

    [[noreturn]] void Fail(std::string_view key, std::string_view expected) const;

private:
    const Json& Member(std::string_view key) const;
    std::string FieldPath(std::string_view key) const;
    template <class T>
    T Convert(const Json& v, const std::string& field) const {
        if constexpr (std::is_same_v<T, bool>) {
            if (!v.is_boolean()) throw AssetError(file, field, "expected true or false");
        } else if constexpr (std::is_integral_v<T>) {
            if (!v.is_number_integer()) throw AssetError(file, field, "expected a whole number");
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!v.is_number()) throw AssetError(file, field, "expected a number");
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!v.is_string()) throw AssetError(file, field, "expected a text");
        }
        if constexpr (std::is_floating_point_v<T>) {
            // A number the type cannot hold is an error, not a silent infinity.
            const double d = v.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                throw AssetError(file, field, "number out of range");
            return static_cast<T>(d);
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            const bool fits = v.is_number_unsigned()
                                  ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                                  : std::in_range<T>(v.get<int64_t>());
            if (!fits) throw AssetError(file, field, "whole number out of range");
        }
        try {
            return v.get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw AssetError(file, field, e.what());
        }
    }

    const Json& node;
    std::string file;
    std::string path;
};

// Every reader's way in: a syntax error, a number no double holds or nesting deeper than
// MaxJsonDepth becomes an AssetError naming the file (and the position).
inline constexpr size_t MaxJsonDepth = 256;
Json ParseJson(std::string_view text, const std::string& file);
// Text from outside (a remote value, a saved field) cut to a length fit for one log line.
std::string Excerpt(std::string_view text, size_t limit = 240);

}  // namespace engine
