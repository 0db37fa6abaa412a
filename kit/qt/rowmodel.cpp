/*
 * Holds a report list's column titles and rows and serves them to Qt views as a flat table, with
 * rows and columns only under the invalid root index. setrows and settitles swap contents inside
 * one model reset, and insertrows announces a single contiguous insertion. Tick boxes exist only
 * in column 0 and only while ticked is set. A click goes through setData to ontick, then retick
 * repaints that cell.
 */
#include "kit/qt/rowmodel.h"

#include "kit/qt/convert.h"

#include <algorithm>

namespace vantrel::qt {

RowModel::RowModel(QStringList titles, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(titles)) {}

void RowModel::setrows(Rows rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void RowModel::settitles(QStringList titles) {
    beginResetModel();
    titles_ = std::move(titles);
    rows_ = Rows(static_cast<std::size_t>(titles_.size()));
    endResetModel();
}

void RowModel::insertrows(int position, Rows rows) {
    // An empty batch would give a last row of at - 1, below the first, so nothing is announced.
    if (rows.empty()) {
        return;
    }
    // Out-of-range positions are pinned to the ends: with 5 rows, position 9 gives at = 5, and
    // three new rows are announced as rows 5 to 7.
    const int at = std::clamp(position, 0, static_cast<int>(rows_.size()));
    beginInsertRows({}, at, at + static_cast<int>(rows.size()) - 1);
    rows_.insert(static_cast<std::size_t>(at), rows);
    endInsertRows();
}

int RowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant RowModel::data(const QModelIndex& index, int role) const {
    // Check state is answered before the display role, from ticked(row) rather than from the
    // stored cells.
    if (role == Qt::CheckStateRole && ticked && index.isValid() && index.column() == 0) {
        return ticked(index.row()) ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    return fromtext(rows_.cell(static_cast<std::size_t>(index.row()),
                               static_cast<std::size_t>(index.column())));
}

QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < titles_.size()) {
        return titles_[section];
    }
    return {};
}

Qt::ItemFlags RowModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return ticked && index.column() == 0 ? flags | Qt::ItemIsUserCheckable : flags;
}

bool RowModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Refused edits return false, so the view keeps showing the earlier state.
    if (role != Qt::CheckStateRole || !ontick || !index.isValid() || index.column() != 0) {
        return false;
    }
    ontick(index.row(), value.toInt() == Qt::Checked);
    // The box is redrawn from what ticked reports after ontick, not from the value the click asked
    // for.
    retick(index.row());
    return true;
}

void RowModel::retick(int row) {
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

} // namespace vantrel::qt
