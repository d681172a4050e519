<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Try 'tesselka --help' for the options.</source>
        <translation>オプションは 'tesselka --help' で確認できます。</translation>
    </message>
    <message>
        <source>The folder to keep Tesselka.dat in has no name.</source>
        <translation>Tesselka.dat を置くフォルダーの名前がありません。</translation>
    </message>
    <message>
        <source>'%1' is not a folder.</source>
        <translation>'%1' はフォルダーではありません。</translation>
    </message>
    <message>
        <source>Cannot create the folder '%1'.</source>
        <translation>フォルダー '%1' を作成できません。</translation>
    </message>
    <message>
        <source>Cannot write in the folder '%1'.</source>
        <translation>フォルダー '%1' に書き込めません。</translation>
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
        <source>Keep Tesselka.dat in the user's data folder (%1), created when it is missing. The desktop menu starts the game this way.</source>
        <translation>Tesselka.dat をユーザーのデータフォルダー (%1) に保存します。なければ作成します。デスクトップのメニューからはこの方法で起動します。</translation>
    </message>
    <message>
        <source>Show the game's help and messages in &lt;language&gt; (en, ja) instead of the system's language.</source>
        <translation>ヘルプやメッセージを、システムの言語ではなく &lt;language&gt; (en, ja) で表示します。</translation>
    </message>
    <message>
        <source>language</source>
        <translation>language</translation>
    </message>
    <message>
        <source>Unexpected argument '%1'.</source>
        <translation>不明な引数 '%1' があります。</translation>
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
</context>
</TS>
