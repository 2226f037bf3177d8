// One way of moving a cue from the list it was read into to another list,
// chosen by TARVOK_MOVE. The cue may view texts that only the first list
// keeps, so only `take`, which brings them along, may compile: a cue moved
// without them would read freed memory once the first list is gone.
#include "cuelist/cuelist.hpp"

#include <utility>

void movecue(tarvok::cuelist& kept, tarvok::cuelist& read) {
#if TARVOK_MOVE == 0
    kept.take(read, 0);
#elif TARVOK_MOVE == 1
    kept.push_back(std::move(read[0]));
#elif TARVOK_MOVE == 2
    kept.append(std::move(read[0]));
#elif TARVOK_MOVE == 3
    kept.insert(0, std::move(read[0]));
#elif TARVOK_MOVE == 4
    tarvok::cuedata& q = read[0];
    kept.append(std::move(q));
#else
#error "TARVOK_MOVE names no way of moving a cue"
#endif
}
