#pragma once
// Base of every catalogue record: one string id. Two items are equal when their ids are (ordinal).

#include <string>

namespace Kestrion::Data {

class ContentItem {
public:
    ContentItem() = default;
    explicit ContentItem(std::string itemId) : id(std::move(itemId)) {}
    virtual ~ContentItem() = default;

    const std::string& Id() const { return id; }
    /// Loaders set the id from the catalogue; game code never changes it.
    void SetId(std::string value) { id = std::move(value); }
    /// Equal ids (case-sensitive); a null `other` is never equal.
    bool Equals(const ContentItem* other) const { return other != nullptr && other->id == id; }

private:
    std::string id;
};

/// Marks a string member that holds the id of a record of another library (used by the content check).
struct ContentItemIdAttribute {
    std::string ContentLibraryType;
    std::string ContentList = "Content";
    explicit ContentItemIdAttribute(std::string libraryType) : ContentLibraryType(std::move(libraryType)) {}
    ContentItemIdAttribute(std::string libraryType, std::string listName)
        : ContentLibraryType(std::move(libraryType)), ContentList(std::move(listName)) {}
};

} // namespace Kestrion::Data
