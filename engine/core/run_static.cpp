/*
 * Run statics register themselves in a list built on first use, so their construction order does
 * not matter, and resetRunStatics resets each one.
 */
#include "engine/core/run_static.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
std::vector<RunStaticBase*>& registry() {
  static std::vector<RunStaticBase*> r;
  return r;
}
}  // namespace

RunStaticBase::RunStaticBase() { registry().push_back(this); }

RunStaticBase::~RunStaticBase() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void resetRunStatics() {
  for (RunStaticBase* s : registry()) s->reset();
}

}  // namespace eng
