<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>BoardTexts</name>
    <message>
        <source>column %1</source>
        <translation>%1列</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>%1行</translation>
    </message>
    <message>
        <source>up</source>
        <translation>上</translation>
    </message>
    <message>
        <source>right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>down</source>
        <translation>下</translation>
    </message>
    <message>
        <source>left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1と%2</translation>
    </message>
    <message>
        <source>%1, %2 and %3</source>
        <translation>%1、%2と%3</translation>
    </message>
    <message>
        <source>%1, %2, %3 and %4</source>
        <translation>%1、%2、%3と%4</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>row %1, column %2</source>
        <translation>%1行%2列</translation>
    </message>
    <message>
        <source>red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>黄</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>シアン</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>マゼンタ</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>オレンジ</translation>
    </message>
    <message>
        <source>lime</source>
        <translation>ライム</translation>
    </message>
    <message>
        <source>sea green</source>
        <translation>シーグリーン</translation>
    </message>
    <message>
        <source>azure</source>
        <translation>空色</translation>
    </message>
    <message>
        <source>violet</source>
        <translation>紫</translation>
    </message>
    <message>
        <source>rose</source>
        <translation>ローズ</translation>
    </message>
    <message>
        <source>pale red</source>
        <translation>淡い赤</translation>
    </message>
    <message>
        <source>pale green</source>
        <translation>淡い緑</translation>
    </message>
    <message>
        <source>pale blue</source>
        <translation>淡い青</translation>
    </message>
    <message>
        <source>pale yellow</source>
        <translation>淡い黄</translation>
    </message>
    <message>
        <source>pale cyan</source>
        <translation>淡いシアン</translation>
    </message>
    <message>
        <source>pale magenta</source>
        <translation>淡いマゼンタ</translation>
    </message>
    <message>
        <source>colour %1</source>
        <translation>色%1</translation>
    </message>
    <message>
        <source>no pipes</source>
        <translation>パイプなし</translation>
    </message>
    <message>
        <source>pipe %1</source>
        <translation>パイプは%1</translation>
    </message>
    <message>
        <source>pipes %1</source>
        <translation>パイプは%1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>free, in the play area</source>
        <translation>空き、プレイエリア</translation>
    </message>
    <message>
        <source>free, in the margin</source>
        <translation>空き、余白</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>盤面</translation>
    </message>
    <message>
        <source>Hand empty.</source>
        <translation>手には何もありません。</translation>
    </message>
    <message>
        <source>Holding 1 tile: %1.</source>
        <translation>タイルを1枚持っています: %1。</translation>
    </message>
    <message>
        <source>Holding %1 tiles: %2.</source>
        <translation>タイルを%1枚持っています: %2。</translation>
    </message>
    <message>
        <source>Solved as generated.</source>
        <translation>生成どおりに解けました。</translation>
    </message>
    <message>
        <source>Solved with another arrangement: every colour forms one network.</source>
        <translation>別の配置で解けました。どの色も1つのネットワークになっています。</translation>
    </message>
    <message>
        <source>Lifted 1 tile: %1.</source>
        <translation>タイルを1枚持ち上げました: %1。</translation>
    </message>
    <message>
        <source>Lifted %1 tiles: %2.</source>
        <translation>タイルを%1枚持ち上げました: %2。</translation>
    </message>
    <message>
        <source>Put down 1 tile.</source>
        <translation>タイルを1枚置きました。</translation>
    </message>
    <message>
        <source>Put down %1 tiles.</source>
        <translation>タイルを%1枚置きました。</translation>
    </message>
    <message>
        <source>Refused: the cell is taken.</source>
        <translation>置けません: マスがふさがっています。</translation>
    </message>
    <message>
        <source>Refused: the tiles would leave the board.</source>
        <translation>置けません: タイルが盤面の外に出ます。</translation>
    </message>
    <message>
        <source>Refused.</source>
        <translation>置けません。</translation>
    </message>
    <message>
        <source>Put back where it was lifted.</source>
        <translation>持ち上げた場所に戻しました。</translation>
    </message>
    <message>
        <source>New puzzle, level %1: the play area is rows and columns %2 to %3.</source>
        <translation>新しいパズル、レベル%1: プレイエリアは%2〜%3行、%2〜%3列です。</translation>
    </message>
    <message>
        <source>Undone.</source>
        <translation>元に戻しました。</translation>
    </message>
    <message>
        <source>Redone.</source>
        <translation>やり直しました。</translation>
    </message>
    <message>
        <source>Restarted: every tile is back where the puzzle began.</source>
        <translation>最初からやり直します: すべてのタイルがパズルの始めの場所に戻りました。</translation>
    </message>
    <message>
        <source>Cannot restart: this puzzle&apos;s solution was edited by hand.</source>
        <translation>最初からやり直せません: このパズルの解は手で編集されています。</translation>
    </message>
    <message>
        <source>Open ends: none.</source>
        <translation>開いた端: ありません。</translation>
    </message>
    <message>
        <source>%1: %2, open %3</source>
        <translation>%1: %2、開いた端は%3</translation>
    </message>
    <message>
        <source>Open ends: %1.</source>
        <translation>開いた端: %1。</translation>
    </message>
    <message>
        <source>; </source>
        <translation>。</translation>
    </message>
    <message>
        <source>Split into several networks: %1.</source>
        <translation>複数のネットワークに分かれている色: %1。</translation>
    </message>
    <message>
        <source>Hint: the held tile %1 goes to %2.</source>
        <translation>ヒント: 持っているタイル (%1) は%2に入ります。</translation>
    </message>
    <message>
        <source>Hint: the tile %1 at %2 goes to %3.</source>
        <translation>ヒント: %2のタイル (%1) は%3に入ります。</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1。%2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Print the record of your games, a line per level and piece setting with tab-separated columns, and exit.</source>
        <translation>ゲームの記録を、レベルとピースの設定ごとに1行ずつタブ区切りで表示して終了します。</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Piece</source>
        <translation>ピース</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>開始数</translation>
    </message>
    <message>
        <source>Solved</source>
        <translation>完成数</translation>
    </message>
    <message>
        <source>As generated</source>
        <translation>元の並びで完成</translation>
    </message>
    <message>
        <source>Best time</source>
        <translation>最短時間</translation>
    </message>
    <message>
        <source>Fewest drops</source>
        <translation>最少配置数</translation>
    </message>
    <message>
        <source>With hints</source>
        <translation>ヒントあり</translation>
    </message>
    <message>
        <source>Try &apos;tesselka --help&apos; for the options.</source>
        <translation>オプションは &apos;tesselka --help&apos; で確認できます。</translation>
    </message>
    <message>
        <source>The folder to keep Tesselka.dat in has no name.</source>
        <translation>Tesselka.dat を置くフォルダーの名前がありません。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a folder.</source>
        <translation>&apos;%1&apos; はフォルダーではありません。</translation>
    </message>
    <message>
        <source>Cannot create the folder &apos;%1&apos;.</source>
        <translation>フォルダー &apos;%1&apos; を作成できません。</translation>
    </message>
    <message>
        <source>Cannot write in the folder &apos;%1&apos;.</source>
        <translation>フォルダー &apos;%1&apos; に書き込めません。</translation>
    </message>
    <message>
        <source>Tesselka: carry coloured pipe tiles back into the square until every colour forms one network.

