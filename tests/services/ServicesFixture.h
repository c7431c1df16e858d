/*
 * Isolation hangs on the order of SetUp and TearDown: the base scene comes up first, the data path
 * is then swapped for an empty temporary folder, and TearDown puts the saved path back. A derived
 * fixture that overrides either method must call this one, or changed process-wide values stay
 * behind for the next test.
 */
#pragma once
// A fresh engine with its own data folder, and the publisher's process-wide state reset around each
// test (remote values, settings overrides, consent flags).

#include "engine/core/Application.h"
#include "services/publisher/PLAPIHelpers.h"
#include "services/publisher/PLCorvaneRC.h"
#include "services/publisher/PLMediationProvider.h"
#include "services/publisher/PLRemoteConfig.h"
#include "tests/support/SceneFixture.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace servicestest {

class ServicesFixture : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        previousData = engine::Application::persistentDataPath();
        // The process id separates test processes running side by side and the counter separates
        // tests within one process: process 70 gets names ending in 70-0, then 70-1.
        folder = std::filesystem::temp_directory_path() /
                 ("sneakers-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        Pellora::PLCorvaneRC::ResetForTests();
        Pellora::PLAPIHelpers::OverrideSettings(std::string(), std::string());
        Pellora::PLMediationProvider::_timeSinceLastAd = -1.0f;
    }
    void TearDown() override {
        SceneFixture::TearDown();
        Pellora::PLCorvaneRC::ResetForTests();
        Pellora::PLAPIHelpers::OverrideSettings(std::nullopt, std::nullopt);
        engine::Application::SetPersistentDataPath(previousData);
        std::error_code error;
        // The error_code overload does not throw on a file system error, so a folder that cannot
        // be removed does not fail the test.
        std::filesystem::remove_all(folder, error);
    }
    std::string DataFile(const std::string& name) const { return (folder / name).string(); }

    std::filesystem::path folder;

private:
    std::string previousData;
    static inline int counter = 0;
};

} // namespace servicestest
