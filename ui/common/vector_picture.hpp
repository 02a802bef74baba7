// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <memory>

class QSvgRenderer;

namespace ui {

// A picture box: a vector drawing at its own size from the top left corner, clipped to the box.
// It is drawn at the screen's device pixel ratio, so it stays sharp at any scale. The drawing is
// read the first time the box is painted. `background` fills what the drawing leaves.
class VectorPicture : public QWidget {
    Q_OBJECT
public:
    VectorPicture(const QString& resource, QColor background, QWidget* parent);
    ~VectorPicture() override;

    // The picture's own size in logical pixels.
    QSize pictureSize();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer& renderer();

    QString resource_;
    QColor background_;
    std::unique_ptr<QSvgRenderer> renderer_;
};

} // namespace ui
