// The rows of a report list, held by the kit: a fill replaces them in one reset, rows put in
// come as one insertion, and only the cells on screen are ever converted for display.
#pragma once

#include "kit/kit.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

namespace vantrel::qt {

class RowModel : public QAbstractTableModel {
  public:
    RowModel(QStringList titles, QObject* parent);

    void setrows(Rows rows);
    // Other columns, and no rows.
    void settitles(QStringList titles);
    // Rows put in before position, told to the view as one insertion.
    void insertrows(int position, Rows rows);
    const Rows& rows() const { return rows_; }
    // A list with tick boxes: each row's box in its first cell, showing ticked(row); the
    // operator's click on one calls ontick(row, on).
    std::function<bool(int)> ticked;
    std::function<void(int, bool)> ontick;
    // The row's tick box shown afresh.
    void retick(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  private:
    QStringList titles_;
    Rows rows_;
};

} // namespace vantrel::qt
