#pragma once
// The save store: one JSON document under the preference key "SaveData" that maps each registered
// saveable's id to its entry text (a JSON string holding the compact JSON of its persisted members).
// It loads when it wakes and whenever a saveable registers, and saves on demand, on pause and on quit.
//
// Nothing that was stored is overwritten without a copy: a document that does not decrypt or parse,
// an entry that is not a JSON object or a member value that does not convert is logged as an error
// and the document as it was read is kept under "SaveData.corrupt-<yyyyMMdd-HHmmss>" (through the
// same back-end) before the saveable is served. A saveable whose entry is unusable starts fresh
// (OnFirstLoad); one with bad members keeps their current values, takes every member that did convert
// and gets OnLoadComplete.
//
// The store should wake before every saveable; a saveable that woke earlier is registered (and loaded)
// when the store wakes.

#include "engine/core/Event.h"
#include "framework/Save/SaveMetaData.h"
#include "framework/Save/SaveType.h"
#include "framework/Save/SaveableBehaviour.h"
#include "framework/Utils/MonoSingleton.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class SaveManager : public Kestrion::Utils::MonoSingleton<SaveManager> {
public:
    /// Saveable id to entry text, in registration (or document) order.
    using SaveData = nlohmann::ordered_map<std::string, std::string>;
    /// Handler of OnSave: the document text that was written (empty when nothing was written).
    using SaveComplete = std::function<void(const std::string&)>;
    /// Handler of OnLoad: every id with its entry text.
    using LoadComplete = std::function<void(const SaveData&)>;

    /// The back-end; set before the store wakes.
    SaveType saveType = SaveType::Preferences;
    /// Save when the application is paused.
    bool saveOnPause = true;
    /// Save when the application quits.
    bool saveOnQuit = true;
    /// Delete every preference when the store wakes.
    bool clearOnAwake = false;
    /// Delete every preference on quit instead of saving (set by ClearAndQuit).
    bool clearOnQuit = false;
    /// Log where the document was loaded from and saved to.
    bool isDebugging = false;
    /// Real seconds between automatic saves, each written only when the document differs from the
    /// last one written, so a crash or a kill loses at most this much play; 0 switches them off.
    float autoSaveSeconds = 30.0f;

    /// Preference key of the document.
    static constexpr const char* SAVE_KEY = "SaveData";
    /// Start of the keys under which unreadable documents are kept; "-<yyyyMMdd-HHmmss>" follows.
    static constexpr const char* CORRUPT_KEY_PREFIX = "SaveData.corrupt";

    /// Raised at the end of every Save with the written text; main thread.
    static inline engine::Event<const std::string&> OnSave;
    /// Raised at the end of every Load with the map that was read.
    static inline engine::Event<const SaveData&> OnLoad;
    /// Raised right before the save that a pause or the quit triggers (only when that save happens),
    /// so the game can stamp its state (the last-activity time) without this layer knowing the game.
    static inline engine::Event<> OnBeforeLeavingSave;

    /// Raised right before an automatic save (only when one is written), so the game can stamp its
    /// state (the last-activity time) as it does before a pause or quit save.
    static inline engine::Event<> OnBeforeAutoSave;

    /// Saves that could not be written since the process started (preferences full, read-only or
    /// gone); the executable turns a non-zero count into its exit status.
    static int FailedSaveCount() { return failedSaves; }

    /// Set-up, once: clear when asked, find the metadata component, load, then register the
    /// saveables that woke before the store.
    void Init() override;

    /// Rebuilds the document from every registered saveable and writes it through the back-end.
    /// Entries of ids that no registered saveable has are kept. Two registered saveables with one id
    /// stop the save (logged) before anything is written. Asked for while saveables are being loaded,
    /// it runs right after the last of them.
    void Save();
    /// Builds the document and writes it (raising OnBeforeAutoSave first) only when it differs from
    /// the text last written or loaded. True when it wrote.
    bool SaveIfChanged();
    /// False when the last save could not be written; the player was told (PlayerNotice) when a
    /// failure followed a success, and every failure is logged.
    bool LastSaveSucceeded() const { return lastSaveSucceeded; }
    /// Runs SaveIfChanged every autoSaveSeconds of real time, counted from the last save.
    void Update() override;
    /// Reads the document and serves every registered saveable (OnLoadComplete or OnFirstLoad).
    void Load();
    /// Registers `saveable` (once; later calls only load it again) and serves it from the map.
    void RegisterToSave(SaveableBehaviour* saveable);
    /// The saveable is registered and the map holds a non-empty entry for its id.
    bool HasData(const SaveableBehaviour* saveable) const;
    /// Copies `entry` into `saveable`, then calls OnLoadComplete; an entry that is not a JSON object is
    /// kept aside and the saveable gets OnFirstLoad instead.
    void LoadSaveable(SaveableBehaviour* saveable, const std::string& entry);
    /// Copies the members `json` holds into `existing`; returns one "<member>: <reason>" per member
    /// that did not convert (those keep their values).
    static std::vector<std::string> Copy(SaveableBehaviour& existing, const nlohmann::ordered_json& json);

    /// Writes `map` as the document to the plain or encrypted preferences and commits them; returns
    /// the text written (empty when the encrypted store is not configured and nothing was written).
    std::string SaveToPreferences(const SaveData& map, bool isEncrypted);
    /// Reads the document from the plain or encrypted preferences; nothing when missing or empty, and
    /// nothing after keeping an unreadable document aside.
    std::optional<SaveData> LoadFromPreferences(bool isEncrypted);
    /// Writes `map` through the back-end (nothing for PersistentDataPath), then runs Load.
    void ReplaceSaveData(const SaveData& map);
    /// Preference back-ends: deletes every preference key (not only the document) and forgets the
    /// map; PersistentDataPath: nothing.
    void ClearData();
    /// Sets clearOnQuit and asks the application to quit.
    void ClearAndQuit();

    /// Stamps (OnBeforeLeavingSave) and saves on pause when saveOnPause; resuming does nothing.
    void OnApplicationPause(bool paused) override;
    /// clearOnQuit: clears and stops; else saves when saveOnQuit.
    void OnApplicationQuit() override;

    /// True once the first Load finished.
    bool IsLoadComplete() const { return isLoadComplete; }
    /// The SaveMetaData component on the store's own object, or nullptr.
    SaveMetaData* MetaData() const { return metaData.Get(); }
    /// The map as last loaded or built.
    const SaveData& AllData() const { return allData; }
    /// Registered saveables in registration order (destroyed ones read nullptr).
    const std::vector<engine::Ref<SaveableBehaviour>>& SaveBehaviours() const { return saveBehaviours; }
    /// The key the last unreadable document was kept under, or empty.
    const std::string& LastCorruptKey() const { return lastCorruptKey; }

    /// The outer document text of `map`: {"id":"<entry text as a JSON string>",...}.
    static std::string SerializeSaveData(const SaveData& map);
    /// The entry text of `saveable`: the compact JSON object of its persisted members.
    static std::string SerializeSaveable(SaveableBehaviour& saveable);

private:
    void ServeSaveable(SaveableBehaviour* saveable);
    std::optional<SaveData> BuildDocument() const;
    void RecordWrite(bool written, const std::string& text);
    bool IsRegistered(const SaveableBehaviour* saveable) const;
    void KeepDocumentAside(const std::string& reason);
    std::string NewCorruptKey() const;
    std::string BackendName() const;

    std::vector<engine::Ref<SaveableBehaviour>> saveBehaviours;
    SaveData allData;
    bool isInitialised = false;
    bool isInitialising = false;
    bool isLoadComplete = false;
    engine::Ref<SaveMetaData> metaData;

    // The document text the last load read (decrypted), kept so a later problem can still keep it
    // aside; `storedText` is what the preferences held when that differs (a value that did not decrypt).
    std::optional<std::string> loadedText;
    std::optional<std::string> storedText;
    bool documentKeptAside = false;
    std::string lastCorruptKey;
    int servingDepth = 0;
    bool saveAfterServing = false;
    // The document text as last written or loaded, for SaveIfChanged.
    std::string lastWrittenText;
    double lastSaveTime = 0.0;
    bool lastSaveSucceeded = true;
    static inline int failedSaves = 0;
};
