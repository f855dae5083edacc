// Vantrel's window as a screen reader (MSAA, oleacc) finds it, from another
// process in the same Wine desktop; what it finds goes to a file (UTF-8), as
// WindowProbe's does.
// Usage: AccessibleProbe <out file> <command> [args]
//   tree         for each window of the form, in window order: the objects
//                its client object holds, one line each, tab-separated:
//                "item", role, name, description, default action for a
//                simple element; "window" for a child window's object
//   press NAME   the default action of the simple element named NAME
#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "Win32Probe.h"

namespace {

using vantrel::test::Utf8;

// What `ask` answers with a BSTR, as text; empty for none.
template <class Ask>
std::wstring Answer(Ask ask) {
  BSTR text = nullptr;
  const HRESULT result = ask(&text);
  std::wstring taken = result == S_OK && text ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
  ::SysFreeString(text);
  return taken;
}

VARIANT ChildId(long id) {
  VARIANT v;
  ::VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::string RoleName(IAccessible& object, const VARIANT& id) {
  VARIANT role;
  ::VariantInit(&role);
  if (object.get_accRole(id, &role) != S_OK || role.vt != VT_I4) return "?";
  switch (role.lVal) {
    case ROLE_SYSTEM_GRAPHIC: return "graphic";
    case ROLE_SYSTEM_STATICTEXT: return "text";
    case ROLE_SYSTEM_CLIENT: return "client";
    default: return std::to_string(role.lVal);
  }
}

BOOL CALLBACK AddWindow(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

// The form's window and its descendants, in window order.
std::vector<HWND> Windows() {
  std::vector<HWND> found;
  HWND form = nullptr;
  while ((form = ::FindWindowExW(nullptr, form, L"Vantrel.Form", nullptr)))
    if (::IsWindowVisible(form)) break;
  if (!form) return found;
  found.push_back(form);
  ::EnumChildWindows(form, AddWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Calls `each` with every simple element of every window's client object;
// writes the tree when `out` is given. False when a window has no object.
template <class Each>
bool Walk(FILE* out, Each each) {
  const std::vector<HWND> windows = Windows();
  if (windows.empty()) return false;
  for (HWND window : windows) {
    IAccessible* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&object))) || !object)
      return false;
    long count = 0;
    if (object->get_accChildCount(&count) != S_OK) count = 0;
    for (long i = 1; i <= count; ++i) {
      const VARIANT id = ChildId(i);
      IDispatch* child = nullptr;
      const HRESULT got = object->get_accChild(id, &child);
      if (got == S_OK && child) {
        child->Release();
        if (out) std::fprintf(out, "window\n");
        continue;
      }
      // Only a simple element says S_FALSE here.
      if (got != S_FALSE) continue;
      const std::wstring name = Answer([&](BSTR* text) { return object->get_accName(id, text); });
      const std::wstring description = Answer([&](BSTR* text) { return object->get_accDescription(id, text); });
      const std::wstring action = Answer([&](BSTR* text) { return object->get_accDefaultAction(id, text); });
      if (out)
        std::fprintf(out, "item\t%s\t%s\t%s\t%s\n", RoleName(*object, id).c_str(), Utf8(name).c_str(),
                     Utf8(description).c_str(), Utf8(action).c_str());
      each(*object, id, name);
    }
    object->Release();
  }
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  vantrel::test::ProbeFile file(argv[1]);
  if (!file.Get()) return 3;
  if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return file.Finish(5);
  const std::wstring command = argv[2];
  int status = 4;
  if (command == L"tree") status = Walk(file.Get(), [](IAccessible&, const VARIANT&, const std::wstring&) {}) ? 0 : 1;
  if (command == L"press" && argc >= 4) {
    HRESULT done = E_FAIL;
    Walk(nullptr, [&](IAccessible& object, const VARIANT& id, const std::wstring& name) {
      if (name == argv[3] && done != S_OK) done = object.accDoDefaultAction(id);
    });
    std::fprintf(file.Get(), "press 0x%08lx\n", static_cast<unsigned long>(done));
    status = done == S_OK ? 0 : 1;
  }
  std::fprintf(file.Get(), "status %d\n", status);
  ::CoUninitialize();
  return file.Finish(status);
}
