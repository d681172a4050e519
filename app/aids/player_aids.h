// SPDX-License-Identifier: MIT
// What the window offers beyond the board itself: the pointer's shapes, the tool-bar tips, the
// help window (F1), the open-ends marks (F2) and the hint (F4).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "app/aids/tooltips.h"
#include "session/rules.h"
#include "state/game.h"

class QWidget;

namespace tesselka {

class BoardSurface;
class HelpWindow;
class HintOverlay;
class OpenEndsOverlay;
class PointerShapes;

class PlayerAids : public QObject {
  Q_OBJECT

 public:
  // The board's mouse handlers must be set already; statePath is the file this run keeps.
  PlayerAids(QWidget* window, Game& game, BoardSurface* board, const ToolBarControls& controls,
             QString statePath);

  void ShowHelp();
  void MarkOpenEnds();
  // Marks the hint, or says that there is none.
  void MarkHint(const std::optional<HintMark>& hint);

  // The help window once F1 has made it, else null.
  HelpWindow* Help() const;
  OpenEndsOverlay* Overlay() const { return overlay_; }
  HintOverlay* HintMarks() const { return hint_; }
  PointerShapes* Pointer() const { return pointer_; }

 private:
  QWidget* window_;
  Game& game_;
  QString statePath_;
  PointerShapes* pointer_;
  OpenEndsOverlay* overlay_;
  HintOverlay* hint_;
  BoardSurface* board_;
  QPointer<HelpWindow> help_;  // made on first use: a start does not pay for it
};

}  // namespace tesselka
