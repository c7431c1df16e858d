#pragma once

#include "engine/prefs/IPrefsStore.h"

#include <cstddef>
#include <map>
#include <string>

namespace engine {

/// Preferences that live only as long as the object: the default store, and the one tests use.
/// Save keeps nothing beyond memory but is counted, so callers can check that a save was asked for.
class MemoryPrefsStore final : public IPrefsStore {
public:
    /// The value as last set on this object.
    std::optional<PrefValue> Get(std::string_view key) const override;
    /// Visible at once; nothing to save.
    void Set(std::string_view key, PrefValue value) override;
    /// True once set and until deleted.
    bool HasKey(std::string_view key) const override;
    /// No-op when absent.
    void DeleteKey(std::string_view key) override;
    /// Empties the store.
    void DeleteAll() override;
    /// Bumps SaveCount; succeeds unless FailSaves set a reason.
    bool Save() override;
    /// The reason given to FailSaves while saves fail, else empty.
    std::string LastSaveError() const override { return failReason; }

    /// How many times Save was called on this store.
    std::size_t SaveCount() const { return saveCount; }
    /// Makes every later Save fail with `reason` (as a full or read-only disk would); empty makes
    /// them succeed again.
    void FailSaves(std::string reason) { failReason = std::move(reason); }

private:
    std::map<std::string, PrefValue, std::less<>> values;
    std::size_t saveCount = 0;
    std::string failReason;
};

} // namespace engine
