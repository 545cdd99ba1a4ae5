<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>TranslationKeys</name>
    <message>
        <source>0 Pad</source>
        <translation>0 (Ziffernblock)</translation>
    </message>
    <message>
        <source>1 Pad</source>
        <translation>1 (Ziffernblock)</translation>
    </message>
    <message>
        <source>2 Pad</source>
        <translation>2 (Ziffernblock)</translation>
    </message>
    <message>
        <source>3 Pad</source>
        <translation>3 (Ziffernblock)</translation>
    </message>
    <message>
        <source>4 Pad</source>
        <translation>4 (Ziffernblock)</translation>
    </message>
    <message>
        <source>5 Pad</source>
        <translation>5 (Ziffernblock)</translation>
    </message>
    <message>
        <source>6 Pad</source>
        <translation>6 (Ziffernblock)</translation>
    </message>
    <message>
        <source>7 Pad</source>
        <translation>7 (Ziffernblock)</translation>
    </message>
    <message>
        <source>8 Pad</source>
        <translation>8 (Ziffernblock)</translation>
    </message>
    <message>
        <source>9 Pad</source>
        <translation>9 (Ziffernblock)</translation>
    </message>
    <message>
        <source>Apostrophe</source>
        <translation>Apostroph</translation>
    </message>
    <message>
        <source>Asterisk Pad</source>
        <translation>* (Ziffernblock)</translation>
    </message>
    <message>
        <source>Back Button</source>
        <translation>Zurück-Taste</translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation>Backslash</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>BracketLeft</source>
        <translation>Eckige Klammer links</translation>
    </message>
    <message>
        <source>BracketRight</source>
        <translation>Eckige Klammer rechts</translation>
    </message>
    <message>
        <source>Browser Back</source>
        <translation>Browser zurück</translation>
    </message>
    <message>
        <source>Browser Favorite</source>
        <translation>Browser-Favoriten</translation>
    </message>
    <message>
        <source>Browser Forward</source>
        <translation>Browser vorwärts</translation>
    </message>
    <message>
        <source>Browser Home</source>
        <translation>Browser-Startseite</translation>
    </message>
    <message>
        <source>Browser Refresh</source>
        <translation>Browser aktualisieren</translation>
    </message>
    <message>
        <source>Browser Search</source>
        <translation>Browser-Suche</translation>
    </message>
    <message>
        <source>Browser Stop</source>
        <translation>Browser anhalten</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>CapsLock</source>
        <translation>Feststelltaste</translation>
    </message>
    <message>
        <source>Caret</source>
        <translation>Zirkumflex</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Komma</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Delete Pad</source>
        <translation>Entf (Ziffernblock)</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Pfeil unten</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Enter Pad</source>
        <translation>Eingabe (Ziffernblock)</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>Gleich</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>ExtraButton4</source>
        <translation>Zusatztaste 4</translation>
    </message>
    <message>
        <source>ExtraButton5</source>
        <translation>Zusatztaste 5</translation>
    </message>
    <message>
        <source>Fn</source>
        <translation>Fn</translation>
    </message>
    <message>
        <source>Forward Button</source>
        <translation>Vorwärts-Taste</translation>
    </message>
    <message>
        <source>Hashtag</source>
        <translation>Raute</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfg</translation>
    </message>
    <message>
        <source>Kana</source>
        <translation>Kana</translation>
    </message>
    <message>
        <source>Knob Left</source>
        <translation>Drehregler links</translation>
    </message>
    <message>
        <source>Knob Long Press</source>
        <translation>Drehregler lange drücken</translation>
    </message>
    <message>
        <source>Knob Press</source>
        <translation>Drehregler drücken</translation>
    </message>
    <message>
        <source>Knob Right</source>
        <translation>Drehregler rechts</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Pfeil links</translation>
    </message>
    <message>
        <source>Left Button</source>
        <translation>Linke Taste</translation>
    </message>
    <message>
        <source>LeftAlt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>LeftCtrl</source>
        <translation>Strg links</translation>
    </message>
    <message>
        <source>LeftShift</source>
        <translation>Umschalt links</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Media Player</source>
        <translation>Mediaplayer</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Middle Button</source>
        <translation>Mittlere Taste</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>Minus</translation>
    </message>
    <message>
        <source>Minus Pad</source>
        <translation>- (Ziffernblock)</translation>
    </message>
    <message>
        <source>Mode Switch</source>
        <translation>Halbe/volle Breite</translation>
    </message>
    <message>
        <source>MouseProfileButton</source>
        <translation>Profiltaste</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>My PC</source>
        <translation>Dieser PC</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächster Titel</translation>
    </message>
    <message>
        <source>No Button</source>
        <translation>Keine Taste</translation>
    </message>
    <message>
        <source>No Conversion</source>
        <translation>Nicht umwandeln</translation>
    </message>
    <message>
        <source>NumLock</source>
        <translation>Num</translation>
    </message>
    <message>
        <source>PageDown</source>
        <translation>Bild ab</translation>
    </message>
    <message>
        <source>PageUp</source>
        <translation>Bild auf</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>PlayPause</source>
        <translation>Wiedergabe/Pause</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>Plus Pad</source>
        <translation>+ (Ziffernblock)</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorheriger Titel</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>QuoteLeft</source>
        <translation>Gravis</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Pfeil rechts</translation>
    </message>
    <message>
        <source>Right Button</source>
        <translation>Rechte Taste</translation>
    </message>
    <message>
        <source>RightAlt</source>
        <translation>Alt Gr</translation>
    </message>
    <message>
        <source>RightCtrl</source>
        <translation>Strg rechts</translation>
    </message>
    <message>
        <source>RightGui</source>
        <translation>Windows rechts</translation>
    </message>
    <message>
        <source>RightShift</source>
        <translation>Umschalt rechts</translation>
    </message>
    <message>
        <source>ScrollLock</source>
        <translation>Rollen</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Semikolon</translation>
    </message>
    <message>
        <source>SharpS</source>
        <translation>ß</translation>
    </message>
    <message>
        <source>Slash</source>
        <translation>Schrägstrich</translation>
    </message>
    <message>
        <source>Slash Pad</source>
        <translation>/ (Ziffernblock)</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Stop Playing</source>
        <translation>Wiedergabe stoppen</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Task Button</source>
        <translation>Aufgabentaste</translation>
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
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Pfeil oben</translation>
    </message>
    <message>
        <source>Vertical Line</source>
        <translation>Senkrechter Strich</translation>
    </message>
    <message>
        <source>Volume Decrease</source>
        <translation>Leiser</translation>
    </message>
    <message>
        <source>Volume Increase</source>
        <translation>Lauter</translation>
    </message>
    <message>
        <source>Vorlan</source>
        <translation>Vorlan</translation>
    </message>
    <message>
        <source>Wheel Left</source>
        <translation>Rad links</translation>
    </message>
    <message>
        <source>Wheel Right</source>
        <translation>Rad rechts</translation>
    </message>
    <message>
        <source>Win</source>
        <translation>Windows links</translation>
    </message>
</context>
</TS>
