#include "ui/common/icons.hpp"

namespace ui {

QIcon programIcon() {
    return QIcon(programIconResource);
}

QIcon unframedIcon() {
    return QIcon(unframedIconResource);
}

} // namespace ui