Without an option the game keeps everything in Tesselka.dat in the folder it is started from.</source>
        <translation>Tesselka: 色つきのパイプのタイルを正方形の中へ運び戻し、どの色も1つのネットワークになるように並べるパズルです。

オプションを付けずに起動すると、起動したフォルダーの Tesselka.dat にすべてを保存します。</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>このヘルプを表示して終了します。</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>バージョンを表示して終了します。</translation>
    </message>
    <message>
        <source>Keep Tesselka.dat in &lt;folder&gt; instead of the current folder; the folder is created when it is missing.</source>
        <translation>Tesselka.dat を現在のフォルダーではなく &lt;folder&gt; に保存します。フォルダーがなければ作成します。</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>Keep Tesselka.dat in the user&apos;s data folder (%1), created when it is missing. The desktop menu starts the game this way.</source>
        <translation>Tesselka.dat をユーザーのデータフォルダー (%1) に保存します。なければ作成します。デスクトップのメニューからはこの方法で起動します。</translation>
    </message>
    <message>
        <source>Show the game&apos;s help and messages in &lt;language&gt; (en, ja) instead of the system&apos;s language.</source>
        <translation>ヘルプやメッセージを、システムの言語ではなく &lt;language&gt; (en, ja) で表示します。</translation>
    </message>
    <message>
        <source>language</source>
        <translation>language</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>不明な引数 &apos;%1&apos; があります。</translation>
    </message>
    <message>
        <source>Choose either --folder or --user-data, not both.</source>
        <translation>--folder と --user-data は同時に指定できません。どちらか一方を指定してください。</translation>
    </message>
    <message>
        <source>Choose one folder only.</source>
        <translation>フォルダーは1つだけ指定してください。</translation>
    </message>
    <message>
        <source>This user has no data folder.</source>
        <translation>このユーザーにはデータフォルダーがありません。</translation>
    </message>
    <message>
        <source>There is no translation into &apos;%1&apos;; the languages are %2.</source>
        <translation>&apos;%1&apos; への翻訳はありません。使える言語は %2 です。</translation>
    </message>
    <message>
        <source>The folder name &apos;%1&apos; is not UTF-8 text, so it names no folder for certain; rename the folder or give its name in UTF-8.</source>
        <translation>フォルダー名 &apos;%1&apos; は UTF-8 の文字列ではないため、どのフォルダーを指すのか確かめられません。フォルダーの名前を変えるか、名前を UTF-8 で指定してください。</translation>
    </message>
    <message>
        <source>The window system &apos;%1&apos; (QT_QPA_PLATFORM) cannot be started.</source>
        <translation>ウィンドウシステム &apos;%1&apos; (QT_QPA_PLATFORM) を開始できません。</translation>
    </message>
    <message>
        <source>There is no display to show the game on: neither DISPLAY nor WAYLAND_DISPLAY is set.</source>
        <translation>ゲームを表示するディスプレイがありません。DISPLAY も WAYLAND_DISPLAY も設定されていません。</translation>
    </message>
    <message>
        <source>The display &apos;%1&apos; cannot be opened.</source>
        <translation>ディスプレイ &apos;%1&apos; を開けません。</translation>
    </message>
    <message>
        <source>Play the puzzle of &lt;code&gt; (Ctrl+C in the game copies a puzzle&apos;s code); the saved game is one undo (Ctrl+Z) away.</source>
        <translation>&lt;code&gt; のパズルを遊びます (ゲームの中で Ctrl+C を押すとパズルのコードをコピーできます)。保存されていたゲームには元に戻す (Ctrl+Z) 1回で戻れます。</translation>
    </message>
    <message>
        <source>code</source>
        <translation>コード</translation>
    </message>
    <message>
        <source>Choose one puzzle only.</source>
        <translation>パズルは1つだけ指定してください。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no puzzle code: a code is 16 letters and digits (longer for a puzzle edited by hand), as Ctrl+C copies it.</source>
        <translation>&apos;%1&apos; はパズルのコードではありません。コードは Ctrl+C でコピーされる16文字の英字と数字です (手で編集したパズルではもっと長くなります)。</translation>
    </message>
    <message>
        <source>Play today&apos;s puzzle (Ctrl+D in the game), the same for every player on this date; the saved game is one undo (Ctrl+Z) away.</source>
        <translation>今日のパズル (ゲーム内の Ctrl+D) を遊びます。同じ日付ならどのプレイヤーにも同じパズルです。保存されたゲームには取り消し (Ctrl+Z) 1回で戻れます。</translation>
    </message>
