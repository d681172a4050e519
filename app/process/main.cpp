// SPDX-License-Identifier: MIT
#include <QApplication>

#include "app/aids/todays_puzzle.h"
#include "app/process/command_line.h"
#include "app/process/game_lock.h"
#include "app/process/language.h"
#include "app/process/session_end.h"
#include "app/window/main_window.h"
#include "session/game_folder.h"

int main(int argc, char** argv) {
  const tesselka::StartOptions options = tesselka::ReadCommandLine(argc, argv);
  if (options.exitStatus) return *options.exitStatus;
  const std::unique_ptr<QApplication> app = tesselka::StartToolkit(argc, argv, options.language);
  tesselka::NameApplication();
  tesselka::InstallTranslations(*app, options.language);
  // Lets desktops match the window to its desktop entry and icon.
  QGuiApplication::setDesktopFileName("org.tesselka.Tesselka");
  // A logout, a shutdown or Ctrl+C closes the windows as the player would, saving on the way.
  tesselka::SessionEnd ending([] {
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
  });
  // Taken before anything reads the state file; a second game in the folder touches nothing.
  tesselka::FolderLock lock(options.statePath);
  if (!tesselka::TakeGameLock(lock, options.statePath)) return 1;
  tesselka::SessionEnd::ReleaseAtExit(&lock);
  if (tesselka::SessionEnd::Ending()) return 0;
  tesselka::Form1 window(options.statePath);
  if (options.puzzle) window.PlayCode(*options.puzzle);
  if (options.daily) window.PlayCode(tesselka::TodaysPuzzle());
  window.show();
  const int status = QApplication::exec();
  tesselka::SessionEnd::ReleaseAtExit(nullptr);
  return status;
}
