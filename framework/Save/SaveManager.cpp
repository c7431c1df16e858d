#include "framework/Save/SaveManager.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/Save/SPrefs.h"
#include "framework/Save/SaveJsonText.h"
#include "framework/Utils/PlayerNotice.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

const char* const kPrefsName = "PlayerPrefs";

std::string JoinProblems(const std::vector<std::string>& problems) {
    std::string joined;
    for (const std::string& problem : problems) {
        if (!joined.empty()) joined += "; ";
        joined += problem;
    }
    return joined;
}

} // namespace

void SaveManager::Init() {
    if (isInitialised || isInitialising) return;
    isInitialising = true;
    if (clearOnAwake) ClearData();
    metaData = gameObject()->GetComponent<SaveMetaData>();
    isLoadComplete = false;
    Load();
    isInitialised = true;
    isInitialising = false;
    // Components woke in an order the scene did not intend; serving them now keeps their data.
    for (const engine::Ref<SaveableBehaviour>& waiting : SaveableBehaviour::TakeWaitingForStore()) {
        SaveableBehaviour* saveable = waiting.Get();
        if (engine::IsAlive(saveable)) RegisterToSave(saveable);
    }
}

bool SaveManager::IsRegistered(const SaveableBehaviour* saveable) const {
    return saveable != nullptr && std::any_of(saveBehaviours.begin(), saveBehaviours.end(),
                                              [saveable](const engine::Ref<SaveableBehaviour>& ref) {
                                                  return ref.Get() == saveable;
                                              });
}

bool SaveManager::HasData(const SaveableBehaviour* saveable) const {
    if (!IsRegistered(saveable)) return false;
    const auto found = allData.find(saveable->UUID());
    return found != allData.end() && !found->second.empty();
}

std::string SaveManager::SerializeSaveData(const SaveData& map) {
    std::string out = "{";
    bool first = true;
    for (const auto& [id, entry] : map) {
        if (!first) out += ',';
        first = false;
        SaveJsonText::AppendString(out, id);
        out += ':';
        SaveJsonText::AppendString(out, entry);
    }
    out += '}';
    return out;
}

std::string SaveManager::SerializeSaveable(SaveableBehaviour& saveable) {
    SaveFields fields;
    saveable.DescribeSaveFields(fields);
    return fields.Write();
}

std::vector<std::string> SaveManager::Copy(SaveableBehaviour& existing, const nlohmann::ordered_json& json) {
    std::vector<std::string> problems;
    SaveFields fields;
    existing.DescribeSaveFields(fields);
    SaveReadContext context;
    context.problems = &problems;
    fields.Read(json, context);
    return problems;
}

std::optional<SaveManager::SaveData> SaveManager::BuildDocument() const {
    SaveData fresh;
    std::set<std::string> registeredIds;
    for (const engine::Ref<SaveableBehaviour>& ref : saveBehaviours) {
        SaveableBehaviour* saveable = ref.Get();
        if (saveable == nullptr) continue;
        const std::string& id = saveable->UUID();
        if (!registeredIds.insert(id).second) {
            engine::Log::Error("[SaveManager]::Two registered saveables have the id \"" + id +
                               "\"; nothing was saved");
            return std::nullopt;
        }
        fresh[id] = SerializeSaveable(*saveable);
    }
    // Entries of saveables that are not in this scene stay as they were.
    for (const auto& [id, entry] : allData)
        if (registeredIds.count(id) == 0) fresh[id] = entry;
    return fresh;
}

void SaveManager::Save() {
    if (servingDepth > 0) {
        // A saveable saving while others are still being loaded would write their defaults over
        // their stored entries; the save runs once every saveable was served.
        saveAfterServing = true;
        return;
    }
    engine::Log::Info("SaveManager :: Save()");
    std::optional<SaveData> fresh = BuildDocument();
    if (!fresh) return;
    allData = std::move(*fresh);
    lastSaveTime = engine::Time::unscaledTimeAsDouble();

    if (saveType == SaveType::PersistentDataPath) {
        OnSave.Raise(std::string());
        return;
    }
    const std::string text = SaveToPreferences(allData, saveType == SaveType::SPrefs);
    if (isDebugging) engine::Log::Info(std::string("[SaveManager]::Data saved to ") + kPrefsName);
    OnSave.Raise(text);
}

