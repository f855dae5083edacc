// The two labels of the real main window on Qt's offscreen platform at the
// density the test's environment sets (QT_SCALE_FACTOR: 1, 1.5 for 144 dpi,
// 2 for 192 dpi): each is as tall as its text, in the window's own units and
// in device pixels, as the classic library's labels size to their text.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <string>

#include "MainWindowFixture.h"

namespace vantrel::test {
namespace {

class LabelDensity : public MainWindowTest {};

TEST_F(LabelDensity, LabelsAreAsTallAsTheirText) {
  TopLevel().show();
  const char* factor = std::getenv("QT_SCALE_FACTOR");
  const double ratio = TopLevel().devicePixelRatioF();
  ASSERT_DOUBLE_EQ(ratio, factor ? std::atof(factor) : 1.0) << "the density asked for is not the one shown";

  int below = WidgetNamed("Panel2").height();  // they stack from Panel2's bottom edge
  for (const char* name : {"txtWebAddr", "txtGPU"}) {
    SCOPED_TRACE(name);
    const QWidget& label = WidgetNamed(name);
    EXPECT_EQ(label.height(), QFontMetrics(label.font()).height());
    EXPECT_EQ(label.y() + label.height(), below);
    below = label.y();
    // In device pixels, against the text in the font at the device's size:
    // apart by no more than a window unit's rounding.
    QFont device = label.font();
    device.setPixelSize(static_cast<int>(std::lround(label.font().pixelSize() * ratio)));
    const int text = QFontMetrics(device).height();
    EXPECT_LE(std::abs(label.height() * ratio - text), ratio)
        << label.height() * ratio << " device pixels for " << text << " of text";
  }
}

}  // namespace
}  // namespace vantrel::test
