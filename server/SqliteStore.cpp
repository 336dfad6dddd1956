/*
 * Keeps the server's data in one SQLite database. Opening it creates or mends the tables; after
 * that, methods bind their values into a Statement, and writes of several rows run within a
 * Transaction that rolls back unless committed. One counter hands out stamps to fills and changes
 * alike, and with the cursor kept for each account's list these tell ChallengesFor what a player
 * has yet to see. The methods share one connection, so calls must come one at a time:
 * sqlite3_changes and the last row id speak of the connection's latest write.
 */
#include "SqliteStore.h"

#include "online/ServerProtocol.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <limits>
#include <variant>

namespace vserver
{
namespace
{
// Gives the UTC date without zero padding: tm_year counts from 1900 and tm_mon from 0, so 126, 2
// and 5 become "2026-3-5". CountReportsToday compares dates as whole text, so a change of form
// here would stop it matching the lines already stored.
std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return std::to_string(utc.tm_year + 1900) + "-" + std::to_string(utc.tm_mon + 1) + "-" +
           std::to_string(utc.tm_mday);
}

// Tables whose ids are handed out: AUTOINCREMENT, so an id is never given again, not even
// once its row is gone. "%s" is the table's name.
constexpr const char* kChallengesTable =
    "CREATE TABLE %s (id INTEGER PRIMARY KEY AUTOINCREMENT, sender_id TEXT NOT NULL, "
    "sender TEXT NOT NULL, recipient TEXT NOT NULL, taunt TEXT NOT NULL, map TEXT NOT NULL, "
    "race TEXT NOT NULL, parent TEXT NOT NULL, created TEXT NOT NULL, packs TEXT NOT NULL, "
    "victories INTEGER NOT NULL DEFAULT 0, attempts INTEGER NOT NULL DEFAULT 0, "
    "has_fighters INTEGER NOT NULL DEFAULT 0, has_cruisers INTEGER NOT NULL DEFAULT 0, "
    "campaign INTEGER NOT NULL DEFAULT 0, filled INTEGER NOT NULL DEFAULT 0, "
    "deleted INTEGER NOT NULL DEFAULT 0, cost INTEGER NOT NULL DEFAULT 0, "
    "issued_at INTEGER NOT NULL DEFAULT 0, issued_to TEXT NOT NULL DEFAULT '', "
    "filled_stamp INTEGER NOT NULL DEFAULT 0, changed_stamp INTEGER NOT NULL DEFAULT 0, "
    "wrong_uploads INTEGER NOT NULL DEFAULT 0)";
// The columns NeverReuseIds copies into a rebuilt challenges table. A column added to the table
// must be added here as well, or a rebuild would drop its values and leave the defaults.
constexpr const char* kChallengesColumns =
    "id, sender_id, sender, recipient, taunt, map, race, parent, created, packs, victories, "
    "attempts, has_fighters, has_cruisers, campaign, filled, deleted, cost, issued_at, "
    "issued_to, filled_stamp, changed_stamp, wrong_uploads";
constexpr const char* kMessagesTable =
    "CREATE TABLE %s (id INTEGER PRIMARY KEY AUTOINCREMENT, created TEXT NOT NULL, "
    "sender TEXT NOT NULL, recipient TEXT NOT NULL, body TEXT NOT NULL)";
constexpr const char* kMessagesColumns = "id, created, sender, recipient, body";
// Ids a mended table skips, past any an older server gave out and then forgot.
constexpr std::int64_t kMendedIdMargin = 1000;

// Puts the name in place of the first "%s", which the schema must contain. One schema thus serves
// the normal creation, with "IF NOT EXISTS challenges" as the name, and the rebuild, with
// "challenges_mended".
std::string TableSql(const char* schema, const std::string& name)
{
    std::string sql = schema;
    sql.replace(sql.find("%s"), 2, name);
    return sql;
}

// These run at every start, so each must change nothing the second time: tables are made only when
// missing, and the stamp counter is inserted only when it is not there, which keeps its value
// across restarts. The look column of accounts is added by the constructor, for new databases as
// for old ones.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS accounts (account_id TEXT PRIMARY KEY, name TEXT NOT NULL "
    "UNIQUE)",
    "CREATE TABLE IF NOT EXISTS ratings (challenge_id BIGINT NOT NULL, rater TEXT NOT NULL, "
    "difficulty INTEGER NOT NULL, enjoyment INTEGER NOT NULL, PRIMARY KEY (challenge_id, "
    "rater))",
    "CREATE TABLE IF NOT EXISTS files (challenge_id BIGINT NOT NULL, kind TEXT NOT NULL, "
    "bytes BYTEA NOT NULL, PRIMARY KEY (challenge_id, kind))",
    "CREATE TABLE IF NOT EXISTS history (challenge_id BIGINT NOT NULL, created TEXT NOT NULL, "
    "name TEXT NOT NULL, outcome TEXT NOT NULL, campaign INTEGER NOT NULL, account_id TEXT NOT "
    "NULL DEFAULT '')",
    "CREATE TABLE IF NOT EXISTS endings (name TEXT NOT NULL, outcome TEXT NOT NULL, turns "
    "INTEGER NOT NULL, difficulty TEXT NOT NULL, race TEXT NOT NULL, version TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS blocks (who TEXT NOT NULL, blocked TEXT NOT NULL, PRIMARY KEY "
    "(who, blocked))",
    "CREATE TABLE IF NOT EXISTS scores (map TEXT NOT NULL, name TEXT NOT NULL, race TEXT NOT "
    "NULL, score BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL)",
    // How far each account's challenge list has come through the fills (ChallengesFor); the
    // name is the one it asked under, which decides what the list holds.
    "CREATE TABLE IF NOT EXISTS list_cursors (account_id TEXT NOT NULL, name TEXT NOT NULL, "
    "top_id INTEGER NOT NULL, filled_stamp INTEGER NOT NULL, used INTEGER NOT NULL, PRIMARY KEY "
    "(account_id, name))",
    "INSERT OR IGNORE INTO counters (name, value) VALUES ('stamp', 0)",
};

