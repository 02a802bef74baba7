// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/safe_write.hpp"

#include <QSaveFile>

namespace ui {

QString writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    // QSaveFile buffers: a full disk shows only at the flush, and a commit after a failed
    // write would still put the short file in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

} // namespace ui
