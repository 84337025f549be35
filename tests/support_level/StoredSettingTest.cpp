// Stored whole-number settings: what each kind of stored value gives, and the one log line for a
// value that is not what the setting means.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "support/MemoryPreferencesStore.h"
#include "support/StoredSetting.h"
#include "support/MemoryLog.h"
#include "platform/Log.h"

namespace crayvelle::test {
namespace {

// Each case stores at most one value under "S", reads it back as a whole number and compares both
// the result and the log. Clamp takes the nearer bound, so 5 gives 2 and -1 gives 0, while
// UseFallback turns 99 into 1. A value of another type gives the fallback under either rule, and
// the text "1" is not parsed into a number.
TEST(StoredSetting, EachStoredValueGivesItsNumberOrOneLogLine) {
    struct Case {
        const char* name;
        std::function<void(PreferencesStore&)> store;
        OutOfRange rule;
        int expected;
        std::string logLine;  // empty: none
    };
    // Setting "S": fallback 1, range 0 to 2.
    const Case cases[] = {
        {"nothing stored", [](PreferencesStore&) {}, OutOfRange::Clamp, 1, ""},
        {"in range", [](PreferencesStore& p) { p.SetInt("S", 2); }, OutOfRange::Clamp, 2, ""},
        {"in range, the fallback's value", [](PreferencesStore& p) { p.SetInt("S", 1); }, OutOfRange::UseFallback, 1, ""},
        {"above, clamped", [](PreferencesStore& p) { p.SetInt("S", 5); }, OutOfRange::Clamp, 2,
         R"(Setting "S" is 5, outside 0 to 2; using 2)"},
        {"below, clamped", [](PreferencesStore& p) { p.SetInt("S", -1); }, OutOfRange::Clamp, 0,
         R"(Setting "S" is -1, outside 0 to 2; using 0)"},
        {"above, fallback", [](PreferencesStore& p) { p.SetInt("S", 99); }, OutOfRange::UseFallback, 1,
         R"(Setting "S" is 99, outside 0 to 2; using 1)"},
        {"largest number", [](PreferencesStore& p) { p.SetInt("S", std::numeric_limits<int>::max()); },
         OutOfRange::Clamp, 2, R"(Setting "S" is 2147483647, outside 0 to 2; using 2)"},
        {"text", [](PreferencesStore& p) { p.SetString("S", "blue"); }, OutOfRange::Clamp, 1,
         R"(Setting "S" holds "blue", not a whole number; using 1)"},
        {"text of a number", [](PreferencesStore& p) { p.SetString("S", "1"); }, OutOfRange::Clamp, 1,
         R"(Setting "S" holds "1", not a whole number; using 1)"},
        {"decimal", [](PreferencesStore& p) { p.SetFloat("S", 1.5f); }, OutOfRange::UseFallback, 1,
         R"(Setting "S" holds 1.5, not a whole number; using 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store and log for each case keep an earlier value or line from counting towards
        // this one.
        MemoryPreferencesStore preferences;
        MemoryLog log;
        c.store(preferences);
        // The fallback 1 differs from both bounds, so a clamped result cannot be mistaken for the
        // fallback.
        EXPECT_EQ(ReadIntSetting(preferences, &log, "S", 1, 0, 2, c.rule), c.expected);
        // Comparing the whole list also catches a second line. A stored 1 must stay silent
        // although it equals the fallback, because it is a valid value.
        if (c.logLine.empty())
            EXPECT_TRUE(log.Lines().empty());
        else
            EXPECT_EQ(log.Lines(), std::vector<std::string>{c.logLine});
    }
}

}  // namespace
}  // namespace crayvelle::test
