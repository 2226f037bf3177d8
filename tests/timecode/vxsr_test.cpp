/*
 * Pins the conversions between frame counts and timecode strings for the four standards, the wrap
 * into one day, stepping and negating timecode strings, and the clamping of results beyond 32
 * bits.
 */
#include "timecode/vxsr.hpp"

#include <gtest/gtest.h>

using namespace vxsr;
using enum vxsr::tcstd;

namespace {

constexpr tcstd allstds[] = {fps25, fps30, fps24, fps30drop};

struct tccase {
    tcstd std;
    const char* tc;
    int32_t frames;
};

// Worked values: drop frame 01:00:00:00 is 108000 less two frames for each of the 54 minutes not
// divisible by ten, 107892; minutes past 59 still count, 75 times 1500 is 112500; a negative field
// subtracts, 90000 less 5 times 1500 is 82500; an 'x' between fields also separates, 90000 plus
// 3000 plus 75 plus 4 is 93079.
TEST(Timecode, Str2frmsTable) {
    const tccase cases[] = {
        {fps25, "01:00:00:00", 90000},      {fps30, "00:01:00:00", 1800},
        {fps24, "00:01:00:00", 1440},       {fps30drop, "00:01:00;02", 1800},
        {fps30drop, "01:00:00:00", 107892}, {fps30drop, "00:01:00:00", 1798},
        {fps25, "00:00:00:40", 40},         {fps25, "", 0},
        {fps25, " 01;00;00;05 ", 90005},    {fps25, "01 00 00 05", 90005},
        {fps25, "00:75:00:00", 112500},     {fps30drop, "00:10:00:00", 17982},
        {fps25, "-1:00:00:00", -90000},     {fps25, "ab:cd:ef:gh", 0},
        {fps24, "23:59:59:23", 2073599},    {fps25, "01:02x03:04", 93079},
        {fps25, "01:-5:00:00", 82500},      {fps25, "01:0\xB0:00:00", 90000},
        {fps25, "0/:00:00:10", 10},         {fps25, "01:00:0::07", 90007},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str2frms(c.tc, c.std), c.frames) << static_cast<int>(c.std) << " " << c.tc;
}

// Counts are wrapped into one day before formatting: at 25 frames a day is 2160000, so -1 and
// -2160001 both give the day's last frame, and 2250000 gives one hour.
TEST(Timecode, Frms2strTable) {
    const tccase cases[] = {
        {fps25, "00:00:00:00", 0},         {fps25, "23:59:59:24", -1},
        {fps25, "00:00:00:00", 2160000},   {fps30drop, "00:00:59:29", 1799},
        {fps30drop, "00:00:59:28", 1798},  {fps25, "00:00:01:15", 40},
        {fps25, "01:00:00:00", 2250000},   {fps30drop, "00:01:00:02", 1800},
        {fps30drop, "00:10:00:00", 17982}, {fps25, "00:00:00:00", -2160000},
        {fps25, "23:59:59:24", -2160001},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frms2str(c.frames, c.std), c.tc) << static_cast<int>(c.std) << " " << c.frames;
}

TEST(Timecode, FarBelowMinusOneDayNeverNegative) {
    // A negated timecode whose hours exceed 23 can fall below minus one day.
    EXPECT_EQ(frms2str(-2160000LL * 5 - 25, fps25), "23:59:59:00");
    for (tcstd std : allstds) EXPECT_EQ(frms2str(INT32_MIN, std).find('-'), std::string::npos);
}

TEST(Timecode, RoundTripEveryFrameOfADay) {
    for (tcstd std : allstds) {
        const int32_t day = frmsperday(std);
        for (int32_t n = 0; n < day; ++n) {
            std::string s = frms2str(n, std);
            ASSERT_EQ(s.size(), 11u);
            ASSERT_EQ(str2frms(s, std), n) << static_cast<int>(std) << " " << s;
            // Drop frame labels show frames 00 and 01 at second 00 only when the minute is
            // divisible by ten.
            if (std == fps30drop) {
                int minute = (s[3] - '0') * 10 + (s[4] - '0');
                bool second0 = s[6] == '0' && s[7] == '0';
                bool frame01 = s[9] == '0' && (s[10] == '0' || s[10] == '1');
                ASSERT_FALSE(minute % 10 != 0 && second0 && frame01) << s;
            }
        }
    }
}

TEST(Timecode, SteppingWrapsAndSkipsDroppedLabels) {
    // Stepping past 00:00:59:29 skips the two dropped labels; minute 10 and the hour drop none.
    EXPECT_EQ(inctcstr("00:00:59:29", fps30drop), "00:01:00:02");
    EXPECT_EQ(inctcstr("00:09:59:29", fps30drop), "00:10:00:00");
    EXPECT_EQ(inctcstr("00:59:59:29", fps30drop), "01:00:00:00");
    EXPECT_EQ(dectcstr("00:01:00:02", fps30drop), "00:00:59:29");
    EXPECT_EQ(dectcstr("00:00:00:00", fps25), "23:59:59:24");
    EXPECT_EQ(inctcstr("23:59:59:24", fps25), "00:00:00:00");
    EXPECT_EQ(tcstrplusa("01:00:00:00", -2 * 90000, fps25), "23:00:00:00");
    // Adding zero still wraps hours past 23 into the day.
    EXPECT_EQ(tcstrplusa("25:00:00:00", 0, fps25), "01:00:00:00");
    // Negating wraps into the day, so one second becomes one second before midnight, while zero
    // stays zero.
    EXPECT_EQ(negtcstr("00:00:01:00", fps25), "23:59:59:00");
    EXPECT_EQ(negtcstr("00:00:00:00", fps25), "00:00:00:00");
}

TEST(Timecode, Sec2frm) {
    struct {
        const char* text;
        tcstd std;
        int32_t frames;
    } cases[] = {
        {"2:10", fps25, 60},
        {"2:10", fps30, 70},
        {"10", fps25, 10},
        {"1.5:0", fps25, 37},
        {"2:10", fps30drop, 70},
        {"", fps25, 0},
        {"abc", fps25, 0},
        {"-1:5", fps25, -20},
        {"0:2.7", fps25, 2},
        {"99999999999999999999:0", fps25, INT32_MAX},
        {"-99999999999999999999", fps25, INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(sec2frm(c.text, c.std), c.frames) << c.text;
}

TEST(Timecode, I2sAndMathfps) {
    EXPECT_EQ(i2s(7), "07");
    EXPECT_EQ(i2s(12), "12");
    EXPECT_EQ(i2s(123), "123");
    // At least two digits, longer numbers left whole, and no padding after a minus sign.
    EXPECT_EQ(i2s(0), "00");
    EXPECT_EQ(i2s(99), "99");
    EXPECT_EQ(i2s(100), "100");
    EXPECT_EQ(i2s(-5), "-5");
    EXPECT_EQ(i2s(-12), "-12");
    // A timecode's fields, each as i2s writes it, the usual two digits or not.
    EXPECT_EQ(tcfields(1, 2, 3, 4), "01:02:03:04");
    EXPECT_EQ(tcfields(23, 59, 59, 29), "23:59:59:29");
    EXPECT_EQ(tcfields(100, 0, 5, 10), "100:00:05:10");
    EXPECT_EQ(tcfields(0, -1, 0, 7), "00:-1:00:07");
    EXPECT_EQ(mathfps(fps25), 25);
    EXPECT_EQ(mathfps(fps30), 30);
    EXPECT_EQ(mathfps(fps24), 24);
    EXPECT_EQ(mathfps(fps30drop), 30);
}

TEST(Timecode, StandardOfEachFrameRateEntry) {
    // The pulled-down entries count like their nominal rates; an index outside
    // the eight entries is taken as the nearest one.
    const struct {
        int32_t frmrate;
        tcstd std;
    } cases[] = {{0, fps25}, {1, fps30}, {2, fps24},     {3, fps30drop}, {4, fps25},
                 {5, fps30}, {6, fps24}, {7, fps30drop}, {-1, fps25},    {9, fps30drop}};
    // Entries 4 to 7 repeat the standards of 0 to 3; -1 and 9 fall back to the nearest entries, 0
    // and 7.
    for (const auto& c : cases) EXPECT_EQ(stdofrate(c.frmrate), c.std) << c.frmrate;
}

TEST(Timecode, Tc2frmClampsToThirtyTwoBits) {
    // Results beyond 32 bits clamp to INT32_MAX or INT32_MIN rather than wrapping.
    EXPECT_EQ(tc2frm(INT64_MAX, 0, 0, 0, fps25), INT32_MAX);
    EXPECT_EQ(tc2frm(-100000, 0, 0, 0, fps25), INT32_MIN);
}

} // namespace
