#pragma once
// The kit's saved record in the .NET binary object format, as the kit's C# code wrote it with the .NET
// serializer: one object of the class "Plexa.CPSaveSystem+CPSaveData" of the game's code library, its
// maps as .NET's generic dictionaries. Records already on players' devices are in it, so it stays.
#include <optional>
#include <string>
#include <string_view>

#include "crosspromo/CPSaveData.h"

class NrbfSaveData {
public:
    static constexpr std::string_view ClassName = "Plexa.CPSaveSystem+CPSaveData";
    // The class's name in records written while it lived in the namespace CrossPromotion.
    static constexpr std::string_view OldClassName = "CrossPromotion.CPSaveSystem+CPSaveData";
    // Where the game's scripts live in the .NET build; the library name is written, not checked.
    static constexpr std::string_view GameLibrary =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    // A key given twice is written once with the later value, and a warning is logged: the .NET side
    // refuses a whole record with a repeated key.
    static std::string Encode(const CPSaveData& data);

    // The record, or nullopt with the reason: the bytes are not such a stream, their root is not the
    // record, or they hold any class that is not one of the record's own.
    static std::optional<CPSaveData> Decode(std::string_view bytes, std::string& problem);
};
