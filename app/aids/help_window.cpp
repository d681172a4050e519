// SPDX-License-Identifier: MIT
#include "app/aids/help_window.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <utility>

#include "app/input/key_table.h"
#include "app/window/place_beside.h"
#include "session/rules.h"
#include "state/game_state.h"

#ifndef TESSELKA_VERSION
#error "TESSELKA_VERSION comes from the project's version in CMake"
#endif

namespace tesselka {

namespace {

// Title and body go in unescaped, so callers hand over finished HTML and must escape any outside
// text themselves. The two-argument arg fills both places in one pass: a "%1" that happens to
// stand in the title is left alone instead of being replaced by the body.
QString Section(const QString& title, const QString& body) {
  return QStringLiteral("<h3>%1</h3>%2").arg(title, body);
}

// The text may carry inline markup such as <b> or <tt>, since it is inserted as it is.
QString Para(const QString& text) {
  return QStringLiteral("<p>%1</p>").arg(text);
}

// Entries are inserted unescaped, so they can hold markup. An empty list still gives a
// well-formed, empty <ul>.
QString Items(std::initializer_list<QString> items) {
  QString out = QStringLiteral("<ul>");
  for (const QString& i : items) out += QStringLiteral("<li>%1</li>").arg(i);
  return out + QStringLiteral("</ul>");
}

// %1 stands in the template twice and both places take the tag, so one call writes the opening and
// the closing tag: a cell "x" becomes <td>x</td>, or <th>x</th> with head set. The cells are not
// escaped.
QString Row(std::initializer_list<QString> cells, bool head = false) {
  const QString tag = head ? QStringLiteral("th") : QStringLiteral("td");
  QString out = QStringLiteral("<tr>");
  for (const QString& c : cells) out += QStringLiteral("<%1>%2</%1>").arg(tag, c);
  return out + QStringLiteral("</tr>");
}

// Expects finished <tr> elements, from Row or built by hand. The look is set with HTML attributes
// because the text browser understands just a subset of HTML and CSS.
QString Table(const QString& rows) {
  return QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">%1</table>")
      .arg(rows);
}

// The letters a configuration gives each button, shown the way the dialog lays them out.
QString MouseTable(const std::string& config) {
  // The empty first cell stands above the button names. The four headings must keep the order of
  // the shift index in the loop below: 0 no key, 1 Shift, 2 Ctrl, 3 both.
  QString rows = Row({QString(), HelpWindow::tr("no key"), HelpWindow::tr("Shift"),
                      HelpWindow::tr("Ctrl"), HelpWindow::tr("Shift+Ctrl")},
                     true);
  // Three rows, though a configuration has four groups: as the F5 section tells the player, the
  // third group belongs to no button.
  const std::pair<int, QString> buttons[] = {{kButtonLeft, HelpWindow::tr("left button")},
                                             {kButtonRight, HelpWindow::tr("right button")},
                                             {kButtonMiddle, HelpWindow::tr("middle button")}};
  for (const auto& [button, name] : buttons) {
    QStringList cells{name};
    // The index goes to ActionFor as the modifier state and is the column as well, so a letter
    // lands under its heading: shift 2 gives the third letter cell, headed Ctrl.
    for (int shift = 0; shift < 4; ++shift)
      cells << QStringLiteral("<tt>%1</tt>").arg(QChar(ActionFor(config, button, shift)));
    // Row takes a braced list, which a loop cannot fill, so the cells are joined here. The
    // separator closes one cell and opens the next, and the template adds the outermost pair: five
    // cells need four separators.
    rows += QStringLiteral("<tr><td>%1</td></tr>").arg(cells.join(QStringLiteral("</td><td>")));
  }
  return Table(rows);
}

}  // namespace

