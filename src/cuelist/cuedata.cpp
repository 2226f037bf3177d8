/*
 * Copies cues so that viewed texts stay shared, and decides for each text a cue array stores
 * whether the field holds it or views stashed storage.
 */
#include "cuelist/cuedata.hpp"

namespace tarvok {

cuedata sharedcopy(const cuedata& q) {
    cuedata c;
    // Views still point at the same texts after the copy; the other fields are copied plainly.
    for (cuetext cuedata::*field : cuetexts) c.*field = cuetext::sharedcopy(q.*field);
    c.infrms = q.infrms;
    c.outfrms = q.outfrms;
    c.gpoenab = q.gpoenab;
    c.io = q.io;
    return c;
}

qarray_t::qarray_t(const qarray_t& o) : base(), keep_(o.keep_) {
    reserve(o.size());
    for (const cuedata& q : o) push_back(sharedcopy(q));
}

qarray_t& qarray_t::operator=(const qarray_t& o) {
    if (this != &o) {
        qarray_t copy(o);
        swap(copy);
    }
    return *this;
}

void qarray_t::store(cuetext& field, std::string_view made) {
    // Texts up to `inlinemax`, and texts above `viewmax`, go into the field itself; only the sizes
    // in between are stashed in `keep_` and viewed.
    if (made.size() <= cuetext::inlinemax || made.size() > cuetext::viewmax)
        field.assign(made);
    else
        field.setview(keep_.stash(made));
}

} // namespace tarvok
