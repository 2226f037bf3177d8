// A byte sink for the writers of large files: bytes are composed in a block
// of memory and each full block goes to the stream's buffer in one piece.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string_view>

namespace tarvok {

/// A byte of the block: not a character type, so a store through it cannot
/// change the sink's own pointers, which stay in registers.
enum class octet : unsigned char {};

/// Composes bytes in a 64 KiB block and hands each full block to the
/// stream's buffer whole: a byte costs a store and a compare, a short text
/// two fixed-size moves. A block is as large as the safe write's buffer, so
/// it goes past it straight to the file. The stream fails when its buffer
/// takes less than it is given; `drain` once the last byte is in.
class blockout {
public:
    explicit blockout(std::ostream& os)
        : os_(os), block_(std::make_unique_for_overwrite<octet[]>(blocksize)), p_(block_.get()),
          end_(block_.get() + blocksize) {}
    blockout(const blockout&) = delete;
    blockout& operator=(const blockout&) = delete;

    void write8(uint8_t v) {
        if (p_ == end_) [[unlikely]]
            drain();
        *p_++ = octet{v};
    }
    void writebytes(std::string_view s) {
        if (s.size() > static_cast<size_t>(end_ - p_)) [[unlikely]] {
            drain();
            if (s.size() > blocksize) {
                put(s.data(), s.size());
                return;
            }
        }
        copy(p_, s.data(), s.size());
        p_ += s.size();
    }
    /// Bytes given so far, those in the block included.
    uint64_t written() const { return flushed_ + static_cast<uint64_t>(p_ - block_.get()); }
    /// Fails the stream: the bytes given are not what they should be.
    void fail() { os_.setstate(std::ios::failbit); }
    /// Hands the block's bytes to the stream.
    [[gnu::noinline]] void drain() {
        put(reinterpret_cast<const char*>(block_.get()), static_cast<size_t>(p_ - block_.get()));
        p_ = block_.get();
    }

private:
    static constexpr size_t blocksize = size_t{1} << 16;

    /// Up to 64 bytes (most texts in a cue list) with two fixed-size moves
    /// that may overlap, or byte by byte under four: a library call each
    /// would cost more than the copy. Longer ones with memcpy.
    static void copy(octet* to, const char* from, size_t n) {
        const auto ends = [&](auto word) {
            constexpr size_t w = sizeof word;
            std::memcpy(&word, from, w);
            std::memcpy(to, &word, w);
            std::memcpy(&word, from + n - w, w);
            std::memcpy(to + n - w, &word, w);
        };
        if (n > 64)
            std::memcpy(to, from, n);
        else if (n > 32)
            ends(std::array<char, 32>{});
        else if (n > 16)
            ends(std::array<char, 16>{});
        else if (n >= 8)
            ends(uint64_t{});
        else if (n >= 4)
            ends(uint32_t{});
        else
            for (size_t i = 0; i < n; ++i) to[i] = octet{static_cast<unsigned char>(from[i])};
    }

    void put(const char* data, size_t n) {
        flushed_ += n;
        if (n == 0) return;
        std::streambuf* buf = os_.rdbuf();
        const auto size = static_cast<std::streamsize>(n);
        if (!os_.good() || !buf || buf->sputn(data, size) != size) os_.setstate(std::ios::badbit);
    }

    std::ostream& os_;
    std::unique_ptr<octet[]> block_;
    octet* p_;
    octet* end_;
    uint64_t flushed_ = 0;
};

} // namespace tarvok
