/*
 * Keeps key-value settings in one SQLite table, through five statements that are prepared when the
 * store opens and reused by later calls. Opening follows a fixed order: open the file, set the
 * journal and sync modes, check the file, create the table, prepare the statements. If that fails
 * for a reason other than a lock or lack of memory and the file exists, the file is renamed and
 * one more attempt is made on a new one. Later calls bind what they need, step their statement and
 * reset it.
 */
#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kBusyTimeoutMs = 2000;

struct StmtFree {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFree>;

struct DbClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;

// An open attempt that failed: the SQLite code and its message.
struct OpenError {
  int code;
  std::string message;
};

// Runs one or more statements separated by semicolons. SQLite allocates the message, so it is
// copied into `error` and then freed; sqlite3_free accepts null.
bool Exec(sqlite3* db, const char* sql, OpenError* error) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    *error = {rc, message ? message : sqlite3_errstr(rc)};
  }
  sqlite3_free(message);
  return rc == SQLITE_OK;
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the view has to live only through this call. The
// length is passed because a string_view need not end in a zero byte.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string Stamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Renames the store and its journal files to "<name>.corrupt-<time>[-n]".
std::filesystem::path MoveAside(const std::filesystem::path& path, std::error_code& ec) {
  std::filesystem::path target = path.string() + ".corrupt-" + Stamp();
  // The stamp is exact to the second, so two moves within one second would collide; a taken name
  // gets "-2", then "-3" and so on.
  for (int n = 2; std::filesystem::exists(target); ++n) {
    target = path.string() + ".corrupt-" + Stamp() + "-" + std::to_string(n);
  }
  std::filesystem::rename(path, target, ec);
  if (ec) return {};
  // SQLite finds a journal by the database's name plus a suffix, so these files get the same
  // suffix on the new name and stay with their database.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::filesystem::path side = path.string() + suffix;
    std::error_code ignored;
    if (std::filesystem::exists(side, ignored)) {
      std::filesystem::rename(side, target.string() + suffix, ignored);
    }
  }
  return target;
}

}  // namespace

// `db` is declared before the statements, so destruction, which runs in reverse, finalizes them
// before the connection closes.
struct Prefs::Impl {
  std::filesystem::path path;
  Db db;
  Stmt get, set, has, remove, clear;

  // Opens the file, checks it is a sound store of ours and prepares the
  // statements. On failure `error` says why.
  bool Open(OpenError* error) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually gives a handle even when opening fails, and that handle must be closed too,
    // so it is owned before `rc` is looked at.
    db.reset(raw);
    if (rc != SQLITE_OK) {
      *error = {rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
      return false;
    }
    // Plain result codes let Prefs::Open compare with SQLITE_BUSY and SQLITE_LOCKED directly.
    sqlite3_extended_result_codes(raw, 0);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    if (!Exec(raw, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", error)) return false;
    if (!QuickCheck(error)) return false;
    // `value` has no declared type, so SQLite keeps text as text and integers as integers;
    // GetString() and GetInt() need that to tell the kinds apart. The table must exist before the
    // statements below are prepared.
    if (!Exec(raw, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)",
              error)) {
      return false;
    }
    return Prepare(get, "SELECT value FROM prefs WHERE key = ?1", error) &&
           Prepare(set, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", error) &&
           Prepare(has, "SELECT 1 FROM prefs WHERE key = ?1", error) &&
           Prepare(remove, "DELETE FROM prefs WHERE key = ?1", error) &&
           Prepare(clear, "DELETE FROM prefs", error);
  }

  // quick_check gives the single row "ok" for a sound file, otherwise rows describing the
  // problems; the first of them becomes the message.
  bool QuickCheck(OpenError* error) {
    Stmt check;
    if (!Prepare(check, "PRAGMA quick_check", error)) return false;
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
      *error = {rc, sqlite3_errmsg(db.get())};
      return false;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!text || std::string_view(text) != "ok") {
      *error = {SQLITE_CORRUPT, text ? text : "integrity check failed"};
      return false;
    }
    return true;
  }

  bool Prepare(Stmt& stmt, const char* sql, OpenError* error) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
    stmt.reset(raw);
    if (rc != SQLITE_OK) *error = {rc, sqlite3_errmsg(db.get())};
    return rc == SQLITE_OK;
  }

