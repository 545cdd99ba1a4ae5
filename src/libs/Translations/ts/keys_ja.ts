<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>TranslationKeys</name>
    <message>
        <source>0 Pad</source>
        <translation>テンキー 0</translation>
    </message>
    <message>
        <source>1 Pad</source>
        <translation>テンキー 1</translation>
    </message>
    <message>
        <source>2 Pad</source>
        <translation>テンキー 2</translation>
    </message>
    <message>
        <source>3 Pad</source>
        <translation>テンキー 3</translation>
    </message>
    <message>
        <source>4 Pad</source>
        <translation>テンキー 4</translation>
    </message>
    <message>
        <source>5 Pad</source>
        <translation>テンキー 5</translation>
    </message>
    <message>
        <source>6 Pad</source>
        <translation>テンキー 6</translation>
    </message>
    <message>
        <source>7 Pad</source>
        <translation>テンキー 7</translation>
    </message>
    <message>
        <source>8 Pad</source>
        <translation>テンキー 8</translation>
    </message>
    <message>
        <source>9 Pad</source>
        <translation>テンキー 9</translation>
    </message>
    <message>
        <source>Apostrophe</source>
        <translation>アポストロフィ</translation>
    </message>
    <message>
        <source>Asterisk Pad</source>
        <translation>テンキー *</translation>
    </message>
    <message>
        <source>Back Button</source>
        <translation>戻るボタン</translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation>バックスラッシュ</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>バックスペース</translation>
    </message>
    <message>
        <source>BracketLeft</source>
        <translation>左角かっこ</translation>
    </message>
    <message>
        <source>BracketRight</source>
        <translation>右角かっこ</translation>
    </message>
    <message>
        <source>Browser Back</source>
        <translation>ブラウザーの戻る</translation>
    </message>
    <message>
        <source>Browser Favorite</source>
        <translation>ブラウザーのお気に入り</translation>
    </message>
    <message>
        <source>Browser Forward</source>
        <translation>ブラウザーの進む</translation>
    </message>
    <message>
        <source>Browser Home</source>
        <translation>ブラウザーのホーム</translation>
    </message>
    <message>
        <source>Browser Refresh</source>
        <translation>ブラウザーの更新</translation>
    </message>
    <message>
        <source>Browser Search</source>
        <translation>ブラウザーの検索</translation>
    </message>
    <message>
        <source>Browser Stop</source>
        <translation>ブラウザーの中止</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>電卓</translation>
    </message>
    <message>
        <source>CapsLock</source>
        <translation>キャプスロック</translation>
    </message>
    <message>
        <source>Caret</source>
        <translation>キャレット</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>カンマ</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>変換</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>デリート</translation>
    </message>
    <message>
        <source>Delete Pad</source>
        <translation>テンキー Del</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下矢印</translation>
    </message>
    <message>
        <source>End</source>
        <translation>エンド</translation>
    </message>
    <message>
        <source>Enter Pad</source>
        <translation>テンキー Enter</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>イコール</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>エスケープ</translation>
    </message>
    <message>
        <source>ExtraButton4</source>
        <translation>追加ボタン 4</translation>
    </message>
    <message>
        <source>ExtraButton5</source>
        <translation>追加ボタン 5</translation>
    </message>
    <message>
        <source>Fn</source>
        <translation>Fn</translation>
    </message>
    <message>
        <source>Forward Button</source>
        <translation>進むボタン</translation>
    </message>
    <message>
        <source>Hashtag</source>
        <translation>シャープ</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>インサート</translation>
    </message>
    <message>
        <source>Kana</source>
        <translation>カタカナ/ひらがな</translation>
    </message>
    <message>
        <source>Knob Left</source>
        <translation>ノブ左回し</translation>
    </message>
    <message>
        <source>Knob Long Press</source>
        <translation>ノブ長押し</translation>
    </message>
    <message>
        <source>Knob Press</source>
        <translation>ノブ押し</translation>
    </message>
    <message>
        <source>Knob Right</source>
        <translation>ノブ右回し</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左矢印</translation>
    </message>
    <message>
        <source>Left Button</source>
        <translation>左ボタン</translation>
    </message>
    <message>
        <source>LeftAlt</source>
        <translation>左Alt</translation>
    </message>
    <message>
        <source>LeftCtrl</source>
        <translation>左Ctrl</translation>
    </message>
    <message>
        <source>LeftShift</source>
        <translation>左Shift</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>メール</translation>
    </message>
    <message>
        <source>Media Player</source>
        <translation>メディアプレーヤー</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>メニュー</translation>
    </message>
    <message>
        <source>Middle Button</source>
        <translation>中央ボタン</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>マイナス</translation>
    </message>
    <message>
        <source>Minus Pad</source>
        <translation>テンキー -</translation>
    </message>
    <message>
        <source>Mode Switch</source>
        <translation>半角/全角</translation>
    </message>
    <message>
        <source>MouseProfileButton</source>
        <translation>プロファイルボタン</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>ミュート</translation>
    </message>
    <message>
        <source>My PC</source>
        <translation>マイ PC</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次のトラック</translation>
    </message>
    <message>
        <source>No Button</source>
        <translation>ボタンなし</translation>
    </message>
    <message>
        <source>No Conversion</source>
        <translation>無変換</translation>
    </message>
    <message>
        <source>NumLock</source>
        <translation>ナムロック</translation>
    </message>
    <message>
        <source>PageDown</source>
        <translation>ページダウン</translation>
    </message>
    <message>
        <source>PageUp</source>
        <translation>ページアップ</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>ポーズ</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>ピリオド</translation>
    </message>
    <message>
        <source>PlayPause</source>
        <translation>再生/一時停止</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>プラス</translation>
    </message>
    <message>
        <source>Plus Pad</source>
        <translation>テンキー +</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>前のトラック</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>プリントスクリーン</translation>
    </message>
    <message>
        <source>QuoteLeft</source>
        <translation>グレーブアクセント</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>エンター</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右矢印</translation>
    </message>
    <message>
        <source>Right Button</source>
        <translation>右ボタン</translation>
    </message>
    <message>
        <source>RightAlt</source>
        <translation>右Alt</translation>
    </message>
    <message>
        <source>RightCtrl</source>
        <translation>右Ctrl</translation>
    </message>
    <message>
        <source>RightGui</source>
        <translation>右Win</translation>
    </message>
    <message>
        <source>RightShift</source>
        <translation>右Shift</translation>
    </message>
    <message>
        <source>ScrollLock</source>
        <translation>スクロールロック</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>セミコロン</translation>
    </message>
    <message>
        <source>SharpS</source>
        <translation>ß</translation>
    </message>
    <message>
        <source>Slash</source>
        <translation>スラッシュ</translation>
    </message>
    <message>
        <source>Slash Pad</source>
        <translation>テンキー /</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>スペース</translation>
    </message>
    <message>
        <source>Stop Playing</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>タブ</translation>
    </message>
    <message>
        <source>Task Button</source>
        <translation>タスクボタン</translation>
    </message>
    <message>
        <source>UmlautA</source>
        <translation>Ä</translation>
    </message>
    <message>
        <source>UmlautO</source>
        <translation>Ö</translation>
    </message>
    <message>
        <source>UmlautU</source>
        <translation>Ü</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上矢印</translation>
    </message>
    <message>
        <source>Vertical Line</source>
        <translation>縦線</translation>
    </message>
    <message>
        <source>Volume Decrease</source>
        <translation>音量を下げる</translation>
    </message>
    <message>
        <source>Volume Increase</source>
        <translation>音量を上げる</translation>
    </message>
    <message>
        <source>Vorlan</source>
        <translation>Vorlan</translation>
    </message>
    <message>
        <source>Wheel Left</source>
        <translation>ホイール左</translation>
    </message>
    <message>
        <source>Wheel Right</source>
        <translation>ホイール右</translation>
    </message>
    <message>
        <source>Win</source>
        <translation>左Win</translation>
    </message>
</context>
</TS>
