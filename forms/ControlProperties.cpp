// The classes a window definition may name and the properties each of them
// accepts, and the reading of their values: the tables behind ReadForm.
#include "FormReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "Utf.h"

namespace vantrel {
namespace {

// One row of a name table: the spelling a definition uses and the value it stands for.
template <class E>
struct EnumName {
  std::string_view Name;
  E Value;
};

// The value named `name`, or null.
template <class E, std::size_t N>
const E* Lookup(const EnumName<E> (&names)[N], std::string_view name) {
  // The match is exact, case included. The pointer leads into the table itself, so it stays valid
  // because the tables here have static storage.
  for (const auto& n : names)
    if (n.Name == name) return &n.Value;
  return nullptr;
}

// Colours and character sets by the names a definition writes.
constexpr EnumName<TColor> kColors[] = {
    {"clBlack", clBlack}, {"clWhite", clWhite},           {"clBlue", clBlue},       {"clLime", clLime},
    {"clAqua", clAqua},   {"clWindowText", clWindowText}, {"clBtnFace", clBtnFace}, {"clWindow", clWindow}};
constexpr EnumName<TFontCharset> kCharsets[] = {{"ANSI_CHARSET", TFontCharset::Ansi},
                                                {"DEFAULT_CHARSET", TFontCharset::Default},
                                                {"SYMBOL_CHARSET", TFontCharset::Symbol},
                                                {"SHIFTJIS_CHARSET", TFontCharset::ShiftJis},
                                                {"GB2312_CHARSET", TFontCharset::Gb2312},
                                                {"CHINESEBIG5_CHARSET", TFontCharset::ChineseBig5}};

// "integer 5", "a string", "identifier 'x'", "a set": for messages.
std::string DescribeValue(const DfmValue& v) {
  // Whatever is none of the three kinds tested is reported as a string, so a new kind of value
  // needs its own test here.
  if (const auto* i = std::get_if<std::int32_t>(&v.Data)) return "integer " + std::to_string(*i);
  if (const auto* id = std::get_if<DfmIdent>(&v.Data)) return "identifier '" + id->Name + "'";
  if (std::holds_alternative<DfmSet>(v.Data)) return "a set";
  return "a string";
}

// One property's value read as its property's type requires, or refused
// with the value's position, the property and what was expected.
class PropertyValue {
 public:
  PropertyValue(const DfmProperty& p, const HandlerLookup& handlers) : p_(p), handlers_(handlers) {}

  const std::string& Name() const { return p_.Name; }

