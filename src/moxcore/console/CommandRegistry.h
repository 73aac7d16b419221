#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace moxcore::console {

using CommandArgs = std::vector<std::string>;
// A command writes what it has to say to output. It raises config::Error for bad arguments.
using CommandFunction = std::function<void(CommandArgs const& args, std::string& output)>;

struct CommandInfo {
  std::string name;
  std::string help;
};

// The process-wide table of console commands, by name (case-sensitive).
class CommandRegistry {
 public:
  static CommandRegistry& Instance();

  // False when a command of that name exists already (it is kept).
  bool RegisterCommand(std::string const& name, std::string help, CommandFunction fn);
  bool UnregisterCommand(std::string_view name);
  bool HasCommand(std::string_view name) const;
  bool GetHelp(std::string_view name, std::string& help) const;

  // Runs the command; false when there is none of that name. The command runs outside the registry's
  // lock, so it may register or unregister commands itself.
  bool Execute(std::string_view name, CommandArgs const& args, std::string& output) const;
  // Splits line into words (double quotes group words, backslash escapes the next character) and runs
  // the first word as the command with the others as its arguments. False for an unknown command or an
  // empty line.
  bool ExecuteLine(std::string_view line, std::string& output) const;
  static CommandArgs SplitLine(std::string_view line);

  // Every command, sorted by name.
  std::vector<CommandInfo> ListCommands() const;

 private:
  struct Entry {
    std::string help;
    CommandFunction fn;
  };
  mutable std::mutex mMutex;
  std::map<std::string, Entry, std::less<>> mCommands;
};

}  // namespace moxcore::console
