// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/icons.hpp"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>

namespace ui {

namespace {

// Draws an icon from its SVG at whatever size and pixel ratio is asked for. The program links
// the SVG renderer already, so no icon plugin needs to be found and loaded at start.
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(QString resource)
        : resource_(std::move(resource)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        renderer().render(painter, rect);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new SvgIconEngine(resource_); }

    QString key() const override { return QStringLiteral("tarnwick-svg"); }

private:
    QSvgRenderer& renderer() {
        if (!renderer_) {
            renderer_ = std::make_unique<QSvgRenderer>(resource_);
        }
        return *renderer_;
    }

    QString resource_;
    std::unique_ptr<QSvgRenderer> renderer_;
};

} // namespace

QIcon programIcon() {
    return QIcon(new SvgIconEngine(programIconResource));
}

QIcon unframedIcon() {
    return QIcon(new SvgIconEngine(unframedIconResource));
}

} // namespace ui
