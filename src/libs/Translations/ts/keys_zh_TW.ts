<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>TranslationKeys</name>
    <message>
        <source>0 Pad</source>
        <translation>數字鍵台 0</translation>
    </message>
    <message>
        <source>1 Pad</source>
        <translation>數字鍵台 1</translation>
    </message>
    <message>
        <source>2 Pad</source>
        <translation>數字鍵台 2</translation>
    </message>
    <message>
        <source>3 Pad</source>
        <translation>數字鍵台 3</translation>
    </message>
    <message>
        <source>4 Pad</source>
        <translation>數字鍵台 4</translation>
    </message>
    <message>
        <source>5 Pad</source>
        <translation>數字鍵台 5</translation>
    </message>
    <message>
        <source>6 Pad</source>
        <translation>數字鍵台 6</translation>
    </message>
    <message>
        <source>7 Pad</source>
        <translation>數字鍵台 7</translation>
    </message>
    <message>
        <source>8 Pad</source>
        <translation>數字鍵台 8</translation>
    </message>
    <message>
        <source>9 Pad</source>
        <translation>數字鍵台 9</translation>
    </message>
    <message>
        <source>Apostrophe</source>
        <translation>單引號</translation>
    </message>
    <message>
        <source>Asterisk Pad</source>
        <translation>數字鍵台 *</translation>
    </message>
    <message>
        <source>Back Button</source>
        <translation>返回鍵</translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation>反斜線</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>退格鍵</translation>
    </message>
    <message>
        <source>BracketLeft</source>
        <translation>左方括號</translation>
    </message>
    <message>
        <source>BracketRight</source>
        <translation>右方括號</translation>
    </message>
    <message>
        <source>Browser Back</source>
        <translation>瀏覽器上一頁</translation>
    </message>
    <message>
        <source>Browser Favorite</source>
        <translation>瀏覽器我的最愛</translation>
    </message>
    <message>
        <source>Browser Forward</source>
        <translation>瀏覽器下一頁</translation>
    </message>
    <message>
        <source>Browser Home</source>
        <translation>瀏覽器首頁</translation>
    </message>
    <message>
        <source>Browser Refresh</source>
        <translation>瀏覽器重新整理</translation>
    </message>
    <message>
        <source>Browser Search</source>
        <translation>瀏覽器搜尋</translation>
    </message>
    <message>
        <source>Browser Stop</source>
        <translation>瀏覽器停止</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>計算機</translation>
    </message>
    <message>
        <source>CapsLock</source>
        <translation>大寫鎖定</translation>
    </message>
    <message>
        <source>Caret</source>
        <translation>插入符號</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>逗號</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>變換</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除鍵</translation>
    </message>
    <message>
        <source>Delete Pad</source>
        <translation>數字鍵台 Del</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>停用</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>向下鍵</translation>
    </message>
    <message>
        <source>End</source>
        <translation>結束鍵</translation>
    </message>
    <message>
        <source>Enter Pad</source>
        <translation>數字鍵台 Enter</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>等號</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>退出鍵</translation>
    </message>
    <message>
        <source>ExtraButton4</source>
        <translation>額外按鍵 4</translation>
    </message>
    <message>
        <source>ExtraButton5</source>
        <translation>額外按鍵 5</translation>
    </message>
    <message>
        <source>Fn</source>
        <translation>Fn</translation>
    </message>
    <message>
        <source>Forward Button</source>
        <translation>前進鍵</translation>
    </message>
    <message>
        <source>Hashtag</source>
        <translation>井字號</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>起始鍵</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>插入鍵</translation>
    </message>
    <message>
        <source>Kana</source>
        <translation>假名</translation>
    </message>
    <message>
        <source>Knob Left</source>
        <translation>旋鈕左轉</translation>
    </message>
    <message>
        <source>Knob Long Press</source>
        <translation>旋鈕長按</translation>
    </message>
    <message>
        <source>Knob Press</source>
        <translation>旋鈕按下</translation>
    </message>
    <message>
        <source>Knob Right</source>
        <translation>旋鈕右轉</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>向左鍵</translation>
    </message>
    <message>
        <source>Left Button</source>
        <translation>左鍵</translation>
    </message>
    <message>
        <source>LeftAlt</source>
        <translation>左 Alt</translation>
    </message>
    <message>
        <source>LeftCtrl</source>
        <translation>左 Ctrl</translation>
    </message>
    <message>
        <source>LeftShift</source>
        <translation>左 Shift</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>郵件</translation>
    </message>
    <message>
        <source>Media Player</source>
        <translation>媒體播放器</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>選單鍵</translation>
    </message>
    <message>
        <source>Middle Button</source>
        <translation>中鍵</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>減號</translation>
    </message>
    <message>
        <source>Minus Pad</source>
        <translation>數字鍵台 -</translation>
    </message>
    <message>
        <source>Mode Switch</source>
        <translation>半形/全形</translation>
    </message>
    <message>
        <source>MouseProfileButton</source>
        <translation>設定檔鍵</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>靜音</translation>
    </message>
    <message>
        <source>My PC</source>
        <translation>本機</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一首</translation>
    </message>
    <message>
        <source>No Button</source>
        <translation>無按鍵</translation>
    </message>
    <message>
        <source>No Conversion</source>
        <translation>無變換</translation>
    </message>
    <message>
        <source>NumLock</source>
        <translation>數字鎖定</translation>
    </message>
    <message>
        <source>PageDown</source>
        <translation>下一頁</translation>
    </message>
    <message>
        <source>PageUp</source>
        <translation>上一頁</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>句點</translation>
    </message>
    <message>
        <source>PlayPause</source>
        <translation>播放/暫停</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>加號</translation>
    </message>
    <message>
        <source>Plus Pad</source>
        <translation>數字鍵台 +</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一首</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>列印螢幕</translation>
    </message>
    <message>
        <source>QuoteLeft</source>
        <translation>反引號</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>輸入鍵</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>向右鍵</translation>
    </message>
    <message>
        <source>Right Button</source>
        <translation>右鍵</translation>
    </message>
    <message>
        <source>RightAlt</source>
        <translation>右 Alt</translation>
    </message>
    <message>
        <source>RightCtrl</source>
        <translation>右 Ctrl</translation>
    </message>
    <message>
        <source>RightGui</source>
        <translation>右 Win</translation>
    </message>
    <message>
        <source>RightShift</source>
        <translation>右 Shift</translation>
    </message>
    <message>
        <source>ScrollLock</source>
        <translation>捲動鎖定</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>分號</translation>
    </message>
    <message>
        <source>SharpS</source>
        <translation>ß</translation>
    </message>
    <message>
        <source>Slash</source>
        <translation>斜線</translation>
    </message>
    <message>
        <source>Slash Pad</source>
        <translation>數字鍵台 /</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>空白鍵</translation>
    </message>
    <message>
        <source>Stop Playing</source>
        <translation>停止播放</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>定位鍵</translation>
    </message>
    <message>
        <source>Task Button</source>
        <translation>工作鍵</translation>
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
        <translation>未知</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>向上鍵</translation>
    </message>
    <message>
        <source>Vertical Line</source>
        <translation>豎線</translation>
    </message>
    <message>
        <source>Volume Decrease</source>
        <translation>降低音量</translation>
    </message>
    <message>
        <source>Volume Increase</source>
        <translation>提高音量</translation>
    </message>
    <message>
        <source>Vorlan</source>
        <translation>Vorlan</translation>
    </message>
    <message>
        <source>Wheel Left</source>
        <translation>滾輪左</translation>
    </message>
    <message>
        <source>Wheel Right</source>
        <translation>滾輪右</translation>
    </message>
    <message>
        <source>Win</source>
        <translation>左 Win</translation>
    </message>
</context>
</TS>