// The parent owns the window and deletes it, while Qt::Window still makes it a window of its own
// instead of a panel inside the parent. The path is kept because Present builds the page afresh
// each time it is called.
HelpWindow::HelpWindow(QWidget* parent, QString statePath)
    : QWidget(parent, Qt::Window), statePath_(std::move(statePath)) {
  setWindowTitle(tr("Tesselka Help"));
  // Closing the game closes its help too, rather than keeping the program alive behind it.
  setAttribute(Qt::WA_QuitOnClose, false);
  text_ = new QTextBrowser(this);
  // Without this a click on a link would make the browser load its target in place of the help
  // text.
  text_->setOpenLinks(false);
  about_ = new QPushButton(tr("&About Tesselka"), this);
  auto* close = new QPushButton(tr("&Close"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(about_);
  // The stretch takes the spare width, which keeps About at the left edge and Close at the right.
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addLayout(buttons);
  connect(about_, &QPushButton::clicked, this, &HelpWindow::ShowAbout);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // The shortcut belongs to the window, so Escape works whichever child has the focus, the text
  // browser included. Closing merely hides the window, as it is not set to delete itself, and the
  // next Present shows the same one.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &QWidget::close);
  resize(620, 640);
}

// The page is rebuilt on each call because the mouse letters may have changed since the last one.
// setHtml goes back to the top, so the scroll position is read before it and restored after it; if
// the new page is shorter, the scroll bar limits the value to its own range. Calling this while
// the window is open refreshes the text and brings the window forward.
void HelpWindow::Present(const std::string& mouseConfig) {
  const int at = text_->verticalScrollBar() ? text_->verticalScrollBar()->value() : 0;
  text_->setHtml(HelpHtml(mouseConfig, statePath_));
  if (text_->verticalScrollBar()) text_->verticalScrollBar()->setValue(at);
  show();
  raise();
  activateWindow();
}

// A spontaneous show comes from the window system, for example when a minimised window is
// restored, and must leave the window where the player put it. A show() from the program, also
// after an earlier close, places it anew.
void HelpWindow::showEvent(QShowEvent* e) {
  if (!e->spontaneous()) OpenBesideTheGame(*this);
  QWidget::showEvent(e);
}

// One box at a time: while it is open, a further call just brings it forward. Closing deletes it,
// which sets the QPointer aboutBox_ back to null, so the next call makes a new one. With a plain
// pointer the test would pass for a box already gone.
void HelpWindow::ShowAbout() {
  if (aboutBox_ == nullptr) {
    aboutBox_ = new QMessageBox(QMessageBox::Information, tr("About Tesselka"), AboutText(),
                                QMessageBox::Ok, this);
    aboutBox_->setAttribute(Qt::WA_DeleteOnClose);
    // AboutText returns HTML; saying so spares Qt from guessing the format from the text.
    aboutBox_->setTextFormat(Qt::RichText);
  }
  // Not modal, not even to the help window: a window-modal box would block the game's own
  // window too, being the help window's parent.
  aboutBox_->setWindowModality(Qt::NonModal);
  // show() returns at once, where exec() would wait here and make the box modal.
  aboutBox_->show();
  aboutBox_->raise();
  aboutBox_->activateWindow();
}

// The version is a macro from the build, and the check at the top of the file stops compilation
// without it. All four values go in with a single arg call, so a percent sign in a translated text
// is not taken for a place to fill.
QString HelpWindow::AboutText() {
  return QStringLiteral("<h3>Tesselka %1</h3><p>%2</p><p>%3</p><p>%4</p>")
      .arg(QStringLiteral(TESSELKA_VERSION),
           tr("A puzzle of coloured pipe tiles: carry them from the margin back into the play "
              "area until every pipe meets its partner."),
           tr("Copyright © the Tesselka developers."),
           tr("Released under the MIT licence: you may use, copy, change and share it freely, "
              "provided the copyright and licence notice stay with it. It comes without any "
              "warranty."));
}

// Builds the page from its two arguments alone and needs no window. The texts pass through tr on
// each call, so they come out in the language installed at that moment.
QString HelpWindow::HelpHtml(const std::string& mouseConfig, const QString& statePath) {
  QString html;
  html += Section(
      tr("The goal"),
      Para(tr("A hidden arrangement of coloured pipe tiles filled the square play area in the "
              "middle of the board; the game took the tiles out and packed them into the "
              "margin around it. Carry them back until the play area is full, every pipe end "
              "meets a pipe end of its own colour, and the tiles of each colour form one "
              "network.")));

  // The ranges in these texts (A to J, classes 1 to 5, 4 to 10 cells, 16 to 48 pixels) are written
  // out by hand. A change to a limit in the game needs a change here and in the translations.
  html += Section(
      tr("The tool bar"),
      Items({tr("<b>Type</b> chooses the background pattern of the margin, A to J."),
             tr("<b>Piece</b> chooses how long the coloured groups are: classes 1 to 5 make ever "
                "longer groups; A gives every group the same length, B lets the lengths vary. "
                "Rest the pointer on the list to see the lengths."),
             tr("<b>Level</b> chooses the side of the play area, 4 to 10 cells."),
             tr("<b>Start</b> makes a new puzzle; choosing a piece setting or a level does too. "
                "<b>End</b> saves the game and closes it."),
             tr("Drag the window's border to scale the board, from 16 to 48 pixels a cell.")}));

  // The F2 entry describes what OpenEndsOverlay draws, a red ring and dots for loose ends and
  // stripes for a split colour, so the two must change together.
  html += Section(
      tr("Carrying tiles and clusters"),
      Items({tr("Press a mouse button on a tile to lift it. Which tiles come with it depends on "
                "the button, on Shift and Ctrl, and on the mouse letters below: the tile alone, "
                "or a whole cluster."),
             tr("Move the pointer and release the button to put the tiles down on free cells, in "
                "the play area or in the margin. A single tile follows the pointer; a cluster is "
                "shown where it would land, keeping its shape."),
             tr("A release onto occupied cells or off the board is refused: the tiles stay in "
                "your hand and follow the pointer until you click a free place."),
             tr("Pressing a second button before the pointer has moved lifts every tile touching "
                "the first one instead."),
             tr("<b>Backspace</b> or <b>Delete</b> puts the tiles in your hand back where they "
                "came from."),
             tr("The pointer tells you beforehand: an open hand over a tile a press would lift, "
                "a closed hand while carrying over a place that takes the tiles, a no-entry "
                "sign where the release would be refused, the arrow elsewhere."),
             tr("<b>F2</b> marks, for a moment, what keeps the play area from being finished: "
                "each tile with a pipe end that meets no partner of its colour is ringed, with "
                "a red dot on that end, and the tiles of a colour that forms more than one "
                "network are striped.")}));

  // The legend comes first, then the table of the default setting. The player's own table follows
  // only when the configuration differs from the default as text; otherwise the same table would
  // appear twice. The player's text is escaped before it is shown.
  html += Section(
      tr("Mouse letters"),
      Para(tr("Each button, alone or with Shift, Ctrl or both, has one letter:")) +
          Table(Row({QStringLiteral("<tt>S</tt>"), tr("the tile alone")}) +
                Row({QStringLiteral("<tt>J</tt>"),
                     tr("the tile and every tile of its colour joined to it by pipes on both "
                        "sides, and so on")}) +
                Row({QStringLiteral("<tt>C</tt>"),
                     tr("the tile and every touching tile of the same colour, joined or not")}) +
                Row({QStringLiteral("<tt>A</tt>"), tr("the tile and every touching tile of any "
                                                      "colour")}) +
                Row({QStringLiteral("<tt>-</tt>"), tr("nothing")})) +
          Para(tr("The default setting is <tt>%1</tt>:")
                   .arg(QString::fromLatin1(kDefaultMouseConfig))) +
          MouseTable(kDefaultMouseConfig) +
          (mouseConfig == kDefaultMouseConfig
               ? QString()
               : Para(tr("Your setting is <tt>%1</tt>:")
                          .arg(QString::fromStdString(mouseConfig).toHtmlEscaped())) +
                     MouseTable(mouseConfig)));

  // Four letters and a comma make five characters a group, which is where the rule about every
  // fifth character comes from. In SJCA,CCCC the fifth character is the comma, the sixth is the
  // right button with no key, and the ninth is the right button with Shift+Ctrl.
  html += Section(
      tr("The mouse configuration dialog (F5)"),
      Para(tr("With the board focused, <b>F5</b> opens a dialog that asks, in Japanese, for the "
              "mouse letters: groups of four letters separated by commas. The first group is "
              "the left button, the second the right button, the fourth the middle button (the "
              "third group is never used); within a group the letters are for no key, Shift, "
              "Ctrl and Shift+Ctrl, in that order.")) +
          Para(tr("It accepts any text in which every fifth character is a comma and every other "
                  "one is S, J, C, A or -. Spaces around the text are dropped and small letters "
                  "count as capitals. A shorter text is fine: a press whose letter is missing "
                  "lifts nothing, so <tt>S</tt> alone makes the left button lift single tiles "
                  "and every other press do nothing. Anything else brings a warning, "
                  "“設定内容に誤りがあります” (the setting contains an error), and the dialog "
                  "again with your text to correct. Cancel, or an empty answer, keeps the "
                  "setting you had.")));

  // The conditions named here are those F2 marks when they fail: an end without a partner of its
  // colour, and a colour in more than one network.
  html += Section(
      tr("The two banners"),
      Para(tr("When the play area is full, every pipe end meets one of its own colour and each "
              "colour forms one network, an animated banner appears above the play area:")) +
          Items({tr("<b>The wider banner, its columns cycling through the hues of the rainbow</b>: "
                    "you rebuilt exactly the arrangement the game had hidden."),
                 tr("<b>The narrower banner, with random colours running through it</b>: your "
                    "arrangement differs from the hidden one but keeps every rule, and counts as "
                    "solved too.")}) +
          Para(tr("Double-click the board for the next puzzle. Touching a tile takes the banner "
                  "away.")));

  // The keys named in these texts are typed by hand, unlike the table in the next section, so
  // giving a command another key means editing both.
  html += Section(
      tr("Today's puzzle and your times"),
      Items({tr("<b>Ctrl+D</b> plays today's puzzle: the same puzzle for every player on the "
                "same date, another the next day, easier on Mondays and harder towards Sunday. "
                "Starting the game with <tt>--daily</tt> does the same once the saved game is "
                "read. Ctrl+Z goes back to the puzzle before."),
             tr("When a puzzle is solved, a note beside the game gives its time and drops and "
                "says when either is a new best."),
             tr("<b>F3</b> shows the statistics, with a chart of the times of your last solves "
                "at the setting in play, oldest to newest, your best marked. Click a row of the "
                "table to chart another setting.")}));

  // KeyTableHtml supplies just the rows; the table around them is added here.
  html += Section(tr("Keys"), Table(KeyTableHtml()));

  // A relative path is resolved against the current folder when the page is built: Tesselka.dat
  // with /home/games current is shown as /home/games/Tesselka.dat. Escaping comes last, on the
  // finished path, so that a folder name with & or < reads as it is spelled.
  html += Section(
      tr("Where the game is kept"),
      Para(tr("Everything, the board in progress and its solution included, is kept in the file "
              "<tt>Tesselka.dat</tt>: in the folder the game was started from, in your data "
              "folder when it was started from the desktop menu (the option "
              "<tt>--user-data</tt>), or in the folder named with <tt>--folder</tt>.")) +
          Para(tr("This game uses <tt>%1</tt>.")
                   .arg(QDir::toNativeSeparators(QFileInfo(statePath).absoluteFilePath())
                            .toHtmlEscaped())));
  return html;
}

}  // namespace tesselka
