/*
 * Keeps preferences in a map in memory and mirrors them to one SQLite table. The constructor runs
 * TryOpen, which calls ReadAll to check the file, create the table when the database is empty and
 * fill the map; an unreadable file goes through MoveAside and is opened once more. Set and the
 * deletes touch only the map and record what changed in `dirty` and `cleared`. Save replays those
 * two as a single transaction and resets them only after the commit, so a failed Save can be
 * repeated. A null `db` means memory-only operation.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/core/Log.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <sqlite3.h>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// Must equal the user_version that createSchema writes; otherwise a file created here would be
// taken for a foreign one at the next open.
constexpr int schemaVersion = 1;

// Value kinds as stored in the type column.
constexpr int typeString = 0;
// These numbers are stored in files and repeated in the table's CHECK, so changing one makes
// existing rows read as another type.
constexpr int typeInt = 1;
constexpr int typeFloat = 2;

// SQLite stores a NaN as NULL, so a NULL float row reads back as NaN.
constexpr const char* createSchema = "CREATE TABLE prefs ("
                                     " key TEXT PRIMARY KEY NOT NULL,"
                                     " type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
                                     " value,"
                                     " CHECK (value IS NOT NULL OR type = 2));"
                                     "PRAGMA user_version = 1;";

// Files SQLite may keep next to the database; they belong to it and move with it.
constexpr const char* sideSuffixes[] = {"-journal", "-wal", "-shm"};

// Owns one prepared statement and finalizes it on scope exit, early returns included. A failed
// prepare leaves `stmt` null, so callers test Ok before stepping.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return rc == SQLITE_OK; }
    int Code() const { return rc; }
    sqlite3_stmt* Get() const { return stmt; }
    int Step() { return sqlite3_step(stmt); }
    // A statement that has been stepped must be reset before it accepts new bindings. Clearing
    // them as well keeps a value from the previous row out of the next one.
    void Reset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }

private:
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK;
};

// The integrity report can list every page; the log needs only its start.
std::string FirstLines(std::string_view report) {
    std::string text;
    int lines = 0;
    for (const char c : report) {
        if (c == '\n') {
            // The third line break ends the text: "a\nb\nc\nd" becomes "a; b; c ...".
            if (++lines == 3) return text + " ...";
            text += "; ";
        } else {
            text += c;
        }
    }
    return text;
}

bool IsUnreadableCode(int rc) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xff is 11, SQLITE_CORRUPT. Only these two codes lead to the file being moved aside; a
    // lock or a permission error leaves it in place.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    // The connection's message is more specific but describes its latest call only, so it is used
    // just when that call failed with `rc`. Call this before anything else runs on `db`, a
    // ROLLBACK included.
    if (db != nullptr && sqlite3_errcode(db) == rc) text = sqlite3_errmsg(db);
    return text + " (code " + std::to_string(rc) + ")";
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

bool PathTaken(const std::filesystem::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as taken.
    const auto status = std::filesystem::symlink_status(path, ec);
    // An unknown status counts as taken: better a later counter than renaming over something.
    return ec ? ec != std::errc::no_such_file_or_directory
              : status.type() != std::filesystem::file_type::not_found;
}

// Fills parameters 2 (type) and 3 (value) of Save's upsert; Save binds the key as parameter 1
// itself. Type and value are bound together because ReadAll rejects a row where they disagree.
bool BindValue(sqlite3_stmt* stmt, const PrefValue& value) {
    int rc = SQLITE_OK;
    if (const auto* text = std::get_if<std::string>(&value)) {
        rc = sqlite3_bind_int(stmt, 2, typeString);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text64(stmt, 3, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (const auto* number = std::get_if<int>(&value)) {
        rc = sqlite3_bind_int(stmt, 2, typeInt);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 3, *number);
    } else {
        const float real = std::get<float>(value);
        rc = sqlite3_bind_int(stmt, 2, typeFloat);
        if (rc == SQLITE_OK)
            rc = std::isnan(real) ? sqlite3_bind_null(stmt, 3) : sqlite3_bind_double(stmt, 3, real);
    }
    return rc == SQLITE_OK;
}

} // namespace

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path filePath) : path(std::move(filePath)) {
    std::string reason;
    // Three outcomes: Ok needs nothing more, Failed leaves the file alone, and Unreadable allows
    // one retry on a fresh file, provided MoveAside cleared the old one and its side files out of
    // the way.
    const OpenResult result = TryOpen(reason);
    if (result == OpenResult::Failed) {
        Log::Error("Prefs: could not open \"" + path.string() + "\": " + reason +
                   "; the file is left as it is and preferences are kept in memory only");
    } else if (result == OpenResult::Unreadable && MoveAside(reason)) {
        std::string retryReason;
        if (TryOpen(retryReason) != OpenResult::Ok) {
            Close();
            Log::Error("Prefs: could not start a fresh \"" + path.string() + "\": " + retryReason +
                       "; preferences are kept in memory only");
        }
    }
}

SqlitePrefsStore::~SqlitePrefsStore() {
    Close();
}

// Returns the object to its unopened, empty state. TryOpen relies on this after a failure, since
// ReadAll may already have put some rows into `values`.
void SqlitePrefsStore::Close() {
    if (db != nullptr) sqlite3_close_v2(db);
    db = nullptr;
    values.clear();
    dirty.clear();
    cleared = false;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::TryOpen(std::string& reason) {
    std::error_code ec;
    // An error here is not examined: if the folder is still missing, the open below fails and
    // supplies the reason.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. Its message is read first,
        // then Close releases it.
        reason = Describe(db, rc);
        Close();
        return IsUnreadableCode(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    // From here on result codes may be extended ones, so comparisons with a primary code have to
    // mask the low byte.
    sqlite3_extended_result_codes(db, 1);
    // Another process of ours (a second launch) may hold the file briefly; wait rather than fail.
    sqlite3_busy_timeout(db, 5000);
    const OpenResult result = ReadAll(reason);
    if (result != OpenResult::Ok) Close();
    return result;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::ReadAll(std::string& reason) {
    // Sorts an SQLite error into Unreadable (the content is bad) or Failed (the file could not be
    // used now). It has to run while the failing call is still the last one on `db`, for
    // Describe's sake.
    const auto fail = [&](int rc) {
        reason = Describe(db, rc);
        return IsUnreadableCode(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    const auto unreadable = [&](std::string why) {
        reason = std::move(why);
        return OpenResult::Unreadable;
    };

    // Nothing before this check writes: a file that turns out to be foreign must stay byte-for-byte.
    // (Reading may roll back a hot journal, which restores the last committed state.)
    {
        // An intact database answers with a single row "ok"; otherwise the rows describe the
        // problems found. A file that is not a database at all typically fails here with an error
        // code, because opening does not yet read the content.
        Statement check(db, "PRAGMA quick_check");
        if (!check.Ok()) return fail(check.Code());
        const int rc = check.Step();
        if (rc != SQLITE_ROW) return fail(rc);
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
        if (first == nullptr || std::string_view(first) != "ok")
            return unreadable("integrity check failed: " + FirstLines(first ? first : "no result"));
    }
    int version = 0;
    int objects = 0;
    {
        Statement query(db, "SELECT (SELECT user_version FROM pragma_user_version),"
                            " (SELECT count(*) FROM sqlite_schema)");
        if (!query.Ok()) return fail(query.Code());
        const int rc = query.Step();
        if (rc != SQLITE_ROW) return fail(rc);
        version = sqlite3_column_int(query.Get(), 0);
        objects = sqlite3_column_int(query.Get(), 1);
    }
    // Version 0 with no objects is a new or empty database, and the table is created. Version 0
    // with, say, 3 objects belongs to something else and is unreadable, as is any version other
    // than schemaVersion.
    if (version == 0 && objects == 0) {
        char* error = nullptr;
        // Table and version are committed together. A table without its version would have objects
        // but version 0, and the next open would take the file for a foreign one.
        const int rc = sqlite3_exec(db, (std::string("BEGIN;") + createSchema + "COMMIT;").c_str(), nullptr,
                                    nullptr, &error);
        if (rc != SQLITE_OK) {
            reason = std::string("could not create the table: ") + (error ? error : sqlite3_errstr(rc));
            sqlite3_free(error);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return IsUnreadableCode(rc) ? OpenResult::Unreadable : OpenResult::Failed;
        }
    } else if (version != schemaVersion) {
        return unreadable("not a preferences database (schema version " + std::to_string(version) + ")");
    }

    Statement select(db, "SELECT rowid, key, type, value FROM prefs");
    if (!select.Ok()) {
        const int rc = select.Code();
        // With the version already matched, a plain SQLITE_ERROR from the prepare points to a
        // missing table or column, so the file counts as unreadable. Other codes, such as a busy
        // database, go through the usual sorting.
        if ((rc & 0xff) == SQLITE_ERROR) return unreadable("unknown schema: " + Describe(db, rc));
        return fail(rc);
    }
    // A row that does not read is set aside on its own; one bad value under some key must not cost
    // every other key (the saved game among them).
    std::vector<BadRow> bad;
    int rc = SQLITE_OK;
    while ((rc = select.Step()) == SQLITE_ROW) {
        sqlite3_stmt* row = select.Get();
        // The rowid identifies the row for SetRowsAside even when its key is not text.
        const sqlite3_int64 rowid = sqlite3_column_int64(row, 0);
        // Asked before reading the text: reading converts the value, and the type with it.
        const bool textKey = sqlite3_column_type(row, 1) == SQLITE_TEXT;
        const auto* keyData = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        // The length comes from SQLite rather than from a terminator, so text with embedded zero
        // bytes stays whole. column_bytes is called after column_text, because the conversion to
        // text can change the size.
        std::string key(keyData ? keyData : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
        if (!textKey) {
            bad.push_back({rowid, key, "a key that is not text"});
            continue;
        }
        const int type = sqlite3_column_int(row, 2);
        // The value column has no declared type, so SQLite keeps the storage class that was bound:
        // a float 2.0 returns as SQLITE_FLOAT and the text "2" as SQLITE_TEXT. That is why the
        // exact pairs below can be demanded.
        const int storage = sqlite3_column_type(row, 3);
        if (type == typeString && storage == SQLITE_TEXT) {
            const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(row, 3));
            values.insert_or_assign(std::move(key),
                                    PrefValue(std::in_place_type<std::string>, data ? data : "",
                                              static_cast<std::size_t>(sqlite3_column_bytes(row, 3))));
        } else if (type == typeInt && storage == SQLITE_INTEGER) {
            const sqlite3_int64 number = sqlite3_column_int64(row, 3);
            // SQLite integers have 64 bits. A stored 3000000000 would not survive the cast to int,
            // so its row is set aside instead of being changed.
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                bad.push_back({rowid, key, "integer out of range"});
                continue;
            }
            values.insert_or_assign(std::move(key), PrefValue(static_cast<int>(number)));
        } else if (type == typeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
            // Save widened the float to double, which is exact, so narrowing it here gives back
            // the same float.
            const float real = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                      : static_cast<float>(sqlite3_column_double(row, 3));
            values.insert_or_assign(std::move(key), PrefValue(real));
        } else {
            bad.push_back({rowid, key, "a value that does not match its type"});
        }
    }
    // Any other end means the rows were not all read. TryOpen then closes the store and drops the
    // partial map.
    if (rc != SQLITE_DONE) return fail(rc);
    select.Reset();
    // If the bad rows cannot be moved, the open fails as a whole without renaming the file, and
    // the store starts empty in memory.
    if (!bad.empty() && !SetRowsAside(bad, reason)) return OpenResult::Failed;

    // Set on every open: the journal mode is kept in the file, the sync level is not.
    char* error = nullptr;
    rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        reason = std::string("could not set the journal mode: ") + (error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

bool SqlitePrefsStore::SetRowsAside(const std::vector<BadRow>& rows, std::string& reason) {
    // Copied with the reason and the time into their own table of the same file, then removed from
    // the preferences, in one transaction: the row is never lost and never read again.
    char* error = nullptr;
    // IMMEDIATE takes the write lock at once, so waiting for another process happens before
    // anything is changed. The aside columns for key, type and value have no declared type and so
    // accept whatever the bad row held.
    const std::string begin = std::string("BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS ") + AsideTable +
                              " (key, type, value, reason TEXT NOT NULL, moved TEXT NOT NULL);";
    int rc = sqlite3_exec(db, begin.c_str(), nullptr, nullptr, &error);
    // Reads `rc` and `error` by reference, so `rc` must be set before the call. Failed prepares
    // and steps leave `error` null, and Describe supplies the text. The reason is built before the
    // ROLLBACK, which would replace the connection's message.
    const auto failed = [&](const char* step) {
        reason = std::string("could not set unreadable rows aside (") + step + "): " +
                 (error ? std::string(error) : Describe(db, rc));
        sqlite3_free(error);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (rc != SQLITE_OK) return failed("begin");
    // Prepared only now because the table must exist first. The row is copied inside SQL, so its
    // key and value keep their storage class without passing through C++ types.
    Statement copy(db, (std::string("INSERT INTO ") + AsideTable +
                        " (key, type, value, reason, moved) SELECT key, type, value, ?2, datetime('now')"
                        " FROM prefs WHERE rowid = ?1")
                           .c_str());
    Statement remove(db, "DELETE FROM prefs WHERE rowid = ?1");
    if (!copy.Ok() || !remove.Ok()) {
        rc = copy.Ok() ? remove.Code() : copy.Code();
        return failed("prepare");
    }
    for (const BadRow& row : rows) {
        copy.Reset();
        remove.Reset();
        sqlite3_bind_int64(copy.Get(), 1, row.rowid);
        sqlite3_bind_text64(copy.Get(), 2, row.reason.data(), row.reason.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int64(remove.Get(), 1, row.rowid);
        // Copy comes before remove, since the copy selects the row from prefs.
        if ((rc = copy.Step()) != SQLITE_DONE) return failed("copy");
        if ((rc = remove.Step()) != SQLITE_DONE) return failed("remove");
    }
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, &error);
    if (rc != SQLITE_OK) return failed("commit");
    // Logged after the commit, so no message claims a move that was rolled back.
    for (const BadRow& row : rows)
        Log::Error("Prefs: the value under key \"" + row.key + "\" in \"" + path.string() + "\" cannot be read (" +
                   row.reason + "); it was set aside in the table " + AsideTable + " and every other key is kept");
    return true;
}

bool SqlitePrefsStore::MoveAside(const std::string& reason) {
    // The connection must release the file before it is renamed and before a new one can take its
    // path.
    Close();
    const std::filesystem::path aside = AsidePath(path, std::chrono::system_clock::now());
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Log::Error("Prefs: \"" + path.string() + "\" cannot be read (" + reason +
                   ") and could not be moved to \"" + aside.string() + "\": " + ec.message() +
                   "; it is left as it is and preferences are kept in memory only");
        return false;
    }
    bool sidesMoved = true;
    for (const char* suffix : sideSuffixes) {
        const std::filesystem::path side = WithSuffix(path, suffix);
        if (!PathTaken(side)) continue;
        // The suffix goes after the complete new name, so "prefs.sqlite-journal" ends up as the
        // aside name plus "-journal", the name SQLite looks for beside the moved database.
        std::filesystem::rename(side, WithSuffix(aside, suffix), ec);
        if (ec) {
            // A journal left behind would be replayed into the fresh file.
            sidesMoved = false;
            Log::Error("Prefs: could not move \"" + side.string() + "\" next to \"" + aside.string() +
                       "\": " + ec.message());
        }
    }
    if (!sidesMoved) {
        Log::Error("Prefs: \"" + path.string() + "\" cannot be read (" + reason + "); moved it to \"" +
                   aside.string() +
                   "\" but not its side files, so no fresh file is started and preferences "
                   "are kept in memory only");
        return false;
    }
    Log::Error("Prefs: \"" + path.string() + "\" cannot be read (" + reason + "); moved it to \"" +
               aside.string() + "\" and started a fresh file");
    return true;
}

std::filesystem::path SqlitePrefsStore::AsidePath(const std::filesystem::path& path,
                                                  std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path base = WithSuffix(path, (std::string(".corrupt-") + stamp).c_str());
    std::filesystem::path candidate = base;
    // The stamp is only as fine as one second, so two moves within a second need the counter. Each
    // candidate starts from `base`, giving "-1" and then "-2", not "-1-2".
    for (int counter = 1; PathTaken(candidate); ++counter) {
        // Appended rather than built with operator+: GCC 12 at -O3 warns falsely (-Wrestrict) on
        // "literal" + std::string.
        std::string suffix = "-";
        suffix += std::to_string(counter);
        candidate = WithSuffix(base, suffix.c_str());
    }
    return candidate;
}

std::optional<PrefValue> SqlitePrefsStore::Get(std::string_view key) const {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

void SqlitePrefsStore::Set(std::string_view key, PrefValue value) {
    values.insert_or_assign(std::string(key), std::move(value));
    // Only the key is recorded; Save looks up the value then current. Ten Sets of one key between
    // saves therefore write one row.
    dirty.emplace(key);
}

bool SqlitePrefsStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    if (const auto it = values.find(key); it != values.end()) values.erase(it);
    // Marked even when the key is not in memory; Save's DELETE then simply matches no row.
    dirty.emplace(key);
}

void SqlitePrefsStore::DeleteAll() {
    values.clear();
    // Earlier changes need no record of their own, because `cleared` makes Save empty the table
    // before it writes the keys marked later.
    dirty.clear();
    cleared = true;
}

bool SqlitePrefsStore::Save() {
    if (db == nullptr) {
        lastSaveError = "\"" + path.string() + "\" could not be opened";
        Log::Error("Prefs: not saved, \"" + path.string() + "\" is not open");
        return false;
    }
    lastSaveError.clear();
    if (dirty.empty() && !cleared) return true;

    // Takes the reason before the ROLLBACK overwrites it. `dirty` and `cleared` stay as they are,
    // so the next Save tries the same changes again.
    const auto failed = [&](const char* step, int rc) {
        const std::string reason = Describe(db, rc);
        lastSaveError = reason;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("Prefs: could not save to \"" + path.string() + "\" (" + step + "): " + reason +
                   "; the last saved values are unchanged");
        return false;
    };

    // Takes the write lock up front: if another process holds it, the wait set by the busy timeout
    // happens here and not halfway through the writes.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed("begin", rc);
    // This must precede the upserts. After Set A, DeleteAll, Set B, `dirty` holds only B, and the
    // file ends up with B alone.
    if (cleared) {
        rc = sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed("delete all", rc);
    }
    Statement upsert(db, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
                         " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    if (!upsert.Ok()) return failed("prepare", upsert.Code());
    Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
    if (!remove.Ok()) return failed("prepare", remove.Code());

    for (const std::string& key : dirty) {
        const auto it = values.find(key);
        // A marked key that is still in the map was set last, so it is written; one that is gone
        // was deleted last, so its row is removed.
        Statement& stmt = it != values.end() ? upsert : remove;
        stmt.Reset();
        // SQLITE_STATIC makes no copy: the text belongs to `dirty`, which must not change until
        // the loop is done.
        rc = sqlite3_bind_text64(stmt.Get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK && it != values.end() && !BindValue(stmt.Get(), it->second)) rc = SQLITE_RANGE;
        if (rc != SQLITE_OK) return failed("bind", rc);
        rc = stmt.Step();
        if (rc != SQLITE_DONE) return failed("write", rc);
    }
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed("commit", rc);
    // Forgotten only once the commit has succeeded; clearing earlier would lose the changes when a
    // write fails.
    dirty.clear();
    cleared = false;
    return true;
}

} // namespace engine