  // Statements go first, then the connection, so the file is released before Prefs::Open renames
  // or reopens it.
  void Close() {
    get.reset();
    set.reset();
    has.reset();
    remove.reset();
    clear.reset();
    db.reset();
  }

  // Runs a write statement to completion; logs failures by key only.
  bool Write(sqlite3_stmt* s, std::string_view what, std::string_view key) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) {
      log::Warning("Prefs: " + std::string(what) + " \"" + std::string(key) +
                   "\" failed: " + sqlite3_errmsg(db.get()));
      return false;
    }
    return true;
  }
};

Result<Prefs> Prefs::Open(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec)
    return Result<Prefs>::Fail("Prefs: cannot create " + dataDir.string() + ": " + ec.message());

  auto impl = std::make_unique<Impl>();
  impl->path = dataDir / kFileName;
  OpenError error{SQLITE_OK, {}};
  if (impl->Open(&error)) return Result<Prefs>::Ok(Prefs(std::move(impl)));
  impl->Close();

  // Another process holding the file is not damage: leave the file alone.
  if (error.code == SQLITE_BUSY || error.code == SQLITE_LOCKED || error.code == SQLITE_NOMEM) {
    return Result<Prefs>::Fail("Prefs: " + impl->path.string() +
                               " is not available: " + error.message);
  }
  if (std::filesystem::exists(impl->path, ec)) {
    const std::filesystem::path aside = MoveAside(impl->path, ec);
    if (ec) {
      return Result<Prefs>::Fail("Prefs: " + impl->path.string() + " is unreadable (" +
                                 error.message + ") and cannot be moved aside: " + ec.message());
    }
    log::Warning("Prefs: " + impl->path.string() + " is unreadable (" + error.message +
                 "); moved to " + aside.string() + ", starting a fresh store");
    error = {SQLITE_OK, {}};
    if (impl->Open(&error)) return Result<Prefs>::Ok(Prefs(std::move(impl)));
    impl->Close();
  }
  return Result<Prefs>::Fail("Prefs: cannot open " + impl->path.string() + ": " + error.message);
}

Prefs::Prefs(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
Prefs::Prefs(Prefs&&) noexcept = default;
Prefs& Prefs::operator=(Prefs&&) noexcept = default;
Prefs::~Prefs() = default;

bool Prefs::HasKey(std::string_view key) const {
  sqlite3_stmt* s = impl_->has.get();
  BindText(s, 1, key);
  const bool found = sqlite3_step(s) == SQLITE_ROW;
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return found;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  sqlite3_stmt* s = impl_->get.get();
  BindText(s, 1, key);
  std::string value(defaultValue);
  // The type is checked first because sqlite3_column_text would turn an integer into text. The
  // copy is made before the reset, which invalidates the pointer, and uses the byte count so that
  // zero bytes inside the value survive.
  if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    value.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return value;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  sqlite3_stmt* s = impl_->get.get();
  BindText(s, 1, key);
  int value = defaultValue;
  // A value stored with SetString as "42" has type text, so it gives the default here, not 42.
  if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_INTEGER) {
    value = sqlite3_column_int(s, 0);
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return value;
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
  sqlite3_stmt* s = impl_->set.get();
  BindText(s, 1, key);
  BindText(s, 2, value);
  return impl_->Write(s, "writing", key);
}

bool Prefs::SetInt(std::string_view key, int value) {
  sqlite3_stmt* s = impl_->set.get();
  BindText(s, 1, key);
  sqlite3_bind_int(s, 2, value);
  return impl_->Write(s, "writing", key);
}

bool Prefs::DeleteKey(std::string_view key) {
  sqlite3_stmt* s = impl_->remove.get();
  BindText(s, 1, key);
  return impl_->Write(s, "deleting", key);
}

bool Prefs::DeleteAll() {
  return impl_->Write(impl_->clear.get(), "deleting", "*");
}

// Nothing is flushed. A moved-from Prefs has no `impl_` and gives false here; the other methods
// need a live one.
bool Prefs::Save() {
  return impl_ && impl_->db;
}

const std::filesystem::path& Prefs::path() const {
  return impl_->path;
}

}  // namespace engine
