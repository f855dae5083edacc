// Fuzzes the window-definition reader with the main window's class. Any text
// is either read whole, with every declared control bound, or refused with
// an EReadError; nothing else may escape, crash or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FormReader.h"
#include "Platform.h"
#include "ufVantrel.h"

namespace vantrel {

// Reading binds the handlers but never runs them: nothing asks the platform.
Platform& ThePlatform() { std::abort(); }

}  // namespace vantrel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vantrel::TForm70 form;
  try {
    vantrel::ReadForm(form, vantrel::TForm70::kClassName, text, vantrel::TForm70::Published());
  } catch (const vantrel::EReadError&) {
    return 0;
  }
  const void* fields[] = {form.Shape1,  form.Shape2,  form.Shape3,  form.Shape4,
                          form.Panel3,  form.Button2, form.Button1, form.Button3,
                          form.Button4, form.Button5, form.Button6, form.Panel1,
                          form.imgLogo, form.Panel2,  form.txtWebAddr, form.txtGPU};
  for (const void* field : fields)
    if (field == nullptr) std::abort();
  return 0;
}
