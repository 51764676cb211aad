/*
 * Finds the folder that holds the application's persistent files, reads whole files, and replaces
 * a file in one step. New text goes to a temporary name carrying the process id, is flushed, and
 * is then renamed over the target; RemoveStaleTemporaries later reads that id back to tell which
 * leftovers belong to dead processes. The folder override is state shared by the whole process and
 * is looked up on each Path call, so a path taken earlier does not follow a later change.
 */
#include "engine/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Static.h"

namespace engine {
namespace {

std::optional<std::filesystem::path>& overridden() {
    static Static<std::optional<std::filesystem::path>> folder(StaticScope::Process, "DataFolder");
    return *folder;
}

bool writeAll(int fd, const std::string& text) {
    // write may take just part of the text, so each round goes on from done. An interrupted call
    // is retried; a zero result counts as failure, so the loop cannot spin.
    std::size_t done = 0;
    while (done < text.size()) {
        const auto n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The whole text in the file and on the disk, or false (logged).
bool writeDurably(const std::filesystem::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("DataFolder>> could not write " + file.string() + ": " + std::strerror(errno));
        return false;
    }
    // The flush is skipped when the text was not fully written. errno is saved before close can
    // overwrite it, and close stands first in its condition so that the descriptor is released
    // after a failed write too.
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    const int failure = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) Log::Error("DataFolder>> could not write " + file.string() + ": " + std::strerror(failure));
    return ok;
}

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The writer's process id when name is one of our temporary files ("<name>.tmp<pid>").
std::optional<pid_t> writerOf(const std::string& name) {
    // For "save.json.tmp123" the last mark is at 9 and the digits start at 13, which gives 123.
    const auto mark = name.rfind(".tmp");
    if (mark == std::string::npos || mark == 0) return std::nullopt;
    const char* first = name.data() + mark + 4;
    const char* last = name.data() + name.size();
    if (first == last) return std::nullopt;
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(first, last, pid);
    // Trailing characters or an overflowing number rule the name out. from_chars accepts a minus
    // sign, and kill takes zero and negative ids as process groups, so they must not pass.
    if (ec != std::errc{} || end != last || pid <= 0) return std::nullopt;
    return pid;
}

// A writer still running may be about to rename its file; only the files of dead writers go.
bool processRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

std::filesystem::path DataFolder::Path() {
    if (overridden()) return *overridden();
    // A variable set to an empty string counts as unset; otherwise the result would be relative to
    // the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / Application::FolderName();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / Application::FolderName();
    }
    return std::filesystem::current_path() / (Application::FolderName() + "-data");
}

void DataFolder::Override(const std::filesystem::path& folder) { overridden() = folder; }
void DataFolder::ClearOverride() { overridden().reset(); }

bool DataFolder::Oversized(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // A size that cannot be read, as for a missing file, gives false, and so does a file of
    // exactly MaxFileBytes.
    return !ec && size > MaxFileBytes;
}

std::optional<std::string> DataFolder::ReadText(const std::filesystem::path& file) {
    // Not through a stream: a stream opens a folder and reads it as an empty file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> content;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // From here on an empty file yields an empty string, while a folder or a device stays
        // nullopt.
        content.emplace();
        // Grown in one step: a long dock's save would otherwise pass through copies twice its size.
        content->reserve(static_cast<std::size_t>(std::min<off_t>(info.st_size, MaxFileBytes)));
        char buffer[1 << 16];
        // Reads until the end is reported; the size from fstat serves just as a hint for the
        // reservation.
        for (;;) {
            const auto n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                // A partial text must not pass for the whole file.
                content.reset();
                break;
            }
            if (n == 0) break;
            content->append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return content;
}

bool DataFolder::WriteTextAtomic(const std::filesystem::path& file, const std::string& text,
                                 const std::function<void()>& beforeReplace) {
    std::error_code ec;
    // An error here is not checked: if the folder is missing, opening the temporary file fails
    // next and is logged there.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const auto temp = TemporaryFor(file);
    if (!writeDurably(temp, text)) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    if (beforeReplace) beforeReplace();
    return MoveIntoPlace(temp, file);
}

bool DataFolder::MoveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // The message is taken before remove reuses ec.
        Log::Error("DataFolder>> could not replace " + file.string() + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    // The rename lives in the folder's entries; until they reach the disk a power cut can undo it.
    syncFolder(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
    return true;
}

std::filesystem::path DataFolder::TemporaryFor(const std::filesystem::path& file) {
    // In process 4321, "save.json" becomes "save.json.tmp4321". writerOf parses this form, so the
    // two must change together.
    return std::filesystem::path(file.string() + ".tmp" + std::to_string(::getpid()));
}

void DataFolder::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    const auto where = folder.empty() ? Path() : folder;
    std::error_code ec;
    std::filesystem::directory_iterator entries(where, ec);
    if (ec) return;
    for (const auto& entry : entries) {
        const auto pid = writerOf(entry.path().filename().string());
        // This process's own files are skipped, as one of its writes may be under way.
        if (!pid || *pid == ::getpid() || processRuns(*pid)) continue;
        std::error_code removeError;
        if (entry.is_regular_file(removeError) && std::filesystem::remove(entry.path(), removeError)) {
            Log::Info("DataFolder>> removed " + entry.path().string() + ", left by an interrupted write");
        }
    }
}

}  // namespace engine
