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

void swapcues(cuelist& list, cuepatch& patch) {
    // The cues the new length cuts off are kept for the way back; a list
    // that grows gets empty cues for the patch to fill.
    const size_t kept = std::min(patch.count, list.size());
    cuepatch other{list.size(), {}, {}};
    for (size_t i = kept; i < list.size(); ++i) other.at.push_back(i);
    other.cues.take(list, kept, list.size());
    while (list.size() < patch.count) list.append();
    // Then the patched cues trade places with the list's; those the list
    // had before go to the way back.
    for (size_t k = 0; k < patch.at.size(); ++k) {
        const size_t index = patch.at[k];
        if (index >= list.size()) continue;
        list.exchange(index, patch.cues, k);
        if (index >= kept) continue;
        other.at.push_back(index);
        other.cues.append();
        other.cues.exchange(other.cues.size() - 1, patch.cues, k);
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
        for (const cuedata& q : cues->cues) n += sizeof(size_t) + cuebytes(q);
    if (raw) {
        n += raw->rawrows.bytes() + heapbytes(raw->fname);
    }
    if (sel) n += sel->cuesel.runs().capacity() * sizeof(cueselection::run);
    if (read)
        n += sizeof(readpart) + heapbytes(read->notes.encoding) + read->notes.untimed.capacity() * sizeof(size_t) +
             heapbytes(read->source.path);
    if (tcstart) n += heapbytes(*tcstart);
    if (file)
        n += heapbytes(file->vxlpath) + heapbytes(file->title) + heapbytes(file->source) +
             heapbytes(file->sourcepath);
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
