// SPDX-License-Identifier: GPL-3.0-or-later
// The schematics are drawn from their vectors at the device pixel ratio: at twice the pixels
// a wire is two solid device pixels with white beside it, never a blurred grey band.
#include "main_window_fixture.hpp"

namespace {

int darkness(const QImage& image, int x, int y) {
    return 255 - qGray(image.pixel(x, y));
}

TEST_F(MainWindowTest, SchematicWiresStaySharpAtTwiceThePixels) {
    QWidget* lopass = child<QWidget>("lopass");
    QImage image(lopass->size() * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    lopass->render(&image);

    // The first stage's signal row, y 66, between the input and the first resistor.
    for (int x = 64; x < 72; ++x) {
        EXPECT_GT(darkness(image, x, 132), 230) << x;
        EXPECT_GT(darkness(image, x, 133), 230) << x;
        EXPECT_LT(darkness(image, x, 131), 25) << x;
        EXPECT_LT(darkness(image, x, 134), 25) << x;
    }
    // The first stage's output column, x 170, between the top row and the link dot.
    for (int y = 80; y < 110; ++y) {
        EXPECT_GT(darkness(image, 340, y), 230) << y;
        EXPECT_GT(darkness(image, 341, y), 230) << y;
        EXPECT_LT(darkness(image, 339, y), 25) << y;
        EXPECT_LT(darkness(image, 342, y), 25) << y;
    }
}

// On a screen scaled by QT_SCALE_FACTOR the window's own backing store is used. The pixel rows
// below are those of a screen scaled by 2; the suite runs at every scale, so there is nothing to
// skip at the others.
TEST_F(MainWindowTest, TheShownSchematicIsDrawnAtTheScreensPixels) {
    QWidget* lopass = child<QWidget>("lopass");
    const QPixmap shown = lopass->grab();
    const qreal ratio = shown.devicePixelRatio();
    EXPECT_EQ(shown.size(), (QSizeF(lopass->size()) * ratio).toSize());
    if (ratio != 2) {
        return;
    }
    const QImage image = shown.toImage();
    for (int x = 64; x < 72; ++x) {
        EXPECT_GT(darkness(image, x, 133), 230) << x;
        EXPECT_LT(darkness(image, x, 134), 25) << x;
    }
}

} // namespace
