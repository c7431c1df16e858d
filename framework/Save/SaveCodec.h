#pragma once
// How each member type is written to and read from a saved entry. Every specialisation has
//     static void Write(std::string& out, const T& value);
//     static T Read(const nlohmann::ordered_json& json, SaveReadContext& context);   // throws
//     SaveFormatError
// A new member type is supported by adding a specialisation (the counterpart of a JSON converter).
//
// Written forms: bool true/false; integers and enumerations as plain numbers; float and double as
// their shortest round-trip text with ".0" on whole values; strings quoted; DateTime as quoted ISO
// 8601 with its kind; std::optional as null when empty; vectors as arrays; string-keyed maps as
// objects; records as objects of their described fields.
//
// Reading is strict about JSON types (a string is not a number), with these allowances: numbers
// read into floats from integers too and from the texts "NaN", "Infinity", "-Infinity"; whole-valued
// numbers such as 3.0 read into integers. A null read into a string, vector, map or record that is
// not optional gives its empty value; a null read into a number, bool, enumeration or date does not
// convert.

#include "engine/text/DateTime.h"
#include "engine/text/ValueText.h"
#include "framework/Save/SaveFields.h"
#include "framework/Save/SaveJsonText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace savecodec_detail {

/// A short name of the JSON type for problem reports ("a string", "null").
inline std::string Describe(const nlohmann::ordered_json& json) {
    switch (json.type()) {
    case nlohmann::ordered_json::value_t::null:
        return "null";
    case nlohmann::ordered_json::value_t::boolean:
        return "a boolean";
    case nlohmann::ordered_json::value_t::string:
        return "a string";
    case nlohmann::ordered_json::value_t::array:
        return "an array";
    case nlohmann::ordered_json::value_t::object:
        return "an object";
    default:
        return "a number";
    }
}

[[noreturn]] inline void Fail(const nlohmann::ordered_json& json, const char* expected) {
    throw SaveFormatError(std::string("expected ") + expected + ", found " + Describe(json));
}

inline SaveReadContext Child(const SaveReadContext& parent, const std::string& step) {
    SaveReadContext child;
    child.path = parent.path + step;
    child.problems = parent.problems;
    return child;
}

template <typename T>
concept SavedRecord = std::is_class_v<T> && std::default_initializable<T> &&
    requires(T& value, SaveFields& fields) {
    value.DescribeSaveFields(fields);
};

template <typename T>
concept SavedInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

template <typename T>
concept StringKeyedMap = requires {
    typename T::key_type;
    typename T::mapped_type;
}
&&std::same_as<typename T::key_type, std::string>&& requires(T& map, std::string key) {
    map[key];
    map.begin();
    map.end();
};

template <SavedInteger T> T ReadInteger(const nlohmann::ordered_json& json) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            Fail(json, "a number in range");
        return static_cast<T>(value);
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (value < 0 || static_cast<std::uint64_t>(value) > std::numeric_limits<T>::max())
                Fail(json, "a number in range");
        } else {
            if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                value > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                Fail(json, "a number in range");
        }
        return static_cast<T>(value);
    }
    if (json.is_number_float()) {
        const double value = json.get<double>();
        // Only whole values inside the range; both bounds are powers of two, exact as doubles.
        const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double lower = std::is_signed_v<T> ? -upper : 0.0;
        if (std::trunc(value) != value || value < lower || value >= upper)
            Fail(json, "a whole number in range");
        return static_cast<T>(value);
    }
    Fail(json, "a number");
}

template <typename T>
T ReadFloating(const nlohmann::ordered_json& json, std::optional<T> (*parse)(std::string_view)) {
    if (json.is_number_float()) return static_cast<T>(json.get<double>());
    if (json.is_number_unsigned()) return static_cast<T>(json.get<std::uint64_t>());
    if (json.is_number_integer()) return static_cast<T>(json.get<std::int64_t>());
    if (json.is_string()) {
        if (auto parsed = parse(json.get_ref<const std::string&>())) return *parsed;
        Fail(json, "a number (the string is not one)");
    }
    Fail(json, "a number");
}

} // namespace savecodec_detail

/// true / false; only a JSON boolean reads.
template <> struct SaveCodec<bool> {
    static void Write(std::string& out, bool value) { SaveJsonText::AppendBool(out, value); }
    static bool Read(const nlohmann::ordered_json& json, SaveReadContext&) {
        if (!json.is_boolean()) savecodec_detail::Fail(json, "a boolean");
        return json.get<bool>();
    }
};

/// Plain digits; whole numbers in range read, other numbers and texts do not.
template <savecodec_detail::SavedInteger T> struct SaveCodec<T> {
    static void Write(std::string& out, T value) {
        if constexpr (std::is_unsigned_v<T>) {
            SaveJsonText::AppendUnsigned(out, value);
        } else {
            SaveJsonText::AppendInteger(out, value);
        }
    }
    static T Read(const nlohmann::ordered_json& json, SaveReadContext&) {
        return savecodec_detail::ReadInteger<T>(json);
    }
};

/// Shortest round-trip single-precision text; reads numbers and the number texts.
template <> struct SaveCodec<float> {
    static void Write(std::string& out, float value) { SaveJsonText::AppendFloat(out, value); }
    static float Read(const nlohmann::ordered_json& json, SaveReadContext&) {
        return savecodec_detail::ReadFloating<float>(json, &engine::ParseFloat);
    }
};

