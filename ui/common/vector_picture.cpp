#include "ui/common/vector_picture.hpp"

#include <QPainter>
#include <QSvgRenderer>

namespace ui {

VectorPicture::VectorPicture(const QString& resource, QColor background, QWidget* parent)
    : QWidget(parent)
    , resource_(resource)
    , background_(background) {}

VectorPicture::~VectorPicture() = default;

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
    renderer().render(&painter, QRectF(QPointF(0, 0), pictureSize()));
}

} // namespace ui
