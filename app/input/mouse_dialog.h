// SPDX-License-Identifier: MIT
// Editing the mouse configuration text with F5.
#pragma once

#include <string>

#include "platform/dialogs.h"
#include "platform/input_codes.h"
#include "state/game.h"

namespace tesselka {

inline constexpr char kMouseDialogTitle[] = "マウスコンフィグ";
inline constexpr char kMouseDialogPrompt[] =
    "マウスの第1・第2・第3・第4ボタンの動作を設定してください。\r\n"
    "4ケタのアルファベットを、カンマ( , )で区切って指定します。\r\n"
    "最初の4ケタは第1ボタン、2番目の4ケタは第2ボタン…です。\r\n"
    "4ケタのうち、1文字目は通常ドラッグ、2文字目はShift押下ドラッグ、"
    "3文字目はCtrl押下ドラッグ、4文字目はShift+Ctrl押下ドラッグです。\r\n"
    "指定できるアルファベットは、以下の5種類です。\r\n"
    "(S:単独、J:連結、C:同色、A:一括、-:なし)";
inline constexpr char kMouseDialogWarning[] = "設定内容に誤りがあります";

// The answer as the editor reads it: surrounding spaces removed, letters in upper case.
std::string NormaliseMouseAnswer(const std::string& answer);

// The board surface's KeyDown handler: F5 opens the editor, which asks until the text is
// valid or the player cancels. The new text takes effect at the next press.
void EditMouseConfig(Game& g, Dialogs& dialogs, int keyCode, int shift);

}  // namespace tesselka
