#pragma once
// Runs a test under a fixed system time zone (POSIX rule strings need no zone database) and puts the
// original TZ back afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace engine::test {

class ZoneFixture : public ::testing::Test {
protected:
    /// Central Europe: +01:00, +02:00 from the last Sunday of March to the last Sunday of October.
    static constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
    /// US east coast: -05:00, -04:00 in summer.
    static constexpr const char* kUsEast = "EST5EDT,M3.2.0,M11.1.0";
    static constexpr const char* kUtc = "UTC0";

    void SetUp() override {
        if (const char* old = std::getenv("TZ")) saved = old;
        UseZone(kCentralEurope);
    }
    void TearDown() override {
        if (saved) {
            setenv("TZ", saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> saved;
};

} // namespace engine::test
