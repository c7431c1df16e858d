#pragma once
// Reads one JSON node of a catalogue file into record fields. A member that is absent or null keeps the
// field's default; a member of the wrong kind, an unknown enumeration member or a malformed colour
// throws CatalogueError naming the file and the member's path.
//
// Member kinds: numbers for int and float (an int member must be a whole number), true/false for bool,
// text for strings and asset paths, "#RRGGBB" or "#RRGGBBAA" text for colours, {"x":..,"y":..,"z":..} or
// [x, y, z] for 3-vectors, a member name or its number for enumerations.

#include "framework/Data/ContentItem.h"
#include "game/state/CatalogueEnums.h"
#include "game/state/CatalogueError.h"

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vantorra::Data {

class CatalogueReader {
public:
    /// `node` must outlive the reader and every reader made from it.
    CatalogueReader(const nlohmann::ordered_json& node, std::string fileName, std::string path = "");

    const nlohmann::ordered_json& Node() const { return *node; }
    const std::string& FileName() const { return fileName; }
    /// Dotted path of this node inside the file ("" for the document).
    const std::string& Path() const { return path; }

    /// True when the member is present and not null.
    bool Has(const char* key) const;
    /// The member as a reader; it must be a JSON object.
    CatalogueReader Child(const char* key) const;

    void Read(const char* key, std::string& out) const;
    void Read(const char* key, int& out) const;
    void Read(const char* key, float& out) const;
    void Read(const char* key, bool& out) const;
    void Read(const char* key, engine::Color& out) const;
    void Read(const char* key, engine::Vector3& out) const;
    void Read(const char* key, std::vector<int>& out) const;

    template <typename E> void ReadEnum(const char* key, E& out) const {
        if (Has(key))
            out = static_cast<E>(EnumIndex(key, EnumNames<E>::names.data(), EnumNames<E>::names.size()));
    }

    /// Calls `readElement` with a reader for each element of the array member, in order; an absent
    /// member is an empty list. Elements must be objects.
    void ForEach(const char* key, const std::function<void(const CatalogueReader&)>& readElement) const;

    /// Reads each element of the array member into a new record of type T (which must offer
    /// `void Read(const CatalogueReader&)`).
    template <typename T, typename List> void ReadRecords(const char* key, List& out) const {
        out.clear();
        ForEach(key, [&out](const CatalogueReader& element) {
            auto record = std::make_shared<T>();
            record->Read(element);
            out.push_back(std::move(record));
        });
    }

    /// Reads "id" into `item`: it is required, and must be usable inside a file name (no '/', '\\',
    /// "..", control characters or leading/trailing spaces), since design files are named after ids.
    void ReadId(Kestrion::Data::ContentItem& item) const;

    /// Throws CatalogueError for this node, naming the file and path.
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    const nlohmann::ordered_json* Member(const char* key) const;
    std::string MemberPath(const std::string& key) const;
    [[noreturn]] void FailMember(const char* key, const std::string& problem) const;
    int EnumIndex(const char* key, const std::string_view* names, std::size_t count) const;

    const nlohmann::ordered_json* node;
    std::string fileName;
    std::string path;
};

} // namespace Vantorra::Data
