#pragma once
// The .NET side of the cross-promotion record: tests/crosspromo/peer/CPRecordPeer.cs, compiled with
// mono's C# compiler once per test program and run on mono, writes records with the real serializer
// (BinaryFormatter) and reads records with it, as the game's former engine did.
#include <optional>
#include <string>

#include "crosspromo/CPSaveData.h"

namespace tw::test {

class DotNetRecordPeer {
public:
    // Mono and its C# compiler are on the machine.
    static bool Installed();
    // Compiles the peer at the first call; false, with the reason, when mono is not installed or the
    // peer does not compile.
    static bool Available(std::string& why);

    // The peer's field lines of a record (see CPRecordPeer.cs) and back.
    static std::string Fields(const CPSaveData& data);
    static CPSaveData ParseFields(const std::string& text);

    // The record .NET writes from these field lines; `oldClassName`: under the class's former name.
    static std::string Write(const std::string& fieldLines, bool oldClassName);
    // What .NET reads from a record; nullopt when it refuses the bytes.
    static std::optional<CPSaveData> Read(const std::string& record);
};

}  // namespace tw::test
