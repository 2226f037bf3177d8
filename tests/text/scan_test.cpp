// Every scanning kernel's fast path gives what its plain twin gives, on texts
// around the block sizes the fast paths work in, with the bytes each kernel
// looks for at every place. Texts are copied into blocks of exactly their
// size, so that under the address sanitizer a read past them fails.
#include "text/scan.hpp"

#include "support/scantwins.hpp"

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

/// The first kernel whose twins disagree on the text; empty when none does.
std::string disagreement(std::string_view s) {
    for (size_t from : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17}, s.size()}) {
        if (from > s.size()) continue;
        if (std::string d = testsupport::textdisagreement(s, from); !d.empty()) return d;
    }
    // Rows cut anywhere from the text.
    for (size_t a = 0; a < s.size(); a += 1 + a / 8)
        for (size_t b = a; b <= s.size(); b += 1 + (b - a) / 4)
            for (uint8_t sep : {uint8_t{':'}, uint8_t{';'}, uint8_t{' '}, uint8_t{0}})
                if (std::string d = testsupport::rowdisagreement(s, a, b, sep); !d.empty())
                    return d;
    return {};
}

/// Texts of every length up to a few blocks of 64, of the bytes the kernels
/// look for and others, from a fixed seed.
std::vector<std::string> texts() {
    const std::string alphabet =
        std::string("\n\r\t :;<{&>--0123456789dDeEpPcCfFmMx\x80\xFF\x1B") + '\0';
    std::vector<std::string> out;
    uint32_t seed = 20240611;
    const auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (size_t n = 0; n <= 200; ++n) {
        for (size_t k = 0; k < 4; ++k) {
            std::string s(n, 'a');
            // Mostly plain letters, so that each kind of byte also stands alone.
            const size_t marks = k == 0 ? 1 : n / (k + 1);
            for (size_t m = 0; m < marks && n > 0; ++m)
                s[next() % n] = alphabet[next() % alphabet.size()];
            out.push_back(std::move(s));
        }
    }
    // Timecodes, whole and broken, and arrows and letter pairs at block edges.
    for (const char* t : {"01:00:04:12", "99;59;59;29", "0a:00:00:00", "01:00:00:0/", "01:00:00:0:",
                          "1:00:00:000", "01 00 04 12", "\x80\x31:00:00:00"})
        out.push_back(t);
    for (size_t at : {13u, 14u, 15u, 16u, 17u, 30u, 62u, 63u, 64u}) {
        out.push_back(std::string(at, ' ') + "-->");
        out.push_back(std::string(at, ' ') + "d..e");
        out.push_back(std::string(at, 'x') + "\r\n" + std::string(70, 'y') + "\n");
    }
    return out;
}

TEST(Scan, FastPathsGiveWhatTheirPlainTwinsGive) {
    for (const std::string& s : texts()) {
        const exact text(s);
        EXPECT_EQ(disagreement(text.view()), "") << testing::PrintToString(s);
    }
}

// The plain twins are what the fast paths are held to: a few answers by hand.
TEST(Scan, PlainTwinsMeanWhatTheySay) {
    EXPECT_EQ(plain::linebreakat("ab\r\ncd", 0), 2u);
    EXPECT_EQ(plain::linebreakat("ab\r\ncd", 4), 6u);
    std::vector<size_t> ends;
    const textbytes seen =
        plain::eachlineend("a\nb\r\n\xE9", 0, 6, [&](size_t at) { ends.push_back(at); });
    EXPECT_EQ(ends, (std::vector<size_t>{1, 3, 4}));
    EXPECT_EQ(seen, (textbytes{true, false}));
    EXPECT_EQ(plain::eachlineend("a\x1B$B", 0, 4, [](size_t) {}), (textbytes{false, false, true}));
    EXPECT_EQ(plain::findarrow("00:01 -> x --> y"), 11u);
    EXPECT_TRUE(plain::holdsany("a &amp; b", '<', '{', '&'));
    EXPECT_EQ(plain::rowlook("101 01:00:00:00\tDate", ':'), (rowbytes{true, true, true, true}));
    EXPECT_EQ(plain::rowlook("de", ':'), (rowbytes{})) << "a pair needs its second letter in the row";
    std::array<int64_t, 4> f{};
    ASSERT_TRUE(plain::twodigitfields("01:02:03:04", f));
    EXPECT_EQ(f, (std::array<int64_t, 4>{1, 2, 3, 4}));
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
