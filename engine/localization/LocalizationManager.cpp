/*
 * Holds one process-wide term table and answers lookups from it by language index. Queries first
 * make sure a load has been attempted; loading parses the CSV into a separate table, swaps it in
 * and then picks the language from the stored preference. Lookups try the current language, then
 * the fallback, and GetTranslation finally returns the key itself. Changing the language updates
 * the table before listeners are told, so they already read the new texts.
 */
#include "engine/localization/LocalizationManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/localization/CsvParser.h"
#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace engine {

namespace {

constexpr const char* kTermsAsset = "localization/terms.csv";

// Each entry in `terms` has exactly as many texts as there are languages, so an index that is not
// negative is valid for both. An index of -1 means no such language, and `current` is the name at
// `currentIndex`, or empty.
struct Table {
    bool loaded = false;
    std::vector<std::string> languages;
    std::unordered_map<std::string, std::vector<std::string>> terms; // key -> one text per language
    std::string current;
    int currentIndex = -1;
    int fallbackIndex = -1;
    std::set<std::string> warned;
};

Table& Get() {
    static Table table;
    return table;
}

int IndexOf(const Table& t, const std::string& language) {
    auto it = std::find(t.languages.begin(), t.languages.end(), language);
    return it == t.languages.end() ? -1 : static_cast<int>(it - t.languages.begin());
}

// Tries the stored language, then the fallback, then the first column; the index stays -1 only
// when the table has no languages. Indices belong to one table, so this must run after each
// replacement.
void ChooseLanguage(Table& t) {
    t.fallbackIndex = IndexOf(t, LocalizationManager::FallbackLanguage);
    const std::string stored = PlayerPrefs::GetString(LocalizationManager::LanguagePrefsKey);
    int index = stored.empty() ? -1 : IndexOf(t, stored);
    if (index < 0) index = t.fallbackIndex;
    if (index < 0 && !t.languages.empty()) index = 0;
    t.currentIndex = index;
    t.current = index >= 0 ? t.languages[index] : std::string();
}

// LoadTerms marks the table as loaded even when it fails, so a missing file is not read again on
// every query.
void EnsureLoaded() {
    if (!Get().loaded) LocalizationManager::LoadTerms();
}

} // namespace

void LocalizationManager::LoadTermsFromCsv(const std::string& text, const std::string& fileName) {
    auto rows = CsvParser::Parse(text, fileName);
    if (rows.empty() || rows.front().empty() || rows.front().front() != "Key")
        throw AssetError(fileName + ": the first row must start with the column \"Key\"");
    // Filled apart from the live table, so an exception while parsing or checking the header
    // leaves the old terms in use.
    Table fresh;
    const auto& header = rows.front();
    for (std::size_t c = 1; c < header.size(); ++c) {
        if (header[c].empty())
            throw AssetError(fileName + ": language column " + std::to_string(c + 1) + " has no name");
        fresh.languages.push_back(header[c]);
    }
    for (std::size_t r = 1; r < rows.size(); ++r) {
        auto& row = rows[r];
        // This reference stays valid below because the moves out of the row start at column 1.
        const std::string& key = row.front();
        if (key.empty()) continue;
        if (row.size() > header.size())
            Log::Warning(fileName + ": term '" + key +
                         "' has more columns than languages; the extra ones are ignored");
        // Sized by the header, so a short row leaves empty texts that later fall back. With
        // Key,English,French the row Hi,Hello gives "Hello" and "".
        std::vector<std::string> texts(fresh.languages.size());
        for (std::size_t c = 1; c < row.size() && c <= texts.size(); ++c)
            texts[c - 1] = std::move(row[c]);
        if (fresh.terms.count(key))
            Log::Warning(fileName + ": term '" + key + "' appears twice; the later row wins");
        fresh.terms[key] = std::move(texts);
    }
    fresh.loaded = true;
    Table& t = Get();
    // Keeps the keys already warned about, so a reload does not repeat their warnings.
    fresh.warned = std::move(t.warned);
    t = std::move(fresh);
    ChooseLanguage(t);
}

bool LocalizationManager::LoadTerms() {
    Table& t = Get();
    t.loaded = true; // one failed attempt is enough; callers may retry explicitly
    auto text = Resources::LoadText(kTermsAsset);
    if (!text) {
        Log::Error(std::string("Localization :: term table missing: ") + kTermsAsset);
        return false;
    }
    try {
        LoadTermsFromCsv(*text, kTermsAsset);
    } catch (const AssetError& e) {
        Log::Error(std::string("Localization :: ") + e.what());
        return false;
    }
    return true;
}

const std::vector<std::string>& LocalizationManager::Languages() {
    EnsureLoaded();
    return Get().languages;
}

const std::string& LocalizationManager::CurrentLanguage() {
    EnsureLoaded();
    return Get().current;
}

bool LocalizationManager::SetCurrentLanguage(const std::string& language) {
    EnsureLoaded();
    Table& t = Get();
    const int index = IndexOf(t, language);
    if (index < 0) {
        Log::Warning("Localization :: unknown language '" + language + "'");
        return false;
    }
    // Stored even if the language is already in use, since it may have been chosen as a fallback
    // without ever being saved.
    PlayerPrefs::SetString(LanguagePrefsKey, language);
    if (index == t.currentIndex) return true;
    t.currentIndex = index;
    t.current = language;
    OnLanguageChanged.Raise();
    return true;
}

std::optional<std::string> LocalizationManager::TryGetTranslation(const std::string& term) {
    EnsureLoaded();
    const Table& t = Get();
    auto it = t.terms.find(term);
    if (it == t.terms.end()) return std::nullopt;
    const auto& texts = it->second;
    // An empty text counts as untranslated. A term can therefore satisfy HasTerm and still return
    // nothing here.
    if (t.currentIndex >= 0 && !texts[t.currentIndex].empty()) return texts[t.currentIndex];
    if (t.fallbackIndex >= 0 && !texts[t.fallbackIndex].empty()) return texts[t.fallbackIndex];
    return std::nullopt;
}

std::string LocalizationManager::GetTranslation(const std::string& term) {
    if (auto text = TryGetTranslation(term)) return *text;
    // insert reports true only for a key not yet in the set, which limits the warning to once per
    // key.
    if (Get().warned.insert(term).second) Log::Warning("Localization :: missing term '" + term + "'");
    return term;
}

bool LocalizationManager::HasTerm(const std::string& term) {
    EnsureLoaded();
    return Get().terms.count(term) > 0;
}

void LocalizationManager::Reset() {
    // Clears the loaded flag too, so the next query loads the terms again; the stored language
    // preference is untouched.
    Get() = Table{};
}

} // namespace engine
