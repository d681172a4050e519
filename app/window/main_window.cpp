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

#include "app/access/board_speaker.h"
#include "app/access/window_access.h"
#include "app/aids/first_steps.h"
#include "app/aids/player_aids.h"
#include "app/aids/puzzle_codes.h"
#include "app/aids/todays_puzzle.h"
#include "app/input/key_table.h"
#include "app/input/mouse_dialog.h"
#include "app/side/save_failure.h"
#include "app/side/solve_note.h"
#include "app/window/on_screen.h"
#include "app/window/side_windows.h"
#include "app/window/tool_bar.h"
#include "app/window/window_sizer.h"
#include "assets/sheet_art.h"
#include "geometry/window_fit.h"
#include "platform/qt/board_surface.h"
#include "platform/qt/drop_down_list.h"
#include "platform/qt/pictures.h"
#include "session/daily_streak.h"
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
  InstallAccessFactory();  // before any widget: the toolkit may ask for one as it is made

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
    view_.Cursor = &session_.Cursor();
    speaker_ = MakeAccessible(
        {this, FrmMain, Pict, {LbType, CmType, LbPiece, CmPiece, LbLevel, CmLevel, CbStart, CbEnd}},
        game_.State, session_.Cursor(), session_.History());
  }
  BindKeys();
  if (AlreadyRunning()) return;
  LoadState();
  sizer_->KeepOnScreen();
  autosave_ = std::make_unique<AutosaveTimer>(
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
  if (w_.autosave_ && w_.autosaving_) w_.autosave_->Saving().Schedule();
}

// Start-up, one session call: the file is read, checked and applied whole, the seed taken
// back, and only then are the record and the window told (ShowChoices, PlaceAt, FitToBoard).
void Form1::LoadState() {
  const QScreen* s = screen();
  const auto twipsX = static_cast<int16_t>(TwipsPerPixel(s ? s->logicalDotsPerInchX() : 96));
  const auto twipsY = static_cast<int16_t>(TwipsPerPixel(s ? s->logicalDotsPerInchY() : 96));
  session_.Connect({&view_, this, &saver_, recording_.get()});
  damagedCopy_ = session_.Open(statePath_, twipsX, twipsY, this).DamagedCopy;
}

void Form1::PlaceAt(int16_t left, std::optional<int16_t> top) {
  const int placedTop = top ? *top : Round16(Place().Top);
  placed_ = {left, placedTop};
  // Moved now, the window would keep the top it has before the window manager places it.
  if (top)
    move(left / game_.State.TwipsX, placedTop / game_.State.TwipsY);
  else
    sizer_->PlaceLeftLater(left / game_.State.TwipsX);
}

void Form1::FitToBoard() {
  sizer_->SettleCellSize();
  sizer_->FitWindow();
  if (recording_) solveWatch_.Look(recording_->Keeper().Record());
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

// The one table's calls, bound to this window: its rows name what each key does, and the
// window says here what the shell's actions are.
void Form1::BindKeys() {
  KeyShell shell;
  shell.Help = [this](const KeyPress&) { aids_->ShowHelp(); };
  shell.OpenEnds = [this](const KeyPress&) { aids_->MarkOpenEnds(); };
  shell.Statistics = [this](const KeyPress&) {
    if (recording_) recording_->ShowStatistics();
  };
  shell.Hint = [this](const KeyPress&) { aids_->MarkHint(session_.Hint()); };
  shell.MouseConfig = [this](const KeyPress& p) {
    const std::string before = game_.State.MouseConfig;
    EditMouseConfig(game_, dialogs_, p.Code, p.Shift);
    Apply(session_.MouseConfigEdited(before));
  };
  shell.Symbols = [this](const KeyPress&) { Symbols->Toggle(); };
  shell.CopyCode = [this](const KeyPress&) { CopyPuzzleCode(game_.State, Pict); };
  shell.PlayCode = [this](const KeyPress&) {
    if (const std::optional<CodedPuzzle> p = PastedPuzzleCode(Pict)) PlayCode(*p);
  };
  shell.DailyPuzzle = [this](const KeyPress&) { PlayCode(TodaysPuzzle()); };
  // A focused button is the one Enter presses, so End takes it when it has the focus and
  // Start, the default, everywhere else. An open list keeps Enter and Esc for itself.
  shell.PressFocusedButton = [this](const KeyPress&) {
    if (!ListOpen()) (focusWidget() == CbEnd ? CbEnd : CbStart)->click();
  };
  shell.End = [this](const KeyPress&) {
    if (!ListOpen()) CbEnd->click();
  };
  const auto targets = std::make_shared<const KeyTargets>(
      KeyTargets{session_, std::move(shell), [this](const StepOutcome& o) { Apply(o); }});
  BindWindowKeys(this, targets);
  keys_ = std::make_unique<BoardKeys>(*Pict, targets, !AlreadyRunning());
}

bool Form1::ListOpen() const {
  return CmType->PopupOpen() || CmPiece->PopupOpen() || CmLevel->PopupOpen();
}

// What the window itself does after an input; undo, the banner's clock, the record and the
// autosave have been told by the session already.
void Form1::Apply(const StepOutcome& o) {
  if (o.Restored || o.FromCode) ShowChoices();
  if (o.Declined) NoteRestartDeclined(Pict);
  // Only a step the record looked at can have solved a puzzle: pointer moves need no look.
  if (recording_ && o.RecordLooks()) NoteSolved();
  if (speaker_) speaker_->After(o);
}

// The solve's note, with the streak of today's puzzle when the puzzle solved was today's.
void Form1::NoteSolved() {
  const Statistics& record = recording_->Keeper().Record();
  const std::optional<SolveReport> report = solveWatch_.Look(record);
  if (!report) return;
  NoteSolve(Pict, report, StreakAfterSolve(record.Solves, PuzzleKey(game_.State), LocalDate()));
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

void Form1::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  sizer_->Shown();
  if (recording_ && !e->spontaneous()) {
    QTimer::singleShot(0, this, [this] {
      ShowFirstStepsNote(*this, settings_, recording_->Loaded() == StatisticsLoad::Missing);
    });
  }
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
  return session_.CloseAndSave(
      statePath_,
      [this] {
        if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
        return Place();
      },
      error);
}

void Form1::closeEvent(QCloseEvent* e) {
  if (!saved_ && !AlreadyRunning()) {
    // The closing save is the last word: an autosave still being written goes first.
    if (autosave_) autosave_->Saving().Stop();
    int error = 0;
    while (!SaveState(&error)) {
      const SaveFailureChoice choice = AskAfterFailedSave(this, statePath_, error);
      if (choice == SaveFailureChoice::kCloseWithoutSaving) break;
      if (choice == SaveFailureChoice::kCancel) {
        if (autosave_) autosave_->Saving().Resume();
        e->ignore();
        return;
      }
    }
    saved_ = true;
    recording_->Close();
    // Putting a held tile back may have finished the puzzle and started the banner.
    Timer1.stop();
  }
  CloseSideWindows(*this);
  e->accept();
}

}  // namespace tesselka
