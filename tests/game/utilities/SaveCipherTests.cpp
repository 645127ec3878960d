/*
 * Checks the encryption of save text: AES in CBC mode with padding, carried as Base64 on a single
 * line. Fixed answers produced with the OpenSSL command line pin the format, and round trips cover
 * the three key sizes. The other tests feed wrong keys, damaged data and keys of a bad length;
 * each refusal must arrive as SaveCipher::Error, with a message that helps but does not contain
 * the key. Base64 is tested separately at the end, because Decrypt depends on its strictness to
 * reject damaged text.
 */
#include "game/core/utilities/Base64.h"
#include "game/core/utilities/SaveCipher.h"

#include <gtest/gtest.h>

#include <string>

using Tessarin::Corvantine::Core::Utilities::Base64;
using Tessarin::Corvantine::Core::Utilities::SaveCipher;

namespace {

constexpr const char* Plain = R"({"DisplayName":"Ava","GameState":3})";

// Expected texts made with: printf '%s' "$Plain" | openssl enc -aes-<bits>-cbc -K <key as hex>
//   -iv 00000000000000000000000000000000 -base64 -A
struct KnownAnswer {
    // Used as raw bytes, so the length of the string selects the cipher: 16, 24 or 32 bytes for
    // AES-128, AES-192 or AES-256.
    const char* key;
    const char* plain;
    const char* base64;
};
// The 16-character text fills one block exactly, and the padding then adds a whole second one: 32
// bytes, or 44 Base64 characters. These answers fix the format of stored saves; a change that
// breaks them makes existing saves unreadable.
constexpr KnownAnswer Known[] = {
    {"CorvantineSave16", Plain, "82z23dZtp0CurBSqE9zcTkJiKhlDHpNoYps9MSTJ3bBk50hrUQ8j0/DdBdrUKQYj"},
    {"CorvantineSave16", "", "RaP4ILcKh2j2hPaboVuyJw=="},
    {"CorvantineSave16", "0123456789abcdef", "OWenU6NTpuLxXSwJyyefse7bjPqj/jtMxsmPhL4Ax+0="},
    {"CorvantineSaveKey24bytes", Plain, "J2RM4HPEHNrNtJlabyn9guHQoSp0FjskC/Yg0SjBaG2BUwz3H7jyDgMO7iVJMmo6"},
    {"CorvantineSaveKey32bytesLong!!!!", Plain, "liCu75Y8HnmCEKuw+4SYvoQPCf0MLM+c04zj3I9r75LPLnCA1h5+4kQGWiW9BqW8"},
};

TEST(SaveCipher, MatchesTheOpenSslCommandLine) {
    for (const auto& k : Known) {
        EXPECT_EQ(SaveCipher::Encrypt(k.plain, k.key), k.base64) << k.key << " / " << k.plain;
        EXPECT_EQ(SaveCipher::Decrypt(k.base64, k.key), k.plain) << k.key;
    }
}

TEST(SaveCipher, RoundTripsWithEveryKeySize) {
    std::string text = "{\"DisplayName\":\"Zo\xc3\xab\"}";  // UTF-8 passes through untouched
    // Makes the text several blocks long and its Base64 longer than the 64 characters after which
    // encoders often break the line, so the check for line breaks below has something to find.
    for (int i = 0; i < 100; ++i) text += static_cast<char>('a' + i % 26);
    for (const char* key : {"0123456789abcdef", "0123456789abcdef01234567", "0123456789abcdef0123456789abcdef"}) {
        const std::string sealed = SaveCipher::Encrypt(text, key);
        EXPECT_EQ(sealed.find('\n'), std::string::npos);
        EXPECT_EQ(SaveCipher::Decrypt(sealed, key), text) << key;
    }
}

TEST(SaveCipher, AnotherKeyFailsClearly) {
    const std::string sealed = SaveCipher::Encrypt(Plain, "CorvantineSave16");
    // A wrong key breaks the padding; the rare lucky padding would still give garbage, so the JSON
    // parser behind this catches the rest. Several keys make a false pass here vanishingly rare.
    int refused = 0;
    // All four keys have a valid length, so a refusal can only come from the decrypted data and
    // not from the check of the key.
    for (const char* key : {"CorvantineSave17", "corvantineSave16", "XXXXXXXXXXXXXXXX", "0000000000000000"}) {
        try {
            const std::string out = SaveCipher::Decrypt(sealed, key);
            EXPECT_NE(out, Plain);
        } catch (const SaveCipher::Error& e) {
            ++refused;
            EXPECT_NE(std::string(e.what()).find("another key"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find(key), std::string::npos) << "the key must not be shown";
        }
    }
    // Random bytes pass as valid padding about once in 256 times, so one of the four keys may get
    // through to the comparison above.
    EXPECT_GE(refused, 3);
    // A 24-byte key on AES-128 data refuses as well.
    EXPECT_THROW(SaveCipher::Decrypt(sealed, "CorvantineSaveKey24bytes"), SaveCipher::Error);
}

TEST(SaveCipher, RefusesDataThatIsNotCiphertext) {
    const char* key = "CorvantineSave16";
    // Each input is paired with a piece of the message it must cause, which tells text that is not
    // Base64 from Base64 of the wrong size. "QUJD" is valid but decodes to just 3 bytes.
    const struct {
        const char* text;
        const char* because;
    } cases[] = {{"{\"DisplayName\":\"Ava\"}", "not valid Base64"},
                 {"82z23dZtp0CurBSqE9zcTk", "not valid Base64"},  // cut short mid-group
                 {"82z2 3dZt\n", "16-byte"},                      // whitespace is skipped, then too short
                 {"", "16-byte"},
                 {"QUJD", "16-byte"}};
    for (const auto& c : cases) {
        try {
            SaveCipher::Decrypt(c.text, key);
            ADD_FAILURE() << c.text;
        } catch (const SaveCipher::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.because), std::string::npos) << c.text << ": " << e.what();
        }
    }
    // A truncated file that still ends on a block: the last block no longer carries the padding.
    std::string sealed = SaveCipher::Encrypt(std::string(40, 'x'), key);
    const std::string bytes = *Base64::Decode(sealed);
    EXPECT_THROW(SaveCipher::Decrypt(Base64::Encode(bytes.substr(0, 32)), key), SaveCipher::Error);
}

