#include "text/rowstarts.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace tarvok;

namespace {

/// Every value and every value after another read back as a plain vector holds them.
void expectsame(const rowstarts& packed, const std::vector<uint32_t>& want) {
    ASSERT_EQ(packed.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(packed[i], want[i]) << "at " << i;
        if (i + 1 < want.size()) {
            ASSERT_EQ(packed.after(i, want[i]), want[i + 1]) << "after " << i;
        }
    }
    if (!want.empty()) {
        EXPECT_EQ(packed.back(), want.back());
    }
}

TEST(Rowstarts, ReadsBackWhatWasPutInWhateverTheSteps) {
    // Steps of 0 to 254 bytes are packed, larger and backward ones kept
    // whole, on both sides of the 16-value blocks; then values are taken
    // back and replaced.
    struct stepcase {
        const char* name;
        std::vector<uint32_t> steps; ///< added to the value before (wrapping)
    };
    const stepcase cases[] = {
        {"short rows", std::vector<uint32_t>(40, 24)},
        {"the largest packed step and the smallest whole one", {254, 255, 254, 255, 0, 0, 1}},
        {"a long row at each place of a block",
         {1, 1000, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 100000, 70000, 1, 1, 2}},
        {"backwards and to the top", {50, 0u - 20u, 0xFFFFFFFFu, 7, 3, 0xFFFFFF00u, 9, 9, 9}},
    };
    for (const stepcase& c : cases) {
        SCOPED_TRACE(c.name);
        rowstarts packed;
        std::vector<uint32_t> want;
        uint32_t v = 5;
        for (uint32_t step : c.steps) {
            v += step;
            packed.push_back(v);
            want.push_back(v);
            expectsame(packed, want);
        }
        while (!want.empty()) {
            const uint32_t other = want.back() + 300;
            packed.setback(other);
            want.back() = other;
            expectsame(packed, want);
            packed.pop_back();
            want.pop_back();
            expectsame(packed, want);
        }
    }
}

} // namespace
