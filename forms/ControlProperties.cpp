#include "ControlProperties.h"

#include <cstddef>
#include <string>

#include "Controls.h"
#include "Form.h"
#include "PropertyValue.h"
#include "Utf.h"

namespace vantrel {
namespace {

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
constexpr PropertyDef<TControl> kColor[] = {
    {"Color", [](TControl& c, const PropertyValue& v) { c.Color = v.Color(); }},
    {"ParentColor", [](TControl& c, const PropertyValue& v) { c.ParentColor = v.Bool(); }}};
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
constexpr PropertyDef<TWinControl> kTab[] = {
    {"TabOrder", [](TWinControl& c, const PropertyValue& v) { c.TabOrder = v.Size(); }},
    {"TabStop", [](TWinControl& c, const PropertyValue& v) { c.TabStop = v.Bool(); }}};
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
constexpr PropertyDef<TImage> kImage[] = {
    {"Picture.ResourceName", [](TImage& i, const PropertyValue& v) { i.Picture.ResourceName = ToUtf8(v.Text()); }},
    {"Proportional", [](TImage& i, const PropertyValue& v) { i.Proportional = v.Bool(); }},
    {"Stretch", [](TImage& i, const PropertyValue& v) { i.Stretch = v.Bool(); }},
    {"Center", [](TImage& i, const PropertyValue& v) { i.Center = v.Bool(); }},
    {"Transparent", [](TImage& i, const PropertyValue& v) { i.Transparent = v.Bool(); }}};
constexpr PropertyDef<TLabel> kLabel[] = {
    {"AutoSize", [](TLabel& l, const PropertyValue& v) { l.AutoSize = v.Bool(); }},
    {"Transparent", [](TLabel& l, const PropertyValue& v) { l.Transparent = v.Bool(); }}};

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
  return Apply(kForm, f, v) || Apply(kCaption, f, v) || Apply(kColor, f, v) || Apply(kFont, f, v) ||
         Apply(kBounds, f, v);
}
bool SetPanel(TControl& c, const PropertyValue& v) {
  auto& p = static_cast<TPanel&>(c);
  return Apply(kPanel, p, v) || Apply(kCaption, p, v) || Apply(kColor, p, v) || Apply(kFont, p, v) ||
         Apply(kTab, p, v) || Apply(kClick, p, v) || Apply(kDblClick, p, v) || Apply(kAlign, p, v) ||
         Apply(kBounds, p, v);
}
bool SetShape(TControl& c, const PropertyValue& v) {
  auto& s = static_cast<TShape&>(c);
  return Apply(kShape, s, v) || Apply(kAlign, s, v) || Apply(kBounds, s, v);
}
bool SetButton(TControl& c, const PropertyValue& v) {
  auto& b = static_cast<TButton&>(c);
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
  return Apply(kLabel, l, v) || Apply(kCaption, l, v) || Apply(kColor, l, v) || Apply(kFont, l, v) ||
         Apply(kClick, l, v) || Apply(kDblClick, l, v) || Apply(kAlign, l, v) || Apply(kBounds, l, v);
}

template <class C>
std::unique_ptr<TControl> Make() {
  return std::make_unique<C>();
}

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

std::unique_ptr<TControl> MakeControl(std::string_view className) {
  const ClassDef* c = FindClass(className);
  return c ? c->Make() : nullptr;
}

void SetProperty(TControl& target, const DfmProperty& p, const HandlerLookup& handlers) {
  const PropertyValue v(p, handlers);
  bool known = false;
  if (auto* form = dynamic_cast<TForm*>(&target)) {
    known = SetForm(*form, v);
  } else if (const ClassDef* c = FindClass(target.ClassName())) {
    known = c->Set(target, v);
  }
  if (!known)
    throw EReadError(p.Pos, "unknown property '" + p.Name + "' of " + std::string(target.ClassName()));
}

}  // namespace vantrel
