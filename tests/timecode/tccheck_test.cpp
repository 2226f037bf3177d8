/*
 * timecodeerror returns nothing for a valid timecode and otherwise a message that quotes the
 * timecode and gives the reason, checked for each of the four standards.
 */
#include "timecode/tccheck.hpp"

#include <gtest/gtest.h>

using namespace vxsr;
using enum vxsr::tcstd;

namespace {

TEST(TimecodeCheck, TakesEveryTimecodeOfADay) {
    for (tcstd std : {fps25, fps30, fps24, fps30drop}) {
        const int32_t day = frmsperday(std);
        // Steps of 997 frames sample the whole day; the day's last frame is checked on its own,
        // since the steps need not land on it.
        for (int32_t n = 0; n < day; n += 997)
            ASSERT_EQ(timecodeerror(frms2str(n, std), std), std::nullopt) << frms2str(n, std);
        EXPECT_EQ(timecodeerror(frms2str(day - 1, std), std), std::nullopt);
    }
}

TEST(TimecodeCheck, RefusesWithTheReason) {
    struct badcase {
        tcstd std;
        const char* tc;
        const char* reason; // a part of the message
    };
    // Each reason is only a part of the message, matched with find, so the wording around it may
    // change.
    const badcase cases[] = {
        {fps25, "abc", "is not a timecode HH:MM:SS:FF"},
        {fps25, "", "is not a timecode"},
        {fps25, "1:00:00:00", "is not a timecode"},
        {fps25, "01:00:00:0x", "is not a timecode"},
        {fps25, "01-00-00-00", "is not a timecode"},
        {fps25, "-1:00:00:00", "is not a timecode"},
        {fps25, "25:99:00:00", "hours go from 00 to 23"},
        {fps25, "24:00:00:00", "hours go from 00 to 23"},
        {fps25, "01:60:00:00", "minutes go from 00 to 59"},
        {fps25, "01:00:60:00", "seconds go from 00 to 59"},
        {fps25, "01:00:00:25", "frames go from 00 to 24 at 25 frames per second"},
        {fps25, "01:00:00:30", "frames go from 00 to 24"},
        {fps24, "01:00:00:24", "frames go from 00 to 23 at 24"},
        {fps30, "01:00:00:30", "frames go from 00 to 29 at 30"},
        {fps30drop, "01:01:00;00", "skips frames 00 and 01"},
        {fps30drop, "01:01:00;01", "skips frames 00 and 01"},
    };
    for (const badcase& c : cases) {
        const auto reason = timecodeerror(c.tc, c.std);
        ASSERT_TRUE(reason) << c.tc;
        EXPECT_NE(reason->find(c.reason), std::string::npos) << *reason;
        // The message also holds the timecode in single quotes, the empty one as two quotes side
        // by side.
        EXPECT_NE(reason->find(std::string("'") + c.tc + "'"), std::string::npos) << *reason;
    }
}

TEST(TimecodeCheck, SeparatorsAndDropFrameEdges) {
    // Semicolons and dots pass as separators in non-drop standards too.
    EXPECT_EQ(timecodeerror("01;00;00;29", fps30), std::nullopt);
    EXPECT_EQ(timecodeerror("01.00.00.24", fps25), std::nullopt);
    // In drop frame only minutes not divisible by ten skip frames 00 and 01 at second 00, so
    // minute 10 keeps frame 00.
    EXPECT_EQ(timecodeerror("01:10:00;00", fps30drop), std::nullopt); // a tenth minute
    EXPECT_EQ(timecodeerror("01:01:00;02", fps30drop), std::nullopt);
    EXPECT_EQ(timecodeerror("01:01:00:00", fps30), std::nullopt); // non-drop has it
}

} // namespace