/// Shortest round-trip double-precision text; reads numbers and the number texts.
template <> struct SaveCodec<double> {
    static void Write(std::string& out, double value) { SaveJsonText::AppendDouble(out, value); }
    static double Read(const nlohmann::ordered_json& json, SaveReadContext&) {
        return savecodec_detail::ReadFloating<double>(json, &engine::ParseDouble);
    }
};

/// The enumeration's number (no names).
template <typename T>
requires std::is_enum_v<T>
struct SaveCodec<T> {
    using Underlying = std::underlying_type_t<T>;
    static void Write(std::string& out, T value) {
        SaveCodec<Underlying>::Write(out, static_cast<Underlying>(value));
    }
    static T Read(const nlohmann::ordered_json& json, SaveReadContext& context) {
        return static_cast<T>(SaveCodec<Underlying>::Read(json, context));
    }
};

/// Quoted text; null reads as the empty text.
template <> struct SaveCodec<std::string> {
    static void Write(std::string& out, const std::string& value) { SaveJsonText::AppendString(out, value); }
    static std::string Read(const nlohmann::ordered_json& json, SaveReadContext&) {
        if (json.is_null()) return {};
        if (!json.is_string()) savecodec_detail::Fail(json, "a string");
        return json.get<std::string>();
    }
};

/// Quoted ISO 8601 with the kind's zone; only date texts read.
template <> struct SaveCodec<engine::DateTime> {
    static void Write(std::string& out, const engine::DateTime& value) {
        SaveJsonText::AppendDate(out, value);
    }
    static engine::DateTime Read(const nlohmann::ordered_json& json, SaveReadContext&) {
        if (!json.is_string()) savecodec_detail::Fail(json, "a date text");
        if (auto parsed = engine::ParseDate(json.get_ref<const std::string&>())) return *parsed;
        throw SaveFormatError("\"" + json.get<std::string>() + "\" is not a date");
    }
};

/// null for an empty optional: the way to tell null from empty.
template <typename T> struct SaveCodec<std::optional<T>> {
    static void Write(std::string& out, const std::optional<T>& value) {
        if (value) {
            SaveCodec<T>::Write(out, *value);
        } else {
            SaveJsonText::AppendNull(out);
        }
    }
    static std::optional<T> Read(const nlohmann::ordered_json& json, SaveReadContext& context) {
        if (json.is_null()) return std::nullopt;
        return SaveCodec<T>::Read(json, context);
    }
};

/// JSON array; one item that does not convert fails the whole list.
template <typename T, typename Allocator> struct SaveCodec<std::vector<T, Allocator>> {
    static void Write(std::string& out, const std::vector<T, Allocator>& value) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ',';
            first = false;
            SaveCodec<T>::Write(out, item);
        }
        out += ']';
    }
    static std::vector<T, Allocator> Read(const nlohmann::ordered_json& json, SaveReadContext& context) {
        std::vector<T, Allocator> result;
        if (json.is_null()) return result;
        if (!json.is_array()) savecodec_detail::Fail(json, "an array");
        result.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            SaveReadContext child = savecodec_detail::Child(context, "[" + std::to_string(i) + "]");
            try {
                result.push_back(SaveCodec<T>::Read(json[i], child));
            } catch (const SaveFormatError& error) {
                // One bad item fails the whole list: keeping a shortened list would shift indices
                // that other members refer to.
                throw SaveFormatError("item " + std::to_string(i) + ": " + error.what());
            }
        }
        return result;
    }
};

/// JSON object in the map's own order; one value that does not convert fails the whole map.
template <savecodec_detail::StringKeyedMap T>
requires(!savecodec_detail::SavedRecord<T>) struct SaveCodec<T> {
    using Mapped = typename T::mapped_type;
    static void Write(std::string& out, const T& value) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value) {
            if (!first) out += ',';
            first = false;
            SaveJsonText::AppendString(out, key);
            out += ':';
            SaveCodec<Mapped>::Write(out, item);
        }
        out += '}';
    }
    static T Read(const nlohmann::ordered_json& json, SaveReadContext& context) {
        T result;
        if (json.is_null()) return result;
        if (!json.is_object()) savecodec_detail::Fail(json, "an object");
        for (const auto& [key, item] : json.items()) {
            SaveReadContext child = savecodec_detail::Child(context, "[\"" + key + "\"]");
            try {
                result[key] = SaveCodec<Mapped>::Read(item, child);
            } catch (const SaveFormatError& error) {
                throw SaveFormatError("key \"" + key + "\": " + error.what());
            }
        }
        return result;
    }
};

/// Nested object of the record's described fields; a bad member keeps its default alone.
template <savecodec_detail::SavedRecord T> struct SaveCodec<T> {
    static void Write(std::string& out, const T& value) {
        // Describing only binds references to the members; nothing is changed through them here.
        SaveFields fields;
        const_cast<T&>(value).DescribeSaveFields(fields);
        out += fields.Write();
    }
    static T Read(const nlohmann::ordered_json& json, SaveReadContext& context) {
        T result{};
        if (json.is_null()) return result;
        if (!json.is_object()) savecodec_detail::Fail(json, "an object");
        SaveFields fields;
        result.DescribeSaveFields(fields);
        // A member of the record that does not convert is reported and keeps its default; the rest
        // of the record is kept.
        SaveReadContext inner = savecodec_detail::Child(context, "");
        fields.Read(json, inner);
        return result;
    }
};
