/*
 * Declares options, then matches the program's arguments against them in order. flag stores a
 * pointer that parse writes through, and value stores a callback that parse runs, so whatever they
 * refer to must live until parse is done.
 */
#include "engine/app/command_line.h"

#include <algorithm>

namespace eng {

void CommandLine::flag(std::string name, std::string help, bool* target) {
  options_.push_back({std::move(name), "", std::move(help), target, {}});
}

void CommandLine::value(std::string name, std::string argName, std::string help,
                        std::function<bool(const std::string&, std::string*)> apply) {
  options_.push_back({std::move(name), std::move(argName), std::move(help), nullptr, std::move(apply)});
}

bool CommandLine::parse(int argc, const char* const* argv, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // The whole word must match, so "--name=5" is unknown. Of two options with one name, the first
    // declared wins.
    auto it = std::find_if(options_.begin(), options_.end(), [&](const Option& o) { return "--" + o.name == arg; });
    if (it == options_.end()) {
      *error = "unknown option '" + arg + "' (see --help)";
      return false;
    }
    if (it->flagTarget) {
      *it->flagTarget = true;
      continue;
    }
    if (i + 1 >= argc) {
      *error = arg + " needs " + it->argName;
      return false;
    }
    std::string why;
    // Takes the next word whatever it looks like, even one starting with "--". Options before a
    // refused one have already taken effect.
    if (!it->apply(argv[++i], &why)) {
      *error = arg + ": " + why;
      return false;
    }
  }
  return true;
}

std::string CommandLine::help() const {
  std::string out = "Usage: " + program_ + " [options]\n" + summary_ + "\n\nOptions:\n";
  for (const Option& o : options_) {
    std::string left = "  --" + o.name + (o.argName.empty() ? "" : " " + o.argName);
    if (left.size() < 26) left.resize(26, ' ');
    else left += "  ";
    out += left + o.help + "\n";
  }
  return out;
}

}  // namespace eng
