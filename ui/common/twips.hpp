// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

namespace ui {

// Places and sizes are kept in twips, 1/1440 inch; at 96 pixels per inch 15 twips make one
// logical pixel.
inline constexpr int twipsPerPixel = 15;

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

struct TwipsSize {
    int width;
    int height;
};

constexpr int toPixels(int twips) {
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

inline QRect toPixels(TwipsRect rect) {
    return {toPixels(rect.left), toPixels(rect.top), toPixels(rect.width), toPixels(rect.height)};
}

inline QSize toPixels(TwipsSize size) {
    return {toPixels(size.width), toPixels(size.height)};
}

} // namespace ui
