#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace moxcore::debug {

using DebugValue = std::variant<bool, long, double, std::string>;

// Process-wide named debug settings, and the categories of information the debug monitor shows. Every
// write changes the generation, so that readers can cache a value until it changes.
class DebugDatabase {
 public:
  static DebugDatabase& Instance();

  // The stored value, or defaultValue when the name is unset or holds another form (a long and a double
  // are read as each other).
  bool GetBool(std::string_view name, bool defaultValue) const;
  long GetLong(std::string_view name, long defaultValue) const;
  double GetDouble(std::string_view name, double defaultValue) const;
  std::string GetString(std::string_view name, std::string const& defaultValue) const;
  bool Get(std::string_view name, DebugValue& out) const;

  void Set(std::string_view name, DebugValue value);
  void SetBool(std::string_view name, bool v) { Set(name, v); }
  void SetLong(std::string_view name, long v) { Set(name, v); }
  void SetDouble(std::string_view name, double v) { Set(name, v); }
  void SetString(std::string_view name, std::string v) { Set(name, std::move(v)); }
  // Stores text as a bool ("true"/"false"), a whole number, a number, or else as text.
  void SetFromText(std::string_view name, std::string_view text);
  bool Remove(std::string_view name);
  std::vector<std::string> Names() const;
  static std::string ToText(DebugValue const& v);

  std::uint64_t Generation() const { return mGeneration.load(std::memory_order_acquire); }

  // A category of the debug monitor and the function that gives its current information text.
  // Registering a name again replaces its function.
  void RegisterCategory(std::string const& category, std::function<std::string()> information);
  bool UnregisterCategory(std::string_view category);
  // Sorted by name.
  std::vector<std::string> Categories() const;
  // Empty when there is no such category.
  std::string Information(std::string_view category) const;

 private:
  DebugDatabase();

  mutable std::mutex mMutex;
  std::map<std::string, DebugValue, std::less<>> mValues;
  std::map<std::string, std::function<std::string()>, std::less<>> mCategories;
  std::atomic<std::uint64_t> mGeneration{0};
};

std::vector<std::string> GetDebugMonitorCategories();
std::string GetDebugInformation(std::string const& category);

// A cached read of one setting: the database is asked again only when its generation has changed.
template <typename T>
class DebugSetting {
 public:
  DebugSetting(std::string name, T defaultValue)
      : mName(std::move(name)), mDefault(std::move(defaultValue)) {}

  T Get() const {
    auto& db = DebugDatabase::Instance();
    std::uint64_t gen = db.Generation();
    std::lock_guard lock(mMutex);
    if (!mValid || gen != mGeneration) {
      if constexpr (std::is_same_v<T, bool>)
        mValue = db.GetBool(mName, mDefault);
      else if constexpr (std::is_same_v<T, long>)
        mValue = db.GetLong(mName, mDefault);
      else if constexpr (std::is_same_v<T, double>)
        mValue = db.GetDouble(mName, mDefault);
      else
        mValue = db.GetString(mName, mDefault);
      mGeneration = gen;
      mValid = true;
    }
    return mValue;
  }

 private:
  std::string mName;
  T mDefault;
  mutable std::mutex mMutex;
  mutable T mValue{};
  mutable std::uint64_t mGeneration = 0;
  mutable bool mValid = false;
};

}  // namespace moxcore::debug
