// Work the frame should not wait for (procedural textures, font glyphs), run on a thread of its
// own. A browser build without threads (WebAssembly without shared memory) does it at once
// instead, and the future is ready when it comes back.
#pragma once

#include <future>
#include <type_traits>
#include <utility>

namespace eng {

template <class Job>
std::future<std::invoke_result_t<Job&>> runAside(Job job) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  std::promise<std::invoke_result_t<Job&>> done;
  done.set_value(job());
  return done.get_future();
#else
  return std::async(std::launch::async, std::move(job));
#endif
}

}  // namespace eng
