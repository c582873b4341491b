// Frame-stepped routines as C++20 coroutines. A behaviour starts one with startRoutine(); it runs
// at once up to its first co_await and is then resumed by the world's routine phase:
//
//   eng::Routine Loading::waitAndLoad() {
//     co_await eng::waitSeconds(2);            // scaled game time; never ends at time scale 0
//     eng::loadScene(levelName);
//   }
//
// Waits: waitSeconds (scaled), waitSecondsRealtime, nextFrame, endOfFrame, waitUntil(pred), and
// another Routine (runs nested; the outer one goes on when it has finished). A routine ends with
// its behaviour, or when the behaviour's object is deactivated.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

class Routine;

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

struct Wait {
  WaitKind kind = WaitKind::None;
  double until = 0;                // Seconds: game time; RealSeconds: unscaled time
  float seconds = 0;               // the asked length, turned into `until` on suspension
  std::function<bool()> predicate; // Until
  uint64_t frame = 0;              // the frame in which the wait began
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    std::coroutine_handle<promise_type> child;  // a nested routine being awaited
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
    template <class A>
    A&& await_transform(A&& a) { return std::forward<A>(a); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return bool(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting a routine runs it nested inside the awaiting one.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() {
      child.resume();
      return child.done();
    }
    void await_suspend(Handle outer) {
      outer.promise().child = child;
      outer.promise().wait.kind = WaitKind::Child;
    }
    void await_resume() {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{h_}; }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// The awaitable that the wait helpers below return; the scheduler reads it from the promise.
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

WaitAwaiter waitSeconds(float seconds);
WaitAwaiter waitSecondsRealtime(float seconds);
WaitAwaiter nextFrame();
WaitAwaiter endOfFrame();

// Careful with lambdas inside a co_await: GCC 12 destroys a lambda (or a braced temporary) written
// in the co_await expression twice, so one that captures by value something with a destructor
// (a shared_ptr handle, a string) frees it under the routine's feet:
//
//   co_await eng::waitUntil([mail] { return mail->done(); });   // mail freed after the wait
//
// Capture only references, `this` or plain pointers, make the predicate before the co_await, or
// wait on a handle's member with the form below.
WaitAwaiter waitUntil(std::function<bool()> predicate);

// Waits until (*object.*test)() is true: co_await eng::waitUntil(mail, &MailSend::done). The
// wait keeps its own copy of `object` (a shared_ptr handle, or a plain pointer).
template <class Object, class Test>
WaitAwaiter waitUntil(Object object, Test test) {
  return waitUntil(std::function<bool()>([object = std::move(object), test] { return ((*object).*test)(); }));
}

}  // namespace eng
