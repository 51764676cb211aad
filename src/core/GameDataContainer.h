#pragma once
// The root of a saved game: one file in the app's data folder, optionally enciphered.
#include <string>

class GameDataContainer {
public:
    virtual ~GameDataContainer() = default;

    // The file's name inside the data folder.
    virtual std::string FileName() const = 0;
    virtual bool UseEncryption() const = 0;

protected:
    GameDataContainer() = default;
    GameDataContainer(const GameDataContainer&) = default;
    GameDataContainer& operator=(const GameDataContainer&) = default;
};
