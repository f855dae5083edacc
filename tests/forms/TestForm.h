#pragma once
// A small form class for the reader's fixtures: two fields, two handlers.

#include <span>
#include <string>
#include <vector>

#include "Controls.h"
#include "Forms.h"

namespace vantrel::test {

class TTestForm : public TForm {
 public:
  static constexpr std::string_view kClassName = "TTestForm";
  std::string_view ClassName() const override { return kClassName; }
  static std::span<const PublishedMember> Published() {
    static const PublishedMember kMembers[] = {
        {"Button1", &TTestForm::Button1},
        {"Label1", &TTestForm::Label1},
        {"Button1Click", &TTestForm::Button1Click},
        {"Label1DblClick", &TTestForm::Label1DblClick},
    };
    return kMembers;
  }

  TButton* Button1 = nullptr;
  TLabel* Label1 = nullptr;

  // Which handler saw which sender, in order.
  std::vector<std::pair<std::string, TObject*>> calls;
  void Button1Click(TObject* Sender) { calls.emplace_back("Button1Click", Sender); }
  void Label1DblClick(TObject* Sender) { calls.emplace_back("Label1DblClick", Sender); }
};

// A form class whose stored definition is refused.
class TRefusedForm : public TTestForm {
 public:
  static constexpr std::string_view kClassName = "TRefusedForm";
};

// A form class with nothing stored under its name.
class TMissingForm : public TTestForm {
 public:
  static constexpr std::string_view kClassName = "TMissingForm";
};

}  // namespace vantrel::test
