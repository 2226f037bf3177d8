// Reading whole files within limits, and writing files safely: a write goes
// to an unnamed temporary file in the target's folder that is linked into
// place only when it is complete, so a failure, or the process being killed,
// never leaves a partial file nor touches an existing one.
#pragma once

#include "io/fileerror.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace tarvok {

/// The input limit when none is chosen: 1 GiB.
inline constexpr uint64_t defaultmaxinput = uint64_t{1} << 30;

/// Whether a read takes a pipe (a FIFO, or a shell's pipe as standard input).
/// Reading one waits for its writer, so the window refuses them.
enum class pipes { refuse, read };

/// What a read accepts: at most `maxbytes`, and pipes or not. Devices are
/// always refused: /dev/zero or a terminal is never a document.
struct readlimits {
    uint64_t maxbytes = defaultmaxinput;
    pipes pipe = pipes::refuse;
};

/// Reads the whole file into `bytes`. Fails on a missing file, a folder, a
/// device, a pipe when `limits` refuses them, no permission, or more than
/// `limits.maxbytes` bytes (the limit is named). On failure `bytes` is unchanged.
[[nodiscard]] std::optional<fileerror> readfile(const std::string& path, std::string& bytes,
                                                const readlimits& limits);

/// Reads the whole of a descriptor that is already open (standard input)
/// into `bytes`, within `limits` as `readfile` does; `name` names it in the
/// errors. Reading it where it stands, rather than opening its name again,
/// takes a pipe whose writer has already gone.
[[nodiscard]] std::optional<fileerror> readdescriptor(int fd, const std::string& name,
                                                      std::string& bytes, const readlimits& limits);

/// What a write does to an existing file that is write-protected (no write
/// permission bit, or none for this user).
enum class protectedfile {
    keep,    ///< leave it and fail with `errorkind::writeprotected`
    replace, ///< replace it all the same (keeping its mode)
};

/// Whether a write would find `path` an existing write-protected file, as above.
bool writeprotected(const std::string& path);

/// Writes what `write` puts into the stream to `path`. A symbolic link is
/// followed to the file it names, which is replaced (a dangling link's target
/// is created) with its mode and, where allowed, its owner kept; the link stays.
/// The new file is linked into place only when it is complete and synced, and
/// the folder is synced after; a failure (a full disk, a stream error) leaves
/// the old file as it was and no temporary file. A target that exists and is
/// not a regular file (a device, a pipe) is written directly. A target whose
/// folder cannot be written is refused, since it cannot be replaced safely.
/// An exception thrown by `write` (out of memory) passes through, leaving
/// nothing behind either.
[[nodiscard]] std::optional<fileerror> writestream(const std::string& path, protectedfile mode,
                                                   const std::function<void(std::ostream&)>& write);

/// A piece of a file whose size is known before it is written: `write` puts
/// exactly `size` bytes into the stream it is given.
struct filepiece {
    uint64_t size = 0;
    std::function<void(std::ostream&)> write;
};

/// How a file made of parts is written.
enum class writeway {
    sequential, ///< the parts one after another through one stream
    /// a regular file takes its parts at once, each from its place through a
    /// stream of its own on a thread of its own; a device or a pipe, which
    /// takes bytes only in order, as `sequential`
    inparts,
};

/// Writes the parts, in order, to `path` as `writestream` does, the way
/// `way` says: the file's bytes are the same either way. A part that gives
/// more or fewer bytes than its size fails the write. The first error of any
/// part is the write's; an exception thrown by a part passes through once
/// every part has ended.
[[nodiscard]] std::optional<fileerror> writeparts(const std::string& path, protectedfile mode,
                                                  writeway way, std::span<const filepiece> parts);

/// Writes `bytes` to `path` the same way.
[[nodiscard]] std::optional<fileerror> writefile(const std::string& path, std::string_view bytes,
                                                 protectedfile mode);

/// Reads the first `limit` bytes of a regular file (all of a shorter one),
/// failing as `readfile` does on anything else.
[[nodiscard]] std::optional<fileerror> readfilehead(const std::string& path, size_t limit,
                                                    std::string& bytes);

/// The last three characters of a path's name, ASCII letters in lower case
/// (the whole name when it is shorter): what decides which importer a file goes to.
std::string lastthree(std::string_view path);

} // namespace tarvok
