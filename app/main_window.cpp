// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <future>

#include "display/toolbar.h"
#include "app/on_screen.h"
#include "app/player_aids.h"
#include "app/save_failure.h"
#include "app/undo_keys.h"
#include "assets/sheet_art.h"
#include "display/window_fit.h"
#include "generator/new_puzzle.h"
#include "persist/file_io.h"
#include "persist/mouse_dialog.h"
#include "platform/qt/board_surface.h"
#include "platform/qt/drop_down_list.h"
#include "platform/qt/pictures.h"
#include "play/drag_drop.h"
#include "play/pick_up.h"

namespace tesselka {

namespace {

constexpr int kBannerIntervalMs = 200;

// The designed font, then installed Japanese Gothic faces in its place, so that no caption
// or dialog text falls back to empty boxes.
QFont CaptionFont() {
  QFont f;
  f.setFamilies({QString::fromUtf8("ＭＳ Ｐゴシック"), "IPAPGothic", "IPAGothic",
                 "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic"});
  f.setPointSize(9);
  f.setWeight(QFont::Bold);
  return f;
}

bool PositionHidden() {
  return QGuiApplication::platformName() == QLatin1String("wayland");
}

}  // namespace

Form1::Form1(std::string statePath, uint64_t seed)
    : lock_(statePath),
      game_(seed),
      view_(game_, canvas_, sheets_),
      qtDialogs_(this),
      dialogs_(&qtDialogs_),
      statePath_(std::move(statePath)) {
  setWindowTitle("Tesselka");
  QIcon icon;
  icon.addFile(":/assets/icon-16.png", QSize(16, 16));
  icon.addFile(":/assets/icon-32.png", QSize(32, 32));
  setWindowIcon(icon);
  // Sizable but not maximisable: dragging the border is how the board is scaled.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // The two sheets are drawn by the art code, faster than their PNGs decode. Nothing needs
  // them before the state file is read, so they are drawn beside the building of the tool bar.
  auto sheets = std::async(std::launch::async, [] {
    return Sheets{DrawTileSheet(), DrawPatternSheet()};
  });
  game_.View = &view_;

  BuildBoard();
  BuildToolBar();
  // Some window managers offer to maximise any window they may resize, whatever the hint
  // says; with a maximum size, maximising gives the largest board's window and no more.
  const SurfaceFrame frame{Pict->FrameThickness(), Pict->FrameThickness()};
  const WindowLayout largest = LayoutFor(kMaxCellSize, frame);
  setMaximumSize(largest.ClientWidth, largest.ClientHeight);
  aids_ = new PlayerAids(this, game_, Pict,
                         {LbType, CmType, LbPiece, CmPiece, LbLevel, CmLevel, CbStart, CbEnd},
                         QString::fromStdString(statePath_));
  resize(645, 514);  // as designed, until the first fit
  Timer1.setInterval(kBannerIntervalMs);
  connect(&Timer1, &QTimer::timeout, this, [this] { view_.TickBanner(); });
  view_.TimerSwitch = [this](bool on) { on ? Timer1.start() : Timer1.stop(); };
  Symbols = new SymbolToggle(*this, game_, view_, settings_);

  AddUndoKeys(
      this, [this] { UndoStep(); }, [this] { RedoStep(); });
  sheets_ = sheets.get();
  Pict->setFocus();
  // A second game in the folder touches nothing: not the state file, not the record.
  if (AlreadyRunning()) return;
  recording_ = std::make_unique<GameRecording>(*this, game_, view_);
  keys_ = std::make_unique<BoardKeys>(game_, view_, *Pict, [this] {
    recording_->CountDrop();
    AfterStep(true);
  });
  RemoveStaleTemporaries(statePath_);
  LoadState(game_, *this, statePath_);
  recording_->Observe();
  KeepOnScreen();
  history_.Start(game_.State);
  autosave_ = std::make_unique<Autosave>(
      statePath_, Autosave::Hooks{[this] { return game_.State.Hold.Holding(); },
                                  [this] { return StateText(game_, *this); },
                                  [this](int error) { AutosaveFailed(error); },
                                  [this] { autosaveNoted_ = false; }});
}

Form1::~Form1() {
  game_.View = &game_.Headless;
}

void Form1::BuildBoard() {
  Pict = new BoardSurface(canvas_, this);
  Pict->move(0, kBoardTop);
  Pict->OnMouseDown = [this](int b, int s, double x, double y) { OnMouseDown(b, s, x, y); };
  Pict->OnMouseMove = [this](int b, int s, double x, double y) { DragMove(game_, b, s, x, y); };
  Pict->OnMouseUp = [this](int b, int s, double x, double y) { OnMouseUp(b, s, x, y); };
  Pict->OnDblClick = [this](int b, int s, double x, double y) { OnDblClick(b, s, x, y); };
  Pict->OnRatioChanged = [this] { view_.PaintBoard(); };
  Pict->OnKeyDown = [this](int key, int shift) {
    const std::string before = game_.State.MouseConfig;
    EditMouseConfig(game_, *dialogs_, key, shift);
    if (game_.State.MouseConfig != before) AfterStep(false);
  };
}

void Form1::BuildToolBar() {
  FrmMain = new QFrame(this);
  FrmMain->setFrameStyle(QFrame::NoFrame);
  FrmMain->setGeometry(8, 0, kToolBarWidth, kToolBarHeight);
  const QFont font = CaptionFont();

  auto label = [&](const char* text, int left) {
    auto* l = new QLabel(QString::fromUtf8(text), FrmMain);
    l->setFont(font);
    l->setGeometry(left, 4, 41, 17);
    return l;
  };
  auto list = [&](int left) {
    auto* c = new DropDownList(FrmMain);
    c->setGeometry(left, 20, 49, 20);
    return c;
  };
  auto button = [&](const char* text, int left) {
    auto* b = new QPushButton(QString::fromUtf8(text), FrmMain);
    b->setFont(font);
    b->setGeometry(left, 8, 57, 33);
    b->setAutoDefault(false);
    return b;
  };

  // Created in the focus order: the board first, then the tool bar from left to right.
  LbType = label("&Type", 8);
  CmType = list(8);
  LbPiece = label("&Piece", 64);
  CmPiece = list(64);
  LbLevel = label("&Level", 120);
  CmLevel = list(120);
  CbStart = button("&Start", 176);
  CbEnd = button("&End", 240);
  LbType->setBuddy(CmType);
  LbPiece->setBuddy(CmPiece);
  LbLevel->setBuddy(CmLevel);
  CbStart->setDefault(true);
  setTabOrder(Pict, CmType);
  setTabOrder(CmType, CmPiece);
  setTabOrder(CmPiece, CmLevel);
  setTabOrder(CmLevel, CbStart);
  setTabOrder(CbStart, CbEnd);

  for (size_t i = 0; i < kTypeNames.size(); ++i) CmType->AddEntry(kTypeNames[i], int(i));
  for (size_t i = 0; i < kPieceNames.size(); ++i) CmPiece->AddEntry(kPieceNames[i], kPieceCodes[i]);
  for (size_t i = 0; i < kLevelNames.size(); ++i) CmLevel->AddEntry(kLevelNames[i], kLevels[i]);
  CmType->OnClick = [this](int i) {
    OnTypeClick(game_, i);
    AfterStep(false);
  };
  CmPiece->OnClick = [this](int i) {
    OnPieceClick(game_, int16_t(CmPiece->ItemData(i)));
    AfterStep(true);
  };
  CmLevel->OnClick = [this](int i) {
    OnLevelClick(game_, int16_t(CmLevel->ItemData(i)));
    AfterStep(true);
  };
  connect(CbStart, &QPushButton::clicked, this, [this] { NewPuzzleStep(); });
  connect(CbEnd, &QPushButton::clicked, this, &QWidget::close);

  // Enter and Esc act on the default and cancel buttons wherever the focus is in the window;
  // an open list keeps them for itself. A focused button is the one Enter presses, so End
  // takes it when it has the focus and Start, the default, everywhere else.
  for (auto key : {Qt::Key_Return, Qt::Key_Enter})
    connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this] {
      if (!ListOpen()) (focusWidget() == CbEnd ? CbEnd : CbStart)->click();
    });
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
    if (!ListOpen()) CbEnd->click();
  });
}

