/*
 * Exchanges cross-promotion records with a small .NET program through files and a text form of the
 * fields. The first use of peer() compiles that program into a folder of this process, and later
 * calls share it. Write() stores field lines in a file and has the program turn them into a
 * record; Read() goes the other way and parses the lines the program prints. Fields() and
 * ParseFields() translate between those lines and CPSaveData, so both must agree on the letters
 * and on the order of the words.
 */
#include "support/DotNetRecordPeer.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "core/Base64.h"
#include "support/TempDataFolder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

const fs::path kMcs = "/usr/bin/mcs";
const fs::path kMono = "/usr/bin/mono";

std::string base64(const std::string& bytes) { return Base64::Encode(bytes); }

// Null, empty and undecodable text all come out as an empty string, so a caller cannot tell them
// apart.
std::string unbase64(const std::string& text) {
    if (text == "~") return {};  // the peer's null string
    return Base64::Decode(text).value_or("");
}

// Standard output of a command and whether it succeeded; its arguments are paths in the peer's own
// folder and plain words.
bool run(const std::string& command, std::string& output) {
    output.clear();
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return false;
    std::array<char, 65536> buffer;
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    // pclose returns the command's wait status, so zero means a normal exit with code 0; a signal
    // or a failed close counts as failure too.
    return ::pclose(pipe) == 0;
}

// The quotes keep a folder name with spaces as one word for the shell.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The compiled peer in a folder of the process's own, removed when the process ends.
struct Peer {
    // The process id keeps test programs that run at the same time out of each other's folders.
    fs::path folder = fs::temp_directory_path() / ("tw-cp-peer-" + std::to_string(::getpid()));
    // Empty when the peer can be used; otherwise the reason that Available() hands on.
    std::string problem;
    // Numbers the files, so that repeated or concurrent calls never share one: 1-fields.txt,
    // 2-theirs.save and so on.
    std::atomic<int> files{0};

    // Failures are recorded rather than thrown, so a machine without mono can still run the
    // program and ask Available() for the reason.
    Peer() {
        if (!DotNetRecordPeer::Installed()) {
            problem = "mono and its C# compiler are not installed";
            return;
        }
        fs::create_directories(folder);
        std::string output;
        // Named after the library the game's scripts are in, which the record carries.
        if (!run(kMcs.string() + " -nologo -out:" + quoted(program()) +
                     " '" TW_SOURCE_DIR "/tests/crosspromo/peer/CPRecordPeer.cs'",
                 output)) {
            problem = "the peer did not compile: " + output;
        }
    }
    ~Peer() {
        // With an error code remove_all reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path program() const { return folder / "Assembly-CSharp.exe"; }
    fs::path file(const std::string& name) { return folder / (std::to_string(++files) + "-" + name); }
};

Peer& peer() {
    // Built at the first call and kept until the process ends, so the compiler runs at most once
    // even if several threads ask.
    static Peer instance;
    return instance;
}

}  // namespace

bool DotNetRecordPeer::Installed() { return fs::exists(kMcs) && fs::exists(kMono); }

bool DotNetRecordPeer::Available(std::string& why) {
    why = peer().problem;
    return why.empty();
}

// Writes one line per value: a letter, then one or two words. Strings go out in base64, so spaces
// and line breaks inside them cannot split a line. A count of 3 for id 7 becomes "D 7 3".
std::string DotNetRecordPeer::Fields(const CPSaveData& data) {
    std::ostringstream out;
    for (const auto& [id, count] : data.AdsDisplayNumbers) out << "D " << id << ' ' << count << '\n';
    for (const auto& [id, date] : data.AdsFirstDisplayCycle) out << "F " << id << ' ' << base64(date) << '\n';
    for (const auto& [key, date] : data.AssetLastModified) out << "A " << base64(key) << ' ' << base64(date) << '\n';
    for (const auto& [format, id] : data.SelectedAdsForFormat) out << "S " << base64(format) << ' ' << id << '\n';
    out << "J " << base64(data.LastJSON) << "\nT " << base64(data.LastJSONSavedDate) << "\nI " << data.JSONAppId
        << "\nE " << base64(data.JSONEnvironment) << "\nU " << base64(data.UDID) << '\n';
    return out.str();
}

CPSaveData DotNetRecordPeer::ParseFields(const std::string& text) {
    CPSaveData data;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Words missing from a line stay empty, which is how an empty string arrives. "F 7 MQ=="
        // gives id 7 with the date "1". Unknown letters are skipped, but a number that cannot be
        // read makes stoi throw.
        std::istringstream words(line);
        std::string kind, first, second;
        words >> kind >> first >> second;
        if (kind == "D") data.AdsDisplayNumbers.emplace_back(std::stoi(first), std::stoi(second));
        if (kind == "F") data.AdsFirstDisplayCycle.emplace_back(std::stoi(first), unbase64(second));
        if (kind == "A") data.AssetLastModified.emplace_back(unbase64(first), unbase64(second));
        if (kind == "S") data.SelectedAdsForFormat.emplace_back(unbase64(first), std::stoi(second));
        if (kind == "J") data.LastJSON = unbase64(first);
        if (kind == "T") data.LastJSONSavedDate = unbase64(first);
        if (kind == "I") data.JSONAppId = std::stoi(first);
        if (kind == "E") data.JSONEnvironment = unbase64(first);
        if (kind == "U") data.UDID = unbase64(first);
    }
    return data;
}

// Returns an empty string when the peer fails, so callers should treat an empty record as an
// error. It needs a peer that Available() has accepted.
std::string DotNetRecordPeer::Write(const std::string& fieldLines, bool oldClassName) {
    const fs::path fields = peer().file("fields.txt"), record = peer().file("theirs.save");
    WriteBytes(fields, fieldLines);
    std::string output;
    if (!run(kMono.string() + " " + quoted(peer().program()) + " write " + quoted(fields) + " " + quoted(record) +
                 (oldClassName ? " old" : ""),
             output)) {
        return {};
    }
    return ReadBytes(record);
}

std::optional<CPSaveData> DotNetRecordPeer::Read(const std::string& record) {
    // A fresh file for each call, so a record left by an earlier call cannot be read by mistake.
    const fs::path file = peer().file("ours.save");
    WriteBytes(file, record);
    std::string output;
    // .NET's complaint about a record it refuses goes to standard error, out of the fields' way.
    if (!run(kMono.string() + " " + quoted(peer().program()) + " read " + quoted(file) + " 2>/dev/null", output)) {
        return std::nullopt;
    }
    return ParseFields(output);
}

}  // namespace tw::test
