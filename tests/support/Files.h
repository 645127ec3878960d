#pragma once
// Whole-file reads and writes for tests that inspect or damage saved files.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Makes every save of the player record fail the way a full or broken disk does: a folder stands
// where the save first writes its new content. Returns that folder, to take away again.
inline std::filesystem::path BlockSaves(const std::filesystem::path& dataDir) {
    const auto inTheWay = dataDir / "Saves" / "player.json.tmp";
    std::filesystem::create_directories(inTheWay / "blocker");
    return inTheWay;
}

}  // namespace testing_support