</context>
<context>
    <name>GameLock</name>
    <message>
        <source>Tesselka is already running</source>
        <translation>Tesselka はすでに起動しています</translation>
    </message>
    <message>
        <source>Tesselka is already running in this folder:
%1

Only one game at a time can keep its state there, so this one closes without touching it.</source>
        <translation>このフォルダーで Tesselka はすでに起動しています:
%1

1つのフォルダーに状態を保存できるゲームは同時に1つだけなので、このゲームはファイルに触れずに終了します。</translation>
    </message>
    <message>
        <source>Tesselka may be running elsewhere</source>
        <translation>Tesselka が別の場所で実行中かもしれません</translation>
    </message>
    <message>
        <source>A game on %1 may be using this folder. Start anyway?</source>
        <translation>%1 のゲームがこのフォルダーを使っているかもしれません。それでも開始しますか?</translation>
    </message>
    <message>
        <source>Tesselka cannot mark its folder</source>
        <translation>Tesselka はフォルダーに印を付けられません</translation>
    </message>
    <message>
        <source>Tesselka could not write its lock file in this folder:
%1

%2

The game starts all the same, but a second game started in this folder would not know of this one, and each would save over the other.</source>
        <translation>このフォルダーにロックファイルを書き込めませんでした:
%1

%2

ゲームはこのまま始まりますが、このフォルダーで二つ目のゲームを始めると、そのゲームはこのゲームに気づかず、互いの保存を上書きしてしまいます。</translation>
    </message>
