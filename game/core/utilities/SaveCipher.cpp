/*
 * Encrypt and Decrypt mirror each other: pick the cipher by key length, check the size, set up a
 * context, run update and final, then cut the buffer to the bytes really written. The IV is not
 * stored with the data, so both sides must build the same one or the first block comes back wrong.
 * Failures leave as SaveCipher::Error, and the context is freed on those paths too.
 */
#include "game/core/utilities/SaveCipher.h"

#include "game/core/utilities/Base64.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace Tessarin::Corvantine::Core::Utilities {

namespace {
constexpr int BlockSize = 16;

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

const EVP_CIPHER* CipherFor(std::string_view key) {
    switch (key.size()) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        // KeyProblem accepts exactly the sizes handled above, so it holds a message here. A size
        // added to only one of the two would dereference an empty optional or refuse a usable key.
        default: throw SaveCipher::Error(*SaveCipher::KeyProblem(key));
    }
}

ContextPtr NewContext() {
    ContextPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw SaveCipher::Error("cannot set up the save cipher (out of memory)");
    return ctx;
}

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

// Inputs are save files of a few kilobytes; the EVP interface counts in int.
void CheckSize(size_t size) {
    // The limit of 2^30 bytes lies well below the largest int, so the casts to int and the extra
    // block added to the buffers cannot overflow.
    if (size > (1u << 30)) throw SaveCipher::Error("save data too large to encipher");
}
}  // namespace

std::optional<std::string> SaveCipher::KeyProblem(std::string_view key) {
    if (key.size() == 16 || key.size() == 24 || key.size() == 32) return std::nullopt;
    return "the encryption key is " + std::to_string(key.size()) +
           " bytes long in UTF-8; AES needs a key of 16, 24 or 32 bytes";
}

std::string SaveCipher::Encrypt(std::string_view plain, std::string_view key) {
    const EVP_CIPHER* cipher = CipherFor(key);
    CheckSize(plain.size());
    const std::array<unsigned char, BlockSize> iv{};
    auto ctx = NewContext();
    if (EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, Bytes(key), iv.data()) != 1)
        throw Error("cannot set up the save cipher");

    // Padding adds 1 to 16 bytes: 20 bytes of text become 32, and 32 become 48. One spare block
    // therefore covers every length.
    std::string out(plain.size() + BlockSize, '\0');
    int written = 0, last = 0;
    if (EVP_EncryptUpdate(ctx.get(), Bytes(out), &written, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), Bytes(out) + written, &last) != 1)
        throw Error("cannot encipher the save data");
    out.resize(static_cast<size_t>(written + last));
    return Base64::Encode(out);
}

std::string SaveCipher::Decrypt(std::string_view base64, std::string_view key) {
    const EVP_CIPHER* cipher = CipherFor(key);
    const auto data = Base64::Decode(base64);
    if (!data) throw Error("the save data is not valid Base64");
    // Even an empty text is enciphered to one full block of padding, so an empty result here
    // cannot have come from Encrypt.
    if (data->empty() || data->size() % BlockSize != 0)
        throw Error("the save data is damaged: " + std::to_string(data->size()) +
                    " bytes is not a whole number of 16-byte cipher blocks");
    CheckSize(data->size());

    const std::array<unsigned char, BlockSize> iv{};
    auto ctx = NewContext();
    if (EVP_DecryptInit_ex(ctx.get(), cipher, nullptr, Bytes(key), iv.data()) != 1)
        throw Error("cannot set up the save cipher");

    std::string out(data->size() + BlockSize, '\0');
    int written = 0, last = 0;
    if (EVP_DecryptUpdate(ctx.get(), Bytes(out), &written, Bytes(*data), static_cast<int>(data->size())) != 1)
        throw Error("cannot decipher the save data");
    // Update holds back the last block until its padding can be checked here. From 32 bytes it
    // writes 16, and this call adds the remaining 0 to 15.
    if (EVP_DecryptFinal_ex(ctx.get(), Bytes(out) + written, &last) != 1)
        throw Error("cannot decipher the save data: it was enciphered with another key or is damaged (bad padding)");
    out.resize(static_cast<size_t>(written + last));
    return out;
}

}  // namespace Tessarin::Corvantine::Core::Utilities
