/*
 * Forwards each call to one process-wide store held in a function-local static. Typed reads go
 * through GetAs, which turns a missing key or another held type into the caller's default. Store
 * creates the in-memory store lazily, so calls work before any SetStore.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

namespace {

std::unique_ptr<IPrefsStore>& CurrentStore() {
    static std::unique_ptr<IPrefsStore> store;
    return store;
}

// Get hands back an optional by value, so the text can be moved out of the local. An int 5 read as
// float gives nullopt.
template <typename T> std::optional<T> GetAs(std::string_view key) {
    std::optional<PrefValue> value = PlayerPrefs::Store().Get(key);
    if (!value) return std::nullopt;
    if (T* typed = std::get_if<T>(&*value)) return std::move(*typed);
    return std::nullopt;
}

} // namespace

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    if (auto value = GetAs<std::string>(key)) return std::move(*value);
    return std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    // A string_view does not convert implicitly to std::string, so the text alternative is named
    // and built in place.
    Store().Set(key, PrefValue(std::in_place_type<std::string>, value));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return GetAs<int>(key).value_or(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().Set(key, PrefValue(value));
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return GetAs<float>(key).value_or(defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().Set(key, PrefValue(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
bool PlayerPrefs::Save() {
    return Store().Save();
}

std::string PlayerPrefs::LastSaveError() {
    return Store().LastSaveError();
}

void PlayerPrefs::SetStore(std::unique_ptr<IPrefsStore> store) {
    CurrentStore() = std::move(store);
}

IPrefsStore& PlayerPrefs::Store() {
    std::unique_ptr<IPrefsStore>& store = CurrentStore();
    // Covers both first use and the state after SetStore(nullptr).
    if (!store) store = std::make_unique<MemoryPrefsStore>();
    return *store;
}

} // namespace engine