</context>
<context>
    <name>SaveFailure</name>
    <message>
        <source>Saved game not read</source>
        <translation>保存されたゲームを読み込めません</translation>
    </message>
    <message>
        <source>The saved game in %1 could not be read, so a new puzzle has begun. The file is kept as %2.</source>
        <translation>%1 の保存されたゲームを読み込めなかったため、新しいパズルを始めました。ファイルは %2 として残してあります。</translation>
    </message>
    <message>
        <source>The record of your games could not be saved to %1. The game keeps it and tries again after each move.</source>
        <translation>ゲームの記録を %1 に保存できませんでした。記録はゲームが保持し、手を動かすたびに保存を試みます。</translation>
    </message>
    <message>
        <source>Tesselka</source>
        <translation>Tesselka</translation>
    </message>
    <message>
        <source>The game could not be saved to %1.</source>
        <translation>ゲームを %1 に保存できませんでした。</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>理由: %1</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>再試行(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Close without saving</source>
        <translation>保存せずに閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>The game could not be saved to %1. It keeps trying after each move, and again when you close it.</source>
        <translation>ゲームを %1 に保存できませんでした。この後も操作のたびに、また閉じるときにも保存を試みます。</translation>
    </message>
</context>
<context>
    <name>ToolTips</name>
    <message>
        <source>&lt;b&gt;Piece&lt;/b&gt; (Alt+P): how long the coloured groups of a new puzzle are. Classes 1 to 5 make ever longer groups; &lt;b&gt;A&lt;/b&gt; aims every group at the same length, &lt;b&gt;B&lt;/b&gt; lets the lengths vary around it. Choosing an entry starts a new puzzle.</source>
        <translation>&lt;b&gt;Piece&lt;/b&gt; (Alt+P): 新しいパズルの色のグループの長さを選びます。1〜5 の順に長くなり、&lt;b&gt;A&lt;/b&gt; はどのグループもほぼ同じ長さ、&lt;b&gt;B&lt;/b&gt; はその前後で長さがばらつきます。選ぶと新しいパズルが始まります。</translation>
    </message>
    <message>
        <source>Tiles per group, by level:</source>
        <translation>レベルごとの1グループのタイル数:</translation>
    </message>
    <message>
        <source>level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Cells left over where no group could grow join a neighbouring group, so a few groups end up longer.</source>
        <translation>どのグループも伸ばせずに残ったマスは隣のグループに加わるため、少し長くなるグループもあります。</translation>
    </message>
    <message>
        <source>&lt;b&gt;Type&lt;/b&gt; (Alt+T): the background pattern of the board&apos;s margin, A to J. The puzzle in play stays as it is.</source>
        <translation>&lt;b&gt;Type&lt;/b&gt; (Alt+T): 盤面の余白の背景模様 (A〜J) を選びます。変えても、遊んでいるパズルはそのままです。</translation>
    </message>
    <message>
        <source>&lt;b&gt;Level&lt;/b&gt; (Alt+L): the side of the play area, 4 to 10 cells (4 × 4 up to 10 × 10 tiles). Choosing one starts a new puzzle.</source>
        <translation>&lt;b&gt;Level&lt;/b&gt; (Alt+L): プレイエリアの一辺のマス数 (4〜10、4 × 4 から 10 × 10 枚) を選びます。選ぶと新しいパズルが始まります。</translation>
    </message>
    <message>
        <source>&lt;b&gt;Start&lt;/b&gt; (Enter or Alt+S): a new puzzle with the chosen piece setting and level. The puzzle in play is given up.</source>
        <translation>&lt;b&gt;Start&lt;/b&gt; (Enter または Alt+S): 選んだ Piece と Level で新しいパズルを始めます。遊んでいる途中のパズルは破棄されます。</translation>
    </message>
    <message>
        <source>&lt;b&gt;End&lt;/b&gt; (Esc or Alt+E): puts back any tiles in your hand, saves the game with the board in progress and closes the window. The next start carries on from there.</source>
        <translation>&lt;b&gt;End&lt;/b&gt; (Esc または Alt+E): 手に持ったタイルを戻し、途中の盤面ごとゲームを保存してウィンドウを閉じます。次回はその続きから始まります。</translation>
    </message>
</context>
<context>
    <name>tesselka::FirstSteps</name>
    <message>
        <source>F1 how to play · F4 hint · Ctrl+Z undo</source>
        <translation>F1 遊び方 · F4 ヒント · Ctrl+Z 取り消し</translation>
    </message>
</context>
<context>
    <name>tesselka::HelpWindow</name>
    <message>
        <source>no key</source>
        <translation>通常</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Shift+Ctrl</source>
        <translation>Shift+Ctrl</translation>
    </message>
    <message>
        <source>left button</source>
        <translation>左ボタン</translation>
    </message>
    <message>
        <source>right button</source>
        <translation>右ボタン</translation>
    </message>
    <message>
        <source>middle button</source>
        <translation>中ボタン</translation>
    </message>
    <message>
        <source>Tesselka Help</source>
        <translation>Tesselka ヘルプ</translation>
    </message>
    <message>
        <source>&amp;About Tesselka</source>
        <translation>Tesselka について(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>About Tesselka</source>
        <translation>Tesselka について</translation>
    </message>
    <message>
        <source>A puzzle of coloured pipe tiles: carry them from the margin back into the play area until every pipe meets its partner.</source>
        <translation>色つきのパイプのタイルのパズルです。すべてのパイプがつながるまで、タイルを周りから盤面の中へ運び戻します。</translation>
    </message>
    <message>
        <source>Copyright © the Tesselka developers.</source>
        <translation>Copyright © the Tesselka developers.</translation>
    </message>
    <message>
        <source>Released under the MIT licence: you may use, copy, change and share it freely, provided the copyright and licence notice stay with it. It comes without any warranty.</source>
        <translation>MIT ライセンスで公開しています。著作権表示とライセンス表示を残す限り、自由に使用・複製・改変・配布できます。無保証です。</translation>
    </message>
    <message>
        <source>The goal</source>
        <translation>目的</translation>
    </message>
    <message>
        <source>A hidden arrangement of coloured pipe tiles filled the square play area in the middle of the board; the game took the tiles out and packed them into the margin around it. Carry them back until the play area is full, every pipe end meets a pipe end of its own colour, and the tiles of each colour form one network.</source>
        <translation>盤面の中央にある正方形のプレイエリアは、色つきのパイプのタイルで隠れた並びに埋められていました。ゲームはそのタイルを取り出し、周りの余白に詰めて並べています。プレイエリアがすべて埋まり、どのパイプの端も同じ色のパイプの端とつながり、各色のタイルが1つのネットワークになるまで、タイルを運び戻してください。</translation>
    </message>
    <message>
        <source>The tool bar</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <source>&lt;b&gt;Type&lt;/b&gt; chooses the background pattern of the margin, A to J.</source>
        <translation>&lt;b&gt;Type&lt;/b&gt; は余白の背景模様 (A〜J) を選びます。</translation>
    </message>
    <message>
        <source>&lt;b&gt;Piece&lt;/b&gt; chooses how long the coloured groups are: classes 1 to 5 make ever longer groups; A gives every group the same length, B lets the lengths vary. Rest the pointer on the list to see the lengths.</source>
        <translation>&lt;b&gt;Piece&lt;/b&gt; は色のグループの長さを選びます。1〜5 の順に長くなり、A はどのグループも同じ長さ、B は長さがばらつきます。リストにポインターを合わせると長さが表示されます。</translation>
    </message>
    <message>
        <source>&lt;b&gt;Level&lt;/b&gt; chooses the side of the play area, 4 to 10 cells.</source>
        <translation>&lt;b&gt;Level&lt;/b&gt; はプレイエリアの一辺のマス数 (4〜10) を選びます。</translation>
    </message>
    <message>
        <source>&lt;b&gt;Start&lt;/b&gt; makes a new puzzle; choosing a piece setting or a level does too. &lt;b&gt;End&lt;/b&gt; saves the game and closes it.</source>
        <translation>&lt;b&gt;Start&lt;/b&gt; で新しいパズルが始まります。Piece や Level を選んだときも同じです。&lt;b&gt;End&lt;/b&gt; はゲームを保存して閉じます。</translation>
    </message>
    <message>
        <source>Drag the window&apos;s border to scale the board, from 16 to 48 pixels a cell.</source>
        <translation>ウィンドウの枠をドラッグすると、盤面の大きさを1マス 16〜48 ピクセルの間で変えられます。</translation>
    </message>
    <message>
        <source>Carrying tiles and clusters</source>
        <translation>タイルとまとまりの運び方</translation>
    </message>
    <message>
        <source>Press a mouse button on a tile to lift it. Which tiles come with it depends on the button, on Shift and Ctrl, and on the mouse letters below: the tile alone, or a whole cluster.</source>
        <translation>タイルの上でマウスボタンを押すと持ち上げます。一緒に持ち上がるタイルは、押したボタン、Shift と Ctrl、下で説明するマウスコンフィグの設定で決まり、タイル1枚だけのことも、まとまり全体のこともあります。</translation>
    </message>
    <message>
        <source>Move the pointer and release the button to put the tiles down on free cells, in the play area or in the margin. A single tile follows the pointer; a cluster is shown where it would land, keeping its shape.</source>
        <translation>ポインターを動かしてボタンを離すと、空いているマス (プレイエリアでも余白でも) に置きます。1枚のタイルはポインターについて動き、まとまりは形を保ったまま置かれる位置に表示されます。</translation>
    </message>
    <message>
        <source>A release onto occupied cells or off the board is refused: the tiles stay in your hand and follow the pointer until you click a free place.</source>
        <translation>ふさがったマスや盤面の外では置けません。タイルは手に持ったままポインターについて動くので、空いている場所をクリックしてください。</translation>
    </message>
    <message>
        <source>Pressing a second button before the pointer has moved lifts every tile touching the first one instead.</source>
        <translation>ポインターを動かす前に別のボタンを押すと、代わりに最初のタイルに接するタイルをすべて持ち上げます。</translation>
    </message>
    <message>
        <source>&lt;b&gt;Backspace&lt;/b&gt; or &lt;b&gt;Delete&lt;/b&gt; puts the tiles in your hand back where they came from.</source>
        <translation>&lt;b&gt;Backspace&lt;/b&gt; または &lt;b&gt;Delete&lt;/b&gt; で、手に持ったタイルを元の場所に戻します。</translation>
    </message>
    <message>
        <source>The pointer tells you beforehand: an open hand over a tile a press would lift, a closed hand while carrying over a place that takes the tiles, a no-entry sign where the release would be refused, the arrow elsewhere.</source>
        <translation>ポインターの形で事前にわかります。押すと持ち上がるタイルの上では開いた手、運んでいる間に置ける場所では握った手、置けない場所では禁止マーク、それ以外では矢印です。</translation>
    </message>
    <message>
        <source>&lt;b&gt;F2&lt;/b&gt; marks, for a moment, what keeps the play area from being finished: each tile with a pipe end that meets no partner of its colour is ringed, with a red dot on that end, and the tiles of a colour that forms more than one network are striped.</source>
        <translation>&lt;b&gt;F2&lt;/b&gt; を押すと、プレイエリアの完成を妨げているものを少しの間表示します。同じ色の相手とつながらないパイプの端があるタイルは丸で囲まれ、その端に赤い点が付きます。2つ以上のネットワークに分かれている色のタイルには縞模様が付きます。</translation>
    </message>
    <message>
        <source>Mouse letters</source>
        <translation>マウスボタンの動作</translation>
    </message>
    <message>
        <source>Each button, alone or with Shift, Ctrl or both, has one letter:</source>
        <translation>各ボタンには、通常、Shift押下、Ctrl押下、Shift+Ctrl押下のそれぞれに1文字ずつ動作を割り当てます。</translation>
    </message>
    <message>
        <source>the tile alone</source>
        <translation>単独: そのタイルだけ</translation>
    </message>
    <message>
        <source>the tile and every tile of its colour joined to it by pipes on both sides, and so on</source>
        <translation>連結: そのタイルと、パイプでつながった同じ色のタイル (その先につながるものも含む)</translation>
    </message>
    <message>
        <source>the tile and every touching tile of the same colour, joined or not</source>
        <translation>同色: そのタイルと、接している同じ色のタイル (パイプがつながっていなくても)</translation>
    </message>
    <message>
        <source>the tile and every touching tile of any colour</source>
        <translation>一括: そのタイルと、接しているタイル (色を問わない)</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>なし: 何も持ち上げない</translation>
    </message>
    <message>
        <source>The default setting is &lt;tt&gt;%1&lt;/tt&gt;:</source>
        <translation>初期設定は &lt;tt&gt;%1&lt;/tt&gt; で、次のとおりです。</translation>
    </message>
    <message>
        <source>Your setting is &lt;tt&gt;%1&lt;/tt&gt;:</source>
        <translation>現在の設定は &lt;tt&gt;%1&lt;/tt&gt; で、次のとおりです。</translation>
    </message>
    <message>
        <source>The mouse configuration dialog (F5)</source>
        <translation>マウスコンフィグ (F5)</translation>
    </message>
    <message>
        <source>With the board focused, &lt;b&gt;F5&lt;/b&gt; opens a dialog that asks, in Japanese, for the mouse letters: groups of four letters separated by commas. The first group is the left button, the second the right button, the fourth the middle button (the third group is never used); within a group the letters are for no key, Shift, Ctrl and Shift+Ctrl, in that order.</source>
        <translation>盤面にフォーカスがあるときに &lt;b&gt;F5&lt;/b&gt; を押すと、マウスコンフィグのダイアログが開きます。4ケタのアルファベットをカンマで区切って指定します。最初の4ケタが左ボタン、2番目が右ボタン、4番目が中ボタンです (3番目の4ケタは使われません)。4ケタの各文字は、順に通常、Shift押下、Ctrl押下、Shift+Ctrl押下のときの動作です。</translation>
    </message>
    <message>
        <source>It accepts any text in which every fifth character is a comma and every other one is S, J, C, A or -. Spaces around the text are dropped and small letters count as capitals. A shorter text is fine: a press whose letter is missing lifts nothing, so &lt;tt&gt;S&lt;/tt&gt; alone makes the left button lift single tiles and every other press do nothing. Anything else brings a warning, “設定内容に誤りがあります” (the setting contains an error), and the dialog again with your text to correct. Cancel, or an empty answer, keeps the setting you had.</source>
        <translation>5文字目ごとがカンマで、それ以外がすべて S、J、C、A、- のいずれかであれば受け付けます。前後の空白は取り除かれ、小文字は大文字として扱われます。短い設定でもかまいません。文字のない操作では何も持ち上がらないので、&lt;tt&gt;S&lt;/tt&gt; だけにすると、左ボタンでタイルを1枚ずつ持ち上げ、それ以外の操作では何もしません。それ以外の入力では「設定内容に誤りがあります」と警告が出て、入力した内容のままダイアログがもう一度開きます。キャンセルするか空欄のまま OK を押すと、元の設定のまま変わりません。</translation>
    </message>
    <message>
        <source>The two banners</source>
        <translation>2種類のバナー</translation>
    </message>
    <message>
        <source>When the play area is full, every pipe end meets one of its own colour and each colour forms one network, an animated banner appears above the play area:</source>
        <translation>プレイエリアが埋まり、どのパイプの端も同じ色の端とつながり、各色が1つのネットワークになると、プレイエリアの上に動くバナーが表示されます。</translation>
    </message>
    <message>
        <source>&lt;b&gt;The wider banner, its columns cycling through the hues of the rainbow&lt;/b&gt;: you rebuilt exactly the arrangement the game had hidden.</source>
        <translation>&lt;b&gt;幅の広いバナー (列の色が虹のように移り変わる)&lt;/b&gt;: ゲームが隠していた並びをそのとおりに組み直しました。</translation>
    </message>
    <message>
        <source>&lt;b&gt;The narrower banner, with random colours running through it&lt;/b&gt;: your arrangement differs from the hidden one but keeps every rule, and counts as solved too.</source>
        <translation>&lt;b&gt;幅の狭いバナー (ランダムな色が流れる)&lt;/b&gt;: 隠れた並びとは違いますが、すべての規則を満たしているので、これも解けたことになります。</translation>
    </message>
    <message>
        <source>Double-click the board for the next puzzle. Touching a tile takes the banner away.</source>
        <translation>盤面をダブルクリックすると次のパズルが始まります。タイルに触れるとバナーは消えます。</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>キー</translation>
    </message>
    <message>
        <source>What it does</source>
        <translation>動作</translation>
    </message>
    <message>
        <source>This help</source>
        <translation>このヘルプを開きます</translation>
    </message>
    <message>
        <source>Marks open pipe ends and colours in pieces for a moment</source>
        <translation>つながっていないパイプの端と分かれた色を少しの間表示します</translation>
    </message>
    <message>
        <source>The statistics window</source>
        <translation>成績ウィンドウを開きます</translation>
    </message>
    <message>
        <source>The mouse configuration dialog (with the board focused)</source>
        <translation>マウスコンフィグを開きます (盤面にフォーカスがあるとき)</translation>
    </message>
    <message>
        <source>Colour-blind symbols on the tiles on or off (kept between runs)</source>
        <translation>色を見分けるための記号をタイルに表示するかどうかを切り替えます (次回の起動時も保持)</translation>
    </message>
    <message>
        <source>Puts the tiles in your hand back where they came from</source>
        <translation>手に持ったタイルを元の場所に戻します</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻します</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直します</translation>
    </message>
    <message>
        <source>%1 (with the board focused)</source>
        <translation>%1 (盤面にフォーカスがあるとき)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Arrow keys&lt;/b&gt;</source>
        <translation>&lt;b&gt;矢印キー&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Show and move the keyboard cursor on the board; while tiles are held, carry them cell by cell</source>
        <translation>盤面のキーボードカーソルを表示して動かします。タイルを持っているときは1マスずつ運びます</translation>
    </message>
    <message>
        <source>Lifts at the cursor as the left button would, or puts the held tiles down</source>
        <translation>カーソルの位置で左ボタンと同じように持ち上げます。持っているタイルがあれば置きます</translation>
    </message>
    <message>
        <source>Lifts at the cursor as the left button with Shift or Ctrl would</source>
        <translation>カーソルの位置で Shift または Ctrl を押しながらの左ボタンと同じように持ち上げます</translation>
    </message>
    <message>
        <source>End: saves and closes the game</source>
        <translation>End: ゲームを保存して閉じます</translation>
    </message>
    <message>
        <source>Go to the Type, Piece or Level list</source>
        <translation>Type、Piece、Level のリストへ移動します</translation>
    </message>
    <message>
        <source>Start, End</source>
        <translation>Start、End を押します</translation>
    </message>
    <message>
        <source>Moves the focus between the board and the tool bar</source>
        <translation>盤面とツールバーの間でフォーカスを移動します</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>キー操作</translation>
    </message>
    <message>
        <source>Where the game is kept</source>
        <translation>ゲームの保存場所</translation>
    </message>
    <message>
        <source>This game uses &lt;tt&gt;%1&lt;/tt&gt;.</source>
        <translation>このゲームは &lt;tt&gt;%1&lt;/tt&gt; を使用しています。</translation>
    </message>
    <message>
        <source>Presses the focused button: End when it has the focus, otherwise Start, a new puzzle</source>
        <translation>フォーカスのあるボタンを押します。End にフォーカスがあれば End、それ以外は Start (新しいパズル) です</translation>
    </message>
    <message>
        <source>Everything, the board in progress and its solution included, is kept in the file &lt;tt&gt;Tesselka.dat&lt;/tt&gt;: in the folder the game was started from, in your data folder when it was started from the desktop menu (the option &lt;tt&gt;--user-data&lt;/tt&gt;), or in the folder named with &lt;tt&gt;--folder&lt;/tt&gt;.</source>
        <translation>途中の盤面とその答えを含め、すべてファイル &lt;tt&gt;Tesselka.dat&lt;/tt&gt; に保存されます。保存先は、ゲームを起動したフォルダー、デスクトップのメニューから起動したときはユーザーのデータフォルダー (オプション &lt;tt&gt;--user-data&lt;/tt&gt;)、または &lt;tt&gt;--folder&lt;/tt&gt; で指定したフォルダーです。</translation>
    </message>
    <message>
        <source>Hint: marks one tile and its cell for a moment; a puzzle solved after a hint counts as solved, but not towards the best time or the fewest drops</source>
        <translation>ヒント: タイルを1枚とその置き場所をしばらく示します。ヒントの後に解いたパズルは完成に数えますが、最短時間と最少配置数には数えません</translation>
    </message>
    <message>
        <source>Restart: every tile back where the puzzle began (Ctrl+Z takes it back)</source>
        <translation>やり直し: すべてのタイルをパズルの始めの位置に戻します (Ctrl+Z で取り消せます)</translation>
    </message>
    <message>
        <source>Copies the puzzle&apos;s code, which makes this puzzle again, to the clipboard</source>
        <translation>このパズルをもう一度作れるパズルのコードをクリップボードにコピーします</translation>
    </message>
    <message>
        <source>Plays the puzzle whose code is on the clipboard, as a new puzzle</source>
        <translation>クリップボードにあるコードのパズルを新しいパズルとして遊びます</translation>
    </message>
    <message>
        <source>Today&apos;s puzzle and your times</source>
        <translation>今日のパズルとあなたのタイム</translation>
    </message>
    <message>
        <source>&lt;b&gt;Ctrl+D&lt;/b&gt; plays today&apos;s puzzle: the same puzzle for every player on the same date, another the next day, easier on Mondays and harder towards Sunday. Starting the game with &lt;tt&gt;--daily&lt;/tt&gt; does the same once the saved game is read. Ctrl+Z goes back to the puzzle before.</source>
        <translation>&lt;b&gt;Ctrl+D&lt;/b&gt; で今日のパズルを遊べます。同じ日付ならどのプレイヤーにも同じパズルで、次の日には別のパズルになります。月曜日はやさしく、日曜日に向けて難しくなります。&lt;tt&gt;--daily&lt;/tt&gt; を付けてゲームを始めると、保存されたゲームを読み込んだあとに同じことをします。Ctrl+Z で前のパズルに戻れます。</translation>
    </message>
    <message>
        <source>When a puzzle is solved, a note beside the game gives its time and drops and says when either is a new best.</source>
        <translation>パズルを解くと、ゲームの横のメモがタイムと置いた回数を示し、どちらかが自己ベストならそう伝えます。</translation>
    </message>
    <message>
        <source>&lt;b&gt;F3&lt;/b&gt; shows the statistics, with a chart of the times of your last solves at the setting in play, oldest to newest, your best marked. Click a row of the table to chart another setting.</source>
        <translation>&lt;b&gt;F3&lt;/b&gt; で統計を表示します。いまの設定で最近解いたパズルのタイムを古い順にグラフで示し、ベストに印を付けます。表の行をクリックすると、その設定のグラフになります。</translation>
    </message>
    <message>
        <source>Plays today&apos;s puzzle, the same for every player today, as a new puzzle</source>
        <translation>今日のパズル (今日はどのプレイヤーにも同じ) を新しいパズルとして遊びます</translation>
    </message>
</context>
<context>
    <name>tesselka::PlayerAids</name>
    <message>
        <source>The puzzle is solved: there is nothing to hint.</source>
        <translation>パズルは完成しています。ヒントはありません。</translation>
    </message>
    <message>
        <source>No tile has a place to show: the board does not match the puzzle&apos;s tiles.</source>
        <translation>示せる置き場所のあるタイルがありません。盤面がパズルのタイルと合っていません。</translation>
    </message>
</context>
<context>
    <name>tesselka::PuzzleCodes</name>
    <message>
        <source>This puzzle cannot be restarted: its solution was edited by hand and gives no tray to start from.</source>
        <translation>このパズルはやり直せません。答えが手で編集されていて、始めのタイルの並びを作れません。</translation>
    </message>
    <message>
        <source>This puzzle has no code: its solution was edited by hand.</source>
        <translation>このパズルにはコードがありません。答えが手で編集されています。</translation>
    </message>
    <message>
        <source>The puzzle&apos;s code %1 is on the clipboard.</source>
        <translation>パズルのコード %1 をクリップボードにコピーしました。</translation>
    </message>
    <message>
        <source>The clipboard holds no text: nothing to play.</source>
        <translation>クリップボードに文字がありません。遊ぶパズルはありません。</translation>
    </message>
    <message>
        <source>The clipboard holds no puzzle code: nothing changed.</source>
        <translation>クリップボードの内容はパズルのコードではありません。何も変わっていません。</translation>
    </message>
    <message>
        <source>Tesselka note</source>
        <translation>Tesselka のお知らせ</translation>
    </message>
</context>
<context>
    <name>tesselka::SolveChart</name>
    <message>
        <source>Solve times</source>
        <translation>解いたタイム</translation>
    </message>
    <message>
        <source>%1 best</source>
        <translation>%1 ベスト</translation>
    </message>
    <message>
        <source>none yet</source>
        <translation>まだありません</translation>
    </message>
    <message>
        <source>solve times, %1: %2</source>
        <translation>解いたタイム、%1: %2</translation>
    </message>
    <message>
        <source>No solves at this setting yet</source>
        <translation>この設定で解いたパズルはまだありません</translation>
    </message>
    <message>
        <source>best %1</source>
        <translation>ベスト %1</translation>
    </message>
</context>
<context>
    <name>tesselka::SolveNote</name>
    <message>
        <source>level %1, piece %2</source>
        <translation>レベル %1、ピース %2</translation>
    </message>
    <message>
        <source>After a hint: it counts as solved, but not towards the bests.</source>
        <translation>ヒントのあとでした。解いたことにはなりますが、ベストには数えません。</translation>
    </message>
    <message>
        <source>Your first solve at %1.</source>
        <translation>%1 で初めて解きました。</translation>
    </message>
    <message>
        <source>A new best time and fewest drops for %1!</source>
        <translation>%1 のベストタイムと最少回数を更新しました!</translation>
    </message>
    <message>
        <source>A new best time for %1!</source>
        <translation>%1 のベストタイムを更新しました!</translation>
    </message>
    <message>
        <source>New fewest drops for %1!</source>
        <translation>%1 の最少回数を更新しました!</translation>
    </message>
    <message>
        <source>Double-click the board for the next puzzle.</source>
        <translation>盤をダブルクリックすると次のパズルになります。</translation>
    </message>
    <message>
        <source>Solved in %1 with 1 drop.</source>
        <translation>%1、1 回置いて解きました。</translation>
    </message>
    <message>
        <source>Solved in %1 with %2 drops.</source>
        <translation>%1、%2 回置いて解きました。</translation>
    </message>
    <message>
        <source>Today&apos;s puzzle: 1 day so far.</source>
        <translation>今日のパズル: 1 日目です。</translation>
    </message>
    <message>
        <source>Today&apos;s puzzle: %1 days in a row.</source>
        <translation>今日のパズル: %1 日連続です。</translation>
    </message>
</context>
<context>
    <name>tesselka::StatisticsWindow</name>
    <message>
        <source>Tesselka statistics</source>
        <translation>Tesselka 成績</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>ピース</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>開始数</translation>
    </message>
    <message>
        <source>Solved</source>
        <translation>完成数</translation>
    </message>
    <message>
        <source>As
generated</source>
        <translation>元の並び
で完成</translation>
    </message>
    <message>
        <source>Best
time</source>
        <translation>最短
時間</translation>
    </message>
    <message>
        <source>Fewest
drops</source>
        <translation>最少
配置数</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>time %1 (before: %2)</source>
        <translation>時間 %1 (これまで: %2)</translation>
    </message>
    <message>
        <source>time %1 (first solve)</source>
        <translation>時間 %1 (初めての完成)</translation>
    </message>
    <message>
        <source>drops %1 (before: %2)</source>
        <translation>配置数 %1 (これまで: %2)</translation>
    </message>
    <message>
        <source>drops %1 (first solve)</source>
        <translation>配置数 %1 (初めての完成)</translation>
    </message>
    <message>
        <source>New best for level %1, pieces %2: %3.</source>
        <translation>レベル %1、ピース %2 の新記録: %3。</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>No puzzle in play.</source>
        <translation>遊んでいるパズルはありません。</translation>
    </message>
    <message>
        <source>Puzzle in play (level %1, pieces %2): time %3, drops %4 so far.</source>
        <translation>遊んでいるパズル (レベル %1、ピース %2): 時間 %3、ここまでの配置数 %4。</translation>
    </message>
    <message>
        <source>Puzzle in play (level %1, pieces %2): solved, time %3, drops %4.</source>
        <translation>遊んでいるパズル (レベル %1、ピース %2): 完成、時間 %3、配置数 %4。</translation>
    </message>
    <message>
        <source>Puzzle in play (level %1, pieces %2): solved.</source>
        <translation>遊んでいるパズル (レベル %1、ピース %2): 完成。</translation>
    </message>
    <message>
        <source>Code of the puzzle in play:</source>
        <translation>遊んでいるパズルのコード:</translation>
    </message>
    <message>
        <source>With
hints</source>
        <translation>ヒント
あり</translation>
    </message>
    <message>
        <source>none: its solution was edited by hand</source>
        <translation>なし (答えが手で編集されています)</translation>
    </message>
    <message>
        <source>A hint was shown: it counts as solved, but not towards the bests.</source>
        <translation>ヒントを見ました。完成には数えますが、最高記録には数えません。</translation>
    </message>
    <message>
        <source>level %1, piece %2</source>
        <translation>レベル %1、ピース %2</translation>
    </message>
    <message>
        <source>Times of the last solves, %1, oldest first (click a row for another setting):</source>
        <translation>最近解いたタイム、%1、古い順 (行をクリックすると別の設定):</translation>
    </message>
    <message>
        <source>Today&apos;s puzzle: 1 day so far.</source>
        <translation>今日のパズル: 1 日目です。</translation>
    </message>
    <message>
        <source>Today&apos;s puzzle: %1 days in a row.</source>
        <translation>今日のパズル: %1 日連続です。</translation>
    </message>
</context>
</TS>
