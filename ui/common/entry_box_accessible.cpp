// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/entry_box_accessible.hpp"

#include "ui/common/entry_box.hpp"

#include <QAccessibleWidget>

namespace ui {

namespace {

// An entry box as a screen reader sees it: editable text with its caption as its name, its
// text as its value, a cursor and one selection.
class EntryBoxAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    // Only an EntryBox can be passed in, which is what makes the unchecked cast in box() valid.
    // The EditableText role is fixed here for the life of the interface.
    explicit EntryBoxAccessible(EntryBox* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    EntryBox* box() const { return static_cast<EntryBox*>(widget()); }

    // Each text interface is a separate base subobject with its own address. The static_cast must
    // therefore pick the right base before the pointer becomes a void*; returning plain this would
    // hand Qt the wrong vtable.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // Only the value comes from the box. Other kinds, such as the name and description, are left
    // to the widget's own accessible properties.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return box()->text();
        }
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value) {
            box()->setText(text);
        } else {
            QAccessibleWidget::setText(kind, text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    // The text.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // The outputs are already zero here, so an index other than 0, or a box with nothing
        // selected, reports the empty range 0 to 0.
        if (index == 0 && box()->hasSelectedText()) {
            *start = box()->selectionStart();
            *end = box()->selectionEnd();
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    // There is one selection at most, so adding one replaces whatever is selected.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            box()->deselect();
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            // The interface passes an end that is not included, while the box takes a length:
            // start 3 and end 8 select 5 units.
            box()->setSelection(start, end - start);
        }
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return box()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(box()->text().size()); }
    // Screen readers work in screen coordinates, so the box's own rectangle is moved by its global
    // origin. A null rectangle, for a character out of view, stays null instead of turning into a
    // place on the screen.
    QRect characterRect(int offset) const override {
        const QRect local = box()->characterRect(offset);
        return local.isNull() ? QRect() : local.translated(box()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->positionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { box()->setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return QString();
    }

    // Editing.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override {
        // The box inserts at its cursor, so the cursor has to be moved to the offset first.
        box()->setCursorPosition(offset);
        box()->insert(text);
    }
    void replaceText(int start, int end, const QString& text) override {
        // Selecting the range first lets insert() put the new text in its place. deleteText()
        // relies on this too, passing an empty string so that only the removal is left.
        box()->setSelection(start, end - start);
        box()->insert(text);
    }
};

// Qt asks each installed factory in turn. Returning null for other objects lets the next one
// answer; a returned interface is owned by Qt's accessibility cache.
QAccessibleInterface* entryBoxInterface(const QString&, QObject* object) {
    if (auto* box = qobject_cast<EntryBox*>(object)) {
        return new EntryBoxAccessible(box);
    }
    return nullptr;
}

} // namespace

void installEntryBoxAccessibility() {
    // The static's initialiser runs once however often this is called, so the factory is not added
    // to Qt's list again.
    static const bool installed = [] {
        QAccessible::installFactory(entryBoxInterface);
        return true;
    }();
    (void)installed;
}

} // namespace ui
