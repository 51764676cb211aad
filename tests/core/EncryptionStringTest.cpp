/*
 * Pins the save cipher to known .NET results, then checks the UTF-16 conversion and the settings
 * that supply its password and salt. Encryption is compared byte for byte with fixed vectors and
 * decryption must lead back to the clear text, while input that cannot be deciphered gives no
 * value. The settings come from code, from a file in the data folder or from defaults, in that
 * order of precedence.
 */
#include "core/EncryptionString.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "core/Utf16.h"
#include "support/TempDataFolder.h"

namespace {

// Used for its salt; the vectors spell out their password, so a changed default password would not
// alter them.
const CipherSettings kDefaults;

struct Vector {
    const char* clear;
    const char* password;
    CipherSalt salt;
    const char* cipher;
};

// Produced by the .NET peer (Rfc2898DeriveBytes + RijndaelManaged) for these inputs.
const Vector kVectors[] = {
    {"Hello, world", "qmx417", kDefaults.Salt, "ece2bE9kx1k35rAat2iy+sbOAnqPLnwqVm5qa20ryKY="},
    {"{\"a\":\"Ünïcødé 😀\"}", "qmx417", kDefaults.Salt,
     "wDurH+7lYuDL5Gb+mMpX7gi5Gv0l7cpjgy3Mg7gEC8nOzHK4cEbytPQWwWK4lwBx"},
    {"x", "qmx417", kDefaults.Salt, "GO9gVe0Kx/yglsQJjI/ILA=="},
    {"", "qmx417", kDefaults.Salt, "p3IbuGAnOpRQSJ4nlazylA=="},
    {"abc", "pässwörd", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "Lu6LwMCy+PzvfM1X+UHz0A=="},
};

// Each vector is tried in both directions, as an error made the same way by Encrypt and Decrypt
// would pass a plain round trip.
TEST(EncryptionString, MatchesTheDotNetCipherBothWays) {
    for (const auto& v : kVectors) {
        SCOPED_TRACE(v.clear);
        EXPECT_EQ(EncryptionString::Encrypt(v.clear, v.password, v.salt), v.cipher);
        EXPECT_EQ(EncryptionString::Decrypt(v.cipher, v.password, v.salt), v.clear);
    }
}

TEST(EncryptionString, SpacesReadAsPlusAfterUrlDecoding) {
    std::string mangled = kVectors[0].cipher;
    for (char& c : mangled) {
        if (c == '+') c = ' ';
    }
    // Guards the test itself: with no plus in the vector, nothing would have been replaced and the
    // check below would prove nothing.
    ASSERT_NE(mangled, kVectors[0].cipher);
    EXPECT_EQ(EncryptionString::Decrypt(mangled, "qmx417", kDefaults.Salt), "Hello, world");
}

TEST(EncryptionString, TextThatDoesNotDecipherIsReportedNotReturned) {
    const char* garbage[] = {
        "",                          // no block at all
        "not base64 at all!",        // not Base64
        "AAAA",                      // Base64, but not a whole cipher block
        "AAAAAAAAAAAAAAAAAAAAAA==",  // one block that does not unpad under this key
    };
    for (const char* text : garbage)
        EXPECT_EQ(EncryptionString::Decrypt(text, "qmx417", kDefaults.Salt), std::nullopt) << text;

    // Another password: the padding check fails (a 1-in-256 valid padding would still not give the text).
    const auto other = EncryptionString::Decrypt(kVectors[0].cipher, "wrong", kDefaults.Salt);
    // Compared as an optional, so both no value and some other text pass.
    EXPECT_NE(other, std::optional<std::string>("Hello, world"));
}

TEST(Utf16, CharactersOutsideTheBasicPlaneBecomeSurrogatePairs) {
    // The explicit length of 8 is needed because the bytes contain NULs. U+1F600 less 0x10000 is
    // 0xF600, which splits into D83D and DE00, stored low byte first as 3D D8 00 DE.
    EXPECT_EQ(Utf16::FromUtf8("A\xC3\xA9\xF0\x9F\x98\x80"), std::string("A\0\xE9\0\x3D\xD8\x00\xDE", 8));
    EXPECT_EQ(Utf16::ToUtf8(std::string("A\0\xE9\0\x3D\xD8\x00\xDE", 8)), "A\xC3\xA9\xF0\x9F\x98\x80");
}

TEST(Utf16, MalformedInputBecomesTheReplacementCharacter) {
    const std::string replacement = "\xEF\xBF\xBD";
    // The literal is split because a hex escape would otherwise take the b as another digit.
    EXPECT_EQ(Utf16::ToUtf8(Utf16::FromUtf8("a\xFF"
                                            "b")),
              "a" + replacement + "b");                                                // stray byte
    EXPECT_EQ(Utf16::ToUtf8(Utf16::FromUtf8("\xC0\xAF")), replacement + replacement);  // overlong "/"
    EXPECT_EQ(Utf16::ToUtf8(std::string("\x3D\xD8"
                                        "a\0",
                                        4)),
              replacement + "a");                                         // lone high surrogate
    EXPECT_EQ(Utf16::ToUtf8(std::string("a\0b", 3)), "a" + replacement);  // odd trailing byte
}

TEST(CipherSettings, TheDataFolderFileReplacesTheDefaults) {
    // Has to exist before the first Current, which looks for cipher.json in the data folder.
    tw::test::TempDataFolder folder;
    EXPECT_EQ(CipherSettings::Current().Password, "qmx417");
    EXPECT_EQ(CipherSettings::Current().Salt, kDefaults.Salt);

    {
        std::FILE* file = std::fopen((folder / "cipher.json").c_str(), "w");
        // The 26 hex digits make the 13 bytes of the salt.
        std::fputs(R"({"password":"deploy","salt":"000102030405060708090a0b0c"})", file);
        std::fclose(file);
    }
    // Picks up a file written after the earlier calls, so the defaults returned before must not
    // have been kept.
    const auto fromFile = CipherSettings::Current();
    EXPECT_EQ(fromFile.Password, "deploy");
    EXPECT_EQ(fromFile.Salt, (CipherSalt{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    CipherSettings inCode;
    inCode.Password = "set in code";
    // Settings made in code win over the file that is still there, until nullopt withdraws them.
    CipherSettings::Override(inCode);
    EXPECT_EQ(CipherSettings::Current().Password, "set in code");
    CipherSettings::Override(std::nullopt);

    {
        std::FILE* file = std::fopen((folder / "cipher.json").c_str(), "w");
        std::fputs(R"({"password":"deploy","salt":"0001"})", file);  // a salt of the wrong size
        std::fclose(file);
    }
    // The password in the file is well formed, yet it falls back too: a bad salt rejects the whole
    // file, so a password is not paired with a salt it was not meant for.
    EXPECT_EQ(CipherSettings::Current().Password, "qmx417");
    EXPECT_EQ(CipherSettings::Current().Salt, kDefaults.Salt);
}

}  // namespace
