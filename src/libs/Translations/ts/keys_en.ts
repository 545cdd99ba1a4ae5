<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>TranslationKeys</name>
    <message>
        <source>0 Pad</source>
        <translation>Keypad 0</translation>
    </message>
    <message>
        <source>1 Pad</source>
        <translation>Keypad 1</translation>
    </message>
    <message>
        <source>2 Pad</source>
        <translation>Keypad 2</translation>
    </message>
    <message>
        <source>3 Pad</source>
        <translation>Keypad 3</translation>
    </message>
    <message>
        <source>4 Pad</source>
        <translation>Keypad 4</translation>
    </message>
    <message>
        <source>5 Pad</source>
        <translation>Keypad 5</translation>
    </message>
    <message>
        <source>6 Pad</source>
        <translation>Keypad 6</translation>
    </message>
    <message>
        <source>7 Pad</source>
        <translation>Keypad 7</translation>
    </message>
    <message>
        <source>8 Pad</source>
        <translation>Keypad 8</translation>
    </message>
    <message>
        <source>9 Pad</source>
        <translation>Keypad 9</translation>
    </message>
    <message>
        <source>Apostrophe</source>
        <translation>Apostrophe</translation>
    </message>
    <message>
        <source>Asterisk Pad</source>
        <translation>Keypad Asterisk</translation>
    </message>
    <message>
        <source>Back Button</source>
        <translation>Back Button</translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation>Backslash</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>BracketLeft</source>
        <translation>Left Bracket</translation>
    </message>
    <message>
        <source>BracketRight</source>
        <translation>Right Bracket</translation>
    </message>
    <message>
        <source>Browser Back</source>
        <translation>Browser Back</translation>
    </message>
    <message>
        <source>Browser Favorite</source>
        <translation>Browser Favorites</translation>
    </message>
    <message>
        <source>Browser Forward</source>
        <translation>Browser Forward</translation>
    </message>
    <message>
        <source>Browser Home</source>
        <translation>Browser Home</translation>
    </message>
    <message>
        <source>Browser Refresh</source>
        <translation>Browser Refresh</translation>
    </message>
    <message>
        <source>Browser Search</source>
        <translation>Browser Search</translation>
    </message>
    <message>
        <source>Browser Stop</source>
        <translation>Browser Stop</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>CapsLock</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Caret</source>
        <translation>Caret</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Comma</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete Pad</source>
        <translation>Keypad Delete</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Down Arrow</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Enter Pad</source>
        <translation>Keypad Enter</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>Equals</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Escape</translation>
    </message>
    <message>
        <source>ExtraButton4</source>
        <translation>Extra Button 4</translation>
    </message>
    <message>
        <source>ExtraButton5</source>
        <translation>Extra Button 5</translation>
    </message>
    <message>
        <source>Fn</source>
        <translation>Fn</translation>
    </message>
    <message>
        <source>Forward Button</source>
        <translation>Forward Button</translation>
    </message>
    <message>
        <source>Hashtag</source>
        <translation>Hash</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Kana</source>
        <translation>Kana</translation>
    </message>
    <message>
        <source>Knob Left</source>
        <translation>Knob Left</translation>
    </message>
    <message>
        <source>Knob Long Press</source>
        <translation>Knob Long Press</translation>
    </message>
    <message>
        <source>Knob Press</source>
        <translation>Knob Press</translation>
    </message>
    <message>
        <source>Knob Right</source>
        <translation>Knob Right</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left Arrow</translation>
    </message>
    <message>
        <source>Left Button</source>
        <translation>Left Button</translation>
    </message>
    <message>
        <source>LeftAlt</source>
        <translation>Left Alt</translation>
    </message>
    <message>
        <source>LeftCtrl</source>
        <translation>Left Ctrl</translation>
    </message>
    <message>
        <source>LeftShift</source>
        <translation>Left Shift</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Media Player</source>
        <translation>Media Player</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Middle Button</source>
        <translation>Middle Button</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>Minus</translation>
    </message>
    <message>
        <source>Minus Pad</source>
        <translation>Keypad Minus</translation>
    </message>
    <message>
        <source>Mode Switch</source>
        <translation>Half/Full Width</translation>
    </message>
    <message>
        <source>MouseProfileButton</source>
        <translation>Profile Button</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>My PC</source>
        <translation>My PC</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next Track</translation>
    </message>
    <message>
        <source>No Button</source>
        <translation>No Button</translation>
    </message>
    <message>
        <source>No Conversion</source>
        <translation>No Conversion</translation>
    </message>
    <message>
        <source>NumLock</source>
        <translation>Num Lock</translation>
    </message>
    <message>
        <source>PageDown</source>
        <translation>Page Down</translation>
    </message>
    <message>
        <source>PageUp</source>
        <translation>Page Up</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>PlayPause</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>Plus Pad</source>
        <translation>Keypad Plus</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Previous Track</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print Screen</translation>
    </message>
    <message>
        <source>QuoteLeft</source>
        <translation>Grave Accent</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right Arrow</translation>
    </message>
    <message>
        <source>Right Button</source>
        <translation>Right Button</translation>
    </message>
    <message>
        <source>RightAlt</source>
        <translation>Right Alt</translation>
    </message>
    <message>
        <source>RightCtrl</source>
        <translation>Right Ctrl</translation>
    </message>
    <message>
        <source>RightGui</source>
        <translation>Right Win</translation>
    </message>
    <message>
        <source>RightShift</source>
        <translation>Right Shift</translation>
    </message>
    <message>
        <source>ScrollLock</source>
        <translation>Scroll Lock</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Semicolon</translation>
    </message>
    <message>
        <source>SharpS</source>
        <translation>ß</translation>
    </message>
    <message>
        <source>Slash</source>
        <translation>Slash</translation>
    </message>
    <message>
        <source>Slash Pad</source>
        <translation>Keypad Slash</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Stop Playing</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Task Button</source>
        <translation>Task Button</translation>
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
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Up Arrow</translation>
    </message>
    <message>
        <source>Vertical Line</source>
        <translation>Vertical Line</translation>
    </message>
    <message>
        <source>Volume Decrease</source>
        <translation>Volume Down</translation>
    </message>
    <message>
        <source>Volume Increase</source>
        <translation>Volume Up</translation>
    </message>
    <message>
        <source>Vorlan</source>
        <translation>Vorlan</translation>
    </message>
    <message>
        <source>Wheel Left</source>
        <translation>Wheel Left</translation>
    </message>
    <message>
        <source>Wheel Right</source>
        <translation>Wheel Right</translation>
    </message>
    <message>
        <source>Win</source>
        <translation>Left Win</translation>
    </message>
</context>
</TS>