// Made after the columns an older database lacks have been added.
constexpr const char* kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS challenges_unfilled ON challenges (filled, issued_at)",
    "CREATE INDEX IF NOT EXISTS challenges_sender ON challenges (sender_id)",
    "CREATE INDEX IF NOT EXISTS challenges_changed ON challenges (changed_stamp)",
    "CREATE INDEX IF NOT EXISTS history_challenge ON history (challenge_id, campaign)",
    "CREATE INDEX IF NOT EXISTS messages_recipient ON messages (recipient, id)",
    "CREATE INDEX IF NOT EXISTS challenges_filled ON challenges (filled_stamp)",
    "CREATE INDEX IF NOT EXISTS list_cursors_used ON list_cursors (used)",
    // Names are found by their look, which folds more than lower() and trim() can.
    "DROP INDEX IF EXISTS accounts_look_alike",
    "CREATE INDEX IF NOT EXISTS accounts_look ON accounts (look)",
};

// SelectChallenges reads these by position, so the order here and the numbers there must change
// together; the two averages are columns 18 and 19. The average of no ratings is NULL, which reads
// back as 0.
constexpr const char* kChallengeColumns =
    "id, sender_id, sender, recipient, taunt, map, race, parent, created, packs, victories, "
    "attempts, has_fighters, has_cruisers, campaign, filled, deleted, cost, "
    "(SELECT AVG(difficulty) FROM ratings WHERE challenge_id = challenges.id), "
    "(SELECT AVG(enjoyment) FROM ratings WHERE challenge_id = challenges.id), issued_at, "
    "issued_to, wrong_uploads, filled_stamp";

// The list cursors kept at most: anyone may ask for a list under an account id of his own
// making. Past this many, those unused longest are forgotten, a batch at a time; a list whose
// cursor is gone goes on from its highest id's fill, and has a cursor again once answered.
constexpr std::int64_t kMaxListCursors = 100000;
// Old cursors are removed only when a new one's row id divides by this, so between two removals
// the table may run about a thousand rows past the cap.
constexpr std::int64_t kListCursorBatch = 1024;
} // namespace

// One prepared statement, bound by position ($1 is the first value given).
class SqliteStore::Statement
{
public:
    // Bytes to be stored as they are. SQLite gives a column declared BYTEA numeric affinity, under
    // which text that looks like a number is converted ("0012" would be kept as 12), while a blob
    // is left alone.
    struct Blob
    {
        std::string bytes;
    };
    struct Null
    {
    };
    using Value = std::variant<std::int64_t, std::string, Blob, Null>;
    // Prepares the statement and binds its values at once. When preparing fails, stmt_ stays null
    // and Step and Run answer false, so callers need no check of their own. Int, Real and Text are
    // for use only after Step has answered true.
    Statement(sqlite3* db, const std::string& sql, std::initializer_list<Value> values)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
        {
            std::cerr << "veltrane-server: SQL error: " << sqlite3_errmsg(db) << "\n";
            stmt_ = nullptr;
            return;
        }
        int index = 1;
        for (const Value& value : values)
        {
            // SQLite takes "$1" for a name, not a number, and gives out indexes in the order the
            // names first appear. In AddChallenge "$17" stands first and so has index 1; looking
            // each one up by name puts every value where it belongs.
            const std::string name = "$" + std::to_string(index++);
            const int at = sqlite3_bind_parameter_index(stmt_, name.c_str());
            // A value the statement does not mention is passed over, which lets BindName give the
            // same four values to all its updates.
            if (at == 0)
            {
                continue;
            }
            if (const auto* number = std::get_if<std::int64_t>(&value))
            {
                sqlite3_bind_int64(stmt_, at, *number);
            }
            else if (const auto* text = std::get_if<std::string>(&value))
            {
                // SQLITE_TRANSIENT makes SQLite copy the bytes during the call: the values are
                // gone once the constructor's arguments are, while the statement is stepped later.
                sqlite3_bind_text(stmt_, at, text->data(), static_cast<int>(text->size()),
                                  SQLITE_TRANSIENT);
            }
            else if (std::holds_alternative<Null>(value))
            {
                sqlite3_bind_null(stmt_, at);
            }
            else
            {
                const std::string& bytes = std::get<Blob>(value).bytes;
                sqlite3_bind_blob(stmt_, at, bytes.data(), static_cast<int>(bytes.size()),
                                  SQLITE_TRANSIENT);
            }
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // False stands for the end of the rows and for a failed statement alike.
    bool Step() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    // Runs a write; false (and a line in the log) when it did not happen.
    bool Run()
    {
        if (!stmt_)
        {
            return false;
        }
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW)
        {
            return true;
        }
        std::cerr << "veltrane-server: write failed: " << sqlite3_errstr(rc) << "\n";
        return false;
    }
    std::int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }
    double Real(int column) { return sqlite3_column_double(stmt_, column); }
    // Copies the bytes by their length, so a file with zero bytes in it comes back whole, as
    // LoadFile needs. The pointer is asked for before the size, since fetching the value may
    // convert it and change its length. SQLite gives a null pointer for NULL and for an empty
    // blob; both become an empty string.
    std::string Text(int column)
    {
        const void* bytes = sqlite3_column_blob(stmt_, column);
        const int size = sqlite3_column_bytes(stmt_, column);
        return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size))
                     : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// One transaction: rolled back unless committed, so a write of several rows is all or nothing.
