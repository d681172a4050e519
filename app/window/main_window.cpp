// SPDX-License-Identifier: MIT
#include "app/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "app/aids/player_aids.h"
#include "app/aids/puzzle_codes.h"
#include "app/input/key_table.h"
#include "app/input/mouse_dialog.h"
#include "app/side/save_failure.h"
#include "app/window/on_screen.h"
#include "app/window/tool_bar.h"
#include "app/window/window_sizer.h"
#include "assets/sheet_art.h"
#include "geometry/window_fit.h"
#include "persist/files/damaged_copy.h"
#include "persist/files/file_io.h"
#include "persist/state_file/puzzle_seed_file.h"
#include "platform/qt/board_surface.h"
#include "platform/qt/drop_down_list.h"
#include "platform/qt/pictures.h"
#include "play/drag_drop.h"
#include "session/puzzle_seed.h"
#include "state/choices.h"
#include "state/numeric.h"

namespace tesselka {

namespace {

constexpr int kBannerIntervalMs = 200;

bool PositionHidden() {
  return QGuiApplication::platformName() == QLatin1String("wayland");
}

// The icon straight from the art code that made the PNGs in assets/: decoding those would
// load every image-format plugin the toolkit has before the first frame.
QIcon WindowIcon() {
  QIcon icon;
  for (int size : {16, 32}) {
    const PixelImage art = DrawIcon(size);
    // Opaque pixels in RGB32's layout, as the PNGs hold them; copied, as the art goes.
    const QImage wrapped(reinterpret_cast<const uchar*>(art.Data()), art.Width(), art.Height(),
                         art.BytesPerLine(), QImage::Format_RGB32);
    icon.addPixmap(QPixmap::fromImage(wrapped.copy()));
  }
  return icon;
}

}  // namespace

Form1::Form1(std::string statePath, uint64_t seed, bool alreadyRunning)
    : alreadyRunning_(alreadyRunning),
      game_(seed),
      view_(game_, canvas_, pictures_),
      dialogs_(this),
      statePath_(std::move(statePath)) {
  setWindowTitle("Tesselka");
  setWindowIcon(WindowIcon());
  // Sizable but not maximisable: dragging the border is how the board is scaled.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  session_.Connect({&view_, this, &saver_, nullptr});

  BuildBoard();
  BuildToolBar();
  sizer_ =
      new WindowSizer(*this, *Pict, *FrmMain, game_.State.CellSize, [this] { view_.PaintBoard(); });
  aids_ = new PlayerAids(this, game_, Pict,
                         {LbType, CmType, LbPiece, CmPiece, LbLevel, CmLevel, CbStart, CbEnd},
                         QString::fromStdString(statePath_));
  resize(645, 514);  // the window's first size, until the first fit
  Timer1.setInterval(kBannerIntervalMs);
  connect(&Timer1, &QTimer::timeout, this, [this] { view_.TickBanner(); });
  Symbols = new SymbolToggle(this, game_, view_, settings_);
  Pict->setFocus();
  // A second game in the folder touches nothing: not the state file, not the record.
  if (!AlreadyRunning()) {
    recording_ = std::make_unique<GameRecording>(*this);
    recording_->CodeOfPuzzle = [this] { return PuzzleCode(game_.State); };
    keys_ =
        std::make_unique<BoardKeys>(session_, *Pict, [this](const StepOutcome& o) { Apply(o); });
    view_.Cursor = &session_.Cursor();
  }
  BindKeys();
  if (AlreadyRunning()) return;
  LoadState();
  sizer_->KeepOnScreen();
  autosave_ = std::make_unique<Autosave>(
      statePath_, Autosave::Hooks{[this] { return game_.State.Hold.Holding(); },
                                  [this] { return StateText(game_.State, Place()); },
                                  [this](int error) { AutosaveFailed(error); },
                                  [this] { autosaveNoted_ = false; }});
}

Form1::~Form1() {
  view_.Cursor = nullptr;
}

void Form1::Run(bool on) {
  on ? Timer1.start() : Timer1.stop();
}

void Form1::Saver::SaveSoon() {
  if (w_.autosave_ && w_.autosaving_) w_.autosave_->Schedule();
}

// Start-up: the file is read and checked whole, then applied in one step; only then does the
// window show the choices and take its place.
void Form1::LoadState() {
  RemoveStaleTemporaries(statePath_);
  std::string text;
  const bool read = ReadWholeFile(statePath_, text);
  const SavedGame saved = read ? ReadSavedGame(text) : SavedGame{};
  const QScreen* s = screen();
  const auto twipsX = static_cast<int16_t>(TwipsPerPixel(s ? s->logicalDotsPerInchX() : 96));
  const auto twipsY = static_cast<int16_t>(TwipsPerPixel(s ? s->logicalDotsPerInchY() : 96));
  session_.Connect({&view_, this, &saver_, recording_.get()});
  const StartResult r = session_.Start(read ? &saved : nullptr, twipsX, twipsY);
  // The next save replaces a file that could not be used, and it may be the only copy of a
  // game: it is kept aside first.
  if (r.Restored) RecoverPuzzleSeed(statePath_, game_.State);
  if (!r.Restored) KeepDamagedCopy(statePath_, read ? &text : nullptr, &damagedCopy_);
  ShowChoices();
  if (r.WindowLeft) {
    const int top = r.WindowTop ? *r.WindowTop : Round16(Place().Top);
    placed_ = {*r.WindowLeft, top};
    // Moved now, the window would keep the top it has before the window manager places it.
    if (r.WindowTop)
      move(*r.WindowLeft / game_.State.TwipsX, top / game_.State.TwipsY);
    else
      sizer_->PlaceLeftLater(*r.WindowLeft / game_.State.TwipsX);
  }
  sizer_->SettleCellSize();
  sizer_->FitWindow();
}

const Canvas& Form1::BoardCanvas() {
  shownForTests_.Resize(canvas_.LogicalWidth(), canvas_.LogicalHeight(), canvas_.Ratio());
  view_.Redraw(shownForTests_, {0, 0, shownForTests_.Width(), shownForTests_.Height()});
  return shownForTests_;
}

void Form1::BuildBoard() {
  Pict = new BoardSurface(canvas_, this);
  Pict->move(0, kBoardTop);
  Pict->OnMouseDown = [this](int b, int s, double x, double y) {
    Apply(session_.Press(b, s, x, y));
  };
  Pict->OnMouseMove = [this](int b, int s, double x, double y) {
    Apply(session_.Move(b, s, x, y));
  };
  Pict->OnMouseUp = [this](int b, int s, double x, double y) {
    Apply(session_.Release(b, s, x, y));
  };
  Pict->OnDblClick = [this](int b, int s, double x, double y) {
    Apply(session_.DoubleClick(b, s, x, y));
  };
  Pict->OnRatioChanged = [this] { view_.PaintBoard(); };
  Pict->OnPaint = [this](Drawing& to, const PixelRect& area) { view_.Redraw(to, area); };
  Pict->OnKeyDown = [this](int key, int shift) {
    const std::string before = game_.State.MouseConfig;
    EditMouseConfig(game_, dialogs_, key, shift);
    Apply(session_.MouseConfigEdited(before));
  };
}

void Form1::BuildToolBar() {
  const ToolBar t = MakeToolBar(this, Pict);
  FrmMain = t.Frame;
  LbType = t.TypeLabel;
  LbPiece = t.PieceLabel;
  LbLevel = t.LevelLabel;
  CmType = t.Type;
  CmPiece = t.Piece;
  CmLevel = t.Level;
  CbStart = t.Start;
  CbEnd = t.End;
  CmType->OnClick = [this](int i) { Apply(session_.ChooseType(i)); };
  CmPiece->OnClick = [this](int i) { Apply(session_.ChoosePiece(int16_t(CmPiece->ItemData(i)))); };
  CmLevel->OnClick = [this](int i) { Apply(session_.ChooseLevel(int16_t(CmLevel->ItemData(i)))); };
  connect(CbStart, &QPushButton::clicked, this, [this] { Apply(session_.NewPuzzle()); });
  connect(CbEnd, &QPushButton::clicked, this, &QWidget::close);
}

// The window-wide keys of the one table; the board's own keys are read where the board
// takes its key presses (BoardKeys, and F5 by the surface itself).
void Form1::BindKeys() {
  auto act = [this](KeyAction a) {
    switch (a) {
      case KeyAction::Help:
        aids_->ShowHelp();
        break;
      case KeyAction::OpenEnds:
        aids_->MarkOpenEnds();
        break;
      case KeyAction::Statistics:
        if (recording_) recording_->ShowStatistics();
        break;
      case KeyAction::Symbols:
        Symbols->Toggle();
        break;
      case KeyAction::PutBack:
        Apply(session_.PutBack());
        break;
      case KeyAction::Undo:
        UndoStep();
        break;
      case KeyAction::Redo:
        RedoStep();
        break;
      case KeyAction::Hint:
        aids_->MarkHint(session_.Hint());
        break;
      case KeyAction::Restart:
        Apply(session_.Restart());
        break;
      case KeyAction::CopyCode:
        CopyPuzzleCode(game_.State, Pict);
        break;
      case KeyAction::PlayCode:
        if (const std::optional<CodedPuzzle> p = PastedPuzzleCode(Pict)) PlayCode(*p);
        break;
      case KeyAction::PressFocusedButton:
        // A focused button is the one Enter presses, so End takes it when it has the focus
        // and Start, the default, everywhere else. An open list keeps the key for itself.
        if (!ListOpen()) (focusWidget() == CbEnd ? CbEnd : CbStart)->click();
        break;
      case KeyAction::End:
        if (!ListOpen()) CbEnd->click();
        break;
      default:
        break;
    }
  };
  BindWindowKeys(this, act);
}

bool Form1::ListOpen() const {
  return CmType->PopupOpen() || CmPiece->PopupOpen() || CmLevel->PopupOpen();
}

// What the window itself does after an input; undo, the banner's clock, the record and the
// autosave have been told by the session already.
void Form1::Apply(const StepOutcome& o) {
  if (o.Restored || o.FromCode) ShowChoices();
  if (o.Declined) NoteRestartDeclined(Pict);
}

void Form1::PlayCode(const CodedPuzzle& p) {
  if (AlreadyRunning()) return;
  Apply(session_.PlayCode(p));
}

void Form1::UndoStep() {
  Apply(session_.Undo());
}

void Form1::RedoStep() {
  Apply(session_.Redo());
}

// The lists show the game's choices without running their handlers: no new puzzle is made.
void Form1::ShowChoices() {
  const GameState& s = game_.State;
  CmType->setCurrentIndex(s.BackType);
  CmPiece->setCurrentIndex(EntryOf(kPieceCodes, s.PieceCode));
  CmLevel->setCurrentIndex(EntryOf(kLevels, s.Level));
}

void Form1::AutosaveFailed(int error) {
  // Once, until a save works again: a note after every move would stop play all the same.
  if (autosaveNoted_) return;
  autosaveNoted_ = true;
  NoteFailedAutosave(this, statePath_, error);
}

WindowPlace Form1::Place() const {
  // A Wayland compositor tells a client nothing of where its window is: the place the state
  // file gave is kept rather than saved as zeros.
  if (PositionHidden()) return {placed_.x(), placed_.y()};
  return {pos().x() * game_.State.TwipsX, pos().y() * game_.State.TwipsY};
}

void Form1::FitCellSize() {
  sizer_->FitCellSize();
}

void Form1::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  sizer_->Shown();
  if (damagedCopy_.empty()) return;
  // Told once the window is in its place, so that the note can stand beside it.
  QTimer::singleShot(0, this, [this, kept = std::move(damagedCopy_)] {
    NoteUnreadableState(this, statePath_, kept);
  });
  damagedCopy_.clear();
}

void Form1::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  sizer_->Moved();
}

void Form1::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (sizer_) sizer_->Resized();
}

void Form1::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange && sizer_) sizer_->StateChanged();
}

// The closing save: a minimised window reports a place far off screen, which the next start
// must not take.
bool Form1::SaveState(int* error) {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  if (!ReplaceFile(statePath_, StateText(game_.State, Place()), error)) return false;
  // Only the length of the puzzle's code after the next start depends on it.
  SavePuzzleSeed(statePath_, game_.State);
  return true;
}

void Form1::closeEvent(QCloseEvent* e) {
  if (!saved_ && !AlreadyRunning()) {
    // The closing save is the last word: an autosave still being written goes first.
    if (autosave_) autosave_->Stop();
    session_.Close();
    int error = 0;
    while (!SaveState(&error)) {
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
