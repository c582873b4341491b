// Static fields that live for the whole run. Each remembers its initial value, so that starting a
// new run (every test does) puts all of them back:
//
//   static inline eng::RunStatic<std::string> levelName{"Loading"};
#pragma once

#include <type_traits>
#include <utility>

namespace eng {

class RunStaticBase {
 public:
  RunStaticBase();
  virtual ~RunStaticBase();
  RunStaticBase(const RunStaticBase&) = delete;
  RunStaticBase& operator=(const RunStaticBase&) = delete;
  virtual void reset() = 0;
};

// Puts every run static back to its initial value.
void resetRunStatics();

template <class T>
class RunStatic final : public RunStaticBase {
 public:
  explicit RunStatic(T initial = T{}) : initial_(initial), value_(std::move(initial)) {}
  void reset() override { value_ = initial_; }

  RunStatic& operator=(T v) {
    value_ = std::move(v);
    return *this;
  }
  operator const T&() const { return value_; }  // NOLINT: reads like the field it stands for
  const T& get() const { return value_; }
  T& ref() { return value_; }
  T operator->() const requires std::is_pointer_v<T> { return value_; }

 private:
  T initial_;
  T value_;
};

}  // namespace eng
