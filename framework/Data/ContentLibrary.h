#pragma once
// A named data asset: a list of records (T1) and one constants record (T2). Records are held by
// shared pointers so derived record types fit one list and addresses stay valid while any holder
// keeps the library alive.

#include <memory>
#include <string>
#include <vector>

namespace Kestrion::Data {

template <typename T1, typename T2>
class ContentLibrary {
public:
    using Item = T1;
    using Constants = T2;
    using ItemList = std::vector<std::shared_ptr<T1>>;

    virtual ~ContentLibrary() = default;

    /// The records in asset order; libraries that assemble their list from several lists override it.
    virtual const ItemList& Content() const { return content; }
    virtual void SetContent(ItemList value) { content = std::move(value); }
    const T2& GetConstants() const { return constants; }
    T2& MutableConstants() { return constants; }

    /// The first record of Content() whose id equals `id` (ordinal), or nullptr.
    T1* FindItemById(const std::string& id) const {
        for (const auto& item : Content())
            if (item && item->Id() == id) return item.get();
        return nullptr;
    }

protected:
    ItemList content;
    T2 constants{};
};

} // namespace Kestrion::Data
