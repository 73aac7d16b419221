/*
 * Implements the property list as a vector of key and value pairs kept in first-write order, with
 * a hash index from key to position. The index is built once the list passes 32 entries. Find is
 * the single lookup path: it scans linearly while the index is empty and uses the index otherwise.
 * Put keeps the index in step when it appends, and RemoveValue rebuilds it. Every typed setter
 * goes through Put and every typed getter through Find, so mIndex is non-empty exactly when there
 * are more than kIndexThreshold entries. Copies clone sub-lists deeply, because the variant owns
 * them through unique_ptr.
 */
#include "moxcore/proplist/PropList.h"

#include <cstring>

namespace moxcore::proplist {

namespace {

// Small lists are searched linearly: most lists hold a handful of keys, and a hash index per list
// would cost more to build than it saves.
constexpr size_t kIndexThreshold = 32;

// The copy recurses through the PropList copy constructor, so a whole subtree is duplicated. A
// null sub-list pointer becomes an empty list rather than staying null.
Value CloneValue(Value const& v) {
  return std::visit(
      [](auto const& x) -> Value {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::unique_ptr<PropList>>) {
          return std::make_unique<PropList>(x ? *x : PropList());
        } else {
          return x;
        }
      },
      v);
}

// Different alternatives are unequal before any value is looked at. That check lets std::get<T>(b)
// below rely on b holding the same type as a.
bool ValuesEqual(Value const& a, Value const& b) {
  if (a.index() != b.index()) return false;
  return std::visit(
      [&b](auto const& x) -> bool {
        using T = std::decay_t<decltype(x)>;
        auto const& y = std::get<T>(b);
        if constexpr (std::is_same_v<T, std::unique_ptr<PropList>>) {
          // Two null sub-lists are equal, and a null one never equals a present one, even an empty
          // one.
          if (!x || !y) return !x == !y;
          return *x == *y;
        } else if constexpr (std::is_same_v<T, float>) {
          // Bitwise comparison makes a NaN equal to the same NaN and keeps 0.0 and -0.0 apart,
          // matching how the XML form writes floats.
          std::uint32_t bx, by;
          std::memcpy(&bx, &x, 4);
          std::memcpy(&by, &y, 4);
          return bx == by;
        } else {
          return x == y;
        }
      },
      a);
}

template <typename T>
bool GetAs(Value const* v, T& out) {
  if (!v) return false;
  if (auto const* p = std::get_if<T>(v)) {
    out = *p;
    return true;
  }
  return false;
}

}  // namespace

PropList::PropList() = default;
PropList::~PropList() = default;
PropList::PropList(PropList&&) noexcept = default;
PropList& PropList::operator=(PropList&&) noexcept = default;

// The index can be copied as is because the cloned entries keep the same positions.
PropList::PropList(PropList const& other) : mIndex(other.mIndex) {
  mEntries.reserve(other.mEntries.size());
  for (auto const& [k, v] : other.mEntries) mEntries.emplace_back(k, CloneValue(v));
}

