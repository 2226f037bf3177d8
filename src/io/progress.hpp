// Long work over a large input (a Build of a million rows) tells its caller
// how far it has got, so that a window can show it and offer to stop it.
#pragma once

#include <cstddef>
#include <functional>

namespace tarvok {

/// Told that `done` of `total` steps of a piece of work are done; false stops
/// the work, which then changes nothing. Empty: nobody is told.
using progress = std::function<bool(size_t done, size_t total)>;

/// Steps between two reports: a report costs nothing beside the work done
/// between them, and comes often enough for a bar that moves smoothly.
inline constexpr size_t progressstride = 1024;

} // namespace tarvok
