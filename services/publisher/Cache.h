#pragma once
// The remote-config cache file "remoteConfig.json" in the persistent data folder: a JSON object that
// maps each kept entry's name to the entry. Written through a temporary file and a rename, so a crash
// never leaves half a file.

#include <nlohmann/json.hpp>

#include <string>

namespace Pellora {

class Cache {
public:
    static constexpr const char* FileName = "remoteConfig.json";

    /// Creates the file with its initial document (one empty-named empty object) when it is missing.
    static void Initialize();
    /// The parsed document; an unreadable file or one that is not an object reads as an empty object
    /// (logged), and the file is replaced at the next save.
    static nlohmann::ordered_json GetRoot();
    /// Writes the document's compact text. False (logged) when the file could not be written.
    static bool SaveCache(const nlohmann::ordered_json& root);
    /// Full path of the file.
    static std::string Path();
};

/// JSON values as the remote-config table stores them.
class JsonNodeHelpers {
public:
    /// A number becomes a double, a boolean a bool, anything else its text (strings without quotes,
    /// other values as compact JSON); no node gives no value.
    template <typename Value>
    static std::optional<Value> GetObjectFromJsonNode(const nlohmann::ordered_json* node) {
        if (node == nullptr) return std::nullopt;
        if (node->is_number()) return Value{node->get<double>()};
        if (node->is_boolean()) return Value{node->get<bool>()};
        if (node->is_string()) return Value{node->get<std::string>()};
        return Value{node->dump()};
    }
};

} // namespace Pellora
