#pragma once
// Preferences in one SQLite file. Every value is read into memory when the store opens; Set and
// Delete change only memory, and Save writes the changed keys in one transaction.
//
// Durability: rollback journal (journal_mode=DELETE) with synchronous=FULL. A process killed or a
// device losing power during Save leaves a hot journal that the next open rolls back, so the file
// always reads as the last committed Save. Saves are rare and small, so the extra sync costs nothing
// that matters, and between saves the preferences stay a single file with no side files to copy or
// move along.

#include "engine/prefs/IPrefsStore.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

/// Preference store kept in one SQLite file; see the notes above for when data reaches the disk.
class SqlitePrefsStore final : public IPrefsStore {
public:
    /// File name of the preferences inside the data folder.
    static constexpr const char* FileName = "prefs.sqlite";
    /// Table of the same file where rows that do not read are kept (with the reason and the time).
    static constexpr const char* AsideTable = "prefs_aside";

    /// Opens (creating it and its folder when missing) the file at `path` and reads every value. A row
    /// that does not read (a key that is not text, a value that does not match its type) is moved to
    /// AsideTable and logged, naming its key; every other row is kept. A file that is not one of our
    /// preference databases (not a database, failing its integrity check, other schema) is renamed to
    /// AsidePath, logged as an error naming both paths, and a fresh file is started in its place.
    /// When the file cannot be opened for another reason (no permission, locked, I/O error) it is left
    /// untouched and logged; the store then works in memory only and Save fails.
    explicit SqlitePrefsStore(std::filesystem::path path);
    /// Closes the file; changes not saved are dropped.
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    /// Answered from memory; the file is read only when the store opens.
    std::optional<PrefValue> Get(std::string_view key) const override;
    /// Changes memory only, until Save.
    void Set(std::string_view key, PrefValue value) override;
    /// Answered from memory.
    bool HasKey(std::string_view key) const override;
    /// Changes memory only, until Save.
    void DeleteKey(std::string_view key) override;
    /// Changes memory only: Save then empties the file and writes the keys set since.
    void DeleteAll() override;
    /// Writes the changes since the last successful Save in one transaction (synced to storage before
    /// it returns). Nothing is written when nothing changed.
    bool Save() override;
    /// The reason of the last failed Save (SQLite's message, e.g. "database or disk is full").
    std::string LastSaveError() const override { return lastSaveError; }

    /// The file this store reads and writes.
    const std::filesystem::path& Path() const { return path; }
    /// False when the file could not be opened: values then live in memory only.
    bool IsOpen() const { return db != nullptr; }

    /// Where an unreadable file at `path` is moved: "<name>.corrupt-<YYYYMMDD-HHMMSS>" in the same
    /// folder, from the local time `when`; "-1", "-2"... is appended while that name is taken.
    static std::filesystem::path AsidePath(const std::filesystem::path& path,
                                           std::chrono::system_clock::time_point when);

private:
    enum class OpenResult { Ok, Unreadable, Failed };
    struct BadRow {
        long long rowid;
        std::string key;
        std::string reason;
    };

    OpenResult TryOpen(std::string& reason);
    OpenResult ReadAll(std::string& reason);
    bool MoveAside(const std::string& reason);
    bool SetRowsAside(const std::vector<BadRow>& rows, std::string& reason);
    void Close();

    std::filesystem::path path;
    sqlite3* db = nullptr;
    std::map<std::string, PrefValue, std::less<>> values;
    // Keys set or deleted since the last successful Save; `cleared` when DeleteAll came first.
    std::set<std::string, std::less<>> dirty;
    bool cleared = false;
    std::string lastSaveError;
};

} // namespace engine
