// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/vector_picture.hpp"

#include <QAccessibleWidget>
#include <QPainter>
#include <QSvgRenderer>

namespace ui {

namespace {

// Screen readers announce a picture box as a graphic, by its accessible name.
QAccessibleInterface* pictureInterface(const QString& className, QObject* object) {
    // The class name selects pictures, and the widget check makes the cast below valid. Null
    // leaves other objects to other factories.
    if (className == VectorPicture::staticMetaObject.className() && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    return nullptr;
}

} // namespace

VectorPicture::VectorPicture(const QString& resource, QColor background, QWidget* parent)
    : QWidget(parent)
    , resource_(resource)
    , background_(background) {
    // The factory is installed with the first picture made, and only once; the comma expression
    // just supplies a value for the static.
    static const bool installed = (QAccessible::installFactory(pictureInterface), true);
    (void)installed;
}

VectorPicture::~VectorPicture() = default;

// The SVG is loaded on first use, by pictureSize() or painting, and then kept.
QSvgRenderer& VectorPicture::renderer() {
    if (!renderer_) {
        renderer_ = std::make_unique<QSvgRenderer>(resource_);
    }
    return *renderer_;
}

QSize VectorPicture::pictureSize() {
    return renderer().defaultSize();
}

void VectorPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    // Drawn at its own size from the top left, not stretched; the background fills the rest.
    renderer().render(&painter, QRectF(QPointF(0, 0), pictureSize()));
}

} // namespace ui
