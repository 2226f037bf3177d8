// Operations on the whole cue list that do not edit a single cue.
#pragma once

#include "cuelist/cuedata.hpp"

#include <string_view>

namespace tarvok {

/// Appends a new cue numbered one more than the number of cues before it.
void Addempty(qarray_t& qarray);

/// Numbers the cues 1, 2, 3 ... in list order.
void renumber(qarray_t& qarray);

/// Whether a column code is a sort key: 0 cue number, 1 in, 2 out, 8 character.
bool issortcolumn(int32_t col);

/// The question asked before sorting on a column ("Sort on Cue Number?" ...);
/// empty for a column that is not a sort key.
std::string_view sortquestion(int32_t col);

/// Sorts the list in place on a column's key texts: stable, bytewise after
/// folding ASCII capitals to lower case. Returns false for a column that is
/// not a sort key (the list is unchanged).
[[nodiscard]] bool sortcues(qarray_t& qarray, int32_t col);

} // namespace tarvok
