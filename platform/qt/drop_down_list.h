// SPDX-License-Identifier: MIT
// A drop-down list whose entries carry item data, and whose selection set from code runs the
// same handler as a player's choice.
#pragma once

#include <QComboBox>
#include <functional>

namespace tesselka {

class DropDownList : public QComboBox {
 public:
  explicit DropDownList(QWidget* parent);

  void AddEntry(const char* text, int itemData);
  // Selects the entry and runs OnClick; false (and nothing runs) when there is no such entry.
  bool Select(int index);
  int Index() const { return currentIndex(); }
  int ItemData(int index) const { return itemData(index).toInt(); }

  std::function<void(int index)> OnClick;

  // The list of entries is open, or was closed by the key being handled now. The list closes
  // itself on Esc and Enter before the window's shortcuts see the key, which would otherwise
  // take it as the window's own.
  bool PopupOpen() const;
  void hidePopup() override;

 protected:
  // The wheel changes only a list the player has given the keyboard focus: a notch while
  // passing over the tool bar must not throw the puzzle away.
  void wheelEvent(QWheelEvent* e) override;

 private:
  bool justClosed_ = false;
};

}  // namespace tesselka
