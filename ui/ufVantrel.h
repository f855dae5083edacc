#pragma once
// The main window. Its settings, layout and the six preset captions live in
// its definition (res/ufVantrel.dfm); this class names the controls and the
// two handlers the definition binds by name.

#include <span>
#include <string_view>

#include "Controls.h"
#include "Forms.h"

namespace vantrel {

class TForm70 : public TForm {
 public:
  static constexpr std::string_view kClassName = "TForm70";
  std::string_view ClassName() const override { return kClassName; }
  static std::span<const PublishedMember> Published();
  // Names the logo for screen readers: its hint tells what it does, not
  // what it is.
  void Loaded() override;

  TShape* Shape1 = nullptr;
  TShape* Shape2 = nullptr;
  TShape* Shape3 = nullptr;
  TShape* Shape4 = nullptr;
  TPanel* Panel3 = nullptr;
  TButton* Button2 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button3 = nullptr;
  TButton* Button4 = nullptr;
  TButton* Button5 = nullptr;
  TButton* Button6 = nullptr;
  TPanel* Panel1 = nullptr;
  TImage* imgLogo = nullptr;
  TPanel* Panel2 = nullptr;
  TLabel* txtWebAddr = nullptr;
  TLabel* txtGPU = nullptr;

  // Any of the six preset buttons: switch display device 0 to the mode its
  // caption names. A caption that does not parse raises EConvertError.
  void Button1Click(TObject* Sender);
  // The logo or the web address: open the maker's web site.
  void imgLogoDblClick(TObject* Sender);
};

extern TForm70* Form70;

}  // namespace vantrel
