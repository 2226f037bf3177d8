// The settings file loader on arbitrary file contents: loading, reading every
// kind of value, storing one, and loading the saved file back.
#include "config/config.hpp"
#include "fuzzcheck.hpp"
#include "io/fileio.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

/// One settings file in a private folder, on a RAM disk when there is one.
const std::string& settingsfile() {
    static const std::string path = [] {
        std::string tmpl = access("/dev/shm", W_OK) == 0 ? "/dev/shm/tarvok-fuzz-XXXXXX"
                                                         : "/tmp/tarvok-fuzz-XXXXXX";
        if (!mkdtemp(tmpl.data())) std::abort();
        return tmpl + "/tarvok.ini";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = settingsfile();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(!tarvok::writefile(path, bytes, tarvok::protectedfile::keep));

    tarvok::config cfg(path);
    for (std::string_view key : {"midinote", "cuelen", "kencoding", "basefont", "keybd_left", ""}) {
        (void)cfg.getstring(key);
        (void)cfg.getbool(key);
        (void)cfg.getint(key);
        (void)cfg.getfont(key);
    }
    int32_t left = 0, top = 0;
    cfg.getwindowpoz("keybd", left, top);
    FUZZ_CHECK(!cfg.cfound() || top >= 30);
    // A key taken from the file itself, when it has one.
    const std::string firstkey = cfg.parray()[0];
    if (!firstkey.empty()) FUZZ_CHECK(cfg.findconfig(firstkey) == 0 && cfg.cfound());

    const auto before = cfg.parray();
    // A value other than the one in the pair the key takes (a file may hold
    // a value under an empty key), so that the store is saved.
    const int32_t pair = cfg.findconfig("zzfuzz");
    if (pair < 0) return 0;
    cfg.putconfig("zzfuzz", cfg.parray()[static_cast<size_t>(2 * pair + 1)] + "x");
    tarvok::config reread(path);
    if (!cfg.lasterror()) FUZZ_CHECK(reread.parray() == cfg.parray());
    // Only the stored pair changed.
    size_t changed = 0;
    for (size_t i = 0; i < before.size(); ++i) changed += before[i] != cfg.parray()[i];
    FUZZ_CHECK(changed <= 2);
    return 0;
}
