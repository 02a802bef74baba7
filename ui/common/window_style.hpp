#pragma once

class QWidget;

namespace ui {

// The windows are white; labels on them are transparent, so the white shows through.
void paintWhite(QWidget* widget);

} // namespace ui
