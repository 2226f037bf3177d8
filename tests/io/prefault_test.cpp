#include "io/prefault.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace tarvok;

namespace {

// Making pages present never changes what they hold: a block being written
// while its pages are made present, from a place that is not a page's start,
// holds what was written; blocks too small for a thread are left alone.
TEST(Prefault, ContentsStayWhatIsWritten) {
    struct {
        const char* name;
        size_t offset;
        size_t bytes;
    } cases[] = {
        {"large, at a page", 0, prefaultmin * 2},
        {"large, inside a page", 123, prefaultmin + 4097},
        {"under the minimum", 7, prefaultmin - 1},
        {"nothing", 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> block;
        block.reserve(c.offset + c.bytes);
        block.resize(c.offset, 0xA5);
        {
            const prefault ahead(block.data() + c.offset, c.bytes);
            for (size_t i = 0; i < c.bytes; ++i) block.push_back(static_cast<uint8_t>(i * 7));
        }
        ASSERT_EQ(block.size(), c.offset + c.bytes) << c.name;
        for (size_t i = 0; i < c.offset; ++i) ASSERT_EQ(block[i], 0xA5) << c.name << " " << i;
        for (size_t i = 0; i < c.bytes; ++i)
            ASSERT_EQ(block[c.offset + i], static_cast<uint8_t>(i * 7)) << c.name << " " << i;
    }
}

} // namespace
