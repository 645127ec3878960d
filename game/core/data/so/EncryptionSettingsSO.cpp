/*
 * Loads the settings that govern save files and checks what can be checked early. LoadAsset turns
 * the path into a file name, reads and parses the text, and passes the document to FromJson. The
 * key is not judged while loading; KeyProblem does that on request.
 */
#include "game/core/data/so/EncryptionSettingsSO.h"

#include "engine/core/Resources.h"
#include "game/core/utilities/JsonFields.h"
#include "game/core/utilities/SaveCipher.h"

namespace Tessarin::Corvantine::Core::Data::SO {

using Utilities::JsonFields;

// With encryption off the key is not examined, so its length does not matter then.
std::optional<std::string> EncryptionSettingsSO::KeyProblem() const {
    if (!UseEncryption) return std::nullopt;
    return Utilities::SaveCipher::KeyProblem(EncryptionKey);
}

EncryptionSettingsSO EncryptionSettingsSO::FromJson(const engine::JsonReader& r) {
    // A list where the object belongs would otherwise read as the defaults.
    JsonFields::RequireObject(r);
    EncryptionSettingsSO s;
    // The current value of s serves as the fallback, so the defaults are kept in one place, the
    // class definition.
    s.EncryptionKey = JsonFields::Text(r, "EncryptionKey", s.EncryptionKey);
    s.UseEncryption = JsonFields::Bool(r, "UseEncryption", s.UseEncryption);
    s.FileExtension = JsonFields::Text(r, "FileExtension", s.FileExtension);
    // The NUL character needs its own search, because the separator literal ends at its
    // terminator.
    if (s.FileExtension.find_first_of("/\\") != std::string::npos || s.FileExtension.find('\0') != std::string::npos)
        r.Fail("FileExtension", "must not hold a path separator");
    return s;
}

EncryptionSettingsSO EncryptionSettingsSO::LoadAsset(const std::string& path) {
    const std::string file = engine::Resources::FileName(path);
    const std::string text = engine::Resources::ReadText(file);
    const engine::Json doc = engine::ParseJson(text, file);
    return FromJson(engine::JsonReader(doc, file));
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
