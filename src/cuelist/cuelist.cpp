#include "cuelist/cuelist.hpp"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace tarvok {

void Addempty(qarray_t& qarray) {
    cuedata q;
    q.qnum = std::to_string(qarray.size() + 1);
    qarray.push_back(std::move(q));
}

void renumber(qarray_t& qarray) {
    for (size_t i = 0; i < qarray.size(); ++i) qarray[i].qnum = std::to_string(i + 1);
}

bool issortcolumn(int32_t col) {
    return col == colnum || col == colin || col == colout || col == colchar;
}

std::string_view sortquestion(int32_t col) {
    switch (col) {
    case colnum:
        return "Sort on Cue Number?";
    case colin:
        return "Sort on In Point?";
    case colout:
        return "Sort on Outpoint?";
    case colchar:
        return "Sort on Character?";
    default:
        return {};
    }
}

namespace {

std::string_view sortkey(const cuedata& q, int32_t col) {
    switch (col) {
    case colin:
        return q.qin;
    case colout:
        return q.qout;
    case colchar:
        return q.qchar;
    default:
        return q.qnum;
    }
}

bool lessnocase(std::string_view a, std::string_view b) {
    auto fold = [](char c) {
        auto u = static_cast<unsigned char>(c);
        return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + 32) : u;
    };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return fold(x) < fold(y); });
}

} // namespace

bool sortcues(qarray_t& qarray, int32_t col) {
    if (!issortcolumn(col)) return false;
    // The positions are sorted, not the cues: a merge moves each element
    // about log2(n) times, and a cue is many times the size of a position.
    std::vector<size_t> order(qarray.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return lessnocase(sortkey(qarray[a], col), sortkey(qarray[b], col));
    });
    // Then each cue goes to its place once, cycle by cycle: `order[i]` is
    // where the cue for place i stands.
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start) continue;
        size_t at = start;
        while (order[at] != start) {
            std::swap(qarray[at], qarray[order[at]]);
            at = std::exchange(order[at], at);
        }
        order[at] = at;
    }
    return true;
}

} // namespace tarvok
