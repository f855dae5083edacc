/*
 * Describes a window's contents to screen readers through IAccessible. AccessibleOwner creates the
 * one WindowAccessible on first use and disconnects it on Reset, while readers may still hold
 * references to it. Methods whose answer depends on a child id resolve it through Child, which
 * asks the children_ callback for a fresh list; the texts go through Text on top of that. No list
 * or text is cached, so an answer reflects the controls at the time of the call.
 */
#include "Win32Accessible.h"

#include <cstddef>
#include <string>
#include <utility>

#include "Spoken.h"
#include "Win32Api.h"

namespace vantrel::win32 {
namespace {

// The length is passed on, so the text need not end in a null. The result belongs to the caller,
// who frees it with SysFreeString; it is null when memory runs out, which Text reports.
BSTR ToBstr(const std::u16string& text) {
  const std::wstring wide = Wide(text);
  return ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

}  // namespace

// COM interfaces have no virtual destructor: Release deletes the final
// class itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// A window's client object. Child ids: CHILDID_SELF, then 1.. for the
// children in reading order; a child window is an object of its own
// (get_accChild), a drawn control a simple element of this one.
class WindowAccessible final : public IAccessible {
 public:
  WindowAccessible(HWND window, std::function<std::vector<AccessibleChild>()> children)
      : window_(window), children_(std::move(children)) {}

