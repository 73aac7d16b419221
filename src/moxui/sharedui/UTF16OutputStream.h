#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace moxui::sharedui {

// A text stream for console output: pieces of UTF-16 or UTF-8 text and numbers are gathered and handed
// to the sink one whole line at a time (with its line break), or whatever is pending on Flush and on
// destruction.
class UTF16OutputStream {
 public:
  using Sink = std::function<void(std::u16string const&)>;

  explicit UTF16OutputStream(Sink sink) : mSink(std::move(sink)) {}
  ~UTF16OutputStream() { Flush(); }
  UTF16OutputStream(UTF16OutputStream const&) = delete;
  UTF16OutputStream& operator=(UTF16OutputStream const&) = delete;

  UTF16OutputStream& operator<<(std::u16string_view text);
  UTF16OutputStream& operator<<(char16_t const* text) { return *this << std::u16string_view(text); }
  UTF16OutputStream& operator<<(std::u16string const& text) { return *this << std::u16string_view(text); }
  // UTF-8 text.
  UTF16OutputStream& operator<<(std::string_view text);
  UTF16OutputStream& operator<<(char const* text) { return *this << std::string_view(text); }
  UTF16OutputStream& operator<<(std::string const& text) { return *this << std::string_view(text); }
  UTF16OutputStream& operator<<(char16_t c) { return *this << std::u16string_view(&c, 1); }
  UTF16OutputStream& operator<<(char c) { return *this << std::string_view(&c, 1); }
  template <typename N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, char> && !std::is_same_v<N, char16_t> &&
             !std::is_same_v<N, bool>)
  UTF16OutputStream& operator<<(N n) {
    return *this << std::string_view(std::to_string(n));
  }
  UTF16OutputStream& operator<<(bool b) { return *this << (b ? "true" : "false"); }

  // Hands any pending partial line to the sink.
  void Flush();

 private:
  Sink mSink;
  std::u16string mPending;
};

}  // namespace moxui::sharedui
