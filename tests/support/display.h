// A display for tests that open a real window: the one the environment has, or a private Xvfb
// started for the test (and stopped with it).
#pragma once

#include <sys/types.h>

namespace test {

class Display {
 public:
  // `screen` is Xvfb's screen geometry, e.g. "1280x720x24".
  explicit Display(const char* screen = "1280x720x24");
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;
  bool available() const;

 private:
  void stop();
  pid_t pid_ = -1;
  bool started_ = false;
};

}  // namespace test
