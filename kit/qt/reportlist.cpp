#include "kit/qt/reportlist.h"

#include "kit/qt/convert.h"
#include "kit/qt/rowmodel.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cmath>

namespace vantrel::qt {

namespace {

// The selection shows only while the list has the focus.
class FocusSelection : public QStyledItemDelegate {
  public:
    explicit FocusSelection(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

    // The view paints a selected row's background before the delegate, in the skin's selection
    // colour: without the focus the delegate paints over it in the list's own colours.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (view_->hasFocus() || !(option.state & QStyle::State_Selected)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        plain.state &= ~QStyle::State_Selected;
        painter->fillRect(plain.rect, view_->palette().brush(QPalette::Base));
        QStyledItemDelegate::paint(painter, plain, index);
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!view_->hasFocus()) {
            option->state &= ~QStyle::State_Selected;
        }
        option->state &= ~QStyle::State_HasFocus;
    }

  private:
    QAbstractItemView* view_;
};

bool isinput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

ReportList::ReportList(const ui::Control& control, QWidget* parent)
    : QTableView(parent), ownfont_(!control.font.face.empty()) {
    QStringList titles;
    for (const ui::Column& column : control.columns) {
        titles << fromdefinition(column.title);
    }
    model_ = new RowModel(titles, this);
    setModel(model_);
    setItemDelegate(new FocusSelection(this));

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setFont(definitionfont(control.font));

    verticalHeader()->hide();
    // Fixed row heights let a view of 100,000 rows lay out without measuring any of them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    std::vector<Heading> headings;
    for (const ui::Column& column : control.columns) {
        headings.push_back({{}, column.width});
    }
    fit(headings, 1.0);

    QPalette colours = palette();
    colours.setColor(QPalette::Base, colour(control.background.value_or(ui::white)));
    colours.setColor(QPalette::Text, colour(control.foreground.value_or(ui::black)));
    setPalette(colours);
}

void ReportList::setheadings(const std::vector<Heading>& headings, double scale) {
    QStringList titles;
    for (const Heading& heading : headings) {
        titles << fromtext(heading.title);
    }
    model_->settitles(titles);
    fit(headings, scale);
}

void ReportList::fit(const std::vector<Heading>& headings, double scale) {
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // The titles in the rows' type: a list in big type is read from afar, titles included. The
    // skin's style sheet sets the titles' type, so only a rule of the header's own overrides it.
    if (ownfont_) {
        horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { font-size: %1px; font-weight: %2; }")
                .arg(font().pixelSize())
                .arg(font().bold() ? QStringLiteral("bold") : QStringLiteral("normal")));
    }
    for (int column = 0; column < static_cast<int>(headings.size()); ++column) {
        setColumnWidth(column, static_cast<int>(std::lround(
                                   headings[static_cast<std::size_t>(column)].width * scale)));
    }
}

int ReportList::selectedrow() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        return -1;
    }
    int first = selected.first().row();
    for (const QModelIndex& index : selected) {
        first = std::min(first, index.row());
    }
    return first;
}

void ReportList::selectrow(int row) {
    if (row < 0) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex index = model_->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

int ReportList::currentrow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Home and End go to the first and the last row; the table's own would move along the row,
// and a report list has no cells to move to.
QModelIndex ReportList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int rows = model_->rowCount();
    if ((action == MoveHome || action == MoveEnd) && rows > 0) {
        return model_->index(action == MoveHome ? 0 : rows - 1,
                             std::max(currentIndex().column(), 0));
    }
    return QTableView::moveCursor(action, modifiers);
}

// The focused list shows a dotted frame around its current row; before any row is current,
// around the first row, or inside its border when it has no rows.
void ReportList::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    const int row = std::max(currentrow(), 0);
    QRect mark = viewport()->rect().adjusted(1, 1, -2, -2);
    bool selected = false;
    if (row < model_->rowCount()) {
        mark = visualRect(model_->index(row, 0))
                   .united(visualRect(model_->index(row, model_->columnCount() - 1)))
                   .adjusted(0, 0, -1, -1);
        selected = selectionModel()->isRowSelected(row, QModelIndex());
    }
    QPainter painter(viewport());
    QPen dots(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    dots.setStyle(Qt::DotLine);
    painter.setPen(dots);
    painter.drawRect(mark);
}

// The view moves the current row before it updates the selection on a mouse press, so the
// change is raised only once the whole input event has been handled and the row it made
// current is also the selected one.
template <typename Base> bool ReportList::watch(QEvent* event, Base base) {
    if (!isinput(event->type())) {
        return base(event);
    }
    const int before = currentrow();
    const bool handled = base(event);
    if (currentrow() != before && currentrow() != -1 && oncurrentchanged) {
        oncurrentchanged();
    }
    return handled;
}

bool ReportList::event(QEvent* event) {
    return watch(event, [this](QEvent* e) { return QTableView::event(e); });
}

bool ReportList::viewportEvent(QEvent* event) {
    return watch(event, [this](QEvent* e) { return QTableView::viewportEvent(e); });
}

// Taking the focus makes no row current: the system's list waits for the operator's first
// click or arrow key.
void ReportList::focusInEvent(QFocusEvent* event) {
    const bool hadcurrent = currentIndex().isValid();
    QTableView::focusInEvent(event);
    if (!hadcurrent && currentIndex().isValid()) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    viewport()->update();
}

void ReportList::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

// The focus frame moves with the current row. It was drawn around the first row while none
// was current, a row the view does not repaint by itself.
void ReportList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    viewport()->update();
}

} // namespace vantrel::qt
