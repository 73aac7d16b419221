#pragma once

#include <boost/intrusive_ptr.hpp>

namespace moxui::ui {

// Base of every shared UI object: an intrusive reference count, so that nodes can be held through
// boost::intrusive_ptr and a raw pointer can be turned back into an owning one. UI objects live on
// the UI thread only, so the count is not atomic.
class RefCountedObject {
 public:
  RefCountedObject() = default;
  // A copy is a new object with its own count.
  RefCountedObject(RefCountedObject const&) : mRefCount(0) {}
  RefCountedObject& operator=(RefCountedObject const&) { return *this; }
  virtual ~RefCountedObject() = default;

  void AddRef() const { ++mRefCount; }
  void Release() const {
    if (--mRefCount == 0) delete this;
  }
  long GetRefCount() const { return mRefCount; }

 private:
  mutable long mRefCount = 0;
};

inline void intrusive_ptr_add_ref(RefCountedObject const* p) {
  p->AddRef();
}
inline void intrusive_ptr_release(RefCountedObject const* p) {
  p->Release();
}

// Holds an object alive for the length of a call that may drop the last other reference to it.
// An object nobody holds by reference (one on the stack) is not taken: holding it would delete it.
template <typename T>
boost::intrusive_ptr<T> KeepAlive(T* p) {
  if (!p || p->GetRefCount() == 0) return {};
  return boost::intrusive_ptr<T>(p);
}

}  // namespace moxui::ui
