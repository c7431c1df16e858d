/*
 * Checks that preferences kept in a SQLite file survive closing and reopening, and that files or
 * rows the store cannot read are set aside and not lost. Changes stay in memory until Save, so
 * most tests set values, save, reopen the same path and read again. The damage tests first build a
 * bad file with raw bytes or raw SQL, then open a store on it and check the new file, the copy set
 * aside and the log. Each test works in its own temporary folder.
 */
#include "TempDir.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <random>
#include <regex>
#include <sqlite3.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that bytes compare exactly. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held before.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs raw SQL on a file, to build databases this store did not write.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // SQLite allocated the message, so it has to be freed with its own function; passing null is
    // allowed.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of the first row of `sql`, as text ("" when there is none).
std::string QuerySql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // Any failure along the way, like a result without rows, leaves the text empty.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            if (const auto* value = sqlite3_column_text(stmt, 0)) text = reinterpret_cast<const char*>(value);
        // The column text belongs to the statement and is gone after this call, which is why it
        // was copied into the string first.
        sqlite3_finalize(stmt);
    }
    // SQLite wants the handle closed even when opening failed.
    sqlite3_close(db);
    return text;
}

// Finds the files the store moved out of the way, recognised by the marker in their names. The
// order is whatever the directory gives.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            found.push_back(entry.path());
    return found;
}

class SqlitePrefsStoreTests : public ::testing::Test {
protected:
    // Lets go of the store while the temporary folder still exists; the members are destroyed only
    // after this.
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }

    // Drops what was in memory and reads the file afresh. The new store is built before the old
    // one is replaced, so for a moment both have the file open. Nothing is saved here: a test that
    // wants its changes kept must call Save first.
    void Reopen() { PlayerPrefs::SetStore(std::make_unique<SqlitePrefsStore>(path)); }

    // Has to stay above the path, whose initialiser uses it.
    testing::TempDir dir;
    fs::path path = dir.Path() / SqlitePrefsStore::FileName;
};

TEST_F(SqlitePrefsStoreTests, ValuesSurviveReopen) {
    const std::string large(200000, 'x');
    // The explicit length keeps the zero byte and the character after it; without it the string
    // would end at "a".
    const std::string withNul("a\0b", 3);
    // Would break out of a quoted string if keys were pasted into the SQL text, so it only works
    // when they are passed as bound values.
    const std::string hostileKey = "'); DROP TABLE prefs; --";
    Reopen();
    PlayerPrefs::SetString("SaveData", "{\"UserData\":\"{\\\"coins\\\":100.0}\"}");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("utf8", "J\xc3\xbcrgen \xf0\x9f\x91\x9f");
    PlayerPrefs::SetString("nul", withNul);
    PlayerPrefs::SetString("large", large);
    PlayerPrefs::SetString(hostileKey, "still here");
    PlayerPrefs::SetString("", "empty key");
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat("pi", 3.14159274f);
    PlayerPrefs::SetFloat("negativeZero", -0.0f);
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetFloat("huge", std::numeric_limits<float>::max());
    PlayerPrefs::SetFloat("infinity", -std::numeric_limits<float>::infinity());
    // SQLite stores a NaN bound as a plain number as NULL, so this value needs care to come back.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(PlayerPrefs::Save());

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("SaveData"), "{\"UserData\":\"{\\\"coins\\\":100.0}\"}");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // The default differs from the stored empty string, so an empty value cannot pass for a
    // missing one.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "d"), "");
    EXPECT_EQ(PlayerPrefs::GetString("utf8"), "J\xc3\xbcrgen \xf0\x9f\x91\x9f");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul);
    EXPECT_EQ(PlayerPrefs::GetString("large"), large);
    EXPECT_EQ(PlayerPrefs::GetString(hostileKey), "still here");
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("pi"), 3.14159274f);
    // -0.0 compares equal to 0.0, so only the sign bit shows that it survived. The positive
    // default makes a missing key fail as well.
    EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("negativeZero", 1.0f)));
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PlayerPrefs::GetFloat("huge"), std::numeric_limits<float>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
}

TEST_F(SqlitePrefsStoreTests, TypesSurviveReopen) {
    Reopen();
    PlayerPrefs::SetString("text", "5");
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 5.0f);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("text", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
    // Reads the store directly: the exact type must come back, not just a value the typed getters
    // accept.
    EXPECT_EQ(PlayerPrefs::Store().Get("text"), PrefValue(std::string("5")));
    EXPECT_EQ(PlayerPrefs::Store().Get("int"), PrefValue(5));
    EXPECT_EQ(PlayerPrefs::Store().Get("float"), PrefValue(5.0f));
}

TEST_F(SqlitePrefsStoreTests, DeletesReachTheFile) {
    Reopen();
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    // The delete is the only change since the last save, so it must be enough by itself to make
    // Save write.
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    // Keys set after DeleteAll are the only ones left.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("d", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);

    // This time nothing is set afterwards, so the save has to write out an empty set of keys.
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("d"));
}

