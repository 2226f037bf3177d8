#include "cuelist/cuespan.hpp"

#include "timecode/vxsr.hpp"

#include <gtest/gtest.h>

using namespace tarvok;
using vxsr::tcstd;

namespace {

cuedata span(std::string in, std::string out) {
    cuedata q;
    q.qin = std::move(in);
    q.qout = std::move(out);
    return q;
}

TEST(Cuespan, DurationAtEachCountingStandard) {
    struct {
        tcstd std;
        const char* in;
        const char* out;
        const char* want;
    } cases[] = {
        {tcstd::fps25, "01:00:04:10", "01:00:06:20", "00:00:02:10"},
        // The same texts are different spans at different rates: "24" is a
        // frame at 25 and 30 fps but a whole second at 24 fps.
        {tcstd::fps25, "00:00:00:24", "00:00:01:00", "00:00:00:01"},
        {tcstd::fps30, "00:00:00:24", "00:00:01:00", "00:00:00:06"},
        {tcstd::fps24, "00:00:00:24", "00:00:01:00", "00:00:00:00"},
        {tcstd::fps30, "00:59:59:29", "01:00:00:00", "00:00:00:01"},
        // Drop-frame: the labels skipped at a minute are not frames.
        {tcstd::fps30drop, "00:00:59:29", "00:01:00:02", "00:00:00:01"},
        {tcstd::fps30drop, "00:09:59:29", "00:10:00:00", "00:00:00:01"},
        {tcstd::fps30drop, "01:00:00:00", "01:01:00:02", "00:01:00:02"},
        {tcstd::fps30, "00:00:59:29", "00:01:00:02", "00:00:00:03"},
        {tcstd::fps25, "10;00;05;12", " 10 00 06 00 ", "00:00:00:13"},
        {tcstd::fps25, "01:00:00:00", "01:00:00:00", "00:00:00:00"},
        // No duration: a time missing, or the out time before the in time.
        {tcstd::fps25, "", "01:00:00:00", ""},
        {tcstd::fps25, "01:00:00:00", "  ", ""},
        {tcstd::fps25, "01:00:06:20", "01:00:04:10", ""},
        {tcstd::fps25, "23:59:59:00", "00:00:01:00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.in) + " to " + c.out + " at standard " + std::to_string(static_cast<int>(c.std)));
        EXPECT_EQ(durationtext(span(c.in, c.out), c.std), c.want);
    }
}

TEST(Cuespan, LengthsOfADayOrMoreKeepTheirHours) {
    EXPECT_EQ(spantext(0, tcstd::fps25), "00:00:00:00");
    EXPECT_EQ(spantext(vxsr::frmsperday(tcstd::fps25) + 26, tcstd::fps25), "24:00:01:01");
    EXPECT_EQ(spantext(int64_t{107892} * 100 + 1800, tcstd::fps30drop), "100:01:00:02");
    EXPECT_EQ(spantext(vxsr::tc2frm(1, 59, 59, 29, tcstd::fps30drop), tcstd::fps30drop), "01:59:59:29");
}

} // namespace
