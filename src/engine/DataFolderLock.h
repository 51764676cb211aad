#pragma once
// One running game per data folder. Two games on one folder would each save their own progress over the
// other's, and the one that quits last wins; so the game holds an exclusive lock on a file in the folder
// ("<folder name>.lock", tunnelworks.lock for the game) for its whole life. The kernel drops the lock with
// the process however it ends, so the lock file that a killed game leaves behind never blocks a start.
#include <filesystem>

namespace engine {

class DataFolderLock {
public:
    enum class State {
        Held,         // this process alone uses the folder
        InUse,        // another running process holds the folder
        Unavailable,  // the lock file cannot be made (a read-only folder, say); the game runs unguarded
    };

    // Creates the folder when it is missing and tries the lock once, without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State Result() const { return _state; }

private:
    int _fd = -1;
    State _state = State::Unavailable;
};

}  // namespace engine