class SqliteStore::Transaction
{
public:
    // BEGIN IMMEDIATE takes the write lock at the start, so another connection's lock is met here
    // and not halfway through the rows. SQLite refuses a BEGIN inside a transaction, so a method
    // that opens one must not be called while another is open. StoreFile, SetChallengeFlag, Stamp
    // and AddHistory open none and join their caller's.
    explicit Transaction(SqliteStore& store) : store_(store)
    {
        open_ = store_.Exec("BEGIN IMMEDIATE");
    }
    // Covers every early return. Statements declared after the transaction are destroyed before
    // it, so they are finalised by the time ROLLBACK runs.
    ~Transaction()
    {
        if (open_)
        {
            store_.Exec("ROLLBACK");
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool IsOpen() const { return open_; }
    bool Commit()
    {
        // When COMMIT fails, open_ stays true and the destructor rolls the work back.
        if (!open_ || !store_.Exec("COMMIT"))
        {
            return false;
        }
        open_ = false;
        return true;
    }

private:
    SqliteStore& store_;
    bool open_ = false;
};

// Creates the tables, adds missing columns, brings the looks up to date, rebuilds tables whose ids
// could be given twice, then makes the indexes. Later steps need the earlier ones: the looks need
// their column, and a rebuild copies columns that must exist by then. The first failure skips the
// rest and leaves db_ null.
SqliteStore::SqliteStore(const std::string& path)
{
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK)
    {
        std::cerr << "veltrane-server: cannot open " << path << "\n";
        // SQLite usually hands out a connection even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // A lock held by another connection is waited for up to 2000 milliseconds before a statement
    // fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // A write-ahead log keeps each request to one short sync.
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    bool ok = true;
    for (const char* sql : kSchema)
    {
        ok = ok && Exec(sql);
    }
    const std::string challenges = TableSql(kChallengesTable, "IF NOT EXISTS challenges");
    const std::string messages = TableSql(kMessagesTable, "IF NOT EXISTS messages");
    ok = ok && Exec(challenges.c_str()) && Exec(messages.c_str());
    // What an older server's tables lack.
    ok = ok && AddColumnIfMissing("challenges", "issued_at", "INTEGER NOT NULL DEFAULT 0") &&
         AddColumnIfMissing("challenges", "issued_to", "TEXT NOT NULL DEFAULT ''") &&
         AddColumnIfMissing("challenges", "filled_stamp", "INTEGER NOT NULL DEFAULT 0") &&
         AddColumnIfMissing("challenges", "changed_stamp", "INTEGER NOT NULL DEFAULT 0") &&
         AddColumnIfMissing("challenges", "wrong_uploads", "INTEGER NOT NULL DEFAULT 0") &&
         AddColumnIfMissing("history", "account_id", "TEXT NOT NULL DEFAULT ''") &&
         AddColumnIfMissing("accounts", "look", "TEXT NOT NULL DEFAULT ''") && MendLooks() &&
         NeverReuseIds("challenges", kChallengesTable, kChallengesColumns) &&
         NeverReuseIds("messages", kMessagesTable, kMessagesColumns);
    // Dropping a table takes its indexes along, so these come after NeverReuseIds, which may just
    // have rebuilt challenges or messages.
    for (const char* sql : kIndexes)
    {
        ok = ok && Exec(sql);
    }
    if (!ok)
    {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

bool SqliteStore::AddColumnIfMissing(const char* table, const char* column, const char* definition)
{
    Statement columns(db_, std::string("PRAGMA table_info(") + table + ")", {});
    while (columns.Step())
    {
        if (columns.Text(1) == column)
        {
            return true;
        }
    }
    return Exec(
        (std::string("ALTER TABLE ") + table + " ADD COLUMN " + column + " " + definition).c_str());
}

// Works out each account's look anew and stores those that differ, all in one transaction.
// AccountOfLookAlike compares stored looks only, so an account still at the column's empty default
// would be missed by it.
bool SqliteStore::MendLooks()
{
    // Names an older server (or an older rule) stored are looked at again; most are right.
    std::vector<std::pair<std::string, std::string>> stale;
    {
        // The rows are read to the end and the statement closed before anything is written, so no
        // account is updated while the table is being walked.
        Statement all(db_, "SELECT account_id, name, look FROM accounts", {});
        while (all.Step())
        {
            std::string look = protocol::LookOfName(all.Text(1));
            if (look != all.Text(2))
            {
                stale.emplace_back(all.Text(0), std::move(look));
            }
        }
    }
    if (stale.empty())
    {
        return true;
    }
    Transaction transaction(*this);
    for (const auto& [account, look] : stale)
    {
        Statement s(db_, "UPDATE accounts SET look = $2 WHERE account_id = $1", {account, look});
        if (!transaction.IsOpen() || !s.Run())
        {
            return false;
        }
    }
    return transaction.Commit();
}

// SQLite cannot add AUTOINCREMENT to an existing table, so one made without it is rebuilt: the new
// form is created under another name, the rows are copied with their ids, the old table is dropped
// and the new one takes its name. One transaction holds it all, so a failure leaves the old table
// as it was. A table that already has it is left alone.
bool SqliteStore::NeverReuseIds(const char* table, const char* schema, const char* columns)
{
    {
        // sqlite_master keeps the text each table was created with. The braces close this read
        // before the rebuild, as SQLite will not drop a table while a statement is reading.
        Statement made(db_, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = $1",
                       {std::string(table)});
        if (!made.Step() || made.Text(0).find("AUTOINCREMENT") != std::string::npos)
        {
            return true;
        }
    }
    Transaction transaction(*this);
    const std::string name = table;
    const std::string mended = name + "_mended";
    const std::string statements[] = {
        TableSql(schema, mended),
        "INSERT INTO " + mended + " (" + columns + ") SELECT " + columns + " FROM " + name,
        "DROP TABLE " + name,
        "ALTER TABLE " + mended + " RENAME TO " + name,
    };
    for (const std::string& sql : statements)
    {
        if (!transaction.IsOpen() || !Exec(sql.c_str()))
        {
            return false;
        }
    }
    // The sequence entry has followed the rename to the table's own name. A table without rows may
    // have none, so one at 0 is added before the margin goes on. With a highest id of 42 the entry
    // becomes 1042, and the next id given is 1043.
    Statement start(db_,
                    "INSERT INTO sqlite_sequence (name, seq) SELECT $1, 0 WHERE NOT EXISTS "
                    "(SELECT 1 FROM sqlite_sequence WHERE name = $1)",
                    {name});
    Statement skip(db_, "UPDATE sqlite_sequence SET seq = seq + $2 WHERE name = $1",
                   {name, kMendedIdMargin});
    return start.Run() && skip.Run() && transaction.Commit();
}

// Caps the database in pages: with pages of 4096 bytes, 10240 kilobytes are 10240 * 1024 / 4096 =
// 2560 pages. Zero or less sets no cap. SQLite does not keep this setting in the file, so it has
// to be set after each opening. Once the cap is reached, writes that need more room fail and
// answer false.
bool SqliteStore::LimitSize(std::int64_t kilobytes)
{
    if (kilobytes <= 0)
    {
        return true;
    }
    Statement pageSize(db_, "PRAGMA page_size", {});
    if (!pageSize.Step() || pageSize.Int(0) <= 0)
    {
        return false;
    }
    const std::int64_t pages = kilobytes * 1024 / pageSize.Int(0);
    return Exec(
        ("PRAGMA max_page_count = " + std::to_string(std::max<std::int64_t>(1, pages))).c_str());
}

SqliteStore::~SqliteStore()
{
    sqlite3_close(db_);
}

bool SqliteStore::Exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK)
    {
        std::cerr << "veltrane-server: SQL error: " << (error ? error : "?") << "\n";
        sqlite3_free(error);
        return false;
    }
    return true;
}

// A failed read answers false, so a store that cannot be read is not taken for an empty one.
bool SqliteStore::IsEmpty()
{
    Statement s(db_,
                "SELECT (SELECT COUNT(*) FROM challenges) + (SELECT COUNT(*) FROM messages) + "
                "(SELECT COUNT(*) FROM accounts)",
                {});
    return s.Step() && s.Int(0) == 0;
}

std::optional<std::string> SqliteStore::AccountOfName(const std::string& name)
{
    Statement s(db_, "SELECT account_id FROM accounts WHERE name = $1", {name});
    if (s.Step())
    {
        return s.Text(0);
    }
    return std::nullopt;
}

// Works out the look of the name asked about and compares it with the looks that BindName and
// MendLooks stored. Leaving out the given account means that a variant of one's own name is no
// clash.
std::optional<std::string> SqliteStore::AccountOfLookAlike(const std::string& name,
                                                           const std::string& otherThan)
{
    Statement s(db_, "SELECT account_id FROM accounts WHERE look = $1 AND account_id <> $2 LIMIT 1",
                {protocol::LookOfName(name), otherThan});
    if (s.Step())
    {
        return s.Text(0);
    }
    return std::nullopt;
}

std::optional<std::string> SqliteStore::NameOfAccount(const std::string& accountId)
{
    Statement s(db_, "SELECT name FROM accounts WHERE account_id = $1", {accountId});
    if (s.Step())
    {
        return s.Text(0);
    }
    return std::nullopt;
}

// An account that already has exactly this name is done without a write, an unknown one is
// inserted, and a known one is renamed with what it owns in one transaction. Names are UNIQUE, so
// a name held by another account makes the write fail and nothing changes.
bool SqliteStore::BindName(const std::string& accountId, const std::string& name)
{
    const std::optional<std::string> old = NameOfAccount(accountId);
    if (old == name)
    {
        return true;
    }
    Transaction transaction(*this);
    if (!transaction.IsOpen())
    {
        return false;
    }
    if (!old)
    {
        Statement s(db_, "INSERT INTO accounts (account_id, name, look) VALUES ($1, $2, $3)",
                    {accountId, name, protocol::LookOfName(name)});
        return s.Run() && transaction.Commit();
    }
    // Everything kept under the old name moves with the account to the new one.
    const char* moves[] = {
        "UPDATE accounts SET name = $2, look = $4 WHERE account_id = $3",
        "UPDATE messages SET recipient = $2 WHERE recipient = $1",
        "UPDATE messages SET sender = $2 WHERE sender = $1",
        "UPDATE challenges SET recipient = $2 WHERE recipient = $1",
        "UPDATE challenges SET sender = $2 WHERE sender_id = $3",
        "UPDATE blocks SET who = $2 WHERE who = $1",
        "UPDATE blocks SET blocked = $2 WHERE blocked = $1",
        "UPDATE ratings SET rater = $2 WHERE rater = $1",
        "UPDATE history SET name = $2 WHERE account_id = $3",
    };
    for (const char* sql : moves)
    {
        // $1 is the old name, $2 the new one, $3 the account and $4 the new look. Sent challenges
        // and history lines carry the account id and are found by it; mail, blocks, ratings and
        // received challenges are found by the old name.
        Statement s(db_, sql, {*old, name, accountId, protocol::LookOfName(name)});
        if (!s.Run())
        {
            return false;
        }
    }
    return transaction.Commit();
}

// The order counts: accounts with too short an id go first, so that no challenge or history line
// is handed to one of them. Challenges without a proper owner then go to the holder of their
// sender's name, and only those left over are marked "-".
bool SqliteStore::MendOwners(std::size_t minAccountIdLength)
{
    Transaction transaction(*this);
    if (!transaction.IsOpen())
    {
        return false;
    }
    const auto length = static_cast<std::int64_t>(minAccountIdLength);
    Statement dropAccounts(db_, "DELETE FROM accounts WHERE length(account_id) < $1", {length});
    Statement toSender(db_,
                       "UPDATE challenges SET sender_id = (SELECT account_id FROM accounts WHERE "
                       "name = challenges.sender) WHERE length(sender_id) < $1 AND EXISTS "
                       "(SELECT 1 FROM accounts WHERE name = challenges.sender)",
                       {length});
    // "-" is no account id any request may carry.
    Statement toNobody(db_, "UPDATE challenges SET sender_id = '-' WHERE length(sender_id) < $1",
                       {length});
    if (!dropAccounts.Run() || !toSender.Run() || !toNobody.Run())
    {
        return false;
    }
    // History lines of an older server are the present holder's of their name; the seed's
    // lines are nobody's ("-").
    Statement history(db_,
                      "UPDATE history SET account_id = COALESCE((SELECT account_id FROM accounts "
                      "WHERE name = history.name), '-') WHERE account_id = ''",
                      {});
    // Challenges filled under an older server are stamped in the order of their ids.
    Statement stamps(db_,
                     "UPDATE challenges SET filled_stamp = id, changed_stamp = id WHERE filled = 1 "
                     "AND filled_stamp = 0",
                     {});
    // The counter must not lie below a stamp already in use, or NextStamp would give that stamp
    // again. With challenges stamped up to 120 and the counter at 0, it becomes 120 and the next
    // stamp is 121; a counter already higher stays.
    Statement counter(db_,
                      "UPDATE counters SET value = MAX(value, (SELECT COALESCE(MAX(changed_stamp), "
                      "0) FROM challenges)) WHERE name = 'stamp'",
                      {});
    return history.Run() && stamps.Run() && counter.Run() && transaction.Commit();
}

// Answers the row's id, or 0 on failure. A row without an id of its own gets the next free one,
// and an empty date becomes today's.
std::int64_t SqliteStore::AddChallenge(const ChallengeRow& row)
{
    // NULL lets the table pick the next id. (Set in two steps: GCC 12 at -O2 takes the
    // conditional's string alternative for uninitialised.)
    Statement::Value id = Statement::Null{};
    if (row.id > 0)
    {
        id = row.id;
    }
    Statement s(db_,
                "INSERT INTO challenges (id, sender_id, sender, recipient, taunt, map, race, "
                "parent, created, packs, has_fighters, has_cruisers, campaign, filled, cost, "
                "issued_at, issued_to) VALUES ($17, $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, "
                "$12, $13, $14, $15, $16)",
                {row.senderId, row.sender, row.recipient, row.taunt, row.map, row.race, row.parent,
                 row.date.empty() ? Today() : row.date, row.packs,
                 static_cast<std::int64_t>(row.hasFighters),
                 static_cast<std::int64_t>(row.hasCruisers),
                 static_cast<std::int64_t>(row.campaign), static_cast<std::int64_t>(row.filled),
                 static_cast<std::int64_t>(row.cost), row.issuedAt, row.issuedTo, id});
    if (!s.Run())
    {
        return 0;
    }
    const std::int64_t added = sqlite3_last_insert_rowid(db_);
    // A row that comes in already filled is stamped here, as no FillChallenge follows to do it and
    // the lists go by that stamp. The condition reads as (unfilled or stamped) ? added : 0.
    return row.filled == 0 || Stamp(added, true) ? added : 0;
}

// The sequence remembers ids whose rows are gone, and the table's own maximum serves when there is
// no sequence entry; the larger one counts. With ids 1 to 5 given and 5 since forgotten, the
// answer is still 5.
std::int64_t SqliteStore::HighestChallengeId()
{
    Statement s(db_,
                "SELECT MAX(COALESCE((SELECT seq FROM sqlite_sequence WHERE name = 'challenges'), "
                "0), COALESCE((SELECT MAX(id) FROM challenges), 0))",
                {});
    return s.Step() ? s.Int(0) : 0;
}

std::optional<ChallengeRow> SqliteStore::UnfilledOfThousand(std::int64_t id)
{
    // Integer division drops the last three digits: 12345 gives 12000, so ids 12000 to 12999 are
    // searched.
    const std::int64_t low = id / 1000 * 1000;
    Statement s(db_,
                std::string("SELECT ") + kChallengeColumns +
                    " FROM challenges WHERE id >= $1 AND id < $2 AND filled = 0 LIMIT 1",
                {low, low + 1000});
    auto rows = SelectChallenges(s);
    if (rows.empty())
    {
        return std::nullopt;
    }
    return rows.front();
}

int SqliteStore::CountWrongUpload(std::int64_t id)
{
    Statement more(db_, "UPDATE challenges SET wrong_uploads = wrong_uploads + 1 WHERE id = $1",
                   {id});
    Statement read(db_, "SELECT wrong_uploads FROM challenges WHERE id = $1", {id});
    // The count is read only after the update has run, so it includes this upload. An unknown id
    // or a failed statement gives 0.
    return more.Run() && read.Step() ? static_cast<int>(read.Int(0)) : 0;
}

// Raises the counter and reads it back. Stamps given here start at 1, which leaves 0 free to mean
// failure here and unfilled in a row. Fills and changes draw on the same counter, so their stamps
// can be compared with each other.
std::int64_t SqliteStore::NextStamp()
{
    Statement next(db_, "UPDATE counters SET value = value + 1 WHERE name = 'stamp'", {});
    if (!next.Run())
    {
        return 0;
    }
    Statement read(db_, "SELECT value FROM counters WHERE name = 'stamp'", {});
    return read.Step() ? read.Int(0) : 0;
}

// A fill sets both stamps to the same number, while a report or rating moves only changed_stamp,
// so that the challenge comes up again without counting as new. Filled at 7 and rated at 9, a row
// holds 7 and 9.
bool SqliteStore::Stamp(std::int64_t id, bool filled)
{
    const std::int64_t stamp = NextStamp();
    if (stamp <= 0)
    {
        return false;
    }
    Statement s(db_,
                filled ? "UPDATE challenges SET filled_stamp = $1, changed_stamp = $1 WHERE id = $2"
                       : "UPDATE challenges SET changed_stamp = $1 WHERE id = $2",
                {stamp, id});
    return s.Run();
}

// Expects a statement that selects kChallengeColumns and has not been stepped yet; the rows keep
// the order the statement gives them.
std::vector<ChallengeRow> SqliteStore::SelectChallenges(Statement& s)
{
    std::vector<ChallengeRow> rows;
    while (s.Step())
    {
        ChallengeRow r;
        r.id = s.Int(0);
        r.senderId = s.Text(1);
        r.sender = s.Text(2);
        r.recipient = s.Text(3);
        r.taunt = s.Text(4);
        r.map = s.Text(5);
        r.race = s.Text(6);
        r.parent = s.Text(7);
        r.date = s.Text(8);
        r.packs = s.Text(9);
        r.victories = static_cast<int>(s.Int(10));
        r.attempts = static_cast<int>(s.Int(11));
        r.hasFighters = static_cast<int>(s.Int(12));
        r.hasCruisers = static_cast<int>(s.Int(13));
        r.campaign = static_cast<int>(s.Int(14));
        r.filled = static_cast<int>(s.Int(15));
        r.deleted = static_cast<int>(s.Int(16));
        r.cost = static_cast<int>(s.Int(17));
        r.difficulty = s.Real(18);
        r.enjoyment = s.Real(19);
        r.issuedAt = s.Int(20);
        r.issuedTo = s.Text(21);
        r.wrongUploads = static_cast<int>(s.Int(22));
        r.filledStamp = s.Int(23);
        rows.push_back(std::move(r));
    }
    return rows;
}

std::optional<ChallengeRow> SqliteStore::GetChallenge(std::int64_t id)
{
    Statement s(db_, std::string("SELECT ") + kChallengeColumns + " FROM challenges WHERE id = $1",
                {id});
    auto rows = SelectChallenges(s);
    if (rows.empty())
    {
        return std::nullopt;
    }
    return rows.front();
}

// Reads the cursor, the next use number and the latest stamp in one statement. The join starts
// from a select of one row, so there is a result even without a cursor: its columns are then NULL,
// which read as 0, and found is false.
SqliteStore::KeptCursor SqliteStore::ReadListCursor(const std::string& account,
                                                    const std::string& name)
{
    Statement s(db_,
                "SELECT (SELECT COALESCE(MAX(used), 0) + 1 FROM list_cursors), used IS NOT NULL, "
                "top_id, filled_stamp, used, (SELECT value FROM counters WHERE name = 'stamp') "
                "FROM (SELECT 1) LEFT JOIN list_cursors ON account_id = $1 AND name = $2",
                {account, name});
    KeptCursor kept;
    if (s.Step())
    {
        kept.nextUse = s.Int(0);
        kept.found = s.Int(1) != 0;
        kept.place = {s.Int(2), s.Int(3)};
        kept.used = s.Int(4);
        kept.stamp = s.Int(5);
    }
    return kept;
}

// True when the cursor need not be written. With nextUse at 200001 the bound is 200001 - 50000 =
// 150001, so a cursor last written at 150001 is written again even though its place is the same.
bool SqliteStore::KeptCursor::Holds(const ListPlace& other) const
{
    // One used long ago is written again before so many others were used since that it would
    // be among those forgotten.
    return found && place == other && used > nextUse - kMaxListCursors / 2;
}

void SqliteStore::KeepListPlace(const std::string& account, const std::string& name,
                                const ListPlace& place)
{
    if (account.empty())
    {
        return;
    }
    // Most lists are asked for again from where they stand, with nothing new: the cursor is
    // written only when it moves.
    const KeptCursor kept = ReadListCursor(account, name);
    if (kept.Holds(place))
    {
        return;
    }
    // One above the highest number in use, so cursors sort by how lately they were written.
    const std::int64_t used = kept.nextUse;
    // A cursor that cannot be kept (a full disk) only costs the list its next page's head.
    Statement update(db_,
                     "UPDATE list_cursors SET top_id = $3, filled_stamp = $4, used = $5 WHERE "
                     "account_id = $1 AND name = $2",
                     {account, name, place.top, place.filledStamp, used});
    // Only an update that ran and found no row leads on to the insert.
    if (!update.Run() || sqlite3_changes(db_) > 0)
    {
        return;
    }
    Statement insert(db_,
                     "INSERT INTO list_cursors (account_id, name, top_id, filled_stamp, used) "
                     "VALUES ($1, $2, $3, $4, $5)",
                     {account, name, place.top, place.filledStamp, used});
    // Every so many new cursors (updates do not count), the oldest past the cap go.
    if (insert.Run() && sqlite3_last_insert_rowid(db_) % kListCursorBatch == 0)
    {
        // Newest first, the row at offset 100000 is the 100001st: it and those written before it
        // go, and 100000 stay. With fewer rows the inner select gives NULL, which no comparison
        // matches, so nothing is deleted.
        Statement forget(db_,
                         "DELETE FROM list_cursors WHERE used <= (SELECT used FROM list_cursors "
                         "ORDER BY used DESC LIMIT 1 OFFSET $1)",
                         {kMaxListCursors});
        forget.Run();
    }
}

// Works in three steps: find the fill and the change since which the player is behind, select one
// page, and work out where the next page has to start. Nothing is written here; the place goes
// back to the caller, who hands it to KeepListPlace.
ChallengePage SqliteStore::ChallengesFor(const std::string& name, const std::string& account,
                                         std::int64_t aboveId, int limit)
{
    // The fill up to which the player holds every challenge he may see: from the top the last
    // answer left him, where that answer stopped; from another, his highest challenge's own
    // fill; an id he cannot hold leaves only the ids above it. What changed since his highest
    // challenge was filled comes again (he may have missed a page, or a change had no room).
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    // Read in one go with the latest stamp: the one connection serves one request at a time,
    // so nothing is stored between this and the page.
    const KeptCursor kept = ReadListCursor(account, name);
    // No stamp exceeds the largest integer, so kNone shuts off a stamp condition and leaves id >
    // aboveId to decide. For a first list aboveId is 0, which lets every id through.
    std::int64_t sinceFill = kNone;
    std::int64_t sinceChange = kNone;
    if (aboveId > 0)
    {
        Statement top(db_, "SELECT filled_stamp FROM challenges WHERE id = $1 AND filled = 1",
                      {aboveId});
        if (top.Step())
        {
            sinceFill = sinceChange = top.Int(0);
        }
        if (kept.found && kept.place.top == aboveId)
        {
            // Say the player's highest challenge was filled at 80. A cursor at 70 means that fills
            // after 70 are still owed, so both bounds become 70. A cursor at 90 moves the fill
            // bound to 90 but leaves the change bound at 80, so changes stamped 81 to 90 are
            // offered again.
            sinceFill = kept.place.filledStamp;
            sinceChange = std::min(sinceChange, kept.place.filledStamp);
        }
    }
    // A first list is the newest challenges. After that, what was filled since comes before
    // what merely changed, so no number of reports on old challenges pushes a new one off the
    // page; and it comes in the order it was filled, so that one page too few leaves only what
    // was filled after the page's last: the cursor kept below starts the next page there. What
    // changed follows, most recent first, as room is left.
    const char* order = aboveId > 0 ? "(id > $1 OR filled_stamp > $4) DESC, "
                                      "CASE WHEN id > $1 OR filled_stamp > $4 THEN filled_stamp "
                                      "ELSE -changed_stamp END, "
                                      "CASE WHEN id > $1 OR filled_stamp > $4 THEN id ELSE -id END"
                                    : "changed_stamp DESC, id DESC";
    // The inner select ranks the rows and cuts them at the limit, and the outer one puts what is
    // left in id order. On a later page, fills at 71 and 74 and mere changes at 80 and 90 rank as
    // 71, 74, 90, 80, so a limit of 3 leaves out the change at 80.
    Statement s(db_,
                std::string("SELECT * FROM (SELECT ") + kChallengeColumns +
                    " FROM challenges WHERE (id > $1 OR filled_stamp > $4 OR changed_stamp > $5) "
                    "AND filled = 1 AND deleted = 0 AND campaign = 0 AND (recipient = 'all' OR "
                    "recipient = $2 OR sender = $2) ORDER BY " +
                    order + " LIMIT $3) ORDER BY id",
                {aboveId, name, static_cast<std::int64_t>(limit), sinceFill, sinceChange});
    std::vector<ChallengeRow> rows = SelectChallenges(s);

    // Where the next page starts. A page of nothing but fills may have been cut: the next
    // starts at its last fill (which comes again, should another share its stamp). A full
    // first page holds the newest changes only, not every fill after its highest challenge's:
    // the next starts at that challenge's fill. Otherwise every fill so far is in the list.
    std::int64_t top = aboveId;
    std::int64_t topFill = 0;
    int fills = 0;
    std::int64_t lastFill = 0;
    for (const ChallengeRow& row : rows)
    {
        if (row.id > top)
        {
            top = row.id;
            topFill = row.filledStamp;
        }
        // This must stay the same test as in the query's order. A fill not counted here would make
        // a cut page look whole, and the fills beyond it would be skipped.
        if (aboveId > 0 && (row.id > aboveId || row.filledStamp > sinceFill))
        {
            ++fills;
            lastFill = std::max(lastFill, row.filledStamp);
        }
    }
    std::int64_t next = 0;
    if (aboveId <= 0 && std::ssize(rows) >= limit)
    {
        next = topFill;
    }
    else if (fills >= limit)
    {
        // With a limit of 3, sinceFill 70 and fills at 71, 74 and 75, the next page takes what was
        // filled after 74, so the one at 75 comes once more. The maximum keeps the place from
        // moving back, since a row taken for its id alone may have a stamp below sinceFill.
        next = sinceFill == kNone ? lastFill - 1 : std::max(sinceFill, lastFill - 1);
    }
    else
    {
        // The latest stamp is used rather than the page's last fill, so stamps on challenges this
        // player may not see are passed over as well: with the last fill at 74 and the counter at
        // 95, the list stands at 95.
        next = kept.stamp;
    }
    const ListPlace place{top, next};
    return {std::move(rows), place, !account.empty() && !kept.Holds(place)};
}

// Takes the newest rows first and then puts them in id order. The tests on race and cost leave out
// challenges whose makeup has not been stored yet, even when minCost is 0.
std::vector<ChallengeRow> SqliteStore::CampaignOpponents(const std::string& excludeName,
                                                         int minCost, int maxCost, int limit)
{
    Statement s(
        db_,
        std::string("SELECT * FROM (SELECT ") + kChallengeColumns +
            " FROM challenges WHERE campaign = 1 AND filled = 1 AND deleted = 0 AND "
            "sender <> $1 AND race <> '' AND cost > 0 AND cost >= $2 AND cost <= $3 ORDER BY "
            "id DESC "
            "LIMIT $4) ORDER BY id",
        {excludeName, static_cast<std::int64_t>(minCost), static_cast<std::int64_t>(maxCost),
         static_cast<std::int64_t>(limit)});
    return SelectChallenges(s);
}

// The chain stops at the first step that fails and the transaction then undoes the earlier ones,
// so a challenge is not marked filled without its file. The commit has to stay last.
bool SqliteStore::FillChallenge(std::int64_t id, const std::string& bytes)
{
    Transaction transaction(*this);
    return transaction.IsOpen() && StoreFile(id, "vlt", bytes) &&
           SetChallengeFlag(id, "filled", 1) && Stamp(id, true) && transaction.Commit();
}

// The files go first because they are found through the challenge rows; with the rows gone, the
// inner select would no longer name them. An id issued exactly at the given time stays.
bool SqliteStore::ExpireUnfilled(std::int64_t issuedBefore)
{
    Transaction transaction(*this);
    Statement files(db_,
                    "DELETE FROM files WHERE challenge_id IN (SELECT id FROM challenges WHERE "
                    "filled = 0 AND issued_at < $1)",
                    {issuedBefore});
    Statement rows(db_, "DELETE FROM challenges WHERE filled = 0 AND issued_at < $1",
                   {issuedBefore});
    return transaction.IsOpen() && files.Run() && rows.Run() && transaction.Commit();
}

// Files go first, as in ExpireUnfilled. The test for filled = 0 in both deletes leaves a filled
// challenge and its files untouched.
bool SqliteStore::ForgetUnfilled(std::int64_t id)
{
    Transaction transaction(*this);
    Statement files(db_,
                    "DELETE FROM files WHERE challenge_id IN (SELECT id FROM challenges WHERE "
                    "id = $1 AND filled = 0)",
                    {id});
    Statement row(db_, "DELETE FROM challenges WHERE id = $1 AND filled = 0", {id});
    return transaction.IsOpen() && files.Run() && row.Run() && transaction.Commit();
}

int SqliteStore::CountUnfilled(const std::string& accountId)
{
    Statement s(db_, "SELECT COUNT(*) FROM challenges WHERE filled = 0 AND sender_id = $1",
                {accountId});
    return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

// Filled and unfilled challenges both count, and one issued exactly at the given time is included.
int SqliteStore::CountIssuedSince(const std::string& accountId, std::int64_t since)
{
    Statement s(db_, "SELECT COUNT(*) FROM challenges WHERE sender_id = $1 AND issued_at >= $2",
                {accountId, since});
    return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

// The update matches a row only while its race and cost are both unset, so a second telling
// changes nothing and answers false, as does an unknown id. The change count is asked for only
// after Run has succeeded, since a failed statement would leave that of an earlier one.
bool SqliteStore::SetCampaignMakeup(std::int64_t id, const std::string& race, int cost,
                                    int hasFighters, int hasCruisers)
{
    Statement s(db_,
                "UPDATE challenges SET race = $1, cost = $2, has_fighters = $3, has_cruisers = $4 "
                "WHERE id = $5 AND race = '' AND cost = 0",
                {race, static_cast<std::int64_t>(cost), static_cast<std::int64_t>(hasFighters),
                 static_cast<std::int64_t>(hasCruisers), id});
    return s.Run() && sqlite3_changes(db_) > 0;
}

bool SqliteStore::SetChallengeFlag(std::int64_t id, const std::string& column, int value)
{
    // Only these fixed column names ever reach the statement text.
    const char* sql = nullptr;
    if (column == "filled")
    {
        sql = "UPDATE challenges SET filled = $1 WHERE id = $2";
    }
    else if (column == "deleted")
    {
        sql = "UPDATE challenges SET deleted = $1 WHERE id = $2";
    }
    else if (column == "campaign")
    {
        sql = "UPDATE challenges SET campaign = $1 WHERE id = $2";
    }
    if (!sql)
    {
        return false;
    }
    Statement s(db_, sql, {static_cast<std::int64_t>(value), id});
    return s.Run();
}

// The change stamp brings the challenge back to players who already have it in their lists, so
// that the new counts reach them. Like the counter and the history line, it is undone when a later
// step fails.
bool SqliteStore::RecordReport(std::int64_t challengeId, const std::string& account,
                               const std::string& name, bool victory, const std::string& date)
{
    Transaction transaction(*this);
    if (!transaction.IsOpen())
    {
        return false;
    }
    Statement count(db_,
                    victory ? "UPDATE challenges SET victories = victories + 1 WHERE id = $1"
                            : "UPDATE challenges SET attempts = attempts + 1 WHERE id = $1",
                    {challengeId});
    return count.Run() &&
           AddHistory(challengeId, account, name, victory ? "Victory" : "Attempt", false, date) &&
           Stamp(challengeId, false) && transaction.Commit();
}

// Compares dates as text with today's in UTC, so the count starts anew at midnight UTC.
int SqliteStore::CountReportsToday(std::int64_t challengeId, const std::string& account,
                                   bool campaign)
{
    Statement s(db_,
                "SELECT COUNT(*) FROM history WHERE challenge_id = $1 AND campaign = $2 AND "
                "account_id = $3 AND created = $4",
                {challengeId, static_cast<std::int64_t>(campaign), account, Today()});
    return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

// Each rater has one rating for a challenge, as the table's key demands, so the earlier one must
// be deleted before the insert. The averages are worked out whenever a challenge is read, so only
// the change stamp needs updating besides.
bool SqliteStore::RateChallenge(std::int64_t id, const std::string& rater, int difficulty,
                                int enjoyment)
{
    Transaction transaction(*this);
    Statement remove(db_, "DELETE FROM ratings WHERE challenge_id = $1 AND rater = $2",
                     {id, rater});
    Statement s(
        db_,
        "INSERT INTO ratings (challenge_id, rater, difficulty, enjoyment) VALUES ($1, "
        "$2, $3, $4)",
        {id, rater, static_cast<std::int64_t>(difficulty), static_cast<std::int64_t>(enjoyment)});
    return transaction.IsOpen() && remove.Run() && s.Run() && Stamp(id, false) &&
           transaction.Commit();
}

// Replaces a file already kept under the same id and kind.
bool SqliteStore::StoreFile(std::int64_t id, const std::string& kind, const std::string& bytes)
{
    Statement s(db_, "INSERT OR REPLACE INTO files (challenge_id, kind, bytes) VALUES ($1, $2, $3)",
                {id, kind, Statement::Blob{bytes}});
    return s.Run();
}

// A file stored empty gives an empty string; a missing one gives no value.
std::optional<std::string> SqliteStore::LoadFile(std::int64_t id, const std::string& kind)
{
    Statement s(db_, "SELECT bytes FROM files WHERE challenge_id = $1 AND kind = $2", {id, kind});
    if (s.Step())
    {
        return s.Text(0);
    }
    return std::nullopt;
}

bool SqliteStore::AddHistory(std::int64_t challengeId, const std::string& account,
                             const std::string& name, const std::string& outcome, bool campaign,
                             const std::string& date)
{
    Statement s(db_,
                "INSERT INTO history (challenge_id, created, name, outcome, campaign, account_id) "
                "VALUES ($1, $2, $3, $4, $5, $6)",
                {challengeId, date.empty() ? Today() : date, name, outcome,
                 static_cast<std::int64_t>(campaign), account});
    return s.Run();
}

// The table has no id of its own, so SQLite's rowid gives the order of arrival. Of rows 1 to 5
// with a limit of 3, the inner select takes 5, 4, 3 and the outer one answers 3, 4, 5.
std::vector<HistoryRow> SqliteStore::History(std::int64_t challengeId, bool campaign, int limit)
{
    Statement s(
        db_,
        "SELECT created, name, outcome FROM (SELECT rowid AS at, created, name, outcome "
        "FROM history WHERE challenge_id = $1 AND campaign = $2 ORDER BY rowid DESC "
        "LIMIT $3) ORDER BY at",
        {challengeId, static_cast<std::int64_t>(campaign), static_cast<std::int64_t>(limit)});
    std::vector<HistoryRow> rows;
    while (s.Step())
    {
        rows.push_back({s.Text(0), s.Text(1), s.Text(2)});
    }
    return rows;
}

bool SqliteStore::AddCampaignEnding(const std::string& name, const std::string& outcome, int turns,
                                    const std::string& difficulty, const std::string& race,
                                    const std::string& version)
{
    Statement s(db_,
                "INSERT INTO endings (name, outcome, turns, difficulty, race, version) VALUES "
                "($1, $2, $3, $4, $5, $6)",
                {name, outcome, static_cast<std::int64_t>(turns), difficulty, race, version});
    return s.Run();
}

int SqliteStore::CountCampaignEndings()
{
    Statement s(db_, "SELECT COUNT(*) FROM endings", {});
    return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

bool SqliteStore::AddMessage(const std::string& sender, const std::string& recipient,
                             const std::string& text)
{
    Statement s(db_,
                "INSERT INTO messages (created, sender, recipient, body) VALUES ($1, $2, $3, $4)",
                {Today(), sender, recipient, text});
    return s.Run();
}

// Blocked senders are left out before the limit applies, so their messages take no room on the
// page. Asking again with the highest id received gives the next page.
std::vector<MessageRow> SqliteStore::MessagesFor(const std::string& recipient, std::int64_t aboveId,
                                                 int limit)
{
    Statement s(db_,
                "SELECT id, created, sender, recipient, body FROM messages WHERE recipient = $1 "
                "AND id > $2 AND sender NOT IN (SELECT blocked FROM blocks WHERE who = $1) "
                "ORDER BY id LIMIT $3",
                {recipient, aboveId, static_cast<std::int64_t>(limit)});
    std::vector<MessageRow> rows;
    while (s.Step())
    {
        rows.push_back({s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4)});
    }
    return rows;
}

// The recipient is part of the condition, so a message addressed to someone else stays and the
// answer is false.
bool SqliteStore::DeleteMessage(const std::string& recipient, std::int64_t id)
{
    Statement s(db_, "DELETE FROM messages WHERE id = $1 AND recipient = $2", {id, recipient});
    return s.Run() && sqlite3_changes(db_) > 0;
}

// Looks first, because inserting the same pair again would break the primary key and count as a
// failed write.
bool SqliteStore::Block(const std::string& who, const std::string& blocked)
{
    if (IsBlocked(who, blocked))
    {
        return true;
    }
    Statement s(db_, "INSERT INTO blocks (who, blocked) VALUES ($1, $2)", {who, blocked});
    return s.Run();
}

bool SqliteStore::IsBlocked(const std::string& who, const std::string& blocked)
{
    Statement s(db_, "SELECT 1 FROM blocks WHERE who = $1 AND blocked = $2", {who, blocked});
    return s.Step();
}

// Each call adds a row of its own, so one player may appear several times in a map's list.
bool SqliteStore::AddScore(const std::string& map, const std::string& name, const std::string& race,
                           std::int64_t score)
{
    Statement s(db_, "INSERT INTO scores (map, name, race, score) VALUES ($1, $2, $3, $4)",
                {map, name, race, score});
    return s.Run();
}

// Highest score first; equal scores come in no set order.
std::vector<ScoreRow> SqliteStore::Scores(const std::string& map, int limit)
{
    Statement s(db_,
                "SELECT name, score, race FROM scores WHERE map = $1 ORDER BY score DESC "
                "LIMIT $2",
                {map, static_cast<std::int64_t>(limit)});
    std::vector<ScoreRow> rows;
    while (s.Step())
    {
        rows.push_back({s.Text(0), s.Int(1), s.Text(2)});
    }
    return rows;
}
} // namespace vserver
