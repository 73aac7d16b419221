/*
 * Buffers text and passes it to the sink in whole lines. Any tail after the last line break waits
 * for more text or for Flush.
 */
#include "moxui/sharedui/UTF16OutputStream.h"

#include "moxcore/utility/TextConversion.h"

namespace moxui::sharedui {

UTF16OutputStream& UTF16OutputStream::operator<<(std::u16string_view text) {
  mPending.append(text);
  // Example: pending "ab\ncd" sends "ab\n" to the sink and keeps "cd".
  std::size_t end = mPending.rfind(u'\n');
  if (end != std::u16string::npos) {
    std::u16string lines = mPending.substr(0, end + 1);
    mPending.erase(0, end + 1);
    if (mSink) mSink(lines);
  }
  return *this;
}

UTF16OutputStream& UTF16OutputStream::operator<<(std::string_view text) {
  return *this << std::u16string_view(moxcore::UTF8to16(text));
}

void UTF16OutputStream::Flush() {
  if (mPending.empty()) return;
  std::u16string rest;
  rest.swap(mPending);
  if (mSink) mSink(rest);
}

}  // namespace moxui::sharedui
