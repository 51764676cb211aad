#pragma once
// The optional save cipher, compatible with the .NET form of it: the text's UTF-16LE bytes enciphered with
// AES-256-CBC and PKCS#7 padding, key and IV being the first 32 and next 16 bytes of
// PBKDF2-HMAC-SHA1(password, salt, 1000 iterations), and the ciphertext in Base64.
#include <optional>
#include <string>
#include <string_view>

#include "core/CipherSettings.h"

class EncryptionString {
public:
    // clearText and password are UTF-8.
    static std::string Encrypt(std::string_view clearText, std::string_view password, const CipherSalt& salt);
    // Spaces are read as "+", repairing Base64 that went through URL decoding. nullopt when the text is
    // not Base64 or does not decipher with this password and salt.
    static std::optional<std::string> Decrypt(std::string_view cipherText, std::string_view password,
                                              const CipherSalt& salt);
};
