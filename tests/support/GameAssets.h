#pragma once
// For fixtures that read the shipped catalogue, models or materials: a clear failure naming the
// folder when the assets cannot be found, instead of a crash on a missing catalogue.
//
// Use in SetUp as `ASSERT_TRUE(testsupport::GameAssetsFound());` and return from a deriving SetUp
// when `HasFatalFailure()`; the test body is then skipped.

#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testsupport {

inline ::testing::AssertionResult GameAssetsFound() {
    const std::string& root = engine::Resources::AssetsRoot();
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(root) / "Content" / "LevelLibrary.json", ec))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "this test needs the game's assets, and " << root
           << " holds no catalogue; set SNEAKERS_ASSETS_DIR to the checkout's assets folder (ctest sets it)";
}

} // namespace testsupport