bool SaveManager::SaveIfChanged() {
    if (saveType == SaveType::PersistentDataPath || servingDepth > 0) return false;
    const std::optional<SaveData> fresh = BuildDocument();
    if (!fresh || (lastSaveSucceeded && SerializeSaveData(*fresh) == lastWrittenText)) return false;
    OnBeforeAutoSave.Raise();
    Save();
    return true;
}

void SaveManager::Update() {
    if (autoSaveSeconds <= 0.0f || !isLoadComplete) return;
    const double now = engine::Time::unscaledTimeAsDouble();
    if (now - lastSaveTime < autoSaveSeconds) return;
    lastSaveTime = now;
    SaveIfChanged();
}

void SaveManager::RecordWrite(bool written, const std::string& text) {
    if (written) {
        lastWrittenText = text;
        lastSaveSucceeded = true;
        return;
    }
    ++failedSaves;
    const bool firstOfARun = lastSaveSucceeded;
    lastSaveSucceeded = false;
    std::string reason = engine::PlayerPrefs::LastSaveError();
    if (reason.empty()) reason = "the preferences could not be written";
    engine::Log::Error("[SaveManager]::The game could not be saved: " + reason);
    // Told once per run of failures: every automatic retry would otherwise repeat it.
    if (firstOfARun)
        Kestrion::Utils::PlayerNotice::Show("Your progress could not be saved (" + reason +
                                            "). The game keeps trying; check that the device has free space.");
}

void SaveManager::Load() {
    documentKeptAside = false;
    loadedText.reset();
    storedText.reset();
    switch (saveType) {
    case SaveType::Preferences:
        allData = LoadFromPreferences(false).value_or(SaveData{});
        break;
    case SaveType::SPrefs:
        allData = LoadFromPreferences(true).value_or(SaveData{});
        break;
    case SaveType::PersistentDataPath:
        break;
    }

    ++servingDepth;
    const std::vector<engine::Ref<SaveableBehaviour>> registered = saveBehaviours;
    for (const engine::Ref<SaveableBehaviour>& ref : registered)
        if (SaveableBehaviour* saveable = ref.Get()) ServeSaveable(saveable);
    --servingDepth;

    if (isDebugging) engine::Log::Info("[SaveManager]::Finished loading from " + BackendName());
    OnLoad.Raise(allData);
    isLoadComplete = true;

    if (servingDepth == 0 && saveAfterServing) {
        saveAfterServing = false;
        Save();
    }
}

void SaveManager::RegisterToSave(SaveableBehaviour* saveable) {
    if (saveable == nullptr) return;
    if (!isInitialised) Init();
    if (!IsRegistered(saveable)) saveBehaviours.emplace_back(saveable);
    ServeSaveable(saveable);
}

void SaveManager::ServeSaveable(SaveableBehaviour* saveable) {
    if (HasData(saveable)) {
        // Copied: loading may save, which rebuilds the map.
        const std::string entry = allData.find(saveable->UUID())->second;
        LoadSaveable(saveable, entry);
    } else {
        saveable->OnFirstLoad();
    }
}

void SaveManager::LoadSaveable(SaveableBehaviour* saveable, const std::string& entry) {
    if (saveable == nullptr) return;
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(entry, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        KeepDocumentAside("The saved entry of " + saveable->UUID() + " is not a JSON object");
        saveable->OnFirstLoad();
        return;
    }
    const std::vector<std::string> problems = Copy(*saveable, json);
    if (!problems.empty())
        KeepDocumentAside("Saved members of " + saveable->UUID() +
                          " did not convert and kept their values (" + JoinProblems(problems) + ")");
    saveable->OnLoadComplete();
}

std::string SaveManager::SaveToPreferences(const SaveData& map, bool isEncrypted) {
    const std::string text = SerializeSaveData(map);
    if (isEncrypted) {
        if (!SPrefs::IsConfigured()) {
            engine::Log::Error(
                "[SaveManager]::Nothing was saved: the encrypted preferences are not configured");
            return {};
        }
        SPrefs::SetString(SAVE_KEY, text);
    } else {
        engine::PlayerPrefs::SetString(SAVE_KEY, text);
    }
    RecordWrite(engine::PlayerPrefs::Save(), text);
    return text;
}

