/*
 * Checks the byte-size helpers and the memory guard. sizetext writes a byte count for reading,
 * parsesize reads a typed size, and guardmemory runs a task, turning memory exhaustion into a
 * fileerror.
 */
#include "io/bytesize.hpp"
#include "io/outofmemory.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A unit is named only when the count is a whole number of it. 1536 is not a whole KiB, so it
// stays in bytes, and TiB is the largest unit, so 2^50 reads 1024 TiB.
TEST(ByteSize, TextNamesTheLargestWholeUnit) {
    const std::vector<std::pair<uint64_t, std::string>> cases = {
        {1, "1 byte"},         {1000, "1000 bytes"},     {1024, "1 KiB"},
        {1536, "1536 bytes"},  {10 << 20, "10 MiB"},     {uint64_t{1} << 30, "1 GiB"},
        {3ull << 40, "3 TiB"}, {1ull << 50, "1024 TiB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(tarvok::sizetext(bytes), text) << bytes;
}

// The suffixes k, M, G and T in either case are powers of 1024. Zero, signs, fractions, spaces, MB
// and anything past 2^64 − 1 are refused.
TEST(ByteSize, TypedSizes) {
    const std::vector<std::pair<std::string, std::optional<uint64_t>>> cases = {
        {"512", 512},
        {"10M", 10 << 20},
        {"10m", 10 << 20},
        {"1G", uint64_t{1} << 30},
        {"2k", 2048},
        {"16777215T", 16777215ull << 40},
        {"16777216T", std::nullopt}, // 2^64
        {"18446744073709551615", 18446744073709551615ull},
        {"18446744073709551616", std::nullopt},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"M", std::nullopt},
        {"1.5G", std::nullopt},
        {"-1", std::nullopt},
        {"10MB", std::nullopt},
        {" 10", std::nullopt},
    };
    for (const auto& [text, size] : cases) EXPECT_EQ(tarvok::parsesize(text), size) << text;
}

TEST(OutOfMemory, TheGuardTurnsExhaustionIntoAnError) {
    auto fails = [](auto exception) {
        return tarvok::guardmemory("in.txt", "import the file",
                                   [&]() -> std::optional<tarvok::fileerror> { throw exception; });
    };
    // bad_alloc and length_error both become outofmemory, and the message joins the path and the
    // action given.
    for (const auto& err : {fails(std::bad_alloc()), fails(std::length_error("vector"))}) {
        ASSERT_TRUE(err);
        EXPECT_EQ(err->kind, tarvok::errorkind::outofmemory);
        EXPECT_EQ(err->message(), "in.txt: not enough memory to import the file");
    }
    // Other results pass through.
    EXPECT_FALSE(tarvok::guardmemory("x", "y", [] { return std::optional<tarvok::fileerror>(); }));
    EXPECT_THROW(
        static_cast<void>(tarvok::guardmemory(
            "x", "y", []() -> std::optional<tarvok::fileerror> { throw std::runtime_error("z"); })),
        std::runtime_error);
}

} // namespace
