// The report list: a table view over the kit's rows with grid lines, whole-row single
// selection and headers that do nothing. It tells when the operator makes another row current,
// never when the program refills it.
#pragma once

#include "kit/kit.h"
#include "ui/definition.h"

#include <QTableView>

#include <functional>

namespace vantrel::qt {

class RowModel;

class ReportList : public QTableView {
  public:
    ReportList(const ui::Control& control, QWidget* parent);

    RowModel& rows() const { return *model_; }
    // Columns of these titles, empty, at the widths times scale.
    void setheadings(const std::vector<Heading>& headings, double scale);
    // The columns' widths and the rows' height for the font the list has now.
    void fit(const std::vector<Heading>& headings, double scale);
    // The first selected row, or -1.
    int selectedrow() const;
    // The program's choice of row (-1: none): no input, so nothing is raised.
    void selectrow(int row);

    std::function<void()> oncurrentchanged;

  protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    int currentrow() const;
    // Runs one input event and raises the change when it moved the current row.
    template <typename Base> bool watch(QEvent* event, Base base);

    RowModel* model_;
    // The definition names the list's type: its titles take it too.
    bool ownfont_;
};

} // namespace vantrel::qt
