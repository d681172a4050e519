// SPDX-License-Identifier: MIT
#include "app/access/board_accessible.h"

#include <QWidget>

#include "app/access/board_texts.h"

namespace tesselka {

namespace {

// Presents the board surface to the toolkit as a table whose cells are made on first request and
// then found again by registered id. A cell keeps only its table and its index, counted row by
// row, so its name, place and focus are worked out from the surface's BoardSpeaker at the moment
// of asking. Each cell has two id slots with one of them current: child() fills the current slot
// if it is empty, and Renew() switches slots so that the same cell answers as a different object.
// Asking for the table or making a cell marks the surface as asked, which sets the speaker to
// work.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellAccessible(const BoardAccessible* table, int cell) : table_(table), cell_(cell) {}

  bool isValid() const override { return table_->isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return table_->window(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return const_cast<BoardAccessible*>(table_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    const BoardSpeaker* s = table_->Speaker();
    if (s == nullptr) return {};
    // Only the cell's interface of now tells the news: the one before must not sound the
    // same, or a reader takes the new focus for the old.
    if (t == QAccessible::Name) return s->CellName(cell_, table_->IsCurrent(cell_, this));
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return table_->CellRect(cell_); }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State st;
    st.focusable = true;
    const BoardSpeaker* s = table_->Speaker();
    st.focused = s != nullptr && s->FocusCell() == cell_;
    return st;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface)
      return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return cell_ % kBoardSize; }
  int rowIndex() const override { return cell_ / kBoardSize; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  const BoardAccessible* table_;
  int cell_;
};

}  // namespace

// The toolkit makes the board's interface when the board is shown, reader or not; a reader is
// one that looks inside.
BoardAccessible::BoardAccessible(QWidget* surface)
    : QAccessibleWidget(surface, QAccessible::Table) {}

BoardSpeaker* BoardAccessible::Speaker() const {
  return BoardSpeaker::Of(widget());
}

// Registered interfaces stay in the toolkit's cache until deleted by id. Both slots of each cell
// must go here, since the cells point back at this table; id 0 marks a slot that was never filled.
BoardAccessible::~BoardAccessible() {
  for (const auto* ids : {&cells_, &renewed_})
    for (QAccessible::Id id : *ids)
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
}

bool BoardAccessible::isValid() const {
  return QAccessibleWidget::isValid() && Speaker() != nullptr;
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::TableInterface) {
    // Marked before the table is handed out, so that BoardSpeaker::After reports changes from here
    // on even when the bridge is off.
    BoardSpeaker::MarkAsked(widget());
    return static_cast<QAccessibleTableInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(t);
}

QString BoardAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return BoardTexts::Board();
  if (t == QAccessible::Description) {
    const BoardSpeaker* s = Speaker();
    return s ? s->BoardDescription() : QString();
  }
  return QAccessibleWidget::text(t);
}

// Returns a reference so that child() can store a new id in the slot. The index is not checked
// here: callers pass 0 to kCells - 1.
QAccessible::Id& BoardAccessible::Current(int cell) const {
  const auto i = static_cast<size_t>(cell);
  return other_[i] ? renewed_[i] : cells_[i];
}

QAccessibleInterface* BoardAccessible::child(int index) const {
  if (index < 0 || index >= kCells) return nullptr;
  QAccessible::Id& id = Current(index);
  // Registered once: the reader knows a cell by its id for as long as the board lives.
  if (id == 0) {
    // A cell can be reached without the table interface being asked for, so its making marks the
    // surface too.
    BoardSpeaker::MarkAsked(widget());
    id = QAccessible::registerAccessibleInterface(new CellAccessible(this, index));
  }
  return QAccessible::accessibleInterface(id);
}

// Right after a Renew() the current slot may still be empty; id 0 then makes the earlier interface
// no longer current, and its name drops the news.
bool BoardAccessible::IsCurrent(int cell, const QAccessibleInterface* iface) const {
  const QAccessible::Id id = Current(cell);
  return id != 0 && QAccessible::accessibleInterface(id) == iface;
}

// Only the flag changes; the new interface is made when child() is next called. A second Renew()
// leads back to the first interface, so a cell never has more than two.
void BoardAccessible::Renew(int cell) {
  if (cell < 0 || cell >= kCells) return;
  auto& other = other_[static_cast<size_t>(cell)];
  other = !other;
}

// Both interfaces of a cell give the same index, as it comes from row and column: row 2, column 5
// of a 16-wide board is 2 * 16 + 5 = 37.
int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr || child->parent() != this) return -1;
  const QAccessibleTableCellInterface* cell =
      const_cast<QAccessibleInterface*>(child)->tableCellInterface();
  return cell ? cell->rowIndex() * kBoardSize + cell->columnIndex() : -1;
}

QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const {
  // The index alone would not do as a check: column 16 of row 0 gives 16, which is the first cell
  // of row 1. InBoard takes the column first.
  if (!InBoard(column, row)) return nullptr;
  return child(row * kBoardSize + column);
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
  const BoardSpeaker* s = Speaker();
  if (s == nullptr) return nullptr;
  const QWidget* w = widget();
  const int size = s->State().CellSize;
  const QPoint at = w->mapFromGlobal(QPoint(x, y)) - w->contentsRect().topLeft();
  // Negative offsets are turned away before dividing, because integer division rounds toward zero
  // and -5 / 32 would land in cell 0. With a cell size of 32, the offset (70, 40) is column 2, row
  // 1. Points past the far edges are left to cellAt.
  if (at.x() < 0 || at.y() < 0 || size <= 0) return nullptr;
  return cellAt(at.y() / size, at.x() / size);
}

QAccessibleInterface* BoardAccessible::focusChild() const {
  if (const BoardSpeaker* s = Speaker())
    if (const std::optional<int> cell = s->FocusCell()) return child(*cell);
  return nullptr;
}

QString BoardAccessible::columnDescription(int column) const {
  // Columns are counted from 0 in the interface but spoken from 1.
  return BoardTexts::tr("column %1").arg(column + 1);
}

QString BoardAccessible::rowDescription(int row) const {
  return BoardTexts::tr("row %1").arg(row + 1);
}

// The reverse of childAt: with a cell size of 32, cell 37 is column 5, row 2, so its corner lies
// (160, 64) from the contents' corner before mapping to the screen.
QRect BoardAccessible::CellRect(int cell) const {
  const BoardSpeaker* s = Speaker();
  if (s == nullptr) return {};
  const QWidget* w = widget();
  const int size = s->State().CellSize;
  const QPoint topLeft =
      w->contentsRect().topLeft() + QPoint(cell % kBoardSize * size, cell / kBoardSize * size);
  return {w->mapToGlobal(topLeft), QSize(size, size)};
}

}  // namespace tesselka
