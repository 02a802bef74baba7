// SPDX-License-Identifier: GPL-3.0-or-later
// Renders an SVG file to a PNG (or ICO) of a given size, for icons made at build time.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4 && arguments.size() != 5) {
        std::fputs("Usage: render_svg INPUT.svg OUTPUT.png|OUTPUT.ico SIZE [HEIGHT]\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_svg: cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    const int width = arguments[3].toInt();
    const int height = arguments.size() == 5 ? arguments[4].toInt() : width;
    if (width <= 0 || height <= 0) {
        std::fputs("render_svg: the size must be a positive whole number\n", stderr);
        return 2;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    // The format follows the file name: .png, or .ico for the Windows program file.
    if (!image.save(arguments[2])) {
        std::fprintf(stderr, "render_svg: cannot write %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
