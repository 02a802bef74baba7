// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace ui {

// The builds' table as the Design window shows it: a row a build, a column a figure, the texts
// made by the design model. A new table of the same headings changes only the cells whose
// text changed, and tells the view just those; other headings make a new table.
class DesignViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Returns the columns where a cell changed; every column when the table is new.
    QList<int> setTable(const QStringList& headings, const QStringList& explanations,
                        const std::vector<QStringList>& rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const QStringList& headings() const { return headings_; }

private:
    QStringList headings_;
    QStringList explanations_;
    std::vector<QStringList> rows_;
};

} // namespace ui
