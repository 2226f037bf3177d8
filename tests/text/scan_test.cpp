// The scanning kernels' plain twins, and the program's choice of kernel.
#include "text/scan.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace tarvok;

namespace {

/// A text in a heap block of exactly its size.
class exact {
public:
    explicit exact(std::string_view s) : bytes_(new char[s.size()]), size_(s.size()) {
        std::copy(s.begin(), s.end(), bytes_.get());
    }
    std::string_view view() const { return {bytes_.get(), size_}; }

private:
    std::unique_ptr<char[]> bytes_;
    size_t size_;
};

// The plain twins are what the fast paths are held to: a few answers by hand.
TEST(Scan, PlainTwinsMeanWhatTheySay) {
    EXPECT_EQ(plain::linebreakat("ab\r\ncd", 0), 2u);
    EXPECT_EQ(plain::linebreakat("ab\r\ncd", 4), 6u);
    std::vector<size_t> ends;
    const textbytes seen =
        plain::eachlineend("a\nb\r\n\xE9", 0, 6, [&](size_t at) { ends.push_back(at); });
    EXPECT_EQ(ends, (std::vector<size_t>{1, 3, 4}));
    EXPECT_EQ(seen, (textbytes{true, false}));
    EXPECT_EQ(plain::findarrow("00:01 -> x --> y"), 11u);
    EXPECT_TRUE(plain::holdsany("a &amp; b", '<', '{', '&'));
    EXPECT_EQ(plain::rowlook("101 01:00:00:00\tDate", ':'), (rowbytes{true, true, true, true}));
    EXPECT_EQ(plain::rowlook("de", ':'), (rowbytes{})) << "a pair needs its second letter in the row";
    std::array<int64_t, 4> f{};
    ASSERT_TRUE(plain::twodigitfields("01:02:03:04", f));
    EXPECT_EQ(f, (std::array<int64_t, 4>{1, 2, 3, 4}));
    const uint8_t block[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 255};
    EXPECT_EQ(plain::stepsum(block, 3), 6u);
    EXPECT_EQ(plain::stepsum(block, 15), 105u + 255u);
}

// A byte of 0x80 or more is found wherever it stands: in the blocks read
// together, in the words after them, in the bytes at the end.
TEST(Scan, HighByteAnywhere) {
    for (size_t size : {0u, 7u, 8u, 63u, 64u, 65u, 200u}) {
        const std::string ascii(size, 'a');
        EXPECT_FALSE(hashighbyte(ascii)) << size;
        for (size_t at : {size_t{0}, size / 2, size - 1}) {
            if (size == 0) continue;
            for (char high : {'\x80', '\xFF'}) {
                std::string text = ascii;
                text[at] = high;
                EXPECT_TRUE(hashighbyte(exact(text).view())) << size << " at " << at;
            }
        }
    }
}

} // namespace