bool Form1::ListOpen() const {
  return CmType->PopupOpen() || CmPiece->PopupOpen() || CmLevel->PopupOpen();
}

void Form1::OnMouseDown(int button, int shift, double x, double y) {
  resultFromClick_ = false;
  PickUp(game_, button, shift, x, y);
}

void Form1::OnMouseUp(int button, int shift, double x, double y) {
  const bool held = game_.State.Hold.Holding();
  const bool shown = game_.State.ResultState != kNoResult;
  Drop(game_, button, shift, x, y);
  resultFromClick_ = !shown && game_.State.ResultState != kNoResult;
  if (held && !game_.State.Hold.Holding()) {
    recording_->CountDrop();
    AfterStep(true);
  }
}

void Form1::NewPuzzleStep() {
  NewPuzzle(game_);
  AfterStep(true);
}

void Form1::AfterStep(bool undoable) {
  if (undoable) history_.Record(game_.State);
  if (autosave_ && autosaving_) autosave_->Schedule();
}

void Form1::UndoStep() {
  if (history_.Undo(game_)) ShowPuzzleChoices();
  AfterStep(false);
}

void Form1::RedoStep() {
  if (history_.Redo(game_)) ShowPuzzleChoices();
  AfterStep(false);
}

// The lists show the restored puzzle's piece setting and level, without making a new puzzle.
void Form1::ShowPuzzleChoices() {
  const GameState& s = game_.State;
  for (size_t i = 0; i < kPieceCodes.size(); ++i)
    if (kPieceCodes[i] == s.PieceCode) CmPiece->setCurrentIndex(int(i));
  for (size_t i = 0; i < kLevels.size(); ++i)
    if (kLevels[i] == s.Level) CmLevel->setCurrentIndex(int(i));
}

void Form1::AutosaveFailed(int error) {
  // Once, until a save works again: a note after every move would stop play all the same.
  if (autosaveNoted_) return;
  autosaveNoted_ = true;
  NoteFailedAutosave(this, statePath_, error);
}

