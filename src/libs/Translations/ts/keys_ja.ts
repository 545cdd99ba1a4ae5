<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>TranslationKeys</name>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space</source>
        <translation>スペース</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BracketLeft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BracketRight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apostrophe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QuoteLeft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CapsLock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ScrollLock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PageUp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PageDown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NumLock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slash Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asterisk Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minus Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plus Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6 Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7 Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8 Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9 Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kana</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PlayPause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume Increase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume Decrease</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Playing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser Favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>My PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LeftCtrl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RightCtrl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LeftShift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RightShift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LeftAlt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RightAlt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Win</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RightGui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Knob Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Knob Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Knob Press</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Knob Long Press</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MouseProfileButton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ExtraButton4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ExtraButton5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wheel Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wheel Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caret</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SharpS</source>
        <translation>ß</translation>
    </message>
    <message>
        <source>UmlautU</source>
        <translation>Ü</translation>
    </message>
    <message>
        <source>UmlautO</source>
        <translation>Ö</translation>
    </message>
    <message>
        <source>UmlautA</source>
        <translation>Ä</translation>
    </message>
    <message>
        <source>Hashtag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode Switch</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
