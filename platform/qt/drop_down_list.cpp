// SPDX-License-Identifier: MIT
#include "platform/qt/drop_down_list.h"

#include <QAbstractItemView>
#include <QTimer>
#include <QWheelEvent>

namespace tesselka {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  // Focus by Tab, a click or an access key, but not by the wheel: a list would otherwise take
  // the focus from a passing wheel notch and then follow it.
  setFocusPolicy(Qt::StrongFocus);
  // activated comes from the player only, also when the same entry is chosen again, which
  // makes a new puzzle just as a different choice does.
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (OnClick) OnClick(index);
  });
}

void DropDownList::AddEntry(const char* text, int itemData) {
  addItem(QString::fromUtf8(text), itemData);
}

bool DropDownList::Select(int index) {
  if (index < 0 || index >= count()) return false;
  setCurrentIndex(index);
  if (OnClick) OnClick(index);
  return true;
}

bool DropDownList::PopupOpen() const {
  return justClosed_ || (view() != nullptr && view()->isVisible());
}

void DropDownList::hidePopup() {
  const bool wasOpen = view() != nullptr && view()->isVisible();
  QComboBox::hidePopup();
  if (!wasOpen) return;
  // Until the event loop next turns: the rest of this key's handling still counts as the list's.
  justClosed_ = true;
  QTimer::singleShot(0, this, [this] { justClosed_ = false; });
}

void DropDownList::wheelEvent(QWheelEvent* e) {
  if (!hasFocus()) {
    e->ignore();
    return;
  }
  QComboBox::wheelEvent(e);
}

}  // namespace tesselka
