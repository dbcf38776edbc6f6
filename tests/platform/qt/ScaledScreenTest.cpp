// ScaledScreenTest.cpp - the window layer on a screen scaled by 2 (a
// program of its own: the scale is read when the toolkit starts). The
// message boxes' icons were the toolkit's 32-pixel bitmaps scaled up, blurred
// beside the sharp toolbar: they are drawn at the screen's pixel density.
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QStyle>

#include <cstdlib>
#include <cstring>

namespace {

__attribute__((constructor(101))) void ScaleTheScreen() { setenv("QT_SCALE_FACTOR", "2", 1); }

struct IconCase {
  UINT type;
  const char* name;
};

TEST(ScaledScreen, MessageBoxIconsAreDrawnAtTheScreensPixelDensity) {
  for (const IconCase& c : {IconCase{MB_ICONERROR, "error"}, IconCase{MB_ICONWARNING, "warning"},
                            IconCase{MB_ICONQUESTION, "question"}, IconCase{MB_ICONINFORMATION, "information"}}) {
    SCOPED_TRACE(c.name);
    QImage icon;
    qreal dpr = 0;
    int logical = 0;
    TestSeams::SetToolkitDialogHandler([&](const TestSeams::ToolkitDialogView& view) {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(nullptr, box);
      // The icon is the box's one label that shows a picture (the text's
      // label shows none).
      QPixmap pixmap;
      int nPictures = 0;
      for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (label->pixmap().isNull()) continue;
        pixmap = label->pixmap();
        ++nPictures;
      }
      ASSERT_EQ(1, nPictures);
      icon = pixmap.toImage();
      dpr = pixmap.devicePixelRatio();
      logical = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
      if (const char* dir = std::getenv("ZEL_PICTURE_DIR"))
        view.grab((std::string(dir) + "/message-box-2x-" + c.name + ".png").c_str());
      view.press(VK_RETURN, 0);
    });
    EXPECT_EQ(IDOK, ::MessageBox(nullptr, "Text", "Caption", MB_OK | c.type));
    TestSeams::SetToolkitDialogHandler(nullptr);
    ASSERT_FALSE(icon.isNull());
    // As many pixels as the icon's place has on this screen: the toolkit's
    // 32 x 32 bitmap (at density 1) was scaled up on the screen.
    EXPECT_DOUBLE_EQ(2.0, dpr);
    EXPECT_EQ(2 * logical, icon.width());
    EXPECT_EQ(2 * logical, icon.height());
    // Drawn, not blank.
    int nOpaque = 0;
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x) nOpaque += qAlpha(icon.pixel(x, y)) == 255;
    EXPECT_GT(nOpaque, icon.width() * icon.height() / 4);
  }
}

}  // namespace
