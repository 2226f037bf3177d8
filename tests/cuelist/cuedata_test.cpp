// A cue list keeps the texts its cues view: the texts outlive whoever made
// them, copies of the list share them, and a cue copied out owns its texts.
// Under the address sanitizer a field read after its text is gone fails.
#include "cuelist/cuedata.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

using namespace tarvok;

namespace {

const std::string lineone = "Where were you last night?";
const std::string timecode = "01:00:04:12";

/// A list of one cue viewing a file's text that only the list keeps, and a
/// made timecode in its store.
qarray_t viewinglist() {
    auto file = std::make_shared<const std::string>("7\t" + lineone + "\n");
    qarray_t list;
    list.keep().hold(file);
    cuedata& q = list.emplace_back();
    q.qnum.setview(std::string_view(*file).substr(0, 1));
    q.qline1.setview(std::string_view(*file).substr(2, lineone.size()));
    list.store(q.qin, std::string(timecode));
    return list;
}

void expectcue(const cuedata& q) {
    EXPECT_EQ(q.qnum, "7");
    EXPECT_EQ(q.qline1, lineone);
    EXPECT_EQ(q.qin, timecode);
}

TEST(Cuelist, ViewedTextsLiveAsLongAsTheListOrAnyCopy) {
    std::optional<qarray_t> first = viewinglist();
    ASSERT_TRUE((*first)[0].qline1.isview());
    ASSERT_TRUE((*first)[0].qin.isview());
    qarray_t copy = *first;
    EXPECT_TRUE(copy[0].qline1.isview()) << "a copy of the list shares its texts";
    cuedata single = (*first)[0];
    EXPECT_FALSE(single.qline1.isview() || single.qin.isview()) << "a cue copied out owns its texts";
    qarray_t assigned;
    assigned = copy;
    qarray_t swapped;
    swapped.swap(assigned);
    first.reset();
    expectcue(copy[0]);
    expectcue(single);
    expectcue(swapped[0]);
    copy = qarray_t{};
    expectcue(swapped[0]);
    qarray_t moved = std::move(swapped);
    expectcue(moved[0]);
}

TEST(Cuelist, MadeTextsStayPutAsTheStoreGrows) {
    // Enough made texts to fill several store blocks, from the list and from
    // a copy that goes on adding its own.
    qarray_t list;
    for (int i = 0; i < 5000; ++i) list.store(list.emplace_back().qline1, "made text " + std::to_string(i));
    qarray_t copy = list;
    for (int i = 0; i < 5000; ++i) copy.store(copy[static_cast<size_t>(i)].qline2, "second " + std::to_string(i));
    list.clear();
    for (int i = 0; i < 5000; ++i) {
        const cuedata& q = copy[static_cast<size_t>(i)];
        ASSERT_EQ(q.qline1, "made text " + std::to_string(i));
        ASSERT_EQ(q.qline2, "second " + std::to_string(i));
    }
}

TEST(Cuelist, ACueMovedIntoAnotherListNeedsItsTextsKept) {
    qarray_t other;
    {
        qarray_t source = viewinglist();
        other.keep().merge(source.keep());
        other.push_back(std::move(source[0]));
    }
    expectcue(other[0]);
}

} // namespace
