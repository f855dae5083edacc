/*
 * Turns the parsed tree of a form definition into live controls in one depth-first walk. The root
 * fills the form itself; below it, a control is made, handed to the form, named, parented and
 * bound to its published field before its properties are set and its own children follow. Event
 * properties come back through a lookup that turns a handler's name into a call on the form. The
 * walk records the fields it has bound, so that a declared field without a control is caught at
 * the end.
 */
#include "FormReader.h"

#include <map>
#include <set>
#include <string>
#include <utility>

namespace vantrel {
namespace {

class Reader {
 public:
  Reader(TForm& form, std::string_view className, std::span<const PublishedMember> published)
      : form_(form), className_(className), published_(published) {
    // The lookup captures this, so a Reader must stay where it was built: a copy would still call
    // the first one.
    handlers_ = [this](const DfmProperty& p) { return Handler(p); };
  }

  void Read(const DfmObject& root) {
    if (root.ClassName != className_)
      throw EReadError(root.ClassPos, "expected class " + std::string(className_) + ", found " + root.ClassName);
    // Named before the children are made, because Child compares each new name with the form's
    // own.
    form_.Name = root.Name;
    SetProperties(form_, root);
    Children(form_, root);
    for (const PublishedMember& m : published_)
      if (m.IsField() && !bound_.contains(m.Name()))
        throw EReadError(root.Pos, std::string(className_) + " declares " + std::string(m.Name()) +
                                       ", which the definition lacks");
  }

 private:
  void SetProperties(TControl& target, const DfmObject& o) {
    std::set<std::string_view> seen;
    for (const DfmProperty& p : o.Properties) {
      if (!seen.insert(p.Name).second)
        throw EReadError(p.Pos, "expected each property once, found " + p.Name + " a second time");
      SetProperty(target, p, handlers_);
    }
  }

  void Children(TControl& parent, const DfmObject& o) {
    auto* container = dynamic_cast<TWinControl*>(&parent);
    std::map<int, const std::string*> tabOrders;
    for (const DfmObject& child : o.Children) {
      if (!container)
        throw EReadError(child.Pos, "expected 'end': a " + std::string(parent.ClassName()) +
                                        " cannot hold other controls");
      TControl& c = Child(*container, child);
      const auto* w = dynamic_cast<const TWinControl*>(&c);
      // Only a TabOrder written in the definition is compared, so a control left at its default
      // cannot clash. The map belongs to one parent: two siblings with TabOrder 0 are refused, but
      // a 0 inside another panel is accepted.
      const DfmProperty* tabOrder = Find(child, "TabOrder");
      if (!w || !tabOrder) continue;
      if (const auto [at, fresh] = tabOrders.emplace(w->TabOrder, &c.Name); !fresh)
        throw EReadError(tabOrder->Value.Pos, "expected a TabOrder of its own, found " +
                                                  std::to_string(w->TabOrder) + ", already " + *at->second + "'s");
    }
  }

  TControl& Child(TWinControl& parent, const DfmObject& o) {
    std::unique_ptr<TControl> made = MakeControl(o.ClassName);
    if (!made)
      throw EReadError(o.ClassPos, "unknown class '" + o.ClassName +
                                       "': expected TButton, TImage, TLabel, TPanel or TShape");
    if (o.Name == form_.Name || form_.FindComponent(o.Name))
      throw EReadError(o.NamePos, "expected a new name, found '" + o.Name + "' a second time");
    TControl& c = form_.Own(std::move(made));
    c.Name = o.Name;
    c.SetParent(&parent);
    BindField(c, o);
    // Must precede the return to Children, which reads the TabOrder set here.
    SetProperties(c, o);
    Children(c, o);
    return c;
  }

  void BindField(TControl& c, const DfmObject& o) {
    for (const PublishedMember& m : published_) {
      if (!m.IsField() || m.Name() != o.Name) continue;
      if (!m.BindField(form_, c))
        throw EReadError(o.ClassPos, "expected " + std::string(m.FieldClass()) + " for the field " + o.Name +
                                         ", found " + o.ClassName);
      bound_.insert(m.Name());
    }
  }

  TNotifyEvent Handler(const DfmProperty& p) {
    // The value must hold an identifier by now; std::get throws for another kind, and that would
    // not be an EReadError.
    const std::string& name = std::get<DfmIdent>(p.Value.Data).Name;
    for (const PublishedMember& m : published_)
      if (!m.IsField() && m.Name() == name) return m.BindMethod(form_);
    throw EReadError(p.Value.Pos, "expected a handler of " + std::string(className_) + " for " + p.Name +
                                      ", found unknown '" + name + "'");
  }

  static const DfmProperty* Find(const DfmObject& o, std::string_view property) {
    // SetProperties has already refused repeats, so at most one property matches.
    const DfmProperty* last = nullptr;
    for (const DfmProperty& p : o.Properties)
      if (p.Name == property) last = &p;
    return last;
  }

  TForm& form_;
  std::string_view className_;
  std::span<const PublishedMember> published_;
  HandlerLookup handlers_;
  std::set<std::string_view> bound_;
};

}  // namespace

void ReadForm(TForm& form, std::string_view className, std::string_view text,
              std::span<const PublishedMember> published) {
  // The parsed tree is a temporary that lasts until this statement ends, which covers the views
  // and pointers the reader keeps into it. A throw skips Loaded, so Loaded sees only a form read
  // to the end.
  Reader(form, className, published).Read(ParseDfm(text));
  form.Loaded();
}

}  // namespace vantrel
