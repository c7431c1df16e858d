#pragma once
// Where the save store keeps its document.

/// The back-end of the save store; the numbers are the values the editor stores.
enum class SaveType : int {
    /// The plain preference store, key "SaveData".
    Preferences = 0,
    /// Stores and reads nothing: the document lives in memory for the run only.
    PersistentDataPath = 1,
    /// The encrypted preference store (hashed key, encrypted value).
    SPrefs = 2,
};
