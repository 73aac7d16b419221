/*
 * Holds named debug settings as bool, long, double or text values, plus named callbacks that
 * produce the debug monitor's text, in two maps behind one mutex. Each Set or Remove bumps an
 * atomic generation counter after the map has changed, and DebugSetting compares that counter to
 * decide whether to read again. The typed getters all read through Get and convert between long
 * and double. SetFromText chooses the stored form from the text itself. The constructor registers
 * two built-in categories whose callbacks call back into the singleton.
 */
#include "moxcore/debug/DebugDatabase.h"

#include <charconv>
#include <cstdio>

#include "moxcore/threads/MainThread.h"
#include "moxcore/utility/StringToNumber.h"

namespace moxcore::debug {

DebugDatabase& DebugDatabase::Instance() {
  static DebugDatabase db;
  return db;
}

DebugDatabase::DebugDatabase() {
  // This callback locks the database through Names and Get, so it must never run under mMutex;
  // Information calls it only after releasing the lock.
  mCategories["Debug Database"] = [] {
    auto& db = DebugDatabase::Instance();
    std::string text;
    for (auto const& name : db.Names()) {
      DebugValue v;
      if (db.Get(name, v)) text += name + " = " + ToText(v) + "\n";
    }
    return text.empty() ? std::string("(no settings)") : text;
  };
  mCategories["Main Thread Queue"] = [] {
    return "pending jobs: " + std::to_string(threads::MainThreadQueueSize());
  };
}

bool DebugDatabase::Get(std::string_view name, DebugValue& out) const {
  std::lock_guard lock(mMutex);
  auto it = mValues.find(name);
  if (it == mValues.end()) return false;
  out = it->second;
  return true;
}

bool DebugDatabase::GetBool(std::string_view name, bool defaultValue) const {
  DebugValue v;
  if (!Get(name, v)) return defaultValue;
  if (auto const* b = std::get_if<bool>(&v)) return *b;
  return defaultValue;
}

long DebugDatabase::GetLong(std::string_view name, long defaultValue) const {
  DebugValue v;
  if (!Get(name, v)) return defaultValue;
  if (auto const* l = std::get_if<long>(&v)) return *l;
  if (auto const* d = std::get_if<double>(&v)) {
    // The range check keeps the cast defined: a NaN or a double beyond ±9.2e18 fails both
    // comparisons and falls through to defaultValue. In range, the cast truncates toward zero, so
    // 3.9 gives 3 and -3.9 gives -3.
    if (*d >= -9.2e18 && *d <= 9.2e18) return static_cast<long>(*d);
  }
  return defaultValue;
}

double DebugDatabase::GetDouble(std::string_view name, double defaultValue) const {
  DebugValue v;
  if (!Get(name, v)) return defaultValue;
  if (auto const* d = std::get_if<double>(&v)) return *d;
  if (auto const* l = std::get_if<long>(&v)) return static_cast<double>(*l);
  return defaultValue;
}

std::string DebugDatabase::GetString(std::string_view name, std::string const& defaultValue) const {
  DebugValue v;
  if (!Get(name, v)) return defaultValue;
  if (auto const* s = std::get_if<std::string>(&v)) return *s;
  return defaultValue;
}

void DebugDatabase::Set(std::string_view name, DebugValue value) {
  {
    std::lock_guard lock(mMutex);
    auto it = mValues.find(name);
    if (it == mValues.end())
      mValues.emplace(std::string(name), std::move(value));
    else
      it->second = std::move(value);
  }
  // The bump happens after the map has changed and the lock is gone, and it also happens when the
  // same value is written again. A reader that sees the new generation therefore finds the new
  // value.
  mGeneration.fetch_add(1, std::memory_order_acq_rel);
}

void DebugDatabase::SetFromText(std::string_view name, std::string_view text) {
  // The order of the tests decides the form. Only the exact texts "true" and "false" become bools,
  // so "True" falls through. Text that StringToNumber accepts becomes a long before a double is
  // tried, and anything else is kept as text.
  if (text == "true") return Set(name, true);
  if (text == "false") return Set(name, false);
  long l;
  if (utility::StringToNumber(l, text)) return Set(name, l);
  double d;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  // from_chars must consume the whole text, so "1.5x" is stored as text rather than as 1.5.
  if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return Set(name, d);
  Set(name, std::string(text));
}

bool DebugDatabase::Remove(std::string_view name) {
  {
    std::lock_guard lock(mMutex);
    auto it = mValues.find(name);
    if (it == mValues.end()) return false;
    mValues.erase(it);
  }
  mGeneration.fetch_add(1, std::memory_order_acq_rel);
  return true;
}

std::vector<std::string> DebugDatabase::Names() const {
  std::lock_guard lock(mMutex);
  std::vector<std::string> names;
  for (auto const& [name, v] : mValues) names.push_back(name);
  return names;
}

std::string DebugDatabase::ToText(DebugValue const& v) {
  if (auto const* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto const* l = std::get_if<long>(&v)) return std::to_string(*l);
  if (auto const* d = std::get_if<double>(&v)) {
    char buf[32];
    // %.17g prints enough digits for the double to read back as the same value; for example 0.1
    // prints as 0.10000000000000001, and 32 bytes hold the longest such output.
    std::snprintf(buf, sizeof buf, "%.17g", *d);
    return buf;
  }
  return std::get<std::string>(v);
}

void DebugDatabase::RegisterCategory(std::string const& category, std::function<std::string()> information) {
  std::lock_guard lock(mMutex);
  // Registering categories does not change the generation, because only settings are cached
  // through it.
  mCategories[category] = std::move(information);
}

bool DebugDatabase::UnregisterCategory(std::string_view category) {
  // As with the settings, dropped outlives the guard, so the removed callback is destroyed after
  // the mutex is released.
  std::function<std::string()> dropped;
  std::lock_guard lock(mMutex);
  auto it = mCategories.find(category);
  if (it == mCategories.end()) return false;
  dropped = std::move(it->second);
  mCategories.erase(it);
  return true;
}

std::vector<std::string> DebugDatabase::Categories() const {
  std::lock_guard lock(mMutex);
  std::vector<std::string> names;
  for (auto const& [name, fn] : mCategories) names.push_back(name);
  return names;
}

std::string DebugDatabase::Information(std::string_view category) const {
  std::function<std::string()> fn;
  {
    std::lock_guard lock(mMutex);
    auto it = mCategories.find(category);
    if (it == mCategories.end()) return {};
    fn = it->second;
  }
  // A category registered with an empty function yields empty text instead of throwing
  // bad_function_call.
  return fn ? fn() : std::string();
}

std::vector<std::string> GetDebugMonitorCategories() {
  return DebugDatabase::Instance().Categories();
}

std::string GetDebugInformation(std::string const& category) {
  return DebugDatabase::Instance().Information(category);
}

}  // namespace moxcore::debug