std::optional<SaveManager::SaveData> SaveManager::LoadFromPreferences(bool isEncrypted) {
    std::string text;
    if (isEncrypted) {
        if (!SPrefs::IsConfigured()) {
            engine::Log::Error(
                "[SaveManager]::Nothing was loaded: the encrypted preferences are not configured");
            return std::nullopt;
        }
        SPrefs::ReadResult read = SPrefs::Read(SAVE_KEY);
        if (read.status == SPrefs::ReadResult::Status::Missing) return std::nullopt;
        if (read.status == SPrefs::ReadResult::Status::Unreadable) {
            storedText = std::move(read.stored);
            KeepDocumentAside("The saved data cannot be decrypted");
            return std::nullopt;
        }
        text = std::move(read.value);
    } else {
        text = engine::PlayerPrefs::GetString(SAVE_KEY);
    }
    if (text.empty()) return std::nullopt;
    loadedText = text;
    lastWrittenText = text;

    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        KeepDocumentAside("The saved data is not a JSON object");
        return std::nullopt;
    }
    SaveData map;
    std::vector<std::string> badIds;
    // A null entry is as unreadable as any other non-text: dropping it silently would let the next
    // save write the saveable's defaults over the only copy of whatever was there.
    for (const auto& [id, entry] : document.items()) {
        if (entry.is_string()) {
            map[id] = entry.get<std::string>();
        } else {
            badIds.push_back(id);
        }
    }
    if (!badIds.empty()) {
        std::string ids;
        for (const std::string& id : badIds)
            ids += (ids.empty() ? "" : ", ") + id;
        KeepDocumentAside("The saved entries of " + ids + " are not texts");
    }
    return map;
}

void SaveManager::ReplaceSaveData(const SaveData& map) {
    switch (saveType) {
    case SaveType::Preferences:
        SaveToPreferences(map, false);
        break;
    case SaveType::SPrefs:
        SaveToPreferences(map, true);
        break;
    case SaveType::PersistentDataPath:
        break;
    }
    Load();
}

void SaveManager::ClearData() {
    if (saveType == SaveType::PersistentDataPath) return;
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    allData.clear();
}

void SaveManager::ClearAndQuit() {
    clearOnQuit = true;
    engine::Application::Quit();
}

void SaveManager::OnApplicationPause(bool paused) {
    if (!paused || !saveOnPause) return;
    // A paused game may be killed without another word, so its save must already carry the
    // moment the player left.
    OnBeforeLeavingSave.Raise();
    Save();
}

void SaveManager::OnApplicationQuit() {
    MonoSingleton<SaveManager>::OnApplicationQuit();
    if (clearOnQuit) {
        ClearData();
        return;
    }
    if (saveOnQuit) {
        OnBeforeLeavingSave.Raise();
        Save();
    }
}

std::string SaveManager::BackendName() const {
    switch (saveType) {
    case SaveType::Preferences:
        return kPrefsName;
    case SaveType::SPrefs:
        return "SPrefs";
    case SaveType::PersistentDataPath:
        break;
    }
    return engine::Application::persistentDataPath() + "/" + SAVE_KEY + ".dat";
}

std::string SaveManager::NewCorruptKey() const {
    const engine::DateTime now = engine::Clock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    const std::string base = std::string(CORRUPT_KEY_PREFIX) + stamp;
    const auto taken = [this](const std::string& key) {
        return saveType == SaveType::SPrefs ? SPrefs::HasKey(key) : engine::PlayerPrefs::HasKey(key);
    };
    std::string key = base;
    for (int suffix = 1; taken(key); ++suffix)
        key = base + "-" + std::to_string(suffix);
    return key;
}

void SaveManager::KeepDocumentAside(const std::string& reason) {
    if (documentKeptAside) {
        engine::Log::Error("[SaveManager]::" + reason + "; a copy is already kept under \"" + lastCorruptKey +
                           "\"");
        return;
    }
    documentKeptAside = true;
    if (saveType == SaveType::PersistentDataPath || (!loadedText && !storedText)) {
        engine::Log::Error("[SaveManager]::" + reason + "; nothing is stored, so nothing was kept aside");
        return;
    }
    const std::string key = NewCorruptKey();
    if (saveType == SaveType::Preferences) {
        engine::PlayerPrefs::SetString(key, *loadedText);
    } else if (storedText) {
        SPrefs::SetStoredString(key, *storedText);
    } else {
        SPrefs::SetString(key, *loadedText);
    }
    engine::PlayerPrefs::Save();
    lastCorruptKey = key;
    engine::Log::Error("[SaveManager]::" + reason + "; a copy was kept under \"" + key +
                       "\" and the game goes on with what could be read");
}
