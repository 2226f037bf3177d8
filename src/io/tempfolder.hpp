// A private folder for files a step needs only while it runs (the PDF
// converter's text): made with mode 0700 under the system's temporary folder,
// so no other user can read or replace what it holds, and removed with
// everything in it when the object goes.
#pragma once

#include <string>

namespace tarvok {

class tempfolder {
public:
    /// Makes the folder. When it cannot be made, `path` is empty and `reason` says why.
    tempfolder();
    ~tempfolder();
    tempfolder(const tempfolder&) = delete;
    tempfolder& operator=(const tempfolder&) = delete;

    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

} // namespace tarvok
