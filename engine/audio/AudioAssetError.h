#pragma once
// Error raised while reading audio data; `where` is the JSON pointer of the offending value
// ("/sounds/Box_Open/layers/0/wave"), so a message can point into the file. Also the few typed
// readers the audio loaders share, which throw it.

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class AudioAssetError : public std::runtime_error {
public:
    /// `where` is a JSON pointer ("" for the document root); `what()` reads "at <where>: <message>".
    AudioAssetError(std::string where, const std::string& message)
        : std::runtime_error("at " + (where.empty() ? std::string("/") : where) + ": " + message),
          where(std::move(where)) {}

    /// JSON pointer of the value that was wrong.
    const std::string& Where() const { return where; }

    /// Throws unless `value` is an object whose keys are all in `allowed` (catches misspelt fields).
    static void RequireKeys(const nlohmann::ordered_json& value, const std::string& where,
                            std::initializer_list<std::string_view> allowed) {
        if (!value.is_object()) throw AudioAssetError(where, "expected an object");
        for (auto it = value.begin(); it != value.end(); ++it) {
            bool known = false;
            for (std::string_view key : allowed)
                known = known || key == it.key();
            if (!known) throw AudioAssetError(where + "/" + it.key(), "unknown field '" + it.key() + "'");
        }
    }

    /// The number at `key`, or `fallback` when absent; throws on a non-number or one outside min..max.
    static float Number(const nlohmann::ordered_json& object, const std::string& where, const char* key,
                        float fallback, float min, float max) {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        const std::string at = where + "/" + key;
        if (!it->is_number()) throw AudioAssetError(at, "expected a number");
        const double v = it->get<double>();
        if (!(v >= min && v <= max))
            throw AudioAssetError(at, "value " + std::to_string(v) + " is outside " + std::to_string(min) +
                                          ".." + std::to_string(max));
        return static_cast<float>(v);
    }

    /// The bool at `key`, or `fallback` when absent.
    static bool Bool(const nlohmann::ordered_json& object, const std::string& where, const char* key,
                     bool fallback) {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_boolean()) throw AudioAssetError(where + "/" + key, "expected true or false");
        return it->get<bool>();
    }

    /// The string at `key`, or `fallback` when absent.
    static std::string String(const nlohmann::ordered_json& object, const std::string& where, const char* key,
                              const std::string& fallback) {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_string()) throw AudioAssetError(where + "/" + key, "expected a string");
        return it->get<std::string>();
    }

private:
    std::string where;
};

} // namespace engine
