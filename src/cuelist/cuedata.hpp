// The cue record: one line of dialogue with its number, in and out timecodes,
// character, text lines and GPO enables.
#pragma once

#include "cuelist/cuetext.hpp"
#include "text/textkeep.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <string>
#include <vector>

namespace tarvok {

struct cuedata {
    cuetext qnum;    ///< cue number as found or typed; not necessarily numeric or unique
    cuetext qin;     ///< in timecode text
    cuetext qchar;   ///< character name
    cuetext qline1;  ///< first text line; after a Build the "|"-joined pieces
    cuetext qout;    ///< out timecode text
    cuetext rawin;   ///< in time as read from an SRT file
    cuetext rawout;  ///< out time as read from an SRT file
    cuetext qline2;  ///< second text line
    int32_t infrms = 0;  ///< frame count of qin at the time of an SRT import
    int32_t outfrms = 0; ///< frame count of qout at the time of an SRT import
    int8_t gpoenab = 0;  ///< GPO enables: bit 0 = GPO 1 ... bit 3 = GPO 4
    bool io = true;      ///< the "L" box; true at creation and never changed

    bool operator==(const cuedata&) const = default;
};

// A million cues cost 76 MB: keep the record from growing unnoticed.
static_assert(sizeof(cuedata) == 76);

/// Every text field of a cue.
inline constexpr std::array<cuetext cuedata::*, 8> cuetexts = {
    &cuedata::qnum, &cuedata::qin,    &cuedata::qchar,  &cuedata::qline1,
    &cuedata::qout, &cuedata::rawin,  &cuedata::rawout, &cuedata::qline2};

/// A copy of `q` whose views still point where q's do: for a copy of the
/// list that keeps the viewed texts.
cuedata sharedcopy(const cuedata& q);

/// The cue list, in the order shown and written. Its cues' fields may view
/// texts that the list keeps (`keep()`): the imported file, and the store of
/// texts made while reading it. A copy of the list keeps them too and keeps
/// the views; a single cue copied out of it owns its texts. A cue moved from
/// one list into another needs the other list to keep what the first does
/// (`keep().merge(...)`).
class qarray_t : public std::vector<cuedata> {
public:
    using base = std::vector<cuedata>;
    using base::base;

    qarray_t() = default;
    qarray_t(const qarray_t& o);
    qarray_t(qarray_t&&) noexcept = default;
    qarray_t& operator=(const qarray_t& o);
    qarray_t& operator=(qarray_t&&) noexcept = default;
    ~qarray_t() = default;

    textkeep& keep() noexcept { return keep_; }
    const textkeep& keep() const noexcept { return keep_; }
    /// Sets a field of one of this list's cues to a text made while reading
    /// (not found as it stands in a kept text): short ones in place, others
    /// in the list's store, viewed.
    void store(cuetext& field, std::string_view made);

    void clear() noexcept {
        base::clear();
        keep_.clear();
    }
    void swap(qarray_t& o) noexcept {
        base::swap(o);
        keep_.swap(o.keep_);
    }
    friend void swap(qarray_t& a, qarray_t& b) noexcept { a.swap(b); }

private:
    textkeep keep_;
};

/// Column codes shared by the rows, the keyboard, editing and sorting.
enum column : int32_t {
    colnum = 0,
    colin = 1,
    colout = 2,
    colio = 3,
    colgpo1 = 4,
    colgpo2 = 5,
    colgpo3 = 6,
    colgpo4 = 7,
    colchar = 8,
    coltext = 9,
};

} // namespace tarvok
