/*
 * Takes an exclusive flock on a file in the data folder and holds it through the open descriptor
 * until the object is destroyed.
 */
#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto file = folder / (Application::FolderName() + ".lock");
    // Close-on-exec: a program the game starts (the URL handler) must not keep the folder locked after
    // the game has ended.
    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    int locked = -1;
    if (_fd >= 0) {
        // A signal may interrupt the call; with LOCK_NB a lock held elsewhere fails at once with
        // EWOULDBLOCK.
        do {
            locked = ::flock(_fd, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
    }
    if (locked == 0) {
        _state = State::Held;
        return;
    }
    // Holds the error of open or of flock, whichever failed, and is saved before close can change
    // it. Past the EWOULDBLOCK case, _state keeps its initial Unavailable.
    const int failure = errno;
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    if (failure == EWOULDBLOCK) {
        _state = State::InUse;
        return;
    }
    Log::Warning("DataFolder>> could not lock " + file.string() + ": " + std::strerror(failure) +
                 "; nothing keeps a second game off this folder");
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace engine
