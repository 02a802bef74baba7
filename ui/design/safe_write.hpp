// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace ui {

// Writes `bytes` to `path` whole or not at all: through a temporary file beside it that
// replaces it only once every byte is written and flushed. Returns why it could not be
// written, or an empty text when it was; on failure the file at `path` is as it was.
QString writeWhole(const QString& path, const QByteArray& bytes);

} // namespace ui
