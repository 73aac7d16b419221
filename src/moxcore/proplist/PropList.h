#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace moxcore::proplist {

class PropList;

// The value forms a property list holds. Sub-lists are owned by the list that holds them.
using Value = std::variant<bool, float, std::uint32_t, std::string, std::u16string, std::vector<long>,
                           std::vector<std::string>, std::vector<std::u16string>, std::unique_ptr<PropList>>;

enum class ValueKind { Bool, Float, UInt32, String, WString, LongList, StringList, WStringList, SubList };

// A tree of named values and named sub-lists. Keys are 8-bit strings and keep the order in which they
// were first written; writing an existing key replaces its value in place.
class PropList {
 public:
  PropList();
  ~PropList();
  PropList(PropList const& other);
  PropList& operator=(PropList const& other);
  PropList(PropList&&) noexcept;
  PropList& operator=(PropList&&) noexcept;

  void SetValue(std::string_view key, bool v);
  void SetValue(std::string_view key, float v);
  void SetValue(std::string_view key, std::uint32_t v);
  void SetValue(std::string_view key, std::string v);
  void SetValue(std::string_view key, char const* v) { SetValue(key, std::string(v)); }
  void SetValue(std::string_view key, std::u16string v);
  void SetValue(std::string_view key, char16_t const* v) { SetValue(key, std::u16string(v)); }
  void SetValue(std::string_view key, std::vector<long> v);
  void SetValue(std::string_view key, std::vector<std::string> v);
  void SetValue(std::string_view key, std::vector<std::u16string> v);

  // False when the key is absent or holds another form; the out value is then left unchanged.
  bool GetValue(std::string_view key, bool& out) const;
  bool GetValue(std::string_view key, float& out) const;
  bool GetValue(std::string_view key, std::uint32_t& out) const;
  bool GetValue(std::string_view key, std::string& out) const;
  bool GetValue(std::string_view key, std::u16string& out) const;
  bool GetValue(std::string_view key, std::vector<long>& out) const;
  bool GetValue(std::string_view key, std::vector<std::string>& out) const;
  bool GetValue(std::string_view key, std::vector<std::u16string>& out) const;

  // The sub-list under key, or null when the key is absent or holds a value.
  PropList* GetSubList(std::string_view key);
  PropList const* GetSubList(std::string_view key) const;
  // A new empty sub-list under key, replacing whatever the key held.
  PropList* NewSubList(std::string_view key);
  // A copy of list under key, replacing whatever the key held.
  PropList* SetSubList(std::string_view key, PropList const& list);

  bool RemoveValue(std::string_view key);
  bool HasKey(std::string_view key) const;
  bool GetKind(std::string_view key, ValueKind& out) const;
  bool IsEmpty() const { return mEntries.empty(); }
  size_t Size() const { return mEntries.size(); }
  void Clear();
  // Makes room for n entries in all (a reader that knows the count saves the regrowth).
  void Reserve(size_t n) { mEntries.reserve(n); }

  // Keys in the order they were first written.
  std::vector<std::string> Keys() const;
  std::string const& KeyAt(size_t index) const { return mEntries[index].first; }
  Value const& ValueAt(size_t index) const { return mEntries[index].second; }

  // Deep equality: same keys in the same order with equal values; floats compare by bit pattern.
  bool operator==(PropList const& other) const;
  bool operator!=(PropList const& other) const { return !(*this == other); }

  // Writes the list as one self-contained XML text fragment that ReadPropList reads back exactly.
  void OutputAsXMLFragment(std::string& text) const;

 private:
  Value* Find(std::string_view key);
  Value const* Find(std::string_view key) const;
  Value& Slot(std::string_view key);
  // Stores v under key: in place when the key exists, else as a new last entry.
  Value& Put(std::string_view key, Value&& v);

  std::vector<std::pair<std::string, Value>> mEntries;
  // Lookups by string_view without making a string.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> mIndex;
};

namespace utils {

// The deepest nesting of lists that is written or read (the outermost list counts as 1).
inline constexpr size_t kMaxDepth = 256;

// Writes list as XML text; indented text puts one entry on each line (the form of files), otherwise the
// whole list is one line (the form of OutputAsXMLFragment). Raises when the list is nested too deeply.
void WritePropListXML(PropList const& list, std::string& text, bool indented);

// Reads a fragment written by OutputAsXMLFragment into list (which is cleared first). Malformed text
// raises the library's error saying what is wrong and where; list is then left empty.
void ReadPropList(std::string_view text, PropList& list);

// The two readers ReadPropList has, open to tests that hold them to the same results. The direct one
// reads the plain form the writer gives straight into list and answers false, list left empty, for
// anything else or any fault; the full one reads every form and reports every fault, as ReadPropList.
bool ReadPlainPropList(std::string_view text, PropList& list);
void ReadPropListFully(std::string_view text, PropList& list);

// The largest property-list file LoadPropList reads: 64 MB unless the host sets another limit. A larger
// file, and anything at the path that is not a regular file (a FIFO, a device, a folder), is refused with
// CannotReadFile before it is read, so a damaged or hostile path can neither hang a reader nor exhaust
// its memory.
inline constexpr std::size_t kDefaultMaxFileSize = std::size_t{64} << 20;
std::size_t GetMaxFileSize();
void SetMaxFileSize(std::size_t bytes);

// Reads a property list file. With mustExist false a missing file leaves list empty and answers false;
// otherwise a missing or unreadable file raises. A malformed file always raises and leaves list empty.
bool LoadPropList(std::u16string const& path, PropList& list, bool mustExist = true);
bool LoadPropList(std::string const& path, PropList& list, bool mustExist = true);

// Writes a property list file atomically: the old file stays as it was if anything fails.
void SavePropList(std::u16string const& path, PropList const& list);
void SavePropList(std::string const& path, PropList const& list);

}  // namespace utils

}  // namespace moxcore::proplist
