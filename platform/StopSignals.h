// The signals that ask a program to stop (Ctrl+C, kill, a closed terminal), turned into a call
// where the program can still tidy up before it ends as the signal would have ended it.
#pragma once

#include <functional>

namespace glutwacht::platform {

// While it lives, SIGINT, SIGTERM and SIGHUP no longer end the program: each
// makes a descriptor readable instead, for the program's own loop to act on.
// The handler only writes to a pipe, as a signal handler must. A signal the
// program was started to ignore (nohup) stays ignored. Where the system has no
// such signals, nothing is caught and the descriptor is -1. One lives at a time.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Readable once a signal came; -1 where nothing is caught.
  int descriptor() const;
  // The signal that came, or 0 when none is waiting.
  int takeSignal();

  // Ends the program as the signal's own action would, for whoever started it.
  [[noreturn]] static void endBy(int signal);
};

// For a program without a loop of its own: runs `work` and returns its status;
// a signal to stop that `caught` took before or that comes meanwhile ends the
// work at once, then runs `tidyUp` and ends the program by that signal. Where
// a second process can be made, the work runs in it, so that nothing of the
// work goes on while `tidyUp` runs; elsewhere nothing is caught and `work`
// runs here. (Not named `signals`: Qt takes that word for itself.)
int runStoppable(StopSignals& caught, const std::function<int()>& work,
                 const std::function<void()>& tidyUp);

}  // namespace glutwacht::platform
