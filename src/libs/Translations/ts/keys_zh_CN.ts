<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>TranslationKeys</name>
    <message>
        <source>0 Pad</source>
        <translation>小键盘 0</translation>
    </message>
    <message>
        <source>1 Pad</source>
        <translation>小键盘 1</translation>
    </message>
    <message>
        <source>2 Pad</source>
        <translation>小键盘 2</translation>
    </message>
    <message>
        <source>3 Pad</source>
        <translation>小键盘 3</translation>
    </message>
    <message>
        <source>4 Pad</source>
        <translation>小键盘 4</translation>
    </message>
    <message>
        <source>5 Pad</source>
        <translation>小键盘 5</translation>
    </message>
    <message>
        <source>6 Pad</source>
        <translation>小键盘 6</translation>
    </message>
    <message>
        <source>7 Pad</source>
        <translation>小键盘 7</translation>
    </message>
    <message>
        <source>8 Pad</source>
        <translation>小键盘 8</translation>
    </message>
    <message>
        <source>9 Pad</source>
        <translation>小键盘 9</translation>
    </message>
    <message>
        <source>Apostrophe</source>
        <translation>撇号</translation>
    </message>
    <message>
        <source>Asterisk Pad</source>
        <translation>小键盘 *</translation>
    </message>
    <message>
        <source>Back Button</source>
        <translation>后退键</translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation>反斜杠</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>退格键</translation>
    </message>
    <message>
        <source>BracketLeft</source>
        <translation>左方括号</translation>
    </message>
    <message>
        <source>BracketRight</source>
        <translation>右方括号</translation>
    </message>
    <message>
        <source>Browser Back</source>
        <translation>浏览器后退</translation>
    </message>
    <message>
        <source>Browser Favorite</source>
        <translation>浏览器收藏夹</translation>
    </message>
    <message>
        <source>Browser Forward</source>
        <translation>浏览器前进</translation>
    </message>
    <message>
        <source>Browser Home</source>
        <translation>浏览器主页</translation>
    </message>
    <message>
        <source>Browser Refresh</source>
        <translation>浏览器刷新</translation>
    </message>
    <message>
        <source>Browser Search</source>
        <translation>浏览器搜索</translation>
    </message>
    <message>
        <source>Browser Stop</source>
        <translation>浏览器停止</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>计算器</translation>
    </message>
    <message>
        <source>CapsLock</source>
        <translation>大写锁定</translation>
    </message>
    <message>
        <source>Caret</source>
        <translation>脱字符</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>逗号</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>变换</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除键</translation>
    </message>
    <message>
        <source>Delete Pad</source>
        <translation>小键盘 Del</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下箭头</translation>
    </message>
    <message>
        <source>End</source>
        <translation>结束键</translation>
    </message>
    <message>
        <source>Enter Pad</source>
        <translation>小键盘 Enter</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>等号</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>退出键</translation>
    </message>
    <message>
        <source>ExtraButton4</source>
        <translation>附加键 4</translation>
    </message>
    <message>
        <source>ExtraButton5</source>
        <translation>附加键 5</translation>
    </message>
    <message>
        <source>Fn</source>
        <translation>Fn</translation>
    </message>
    <message>
        <source>Forward Button</source>
        <translation>前进键</translation>
    </message>
    <message>
        <source>Hashtag</source>
        <translation>井号</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>起始键</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>插入键</translation>
    </message>
    <message>
        <source>Kana</source>
        <translation>假名</translation>
    </message>
    <message>
        <source>Knob Left</source>
        <translation>旋钮左转</translation>
    </message>
    <message>
        <source>Knob Long Press</source>
        <translation>旋钮长按</translation>
    </message>
    <message>
        <source>Knob Press</source>
        <translation>旋钮按下</translation>
    </message>
    <message>
        <source>Knob Right</source>
        <translation>旋钮右转</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左箭头</translation>
    </message>
    <message>
        <source>Left Button</source>
        <translation>左键</translation>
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
        <translation>邮件</translation>
    </message>
    <message>
        <source>Media Player</source>
        <translation>媒体播放器</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>菜单键</translation>
    </message>
    <message>
        <source>Middle Button</source>
        <translation>中键</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>减号</translation>
    </message>
    <message>
        <source>Minus Pad</source>
        <translation>小键盘 -</translation>
    </message>
    <message>
        <source>Mode Switch</source>
        <translation>半角/全角</translation>
    </message>
    <message>
        <source>MouseProfileButton</source>
        <translation>配置文件键</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>My PC</source>
        <translation>我的电脑</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一曲</translation>
    </message>
    <message>
        <source>No Button</source>
        <translation>无按键</translation>
    </message>
    <message>
        <source>No Conversion</source>
        <translation>无变换</translation>
    </message>
    <message>
        <source>NumLock</source>
        <translation>数字锁定</translation>
    </message>
    <message>
        <source>PageDown</source>
        <translation>向下翻页</translation>
    </message>
    <message>
        <source>PageUp</source>
        <translation>向上翻页</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>句号</translation>
    </message>
    <message>
        <source>PlayPause</source>
        <translation>播放/暂停</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>加号</translation>
    </message>
    <message>
        <source>Plus Pad</source>
        <translation>小键盘 +</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一曲</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印屏幕</translation>
    </message>
    <message>
        <source>QuoteLeft</source>
        <translation>反引号</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>回车键</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右箭头</translation>
    </message>
    <message>
        <source>Right Button</source>
        <translation>右键</translation>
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
        <translation>滚动锁定</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>分号</translation>
    </message>
    <message>
        <source>SharpS</source>
        <translation>ß</translation>
    </message>
    <message>
        <source>Slash</source>
        <translation>斜杠</translation>
    </message>
    <message>
        <source>Slash Pad</source>
        <translation>小键盘 /</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>空格</translation>
    </message>
    <message>
        <source>Stop Playing</source>
        <translation>停止播放</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>制表键</translation>
    </message>
    <message>
        <source>Task Button</source>
        <translation>任务键</translation>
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
        <translation>上箭头</translation>
    </message>
    <message>
        <source>Vertical Line</source>
        <translation>竖线</translation>
    </message>
    <message>
        <source>Volume Decrease</source>
        <translation>音量减</translation>
    </message>
    <message>
        <source>Volume Increase</source>
        <translation>音量加</translation>
    </message>
    <message>
        <source>Vorlan</source>
        <translation>Vorlan</translation>
    </message>
    <message>
        <source>Wheel Left</source>
        <translation>滚轮左</translation>
    </message>
    <message>
        <source>Wheel Right</source>
        <translation>滚轮右</translation>
    </message>
    <message>
        <source>Win</source>
        <translation>左 Win</translation>
    </message>
</context>
</TS>
