#include "document/undo.hpp"

#include <algorithm>

namespace tarvok {

namespace {

/// A string's own storage beyond the object, when it is not held inside it.
size_t heapbytes(const std::string& s) {
    return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

/// A cue with its owned texts and the texts it views: a step that holds a
/// list the document has since replaced keeps those alive.
size_t cuebytes(const cuedata& q) {
    size_t n = sizeof(cuedata);
    for (cuetext cuedata::*field : cuetexts) n += (q.*field).heapbytes() + (q.*field).viewbytes();
    return n;
}

} // namespace

void swapcues(qarray_t& list, cuepatch& patch) {
    // The cues the new length cuts off are kept for the way back, then the
    // patched cues trade places with the list's.
    cuepatch other{list.size(), {}, list.keep()};
    list.keep().merge(patch.keep);
    for (size_t i = patch.count; i < list.size(); ++i)
        other.cues.emplace_back(i, std::move(list[i]));
    const size_t kept = std::min(patch.count, list.size());
    list.resize(patch.count);
    for (auto& [index, cue] : patch.cues) {
        if (index >= list.size()) continue;
        if (index < kept) other.cues.emplace_back(index, std::move(list[index]));
        list[index] = std::move(cue);
    }
    patch = std::move(other);
}

size_t docparts::bytes() const {
    size_t n = sizeof(docparts);
    if (list) {
        n += (list->capacity() - list->size()) * sizeof(cuedata);
        for (const cuedata& q : *list) n += cuebytes(q);
    }
    if (cues)
        for (const auto& [index, q] : cues->cues) n += sizeof(index) + cuebytes(q);
    if (raw) {
        n += raw->rawrows.bytes() + heapbytes(raw->fname);
    }
    if (tcstart) n += heapbytes(*tcstart);
    if (file) n += heapbytes(file->vxlpath) + heapbytes(file->title) + heapbytes(file->source);
    return n;
}

void undohistory::push(undostep step) {
    if (!enabled) return;
    for (const undostep& s : redo_) bytes_ -= s.bytes;
    redo_.clear();
    pushundo(std::move(step));
}

undostep undohistory::takeundo() {
    undostep s = std::move(undo_.back());
    undo_.pop_back();
    bytes_ -= s.bytes;
    return s;
}

undostep undohistory::takeredo() {
    undostep s = std::move(redo_.back());
    redo_.pop_back();
    bytes_ -= s.bytes;
    return s;
}

void undohistory::pushundo(undostep step) {
    step.bytes = step.parts.bytes();
    bytes_ += step.bytes;
    undo_.push_back(std::move(step));
    trim();
}

void undohistory::pushredo(undostep step) {
    step.bytes = step.parts.bytes();
    bytes_ += step.bytes;
    redo_.push_back(std::move(step));
}

void undohistory::clear() {
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
}

void undohistory::trim() {
    // The oldest undo steps go first; the newest change can always be undone.
    while (undo_.size() > 1 && (steps() > maxsteps || bytes_ > budget)) {
        bytes_ -= undo_.front().bytes;
        undo_.pop_front();
    }
}

} // namespace tarvok
