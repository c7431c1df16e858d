#pragma once
// What a tool tab opens and closes: one of the trays.

namespace Vantorra::UI {

class ITabItem {
public:
    virtual ~ITabItem() = default;
    /// Shows the content; `immediate` asks for no animation where the content animates.
    virtual void Open(bool immediate) = 0;
    /// Hides the content (or, for a drawer, closes it).
    virtual void Close(bool immediate) = 0;
};

} // namespace Vantorra::UI
