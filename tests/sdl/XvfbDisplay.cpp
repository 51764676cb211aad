/*
 * Runs Xvfb as a child process and lends its display to this process, and to programs started from
 * it, through DISPLAY. Start saves the old value, forks, and learns the display number over a
 * pipe; Stop ends the child and restores the value. A failed Start cleans up through Stop as well.
 */
#include "sdl/XvfbDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace engine::test {

bool XvfbDisplay::Installed() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && access((std::filesystem::path(folder) / "Xvfb").c_str(), X_OK) == 0) return true;
    }
    return false;
}

bool XvfbDisplay::Start() {
    const char* previous = std::getenv("DISPLAY");
    _hadDisplay = previous != nullptr;
    _previousDisplay = previous ? previous : "";
    int ready[2];
    if (pipe(ready) != 0) return false;
    _pid = fork();
    if (_pid == 0) {
        close(ready[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        const std::string fd = std::to_string(ready[1]);
        // -displayfd picks a free display number and writes it once the server accepts clients.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // Reached only when exec fails. Leaving closes the child's end of the pipe, so the parent
        // reads end of file and no number.
        _exit(127);
    }
    // While the parent held its own copy of the write end, a child that died early would leave the
    // read below waiting forever.
    close(ready[1]);
    std::string number;
    char ch;
    while (_pid > 0 && read(ready[0], &ch, 1) == 1 && ch != '\n') number += ch;
    close(ready[0]);
    if (number.empty()) {
        Stop();
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

void XvfbDisplay::Stop() {
    // Covers a server never started, one already stopped and a failed fork; kill with -1 would
    // signal every process it may.
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
    _pid = -1;
    if (_hadDisplay) {
        setenv("DISPLAY", _previousDisplay.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

}  // namespace engine::test