  // The window is gone: every call fails from now on.
  void Disconnect() {
    // Drops the callback together with whatever it captured. A null window_ is what the methods
    // test before they call List, since calling an empty children_ would throw.
    children_ = nullptr;
    window_ = nullptr;
    ::CoDisconnectObject(this, 0);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    // One pointer serves all three: IAccessible derives from IDispatch, and that from IUnknown.
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = ::InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // No type information: readers call IAccessible directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!window_) return CO_E_OBJNOTCONNECTED;
    return ::CreateStdAccessibleObject(window_, OBJID_WINDOW, __uuidof(IDispatch), reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count) return E_POINTER;
    if (!window_) return CO_E_OBJNOTCONNECTED;
    std::vector<AccessibleChild> children;
    if (const HRESULT h = List(children); h != S_OK) return h;
    *count = static_cast<long>(children.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** child) override {
    if (!child) return E_POINTER;
    *child = nullptr;
    AccessibleChild found;
    if (const HRESULT h = Child(id, found); h != S_OK) return h;
    if (!found.window) return S_FALSE;  // a simple element
    return ::AccessibleObjectFromWindow(found.window, OBJID_WINDOW, __uuidof(IDispatch),
                                        reinterpret_cast<void**>(child));
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* name) override {
    return Text(id, name, [](const TControl& c) { return SpokenName(c); });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* description) override {
    return Text(id, description, [](const TControl& c) { return SpokenDescription(c); });
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* action) override {
    // Named only when there is an OnDblClick handler, which accDoDefaultAction requires too; the
    // empty string becomes S_FALSE in Text.
    return Text(id, action, [](const TControl& c) { return c.OnDblClick ? u"Press" : std::u16string(); });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* role) override {
    if (!role) return E_POINTER;
    ::VariantInit(role);
    AccessibleChild found;
    if (const HRESULT h = Child(id, found); h != S_OK) return h;
    role->vt = VT_I4;
    // CHILDID_SELF has no control and so is told as the client area.
    role->lVal = !found.control                                   ? ROLE_SYSTEM_CLIENT
                 : dynamic_cast<const TImage*>(found.control)     ? ROLE_SYSTEM_GRAPHIC
                                                                  : ROLE_SYSTEM_STATICTEXT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* state) override {
    if (!state) return E_POINTER;
    ::VariantInit(state);
    AccessibleChild found;
    if (const HRESULT h = Child(id, found); h != S_OK) return h;
    state->vt = VT_I4;
    state->lVal = found.control ? STATE_SYSTEM_READONLY : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT id) override {
    if (!left || !top || !width || !height) return E_POINTER;
    AccessibleChild found;
    if (const HRESULT h = Child(id, found); h != S_OK) return h;
    RECT box = found.box;
    if (!found.control) {
      if (!::GetClientRect(window_, &box)) return HRESULT_FROM_WIN32(::GetLastError());
    }
    // Only the corner is moved to screen coordinates; the size comes from the client box. With
    // left 10 and right 110, and a client area starting at x 200 on the screen, left becomes 210
    // and width 100.
    POINT corner{box.left, box.top};
    if (!::ClientToScreen(window_, &corner)) return E_FAIL;
    *left = corner.x;
    *top = corner.y;
    *width = box.right - box.left;
    *height = box.bottom - box.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* at) override {
    if (!at) return E_POINTER;
    ::VariantInit(at);
    if (!window_) return CO_E_OBJNOTCONNECTED;
    POINT point{x, y};
    if (!::ScreenToClient(window_, &point)) return E_FAIL;
    RECT client{};
    // Outside the client area the result stays VT_EMPTY.
    if (!::GetClientRect(window_, &client) || !::PtInRect(&client, point)) return S_FALSE;
    std::vector<AccessibleChild> children;
    if (const HRESULT h = List(children); h != S_OK) return h;
    at->vt = VT_I4;
    at->lVal = CHILDID_SELF;
    // The loop does not stop at the first hit, so where boxes overlap the later child wins: if the
    // first and third hold the point, the answer is 3. With no hit it stays CHILDID_SELF.
    for (std::size_t i = 0; i < children.size(); ++i)
      if (::PtInRect(&children[i].box, point)) at->lVal = static_cast<long>(i + 1);
    return S_OK;
  }
  // Posted, so that the handler runs from the window's own loop, as a
  // double-click's does, not inside the reader's call.
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override {
    AccessibleChild found;
    if (const HRESULT h = Child(id, found); h != S_OK) return h;
    // The window itself, child windows and controls without a handler are turned down here, so
    // id.lVal is at least 1 below.
    if (!found.control || found.window || !found.control->OnDblClick) return DISP_E_MEMBERNOTFOUND;
    // The message carries the child's zero-based place in the list, not a pointer: id 3 is posted
    // as 2.
    if (!::PostMessageW(window_, kAccessibleDoubleClick, static_cast<WPARAM>(id.lVal - 1), 0))
      return HRESULT_FROM_WIN32(::GetLastError());
    return S_OK;
  }

  // Nothing else to tell or change.
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override { return Nothing(value); }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return Nothing(help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (topic) *topic = 0;
    return Nothing(file);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* keys) override { return Nothing(keys); }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return NoChild(focus); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override { return NoChild(selection); }
  HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override { return NoChild(end); }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

 private:
  ~WindowAccessible() = default;

  // `id`'s child; for CHILDID_SELF one with no control. S_OK when found.
  HRESULT Child(const VARIANT& id, AccessibleChild& found) const noexcept {
    if (!window_) return CO_E_OBJNOTCONNECTED;
    if (id.vt != VT_I4) return E_INVALIDARG;
    if (id.lVal == CHILDID_SELF) {
      found = {};
      return S_OK;
    }
    // The list is made anew, so an id means a position in the present list: after controls come or
    // go, the same id may name another one.
    std::vector<AccessibleChild> children;
    if (const HRESULT h = List(children); h != S_OK) return h;
    // With three children, ids 1 to 3 pass and become indexes 0 to 2; the lower bound is tested
    // before the cast to an unsigned type.
    if (id.lVal < 1 || static_cast<std::size_t>(id.lVal) > children.size()) return E_INVALIDARG;
    found = children[static_cast<std::size_t>(id.lVal - 1)];
    return S_OK;
  }

  // Shared path of the text properties: say turns the found control into a string. An empty one
  // gives S_FALSE and a null out, meaning there is nothing to tell.
  template <class Say>
  HRESULT Text(const VARIANT& id, BSTR* out, Say say) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    AccessibleChild found;
    if (const HRESULT h = Child(id, found); h != S_OK) return h;
    // The window itself and child windows: their own objects tell.
    if (!found.control || found.window) return S_FALSE;
    // Making the string and converting it allocate and may throw, and exceptions must not cross a
    // COM call.
    try {
      const std::u16string text = say(*found.control);
      if (text.empty()) return S_FALSE;
      *out = ToBstr(text);
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  // No exception leaves a call from a reader.
  HRESULT List(std::vector<AccessibleChild>& children) const noexcept {
    try {
      children = children_();
      return S_OK;
    } catch (...) {
      return E_OUTOFMEMORY;
    }
  }

  static HRESULT Nothing(BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return S_FALSE;
  }
  static HRESULT NoChild(VARIANT* out) {
    if (!out) return E_POINTER;
    ::VariantInit(out);
    return S_FALSE;
  }

  // Starts with the reference AccessibleOwner holds, which Reset gives back.
  LONG references_ = 1;
  HWND window_;
  std::function<std::vector<AccessibleChild>()> children_;
};

#pragma GCC diagnostic pop

// The object is made once: until Reset, later calls return it and ignore their arguments. No
// reference is added for the caller, so whoever keeps the pointer must call AddRef.
IAccessible* AccessibleOwner::Get(HWND window, std::function<std::vector<AccessibleChild>()> children) {
  if (!object_) object_ = new WindowAccessible(window, std::move(children));
  return object_;
}

void AccessibleOwner::Reset() {
  if (!object_) return;
  // Disconnected before our reference is released, since that Release may delete the object. If a
  // reader still holds a reference, the object lives on without its window until that one is
  // released.
  object_->Disconnect();
  object_->Release();
  object_ = nullptr;
}

}  // namespace vantrel::win32
