// SPDX-License-Identifier: MIT
#include "app/access/window_access.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QWidget>

#include "app/access/board_accessible.h"
#include "app/access/board_speaker.h"

namespace tesselka {

namespace {

// What a widget is for the factory, kept as a property: nothing else about it changes.
constexpr char kAccessKind[] = "tesselkaAccessKind";
enum class Kind { Window = 1, ToolBar, Board, List, LiveLabel };

void Mark(QWidget* w, Kind k) {
  if (w != nullptr) w->setProperty(kAccessKind, static_cast<int>(k));
}

class RoleAccessible : public QAccessibleWidget {
 public:
  RoleAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
};

// A list named by its label ("Type"), its entry as its value. The toolkit's own list takes
// the entry for the name as well on this platform.
class ListAccessible : public QAccessibleWidget {
 public:
  explicit ListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {
    // The entries' view is what a reader asks for the chosen entry: kept in step with the list.
    const auto follow = [list](int index) {
      list->view()->setCurrentIndex(list->model()->index(index, list->modelColumn()));
    };
    follow(list->currentIndex());
    QObject::connect(list, &QComboBox::currentIndexChanged, list->view(), follow);
  }

  QComboBox* List() const { return static_cast<QComboBox*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return List()->currentText();
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == List()->view() ? 0 : -1;
  }
  QAccessible::State state() const override {
    QAccessible::State st = QAccessibleWidget::state();
    st.expandable = true;
    st.expanded = List()->view()->isVisible();
    return st;
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& name) override {
    if (name == showMenuAction() || name == pressAction()) List()->showPopup();
  }
};

// The label's own text, read when asked; the label sends no change itself (it has a name).
class LiveLabelAccessible : public QAccessibleWidget {
 public:
  explicit LiveLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(object);
  const QVariant kind = w->property(kAccessKind);
  if (!kind.isValid()) return nullptr;
  switch (static_cast<Kind>(kind.toInt())) {
    case Kind::Window:
      return new RoleAccessible(w, QAccessible::Window);
    case Kind::ToolBar:
      return new RoleAccessible(w, QAccessible::ToolBar);
    case Kind::Board:
      return new BoardAccessible(w, BoardSpeaker::Of(w));
    case Kind::List:
      if (auto* list = qobject_cast<QComboBox*>(w)) return new ListAccessible(list);
      break;
    case Kind::LiveLabel:
      if (auto* label = qobject_cast<QLabel*>(w)) return new LiveLabelAccessible(label);
      break;
  }
  return nullptr;
}

// The tips are rich text for the eye; a reader gets their words. Turned into plain text only
// once a reader is there, as the toolkit gives no description otherwise but the raw tip.
class TipDescriptions : public QAccessible::ActivationObserver {
 public:
  void Add(QWidget* w) {
    widgets_.push_back(w);
    if (QAccessible::isActive()) Describe(w);
  }
  void accessibilityActiveChanged(bool active) override {
    if (!active) return;
    for (const QPointer<QWidget>& w : widgets_)
      if (w) Describe(w);
  }

 private:
  static void Describe(QWidget* w) {
    const QString plain = QTextDocumentFragment::fromHtml(w->toolTip()).toPlainText().trimmed();
    if (w->accessibleDescription() != plain) w->setAccessibleDescription(plain);
  }
  std::vector<QPointer<QWidget>> widgets_;
};

TipDescriptions& Tips() {
  static TipDescriptions* tips = [] {
    auto* t = new TipDescriptions;
    QAccessible::installActivationObserver(t);
    return t;
  }();
  return *tips;
}

}  // namespace

void InstallAccessFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

BoardSpeaker* MakeAccessible(const AccessibleWindow& w, const GameState& state,
                             const KeyCursor& cursor, const UndoHistory& history) {
  InstallAccessFactory();
  Mark(w.Window, Kind::Window);
  Mark(w.ToolBar, Kind::ToolBar);
  Mark(w.Board, Kind::Board);
  for (QComboBox* list : w.Lists) Mark(list, Kind::List);
  for (QWidget* d : w.Described)
    if (d != nullptr) Tips().Add(d);
  return w.Board ? new BoardSpeaker(*w.Board, state, cursor, history) : nullptr;
}

void MakeLiveLabel(QLabel* label) {
  InstallAccessFactory();
  Mark(label, Kind::LiveLabel);
  // A label with a name of its own sends no name change when its text is set.
  label->setAccessibleName(QStringLiteral(" "));
}

void LiveLabelChanged(QLabel* label) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent e(label, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&e);
}

}  // namespace tesselka
