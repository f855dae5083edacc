// The Linux platform's browser: the address goes, unchanged, to the desktop's
// handler for its scheme, once per call.
#include <gtest/gtest.h>

#include <QDesktopServices>

#include "Forms.h"
#include "Platform.h"
#include "UrlRecorder.h"
#include "WebSite.h"

namespace vantrel::test {
namespace {

TEST(QtUrlOpener, HandsTheAddressToTheDesktopOncePerCall) {
  UrlRecorder recorder;
  QDesktopServices::setUrlHandler("http", &recorder, "Open");
  TForm owner;
  EXPECT_TRUE(ThePlatform().OpenUrl(owner, WebSiteAddress()));
  EXPECT_TRUE(ThePlatform().OpenUrl(owner, WebSiteAddress()));
  QDesktopServices::unsetUrlHandler("http");
  EXPECT_EQ(recorder.opened, QStringList({"http://www.zorvik.example/", "http://www.zorvik.example/"}));
}

// Nothing handles the address here (the offscreen platform has no desktop):
// the call says so and shows nothing.
TEST(QtUrlOpener, FailsQuietlyWhenNothingOpensTheAddress) {
  TForm owner;
  EXPECT_FALSE(ThePlatform().OpenUrl(owner, WebSiteAddress()));
}

}  // namespace
}  // namespace vantrel::test
