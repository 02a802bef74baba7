#include "ui/common/window_style.hpp"

#include <QPalette>
#include <QWidget>

namespace ui {

void paintWhite(QWidget* widget) {
    widget->setAutoFillBackground(true);
    QPalette white = widget->palette();
    white.setColor(QPalette::Window, Qt::white);
    widget->setPalette(white);
}

} // namespace ui
