#pragma once
// The part every library document shares: {"constants": {...}, "content": [...]}.
// Libraries whose record kind is abstract have no "content" member of their own.

#include "game/state/CatalogueReader.h"

#include <memory>
#include <string>
#include <type_traits>

namespace Vantorra::Data {

class CatalogueLoading {
public:
    /// A new library of type Library with its constants and base content list read from `document`;
    /// `readMore` then reads the library's own members. Throws CatalogueError naming `fileName`.
    template <typename Library, typename ReadMore>
    static std::shared_ptr<Library> Load(const nlohmann::ordered_json& document, const std::string& fileName,
                                         ReadMore&& readMore) {
        CatalogueReader reader(document, fileName);
        if (!document.is_object()) reader.Fail("expected an object");
        auto library = std::make_shared<Library>();
        if (reader.Has("constants")) library->MutableConstants().Read(reader.Child("constants"));
        // Libraries whose record kind is abstract assemble their list from their own typed lists.
        if constexpr (!std::is_abstract_v<typename Library::Item>) {
            typename Library::ItemList content;
            reader.template ReadRecords<typename Library::Item>("content", content);
            library->SetContent(std::move(content));
        }
        readMore(*library, reader);
        return library;
    }

    template <typename Library>
    static std::shared_ptr<Library> Load(const nlohmann::ordered_json& document,
                                         const std::string& fileName) {
        return Load<Library>(document, fileName, [](Library&, const CatalogueReader&) {});
    }
};

} // namespace Vantorra::Data
