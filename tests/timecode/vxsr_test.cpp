#include "timecode/vxsr.hpp"

#include <gtest/gtest.h>

using namespace vxsr;

namespace {

struct tccase {
    int std;
    const char* tc;
    int32_t frames;
};

TEST(Timecode, Str2frmsTable) {
    const tccase cases[] = {
        {0, "01:00:00:00", 90000},   {1, "00:01:00:00", 1800},
        {2, "00:01:00:00", 1440},    {3, "00:01:00;02", 1800},
        {3, "01:00:00:00", 107892},  {3, "00:01:00:00", 1798},
        {0, "00:00:00:40", 40},      {0, "", 0},
        {0, " 01;00;00;05 ", 90005}, {0, "01 00 00 05", 90005},
        {0, "00:75:00:00", 112500},  {3, "00:10:00:00", 17982},
        {0, "-1:00:00:00", -90000},  {0, "ab:cd:ef:gh", 0},
        {2, "23:59:59:23", 2073599},
    };
    for (const auto& c : cases) EXPECT_EQ(str2frms(c.tc, c.std), c.frames) << c.std << " " << c.tc;
}

TEST(Timecode, Frms2strTable) {
    const tccase cases[] = {
        {0, "00:00:00:00", 0},        {0, "23:59:59:24", -1},       {0, "00:00:00:00", 2160000},
        {3, "00:00:59:29", 1799},     {3, "00:00:59:28", 1798},     {0, "00:00:01:15", 40},
        {0, "01:00:00:00", 2250000},  {3, "00:01:00:02", 1800},     {3, "00:10:00:00", 17982},
        {0, "00:00:00:00", -2160000}, {0, "23:59:59:24", -2160001},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frms2str(c.frames, c.std), c.tc) << c.std << " " << c.frames;
}

TEST(Timecode, FarBelowMinusOneDayNeverNegative) {
    // A negated timecode whose hours exceed 23 can fall below minus one day.
    EXPECT_EQ(frms2str(-2160000LL * 5 - 25, 0), "23:59:59:00");
    for (int std = 0; std < 4; ++std)
        EXPECT_EQ(frms2str(INT32_MIN, std).find('-'), std::string::npos);
}

TEST(Timecode, RoundTripEveryFrameOfADay) {
    for (int std = 0; std < 4; ++std) {
        const int32_t day = frmsperday(std);
        for (int32_t n = 0; n < day; ++n) {
            std::string s = frms2str(n, std);
            ASSERT_EQ(s.size(), 11u);
            ASSERT_EQ(str2frms(s, std), n) << std << " " << s;
            if (std == 3) {
                int minute = (s[3] - '0') * 10 + (s[4] - '0');
                bool second0 = s[6] == '0' && s[7] == '0';
                bool frame01 = s[9] == '0' && (s[10] == '0' || s[10] == '1');
                ASSERT_FALSE(minute % 10 != 0 && second0 && frame01) << s;
            }
        }
    }
}

TEST(Timecode, SteppingWrapsAndSkipsDroppedLabels) {
    EXPECT_EQ(inctcstr("00:00:59:29", 3), "00:01:00:02");
    EXPECT_EQ(inctcstr("00:09:59:29", 3), "00:10:00:00");
    EXPECT_EQ(inctcstr("00:59:59:29", 3), "01:00:00:00");
    EXPECT_EQ(dectcstr("00:01:00:02", 3), "00:00:59:29");
    EXPECT_EQ(dectcstr("00:00:00:00", 0), "23:59:59:24");
    EXPECT_EQ(inctcstr("23:59:59:24", 0), "00:00:00:00");
    EXPECT_EQ(tcstrplusa("01:00:00:00", -2 * 90000, 0), "23:00:00:00");
    EXPECT_EQ(tcstrplusa("25:00:00:00", 0, 0), "01:00:00:00");
    EXPECT_EQ(negtcstr("00:00:01:00", 0), "23:59:59:00");
    EXPECT_EQ(negtcstr("00:00:00:00", 0), "00:00:00:00");
}

TEST(Timecode, Sec2frm) {
    struct {
        const char* text;
        int std;
        int32_t frames;
    } cases[] = {
        {"2:10", 0, 60},
        {"2:10", 1, 70},
        {"10", 0, 10},
        {"1.5:0", 0, 37},
        {"2:10", 3, 70},
        {"", 0, 0},
        {"abc", 0, 0},
        {"-1:5", 0, -20},
        {"0:2.7", 0, 2},
        {"99999999999999999999:0", 0, INT32_MAX},
        {"-99999999999999999999", 0, INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(sec2frm(c.text, c.std), c.frames) << c.text;
}

TEST(Timecode, I2sAndMathfps) {
    EXPECT_EQ(i2s(7), "07");
    EXPECT_EQ(i2s(12), "12");
    EXPECT_EQ(i2s(123), "123");
    EXPECT_EQ(mathfps(0), 25);
    EXPECT_EQ(mathfps(1), 30);
    EXPECT_EQ(mathfps(2), 24);
    EXPECT_EQ(mathfps(3), 30);
}

TEST(Timecode, DefaultStandardIsReadAtCallTime) {
    int saved = mathstd;
    mathstd = 1;
    EXPECT_EQ(str2frms("00:01:00:00"), 1800);
    mathstd = 0;
    EXPECT_EQ(str2frms("00:01:00:00"), 1500);
    mathstd = saved;
}

TEST(Timecode, Tc2frmClampsToThirtyTwoBits) {
    EXPECT_EQ(tc2frm(INT64_MAX, 0, 0, 0, 0), INT32_MAX);
    EXPECT_EQ(tc2frm(-100000, 0, 0, 0, 0), INT32_MIN);
}

} // namespace
