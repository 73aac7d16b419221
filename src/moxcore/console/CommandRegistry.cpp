/*
 * Keeps one process-wide map from command name to help text and callable, guarded by a single
 * mutex, and runs commands either by name or from a typed line. ExecuteLine splits the line with
 * SplitLine, takes the first word as the name and hands the remaining words to Execute. Execute
 * copies the callable while holding the lock and calls it only after the lock is released. Lookups
 * use the map's transparent comparator, so string_view names need no temporary string.
 */
#include "moxcore/console/CommandRegistry.h"

namespace moxcore::console {

CommandRegistry& CommandRegistry::Instance() {
  static CommandRegistry registry;
  return registry;
}

bool CommandRegistry::RegisterCommand(std::string const& name, std::string help, CommandFunction fn) {
  // An empty name or an empty function is refused before the lock is taken, and emplace leaves an
  // existing entry untouched and reports false.
  if (name.empty() || !fn) return false;
  std::lock_guard lock(mMutex);
  return mCommands.emplace(name, Entry{std::move(help), std::move(fn)}).second;
}

bool CommandRegistry::UnregisterCommand(std::string_view name) {
  CommandFunction dropped;  // destroyed outside the lock
  std::lock_guard lock(mMutex);
  auto it = mCommands.find(name);
  if (it == mCommands.end()) return false;
  // dropped is declared before the guard, so it outlives the guard and the moved-out function's
  // captured state is destroyed after the mutex is released.
  dropped = std::move(it->second.fn);
  mCommands.erase(it);
  return true;
}

bool CommandRegistry::HasCommand(std::string_view name) const {
  std::lock_guard lock(mMutex);
  return mCommands.find(name) != mCommands.end();
}

bool CommandRegistry::GetHelp(std::string_view name, std::string& help) const {
  std::lock_guard lock(mMutex);
  auto it = mCommands.find(name);
  if (it == mCommands.end()) return false;
  help = it->second.help;
  return true;
}

bool CommandRegistry::Execute(std::string_view name, CommandArgs const& args, std::string& output) const {
  CommandFunction fn;
  {
    std::lock_guard lock(mMutex);
    auto it = mCommands.find(name);
    if (it == mCommands.end()) return false;
    // The copy keeps the command alive for its whole call even if it is unregistered meanwhile.
    fn = it->second.fn;
  }
  fn(args, output);
  return true;
}

CommandArgs CommandRegistry::SplitLine(std::string_view line) {
  CommandArgs words;
  std::string word;
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
      inWord = true;
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // An unclosed quote still ends the last word at the end of the line.
  if (inWord) words.push_back(std::move(word));
  return words;
}

bool CommandRegistry::ExecuteLine(std::string_view line, std::string& output) const {
  CommandArgs words = SplitLine(line);
  // A blank or whitespace-only line gives no words and is reported the same way as an unknown
  // command.
  if (words.empty()) return false;
  std::string name = std::move(words.front());
  words.erase(words.begin());
  return Execute(name, words, output);
}

std::vector<CommandInfo> CommandRegistry::ListCommands() const {
  std::lock_guard lock(mMutex);
  std::vector<CommandInfo> list;
  for (auto const& [name, entry] : mCommands) list.push_back({name, entry.help});
  return list;
}

}  // namespace moxcore::console