TEST(SaveCipher, KeyOfTheWrongLengthSaysItsLengthNeverTheKey) {
    const std::string nineteen = "SecretKeyNineteen19";
    ASSERT_EQ(nineteen.size(), 19u);
    const std::string utf8Seventeen = "Schl\xc3\xbcsselSchluessl";  // 16 characters, 17 bytes
    // The length is counted in bytes, so a letter that takes two bytes in UTF-8 counts twice. The
    // message has to quote key.size(), not the number of characters.
    for (const std::string& key : {nineteen, utf8Seventeen, std::string()}) {
        // Runs the same checks on Encrypt and then on Decrypt, since both have to refuse the key.
        for (int op = 0; op < 2; ++op) {
            try {
                if (op == 0) SaveCipher::Encrypt(Plain, key);
                else SaveCipher::Decrypt("RaP4ILcKh2j2hPaboVuyJw==", key);
                ADD_FAILURE() << "accepted a key of " << key.size() << " bytes";
            } catch (const SaveCipher::Error& e) {
                const std::string what = e.what();
                EXPECT_NE(what.find(std::to_string(key.size()) + " bytes"), std::string::npos) << what;
                // Searching for an empty string succeeds at position 0, so the check would fail
                // for the empty key although nothing was shown.
                if (!key.empty()) {
                    EXPECT_EQ(what.find(key), std::string::npos) << what;
                }
            }
        }
    }
    EXPECT_FALSE(SaveCipher::KeyProblem("0123456789abcdef").has_value());
}

TEST(Base64, EncodesAndDecodesStrictly) {
    const struct {
        const char* bytes;
        const char* text;
    } rfc[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"}};
    for (const auto& c : rfc) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), std::string(c.bytes));
    }
    // Every byte value once, the zero byte included, so neither direction may stop at a terminator
    // or trip over bytes above 127. 256 leaves a remainder of 1 when divided by 3, so the padded
    // ending is covered too.
    const std::string all = [] {
        std::string s;
        for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
        return s;
    }();
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy\n"), std::string("foobar"));
    // In order: a group that is too short, a group with a single data character, data after the
    // padding, a character outside the alphabet, padding inside a group, and a byte above 127,
    // which is negative where char is signed.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v-mFy", "Zm=v", "Zm9\x80"})
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}

}  // namespace
