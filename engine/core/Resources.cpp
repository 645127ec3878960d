/*
 * Finds asset files under one root folder and reads them as text or JSON. Load in the header adds
 * the cache, which belongs to the current root.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::filesystem::path& RootPath() {
    // Runs once, at first use, so changing the environment variable afterwards has no effect;
    // SetRoot does.
    static std::filesystem::path root = [] {
        if (const char* env = std::getenv("CORVANTINE_ASSETS")) return std::filesystem::path(env);
        return std::filesystem::path(CORVANTINE_SOURCE_ASSETS);
    }();
    return root;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
    // Cache keys are paths relative to the root, so records of the old root would otherwise answer
    // for the new one.
    ClearCache();
}

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::map<std::string, std::shared_ptr<const void>>& Resources::Cache() {
    static std::map<std::string, std::shared_ptr<const void>> cache;
    return cache;
}

std::string Resources::ReadText(const std::string& relativeFile) {
    const auto full = Root() / relativeFile;
    std::ifstream in(full, std::ios::binary);
    if (!in) throw AssetError(relativeFile, "", "cannot open " + full.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json Resources::ReadJson(const std::string& path) {
    const std::string file = FileName(path);
    return ParseJson(ReadText(file), file);
}

bool Resources::Exists(const std::string& path) { return std::filesystem::exists(Root() / FileName(path)); }

}  // namespace engine
