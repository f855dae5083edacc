#pragma once
// A form class's published members, its control fields and its handlers, for
// the reader to bind by name as the classic library binds published fields
// and events. A form class lists them once:
//   static const PublishedMember kMembers[] = {
//       {"Button1", &TForm70::Button1}, {"Button1Click", &TForm70::Button1Click}};

#include <functional>
#include <string_view>

#include "Component.h"
#include "Event.h"
#include "Form.h"

namespace vantrel {

class PublishedMember {
 public:
  // A field `C* Name;` that receives the control named Name.
  template <class Form, class C>
  PublishedMember(std::string_view name, C* Form::*field)
      : name_(name),
        fieldClass_(C::kClassName),
        bindField_([field](TForm& form, TComponent& component) {
          auto* typed = dynamic_cast<C*>(&component);
          if (typed) dynamic_cast<Form&>(form).*field = typed;
          return typed != nullptr;
        }) {}

  // A handler `void Name(TObject* Sender);` that events may name.
  template <class Form>
  PublishedMember(std::string_view name, void (Form::*method)(TObject*))
      : name_(name), bindMethod_([method](TForm& form) {
          Form& self = dynamic_cast<Form&>(form);
          return std::function<void(TObject*)>([&self, method](TObject* sender) { (self.*method)(sender); });
        }) {}

  std::string_view Name() const { return name_; }
  bool IsField() const { return static_cast<bool>(bindField_); }
  std::string_view FieldClass() const { return fieldClass_; }

  // Stores `component` in the field; false when it is not of the field's class.
  bool BindField(TForm& form, TComponent& component) const { return bindField_(form, component); }
  // The handler, called on `form`.
  TNotifyEvent BindMethod(TForm& form) const { return {std::string(name_), bindMethod_(form)}; }

 private:
  std::string_view name_;
  std::string_view fieldClass_;
  std::function<bool(TForm&, TComponent&)> bindField_;
  std::function<std::function<void(TObject*)>(TForm&)> bindMethod_;
};

}  // namespace vantrel
