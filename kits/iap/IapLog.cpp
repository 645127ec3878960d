/*
 * Sends requests and answers through one append path, so both kinds share the same field order and
 * file.
 */
#include "kits/iap/IapLog.h"

#include "engine/core/Application.h"
#include "kits/KitFiles.h"

namespace kits::iap {

std::filesystem::path IapLog::File() { return engine::Application::PersistentDataPath() / "kits" / "iap.log"; }

void IapLog::Request(std::string_view call, std::string_view productId, std::string_view detail) {
    Append("request", call, productId, detail);
}
void IapLog::Answer(std::string_view call, std::string_view productId, std::string_view detail) {
    Append("answer", call, productId, detail);
}

void IapLog::Append(std::string_view kind, std::string_view call, std::string_view productId, std::string_view detail) {
    // Static, so the flag keeps its value between calls and is shared by requests and answers
    // alike.
    static bool warned = false;
    AppendLine(File(), RecordLine({kind, call, productId, detail}), warned);
}

}  // namespace kits::iap
