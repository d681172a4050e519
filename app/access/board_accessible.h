// SPDX-License-Identifier: MIT
// The board for assistive technologies: a table of 16 x 16 cells, each named by its row,
// its column and what lies there; the keyboard cursor's cell has the focus. Made only when a
// reader asks for the board, the cells only when it asks for them.
#pragma once

#include <QAccessibleWidget>
#include <array>

#include "app/access/board_speaker.h"
#include "state/game_state.h"

namespace tesselka {

class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  // The surface's speaker may come after: it is looked up when needed.
  explicit BoardAccessible(QWidget* surface);
  ~BoardAccessible() override;

  bool isValid() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;
  QAccessible::Role role() const override { return QAccessible::Table; }
  QString text(QAccessible::Text t) const override;
  int childCount() const override { return kCells; }
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return kBoardSize; }
  int rowCount() const override { return kBoardSize; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  // A cell's place on the screen.
  QRect CellRect(int cell) const;
  // The cell is told anew: from now on it is another interface. A reader presents a focus
  // only when it moves to another object, and the toolkit's bridge sends the path of the
  // source for a description's new text, which Orca cannot speak; a focus on a new
  // interface of the same cell has the reader say the cell with what just happened.
  void Renew(int cell);
  bool IsCurrent(int cell, const QAccessibleInterface* iface) const;
  BoardSpeaker* Speaker() const;

 private:
  static constexpr int kCells = kBoardSize * kBoardSize;

  QAccessible::Id& Current(int cell) const;

  // Two interfaces a cell, made as they are needed; other_ says which one is the cell's now.
  mutable std::array<QAccessible::Id, kCells> cells_{}, renewed_{};
  std::array<bool, kCells> other_{};
};

}  // namespace tesselka
