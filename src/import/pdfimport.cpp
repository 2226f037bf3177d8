#include "import/pdfimport.hpp"

#include "io/fileio.hpp"
#include "text/textutil.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarvok {

namespace {

constexpr std::string_view convertername = "pdftotext";
/// More error output than this is read and dropped.
constexpr size_t errorcap = 64 * 1024;

bool isexecutablefile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string optionsafe(const std::string& path) {
    return !path.empty() && path[0] == '-' ? "./" + path : path;
}

} // namespace

convertersearch convertersearch::fromenvironment() {
    convertersearch s;
    if (const char* p = std::getenv("PATH")) s.searchpath = p;
    return s;
}

std::string findconverter(const convertersearch& search) {
    if (!search.fixedpath.empty() && isexecutablefile(search.fixedpath)) return search.fixedpath;
    std::string_view rest = search.searchpath;
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (dir.empty() || dir[0] != '/') continue;
        std::string candidate(dir);
        if (candidate.back() != '/') candidate += '/';
        candidate += convertername;
        if (isexecutablefile(candidate)) return candidate;
    }
    return {};
}

fileerror convertermissing() {
    return {std::string(convertername),
            "the PDF converter was not found in /usr/local/bin nor on the PATH; "
            "it comes with the poppler-utils package"};
}

std::string pdftextpath(std::string_view pdfpath, std::string_view folder) {
    const std::string name = std::filesystem::path(pdfpath).filename().string();
    const std::string stem = name.substr(0, name.size() >= 3 ? name.size() - 3 : 0);
    return (std::filesystem::path(folder) / (stem + "txt")).string();
}

std::optional<fileerror> pdfpathproblem(const std::string& pdfpath) {
    std::error_code ec;
    auto st = std::filesystem::status(pdfpath, ec);
    if (!std::filesystem::exists(st)) return fileerror{pdfpath, std::strerror(ENOENT)};
    if (!std::filesystem::is_regular_file(st)) return fileerror{pdfpath, "not a file"};
    return std::nullopt;
}

std::vector<std::string> converterargs(const std::string& converter, const std::string& pdfpath,
                                       const std::string& txtpath) {
    return {converter, "-layout", optionsafe(pdfpath), optionsafe(txtpath)};
}

converterrun runprogram(const std::vector<std::string>& args) {
    converterrun run;
    if (args.empty()) {
        run.errors = "no program given";
        return run;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        run.errors = std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);

    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    int rc = ::posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        run.errors = args[0] + ": " + std::strerror(rc);
        return run;
    }
    run.started = true;

    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        size_t room = errorcap - std::min(errorcap, run.errors.size());
        run.errors.append(buf, std::min(static_cast<size_t>(n), room));
    }
    ::close(fds[0]);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            run.errors += std::strerror(errno);
            return run;
        }
    }
    if (WIFEXITED(status)) {
        run.exited = true;
        run.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.status = WTERMSIG(status);
    }
    return run;
}

std::optional<fileerror> conversionerror(const converterrun& run, const std::string& pdfpath,
                                         bool textexists) {
    std::string said(trim(run.errors));
    if (!run.started) return fileerror{pdfpath, "the converter could not be started: " + said};
    if (!run.exited)
        return fileerror{pdfpath,
                         "the converter was ended by signal " + std::to_string(run.status)};
    if (run.status != 0) {
        if (said.empty())
            said = "the converter failed with exit status " + std::to_string(run.status);
        return fileerror{pdfpath, said};
    }
    if (!textexists) return fileerror{pdfpath, "the converter wrote no text file"};
    return std::nullopt;
}

} // namespace tarvok