// The copy is built before anything is moved in, so if cloning throws, this list is left as it
// was.
PropList& PropList::operator=(PropList const& other) {
  if (this != &other) {
    PropList copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Value* PropList::Find(std::string_view key) {
  return const_cast<Value*>(static_cast<PropList const*>(this)->Find(key));
}

Value const* PropList::Find(std::string_view key) const {
  if (mIndex.empty()) {
    for (auto const& e : mEntries)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  auto it = mIndex.find(key);
  // The index stores positions rather than pointers, because the entries move whenever the vector
  // grows.
  return it == mIndex.end() ? nullptr : &mEntries[it->second].second;
}

// Value() holds its first alternative, bool false, so any earlier value under key is replaced by
// false.
Value& PropList::Slot(std::string_view key) {
  return Put(key, Value());
}

// The returned reference is only good until the next append, since growing mEntries may reallocate
// it.
Value& PropList::Put(std::string_view key, Value&& value) {
  if (Value* v = Find(key)) {
    *v = std::move(value);
    return *v;
  }
  mEntries.emplace_back(std::string(key), std::move(value));
  if (!mIndex.empty()) {
    mIndex.emplace(mEntries.back().first, mEntries.size() - 1);
  } else if (mEntries.size() > kIndexThreshold) {
    // The index is built the first time the list passes the threshold. Appending the 33rd key
    // indexes all 33 entries at once, and later appends add one index entry each.
    for (size_t i = 0; i < mEntries.size(); ++i) mIndex.emplace(mEntries[i].first, i);
  }
  return mEntries.back().second;
}

void PropList::SetValue(std::string_view key, bool v) {
  Put(key, Value(v));
}
void PropList::SetValue(std::string_view key, float v) {
  Put(key, Value(v));
}
void PropList::SetValue(std::string_view key, std::uint32_t v) {
  Put(key, Value(v));
}
void PropList::SetValue(std::string_view key, std::string v) {
  Put(key, Value(std::move(v)));
}
void PropList::SetValue(std::string_view key, std::u16string v) {
  Put(key, Value(std::move(v)));
}
void PropList::SetValue(std::string_view key, std::vector<long> v) {
  Put(key, Value(std::move(v)));
}
void PropList::SetValue(std::string_view key, std::vector<std::string> v) {
  Put(key, Value(std::move(v)));
}
void PropList::SetValue(std::string_view key, std::vector<std::u16string> v) {
  Put(key, Value(std::move(v)));
}

bool PropList::GetValue(std::string_view key, bool& out) const {
  return GetAs(Find(key), out);
}
bool PropList::GetValue(std::string_view key, float& out) const {
  return GetAs(Find(key), out);
}
bool PropList::GetValue(std::string_view key, std::uint32_t& out) const {
  return GetAs(Find(key), out);
}
bool PropList::GetValue(std::string_view key, std::string& out) const {
  return GetAs(Find(key), out);
}
bool PropList::GetValue(std::string_view key, std::u16string& out) const {
  return GetAs(Find(key), out);
}
bool PropList::GetValue(std::string_view key, std::vector<long>& out) const {
  return GetAs(Find(key), out);
}
bool PropList::GetValue(std::string_view key, std::vector<std::string>& out) const {
  return GetAs(Find(key), out);
}
bool PropList::GetValue(std::string_view key, std::vector<std::u16string>& out) const {
  return GetAs(Find(key), out);
}

PropList* PropList::GetSubList(std::string_view key) {
  return const_cast<PropList*>(static_cast<PropList const*>(this)->GetSubList(key));
}

PropList const* PropList::GetSubList(std::string_view key) const {
  Value const* v = Find(key);
  if (!v) return nullptr;
  auto const* p = std::get_if<std::unique_ptr<PropList>>(v);
  return p ? p->get() : nullptr;
}

// The sub-list lives on the heap behind a unique_ptr, so the returned pointer survives growth of
// mEntries. It is lost only when the key is overwritten or removed, or the list is cleared or
// destroyed.
PropList* PropList::NewSubList(std::string_view key) {
  auto sub = std::make_unique<PropList>();
  PropList* raw = sub.get();
  Put(key, Value(std::move(sub)));
  return raw;
}

PropList* PropList::SetSubList(std::string_view key, PropList const& list) {
  // Copy first: list may be this list itself or one of its own sub-lists.
  auto sub = std::make_unique<PropList>(list);
  PropList* raw = sub.get();
  Put(key, Value(std::move(sub)));
  return raw;
}

// Erasing shifts every later position down by one, so the index cannot be patched and is rebuilt.
// At 32 entries or fewer it stays empty: removing one key from 33 entries brings the list back to
// linear search.
bool PropList::RemoveValue(std::string_view key) {
  for (size_t i = 0; i < mEntries.size(); ++i) {
    if (mEntries[i].first != key) continue;
    mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(i));
    mIndex.clear();
    if (mEntries.size() > kIndexThreshold)
      for (size_t j = 0; j < mEntries.size(); ++j) mIndex.emplace(mEntries[j].first, j);
    return true;
  }
  return false;
}

bool PropList::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

bool PropList::GetKind(std::string_view key, ValueKind& out) const {
  Value const* v = Find(key);
  if (!v) return false;
  // The cast works because ValueKind lists its kinds in the same order as the alternatives of
  // Value.
  out = static_cast<ValueKind>(v->index());
  return true;
}

void PropList::Clear() {
  mEntries.clear();
  mIndex.clear();
}

std::vector<std::string> PropList::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(mEntries.size());
  for (auto const& e : mEntries) keys.push_back(e.first);
  return keys;
}

// Order counts, so two lists with the same keys written in a different order are unequal.
bool PropList::operator==(PropList const& other) const {
  if (mEntries.size() != other.mEntries.size()) return false;
  for (size_t i = 0; i < mEntries.size(); ++i) {
    if (mEntries[i].first != other.mEntries[i].first) return false;
    if (!ValuesEqual(mEntries[i].second, other.mEntries[i].second)) return false;
  }
  return true;
}

}  // namespace moxcore::proplist
