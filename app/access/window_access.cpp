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

#include "app/access/access_events.h"
#include "app/access/board_accessible.h"
#include "app/access/board_speaker.h"
#include "platform/qt/board_surface.h"
#include "platform/qt/drop_down_list.h"

namespace tesselka {

namespace {

// What a plain widget is for the factory, kept as a property: nothing else about it changes.
// The board and the lists are known by their classes, as the toolkit may ask for them
// (reporting the entries added to a list) before the window has marked anything.
constexpr char kAccessKind[] = "tesselkaAccessKind";
enum class Kind { Window = 1, ToolBar, LiveLabel };

// The interfaces this factory makes.
bool MadeHere(QAccessibleInterface* i);

void Mark(QWidget* w, Kind k) {
  if (w == nullptr) return;
  w->setProperty(kAccessKind, static_cast<int>(k));
  if (!QAccessible::isActive()) return;
  // A reader listening from the start may have had the toolkit's own made already (a list
  // reports its entries as they are added): made again, as ours.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w);
  if (made != nullptr && !MadeHere(made))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

class RoleAccessible : public QAccessibleWidget {
 public:
  RoleAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
};

// A list named by its label ("Type"), its entry as its value. The toolkit's own list takes
// the entry for the name as well on this platform. The toolkit makes the interfaces of the
// window's widgets as they are shown, reader or not: the entries' view, which a list makes
// when first asked for, is made only when a reader asks for it.
class ListAccessible : public QAccessibleWidget {
 public:
  explicit ListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
  QAbstractItemView* View() const {
    QComboBox* list = List();
    if (!following_) {
      following_ = true;
      // The view is where a reader finds the chosen entry: kept in step with the list.
      const auto follow = [list](int index) {
        list->view()->setCurrentIndex(list->model()->index(index, list->modelColumn()));
      };
      follow(list->currentIndex());
      QObject::connect(list, &QComboBox::currentIndexChanged, list->view(), follow);
    }
    return list->view();
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return List()->currentText();
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(View()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == View() ? 0 : -1;
  }
  QAccessible::State state() const override {
    QAccessible::State st = QAccessibleWidget::state();
    st.expandable = true;
    st.expanded = List()->findChild<QAbstractItemView*>() != nullptr && View()->isVisible();
    return st;
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& name) override {
    if (name == showMenuAction() || name == pressAction()) List()->showPopup();
  }

 private:
  mutable bool following_ = false;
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

bool MadeHere(QAccessibleInterface* i) {
  return dynamic_cast<RoleAccessible*>(i) || dynamic_cast<ListAccessible*>(i) ||
         dynamic_cast<LiveLabelAccessible*>(i) || dynamic_cast<BoardAccessible*>(i);
}

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(object);
  if (dynamic_cast<BoardSurface*>(w) != nullptr) return new BoardAccessible(w);
  if (auto* list = dynamic_cast<DropDownList*>(w)) return new ListAccessible(list);
  const QVariant kind = w->property(kAccessKind);
  if (!kind.isValid()) return nullptr;
  switch (static_cast<Kind>(kind.toInt())) {
    case Kind::Window:
      return new RoleAccessible(w, QAccessible::Window);
    case Kind::ToolBar:
      return new RoleAccessible(w, QAccessible::ToolBar);
    case Kind::LiveLabel:
      if (auto* label = qobject_cast<QLabel*>(w)) return new LiveLabelAccessible(label);
      break;
  }
  return nullptr;
}

// The tips are rich text for the eye; a reader gets their words. Turned into plain text only
// once a reader is there (the bridge is on, or a test taps the events), as the toolkit gives
// no description otherwise but the raw tip.
class TipDescriptions : public QAccessible::ActivationObserver {
 public:
  void Add(QWidget* w) {
    widgets_.emplace_back(w);
    if (AccessListening() || asked_) Describe(w);
  }
  void accessibilityActiveChanged(bool active) override {
    if (active) DescribeAll();
  }
  void DescribeAll() {
    // A description set tells the reader, which may ask for more interfaces: once is enough.
    if (describing_) return;
    describing_ = asked_ = true;
    for (const QPointer<QWidget>& w : widgets_)
      if (w) Describe(w);
    describing_ = false;
  }

 private:
  static void Describe(QWidget* w) {
    const QString plain = QTextDocumentFragment::fromHtml(w->toolTip()).toPlainText().trimmed();
    if (w->accessibleDescription() != plain) w->setAccessibleDescription(plain);
  }
  std::vector<QPointer<QWidget>> widgets_;
  bool asked_ = false;
  bool describing_ = false;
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
  BoardSpeaker* speaker = w.Board ? new BoardSpeaker(*w.Board, state, cursor, history) : nullptr;
  Mark(w.Window, Kind::Window);
  Mark(w.ToolBar, Kind::ToolBar);
  for (QWidget* c : w.TipControls)
    if (c != nullptr) Tips().Add(c);
  return speaker;
}

void MakeLiveLabel(QLabel* label) {
  InstallAccessFactory();
  Mark(label, Kind::LiveLabel);
  // A label with a name of its own sends no name change when its text is set.
  label->setAccessibleName(QStringLiteral(" "));
}

void LiveLabelChanged(QLabel* label) {
  if (!AccessListening()) return;
  QAccessibleEvent e(label, QAccessible::NameChanged);
  SendAccessEvent(&e);
}

}  // namespace tesselka
