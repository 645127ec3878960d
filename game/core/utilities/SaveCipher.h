#pragma once
// The cipher of save files: AES-CBC with PKCS#7 padding and a zero IV, the key the UTF-8 bytes of
// the key text (16, 24 or 32 bytes: AES-128, -192 or -256), the ciphertext in Base64.
// Error messages never contain the key.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Tessarin::Corvantine::Core::Utilities {

class SaveCipher {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Base64 of the ciphertext of `plain`. Throws Error for a key of the wrong length.
    static std::string Encrypt(std::string_view plain, std::string_view key);
    // The plain text back. Throws Error on text that is not Base64, a key of the wrong length,
    // and on data that another key enciphered or that was damaged (bad padding).
    static std::string Decrypt(std::string_view base64, std::string_view key);

    // Why `key` is no AES key (it says the length, never the key), or nothing when it is one.
    static std::optional<std::string> KeyProblem(std::string_view key);
};

}  // namespace Tessarin::Corvantine::Core::Utilities
