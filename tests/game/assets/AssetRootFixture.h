#pragma once
// A private copy of the authored assets in a fresh temp folder, made the asset root for one test
// and put back afterwards; tests break one file of the copy and expect the loader to say where.
#include "engine/core/Json.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace corvantine_test {

class AssetRootFixture : public ::testing::Test {
protected:
    void SetUp() override {
        original = engine::Resources::Root();
        const char* base = std::getenv("CORVANTINE_TEST_TMP");
        static std::atomic<int> counter{0};
        root = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
               ("assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override {
        engine::Resources::SetRoot(original);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // The whole authored asset tree, copied and made the root.
    void UseCopyOfAuthoredAssets() {
        std::filesystem::copy(original, root, std::filesystem::copy_options::recursive);
        engine::Resources::SetRoot(root);
    }
    // An empty root holding only what the test writes.
    void UseEmptyRoot() { engine::Resources::SetRoot(root); }

    void Write(const std::string& path, const std::string& text) {
        const auto file = root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        engine::Resources::ClearCache();
    }
    void Edit(const std::string& path, const std::function<void(engine::Json&)>& change) {
        engine::Json doc = engine::ParseJson(engine::Resources::ReadText(path + ".json"), path + ".json");
        change(doc);
        Write(path, doc.dump(2));
    }
    void Remove(const std::string& path) {
        std::filesystem::remove(root / (path + ".json"));
        engine::Resources::ClearCache();
    }

    std::filesystem::path original;
    std::filesystem::path root;
};

}  // namespace corvantine_test
