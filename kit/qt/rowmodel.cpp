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
    if (rows.empty()) {
        return;
    }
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
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace vantrel::qt
