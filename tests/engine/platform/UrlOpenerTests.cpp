/*
 * Checks which addresses may be opened and that refused ones never get as far as the backend. Each
 * test installs a recording backend that collects the opened addresses instead of handing them to
 * the system, then compares its list with the expected outcome.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

namespace {

// An address and whether both IsAllowed and Open should accept it.
struct UrlCase {
    const char* url;
    bool allowed;
};

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override { recorder = &engine::UrlOpener::InstallRecorder(); }
    // The recorder is installed globally, so it is taken out again after each test.
    void TearDown() override { engine::UrlOpener::SetBackend(nullptr); }
    engine::RecordingUrlOpener* recorder = nullptr;
};

TEST_F(UrlOpenerTest, OnlyWellFormedWebLinksReachTheBackend) {
    const UrlCase cases[] = {
        {"http://example.org", true},
        {"https://example.org/a?b=c&d=e", true},
        {"HTTPS://example.org", true},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.org", false},
        {"javascript://alert(1)", false},
        {"http://", false},
        {"://example.org", false},
        {"example.org", false},
        {"http://exa mple.org", false},
        {"http://example.org\n--help", false},
        {"", false},
    };
    // Counts accepted addresses so far. Comparing it with the recorder after each case shows that
    // a refused address added nothing and an accepted one was added exactly once.
    std::size_t expectedOpened = 0;
    for (const UrlCase& c : cases) {
        EXPECT_EQ(engine::UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
        EXPECT_EQ(engine::UrlOpener::Open(c.url), c.allowed) << c.url;
        if (c.allowed) ++expectedOpened;
        ASSERT_EQ(recorder->opened.size(), expectedOpened) << c.url;
        if (c.allowed) {
            EXPECT_EQ(recorder->opened.back(), c.url);
        }
    }
}

TEST_F(UrlOpenerTest, AnAllowedMailSchemeOpensMailLinksOnly) {
    // The mixed case is deliberate input: links written with a lower-case scheme must match it.
    engine::UrlOpener::AllowScheme("MailTo");
    const UrlCase cases[] = {
        {"mailto:someone@example.org?subject=Hi%20there", true},
        {"mailto:", false},
        {"mailto:a b@example.org", false},
        {"file:///etc/passwd", false},
        {"https://example.org", true},
        {"ma(lto:someone@example.org", false},
    };
    for (const UrlCase& c : cases) EXPECT_EQ(engine::UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
    EXPECT_TRUE(engine::UrlOpener::Open("mailto:someone@example.org"));
    ASSERT_EQ(recorder->opened.size(), 1u);
    EXPECT_EQ(recorder->opened.back(), "mailto:someone@example.org");
}

TEST_F(UrlOpenerTest, OverlongAddressIsRefused) {
    // The prefix alone is 20 characters, so the whole address is 20 over the limit.
    const std::string longUrl = "https://example.org/" + std::string(engine::UrlOpener::MaxUrlLength, 'a');
    EXPECT_FALSE(engine::UrlOpener::Open(longUrl));
    EXPECT_TRUE(recorder->opened.empty());
}

} // namespace
