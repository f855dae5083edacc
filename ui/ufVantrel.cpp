#include "ufVantrel.h"

#include "ChangeMonitorResolution.h"
#include "Platform.h"
#include "PresetCaption.h"
#include "WebSite.h"

namespace vantrel {

TForm70* Form70 = nullptr;

std::span<const PublishedMember> TForm70::Published() {
  static const PublishedMember kMembers[] = {
      {"Shape1", &TForm70::Shape1},
      {"Shape2", &TForm70::Shape2},
      {"Shape3", &TForm70::Shape3},
      {"Shape4", &TForm70::Shape4},
      {"Panel3", &TForm70::Panel3},
      {"Button2", &TForm70::Button2},
      {"Button1", &TForm70::Button1},
      {"Button3", &TForm70::Button3},
      {"Button4", &TForm70::Button4},
      {"Button5", &TForm70::Button5},
      {"Button6", &TForm70::Button6},
      {"Panel1", &TForm70::Panel1},
      {"imgLogo", &TForm70::imgLogo},
      {"Panel2", &TForm70::Panel2},
      {"txtWebAddr", &TForm70::txtWebAddr},
      {"txtGPU", &TForm70::txtGPU},
      {"Button1Click", &TForm70::Button1Click},
      {"imgLogoDblClick", &TForm70::imgLogoDblClick},
  };
  return kMembers;
}

void TForm70::Loaded() { imgLogo->AccessibleName = u"Zorvik logo"; }

void TForm70::Button1Click(TObject* Sender) {
  const auto [w, h] = ReadPresetCaption(As<TButton>(Sender).Caption);
  // Negative values reach the unsigned parameters bit for bit; the result is
  // not shown.
  ChangeMonitorResolution(0, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
}

// The sender is not looked at: logo and address open the same site.
void TForm70::imgLogoDblClick(TObject*) { ThePlatform().OpenUrl(*this, WebSiteAddress()); }

}  // namespace vantrel
