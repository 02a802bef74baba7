// SPDX-License-Identifier: GPL-3.0-or-later
// The four schematics: ink where the drawing has its landmarks, white where it is empty.
#include "main_window_fixture.hpp"

#include <QPainter>
#include <QSvgRenderer>

namespace {

struct Schematic {
    const char* name;
    QSize size;
    std::vector<QPoint> ink;
    std::vector<QPoint> white;
};

// Ink is black enough to read as a line; white is the untouched ground.
bool isInk(QRgb pixel) {
    return qGray(pixel) < 128;
}
bool isWhite(QRgb pixel) {
    return qGray(pixel) > 250;
}

QImage render(const QString& resource, QSize size) {
    QSvgRenderer renderer(resource);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

// Landmarks of the single-stage pictures.
const std::vector<QPoint> twelveInk = {
    {23, 64},   {19, 64},  {27, 64},   {23, 61},   {23, 67}, // input terminal, 9 x 7
    {30, 64},   {60, 64},  {100, 64},  {58, 64},   {62, 64}, // signal row, junction and plus dots
    {60, 40},   {60, 30},  {130, 30},  {168, 30},            // junction riser and top row
    {123, 57},  {123, 72}, {123, 87},  {153, 72},            // op-amp left side and tip
    {168, 50},  {168, 96}, {168, 72},  {166, 72},            // output column and its dot
    {115, 80},  {108, 88}, {140, 96},                        // follower loop
    {100, 124}, {89, 125}, {111, 126}, {100, 126},           // ground element wire and bar
    {178, 72},  {189, 72}, {185, 72},  {193, 72},            // output row and terminal
};
const std::vector<QPoint> twelveWhite = {
    {138, 72}, {20, 20},   {200, 110}, {248, 136}, {245, 30},
    {88, 125}, {112, 125}, {100, 128}, {150, 110}, {215, 100},
};

// Landmarks of the two-stage pictures.
const std::vector<QPoint> twentyFourInk = {
    {26, 66},   {22, 66},   {30, 66},   {62, 66},  {102, 66}, // input terminal, first-stage dots
    {62, 28},   {100, 28},  {170, 28},  {170, 50},            // top row and output column
    {125, 59},  {125, 74},  {125, 89},  {155, 74},            // first op-amp
    {170, 74},  {170, 62},  {170, 97},  {110, 90}, {140, 97}, // output and link dots, loop
    {91, 132},  {113, 133}, {102, 120},                       // first ground
    {218, 62},  {258, 62},  {218, 28},  {339, 28}, {339, 60}, // second stage
    {285, 55},  {285, 70},  {285, 85},  {315, 70},            // second op-amp
    {339, 70},  {339, 94},  {270, 90},  {300, 94}, {355, 94}, // output dots and loop
    {247, 132}, {269, 133}, {258, 120},                       // second ground
    {366, 94},  {362, 94},  {370, 94},                        // output terminal
};
const std::vector<QPoint> twentyFourWhite = {
    {140, 74}, {300, 70},  {195, 110}, {10, 130},  {400, 140},
    {90, 132}, {114, 132}, {246, 132}, {270, 132}, {350, 50},
};

const Schematic schematics[] = {
    {"lp12", {249, 137}, twelveInk, twelveWhite},
    {"hp12", {249, 137}, twelveInk, twelveWhite},
    {"lopass", {407, 146}, twentyFourInk, twentyFourWhite},
    {"hipass", {407, 146}, twentyFourInk, twentyFourWhite},
};

class Landmarks : public testing::TestWithParam<Schematic> {};

TEST_P(Landmarks, HaveInkWhereTheDrawingHasThem) {
    const Schematic& schematic = GetParam();
    const QString resource = QString(":/schematics/%1.svg").arg(schematic.name);
    ASSERT_EQ(QSvgRenderer(resource).defaultSize(), schematic.size);
    const QImage image = render(resource, schematic.size);
    for (const QPoint& point : schematic.ink) {
        EXPECT_TRUE(isInk(image.pixel(point)))
            << schematic.name << " has no ink at " << point.x() << ", " << point.y();
    }
    for (const QPoint& point : schematic.white) {
        EXPECT_TRUE(isWhite(image.pixel(point)))
            << schematic.name << " has ink at " << point.x() << ", " << point.y();
    }
}

TEST_P(Landmarks, KeepTheirInkInsideTheSchematicArea) {
    const Schematic& schematic = GetParam();
    const QImage image = render(QString(":/schematics/%1.svg").arg(schematic.name), schematic.size);
    // The two-stage pictures overhang the 401 x 145 box with blank margin only.
    const QRect inkArea = schematic.size.width() == 407 ? QRect(QPoint(7, 12), QPoint(389, 133))
                                                        : QRect(QPoint(0, 0), QPoint(245, 136));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inkArea.contains(x, y) && !isWhite(image.pixel(x, y))) {
                ADD_FAILURE() << schematic.name << " has ink outside at " << x << ", " << y;
                return;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, Landmarks, testing::ValuesIn(schematics), byName);

// A picture box drawn at one device pixel per logical pixel, whatever the screen's scale, over
// red, so that only the box's own painting can make it white.
QImage drawnAtOwnPixels(QWidget* box) {
    QImage image(box->size(), QImage::Format_RGB32);
    image.fill(Qt::red);
    box->render(&image);
    return image;
}

// The picture boxes show their drawing unscaled from the top left, on white.
TEST_F(MainWindowTest, PictureBoxesShowTheirDrawingAtItsOwnSize) {
    const QImage shown = drawnAtOwnPixels(child<QWidget>("lopass"));
    ASSERT_EQ(shown.size(), QSize(401, 145));
    for (const QPoint& point : twentyFourInk) {
        EXPECT_TRUE(isInk(shown.pixel(point))) << point.x() << ", " << point.y();
    }

    QTest::mouseClick(check1(), Qt::LeftButton);
    QTest::mouseClick(option(2), Qt::LeftButton);
    const QImage single = drawnAtOwnPixels(child<QWidget>("hp12"));
    for (const QPoint& point : twelveInk) {
        EXPECT_TRUE(isInk(single.pixel(point))) << point.x() << ", " << point.y();
    }
    // The right part of the box, beyond the single-stage drawing, is white.
    for (int x = 250; x < 401; x += 5) {
        for (int y = 0; y < 145; y += 5) {
            ASSERT_TRUE(isWhite(single.pixel(x, y))) << x << ", " << y;
        }
    }
}

} // namespace
