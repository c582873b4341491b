// The run's switches: what the command line, a demo or a test asked of this run, and what the
// player chose that lasts until the next run. One object, put back with each new run.
#pragma once

struct RunOptions {
  // The autopilot drives every level opened: --autopilot, a demo, the scenario tests.
  bool autopilot = false;
  // The corner map shows; its button hides and shows it, and the choice lasts for the run.
  bool cornerMapShown = true;
};

// The run's options.
RunOptions& runOptions();
