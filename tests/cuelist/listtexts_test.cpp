// A cue list keeps the texts its cues view: the texts outlive whoever made
// them, copies of the list share them, a cue copied out owns its texts, and
// a cue that another list takes brings them along. Under the address
// sanitizer a field read after its text is gone fails.
#include "cuelist/cuelist.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

using namespace tarvok;

namespace {

const std::string lineone = "Where were you last night?";
const std::string timecode = "01:00:04:12";

/// A list of one cue viewing a file's text that only the list keeps, and a
/// made timecode among its kept copies.
cuelist viewinglist() {
    auto file = std::make_shared<const std::string>("7\t" + lineone + "\n");
    cuelist list;
    list.keep(file);
    list.append(cuedata{});
    list.setview(0, &cuedata::qnum, std::string_view(*file).substr(0, 1));
    list.setview(0, &cuedata::qline1, std::string_view(*file).substr(2, lineone.size()));
    list.setkept(0, &cuedata::qin, std::string(timecode));
    return list;
}

void expectcue(const cuedata& q) {
    EXPECT_EQ(q.qnum, "7");
    EXPECT_EQ(q.qline1, lineone);
    EXPECT_EQ(q.qin, timecode);
}

TEST(Cuelist, ViewedTextsLiveAsLongAsTheListOrAnyCopy) {
    std::optional<cuelist> first = viewinglist();
    ASSERT_TRUE((*first)[0].qline1.isview());
    ASSERT_TRUE((*first)[0].qin.isview());
    cuelist copy = *first;
    EXPECT_TRUE(copy[0].qline1.isview()) << "a copy of the list shares its texts";
    cuedata single = (*first)[0];
    EXPECT_FALSE(single.qline1.isview() || single.qin.isview())
        << "a cue copied out owns its texts";
    cuelist assigned;
    assigned = copy;
    cuelist swapped;
    swapped.swap(assigned);
    first.reset();
    expectcue(copy[0]);
    expectcue(single);
    expectcue(swapped[0]);
    copy = cuelist{};
    expectcue(swapped[0]);
    cuelist moved = std::move(swapped);
    expectcue(moved[0]);
}

TEST(Cuelist, MadeTextsStayPutAsTheKeptCopiesGrow) {
    // Enough made texts to fill several blocks of copies, from the list and
    // from a copy that goes on adding its own.
    cuelist list;
    for (size_t i = 0; i < 5000; ++i) {
        list.append(cuedata{});
        list.setkept(i, &cuedata::qline1, "made text " + std::to_string(i));
    }
    cuelist copy = list;
    for (size_t i = 0; i < 5000; ++i)
        copy.setkept(i, &cuedata::qline2, "second " + std::to_string(i));
    list.clear();
    for (size_t i = 0; i < 5000; ++i) {
        const cuedata& q = copy[i];
        ASSERT_EQ(q.qline1, "made text " + std::to_string(i));
        ASSERT_EQ(q.qline2, "second " + std::to_string(i));
    }
}

// Every way a cue goes from one list into another brings the texts it views:
// the cue is read after the list it came from is gone, and its views are
// still views, not copies.
TEST(Cuelist, ACueThatMovesToAnotherListBringsItsTexts) {
    const struct {
        const char* how;
        std::function<void(cuelist& to, cuelist& from)> move;
        size_t left; ///< cues the sender keeps
    } ways[] = {
        {"take", [](cuelist& to, cuelist& from) { to.take(from, 0); }, 0},
        {"take a range", [](cuelist& to, cuelist& from) { to.take(from, 0, 1); }, 0},
        {"insert a list", [](cuelist& to, cuelist& from) { to.insert(0, from); }, 1},
        {"exchange",
         [](cuelist& to, cuelist& from) {
             to.append(cuedata{});
             to.exchange(to.size() - 1, from, 0);
         },
         1},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        cuelist kept;
        {
            cuelist read = viewinglist();
            w.move(kept, read);
            EXPECT_EQ(read.size(), w.left);
        }
        ASSERT_EQ(kept.size(), 1u);
        expectcue(kept[0]);
        EXPECT_TRUE(kept[0].qline1.isview());
    }
}

TEST(Cuelist, AnExchangedCueLivesWithEitherListGone) {
    cuelist other = {cuedata{}};
    {
        cuelist read = viewinglist();
        other.exchange(0, read, 0);
        expectcue(other[0]);
        EXPECT_EQ(read[0], cuedata{});
        read.exchange(0, other, 0);
        other = cuelist{};
        expectcue(read[0]);
        other.append(cuedata{});
        other.exchange(0, read, 0);
    }
    expectcue(other[0]);
}

} // namespace
