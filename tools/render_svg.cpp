// SPDX-License-Identifier: GPL-3.0-or-later
// Renders an SVG file to a PNG of a given size, or to a Windows icon holding one image for each
// of several sizes, for icons made at build time.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Draws a vector image into transparent pixels and writes them out as one picture or packed into
// an icon. The output's extension decides the path: for .ico the size list is parsed, each size is
// drawn and encoded as PNG, and the finished bytes are saved in one go; otherwise one image is
// drawn and saved directly. The drawing is stretched to fill the size asked for, so a square size
// distorts a drawing that isn't square. Bad arguments end with status 2, and files that can't be
// read or written with 1.
QImage render(QSvgRenderer& renderer, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, width, height));
    // Ends the painting before the image is handed back, as the painter would otherwise still be
    // active on it during the return.
    painter.end();
    return image;
}

// One bad part rejects the whole list: "16,32" gives 16 and 32, while "16,,32" gives nothing
// because the empty part is no number. Order and duplicates are kept.
std::optional<std::vector<int>> parseSizes(const QString& text) {
    std::vector<int> sizes;
    for (const QString& part : text.split(u',')) {
        bool ok = false;
        const int size = part.toInt(&ok);
        if (!ok || size <= 0 || size > 256) {
            return std::nullopt;
        }
        sizes.push_back(size);
    }
    return sizes;
}

// Converts first and then copies the bytes as they lie in memory, so 0x0102 is written as 02 01 on
// any processor.
void appendLittleEndian16(QByteArray& bytes, quint16 value) {
    const quint16 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

void appendLittleEndian32(QByteArray& bytes, quint32 value) {
    const quint32 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// An icon file of PNG images, which Windows reads for every size since Vista: a 6-byte header,
// a 16-byte entry per image (a width or height of 256 is written as 0), then the images.
QByteArray iconFile(QSvgRenderer& renderer, const std::vector<int>& sizes) {
    // All images are encoded before the header is written, because each entry needs its image's
    // length and position.
    std::vector<QByteArray> images;
    for (const int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        render(renderer, size, size).save(&buffer, "PNG");
        images.push_back(png);
    }
    QByteArray bytes;
    appendLittleEndian16(bytes, 0);
    appendLittleEndian16(bytes, 1);
    appendLittleEndian16(bytes, static_cast<quint16>(sizes.size()));
    // The first image follows the header and all entries: with three sizes, at 6 + 16 * 3 = 54.
    quint32 offset = static_cast<quint32>(6 + 16 * sizes.size());
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        const char side = static_cast<char>(sizes[index] == 256 ? 0 : sizes[index]);
        // Width, height, then zeros for the palette's colour count and the reserved byte.
        bytes.append(side).append(side).append('\0').append('\0');
        appendLittleEndian16(bytes, 1);
        appendLittleEndian16(bytes, 32);
        appendLittleEndian32(bytes, static_cast<quint32>(images[index].size()));
        appendLittleEndian32(bytes, offset);
        // If the first image takes 700 bytes, the second starts at 54 + 700 = 754. This holds only
        // while the images are appended in the order of their entries.
        offset += static_cast<quint32>(images[index].size());
    }
    for (const QByteArray& image : images) {
        bytes.append(image);
    }
    return bytes;
}

// QSaveFile replaces the target only on commit, so a failed or short write leaves an earlier file
// as it was.
bool writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // The program's own name counts as an argument, so these are three or four given by the user.
    if (arguments.size() != 4 && arguments.size() != 5) {
        std::fputs("Usage: render_svg INPUT.svg OUTPUT.png SIZE [HEIGHT]\n"
                   "       render_svg INPUT.svg OUTPUT.ico SIZE[,SIZE...]\n",
                   stderr);
        return 2;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_svg: cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    const QString& output = arguments[2];
    bool written = false;
    if (output.endsWith(u".ico", Qt::CaseInsensitive)) {
        const std::optional<std::vector<int>> sizes = parseSizes(arguments[3]);
        // An icon's images are square, so a separate height is refused.
        if (!sizes || arguments.size() == 5) {
            std::fputs("render_svg: an icon's sizes are whole numbers from 1 to 256, "
                       "separated by commas\n",
                       stderr);
            return 2;
        }
        written = writeWhole(output, iconFile(renderer, *sizes));
    } else {
        // toInt gives 0 for text that is no number, so the check below catches that along with
        // zero and negative sizes.
        const int width = arguments[3].toInt();
        const int height = arguments.size() == 5 ? arguments[4].toInt() : width;
        if (width <= 0 || height <= 0) {
            std::fputs("render_svg: the size must be a positive whole number\n", stderr);
            return 2;
        }
        // QImage picks the format from the file's extension here.
        written = render(renderer, width, height).save(output);
    }
    if (!written) {
        std::fprintf(stderr, "render_svg: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