void Form1::OnDblClick(int button, int shift, double x, double y) {
  if (game_.State.ResultState != kNoResult) {
    // Only a double click begun after the result was shown means "next puzzle": when its
    // first click was the drop that finished the puzzle, the player has not seen the banner.
    if (!resultFromClick_) NewPuzzleStep();
    return;
  }
  // The toolkit turns the second press of a quick pair into a double click; without a
  // result it is an ordinary press, so a tile can be taken up again at once.
  PickUp(game_, button, shift, x, y);
}

bool Form1::SelectType(int index) {
  return CmType->Select(index);
}
bool Form1::SelectPiece(int index) {
  return CmPiece->Select(index);
}
bool Form1::SelectLevel(int index) {
  return CmLevel->Select(index);
}
int Form1::TypeIndex() const {
  return CmType->Index();
}
int Form1::PieceIndex() const {
  return CmPiece->Index();
}
int Form1::LevelIndex() const {
  return CmLevel->Index();
}

void Form1::MoveWindow(int16_t left, int16_t top) {
  placed_ = {left, top};
  move(left / game_.State.TwipsX, top / game_.State.TwipsY);
}
// A Wayland compositor neither tells a window where it is nor lets it choose: the position
// the window was given is kept, so the state file never loses it to zeros.
int Form1::WindowLeft() const {
  return PositionHidden() ? placed_.x() : pos().x() * game_.State.TwipsX;
}
int Form1::WindowTop() const {
  return PositionHidden() ? placed_.y() : pos().y() * game_.State.TwipsY;
}

void Form1::RestoreIfMinimised() {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
}

void Form1::ScreenTwips(int16_t& x, int16_t& y) const {
  const QScreen* s = screen();
  x = static_cast<int16_t>(TwipsPerPixel(s ? s->logicalDotsPerInchX() : 96));
  y = static_cast<int16_t>(TwipsPerPixel(s ? s->logicalDotsPerInchY() : 96));
}

void Form1::FitCellSize() {
  if (isMinimized()) return;
  const SurfaceFrame frame{Pict->FrameThickness(), Pict->FrameThickness()};
  game_.State.CellSize = static_cast<int16_t>(CellSizeForClient(width(), height(), frame));
  FitWindow();
}

void Form1::FitWindow() {
  if (FitBusy) return;
  FitBusy = true;
  GameState& s = game_.State;
  s.CellSize = static_cast<int16_t>(ClampCellSize(s.CellSize));
  const SurfaceFrame frame{Pict->FrameThickness(), Pict->FrameThickness()};
  const WindowLayout l = LayoutFor(s.CellSize, frame);
  Pict->SetInteriorSize(kBoardSize * s.CellSize, kBoardSize * s.CellSize);
  Pict->move(l.BoardLeft, kBoardTop);
  FrmMain->move(l.ToolBarLeft, 0);
  resize(l.ClientWidth, l.ClientHeight);
  FitBusy = false;
  view_.PaintBoard();
}

// A state file from another screen, or a board too large for this one, must not open the
// window out of the player's reach. Once framed by the window manager the window is looked at
// again, its frame now counted; a window already brought onto the screen is kept wholly on it.
void Form1::KeepOnScreen() {
  if (isMinimized()) return;
  const SurfaceFrame frame{Pict->FrameThickness(), Pict->FrameThickness()};
  const int fits = CellSizeOnScreen(*this, game_.State.CellSize, frame);
  if (fits != game_.State.CellSize) {
    game_.State.CellSize = static_cast<int16_t>(fits);
    FitWindow();
    broughtOnScreen_ = true;
  }
  const QPoint at = PositionOnScreen(*this, broughtOnScreen_);
  if (at != pos()) {
    move(at);
    broughtOnScreen_ = true;
  }
}

void Form1::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!shown_) {
    shown_ = true;
    QTimer::singleShot(0, this, [this] { KeepOnScreen(); });
  }
}

void Form1::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  // A window manager frames the window after it is shown and moves it to make room; only
  // then is the frame's size known.
  if (shown_ && !framed_ && frameGeometry() != geometry()) {
    framed_ = true;
    QTimer::singleShot(0, this, [this] { KeepOnScreen(); });
  }
}

void Form1::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FitCellSize();
}

void Form1::closeEvent(QCloseEvent* e) {
  if (!saved_ && !AlreadyRunning()) {
    // The closing save is the last word: an autosave still being written goes first.
    if (autosave_) autosave_->Stop();
    int error = 0;
    while (!SaveState(game_, *this, statePath_, &error)) {
      const SaveFailureChoice choice = AskAfterFailedSave(this, statePath_, error);
      if (choice == SaveFailureChoice::kCloseWithoutSaving) break;
      if (choice == SaveFailureChoice::kCancel) {
        if (autosave_) autosave_->Resume();
        e->ignore();
        return;
      }
    }
    saved_ = true;
    recording_->Close();
    // Putting a held tile back may have finished the puzzle and started the banner.
    Timer1.stop();
  }
  e->accept();
}

}  // namespace tesselka
