// A private folder for files a step needs only while it runs (the PDF
// converter's text, standard input kept as a file): made with mode 0700 under
// the system's temporary folder, so no other user can read or replace what it
// holds, and removed with everything in it when the object goes, or when a
// signal ends the program. It is locked while it lives: a folder whose process
// was killed outright is found with its lock free and removed at a later start.
#pragma once

#include "io/endsignals.hpp"

#include <memory>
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
    int lock_ = -1; ///< the folder, open and locked
    std::unique_ptr<removedatend> atend_;
};

/// Removes the folders that processes which died left in the system's
/// temporary folder (`base`, when given): those of this user, named as a
/// `tempfolder` is, whose lock is free and that are older than a minute.
void removeleftfolders(const std::string& base = {});

} // namespace tarvok
