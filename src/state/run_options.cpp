/*
 * Keeps the run's switches in a RunStatic, handed out by reference.
 */
#include "src/state/run_options.h"

#include "engine/core/run_static.h"

namespace {
eng::RunStatic<RunOptions> g_options{};
}  // namespace

RunOptions& runOptions() { return g_options.ref(); }
