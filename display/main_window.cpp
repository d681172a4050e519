#include "display/main_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include "display/toolbar.h"
#include "display/window_fit.h"
#include "generator/new_puzzle.h"
#include "platform/board_surface.h"
#include "platform/drop_down_list.h"
#include "platform/pictures.h"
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

}  // namespace

Form1::Form1(std::string statePath, uint64_t seed)
    : game_(seed),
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
  sheets_.TileSheet = LoadPicture(":/assets/tile_sheet.png");
  sheets_.PatternSheet = LoadPicture(":/assets/pattern_sheet.png");
  game_.View = &view_;

  BuildBoard();
  BuildToolBar();
  resize(645, 514);  // as designed, until the first fit
  Timer1.setInterval(kBannerIntervalMs);
  connect(&Timer1, &QTimer::timeout, this, [this] { view_.TickBanner(); });
  view_.TimerSwitch = [this](bool on) { on ? Timer1.start() : Timer1.stop(); };

  recording_ = std::make_unique<GameRecording>(*this, game_, view_);
  keys_ = std::make_unique<BoardKeys>(game_, view_, *Pict, [this] { recording_->CountDrop(); });
  LoadState(game_, *this, statePath_);
  recording_->Observe();
  Pict->setFocus();
}

Form1::~Form1() {
  game_.View = &game_.Headless;
}

void Form1::BuildBoard() {
  Pict = new BoardSurface(canvas_, this);
  Pict->move(0, kBoardTop);
  Pict->OnMouseDown = [this](int b, int s, double x, double y) { PickUp(game_, b, s, x, y); };
  Pict->OnMouseMove = [this](int b, int s, double x, double y) { DragMove(game_, b, s, x, y); };
  Pict->OnMouseUp = [this](int b, int s, double x, double y) {
    recording_->PlayerDrop(b, s, x, y);
  };
  Pict->OnDblClick = [this](int b, int s, double x, double y) { OnDblClick(b, s, x, y); };
  Pict->OnKeyDown = [this](int key, int shift) {
    EditMouseConfig(game_, canvas_, *dialogs_, key, shift);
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
  CmType->OnClick = [this](int i) { OnTypeClick(game_, i); };
  CmPiece->OnClick = [this](int i) { OnPieceClick(game_, int16_t(CmPiece->ItemData(i))); };
  CmLevel->OnClick = [this](int i) { OnLevelClick(game_, int16_t(CmLevel->ItemData(i))); };
  connect(CbStart, &QPushButton::clicked, this, [this] { NewPuzzle(game_); });
  connect(CbEnd, &QPushButton::clicked, this, &QWidget::close);

  // Enter and Esc act on the default and cancel buttons wherever the focus is in the window;
  // an open list keeps them for itself.
  for (auto key : {Qt::Key_Return, Qt::Key_Enter})
    connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, CbStart,
            &QPushButton::click);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, CbEnd,
          &QPushButton::click);
}

void Form1::OnDblClick(int button, int shift, double x, double y) {
  if (game_.State.ResultState != 0) {
    NewPuzzle(game_);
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
  move(left / game_.State.TwipsX, top / game_.State.TwipsY);
}
int Form1::WindowLeft() const {
  return pos().x() * game_.State.TwipsX;
}
int Form1::WindowTop() const {
  return pos().y() * game_.State.TwipsY;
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

void Form1::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FitCellSize();
}

void Form1::closeEvent(QCloseEvent* e) {
  if (!saved_) {
    saved_ = true;
    // A state file that cannot be written is not worth keeping the player from leaving.
    SaveState(game_, *this, statePath_);
    recording_->Close();
    // Putting a held tile back may have finished the puzzle and started the banner.
    Timer1.stop();
  }
  e->accept();
}

}  // namespace tesselka