  // No return is needed after Expected, which always throws; the other readers end the same way.
  std::int32_t Int() const {
    if (const auto* i = std::get_if<std::int32_t>(&p_.Value.Data)) return *i;
    Expected("an integer");
  }
  int Size() const {
    const std::int32_t i = Int();
    if (i < 0) Expected("an integer of 0 or more");
    return i;
  }
  // Unlike Size this refuses 0 as well; PixelsPerInch is read through it.
  int Positive() const {
    const std::int32_t i = Int();
    if (i <= 0) Expected("an integer above 0");
    return i;
  }
  std::u16string Text() const {
    if (const auto* s = std::get_if<std::u16string>(&p_.Value.Data)) return *s;
    Expected("a string");
  }
  // Two checks: Ident refuses a value that is no identifier, then the spelling must match exactly,
  // so 'true' is refused like any other word.
  bool Bool() const {
    const std::string& id = Ident("True or False");
    if (id != "True" && id != "False") Expected("True or False");
    return id == "True";
  }
  // A number is taken as its 32-bit pattern, without a range check: -1 becomes 0xFFFFFFFF. Only an
  // identifier is looked up in kColors.
  TColor Color() const {
    if (const auto* i = std::get_if<std::int32_t>(&p_.Value.Data))
      return static_cast<TColor>(static_cast<std::uint32_t>(*i));
    if (const TColor* c = Lookup(kColors, Ident("a colour"))) return *c;
    Expected("a colour (clWhite, clBlue, … or a number)");
  }
  // A number needs only to lie within 0 to 255 and may be one that kCharsets does not name; an
  // identifier must be in the table.
  TFontCharset Charset() const {
    if (const auto* i = std::get_if<std::int32_t>(&p_.Value.Data)) {
      if (*i < 0 || *i > 255) Expected("a character set from 0 to 255");
      return static_cast<TFontCharset>(*i);
    }
    if (const TFontCharset* c = Lookup(kCharsets, Ident("a character set"))) return *c;
    Expected("a character set (ANSI_CHARSET, DEFAULT_CHARSET, …)");
  }
  // Only names are accepted, never the number behind one. The list of names is built on every
  // call, as Ident's argument, even when the value turns out to be good.
  template <class E, std::size_t N>
  E Enum(const EnumName<E> (&names)[N]) const {
    if (const E* e = Lookup(names, Ident(OneOf(names)))) return *e;
    Expected(OneOf(names));
  }
  // Members are gathered in a local set, so one unknown name refuses the whole value and leaves
  // the target as it was. Order and repeats do not matter: [fsBold, fsBold] equals [fsBold]. An
  // empty set is accepted and gives no members.
  template <class E, std::size_t N>
  TSet<E> Set(const EnumName<E> (&names)[N]) const {
    const auto* set = std::get_if<DfmSet>(&p_.Value.Data);
    if (!set) Expected("a set of " + OneOf(names));
    TSet<E> result;
    for (const std::string& m : set->Members) {
      const E* found = Lookup(names, m);
      if (!found) Expected("a set of " + OneOf(names) + ", not containing '" + m + "'");
      result.Include(*found);
    }
    return result;
  }
  // Ident is called for its check alone, so its result is dropped; the lookup gets the whole
  // property, not just the handler's name, and decides what the name is bound to.
  TNotifyEvent Event() const {
    Ident("a handler name");
    return handlers_(p_);
  }

 private:
  // Reports the position of the value, whereas an unknown property is reported at the position of
  // the property. The noreturn mark is what lets the readers end on this call without a return
  // statement.
  [[noreturn]] void Expected(const std::string& what) const {
    throw EReadError(p_.Value.Pos, "expected " + what + " for " + p_.Name + ", found " + DescribeValue(p_.Value));
  }
  // The reference leads into the property's own value, so it lives as long as that property.
  const std::string& Ident(const std::string& what) const {
    if (const auto* id = std::get_if<DfmIdent>(&p_.Value.Data)) return id->Name;
    Expected(what);
  }
  // For kAligns this gives "one of alNone, alTop, alBottom, …"; the first name gets no comma
  // before it.
  template <class E, std::size_t N>
  static std::string OneOf(const EnumName<E> (&names)[N]) {
    std::string s = "one of ";
    for (std::size_t i = 0; i < N; ++i) s.append(i ? ", " : "").append(names[i].Name);
    return s;
  }

