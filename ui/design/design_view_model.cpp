// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/design_view_model.hpp"

namespace ui {

// Keeps the table's texts and tells the view as little as it can of each change. New headings or
// another number of rows reset the model; otherwise the texts are compared cell by cell, and the
// columns returned are those whose width may need measuring again. The other methods answer the
// view from the kept lists.
QList<int> DesignViewModel::setTable(const QStringList& headings, const QStringList& explanations,
                                     const std::vector<QStringList>& rows) {
    const bool sameShape = headings == headings_ && rows.size() == rows_.size();
    if (!sameShape) {
        beginResetModel();
        headings_ = headings;
        explanations_ = explanations;
        rows_ = rows;
        endResetModel();
        QList<int> all;
        for (int column = 0; column < headings_.size(); ++column) {
            all << column;
        }
        return all;
    }
    // No signal goes with these: a view asks for a tooltip's text when it shows it.
    explanations_ = explanations;
    QList<int> changedColumns;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        QStringList& cells = rows_[row];
        for (int column = 0; column < headings_.size(); ++column) {
            // A row shorter than the headings reads as blank cells, so a text it no longer has is
            // cleared.
            const QString text = rows[row].value(column);
            if (cells.value(column) == text) {
                continue;
            }
            // The cell must exist before it is assigned: a row of three cells changed at column 5
            // grows to six.
            while (cells.size() <= column) {
                cells << QString();
            }
            cells[column] = text;
            // Each cell told alone: a view draws a range of cells again whole, changed or not.
            const QModelIndex cell = index(int(row), column);
            emit dataChanged(cell, cell, {Qt::DisplayRole});
            if (!changedColumns.contains(column)) {
                changedColumns << column;
            }
        }
    }
    return changedColumns;
}

int DesignViewModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and a table's cells have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int DesignViewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(headings_.size());
}

QVariant DesignViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || std::size_t(index.row()) >= rows_.size()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return rows_[std::size_t(index.row())].value(index.column());
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    return {};
}

QVariant DesignViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        // The base class numbers the rows from 1, so row 0 is headed 1.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return headings_.value(section);
    }
    if (role == Qt::ToolTipRole) {
        return explanations_.value(section);
    }
    return {};
}

} // namespace ui
