#include "core/SaveFile.h"

#include <string>
#include <system_error>

#include "core/CipherSettings.h"
#include "core/EncryptionString.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace SaveFile {
namespace {

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

std::optional<SaveJson::Json> Read(const std::filesystem::path& file, bool useEncryption) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    auto text = engine::DataFolder::ReadText(file);
    if (!text) {
        engine::Log::Error("GameDataManager>> could not read " + file.string());
        return std::nullopt;
    }
    if (isBlank(*text)) return std::nullopt;

    if (useEncryption) {
        const auto settings = CipherSettings::Current();
        auto clear = EncryptionString::Decrypt(*text, settings.Password, settings.Salt);
        if (!clear) {
            SetAside(file, "it does not decipher");
            return std::nullopt;
        }
        text = std::move(clear);
    }

    auto document = SaveJson::Json::parse(*text, nullptr, false);
    if (!document.is_object()) {
        SetAside(file, document.is_discarded() ? "it is not JSON" : "it is not a JSON object");
        return std::nullopt;
    }
    return document;
}

bool Write(const std::filesystem::path& file, const SaveJson::Json& document, bool useEncryption) {
    std::string text = SaveJson::Dump(document);
    if (useEncryption) {
        const auto settings = CipherSettings::Current();
        text = EncryptionString::Encrypt(text, settings.Password, settings.Salt);
    }
    return engine::DataFolder::WriteTextAtomic(file, text + "\n");
}

void SetAside(const std::filesystem::path& file, std::string_view reason) {
    auto corrupt = file;
    corrupt += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(file, corrupt, ec);
    if (ec) {
        engine::Log::Error("GameDataManager>> " + file.string() + " is unusable (" + std::string(reason) +
                           ") and could not be set aside: " + ec.message() + "; starting from the defaults");
        return;
    }
    engine::Log::Error("GameDataManager>> " + file.string() + " is unusable (" + std::string(reason) + "); kept as " +
                       corrupt.string() + ", starting from the defaults");
}

}  // namespace SaveFile
