// A small command-line parser: options are declared with a help line and bound to variables.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class CommandLine {
 public:
  explicit CommandLine(std::string program, std::string summary)
      : program_(std::move(program)), summary_(std::move(summary)) {}

  // --name, sets *target to true.
  void flag(std::string name, std::string help, bool* target);
  // --name VALUE, handed to `apply`, which returns false (with a reason) to refuse it.
  void value(std::string name, std::string argName, std::string help,
             std::function<bool(const std::string&, std::string*)> apply);
  // Parses argv; false with `error` set on an unknown option or a missing or refused value.
  bool parse(int argc, const char* const* argv, std::string* error);
  // Every option with its help, one a line.
  std::string help() const;

 private:
  struct Option {
    std::string name, argName, help;
    bool* flagTarget = nullptr;
    std::function<bool(const std::string&, std::string*)> apply;
  };
  std::string program_, summary_;
  std::vector<Option> options_;
};

}  // namespace eng
