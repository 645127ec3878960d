#pragma once
// The stand-in's record of what the game asked the store and what it answered: one line per
// entry, appended to <data>/kits/iap.log as tab-separated fields:
//   <local time> <tab> request|answer <tab> init|fetch|purchase <tab> <product id or -> <tab> <detail>
// Receipts are never written.
#include <filesystem>
#include <string_view>

namespace kits::iap {

class IapLog {
public:
    static std::filesystem::path File();
    static void Request(std::string_view call, std::string_view productId, std::string_view detail);
    static void Answer(std::string_view call, std::string_view productId, std::string_view detail);

private:
    static void Append(std::string_view kind, std::string_view call, std::string_view productId,
                       std::string_view detail);
};

}  // namespace kits::iap
