// Ghostscript for the tests of the printer's PostScript: whether it is installed, and the
// pages of a file rendered as PNG at 144 dots an inch on a Letter page.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace gfx_test {

inline bool have_ghostscript() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/gs").c_str(), X_OK) == 0) return true;
    return false;
}

// Renders the pages of `ps` as page-1.png, page-2.png, ...; Ghostscript's exit code.
inline int render_postscript(const std::string& ps, const std::string& folder) {
    std::vector<std::string> args = {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                     "-sDEVICE=png16m", "-r144", "-sPAPERSIZE=letter",
                                     "-dFIXEDMEDIA", "-sOutputFile=" + folder + "/page-%d.png", ps};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "gs", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace gfx_test
