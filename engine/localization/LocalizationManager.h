#pragma once
// Translated texts by term key ("Tutorial/BoxingTutorial") in the current language.
//
// The term table is assets/localization/terms.csv: a header row "Key", then one column per
// language named by the language ("English", "French", ...), then one row per term. It is loaded on
// first use (or by LoadTerms). The current language is kept in PlayerPrefs under LanguagePrefsKey
// (written with SetString; the app's usual PlayerPrefs::Save persists it); a stored language that the
// table lacks falls back to English, else the table's first language.
// Main thread only.

#include "engine/core/Event.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class LocalizationManager {
public:
    LocalizationManager() = delete;

    /// The preference key of the chosen language.
    static inline const std::string LanguagePrefsKey = "Localization.CurrentLanguage";
    /// The language a missing translation falls back to.
    static inline const std::string FallbackLanguage = "English";
    /// Raised after the current language changed (not when it was set to the one in use).
    static inline Event<> OnLanguageChanged;

    /// (Re)loads assets/localization/terms.csv; false (logged as an error naming the file) when it is
    /// missing or malformed, keeping the terms loaded before.
    static bool LoadTerms();
    /// Replaces the table with the CSV `text`; throws AssetError naming `fileName` when malformed.
    static void LoadTermsFromCsv(const std::string& text, const std::string& fileName);

    static const std::vector<std::string>& Languages();
    static const std::string& CurrentLanguage();
    /// Makes `language` current, stores it and raises OnLanguageChanged; false (warned) when the table
    /// has no such language.
    static bool SetCurrentLanguage(const std::string& language);

    /// The term in the current language, else in English, else the key itself; a term missing from
    /// the table (or empty in both) logs a warning with its key, once per key.
    static std::string GetTranslation(const std::string& term);
    /// The term in the current language, else English; none when the table has no text for it.
    /// Never logs.
    static std::optional<std::string> TryGetTranslation(const std::string& term);
    static bool HasTerm(const std::string& term);

    /// Forgets the table, the current language and the warned keys (tests, reloads).
    static void Reset();
};

} // namespace engine