  // Both are references, so a PropertyValue must not outlive the property or the handler lookup it
  // was made from. SetProperty keeps one on its stack for the length of a call.
  const DfmProperty& p_;
  const HandlerLookup& handlers_;
};

constexpr EnumName<TAlign> kAligns[] = {
    {"alNone", TAlign::alNone}, {"alTop", TAlign::alTop},     {"alBottom", TAlign::alBottom},
    {"alLeft", TAlign::alLeft}, {"alRight", TAlign::alRight}, {"alClient", TAlign::alClient}};
constexpr EnumName<TFontStyle> kFontStyles[] = {{"fsBold", TFontStyle::fsBold},
                                                {"fsItalic", TFontStyle::fsItalic},
                                                {"fsUnderline", TFontStyle::fsUnderline},
                                                {"fsStrikeOut", TFontStyle::fsStrikeOut}};
constexpr EnumName<TBevelCut> kBevels[] = {{"bvNone", TBevelCut::bvNone},
                                           {"bvLowered", TBevelCut::bvLowered},
                                           {"bvRaised", TBevelCut::bvRaised},
                                           {"bvSpace", TBevelCut::bvSpace}};
constexpr EnumName<TBorderIcon> kBorderIcons[] = {{"biSystemMenu", TBorderIcon::biSystemMenu},
                                                  {"biMinimize", TBorderIcon::biMinimize},
                                                  {"biMaximize", TBorderIcon::biMaximize},
                                                  {"biHelp", TBorderIcon::biHelp}};
constexpr EnumName<TFormBorderStyle> kBorderStyles[] = {
    {"bsNone", TFormBorderStyle::bsNone},         {"bsSingle", TFormBorderStyle::bsSingle},
    {"bsSizeable", TFormBorderStyle::bsSizeable}, {"bsDialog", TFormBorderStyle::bsDialog},
    {"bsToolWindow", TFormBorderStyle::bsToolWindow}, {"bsSizeToolWin", TFormBorderStyle::bsSizeToolWin}};
constexpr EnumName<TPosition> kPositions[] = {
    {"poDesigned", TPosition::poDesigned},
    {"poDefault", TPosition::poDefault},
    {"poDefaultPosOnly", TPosition::poDefaultPosOnly},
    {"poDefaultSizeOnly", TPosition::poDefaultSizeOnly},
    {"poScreenCenter", TPosition::poScreenCenter},
    {"poDesktopCenter", TPosition::poDesktopCenter},
    {"poMainFormCenter", TPosition::poMainFormCenter},
    {"poOwnerFormCenter", TPosition::poOwnerFormCenter}};

// A row ties a property name to the code that reads its value and stores it. Set is a plain
// function pointer, so the lambdas in the tables must not capture anything. The reader runs before
// the assignment, so a refused value leaves the field unchanged.
template <class C>
struct PropertyDef {
  std::string_view Name;
  void (*Set)(C&, const PropertyValue&);
};

// Property groups, each published by the classes that have it.
constexpr PropertyDef<TControl> kBounds[] = {
    {"Left", [](TControl& c, const PropertyValue& v) { c.Left = v.Int(); }},
    {"Top", [](TControl& c, const PropertyValue& v) { c.Top = v.Int(); }},
    {"Width", [](TControl& c, const PropertyValue& v) { c.Width = v.Size(); }},
    {"Height", [](TControl& c, const PropertyValue& v) { c.Height = v.Size(); }},
    {"Hint", [](TControl& c, const PropertyValue& v) { c.Hint = v.Text(); }},
    {"ShowHint", [](TControl& c, const PropertyValue& v) { c.ShowHint = v.Bool(); }},
    {"ParentShowHint", [](TControl& c, const PropertyValue& v) { c.ParentShowHint = v.Bool(); }}};
constexpr PropertyDef<TControl> kAlign[] = {
    {"Align", [](TControl& c, const PropertyValue& v) { c.Align = v.Enum(kAligns); }}};
constexpr PropertyDef<TControl> kCaption[] = {
    {"Caption", [](TControl& c, const PropertyValue& v) { c.Caption = v.Text(); }}};
// Color does not switch ParentColor off: a definition that leaves ParentColor on still shows the
// parent's colour.
constexpr PropertyDef<TControl> kColor[] = {
    {"Color", [](TControl& c, const PropertyValue& v) { c.Color = v.Color(); }},
    {"ParentColor", [](TControl& c, const PropertyValue& v) { c.ParentColor = v.Bool(); }}};
// A dotted name is compared as a whole, and each row changes one field of the font, leaving the
// others at what they were. ParentFont starts as true, so these fields take effect only once the
// definition sets it to False.
constexpr PropertyDef<TControl> kFont[] = {
    {"Font.Name", [](TControl& c, const PropertyValue& v) { c.Font.Name = v.Text(); }},
    {"Font.Height", [](TControl& c, const PropertyValue& v) { c.Font.Height = v.Int(); }},
    {"Font.Charset", [](TControl& c, const PropertyValue& v) { c.Font.Charset = v.Charset(); }},
    {"Font.Color", [](TControl& c, const PropertyValue& v) { c.Font.Color = v.Color(); }},
    {"Font.Style", [](TControl& c, const PropertyValue& v) { c.Font.Style = v.Set(kFontStyles); }},
    {"ParentFont", [](TControl& c, const PropertyValue& v) { c.ParentFont = v.Bool(); }}};
constexpr PropertyDef<TControl> kClick[] = {
    {"OnClick", [](TControl& c, const PropertyValue& v) { c.OnClick = v.Event(); }}};
constexpr PropertyDef<TControl> kDblClick[] = {
    {"OnDblClick", [](TControl& c, const PropertyValue& v) { c.OnDblClick = v.Event(); }}};
// TabOrder goes through Size, so a negative position is refused here.
constexpr PropertyDef<TWinControl> kTab[] = {
    {"TabOrder", [](TWinControl& c, const PropertyValue& v) { c.TabOrder = v.Size(); }},
    {"TabStop", [](TWinControl& c, const PropertyValue& v) { c.TabStop = v.Bool(); }}};
// ClientWidth and ClientHeight are kept apart from the Width and Height that a form also accepts
// through kBounds; setting one pair does not touch the other.
constexpr PropertyDef<TForm> kForm[] = {
    {"ClientWidth", [](TForm& f, const PropertyValue& v) { f.ClientWidth = v.Size(); }},
    {"ClientHeight", [](TForm& f, const PropertyValue& v) { f.ClientHeight = v.Size(); }},
    {"BorderIcons", [](TForm& f, const PropertyValue& v) { f.BorderIcons = v.Set(kBorderIcons); }},
    {"BorderStyle", [](TForm& f, const PropertyValue& v) { f.BorderStyle = v.Enum(kBorderStyles); }},
    {"Position", [](TForm& f, const PropertyValue& v) { f.Position = v.Enum(kPositions); }},
    {"PixelsPerInch", [](TForm& f, const PropertyValue& v) { f.PixelsPerInch = v.Positive(); }},
    {"TextHeight", [](TForm& f, const PropertyValue& v) { f.TextHeight = v.Int(); }}};
constexpr PropertyDef<TPanel> kPanel[] = {
    {"BevelOuter", [](TPanel& p, const PropertyValue& v) { p.BevelOuter = v.Enum(kBevels); }},
    {"ParentBackground", [](TPanel& p, const PropertyValue& v) { p.ParentBackground = v.Bool(); }}};
constexpr PropertyDef<TShape> kShape[] = {
    {"Pen.Color", [](TShape& s, const PropertyValue& v) { s.Pen.Color = v.Color(); }}};
// The resource name is kept in UTF-8, while the definition's strings are UTF-16, hence the
// conversion.
constexpr PropertyDef<TImage> kImage[] = {
    {"Picture.ResourceName", [](TImage& i, const PropertyValue& v) { i.Picture.ResourceName = ToUtf8(v.Text()); }},
    {"Proportional", [](TImage& i, const PropertyValue& v) { i.Proportional = v.Bool(); }},
    {"Stretch", [](TImage& i, const PropertyValue& v) { i.Stretch = v.Bool(); }},
    {"Center", [](TImage& i, const PropertyValue& v) { i.Center = v.Bool(); }},
    {"Transparent", [](TImage& i, const PropertyValue& v) { i.Transparent = v.Bool(); }}};
constexpr PropertyDef<TLabel> kLabel[] = {
    {"AutoSize", [](TLabel& l, const PropertyValue& v) { l.AutoSize = v.Bool(); }},
    {"Transparent", [](TLabel& l, const PropertyValue& v) { l.Transparent = v.Bool(); }}};

// C is the class the table was written for and T the target's own class; a TControl table serves
// any control because the reference converts to the base. False means only that the name is not in
// this table: a known name with a bad value throws from Set, so the caller does not go on to try
// other tables.
template <class C, std::size_t N, class T>
bool Apply(const PropertyDef<C> (&table)[N], T& target, const PropertyValue& v) {
  for (const auto& def : table) {
    if (def.Name != v.Name()) continue;
    def.Set(target, v);
    return true;
  }
  return false;
}

// What each class publishes.
bool SetForm(TForm& f, const PropertyValue& v) {
  // The chain stops at the first table that knows the name. Forms do not take the Align, tab or
  // click groups, so OnClick on a form ends as an unknown property.
  return Apply(kForm, f, v) || Apply(kCaption, f, v) || Apply(kColor, f, v) || Apply(kFont, f, v) ||
         Apply(kBounds, f, v);
}
bool SetPanel(TControl& c, const PropertyValue& v) {
  // The cast is unchecked. It holds because SetProperty picks this function by the target's class
  // name; the same goes for the four functions below.
  auto& p = static_cast<TPanel&>(c);
  return Apply(kPanel, p, v) || Apply(kCaption, p, v) || Apply(kColor, p, v) || Apply(kFont, p, v) ||
         Apply(kTab, p, v) || Apply(kClick, p, v) || Apply(kDblClick, p, v) || Apply(kAlign, p, v) ||
         Apply(kBounds, p, v);
}
bool SetShape(TControl& c, const PropertyValue& v) {
  auto& s = static_cast<TShape&>(c);
  // Caption, Color, Font and the click events are not published for a shape; its one colour is
  // Pen.Color.
  return Apply(kShape, s, v) || Apply(kAlign, s, v) || Apply(kBounds, s, v);
}
bool SetButton(TControl& c, const PropertyValue& v) {
  auto& b = static_cast<TButton&>(c);
  // A button takes neither Color nor OnDblClick, so a definition that writes them is refused.
  return Apply(kCaption, b, v) || Apply(kFont, b, v) || Apply(kTab, b, v) || Apply(kClick, b, v) ||
         Apply(kAlign, b, v) || Apply(kBounds, b, v);
}
bool SetImage(TControl& c, const PropertyValue& v) {
  auto& i = static_cast<TImage&>(c);
  return Apply(kImage, i, v) || Apply(kClick, i, v) || Apply(kDblClick, i, v) || Apply(kAlign, i, v) ||
         Apply(kBounds, i, v);
}
bool SetLabel(TControl& c, const PropertyValue& v) {
  auto& l = static_cast<TLabel&>(c);
  // TabOrder and TabStop are absent here: only the panel and the button take the tab group.
  return Apply(kLabel, l, v) || Apply(kCaption, l, v) || Apply(kColor, l, v) || Apply(kFont, l, v) ||
         Apply(kClick, l, v) || Apply(kDblClick, l, v) || Apply(kAlign, l, v) || Apply(kBounds, l, v);
}

// Gives every class a maker of one signature, so that its address fits ClassDef::Make.
template <class C>
std::unique_ptr<TControl> Make() {
  return std::make_unique<C>();
}

// Make and Set of one row must belong to the same class, since Set casts to it without a check. A
// new control class needs a row in kClasses to be made or to accept properties.
struct ClassDef {
  std::string_view Name;
  std::unique_ptr<TControl> (*Make)();
  bool (*Set)(TControl&, const PropertyValue&);
};

constexpr ClassDef kClasses[] = {
    {TPanel::kClassName, Make<TPanel>, SetPanel},    {TShape::kClassName, Make<TShape>, SetShape},
    {TButton::kClassName, Make<TButton>, SetButton}, {TImage::kClassName, Make<TImage>, SetImage},
    {TLabel::kClassName, Make<TLabel>, SetLabel}};

const ClassDef* FindClass(std::string_view name) {
  for (const ClassDef& c : kClasses)
    if (c.Name == name) return &c;
  return nullptr;
}

}  // namespace

// An unknown class name gives null rather than an exception, so the caller has to test the result.
// The control comes with its defaults, without a parent or an owner.
std::unique_ptr<TControl> MakeControl(std::string_view className) {
  const ClassDef* c = FindClass(className);
  return c ? c->Make() : nullptr;
}

void SetProperty(TControl& target, const DfmProperty& p, const HandlerLookup& handlers) {
  const PropertyValue v(p, handlers);
  bool known = false;
  // Forms are recognised by type because kClasses has no row for them. Every other target is found
  // by its class name; one without a row falls through with known still false and gets the same
  // error as a misspelt property.
  if (auto* form = dynamic_cast<TForm*>(&target)) {
    known = SetForm(*form, v);
  } else if (const ClassDef* c = FindClass(target.ClassName())) {
    known = c->Set(target, v);
  }
  // Reached only for names: a bad value of a known property has already thrown from its reader,
  // with its own message.
  if (!known)
    throw EReadError(p.Pos, "unknown property '" + p.Name + "' of " + std::string(target.ClassName()));
}

}  // namespace vantrel
