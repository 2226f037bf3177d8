// The settings store: 128 key/value pairs held in memory and mirrored in a text
// file of 256 lines (key, value, key, value, ...). Every change is merged into
// the file as it is on disk at that moment (read again, the changed pairs
// set, written back through the safe write), so that two programs on one
// file never undo each other's changes; the store then holds the changed
// pairs as written. The changes of one user action are written together in
// one replacement of the file (`configbatch`). A symbolic link is written
// through to its target. A file or folder that cannot be written keeps the
// settings in memory; the failure is kept for the window to show once.
//
// A file that cannot be read as settings (larger than any settings file, or
// not UTF-8 text) is reported once; the store starts empty, and before it
// first writes the file it keeps the old one aside under a new name. Nothing
// is written until a setting changes.
//
// A store made without a path lives in memory only (the command-line converter's).
#pragma once

#include "io/fileerror.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvok {

class config {
public:
    static constexpr int pairs = 128;

    /// A store in memory only: nothing is read or written.
    config() = default;

    /// A store mirrored in the file at `path`, loaded at once if it exists.
    explicit config(std::string path);

    /// The user's settings file for an application name:
    /// $XDG_CONFIG_HOME/<name>/<name>.ini, else ~/.config/<name>/<name>.ini.
    static std::string userpath(std::string_view appname);

    /// Opens the user's store for an application name (the start-up's "tarvok").
    void initconfig(std::string_view appname);

    /// Pair index of a key, or of the first free pair; sets `cfound`. -1 when
    /// the key is missing and every pair is used.
    int32_t findconfig(std::string_view key) const;

    std::string getstring(std::string_view key) const;
    /// Stores a value. Line breaks become blanks and bytes that are not
    /// UTF-8 become U+FFFD, so that the file stays one text line per entry.
    void putconfig(std::string_view key, std::string_view value);
    bool getbool(std::string_view key) const;
    void putbool(std::string_view key, bool value);
    /// The number at the start of the value; -1 when the key is missing.
    int32_t getint(std::string_view key) const;
    void putint(std::string_view key, int32_t value);
    /// The value, or "Tahoma" when it is empty or missing.
    std::string getfont(std::string_view key) const;

    /// A window's stored position: a found left edge replaces `left`, a found
    /// top edge replaces `top`, raised to 30 when smaller.
    void getwindowpoz(std::string_view name, int32_t& left, int32_t& top) const;
    void putwindowpoz(std::string_view name, int32_t left, int32_t top);

    /// A change that depends on what the settings hold (a list kept over
    /// several keys): `fn` reads and stores through the store it is
    /// given. It is run on this store at once, and again, when the change is
    /// written, on the settings as the file holds them then, so that what
    /// another program stored in the meantime is kept. It is kept until then:
    /// it holds what it needs by value.
    using settingsedit = std::function<void(config&)>;
    void edit(const settingsedit& fn);

    /// Whether the key last looked up was found.
    bool cfound() const { return cfound_; }
    const std::string& filename() const { return filename_; }
    /// The failure of the last save, if it failed.
    const std::optional<fileerror>& lasterror() const { return lasterror_; }
    /// The failure of the last save the first time it is asked for; none
    /// after that until a save has succeeded and another one failed. What the
    /// window shows once, so that a read-only file is not reported at every change.
    std::optional<fileerror> unreportedfailure();
    /// Why the file could not be read when the store opened, the first time
    /// it is asked for; none after that, and none when it was read or missing.
    std::optional<fileerror> unreportedloadfailure();
    /// Where a file that cannot be read as settings is kept before the store
    /// writes a new one; empty when the file was read or is missing.
    const std::string& asidepath() const { return asidepath_; }
    /// The table itself (256 texts), for tests and diagnostics.
    const std::array<std::string, 2 * pairs>& parray() const { return parray_; }

private:
    friend class configbatch;

    void load();
    /// Runs a change on this store and keeps it for the file.
    void change(settingsedit fn);
    /// Writes the kept changes into the file as it is on disk, in one replacement.
    void flush();
    void setlasterror(std::optional<fileerror> err);

    std::array<std::string, 2 * pairs> parray_{};
    std::string filename_;
    mutable bool cfound_ = false;
    std::optional<fileerror> lasterror_;
    bool reported_ = false;
    std::optional<fileerror> loadfailure_;
    bool loadreported_ = false;
    std::string asidepath_;
    std::vector<settingsedit> pending_; ///< changes not written yet
    int held_ = 0;                      ///< batches alive
};

/// While one lives, the changes made to the store are kept, and written
/// together in one replacement of the file when the outermost one goes: one
/// user action, one write, and no kill between two writes can leave half of
/// the action's settings.
class configbatch {
public:
    explicit configbatch(config& cfg) : cfg_(cfg) { ++cfg_.held_; }
    ~configbatch();
    configbatch(const configbatch&) = delete;
    configbatch& operator=(const configbatch&) = delete;

private:
    config& cfg_;
};

} // namespace tarvok
