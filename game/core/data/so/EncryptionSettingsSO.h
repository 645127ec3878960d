#pragma once
// How save files are stored: the key, whether they are enciphered, and the file extension.
// The key is a secret: nothing prints it, and errors about it give its length only.
#include "engine/core/Json.h"

#include <optional>
#include <string>

namespace Tessarin::Corvantine::Core::Data::SO {

class EncryptionSettingsSO {
public:
    // Encryption Settings
    std::string EncryptionKey;  // its UTF-8 bytes are the AES key: 16, 24 or 32 of them
    bool UseEncryption = true;
    // File Extension
    std::string FileExtension = ".json";

    // Why files cannot be enciphered with these settings (the key length), or nothing when they can
    // or encryption is off.
    std::optional<std::string> KeyProblem() const;

    // Missing members keep their defaults; a member of the wrong type is an AssetError.
    static EncryptionSettingsSO FromJson(const engine::JsonReader& r);
    // Reads the authored asset (path under the asset root, without ".json"). Unlike the generic
    // loader, a syntax error reports only its position, never the text around it (the key).
    static EncryptionSettingsSO LoadAsset(const std::string& path = "settings/EncryptionSettings");
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
