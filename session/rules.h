// SPDX-License-Identifier: MIT
// The rules' words the shell speaks: the board's keys, the hint's mark, the open ends, the
// pointer's hint, the mouse configuration, the pieces' lengths, puzzle codes and today's
// puzzle. The shell names them through here and never reaches into the rules' own folders.
#pragma once

#include "generator/daily_puzzle.h"
#include "generator/piece_lengths.h"
#include "generator/puzzle_code.h"
#include "play/drag_drop.h"
#include "play/hint.h"
#include "play/keyboard_play.h"
#include "play/mouse_config.h"
#include "play/open_ends.h"
#include "play/pointer_hint.h"