TEST_F(SqlitePrefsStoreTests, UnsavedChangesAreNotInTheFile) {
    Reopen();
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::SetString("deleted later", "here");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("kept", 2);
    PlayerPrefs::SetInt("new", 3);
    PlayerPrefs::DeleteKey("deleted later");
    // By now memory holds none of the saved keys. Reopening without a save must bring back the
    // state of the last one, the old value of "kept" included.
    PlayerPrefs::DeleteAll();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("new"));
    EXPECT_EQ(PlayerPrefs::GetString("deleted later"), "here");
}

TEST_F(SqlitePrefsStoreTests, MissingFolderIsCreated) {
    const fs::path nested = dir.Path() / "a" / "b" / SqlitePrefsStore::FileName;
    {
        // The inner scope closes the first store, so the second one can only get the value from
        // the file.
        SqlitePrefsStore store(nested);
        ASSERT_TRUE(store.IsOpen());
        store.Set("key", 1);
        ASSERT_TRUE(store.Save());
    }
    SqlitePrefsStore store(nested);
    EXPECT_EQ(store.Get("key"), PrefValue(1));
}

TEST_F(SqlitePrefsStoreTests, FileIsASingleFileBetweenSaves) {
    SqlitePrefsStore store(path);
    store.Set("key", 1);
    ASSERT_TRUE(store.Save());
    // Counts the folder's entries while the store is still open, so a journal or similar side file
    // left after the save would make it 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// One way to spoil a file, paired with a label that appears in failure messages.
struct UnreadableCase {
    const char* name;
    // Builds the bad file at the given path.
    void (*make)(const fs::path&);
};

void MakeGarbage(const fs::path& path) {
    // The fixed seed produces the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string bytes(8192, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    WriteFile(path, bytes);
}

void MakeText(const fs::path& path) {
    WriteFile(path, "this is not a database\n");
}

// Builds a real database and then damages it, so that the file still looks like SQLite from its
// first page.
void MakeDamagedDatabase(const fs::path& path) {
    {
        // The store must be closed before the file is edited as raw bytes, hence the scope.
        SqlitePrefsStore store(path);
        // 500 rows with 100 characters each are some 50 KB, well beyond the 8192 bytes checked
        // below.
        for (int i = 0; i < 500; ++i)
            store.Set("key" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE(store.Save());
    }
    // Keep the header page, overwrite the pages holding the table.
    std::string bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 8192u);
    // 4096 is SQLite's usual page size, so page one stays whole. The cast keeps the low byte of i
    // * 31: 4096 gives 0, 4097 gives 31, 4098 gives 62.
    for (std::size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31);
    WriteFile(path, bytes);
}

// A healthy database that simply has no prefs table.
void MakeForeignDatabase(const fs::path& path) {
    RunSql(path, "CREATE TABLE scores (name TEXT, points INTEGER);");
}

// The table is there, but the version number is 7, whereas the test with unreadable rows uses 1
// and its file is accepted.
void MakeOtherVersion(const fs::path& path) {
    RunSql(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                 "PRAGMA user_version = 7;");
}

TEST_F(SqlitePrefsStoreTests, UnreadableFileIsMovedAsideAndKept) {
    const UnreadableCase cases[] = {
        {"garbage bytes", MakeGarbage},
        {"text file", MakeText},
        {"damaged database", MakeDamagedDatabase},
        {"foreign database", MakeForeignDatabase},
        {"other schema version", MakeOtherVersion},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one folder, so copies from the previous case must go, or the count of
        // one below would be wrong. Removing a path that does not exist is not an error.
        for (const fs::path& old : AsideFiles(dir.Path()))
            fs::remove(old);
        fs::remove(path);
        c.make(path);
        // Taken before a store touches the file, to be compared with the copy set aside.
        const std::string original = ReadFile(path);

        LogCapture log;
        {
            SqlitePrefsStore store(path);
            // A bad file must not stop the program: the store opens with a fresh, empty database
            // in its place and can be saved.
            EXPECT_TRUE(store.IsOpen());
            EXPECT_FALSE(store.HasKey("coins"));
            store.Set("fresh", 1);
            EXPECT_TRUE(store.Save());
        }
        const std::vector<fs::path> aside = AsideFiles(dir.Path());
        // Stops here on any other count, because the lines below index the first entry.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), original);
        // The message has to name both the original path and where the old file went, so that it
        // can be found again.
        EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside[0].string()));

        log.Clear();
        SqlitePrefsStore reopened(path);
        EXPECT_EQ(reopened.Get("fresh"), PrefValue(1));
        // The second start finds the fresh file in order and has nothing to complain about.
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

// Here the database as a whole is fine and only single rows are bad. Type 0 reads as text, 1 as
// int and 2 as float. So "coins" fails because text sits under the int type, "huge" because
// 9000000000 is above the int maximum of 2147483647, and the last row because its key is a blob.
// The two good rows must load as usual.
TEST_F(SqlitePrefsStoreTests, RowsThatDoNotReadAreSetAsideAndTheRestKept) {
    // Written without the table's checks, as a damaged or foreign writer could have left it.
    RunSql(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                 "INSERT INTO prefs VALUES ('SaveData', 0, '{\"UserData\":\"{}\"}');"
                 "INSERT INTO prefs VALUES ('coins', 1, 'not a number');"
                 "INSERT INTO prefs VALUES ('huge', 1, 9000000000);"
                 "INSERT INTO prefs VALUES ('volume', 2, 0.5);"
                 "INSERT INTO prefs VALUES (x'6b6579', 0, 'a key stored as bytes');"
                 "PRAGMA user_version = 1;");
    LogCapture log;
    {
        SqlitePrefsStore store(path);
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.Get("SaveData"), PrefValue(std::string(R"({"UserData":"{}"})")));
        EXPECT_EQ(store.Get("volume"), PrefValue(0.5f));
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_FALSE(store.HasKey("huge"));
        EXPECT_TRUE(AsideFiles(dir.Path()).empty()) << "the file itself stays";
        for (const char* text : {"\"coins\" in", "a value that does not match its type", "\"huge\" in",
                                 "integer out of range", "a key that is not text"})
            EXPECT_TRUE(log.Contains(LogLevel::Error, text)) << text;
        // Reuses the key of a bad row: the new value goes into the normal table while the old one
        // stays among the rows set aside, as the query at the end shows.
        store.Set("coins", 3);
        EXPECT_TRUE(store.Save());
    }
    log.Clear();
    SqlitePrefsStore reopened(path);
    EXPECT_EQ(reopened.Get("coins"), PrefValue(3));
    EXPECT_TRUE(reopened.HasKey("SaveData"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "set aside once, not again on every start";
    // Joins the rows set aside into one line, each as key=value:reason. The inner query sorts by
    // key so that the text comes out in a fixed order.
    const std::string kept = QuerySql(path, "SELECT group_concat(key || '=' || value || ':' || reason, '|') FROM "
                                            "(SELECT * FROM prefs_aside ORDER BY key)");
    EXPECT_EQ(kept, "coins=not a number:a value that does not match its type|huge=9000000000:integer out of "
                    "range|key=a key stored as bytes:a key that is not text");
}

TEST_F(SqlitePrefsStoreTests, AsidePathFormatAndCounter) {
    // One moment is used for all three calls, so the names would be identical without a counter.
    const auto when = std::chrono::system_clock::now();
    const fs::path first = SqlitePrefsStore::AsidePath(path, when);
    EXPECT_EQ(first.parent_path(), path.parent_path());
    // Eight digits, a dash and six digits follow the marker; the first name carries no counter.
    EXPECT_TRUE(
        std::regex_match(first.filename().string(), std::regex(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6})")))
        << first;

    // The file only has to exist for the name to count as taken.
    WriteFile(first, "taken");
    const fs::path second = SqlitePrefsStore::AsidePath(path, when);
    EXPECT_EQ(second.string(), first.string() + "-1");
    WriteFile(second, "taken");
    EXPECT_EQ(SqlitePrefsStore::AsidePath(path, when).string(), first.string() + "-2");
}

TEST_F(SqlitePrefsStoreTests, TwoUnreadableFilesInARowAreBothKept) {
    for (const char* text : {"first bad file", "second bad file"}) {
        // The second round overwrites the fresh database that the first one left at this path. Its
        // store is already closed, as it lives for one round only.
        WriteFile(path, text);
        SqlitePrefsStore store(path);
        EXPECT_TRUE(store.IsOpen());
    }
    // Both rounds can fall within the same second, where the time in the name is not enough to
    // keep the two copies apart.
    std::vector<std::string> kept;
    for (const fs::path& file : AsideFiles(dir.Path()))
        kept.push_back(ReadFile(file));
    // Directory order is not specified, so the contents are sorted before comparing.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad file", "second bad file"}));
}

TEST_F(SqlitePrefsStoreTests, FileThatCannotBeOpenedIsLeftAlone) {
    // A folder where the file should be: not corruption, so nothing is moved.
    fs::create_directory(path);
    LogCapture log;
    SqlitePrefsStore store(path);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
    // Still a folder at the same path, so it was neither renamed nor replaced.
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(AsideFiles(dir.Path()).empty());

    // Without a file the store still works in memory for as long as it lives; only Save reports
    // that nothing can be kept.
    store.Set("key", 1);
    EXPECT_EQ(store.Get("key"), PrefValue(1));
    EXPECT_FALSE(store.Save());
}

} // namespace
} // namespace engine
